#include "platform/textfile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <functional>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "support/testsupport.h"

namespace {

using vm::FileError;
using vm::TextReader;

int ErrorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const FileError& e) {
    return e.number();
  }
  return 0;
}

std::vector<std::string> AllLines(const std::string& text) {
  auto r = TextReader::FromText(text);
  std::vector<std::string> out;
  while (!r.AtEnd()) out.push_back(r.LineInput());
  return out;
}

std::vector<std::string> AllItems(const std::string& text) {
  auto r = TextReader::FromText(text);
  std::vector<std::string> out;
  while (!r.AtEnd()) out.push_back(r.ItemInput());
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextReaderLines, LineEndsAndFinalLine) {
  const struct { const char* text; Lines want; } cases[] = {
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\n\r\n", {"a", ""}},
      {"\n", {""}},
      {"  x, y  \r\n", {"  x, y  "}},
      {"mixed\r\nends\nhere\r\n", {"mixed", "ends", "here"}},
      // a lone CR ends a line too
      {"a\rb\r", {"a", "b"}},
      {"a\r\rb", {"a", "", "b"}},
      {"cr\rlf\ncrlf\r\n", {"cr", "lf", "crlf"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllLines(c.text), c.want) << c.text;
}

TEST(TextReaderItems, ItemRules) {
  const struct { const char* text; Lines want; } cases[] = {
      // leading blanks dropped, trailing kept, comma ends an item
      {"  1.5,  2.5  \r\n", {"1.5", "2.5  "}},
      {"a  ,b\n", {"a  ", "b"}},
      // a blank line is one empty item, CR LF or LF
      {"a\n\nb\n", {"a", "", "b"}},
      {"a\r\n\r\nb\r\n", {"a", "", "b"}},
      {"   \n", {""}},
      // the rest after a final comma is one more (empty) item
      {"a,\nb\n", {"a", "", "b"}},
      {"a,,b\n", {"a", "", "b"}},
      // no quote handling
      {"\"x,y\"\n", {"\"x", "y\""}},
      // final line without its end
      {"1,2", {"1", "2"}},
      {"1,2\r\n3", {"1", "2", "3"}},
      {"\tx\n", {"x"}},
      // lone CR line ends, and leading blanks kept on request
      {"  1,2\r3\r\r4", {"1", "2", "3", "", "4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(AllItems(c.text), c.want) << c.text;
}

TEST(TextReaderItems, KeptLeadingBlanks) {
  auto r = TextReader::FromText("   .5300100.0000\r  x, y\r");
  EXPECT_EQ(r.ItemInput(true), "   .5300100.0000");
  EXPECT_EQ(r.ItemInput(true), "  x");
  EXPECT_EQ(r.ItemInput(true), " y");
  EXPECT_TRUE(r.AtEnd());
}

TEST(TextReaderItems, LineInputAfterCommaReadsRestOfLine) {
  auto r = TextReader::FromText("head, rest of, line\r\nnext\r\n");
  EXPECT_EQ(r.LineNumber(), 0);
  EXPECT_EQ(r.ItemInput(), "head");
  EXPECT_EQ(r.LineInput(), " rest of, line");
  EXPECT_EQ(r.LineNumber(), 1);  // the rest of the same line
  EXPECT_EQ(r.ItemInput(), "next");
  EXPECT_EQ(r.LineNumber(), 2);
  EXPECT_TRUE(r.AtEnd());
}

TEST(TextReaderEnd, PastEndIsError62) {
  const char* texts[] = {"", "a\n", "a\r\n", "a"};
  for (const char* t : texts) {
    auto r = TextReader::FromText(t);
    while (!r.AtEnd()) r.LineInput();
    EXPECT_EQ(ErrorOf([&] { r.LineInput(); }), 62) << t;
    EXPECT_EQ(ErrorOf([&] { r.ItemInput(); }), 62) << t;
  }
}

TEST(TextReaderEnd, EmptyFileFirstReadIs62) {
  vmtest::TempDir d("empty");
  d.write("e.lci", "");
  auto r = TextReader::Open(d.file("e.lci"));
  EXPECT_TRUE(r.AtEnd());
  EXPECT_EQ(ErrorOf([&] { r.LineInput(); }), 62);
  auto r2 = TextReader::Open(d.file("e.lci"));
  EXPECT_EQ(ErrorOf([&] { r2.ItemInput(); }), 62);
}

TEST(TextFileErrors, RealFailuresMapToTheirNumbers) {
  vmtest::TempDir d("fail");
  d.write("plain", "x");
  mkdir(d.file("folder").c_str(), 0755);
  const struct { std::string path; int want; } cases[] = {
      {d.file("missing.lci"), 53},
      {d.file("nofolder/a.lci"), 76},
      {d.file("plain/a.lci"), 76},  // a file used as a folder
      {d.file("folder"), 75},
      {d.file(std::string(300, 'n')), 64},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorOf([&] { vm::ReadWholeFile(c.path); }), c.want) << c.path;
    EXPECT_EQ(ErrorOf([&] { TextReader::Open(c.path); }), c.want) << c.path;
  }
  EXPECT_EQ(ErrorOf([&] { vm::WriteLinesAtomic(d.file("nofolder/a.lci"), {"x"}); }), 76);
  EXPECT_EQ(ErrorOf([&] { vm::WriteLinesAtomic(d.file(std::string(300, 'n')), {"x"}); }), 64);
}

TEST(TextFileErrors, UnreadableAndReadOnlyFilesAre70) {
  if (geteuid() == 0) GTEST_SKIP() << "permission checks do not apply to root";
  vmtest::TempDir d("perm");
  d.write("locked", "x");
  chmod(d.file("locked").c_str(), 0);
  EXPECT_EQ(ErrorOf([&] { vm::ReadWholeFile(d.file("locked")); }), 70);
  d.write("ro.lci", "old\r\n");
  chmod(d.file("ro.lci").c_str(), 0444);
  EXPECT_EQ(ErrorOf([&] { vm::WriteLinesAtomic(d.file("ro.lci"), {"new"}); }), 70);
  EXPECT_EQ(d.read("ro.lci"), "old\r\n");
  mkdir(d.file("rofolder").c_str(), 0755);
  d.write("rofolder/a.lci", "old\r\n");
  chmod(d.file("rofolder").c_str(), 0555);
  EXPECT_EQ(ErrorOf([&] { vm::WriteLinesAtomic(d.file("rofolder/a.lci"), {"new"}); }), 70);
  EXPECT_EQ(d.read("rofolder/a.lci"), "old\r\n");
  chmod(d.file("rofolder").c_str(), 0755);
}

TEST(TextFileErrors, TooManyOpenFilesIs67) {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer runtime opens a pipe to check memory while the exception
  // is built, and fails without free descriptors.
  GTEST_SKIP() << "needs free descriptors under the sanitizers";
#endif
  vmtest::TempDir d("fds");
  d.write("a", "x");
  rlimit old{};
  ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &old), 0);
  int probe = dup(0);
  ASSERT_GE(probe, 0);
  close(probe);
  // No descriptor at or above the first free one may be opened now.
  rlimit low = old;
  low.rlim_cur = static_cast<rlim_t>(probe);
  ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &low), 0);
  int got = ErrorOf([&] { vm::ReadWholeFile(d.file("a")); });
  setrlimit(RLIMIT_NOFILE, &old);
  EXPECT_EQ(got, 67);
}

// Reads on a thread so that a read that blocks fails the test instead of
// hanging it: after the time-out a writer opens the FIFO, which lets a
// blocked open go on.
int ErrorOfReadWithin(const std::string& path, double seconds, bool* blocked) {
  auto f = std::async(std::launch::async, [path] { return ErrorOf([&] { vm::ReadWholeFile(path); }); });
  *blocked = f.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready;
  if (*blocked) {
    int w = open(path.c_str(), O_WRONLY | O_NONBLOCK);
    if (w >= 0) close(w);
  }
  return f.get();
}

// A chosen name that is not a regular file is refused with the closest
// entry of the table, without blocking, also through a link.
TEST(TextFileErrors, NonRegularFilesAreRefusedWithoutBlocking) {
  vmtest::TempDir d("odd");
  ASSERT_EQ(mkfifo(d.file("pipe.lci").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe.lci", d.file("link.dci").c_str()), 0);
  ASSERT_EQ(mkdir(d.file("folder.lci").c_str(), 0755), 0);
  int sock = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(sock, 0);
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  const std::string sockPath = d.file("sock.csv");
  ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
  std::copy(sockPath.begin(), sockPath.end(), addr.sun_path);
  ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
  const struct { std::string path; int want; } cases[] = {
      {d.file("pipe.lci"), 75}, {d.file("link.dci"), 75}, {d.file("folder.lci"), 75},
      {sockPath, 75},           {"/dev/null", 68},         {"/dev/zero", 68},
  };
  for (const auto& c : cases) {
    bool blocked = false;
    EXPECT_EQ(ErrorOfReadWithin(c.path, 5.0, &blocked), c.want) << c.path;
    EXPECT_FALSE(blocked) << c.path;
  }
  close(sock);
}

// The size is checked before anything is read: a sparse file of 2 TB costs
// no memory and gives a message that says why.
TEST(TextFileErrors, FileLargerThanAnyParameterFileIsRefusedBeforeReading) {
  vmtest::TempDir d("huge");
  for (long long size : {vm::kMaxReadBytes + 1, 2LL << 40}) {
    const std::string path = d.file("huge.dci");
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0);
    const bool made = ftruncate(fd, static_cast<off_t>(size)) == 0;
    close(fd);
    if (!made) continue;  // a file system without files this large
    try {
      vm::ReadWholeFile(path);
      ADD_FAILURE() << size << " bytes were read";
    } catch (const FileError& e) {
      EXPECT_EQ(e.number(), 321);
      EXPECT_TRUE(e.told());
      EXPECT_EQ(std::string(e.what()), "Error 321: Invalid file format.  The file holds " + std::to_string(size) +
                                           " bytes, far more than any file of this kind can hold (at most 64 MB), "
                                           "so it was not read.");
    }
  }
  // Exactly the bound is still read.
  d.write("edge.txt", "");
  ASSERT_EQ(truncate(d.file("edge.txt").c_str(), static_cast<off_t>(vm::kMaxReadBytes)), 0);
  EXPECT_EQ(vm::ReadWholeFile(d.file("edge.txt")).size(), static_cast<size_t>(vm::kMaxReadBytes));
}

std::vector<std::string> FolderEntries(const std::string& dir) {
  std::vector<std::string> out;
  if (DIR* dp = opendir(dir.c_str())) {
    while (dirent* e = readdir(dp)) {
      std::string n = e->d_name;
      if (n != "." && n != "..") out.push_back(n);
    }
    closedir(dp);
  }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(WriteLinesAtomic, CrLfBytesExactAndReplacesOldFile) {
  vmtest::TempDir d("w");
  d.write("a.lci", "a much longer previous content\r\nwith two lines\r\n");
  vm::WriteLinesAtomic(d.file("a.lci"), {"first", "", "  third  "});
  EXPECT_EQ(d.read("a.lci"), "first\r\n\r\n  third  \r\n");
  vm::WriteLinesAtomic(d.file("b.lci"), {});
  EXPECT_EQ(d.read("b.lci"), "");
  EXPECT_EQ(FolderEntries(d.path()), (Lines{"a.lci", "b.lci"}));
}

TEST(WriteLinesAtomic, ScriptHasLfEndsAndOwnerOnlyMode) {
  vmtest::TempDir d("sh");
  vm::WriteLinesAtomic(d.file("RunLC.bat"), {"'x' <'a' >'b'", "exit"}, "\n", true);
  EXPECT_EQ(d.read("RunLC.bat"), "'x' <'a' >'b'\nexit\n");
  struct stat st {};
  ASSERT_EQ(stat(d.file("RunLC.bat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);
}

TEST(WriteLinesAtomic, ReplacedFileKeepsItsMode) {
  vmtest::TempDir d("mode");
  d.write("s.ini", "old");
  chmod(d.file("s.ini").c_str(), 0640);
  vm::WriteLinesAtomic(d.file("s.ini"), {"new"});
  struct stat st {};
  ASSERT_EQ(stat(d.file("s.ini").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST(WriteLinesAtomic, WritesThroughASymbolicLink) {
  vmtest::TempDir d("link");
  d.write("real.lci", "old\r\n");
  ASSERT_EQ(symlink("real.lci", d.file("link.lci").c_str()), 0);
  vm::WriteLinesAtomic(d.file("link.lci"), {"new"});
  struct stat st {};
  ASSERT_EQ(lstat(d.file("link.lci").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(d.read("real.lci"), "new\r\n");
}

// Parameter files the user picks write through a link to its target, which
// keeps its permissions; scripts and the settings file replace the link
// itself and never touch what it points to.
TEST(WriteLinesAtomic, LinkRules) {
  for (auto rule : {vm::LinkRule::WriteThrough, vm::LinkRule::Replace}) {
    const bool through = rule == vm::LinkRule::WriteThrough;
    vmtest::TempDir d("links");
    d.write("victim", "precious\r\n");
    chmod(d.file("victim").c_str(), 0640);
    ASSERT_EQ(symlink(d.file("victim").c_str(), d.file("Brannock2.ini").c_str()), 0);
    vm::WriteLinesAtomic(d.file("Brannock2.ini"), {"new"}, "\r\n", false, rule);
    struct stat st {};
    ASSERT_EQ(lstat(d.file("Brannock2.ini").c_str(), &st), 0);
    EXPECT_EQ(S_ISLNK(st.st_mode), through);
    EXPECT_EQ(d.read("victim"), through ? "new\r\n" : "precious\r\n");
    EXPECT_EQ(d.read("Brannock2.ini"), "new\r\n");
    ASSERT_EQ(stat(d.file("victim").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
  }
  // A script over a link: the link goes, the script is the owner's alone.
  vmtest::TempDir d("scriptlink");
  d.write("victim", "keep");
  ASSERT_EQ(symlink(d.file("victim").c_str(), d.file("RunDC.bat").c_str()), 0);
  vm::WriteLinesAtomic(d.file("RunDC.bat"), {"exit"}, "\n", true, vm::LinkRule::Replace);
  struct stat st {};
  ASSERT_EQ(lstat(d.file("RunDC.bat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(st.st_mode & 07777, 0700u);
  EXPECT_EQ(d.read("victim"), "keep");
}

// A FIFO chosen as the file to save, directly or through a link, is
// refused with the table's entry and stays what it was.
TEST(WriteLinesAtomic, TargetThatIsNoRegularFileIsRefusedAndKept) {
  vmtest::TempDir d("oddtarget");
  ASSERT_EQ(mkfifo(d.file("pipe.lci").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe.lci", d.file("link.dci").c_str()), 0);
  for (const char* name : {"pipe.lci", "link.dci"}) {
    try {
      vm::WriteLinesAtomic(d.file(name), {"new"});
      ADD_FAILURE() << name << ": written";
    } catch (const vm::FileError& e) {
      EXPECT_EQ(e.number(), 75) << name;
    }
    struct stat st {};
    ASSERT_EQ(stat(d.file(name).c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode)) << name;
  }
}

TEST(WriteLinesAtomic, TargetIsAFolderFailsAndLeavesNoTempFile) {
  vmtest::TempDir d("dir");
  mkdir(d.file("a.lci").c_str(), 0755);
  d.write("a.lci/inside", "keep");
  EXPECT_EQ(ErrorOf([&] { vm::WriteLinesAtomic(d.file("a.lci"), {"x"}); }), 75);
  EXPECT_EQ(d.read("a.lci/inside"), "keep");
  EXPECT_EQ(FolderEntries(d.path()), (Lines{"a.lci"}));
}

TEST(WriteLinesAtomic, FailedWriteLeavesPreviousFileIntact) {
  // A file-size limit makes the write itself fail half-way, as a full disk would.
  vmtest::TempDir d("full");
  const std::string old = "previous content\r\n";
  d.write("a.dci", old);
  Lines big(2000, std::string(100, '9'));
  rlimit was{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
  auto oldHandler = signal(SIGXFSZ, SIG_IGN);
  rlimit low = was;
  low.rlim_cur = 4096;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &low), 0);
  int got = ErrorOf([&] { vm::WriteLinesAtomic(d.file("a.dci"), big); });
  setrlimit(RLIMIT_FSIZE, &was);
  signal(SIGXFSZ, oldHandler);
  EXPECT_EQ(got, 61);
  EXPECT_EQ(d.read("a.dci"), old);
  EXPECT_EQ(FolderEntries(d.path()), (Lines{"a.dci"}));
}

}  // namespace

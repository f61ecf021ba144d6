// Odd and hostile files chosen through the chooser: what is not a regular
// file, files larger than any such file can be, an allocation failure. Each
// gives one message and changes nothing, and nothing blocks.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <new>

#include "common/app.h"
#include "contours/contours.h"
#include "mainwin/chooser.h"
#include "params/obsdata.h"
#include "platform/textfile.h"
#include "results/dcoreader.h"
#include "support/mainfixture.h"

namespace purpose = vm::purpose;

namespace {

// A name chosen for a purpose and the one message it gives.
struct Choice {
  int p;
  const char* name;
  std::string message;
};

struct HostileFiles : MainFixture, ::testing::Test {
  HostileFiles() { vm::InstallChooser(app); }

  // Opens the chooser for the purpose, picks `name` in the start folder and
  // presses OK; a FIFO still held open after the time-out is opened for
  // writing, which ends a blocked read, and the test fails.
  void ChooseWithin(int p, const std::string& name, double seconds) {
    vm::OpenChooser(app, p, p == purpose::DataSetFile ? 3 : 0);
    vm::Chooser(app).SetNameText(name);
    auto done = std::async(std::launch::async, [this] { vm::ChooserOk(app); });
    if (done.wait_for(std::chrono::duration<double>(seconds)) != std::future_status::ready) {
      ADD_FAILURE() << name << " blocked";
      int w = open(dir.file(name).c_str(), O_WRONLY | O_NONBLOCK);
      if (w >= 0) close(w);
    }
    done.get();
  }
};

TEST_F(HostileFiles, NotARegularFileOrTooLargeGivesItsMessageAndChangesNothing) {
  ASSERT_EQ(mkfifo(dir.file("pipe.lci").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe.lci", dir.file("pipe.dci").c_str()), 0);
  ASSERT_EQ(symlink("pipe.lci", dir.file("pipe.csv").c_str()), 0);
  ASSERT_EQ(symlink("/dev/zero", dir.file("zero.dci").c_str()), 0);
  ASSERT_EQ(mkdir(dir.file("folder.lci").c_str(), 0755), 0);
  // Sparse: 2 TB on the disk's books, nothing on the disk.
  dir.write("huge.dci", "");
  const bool huge = truncate(dir.file("huge.dci").c_str(), static_cast<off_t>(2LL << 40)) == 0;
  const std::string tooLarge = "Error 321: Invalid file format.  The file holds 2199023255552 bytes, far more than "
                               "any file of this kind can hold (at most 64 MB), so it was not read.";
  const Choice cases[] = {
      {purpose::LoadLCI, "pipe.lci", "Error 75: Path/file access error."},
      {purpose::LoadDCI, "pipe.dci", "Error 75: Path/file access error."},
      {purpose::DataSetFile, "pipe.csv", "Error 75: Path/file access error."},
      {purpose::LoadLCI, "folder.lci", "Error 75: Path/file access error."},
      {purpose::LoadDCI, "zero.dci", "Error 68: Device unavailable."},
      {purpose::LoadDCI, "huge.dci", tooLarge},
      {purpose::LoadLCI, "huge.dci", tooLarge},
      {purpose::DataSetFile, "huge.dci", tooLarge},
  };
  const vm::int16 points = app.s.obs.NPoints[3];
  for (const auto& c : cases) {
    if (std::string(c.name) == "huge.dci" && !huge) continue;
    msgs.shown.clear();
    ChooseWithin(c.p, c.name, 5.0);
    EXPECT_EQ(msgs.shown, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(app.s.files.LCIFileName, "") << c.name;
    EXPECT_EQ(app.s.files.DCIFileName, "") << c.name;
    EXPECT_EQ(app.s.files.WorkDir, "") << c.name;
    EXPECT_EQ(app.s.curves.CurveFile[3], "") << c.name;
    EXPECT_EQ(app.s.obs.NPoints[3], points) << c.name;
    EXPECT_EQ(app.s.DCMode, 0) << c.name;
    EXPECT_EQ(app.main.Caption(), "Velmora") << c.name;
  }
}

// The output and contour readers take the same rules and show the same
// messages as the parameter readers (table text, two blanks, the reason).
TEST_F(HostileFiles, OutputAndContourFilesAreRefusedAlike) {
  vm::InstallDCOReader(app);
  vm::InstallContours(app);
  ASSERT_EQ(mkfifo(dir.file("pipe.dco").c_str(), 0600), 0);
  ASSERT_EQ(symlink("pipe.dco", dir.file("pipe.txt").c_str()), 0);
  ASSERT_EQ(mkdir(dir.file("folder.txt").c_str(), 0755), 0);
  dir.write("huge.dco", "");
  ASSERT_EQ(truncate(dir.file("huge.dco").c_str(), static_cast<off_t>(100LL << 20)), 0);
  ASSERT_EQ(symlink("huge.dco", dir.file("huge.txt").c_str()), 0);
  const std::string tooLarge = "Error 321: Invalid file format.  The file holds 104857600 bytes, far more than "
                               "any file of this kind can hold (at most 64 MB), so it was not read.";
  const Choice cases[] = {
      {purpose::LoadDCO, "pipe.dco", "Error 75: Path/file access error."},
      {purpose::LoadDCO, "huge.dco", tooLarge},
      {purpose::LoadDCO, "absent.dco", "Error 53: File not found."},
      {purpose::LoadContour, "pipe.txt", "Error 75: Path/file access error."},
      {purpose::LoadContour, "folder.txt", "Error 75: Path/file access error."},
      {purpose::LoadContour, "huge.txt", tooLarge},
      {purpose::LoadContour, "absent.txt", "Error 53: File not found."},
  };
  for (const auto& c : cases) {
    msgs.shown.clear();
    app.s.LoadFailed = 0;
    ChooseWithin(c.p, c.name, 5.0);
    EXPECT_EQ(msgs.shown, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(app.s.contour.ContourDataPresent, 0) << c.name;
  }
}

// An allocation failure inside a command (a menu action or the chooser's
// OK) ends the command with the table's message instead of the process.
TEST_F(HostileFiles, AllocationFailureIsOutOfMemoryNotAnAbort) {
  app.actions["frmMain.Test"] = [] { throw std::bad_alloc(); };
  app.Act("frmMain.Test");
  app.hooks.readDCO = []() -> bool { throw std::bad_alloc(); };
  app.s.files.DCOFileName = "last.dco";
  vm::OpenChooser(app, purpose::LoadDCO);
  vm::Chooser(app).SetNameText("big.dco");
  vm::ChooserOk(app);
  EXPECT_EQ(msgs.shown, (std::vector<std::string>{"Error 7: Out of memory.", "Error 7: Out of memory."}));
  EXPECT_FALSE(vm::Chooser(app).Shown());
  EXPECT_EQ(app.s.files.DCOFileName, "last.dco");  // a read that did not end is not named as the output
}

// Peak resident memory since the last reset, in bytes; -1 where the
// system cannot reset or report it.
long long PeakSinceReset(bool reset) {
  if (reset) {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    if (!clear.flush()) return -1;
    return 0;
  }
  std::ifstream status("/proc/self/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long long kb = 0;
      status >> kb;
      return kb * 1024;
    }
  }
  return -1;
}

// The loader stops at the 9001st record: a file of 9001 records followed by
// 16 MB more of them is refused with error 9 without collecting those items
// (collecting them took more than ten times the file's size).
TEST(ObservationLoader, StopsAtThe9001stRecordWithoutCollectingTheRest) {
  std::string text = "JD,mag\n";
  for (int i = 1; i <= 9001; ++i) text += std::to_string(i) + ".5,10.25\n";
  const size_t head = text.size();
  std::string block;
  for (int i = 0; i < 256 * 1024; ++i) block += "1,2\n";  // 1 MB of records
  text.reserve(head + 16 * block.size());
  for (int k = 0; k < 16; ++k) text += block;
  if (PeakSinceReset(true) < 0) GTEST_SKIP() << "no peak memory figure on this system";
  const long long before = PeakSinceReset(false);
  vm::ObservationFile f = vm::ParseObservationFile(text);
  const long long grown = PeakSinceReset(false) - before;
  EXPECT_EQ(f.status, vm::ObservationFile::Status::Error);
  EXPECT_EQ(f.errorNumber, 9);
  EXPECT_TRUE(f.time.empty());
  // The line-end copy of the text is the one allocation the size of the file.
  EXPECT_LT(grown, static_cast<long long>(text.size()) * 2) << grown;
}

}  // namespace

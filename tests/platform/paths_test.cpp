/*
 * Tests path joining, the file checks and the private scratch folder on a real file system. The
 * scratch tests steer ScratchDir through XDG_DATA_HOME and HOME, which EnvGuard restores, and
 * point both into temporary folders so the user's own data is not touched. Together they fix the
 * rule that a scratch folder with too wide a mode is repaired, while an unsuitable folder above it
 * is refused.
 */
#include "platform/paths.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "common/errors.h"
#include "support/testsupport.h"

namespace {

TEST(JoinPath, NativeSeparatorAndEmptyWorkFolder) {
  // The start folder counts only when the folder is empty. A separator is added only where one is
  // missing: "/w/" gives "/w/a.lci", and an empty folder with start "/" gives "/a.lci".
  const struct { const char* folder; const char* name; const char* start; const char* want; } cases[] = {
      {"/w", "a.lci", "/start", "/w/a.lci"},
      {"/w/", "a.lci", "/start", "/w/a.lci"},
      {"", "a.lci", "/start", "/start/a.lci"},
      {"", "a.lci", "/", "/a.lci"},
      {"/w b;c", "x y.dci", "/s", "/w b;c/x y.dci"},
  };
  for (const auto& c : cases) EXPECT_EQ(vm::JoinPath(c.folder, c.name, c.start), c.want) << c.folder;
  EXPECT_EQ(vm::JoinPath("/w", "a"), "/w/a");
  // With neither a folder nor a start folder the name stays relative.
  EXPECT_EQ(vm::JoinPath("", "a"), "a");
}

TEST(Paths, CurrentDirectoryIsAbsolute) {
  std::string cwd = vm::CurrentDirectory();
  ASSERT_FALSE(cwd.empty());
  EXPECT_EQ(cwd[0], '/');
  char buf[4096];
  ASSERT_NE(getcwd(buf, sizeof buf), nullptr);
  EXPECT_EQ(cwd, buf);
}

TEST(Paths, FileTests) {
  vmtest::TempDir d("ft");
  d.write("plain", "x");
  d.write("tool", "#!/bin/sh\n");
  chmod(d.file("tool").c_str(), 0755);
  EXPECT_TRUE(vm::FileExists(d.file("plain")));
  EXPECT_FALSE(vm::FileExists(d.file("missing")));
  EXPECT_FALSE(vm::FileExists(d.path()));
  EXPECT_FALSE(vm::FileExists(""));
  EXPECT_TRUE(vm::IsExecutableFile(d.file("tool")));
  EXPECT_FALSE(vm::IsExecutableFile(d.file("plain")));  // no x bit, not even for root
  EXPECT_FALSE(vm::IsExecutableFile(d.path()));          // a folder is searchable, not a program
  EXPECT_TRUE(vm::RemoveFile(d.file("plain")));
  EXPECT_FALSE(vm::FileExists(d.file("plain")));
  // Removing a file that is already gone reports false.
  EXPECT_FALSE(vm::RemoveFile(d.file("plain")));
}

// Sets environment variables for one test and puts them back.
class EnvGuard {
 public:
  // An empty optional removes the variable, which is different from setting it to an empty text.
  void Set(const char* name, const std::optional<std::string>& value) {
    // Only the value before the first Set is kept. A test that sets XDG_DATA_HOME twice thus gets
    // the original back, not its own first value.
    if (!saved_.count(name)) {
      const char* v = std::getenv(name);
      saved_[name] = v ? std::optional<std::string>(v) : std::nullopt;
    }
    if (value) setenv(name, value->c_str(), 1);
    else unsetenv(name);
  }
  ~EnvGuard() {
    for (const auto& [n, v] : saved_) {
      if (v) setenv(n.c_str(), v->c_str(), 1);
      else unsetenv(n.c_str());
    }
  }
 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

mode_t ModeOf(const std::string& p) {
  struct stat st {};
  EXPECT_EQ(stat(p.c_str(), &st), 0) << p;
  // The mask keeps the setuid, setgid and sticky bits, so a comparison with 0700 also fails if one
  // of them is set. After a failed stat the result is 0.
  return st.st_mode & 07777;
}

TEST(ScratchDir, CreatedOwnerOnlyFromEachSource) {
  vmtest::TempDir d("scratch");
  EnvGuard env;
  // Both levels are missing, and each one made on the way has to be private, not just the last.
  EXPECT_EQ(vm::EnsurePrivateDir(d.path(), "own/deeper"), d.file("own/deeper"));
  EXPECT_EQ(ModeOf(d.file("own")), 0700u);
  EXPECT_EQ(ModeOf(d.file("own/deeper")), 0700u);

  // A missing data folder is created.
  env.Set("XDG_DATA_HOME", d.file("xdg"));
  EXPECT_EQ(vm::ScratchDir(), d.file("xdg/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("xdg/velmora/scratch")), 0700u);

  // A relative XDG_DATA_HOME is not valid and falls back to the home folder.
  env.Set("XDG_DATA_HOME", "relative");
  ASSERT_EQ(mkdir(d.file("home").c_str(), 0755), 0);
  env.Set("HOME", d.file("home"));
  EXPECT_EQ(vm::ScratchDir(), d.file("home/.local/share/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("home/.local/share/velmora/scratch")), 0700u);
}

TEST(ScratchDir, ExistingFolderModeIsFixed) {
  vmtest::TempDir d("scratchfix");
  mkdir(d.file("s").c_str(), 0777);
  // mkdir's mode is cut by the umask (0777 becomes 0755 under 022), so chmod is needed to make the
  // folder really open to all.
  chmod(d.file("s").c_str(), 0777);
  EXPECT_EQ(vm::EnsurePrivateDir(d.path(), "s"), d.file("s"));
  EXPECT_EQ(ModeOf(d.file("s")), 0700u);
  // The same through the user's data folder.
  EnvGuard env;
  mkdir(d.file("xdg").c_str(), 0755);
  mkdir(d.file("xdg/velmora").c_str(), 0755);
  // Only this last folder is too open. Its parents are 0755, which others can read but not write,
  // so they pass and the scratch folder is narrowed to 0700.
  mkdir(d.file("xdg/velmora/scratch").c_str(), 0777);
  chmod(d.file("xdg/velmora/scratch").c_str(), 0777);
  env.Set("XDG_DATA_HOME", d.file("xdg"));
  EXPECT_EQ(vm::ScratchDir(), d.file("xdg/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("xdg/velmora/scratch")), 0700u);
}

// Every folder from the user's base down: one that another user owns or can
// write is refused with a message naming it, and nothing is made below it.
TEST(ScratchDir, RefusesAFolderOnTheWayThatOthersOwnOrCanWrite) {
  // Used only when the test runs as root, so it just has to differ from root's own id.
  constexpr uid_t kOther = 65534;
  const bool root = geteuid() == 0;
  // The cases with another owner have modes that would pass on their own, so ownership alone must
  // cause the refusal. The first case has the sticky bit set and is refused all the same.
  const struct {
    const char* name;
    const char* refused;  // the folder (below the home folder) the message names
    mode_t mode;
    bool otherOwner;
  } cases[] = {
      {"home writable by all", "", 01777, false},
      {".local writable by the group", ".local", 0775, false},
      {"share writable by all", ".local/share", 0777, false},
      {"velmora writable by the group", ".local/share/velmora", 0770, false},
      {"share of another user", ".local/share", 0755, true},
      {"velmora of another user", ".local/share/velmora", 0700, true},
      {"scratch of another user", ".local/share/velmora/scratch", 0700, true},
  };
  for (const auto& c : cases) {
    if (c.otherOwner && !root) continue;  // giving a folder away needs root
    vmtest::TempDir d("scratchway");
    EnvGuard env;
    // Without this variable the folder is looked for below HOME, where the tree is built.
    env.Set("XDG_DATA_HOME", std::nullopt);
    const std::string home = d.file("home");
    ASSERT_EQ(mkdir(home.c_str(), 0755), 0);
    std::string p = home;
    // Every level starts at 0700, so the one changed below is the only reason for a refusal.
    for (const char* part : {".local", "share", "velmora", "scratch"}) {
      p += "/";
      p += part;
      ASSERT_EQ(mkdir(p.c_str(), 0700), 0);
    }
    // An empty entry means the home folder itself; ".local" gives home + "/.local".
    const std::string refused = *c.refused ? home + "/" + c.refused : home;
    ASSERT_EQ(chmod(refused.c_str(), c.mode), 0);
    if (c.otherOwner) {
      ASSERT_EQ(chown(refused.c_str(), kOther, kOther), 0) << c.name;
    }
    env.Set("HOME", home);
    try {
      vm::ScratchDir();
      ADD_FAILURE() << c.name << ": accepted";
    } catch (const vm::FileError& e) {
      EXPECT_EQ(e.number(), 70) << c.name;
      EXPECT_TRUE(e.told()) << c.name;
      // The words after the path matter: if ".local" is at fault, a message naming ".local/share"
      // has "/" at that place and does not match.
      const std::string want = "folder " + refused + (c.otherOwner ? " belongs" : ", so");
      EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << c.name << ": " << e.what();
    }
  }
  vmtest::TempDir d("scratchbad");
  d.write("file", "x");
  // A plain file where the folder should be is an error and is not replaced.
  EXPECT_THROW(vm::EnsurePrivateDir(d.path(), "file"), vm::FileError);
}

}  // namespace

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
  const struct { const char* folder; const char* name; const char* start; const char* want; } cases[] = {
      {"/w", "a.lci", "/start", "/w/a.lci"},
      {"/w/", "a.lci", "/start", "/w/a.lci"},
      {"", "a.lci", "/start", "/start/a.lci"},
      {"", "a.lci", "/", "/a.lci"},
      {"/w b;c", "x y.dci", "/s", "/w b;c/x y.dci"},
  };
  for (const auto& c : cases) EXPECT_EQ(vm::JoinPath(c.folder, c.name, c.start), c.want) << c.folder;
  EXPECT_EQ(vm::JoinPath("/w", "a"), "/w/a");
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
  EXPECT_FALSE(vm::RemoveFile(d.file("plain")));
}

// Sets environment variables for one test and puts them back.
class EnvGuard {
 public:
  void Set(const char* name, const std::optional<std::string>& value) {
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
  return st.st_mode & 07777;
}

TEST(ScratchDir, CreatedOwnerOnlyFromEachSource) {
  vmtest::TempDir d("scratch");
  EnvGuard env;
  EXPECT_EQ(vm::EnsurePrivateDir(d.file("own/deeper")), d.file("own/deeper"));
  EXPECT_EQ(ModeOf(d.file("own")), 0700u);
  EXPECT_EQ(ModeOf(d.file("own/deeper")), 0700u);

  env.Set("XDG_DATA_HOME", d.file("xdg"));
  EXPECT_EQ(vm::ScratchDir(), d.file("xdg/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("xdg/velmora/scratch")), 0700u);

  // A relative XDG_DATA_HOME is not valid and falls back to the home folder.
  env.Set("XDG_DATA_HOME", "relative");
  env.Set("HOME", d.file("home"));
  EXPECT_EQ(vm::ScratchDir(), d.file("home/.local/share/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("home/.local/share/velmora/scratch")), 0700u);
}

TEST(ScratchDir, ExistingFolderModeIsFixed) {
  vmtest::TempDir d("scratchfix");
  mkdir(d.file("s").c_str(), 0777);
  chmod(d.file("s").c_str(), 0777);
  EXPECT_EQ(vm::EnsurePrivateDir(d.file("s")), d.file("s"));
  EXPECT_EQ(ModeOf(d.file("s")), 0700u);
  // The same through the user's data folder.
  EnvGuard env;
  mkdir(d.file("xdg").c_str(), 0755);
  mkdir(d.file("xdg/velmora").c_str(), 0755);
  mkdir(d.file("xdg/velmora/scratch").c_str(), 0777);
  chmod(d.file("xdg/velmora/scratch").c_str(), 0777);
  env.Set("XDG_DATA_HOME", d.file("xdg"));
  EXPECT_EQ(vm::ScratchDir(), d.file("xdg/velmora/scratch"));
  EXPECT_EQ(ModeOf(d.file("xdg/velmora/scratch")), 0700u);
}

TEST(ScratchDir, RefusesAFileAndAFolderOfAnotherUser) {
  vmtest::TempDir d("scratchbad");
  d.write("file", "x");
  EXPECT_THROW(vm::EnsurePrivateDir(d.file("file")), vm::FileError);
  if (geteuid() != 0) GTEST_SKIP() << "giving a folder to another user needs root";
  mkdir(d.file("theirs").c_str(), 0700);
  ASSERT_EQ(chown(d.file("theirs").c_str(), 65534, 65534), 0);
  try {
    vm::EnsurePrivateDir(d.file("theirs"));
    ADD_FAILURE() << "another user's folder was accepted";
  } catch (const vm::FileError& e) {
    EXPECT_EQ(e.number(), 70);
  }
}

}  // namespace

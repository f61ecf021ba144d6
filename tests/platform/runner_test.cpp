#include "platform/runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "common/app.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/services.h"
#include "support/mainfixture.h"
#include "support/testsupport.h"

namespace {

// The App holds only pointers to the message recorder and the launcher, which live in the fixture.
// Tests may swap either the launcher or the start folder before the call.
struct RunFixture : ::testing::Test {
  vm::App app;
  vm::RecordingMessages msgs;
  vmtest::RecordingLauncher fake;
  void SetUp() override {
    app.messages = &msgs;
    app.launcher = &fake;
    app.s.files.StartDir = vmtest::StandinDir();
  }
};

TEST_F(RunFixture, EndToEndWithHostileFolderAndFileNames) {
  vm::PosixLauncher real;
  app.launcher = &real;
  vmtest::TempDir d("e2e");
  const std::string work = d.file("work a;b $(touch pwned)");
  ASSERT_EQ(mkdir(work.c_str(), 0755), 0);
  const std::string in = vm::JoinPath(work, "in put;`touch pwned` 'q'.lci");
  const std::string out = vm::JoinPath(work, "in put;`touch pwned` 'q'.lco");
  // The unnamed stream is closed at the end of this statement, so the input is complete on disk
  // before the run starts.
  std::ofstream(in, std::ios::binary) << "first line of the model\r\nsecond\r\nthird\r\n";
  const std::string script = d.file("RunLC.bat");

  ASSERT_TRUE(vm::StartBatchRun(app, script, "Photra", in, out));
  EXPECT_TRUE(msgs.shown.empty());

  const std::string want =
      "Photra stand-in output\nfirst input line: first line of the model\ninput lines: 3\n";
  std::string got;
  // The call above returns once the script is started, not when it has ended, so the output is
  // polled. The last text read is kept for the failure message.
  EXPECT_TRUE(vmtest::WaitFor([&] { return (got = d.read("work a;b $(touch pwned)/in put;`touch pwned` 'q'.lco")) == want; }, 5.0))
      << got;

  EXPECT_EQ(d.read("RunLC.bat"), vm::ShellQuote(vmtest::StandinDir() + "/Photra") + " <" + vm::ShellQuote(in) +
                                     " >" + vm::ShellQuote(out) + "\nexit\n");
  struct stat st {};
  ASSERT_EQ(stat(script.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0700u);

  // The injected "touch pwned" has a relative name, so the file could turn up in any folder a
  // process of the run might have worked in.
  for (const std::string& where : {d.path(), work, vm::CurrentDirectory(), vmtest::StandinDir()})
    EXPECT_FALSE(vm::FileExists(vm::JoinPath(where, "pwned"))) << where;
}

TEST_F(RunFixture, ProgramNotFoundTellsAndStartsNothing) {
  vmtest::TempDir d("nf");
  app.s.files.StartDir = d.path();
  const char* path = std::getenv("PATH");
  std::string oldPath = path ? path : "";
  ::setenv("PATH", d.path().c_str(), 1);
  // The result is kept and PATH put back before anything is checked. With PATH narrowed to the
  // empty test folder, no Fixora from elsewhere can be found.
  bool ok = vm::StartBatchRun(app, d.file("RunDC.bat"), "Fixora", d.file("a.dci"), d.file("a.dco"));
  ::setenv("PATH", oldPath.c_str(), 1);
  EXPECT_FALSE(ok);
  EXPECT_EQ(msgs.shown, std::vector<std::string>{"Sorry, the program Fixora was not found in " + d.path() +
                                                 " or on the search path."});
  EXPECT_TRUE(fake.detached.empty());
  // The program is looked up before the script is written, so a failed look-up leaves no file
  // behind.
  EXPECT_FALSE(vm::FileExists(d.file("RunDC.bat")));
}

TEST_F(RunFixture, ControlCharactersAreRefusedBeforeAnythingIsWritten) {
  vmtest::TempDir d("ctl");
  // The bad character is in the input, the output and the script name in turn, so each of the
  // three has to be checked.
  const struct { std::string script, in, out; } cases[] = {
      {d.file("RunLC.bat"), d.file("a\nb.lci"), d.file("ab.lco")},
      {d.file("RunLC.bat"), d.file("ab.lci"), d.file("a\rb.lco")},
      {d.file("Run\tLC.bat"), d.file("ab.lci"), d.file("ab.lco")},
  };
  for (const auto& c : cases) {
    // Cleared for each case so that the size check below counts this case's messages alone.
    msgs.shown.clear();
    EXPECT_FALSE(vm::StartBatchRun(app, c.script, "Photra", c.in, c.out));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].rfind("Sorry, the file name \"", 0), 0u) << msgs.shown[0];
    EXPECT_NE(msgs.shown[0].find("control character"), std::string::npos);
  }
  // The last case has a tab in the script name, which the message shows as "?" instead of passing
  // it on to the screen.
  EXPECT_EQ(msgs.shown.back(), "Sorry, the file name \"" + d.file("Run?LC.bat") +
                                   "\" holds a control character, so the program cannot be run with it.");
  EXPECT_TRUE(fake.detached.empty());
  EXPECT_FALSE(vm::FileExists(d.file("RunLC.bat")));
}

TEST_F(RunFixture, ScriptWriteFailureShowsTheErrorAndStartsNothing) {
  vmtest::TempDir d("wf");
  // The folder "gone" does not exist, so writing the script fails and the launcher is not reached.
  EXPECT_FALSE(vm::StartBatchRun(app, d.file("gone/RunLC.bat"), "Photra", d.file("a.lci"), d.file("a.lco")));
  EXPECT_EQ(msgs.shown, std::vector<std::string>{"Error 76: Path not found."});
  EXPECT_TRUE(fake.detached.empty());
}

// "RunDC.bat" planted as a link in a shared start folder: the run replaces
// the link and leaves the file it points to alone.
TEST_F(RunFixture, ScriptLinkIsReplacedNotFollowed) {
  vmtest::TempDir d("planted");
  vmtest::TempDir elsewhere("victim");
  elsewhere.write("profile", "keep me\n");
  ASSERT_EQ(symlink(elsewhere.file("profile").c_str(), d.file("RunDC.bat").c_str()), 0);
  ASSERT_TRUE(vm::StartBatchRun(app, d.file("RunDC.bat"), "Fixora", d.file("a.dci"), d.file("a.dco")));
  EXPECT_EQ(elsewhere.read("profile"), "keep me\n");
  struct stat st {};
  // lstat looks at the name itself. stat would follow a link and report a regular file even if the
  // link were still there.
  ASSERT_EQ(lstat(d.file("RunDC.bat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_NE(d.read("RunDC.bat").find("Fixora"), std::string::npos);
}

TEST_F(RunFixture, StartFailureIsTold) {
  vmtest::TempDir d("sf");
  fake.startResult = false;
  EXPECT_FALSE(vm::StartBatchRun(app, d.file("RunLC.bat"), "Photra", d.file("a.lci"), d.file("a.lco")));
  // The recorder notes the script even though it reports failure, which shows that the start was
  // tried exactly once.
  EXPECT_EQ(fake.detached, std::vector<std::string>{d.file("RunLC.bat")});
  EXPECT_EQ(msgs.shown,
            std::vector<std::string>{"Sorry, the batch file " + d.file("RunLC.bat") + " could not be started."});
}

}  // namespace

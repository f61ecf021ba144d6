// Waited runs of a program without a shell: standard input and output from
// and to files, hostile names taken literally, files that are not regular
// refused, the time-out, the exit status and what the runner reports.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/runner.h"
#include "support/mainfixture.h"

namespace {

// Starts real child processes in a temporary folder and checks what comes back through their
// output files and the reported result. Most tests call the launcher directly with full paths; the
// last two also go through vm::RunProgramAndWait, which takes a bare program name and turns the
// outcome into ok and a problem text. That route needs app.launcher and StartDir set before the
// call.
struct ProgramRun : ::testing::Test {
  vmtest::TempDir d{"prog"};
  vm::PosixLauncher real;
  // An executable script `name` in the folder.
  std::string Script(const std::string& name, const std::string& body) {
    d.write(name, "#!/bin/sh\n" + body + "\n");
    // The script is started by its path, which needs execute permission; its first line then has
    // /bin/sh run the body.
    chmod(d.file(name).c_str(), 0755);
    return d.file(name);
  }
};

TEST_F(ProgramRun, TheProgramReadsAndWritesTheFilesNamedLiterally) {
  const std::string in = d.file("in put;$(touch pwned) `x` 'q'.dci");
  const std::string out = d.file("out put;$(touch pwned).dco");
  d.write("in put;$(touch pwned) `x` 'q'.dci", "line one\r\nline two\r\n");
  // The old output has 44 characters and the new one 20 bytes, so a file opened without being
  // emptied would keep a tail and fail the comparison.
  d.write("out put;$(touch pwned).dco", "an older and much longer output that must go");
  const auto r = real.RunProgramAndWait("/bin/cat", in, out, 10);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GE(r.seconds, 0.0);
  EXPECT_EQ(d.read("out put;$(touch pwned).dco"), "line one\r\nline two\r\n");
  // A shell that expanded either name would run touch and leave this file, here or in the test's
  // own working folder, so both places are checked.
  EXPECT_FALSE(std::filesystem::exists(d.file("pwned")));
  EXPECT_FALSE(std::filesystem::exists("pwned"));
}

TEST_F(ProgramRun, FilesThatAreNotRegularAreNotOpened) {
  d.write("in.dci", "x\n");
  ASSERT_EQ(mkfifo(d.file("fifo").c_str(), 0600), 0);
  ASSERT_EQ(mkdir(d.file("folder").c_str(), 0700), 0);
  // Opening a fifo normally blocks until its other end is opened, so a plain open could hang here
  // instead of failing.
  EXPECT_FALSE(real.RunProgramAndWait("/bin/cat", d.file("fifo"), d.file("out"), 5).started);
  EXPECT_FALSE(real.RunProgramAndWait("/bin/cat", d.file("in.dci"), d.file("fifo"), 5).started);
  EXPECT_FALSE(real.RunProgramAndWait("/bin/cat", d.file("in.dci"), d.file("folder"), 5).started);
  EXPECT_FALSE(real.RunProgramAndWait("/bin/cat", d.file("missing.dci"), d.file("out"), 5).started);
  EXPECT_FALSE(real.RunProgramAndWait(d.file("no such program"), d.file("in.dci"), d.file("out"), 5).started);
}

TEST_F(ProgramRun, ASlowProgramIsStoppedAtItsTimeOutAndAFailureStatusIsKept) {
  d.write("in.dci", "x\n");
  const double t0 = vm::MonotonicSeconds();
  auto r = real.RunProgramAndWait(Script("slow", "sleep 20"), d.file("in.dci"), d.file("out"), 0.3);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  // The bound leaves room for a slow machine but stays far below the 20 seconds the script would
  // sleep.
  EXPECT_LT(vm::MonotonicSeconds() - t0, 5.0);
  r = real.RunProgramAndWait(Script("fails", "exit 3"), d.file("in.dci"), d.file("out"), 10);
  EXPECT_EQ(r.exitCode, 3);
  // A time-out refused before anything starts leaves the last output as it was.
  d.write("out", "the last run's output");
  // NaN compares false with every number, so a check such as t <= 0 alone would let it through;
  // infinity would pass that check too.
  for (double t : {0.0, std::nan(""), HUGE_VAL})
    EXPECT_FALSE(real.RunProgramAndWait("/bin/cat", d.file("in.dci"), d.file("out"), t).started) << t;
  EXPECT_EQ(d.read("out"), "the last run's output");
}

TEST_F(ProgramRun, TheRunnerFindsTheProgramAndSaysWhyARunDidNotEndWell) {
  vm::App app;
  app.launcher = &real;
  app.s.files.StartDir = d.path();
  d.write("in.dci", "x\n");
  Script("Good", "cat");
  Script("Bad", "exit 2");
  auto run = vm::RunProgramAndWait(app, "Good", d.file("in.dci"), d.file("out"), 10);
  EXPECT_TRUE(run.ok) << run.problem;
  EXPECT_EQ(d.read("out"), "x\n");
  run = vm::RunProgramAndWait(app, "Bad", d.file("in.dci"), d.file("out"), 10);
  EXPECT_FALSE(run.ok);
  EXPECT_EQ(run.problem, "the program Bad ended with status 2");
  run = vm::RunProgramAndWait(app, "Absent", d.file("in.dci"), d.file("out"), 10);
  // Only the start of the text is compared, since what follows depends on the temporary folder.
  EXPECT_EQ(run.problem.rfind("the program Absent was not found in ", 0), 0u) << run.problem;
  for (double t : {0.0, -1.0, std::nan(""), HUGE_VAL}) {
    run = vm::RunProgramAndWait(app, "Good", d.file("in.dci"), d.file("out"), t);
    EXPECT_FALSE(run.ok);
    EXPECT_EQ(run.problem, "the run's time-out is not a positive number of seconds");
  }
}

TEST_F(ProgramRun, TheWaitCallsItsWhileWaitingUntilTheProgramHasEnded) {
  // The program ends only once the third call has made the flag file: the
  // run ends well only if the calls come while it is being waited for.
  d.write("in.dci", "x\n");
  const std::string flag = d.file("flag");
  Script("Waiter", "while [ ! -e '" + flag + "' ]; do sleep 0.01; done\ncat");
  int calls = 0;
  const vm::Launcher::WhileWaiting whileWaiting = [&] {
    // The flag is made once, at exactly the third call; later calls only count.
    if (++calls == 3) d.write("flag", "");
  };
  vm::App app;
  app.launcher = &real;
  app.s.files.StartDir = d.path();
  for (const bool throughRunner : {false, true}) {
    // A flag left by the first pass would let the second program end at once, perhaps before three
    // calls.
    vm::RemoveFile(flag);
    calls = 0;
    bool ok = false;
    if (throughRunner) {
      app.hooks.whileWaiting = whileWaiting;
      const vm::WaitedRun run = vm::RunProgramAndWait(app, "Waiter", d.file("in.dci"), d.file("out"), 20);
      ok = run.ok;
      EXPECT_TRUE(run.ok) << run.problem;
    } else {
      const auto r = real.RunProgramAndWait(d.file("Waiter"), d.file("in.dci"), d.file("out"), 20, whileWaiting);
      ok = r.started && !r.timedOut && r.exitCode == 0;
    }
    EXPECT_TRUE(ok) << throughRunner;
    // More than three calls are fine, as the script notices the flag only at its next look, up to
    // about 0.01 seconds later.
    EXPECT_GE(calls, 3) << throughRunner;
    EXPECT_EQ(d.read("out"), "x\n");
  }
}

}  // namespace

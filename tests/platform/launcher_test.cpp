/*
 * Tests the text helpers, the program look-up and the launcher against real shells and processes.
 * The quoting tests come first, and the later tests build on what they check: scripts are put
 * together with ShellQuote or BatchLines, written to a temporary folder and handed to a
 * PosixLauncher. A run is judged by the result it returns, by the files its script leaves in that
 * folder, and by the state of the processes afterwards.
 */
#include "platform/launcher.h"

#include <gtest/gtest.h>

#include <limits>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/services.h"
#include "platform/textfile.h"
#include "support/testsupport.h"

namespace {

// Runs a shell command line and returns its standard output.
std::string ShellOutput(const std::string& cmd) {
  std::string out;
  // A failed popen leaves the result empty, which still fails the caller below because none of its
  // texts is empty.
  if (FILE* p = popen(cmd.c_str(), "r")) {
    char buf[256];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    // Waits for the shell to end, so whatever the command line did has happened before the caller
    // looks for side effects.
    pclose(p);
  }
  return out;
}

TEST(ShellQuote, ExactForms) {
  EXPECT_EQ(vm::ShellQuote("a b"), "'a b'");
  EXPECT_EQ(vm::ShellQuote(""), "''");
  // A single quote cannot stand inside single quotes, so the text is closed, an escaped quote
  // added and the quoting reopened: 'it' then \' then 's'.
  EXPECT_EQ(vm::ShellQuote("it's"), "'it'\\''s'");
  EXPECT_EQ(vm::ShellQuote("''"), "''\\'''\\'''");
}

TEST(ShellQuote, ShellGetsBackExactlyTheTextAndRunsNothing) {
  vmtest::TempDir d("quote");
  const std::string marker = d.file("pwned");
  // Each text is shell syntax of some kind. Where one names the marker, a slip in the quoting
  // would create that file, which the last check looks for.
  const std::string texts[] = {
      "a b",
      "a;touch " + marker,
      "$(touch " + marker + ")",
      "`touch " + marker + "`",
      "it's \"quoted\"",
      "'; touch " + marker + "; echo '",
      "a&&b||c|d>e<f",
      "*?[a]~{x,y}#!\\n\\",
      "$HOME ${PATH} $$",
      "-n",
  };
  for (const auto& t : texts) {
    // The text is an argument to %s and not the format itself, so backslashes come back unchanged
    // and "-n" is not read as an option.
    EXPECT_EQ(ShellOutput("printf '%s' " + vm::ShellQuote(t)), t) << t;
  }
  EXPECT_FALSE(vm::FileExists(marker));
}

TEST(HasControlChar, Cases) {
  // The length 5 is given because a plain literal would end at the NUL and leave "nul", which has
  // no control character. The UTF-8 letters have bytes above 0x7f, negative where char is signed,
  // and must not be counted as control characters.
  const std::pair<std::string, bool> cases[] = {
      {"plain name.lci", false}, {"tab\there", true},  {"line\nend", true},
      {"cr\r", true},            {std::string("nul\0x", 5), true}, {"del\x7f", true},
      {"ümlaut é", false},       {"", false},          {"\x1b[31m", true},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(vm::HasControlChar(s), want) << s;
}

TEST(BatchLines, QuotedProgramAndPathsNoBlankAfterRedirects) {
  EXPECT_EQ(vm::BatchLines("/x/Fixora", "/w/a b.dci", "/w/a b.dco"),
            (std::vector<std::string>{"'/x/Fixora' <'/w/a b.dci' >'/w/a b.dco'", "exit"}));
}

// Replaces PATH for one scope. The destructor restores it even when an ASSERT leaves the test
// early.
class PathGuard {
 public:
  explicit PathGuard(const std::string& value) {
    const char* v = std::getenv("PATH");
    had_ = v != nullptr;
    if (v) old_ = v;
    setenv("PATH", value.c_str(), 1);
  }
  ~PathGuard() {
    if (had_) setenv("PATH", old_.c_str(), 1);
    else unsetenv("PATH");
  }
 private:
  // Tells an unset PATH from an empty one, so that an unset one is unset again.
  bool had_ = false;
  std::string old_;
};

void MakeProgram(const vmtest::TempDir& d, const std::string& name, mode_t mode = 0755) {
  d.write(name, "#!/bin/sh\n");
  // chmod sets exactly these bits, whatever the umask made of the new file.
  chmod(d.file(name).c_str(), mode);
}

TEST(ResolveProgram, StartFolderFirstThenSearchPath) {
  vmtest::TempDir start("start"), bin1("bin1"), bin2("bin2");
  MakeProgram(start, "Photra");
  MakeProgram(start, "Fixora", 0644);  // not executable: the search path's one counts
  MakeProgram(bin1, "Fixora");
  MakeProgram(bin2, "Fixora");
  MakeProgram(bin2, "Photra");
  mkdir(bin1.file("Other").c_str(), 0755);  // a folder is no program
  MakeProgram(bin2, "Other");
  // The leading "::" gives two empty entries, which the search has to get past to reach bin1 and
  // then bin2.
  PathGuard path("::" + bin1.path() + ":" + bin2.path());

  EXPECT_EQ(vm::ResolveProgram("Photra", start.path()), start.file("Photra"));
  // The start folder's copy has no x bit, so the first match on the search path wins: bin1 before
  // bin2.
  EXPECT_EQ(vm::ResolveProgram("Fixora", start.path()), bin1.file("Fixora"));
  EXPECT_EQ(vm::ResolveProgram("Other", start.path()), bin2.file("Other"));
  EXPECT_EQ(vm::ResolveProgram("Photra", ""), bin2.file("Photra"));
  EXPECT_EQ(vm::ResolveProgram("Missing", start.path()), std::nullopt);
  EXPECT_EQ(vm::ResolveProgram("", start.path()), std::nullopt);
  // A name with a folder is taken as given, not searched.
  EXPECT_EQ(vm::ResolveProgram(bin2.file("Photra"), start.path()), bin2.file("Photra"));
  // The named file is not executable, and the search does not fall back to the executable Fixora
  // in bin1.
  EXPECT_EQ(vm::ResolveProgram(start.file("Fixora"), ""), std::nullopt);
}

// The body becomes one line ended by LF, in a file only its owner can use. It has no "#!" line, as
// the launcher runs it through a shell.
std::string WriteScript(const vmtest::TempDir& d, const std::string& name, const std::string& body) {
  vm::WriteLinesAtomic(d.file(name), {body}, "\n", true);
  return d.file(name);
}

bool ProcessGone(pid_t pid) {
  // Signal 0 sends nothing and only asks whether the process exists.
  if (kill(pid, 0) != 0 && errno == ESRCH) return true;
  // Killed but not yet reaped by its new parent counts as gone.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string all((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The program name stands in parentheses and may itself hold ")", so the last one counts. In "12
  // (a) b) Z 1" the state letter is two characters after it. If the process vanished before the
  // file was read, the text is empty and the answer is false, but the next call gets ESRCH.
  size_t close = all.rfind(')');
  return close != std::string::npos && close + 2 < all.size() && all[close + 2] == 'Z';
}

TEST(RunAndWait, ReportsExitCodeAndDuration) {
  vmtest::TempDir d("run");
  vm::PosixLauncher l;
  auto r = l.RunAndWait(WriteScript(d, "-leading dash.sh", "sleep 0.2; exit 3"), 5.0);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 3);
  EXPECT_GE(r.seconds, 0.19);
  EXPECT_LT(r.seconds, 3.0);
}

TEST(RunAndWait, TimeOutKillsTheWholeGroup) {
  vmtest::TempDir d("timeout");
  vm::PosixLauncher l;
  // The program ignores SIGTERM, so only the group-wide SIGKILL ends it.
  std::string script = WriteScript(
      d, "t.sh", "trap '' TERM; sleep 30 & echo $! > " + vm::ShellQuote(d.file("pid")) + "; wait; wait");
  auto r = l.RunAndWait(script, 0.5);
  EXPECT_TRUE(r.started);
  EXPECT_TRUE(r.timedOut);
  EXPECT_GE(r.seconds, 0.5);
  EXPECT_LT(r.seconds, 1.5);
  pid_t sleeper = static_cast<pid_t>(std::atoi(d.read("pid").c_str()));
  // atoi gives 0 for an empty file, and kill(0, 0) would ask about the test's own process group.
  ASSERT_GT(sleeper, 0);
  EXPECT_TRUE(vmtest::WaitFor([&] { return ProcessGone(sleeper); }, 2.0)) << "program still runs";
}

// A time-out that is not a finite positive number would wait for ever (or
// reach a cast to time_t as NaN): it is refused, and nothing runs.
TEST(RunAndWait, RefusesATimeOutThatIsNotFinitePositive) {
  vmtest::TempDir d("badtimeout");
  vm::PosixLauncher l;
  // The script appends, so the file counts the runs: one "ran" at the end means that only the
  // accepted time-out started it.
  const std::string script = WriteScript(d, "t.sh", "echo ran >> " + vm::ShellQuote(d.file("ran")));
  for (double t : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                   std::numeric_limits<double>::quiet_NaN(), 0.0, -0.0, -1.0}) {
    EXPECT_FALSE(vm::ValidTimeout(t)) << t;
    const double t0 = vm::MonotonicSeconds();
    auto r = l.RunAndWait(script, t);
    EXPECT_FALSE(r.started) << t;
    EXPECT_FALSE(r.timedOut) << t;
    EXPECT_LT(vm::MonotonicSeconds() - t0, 1.0) << t;
  }
  EXPECT_FALSE(vm::FileExists(d.file("ran")));
  EXPECT_TRUE(vm::ValidTimeout(1e-3));
  EXPECT_TRUE(vm::ValidTimeout(1e300));
  EXPECT_TRUE(l.RunAndWait(script, 5.0).started);
  EXPECT_EQ(d.read("ran"), "ran\n");
}

TEST(StartDetached, ReturnsAtOnceInANewSessionWithoutAZombie) {
  vmtest::TempDir d("detach");
  vm::PosixLauncher l;
  const std::string stat = vm::ShellQuote(d.file("stat"));
  // The stat text is written under another name and then moved, so the wait below cannot see a
  // half-written file.
  std::string script = WriteScript(
      d, "d.sh", "cat /proc/$$/stat > " + stat + ".tmp; mv " + stat + ".tmp " + stat +
                     "; sleep 1; echo done > " + vm::ShellQuote(d.file("done")));
  const double t0 = vm::MonotonicSeconds();
  ASSERT_TRUE(l.StartDetached(script));
  EXPECT_LT(vm::MonotonicSeconds() - t0, 0.5) << "start waited for the run";
  EXPECT_FALSE(vm::FileExists(d.file("done")));
  ASSERT_TRUE(vmtest::WaitFor([&] { return vm::FileExists(d.file("stat")); }, 5.0));
  std::string st = d.read("stat");
  // After the last ")" and a blank come the state, parent, process group and session, in that
  // order.
  std::istringstream fields(st.substr(st.rfind(')') + 2));
  std::string state;
  long ppid = 0, pgrp = 0, session = 0;
  fields >> state >> ppid >> pgrp >> session;
  EXPECT_NE(session, static_cast<long>(getsid(0)));
  EXPECT_EQ(pgrp, session);  // the shell leads its own session's group
  ASSERT_TRUE(vmtest::WaitFor([&] { return vm::FileExists(d.file("done")); }, 5.0));
  int status = 0;
  // -1 means there is no child at all. 0 would mean one still running, and a positive value one
  // that had ended unreaped.
  EXPECT_EQ(waitpid(-1, &status, WNOHANG), -1) << "a child of ours is left to reap";
}

TEST(RunAndWait, StandinOutputIsCompleteWhenTheWaitReturns) {
  // The wait replaces a fixed delay: when it returns, the output is there.
  vmtest::TempDir d("dc run");
  d.write("a;b.dci", "line one\r\nline two\r\n");
  const std::string program = vmtest::StandinDir() + "/Fixora";
  vm::WriteLinesAtomic(d.file("Contour.bat"),
                       vm::BatchLines(program, d.file("a;b.dci"), d.file("a;b.dco")), "\n", true);
  vm::PosixLauncher l;
  auto r = l.RunAndWait(d.file("Contour.bat"), 10.0);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_GT(r.seconds, 0.0);
  EXPECT_EQ(d.read("a;b.dco"),
            " Fixora stand-in: differential corrections\n\n"
            "*ERR* the input holds 2 lines, fewer than the eleven header lines\n");
}

TEST(RunAndWait, MissingScriptIsTheShellsFailure) {
  // The shell itself starts; a missing script is its error, not a crash here.
  vm::PosixLauncher l;
  vmtest::TempDir d("nosh");
  auto r = l.RunAndWait(d.file("absent.sh"), 5.0);
  EXPECT_TRUE(r.started);
  EXPECT_FALSE(r.timedOut);
  EXPECT_NE(r.exitCode, 0);
}

}  // namespace

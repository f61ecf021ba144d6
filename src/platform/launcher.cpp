#include "platform/launcher.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "platform/paths.h"
#include "platform/services.h"

namespace vm {

std::string ShellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  out += '\'';
  return out;
}

bool HasControlChar(const std::string& s) {
  for (unsigned char c : s)
    if (c < 0x20 || c == 0x7f) return true;
  return false;
}

namespace {

std::string Absolute(const std::string& p) {
  if (!p.empty() && p[0] == '/') return p;
  std::error_code ec;
  auto a = std::filesystem::absolute(p, ec);
  return ec ? p : a.lexically_normal().string();
}

}  // namespace

std::optional<std::string> ResolveProgram(const std::string& name, const std::string& startDir) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string::npos) {
    if (IsExecutableFile(name)) return Absolute(name);
    return std::nullopt;
  }
  if (!startDir.empty()) {
    std::string p = JoinPath(startDir, name);
    if (IsExecutableFile(p)) return Absolute(p);
  }
  std::string path;
  if (const char* env = std::getenv("PATH")) {
    path = env;
  } else {
    size_t n = confstr(_CS_PATH, nullptr, 0);
    if (n > 0) {
      path.resize(n);
      confstr(_CS_PATH, path.data(), n);
      path.resize(n - 1);
    }
  }
  size_t i = 0;
  while (i <= path.size()) {
    size_t j = path.find(':', i);
    if (j == std::string::npos) j = path.size();
    std::string dir = path.substr(i, j - i);
    i = j + 1;
    // An empty entry means the current folder, which is the start folder
    // already tried above.
    if (dir.empty()) continue;
    std::string p = JoinPath(dir, name);
    if (IsExecutableFile(p)) return Absolute(p);
  }
  return std::nullopt;
}

bool ValidTimeout(double seconds) { return std::isfinite(seconds) && seconds > 0; }

std::vector<std::string> BatchLines(const std::string& program, const std::string& inputPath,
                                    const std::string& outputPath) {
  return {ShellQuote(program) + " <" + ShellQuote(inputPath) + " >" + ShellQuote(outputPath), "exit"};
}

namespace {

// Everything the child needs is prepared before fork(): between fork and
// exec only async-signal-safe calls are allowed (the GUI runs threads).
struct ExecPlan {
  std::string path, arg;
  const char* argv[4];
  int maxFd;
  int inFd = -1, outFd = -1;  // the program's own standard input and output, when given
  // /bin/sh running the script.
  explicit ExecPlan(const std::string& script) : path("/bin/sh"), arg(script) {
    argv[0] = "sh";
    argv[1] = "--";  // a script name beginning with '-' is not an option
    argv[2] = arg.c_str();
    argv[3] = nullptr;
    init();
  }
  // The program itself, with no argument.
  ExecPlan(const std::string& program, int in, int out) : path(program), inFd(in), outFd(out) {
    argv[0] = path.c_str();
    argv[1] = nullptr;
    init();
  }
  void init() {
    long m = sysconf(_SC_OPEN_MAX);
    maxFd = (m < 0 || m > 65536) ? 65536 : static_cast<int>(m);
  }
};

// Moves fd to at least 3, so the standard descriptors can be set up around it.
int AboveStandard(int fd) {
  if (fd < 0 || fd >= 3) return fd;
  int moved = fcntl(fd, F_DUPFD_CLOEXEC, 3);
  if (moved < 0) _exit(126);
  return moved;
}

// In the child: default signals, stdin from /dev/null (or the plan's input),
// stdout the plan's output when given, no inherited descriptors but 0-2 and
// the report pipe, then exec. Writes errno to the report pipe if exec fails.
[[noreturn]] void ExecChild(const ExecPlan& plan, int reportFd) {
  reportFd = AboveStandard(reportFd);
  const int in = AboveStandard(plan.inFd), out = AboveStandard(plan.outFd);
  sigset_t all;
  sigemptyset(&all);
  sigprocmask(SIG_SETMASK, &all, nullptr);
  // Ignored signals stay ignored across exec; the program should not inherit that.
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGCHLD, SIGXFSZ, SIGTSTP, SIGTTIN, SIGTTOU})
    signal(sig, SIG_DFL);
  if (in >= 0) {
    if (dup2(in, 0) < 0) _exit(126);
  } else {
    int devnull = open("/dev/null", O_RDONLY);
    if (devnull >= 0 && devnull != 0) {
      dup2(devnull, 0);
      close(devnull);
    }
  }
  if (out >= 0 && dup2(out, 1) < 0) _exit(126);
  auto closeRange = [&](int lo, int hi) {
    if (lo > hi) return;
    if (close_range(static_cast<unsigned>(lo), static_cast<unsigned>(hi), 0) == 0) return;
    for (int fd = lo; fd <= hi && fd < plan.maxFd; ++fd) close(fd);
  };
  closeRange(3, reportFd - 1);
  closeRange(reportFd + 1, INT_MAX);
  execv(plan.path.c_str(), const_cast<char* const*>(plan.argv));
  int e = errno;
  ssize_t w = write(reportFd, &e, sizeof e);
  (void)w;
  _exit(127);
}

// Reads the child's exec report: 0 bytes (pipe closed by exec) means the
// shell started.
bool ExecSucceeded(int readFd) {
  int e = 0;
  ssize_t n;
  do n = read(readFd, &e, sizeof e); while (n < 0 && errno == EINTR);
  close(readFd);
  return n == 0;
}

void SleepSeconds(double s) {
  timespec ts{static_cast<time_t>(s), static_cast<long>((s - static_cast<time_t>(s)) * 1e9)};
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {}
}

pid_t WaitNoHang(pid_t pid, int* status) {
  pid_t r;
  do r = waitpid(pid, status, WNOHANG); while (r < 0 && errno == EINTR);
  return r;
}

// True once the child has ended, without reaping it: while it is an
// unreaped zombie its id cannot be reused, so signalling its process
// group stays safe.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  int r;
  do r = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT);
  while (r < 0 && errno == EINTR);
  return r < 0 || info.si_pid == pid;
}

}  // namespace

bool PosixLauncher::StartDetached(const std::string& scriptPath) {
  ExecPlan plan(scriptPath);
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return false;
  pid_t child = fork();
  if (child < 0) {
    close(report[0]);
    close(report[1]);
    return false;
  }
  if (child == 0) {
    // New session: no controlling terminal, and the run is not ended with
    // the application's process group. The second fork leaves the shell to
    // be reaped by init, so no zombie stays behind.
    close(report[0]);
    if (setsid() < 0) _exit(126);
    pid_t grand = fork();
    if (grand < 0) _exit(126);
    if (grand > 0) _exit(0);
    ExecChild(plan, report[1]);
  }
  close(report[1]);
  int status = 0;
  pid_t r;
  do r = waitpid(child, &status, 0); while (r < 0 && errno == EINTR);
  bool forked = r == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  bool execOk = ExecSucceeded(report[0]);
  return forked && execOk;
}

namespace {

// Starts the plan in its own process group and waits for its end; on a
// time-out the whole group is killed. whileWaiting, when given, runs at
// least every kWhileWaitingSeconds until the program has ended.
Launcher::RunResult RunPlanAndWait(const ExecPlan& plan, double timeoutSeconds,
                                   const Launcher::WhileWaiting& whileWaiting = {}) {
  Launcher::RunResult res;
  // Infinity would wait for ever, and NaN never compares: nothing is started.
  if (!ValidTimeout(timeoutSeconds)) return res;
  int report[2];
  if (pipe2(report, O_CLOEXEC) != 0) return res;
  const double t0 = MonotonicSeconds();
  pid_t pid = fork();
  if (pid < 0) {
    close(report[0]);
    close(report[1]);
    return res;
  }
  if (pid == 0) {
    close(report[0]);
    setpgid(0, 0);
    ExecChild(plan, report[1]);
  }
  // Also set here, so the group exists before any kill below.
  setpgid(pid, pid);
  close(report[1]);
  res.started = ExecSucceeded(report[0]);

  int status = 0;
  bool reaped = false;
  // A process descriptor wakes the wait the moment the child ends; without
  // one (an older kernel) the wait polls with growing pauses.
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  double pause = 0.0002;
  double nextCall = MonotonicSeconds() + Launcher::kWhileWaitingSeconds;
  while (!reaped) {
    if (WaitNoHang(pid, &status) == pid) { reaped = true; break; }
    double now = MonotonicSeconds();
    if (whileWaiting && now >= nextCall) {
      whileWaiting();
      now = MonotonicSeconds();
      nextCall = now + Launcher::kWhileWaitingSeconds;
    }
    double left = timeoutSeconds - (now - t0);
    if (left <= 0) break;
    // No wait past the next call.
    if (whileWaiting && nextCall - now < left) left = nextCall - now > 0 ? nextCall - now : 0;
    if (pidfd >= 0) {
      pollfd p{pidfd, POLLIN, 0};
      const double ms = std::ceil(left * 1000);
      poll(&p, 1, ms > 1e9 ? 1000000000 : static_cast<int>(ms));
      continue;
    }
    SleepSeconds(pause < left ? pause : left);
    if (pause < 0.02) pause *= 2;
  }
  if (pidfd >= 0) close(pidfd);

  if (!reaped) {
    res.timedOut = true;
    kill(-pid, SIGTERM);
    const double grace = MonotonicSeconds() + 0.2;
    while (!HasEnded(pid) && MonotonicSeconds() < grace) SleepSeconds(0.005);
    // Whatever is left of the group (the program, when it ignores SIGTERM
    // or the shell ended first) goes now.
    kill(-pid, SIGKILL);
    pid_t r;
    do r = waitpid(pid, &status, 0); while (r < 0 && errno == EINTR);
  } else {
    if (WIFEXITED(status)) res.exitCode = WEXITSTATUS(status);
    else if (WIFSIGNALED(status)) res.exitCode = 128 + WTERMSIG(status);
  }
  res.seconds = MonotonicSeconds() - t0;
  return res;
}

// Opens a file the program reads or writes: without blocking (a FIFO with
// no partner would hang the wait), and only when it is a regular file.
int OpenRegular(const std::string& path, int flags) {
  int fd = open(path.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
  if (fd < 0) return -1;
  struct stat st {};
  if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    close(fd);
    return -1;
  }
  int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

}  // namespace

Launcher::RunResult PosixLauncher::RunAndWait(const std::string& scriptPath, double timeoutSeconds) {
  return RunPlanAndWait(ExecPlan(scriptPath), timeoutSeconds);
}

Launcher::RunResult Launcher::RunProgramAndWait(const std::string& programPath, const std::string& inputPath,
                                                const std::string& outputPath, double timeoutSeconds,
                                                const WhileWaiting& whileWaiting) {
  // Refused before the output is opened, which would empty it.
  if (!ValidTimeout(timeoutSeconds)) return {};
  const int in = OpenRegular(inputPath, O_RDONLY);
  if (in < 0) return {};
  // Not truncated before it is known to be a regular file.
  const int out = OpenRegular(outputPath, O_WRONLY | O_CREAT);
  if (out < 0) {
    close(in);
    return {};
  }
  RunResult res;
  if (ftruncate(out, 0) == 0) res = RunPlanAndWait(ExecPlan(programPath, in, out), timeoutSeconds, whileWaiting);
  close(in);
  close(out);
  return res;
}

}  // namespace vm

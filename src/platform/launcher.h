// Starting the external programs through the batch files.
#pragma once
#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vm {

// Quoted for /bin/sh: single quotes, embedded ' as '\''.
std::string ShellQuote(const std::string& s);
// True when s holds a control character (refused in names and paths).
bool HasControlChar(const std::string& s);

// Resolves a program name without folder: startDir/name when that is an
// executable file, otherwise the first match on $PATH. nullopt if neither.
// A name holding a '/' is not searched: it is used when it is executable.
// The result is an absolute path.
std::optional<std::string> ResolveProgram(const std::string& name, const std::string& startDir);

// The batch file's lines: "<prog> <<in> ><out>" and "exit", with every path
// quoted for the shell. The program path is written as given (resolved).
std::vector<std::string> BatchLines(const std::string& program, const std::string& inputPath,
                                    const std::string& outputPath);

// A time-out the run-and-wait service takes: a finite number above 0.
bool ValidTimeout(double seconds);

// Process start service; tests replace it.
class Launcher {
 public:
  virtual ~Launcher() = default;
  // Starts the script detached (own session), does not wait. False on failure.
  virtual bool StartDetached(const std::string& scriptPath) = 0;
  struct RunResult { bool started = false; bool timedOut = false; int exitCode = -1; double seconds = 0; };
  // Runs the script in its own process group and waits for its end; on a
  // time-out the whole group is killed (SIGTERM, then SIGKILL after a short
  // grace). Duration from a monotonic clock. exitCode is 128 + signal when
  // the shell was killed by a signal, -1 after a time-out. A time-out that
  // is not ValidTimeout is refused: nothing starts, started stays false.
  virtual RunResult RunAndWait(const std::string& scriptPath, double timeoutSeconds) = 0;
  // Called while a run is waited for, at least every kWhileWaitingSeconds
  // until the program has ended: the windows repaint meanwhile.
  using WhileWaiting = std::function<void()>;
  static constexpr double kWhileWaitingSeconds = 0.1;
  // Runs the program itself, no shell: standard input from inputPath,
  // standard output into outputPath (created or emptied first; both must be
  // regular files), in its own process group, waited for as RunAndWait,
  // calling whileWaiting (when given) during the wait. Not started when a
  // file cannot be opened.
  virtual RunResult RunProgramAndWait(const std::string& programPath, const std::string& inputPath,
                                      const std::string& outputPath, double timeoutSeconds,
                                      const WhileWaiting& whileWaiting = {});
};

class PosixLauncher : public Launcher {
 public:
  bool StartDetached(const std::string& scriptPath) override;
  RunResult RunAndWait(const std::string& scriptPath, double timeoutSeconds) override;
};

}  // namespace vm

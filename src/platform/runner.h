// Writes a run's batch file and starts it.
#pragma once
#include <string>

namespace vm {

struct App;

// Writes scriptPath as a /bin/sh script that runs the program with the input
// file on standard input and the output file on standard output, then starts
// it detached through app.launcher. Names with control characters are
// refused, the program is resolved in the start folder or on the search path,
// and every failure is told to the user. True when the run was started.
bool StartBatchRun(App& app, const std::string& scriptPath, const std::string& programName,
                   const std::string& inputPath, const std::string& outputPath);

// One run that is waited for, with no batch file and no shell: the program
// (found as for StartBatchRun) reads inputPath on standard input and writes
// outputPath on standard output; the call returns once it has ended, or
// after timeoutSeconds, when it is stopped. Meanwhile app.hooks.whileWaiting
// runs at least every 100 ms (the windows repaint). Nothing is shown: `problem`
// says why a run did not end well (not found, not started, timed out,
// ended with a failure status); `seconds` is the run's measured duration.
struct WaitedRun {
  bool ok = false;
  double seconds = 0;
  std::string problem;
};
WaitedRun RunProgramAndWait(App& app, const std::string& programName, const std::string& inputPath,
                            const std::string& outputPath, double timeoutSeconds);

}  // namespace vm

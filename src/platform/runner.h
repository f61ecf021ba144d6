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

}  // namespace vm

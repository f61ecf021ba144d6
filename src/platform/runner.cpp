#include "platform/runner.h"

#include "common/app.h"
#include "common/numtext.h"
#include "common/errors.h"
#include "platform/launcher.h"
#include "platform/textfile.h"

namespace vm {

namespace {

// A name shown in a message with its control characters made visible.
std::string Visible(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : static_cast<char>(c);
  return out;
}

}  // namespace

bool StartBatchRun(App& app, const std::string& scriptPath, const std::string& programName,
                   const std::string& inputPath, const std::string& outputPath) {
  // A line end or other control character in a name would break the
  // script's one command line apart; quoting cannot make that safe.
  for (const std::string* name : {&scriptPath, &programName, &inputPath, &outputPath}) {
    if (HasControlChar(*name)) {
      app.Message("Sorry, the file name \"" + Visible(*name) +
                  "\" holds a control character, so the program cannot be run with it.");
      return false;
    }
  }

  auto program = ResolveProgram(programName, app.s.files.StartDir);
  if (!program) {
    app.Message("Sorry, the program " + programName + " was not found in " + app.s.files.StartDir +
                " or on the search path.");
    return false;
  }

  try {
    // LF line ends: a CR would become part of the output file's name. A
    // link planted at the script's name is replaced, never followed.
    WriteLinesAtomic(scriptPath, BatchLines(*program, inputPath, outputPath), "\n", true, LinkRule::Replace);
  } catch (const FileError& e) {
    ShowFileError(app, e);
    return false;
  }

  if (!app.launcher || !app.launcher->StartDetached(scriptPath)) {
    app.Message("Sorry, the batch file " + scriptPath + " could not be started.");
    return false;
  }
  return true;
}

WaitedRun RunProgramAndWait(App& app, const std::string& programName, const std::string& inputPath,
                            const std::string& outputPath, double timeoutSeconds) {
  WaitedRun run;
  if (!ValidTimeout(timeoutSeconds)) {
    run.problem = "the run's time-out is not a positive number of seconds";
    return run;
  }
  auto program = ResolveProgram(programName, app.s.files.StartDir);
  if (!program) {
    run.problem = "the program " + programName + " was not found in " + Visible(app.s.files.StartDir) +
                  " or on the search path";
    return run;
  }
  if (!app.launcher) {
    run.problem = "no program can be started";
    return run;
  }
  // The windows repaint while the program runs (no user input is taken).
  const Launcher::RunResult r =
      app.launcher->RunProgramAndWait(*program, inputPath, outputPath, timeoutSeconds, app.hooks.whileWaiting);
  run.seconds = r.seconds;
  if (!r.started) {
    run.problem = "the program " + Visible(*program) + " could not be started with " + Visible(inputPath) +
                  " and " + Visible(outputPath);
  } else if (r.timedOut) {
    run.problem = "the program " + programName + " did not end within " + GeneralText(timeoutSeconds) +
                  " seconds and was stopped";
  } else if (r.exitCode != 0) {
    run.problem = "the program " + programName + " ended with status " + std::to_string(r.exitCode);
  } else {
    run.ok = true;
  }
  return run;
}

}  // namespace vm

/*
 * Builds the main window's start-up state on fake services, whose launcher logs each path in call
 * order and returns at once with a result the test can set beforehand.
 */
#include "support/mainfixture.h"

#include "help/help.h"
#include "mainwin/datafiles.h"
#include "mainwin/mainwindow.h"
#include "mainwin/spots.h"
#include "params/critpot.h"
#include "params/history.h"

namespace vmtest {

bool RecordingLauncher::StartDetached(const std::string& scriptPath) {
  detached.push_back(scriptPath);
  return startResult;
}

vm::Launcher::RunResult RecordingLauncher::RunAndWait(const std::string& scriptPath, double timeoutSeconds) {
  (void)timeoutSeconds;
  waited.push_back(scriptPath);
  return runResult;
}

// whileWaiting is never called and nothing is written to outputPath, so a test that needs program
// output must create it itself.
vm::Launcher::RunResult RecordingLauncher::RunProgramAndWait(const std::string& programPath, const std::string& inputPath,
                                                            const std::string& outputPath, double timeoutSeconds,
                                                            const WhileWaiting& whileWaiting) {
  (void)inputPath, (void)outputPath, (void)timeoutSeconds, (void)whileWaiting;
  programs.push_back(programPath);
  return programResult;
}

MainFixture::MainFixture() {
  // The app holds addresses of this fixture's members, so a copied fixture would still report to
  // the original's.
  app.messages = &msgs;
  app.questions = &questions;
  app.launcher = &launcher;
  app.printer = &printer;
  app.hooks.endProcess = [this] { ++ended; };
  vm::InstallMainWindow(app);
  vm::InstallSpots(app);
  vm::InstallDataFiles(app);
  vm::InstallCritPot(app);
  vm::InstallHistory(app);
  vm::InstallHelp(app);
  vm::FormLoad(app);
  // Assigned after FormLoad, so the scratch folder replaces whatever start-up left there.
  app.s.files.StartDir = dir.path();
}

}  // namespace vmtest

#include "support/mainfixture.h"

#include "mainwin/mainwindow.h"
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

MainFixture::MainFixture() {
  app.messages = &msgs;
  app.questions = &questions;
  app.launcher = &launcher;
  app.printer = &printer;
  app.hooks.endProcess = [this] { ++ended; };
  vm::InstallMainWindow(app);
  vm::InstallCritPot(app);
  vm::InstallHistory(app);
  vm::FormLoad(app);
  app.s.files.StartDir = dir.path();
}

}  // namespace vmtest

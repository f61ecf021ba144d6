// The main window after start-up, with recording services: what most tests
// of the main window's commands start from.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"
#include "support/testsupport.h"

namespace vmtest {

// Records the scripts it is asked to start; starts nothing.
class RecordingLauncher : public vm::Launcher {
 public:
  bool StartDetached(const std::string& scriptPath) override;
  RunResult RunAndWait(const std::string& scriptPath, double timeoutSeconds) override;
  // Records the program and answers with programResult; runs nothing.
  RunResult RunProgramAndWait(const std::string& programPath, const std::string& inputPath,
                              const std::string& outputPath, double timeoutSeconds,
                              const WhileWaiting& whileWaiting) override;
  std::vector<std::string> detached, waited, programs;
  bool startResult = true;
  RunResult runResult{true, false, 0, 0.0};
  RunResult programResult{true, false, 0, 0.0};
};

// InstallMainWindow and FormLoad have run; StartDir is then the fresh
// folder `dir`. File > Exit only counts in `ended` instead of ending.
struct MainFixture {
  vm::App app;
  vm::RecordingMessages msgs;
  vm::RecordingPrinter printer;
  ScriptedQuestions questions;
  TempDir dir{"main"};
  RecordingLauncher launcher;
  int ended = 0;
  MainFixture();
  MainFixture(const MainFixture&) = delete;
  MainFixture& operator=(const MainFixture&) = delete;
};

}  // namespace vmtest

using vmtest::MainFixture;

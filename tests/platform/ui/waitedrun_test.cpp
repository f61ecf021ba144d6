// While a run is waited for, the windows repaint: the event hooks the
// program installs process paint events during the wait.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QPaintEvent>
#include <QWidget>

#include "common/app.h"
#include "platform/launcher.h"
#include "platform/paths.h"
#include "platform/runner.h"
#include "platform/ui/qtservices.h"
#include "support/testsupport.h"

namespace {

// Counts its paints; each paint leaves the flag file the stand-in waits for.
class PaintCounter : public QWidget {
 public:
  explicit PaintCounter(const vmtest::TempDir& d) : d_(d) {}
  int paints = 0;
 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    d_.write("painted", "");
  }
 private:
  const vmtest::TempDir& d_;
};

TEST(WaitedRun, AWindowRepaintsWhileTheRunIsWaitedFor) {
  vmtest::TempDir d{"waited"};
  // The stand-in ends only once the window has painted during its run.
  const std::string flag = d.file("painted");
  d.write("Waiter", "#!/bin/sh\nwhile [ ! -e '" + flag + "' ]; do sleep 0.01; done\ncat\n");
  chmod(d.file("Waiter").c_str(), 0755);
  d.write("in.dci", "x\n");

  vm::App app;
  vm::PosixLauncher launcher;
  app.launcher = &launcher;
  app.s.files.StartDir = d.path();
  vm::InstallEventHooks(app);

  PaintCounter w(d);
  w.resize(200, 100);
  w.show();
  for (int k = 0; k < 20 && w.paints == 0; ++k) QApplication::processEvents();
  ASSERT_GT(w.paints, 0);
  const int before = w.paints;
  vm::RemoveFile(flag);
  // Uncovered, or changed: a paint waits for the event loop.
  w.update();
  const vm::WaitedRun run = vm::RunProgramAndWait(app, "Waiter", d.file("in.dci"), d.file("out"), 20);
  EXPECT_TRUE(run.ok) << run.problem;
  EXPECT_GT(w.paints, before);
  EXPECT_EQ(d.read("out"), "x\n");
}

}  // namespace

// A standard LC run displayed end to end: the main window's model written as
// an LC input file, the stand-in LC program run through a batch file and
// waited for, then what Display LCO > Standard calls, and the plot's calls.
#include <gtest/gtest.h>

#include "common/numtext.h"
#include "mainwin/runcommands.h"
#include "params/lcifile.h"
#include "platform/launcher.h"
#include "platform/textfile.h"
#include "results/lcofiles.h"

using Op = vm::RecordingSurface::Op;

namespace {
struct LCRun : vmtest::ResultsFixture {
  LCRun() { vm::InstallRunCommands(app); }
};
}  // namespace

TEST_F(LCRun, StandardRunIsDisplayedAsALightCurve) {
  app.main.SetListIndex("Combo3", 3);  // MODE 2: detached, as the potentials are
  app.main.SetText("Text20", "-0.25");  // Ph. start, stop, incr
  app.main.SetText("Text21", "1.25");
  app.main.SetText("Text22", "0.01");
  ASSERT_TRUE(vm::WriteLCIFile(app, dir.path(), "model.lci")) << (msgs.shown.empty() ? "" : msgs.shown[0]);
  app.s.files.LCIFileName = "model.lci";
  const std::string script = dir.file("RunLC.bat");
  vm::WriteLinesAtomic(script,
                       vm::BatchLines(vmtest::StandinDir() + "/Photra", dir.file("model.lci"), dir.file("model.lco")),
                       "\n", true);
  vm::PosixLauncher launcher;
  const auto run = launcher.RunAndWait(script, 60);
  ASSERT_TRUE(run.started);
  ASSERT_FALSE(run.timedOut);
  ASSERT_EQ(run.exitCode, 0);
  const std::string out = dir.read("model.lco");
  EXPECT_EQ(out.find('\r'), std::string::npos);  // LF line ends, as the console program writes

  // Display LCO > Standard: the output name from the input name, then the reader.
  msgs.shown.clear();
  app.Act("frmMain.Standard");
  EXPECT_EQ(app.s.files.LCOFileName, "model.lco");
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0];
  const vm::LCOResults& o = app.s.lcoLC;
  EXPECT_EQ(app.s.mp.MPAGE, 1);
  EXPECT_EQ(o.LCOPointCount, 151);
  EXPECT_NEAR(o.PlotXMin, -0.25, 1e-9);
  EXPECT_NEAR(o.PlotXMax, 1.25, 1e-9);
  EXPECT_DOUBLE_EQ(o.LCOInclination, vm::NumberValue(app.main.Text("Text39")));
  EXPECT_EQ(app.main.Text("Text55"), vm::FormatFixed(o.LCOL2, 7, 4));
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "model.lco");
  // The curve as drawn: curve only, separate points (Join Points is off at start).
  const auto pic = Picture(vm::kPlotLC);
  EXPECT_EQ(vm::RecordingSurface::Count(pic, Op::Point), 151u);
  EXPECT_EQ(vm::RecordingSurface::Count(pic, Op::Circle), 0u);
  // Joined, the light stays within the frame: the stand-in's light lies in 0..1.
  app.Act("frmPlotLC.JoinPoints");
  const auto joined = Picture(vm::kPlotLC);
  ASSERT_EQ(vm::RecordingSurface::Count(joined, Op::LineTo), 150u);
  const double top = 342, bottom = Surface(vm::kPlotLC).ScaleHeight() - 1150;
  for (const auto& c : joined)
    if (c.op == Op::LineTo) {
      EXPECT_GE(c.y2, top);
      EXPECT_LE(c.y2, bottom);
    }
}

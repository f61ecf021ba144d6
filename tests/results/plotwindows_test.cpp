#include "results/plotwindows.h"

#include <gtest/gtest.h>

#include <functional>

#include "mainwin/chooser.h"
#include "results/lcofiles.h"
#include "results/plotdata.h"

using Op = vm::RecordingSurface::Op;

namespace {

struct PlotWindows : vmtest::ResultsFixture {
  // Both windows' outputs, of one file name.
  PlotWindows() {
    for (vm::LCOResults* o : {&app.s.lcoLC, &app.s.lcoRV}) {
      o->FileName = "out.lco";
      o->LCOPointCount = 2;
      o->LCOPhase[1] = 0;
      o->LCOPhase[2] = 1;
      o->PlotXMin = 0;
      o->PlotXMax = 1;
      o->LCOMode = 3;
      o->LCOMassRatio = 0.35;
    }
    app.s.lcoLC.LCOLight[1] = app.s.lcoLC.LCOLight[2] = 0.5;
    vm::LCOResults& rv = app.s.lcoRV;
    rv.LCORV1[1] = -10;
    rv.LCORV1[2] = 10;
    rv.PlotYMin = -11;
    rv.PlotYMax = 11;
  }
  void Click(const char* window, const std::string& item) { app.Act(std::string(window) + "." + item); }
  bool Checked(const char* window, const char* item) { return app.Form(window).Menu(item).checked; }
  size_t Clears(const char* window) { return vm::RecordingSurface::Count(Surface(window).calls, Op::Clear); }
};

}  // namespace

// Start-up: width, marks from the settings, caption and header values.
TEST_F(PlotWindows, LightCurveWindowStartUp) {
  app.s.plot.PlotContent = 2;
  app.s.plot.GridLines = vm::kTrue;
  app.s.plot.PlotColour = 0x00FF00;
  app.s.files.LCDataFileName = "obs.csv";
  vm::FormModel& w = vm::PlotWindow(app, vm::kPlotLC);
  EXPECT_EQ(Surface(vm::kPlotLC).Width(), 10000);
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.Caption(), "out.lco");
  EXPECT_TRUE(Checked(vm::kPlotLC, "DataOnly"));
  EXPECT_FALSE(Checked(vm::kPlotLC, "CurveOnly"));
  EXPECT_FALSE(Checked(vm::kPlotLC, "JoinPoints"));
  EXPECT_TRUE(Checked(vm::kPlotLC, "GridLines"));
  EXPECT_TRUE(Checked(vm::kPlotLC, "Green"));  // recognised by its RGB value
  EXPECT_FALSE(Checked(vm::kPlotLC, "Black"));
  EXPECT_EQ(Label(vm::kPlotLC, "Label9"), "out.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label11"), " 3");
  EXPECT_EQ(Label(vm::kPlotLC, "Label23"), " .35");
  EXPECT_EQ(Label(vm::kPlotLC, "Label25"), "obs.csv");
  EXPECT_EQ(Label(vm::kPlotLC, "Label14"), "T1 (\u00B0K):");
  EXPECT_EQ(w.Menu("Black").caption, "Blac&k");
}

TEST_F(PlotWindows, PlotMenuJoinPointsAndFocus) {
  vm::PlotWindow(app, vm::kPlotLC);
  Click(vm::kPlotLC, "CurveandData");
  EXPECT_EQ(app.s.plot.PlotContent, 3);
  EXPECT_TRUE(Checked(vm::kPlotLC, "CurveandData"));
  EXPECT_FALSE(Checked(vm::kPlotLC, "CurveOnly"));
  EXPECT_EQ(app.s.plot.JoinPoints, vm::kTrue);  // the drawing forces it
  // With both chosen Join Points cannot turn joining off.
  Click(vm::kPlotLC, "JoinPoints");
  EXPECT_FALSE(Checked(vm::kPlotLC, "JoinPoints"));
  EXPECT_EQ(app.s.plot.JoinPoints, vm::kTrue);
  EXPECT_EQ(Surface(vm::kPlotLC).SinceClear().front().colour, 0xFFFFFFu);
  // Under Curve only it does; the focus turns it back on, the mark stays off.
  Click(vm::kPlotLC, "CurveOnly");
  Click(vm::kPlotLC, "JoinPoints");
  EXPECT_FALSE(Checked(vm::kPlotLC, "JoinPoints"));
  EXPECT_EQ(app.s.plot.JoinPoints, 0);
  EXPECT_EQ(vm::RecordingSurface::Count(Picture(vm::kPlotLC), Op::LineTo), 0u);
  app.s.plot.PlotContent = 2;  // as a complete read leaves it, without marks
  const size_t before = Clears(vm::kPlotLC);
  app.Act("frmPlotLC.Form.GotFocus");
  EXPECT_EQ(app.s.plot.JoinPoints, vm::kTrue);
  EXPECT_FALSE(Checked(vm::kPlotLC, "JoinPoints"));
  EXPECT_TRUE(Checked(vm::kPlotLC, "DataOnly"));
  EXPECT_EQ(Clears(vm::kPlotLC), before + 1);
  Click(vm::kPlotLC, "JoinPoints");
  EXPECT_EQ(app.s.plot.JoinPoints, 0);
  EXPECT_FALSE(Checked(vm::kPlotLC, "JoinPoints"));
  // Grid Lines toggles and redraws; Resize redraws.
  Click(vm::kPlotLC, "GridLines");
  EXPECT_EQ(app.s.plot.GridLines, vm::kTrue);
  EXPECT_TRUE(Checked(vm::kPlotLC, "GridLines"));
  app.Act("frmPlotLC.Form.Resize");
  EXPECT_EQ(Clears(vm::kPlotLC), before + 4);
}

TEST_F(PlotWindows, ColoursUnloadExitPrintAndAbout) {
  vm::PlotWindow(app, vm::kPlotLC);
  Click(vm::kPlotLC, "Red");
  EXPECT_EQ(app.s.plot.PlotColour, 0xFFu);
  EXPECT_TRUE(Checked(vm::kPlotLC, "Red"));
  Click(vm::kPlotLC, "Blue");
  EXPECT_EQ(app.s.plot.PlotColour, 0xFF0000u);
  EXPECT_FALSE(Checked(vm::kPlotLC, "Red"));
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "out.lco");
  app.s.plotData.LCPointCount = 4;
  app.Form(vm::kPlotLC).SetCaption("out.lco  +  obs.csv");
  app.Form(vm::kPlotLC).SetLabelCaption("Label25", "obs.csv");
  app.s.plot.PlotContent = 3;
  Click(vm::kPlotLC, "UnloadLCData");
  EXPECT_EQ(app.s.plotData.LCPointCount, 0);
  EXPECT_EQ(Label(vm::kPlotLC, "Label25"), "");
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "out.lco");
  EXPECT_EQ(app.s.plot.PlotContent, 1);
  EXPECT_TRUE(Checked(vm::kPlotLC, "CurveOnly"));
  EXPECT_EQ(app.s.files.LCDataFileName, "");  // the name is not cleared (it was never set here)
  EXPECT_EQ(app.actions.count("frmPlotLC.Yscale"), 0u);  // "Y scale" does nothing
  EXPECT_FALSE(app.Form(vm::kPlotLC).Menu("Yscale").enabled);  // and is shown greyed
  Click(vm::kPlotLC, "Print");
  EXPECT_EQ(printer.printed, (std::vector<std::string>{"frmPlotLC"}));
  Click(vm::kPlotLC, "About");
  EXPECT_TRUE(app.Form("frmAbout").Shown());
  Click(vm::kPlotLC, "Exit");
  EXPECT_FALSE(app.Form(vm::kPlotLC).Shown());
  // Closed by its close box it is created anew, with its start-up.
  app.DestroyForm(vm::kPlotLC);
  vm::RedrawLC(app);
  EXPECT_TRUE(Checked(vm::kPlotLC, "Blue"));
}

// The openers of the observed points: filter memory for light-curve data,
// always "*.csv" for the velocities.
TEST_F(PlotWindows, LoadDataOpenersSetTheChooserUp) {
  vm::PlotWindow(app, vm::kPlotLC);
  vm::PlotWindow(app, vm::kPlotRV);
  app.s.LCDataFilter = 1;
  Click(vm::kPlotLC, "LoadLCData");
  vm::FileChooser& c = vm::Chooser(app);
  EXPECT_EQ(app.s.FileDialogPurpose, 4);
  EXPECT_EQ(c.Caption(), "Load L Data");
  EXPECT_EQ(c.FilePattern(), "*.txt");
  EXPECT_EQ(app.s.IODialogSetup, 0);
  Click(vm::kPlotRV, "LoadRV2Data");
  EXPECT_EQ(app.s.FileDialogPurpose, 12);
  EXPECT_EQ(c.Caption(), "Load RV2 Data");
  EXPECT_EQ(c.FilePattern(), "*.csv");
  EXPECT_TRUE(c.Shown());
  Click(vm::kPlotRV, "LoadRV1Data");
  EXPECT_EQ(app.s.FileDialogPurpose, 11);
  EXPECT_EQ(app.s.LCDataFilter, 1);
}

TEST_F(PlotWindows, RadialVelocityWindowStartUpResizeAndUnload) {
  // A resize while the window loads draws nothing.
  int drawnWhileLoading = 0;
  app.AddFormCreatedListener([&](vm::FormModel& f) {
    if (f.name() != vm::kPlotRV) return;
    app.s.PlotRVLoading = vm::kTrue;
    app.Act("frmPlotRV.Form.Resize");
    drawnWhileLoading = f.surface ? 1 : 0;
    app.s.PlotRVLoading = vm::kFalse;
  });
  app.s.plot.JoinPoints = vm::kTrue;
  vm::FormModel& w = vm::PlotWindow(app, vm::kPlotRV);
  EXPECT_EQ(drawnWhileLoading, 0);
  EXPECT_FALSE(w.Shown());  // its start-up does not show it; the drawing does
  EXPECT_EQ(Surface(vm::kPlotRV).Width(), 10000);
  EXPECT_TRUE(Checked(vm::kPlotRV, "CurveOnly"));
  EXPECT_TRUE(Checked(vm::kPlotRV, "JoinPoints"));
  EXPECT_EQ(w.Caption(), "out.lco");
  EXPECT_EQ(w.Menus().count("PlotColour"), 0u);  // no colour menu here
  app.Act("frmPlotRV.Form.Resize");
  EXPECT_FALSE(w.Shown());  // nor does a redraw: the user's commands do
  auto& d = app.s.plotData;
  d.RVPointCount = {0, 1, 1};
  d.RVDataLoaded = {0, vm::kTrue, vm::kTrue};
  Click(vm::kPlotRV, "DataOnly");
  EXPECT_EQ(vm::RecordingSurface::Count(Picture(vm::kPlotRV), Op::Circle), 28u);
  Click(vm::kPlotRV, "UnloadLCData");
  EXPECT_EQ(d.RVDataLoaded[1], 0);
  EXPECT_EQ(d.RVDataLoaded[2], 0);
  EXPECT_EQ(d.RVPointCount[1], 1);  // counts and points stay
  EXPECT_EQ(vm::RecordingSurface::Count(Picture(vm::kPlotRV), Op::Circle), 0u);
  EXPECT_EQ(app.s.plot.PlotContent, 1);
  EXPECT_EQ(vm::RecordingSurface::Count(Picture(vm::kPlotRV), Op::LineTo), 2u);  // both curves, always
}

// A redraw never shows, raises or activates a window; the user's commands
// do. So Exit hides the window until an output or data read shows it again,
// and a window opened from its menu stays in front of it.
TEST_F(PlotWindows, RedrawsNeitherShowNorRaiseTheWindow) {
  dir.write("obs.csv", "0.1,0.5\n0.9,0.6\n");
  dir.write("rv1.csv", "0.1,5\n0.9,-5\n");
  app.s.files.LCDataFileName = "obs.csv";
  app.s.files.RVDataFileName[1] = "rv1.csv";
  app.s.RVDataSet = 1;
  struct Window {
    const char* name;
    const char* loadItem;
    std::function<bool()> read;  // the data read its chooser's OK runs
  };
  const Window windows[] = {{vm::kPlotLC, "LoadLCData", [&] { return vm::LoadLCDataFile(app); }},
                            {vm::kPlotRV, "LoadRV1Data", [&] { return vm::LoadRVDataFile(app); }}};
  const char* redraws[] = {"Form.GotFocus", "Form.Resize", "CurveOnly", "DataOnly", "CurveandData",
                           "JoinPoints",    "GridLines",   "UnloadLCData"};
  for (const Window& win : windows) {
    SCOPED_TRACE(win.name);
    vm::FormModel& w = vm::PlotWindow(app, win.name);
    w.Show();
    // The chooser opened from the menu is in front; the activation that
    // returns to the plot window, and every other redraw, leave it there.
    Click(win.name, win.loadItem);
    for (const char* r : redraws) {
      SCOPED_TRACE(r);
      const int activations = w.Activations();
      const size_t clears = Clears(win.name);
      Click(win.name, r);
      EXPECT_EQ(Clears(win.name), clears + 1);
      EXPECT_EQ(w.Activations(), activations);
      EXPECT_TRUE(w.Shown());
    }
    // Exit hides it; the activation that follows and any redraw leave it
    // hidden, and a hidden window takes no focus.
    Click(win.name, "Exit");
    app.s.plot.JoinPoints = 0;
    app.s.plot.PlotContent = 1;
    Click(win.name, "Form.GotFocus");
    EXPECT_EQ(app.s.plot.JoinPoints, 0);
    for (const char* r : redraws) {
      SCOPED_TRACE(r);
      Click(win.name, r);
      EXPECT_FALSE(w.Shown());
    }
    // The user's command brings it back.
    ASSERT_TRUE(win.read());
    EXPECT_TRUE(w.Shown());
  }
}

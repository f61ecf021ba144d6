#include "results/lcoread.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <ostream>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/chooserfs.h"
#include "mainwin/mainwindow.h"
#include "mainwin/runcommands.h"
#include "results/lcofiles.h"

using vmtest::LcoHeader;
using vmtest::LcoTail;
using vmtest::LightRow;
using vmtest::RVRow;
using Op = vm::RecordingSurface::Op;
namespace fs = std::filesystem;

namespace {

// What a plot window shows: caption, every label's caption, and the picture
// it last drew (from the ranges and table it is drawn from).
struct WindowState {
  std::string caption;
  std::map<std::string, std::string> labels;
  std::vector<std::string> picture;
  bool operator==(const WindowState&) const = default;
};
void PrintTo(const WindowState& w, std::ostream* os) {
  *os << "caption \"" << w.caption << "\", Label9 \"" << (w.labels.count("Label9") ? w.labels.at("Label9") : "")
      << "\", Label26 \"" << (w.labels.count("Label26") ? w.labels.at("Label26") : "") << "\", " << w.picture.size()
      << " calls";
}

struct LCORead : vmtest::ResultsFixture {
  WindowState Shows(const char* window) {
    WindowState st{app.Form(window).Caption(), {}, {}};
    for (const auto& [name, l] : app.Form(window).Labels()) st.labels[name] = l.caption;
    for (const auto& c : Picture(window)) st.picture.push_back(c.Text());
    return st;
  }
  // A redraw of the window by Resize, then what it shows.
  WindowState Redrawn(const char* window) {
    app.Act(std::string(window) + ".Form.Resize");
    return Shows(window);
  }
  void Read(const std::string& text, const std::string& name = "out.lco") {
    dir.write(name, text);
    app.s.files.LCOFileName = name;
    msgs.shown.clear();
    vm::ReadLCO(app);
  }
  std::string LightTable(const std::vector<double>& phases) {
    std::string t;
    for (double p : phases) t += LightRow(2450000 + p, p, 0.5 + p / 10) + "\n";
    return t;
  }
};

}  // namespace

TEST_F(LCORead, HeaderValuesLightTableAndHandOver) {
  Read(LcoHeader(1) + LightTable({-0.25, 0.0, 0.5, 1.25}) + LcoTail());
  const vm::LCOResults& o = app.s.lcoLC;
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.s.mp.MPAGE, 1);
  EXPECT_EQ(o.LCOMode, 2);
  EXPECT_DOUBLE_EQ(o.LCOInclination, 85.25);
  EXPECT_DOUBLE_EQ(o.LCOT1, 5300);  // ".53" in units of 10000 K
  EXPECT_DOUBLE_EQ(o.LCOT2, 4800);
  EXPECT_DOUBLE_EQ(o.LCOPot1, 4.2);
  EXPECT_DOUBLE_EQ(o.LCOPot2, 3.9);
  EXPECT_DOUBLE_EQ(o.LCOMassRatio, 0.45);
  EXPECT_DOUBLE_EQ(o.LCOL2, 0.29738);  // band by number: columns 18-28 after re-alignment to 5
  EXPECT_EQ(app.main.Text("Text55"), vm::FormatFixed(0.29738, 7, 4));
  EXPECT_EQ(app.main.Box("Text55").color, vm::kBlue);  // a field write like any edit
  EXPECT_EQ(o.LCOPointCount, 4);
  EXPECT_DOUBLE_EQ(o.LCOPhase[2], 0.0);
  EXPECT_DOUBLE_EQ(o.PlotXMin, -0.25);
  EXPECT_DOUBLE_EQ(o.PlotXMax, 1.25);
  EXPECT_DOUBLE_EQ(o.LCOLightMax, 0.625);
  EXPECT_EQ(o.PlotYMin, 999);
  EXPECT_EQ(o.PlotYMax, -999);
  // Drawn in the light-curve window, captioned with the output's name.
  ASSERT_TRUE(app.FormExists(vm::kPlotLC));
  EXPECT_FALSE(app.FormExists(vm::kPlotRV));
  EXPECT_TRUE(app.Form(vm::kPlotLC).Shown());
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "out.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label15"), " 5300");
  EXPECT_EQ(Label(vm::kPlotLC, "Label23"), " .45");
}

TEST_F(LCORead, WavelengthBandLayoutAndTheEmptyItemThatEndsTheTable) {
  Read(LcoHeader(1, true) + LightTable({0.0, 0.5}) + "\n" + LightRow(1, 0.9, 0.1) + "\n");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_DOUBLE_EQ(app.s.lcoLC.LCOL2, 0.3125);  // columns 21-31 after re-alignment to 9
  EXPECT_DOUBLE_EQ(app.s.lcoLC.LCOMassRatio, 0.45);
  EXPECT_EQ(app.s.lcoLC.LCOPointCount, 2);
  EXPECT_DOUBLE_EQ(app.s.lcoLC.PlotXMax, 0.5);
}

// An mpage 2 output read while the mpage list shows 1 draws the velocities.
TEST_F(LCORead, RadialVelocityTableWithDExponents) {
  ASSERT_EQ(app.main.ListIndex("Combo5"), 0);
  Read(LcoHeader(2) + RVRow(1, 0.0, -100, 100) + "\n" + RVRow(2, 0.25, 40, -60) + "\n" + RVRow(3, 0.5, 100, -100) +
       "\n" + LcoTail());
  const vm::LCOResults& o = app.s.lcoRV;
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.s.mp.MPAGE, 2);
  EXPECT_EQ(app.main.ListIndex("Combo5"), 0);
  EXPECT_DOUBLE_EQ(o.LCORV1[2], 40);
  EXPECT_DOUBLE_EQ(o.LCORV2[2], -60);
  EXPECT_DOUBLE_EQ(o.PlotYMin, -110);
  EXPECT_DOUBLE_EQ(o.PlotYMax, 110);
  EXPECT_EQ(o.LCOLightMax, -999);
  EXPECT_TRUE(app.FormExists(vm::kPlotRV));
  EXPECT_FALSE(app.FormExists(vm::kPlotLC));
  EXPECT_EQ(app.Form(vm::kPlotRV).Caption(), "out.lco");
}

TEST_F(LCORead, PhasesAtTheLimitsAreTakenJustBeyondRefused) {
  Read(LcoHeader(1) + LightTable({-1, 0.5, 2}) + LcoTail());
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.s.lcoLC.LCOPointCount, 3);
  for (double beyond : {2.0001, -1.0001}) {
    SCOPED_TRACE(beyond);
    Read(LcoHeader(1) + LightTable({0.0, beyond, 0.5}) + LcoTail());
    EXPECT_EQ(msgs.shown, (std::vector<std::string>{vm::kLCOPhaseMessage}));
    EXPECT_EQ(app.s.lcoLC.LCOPointCount, 3);        // the earlier table stays whole
    EXPECT_DOUBLE_EQ(app.s.lcoLC.LCOPhase[2], 0.5);
  }
}

// Every failure shows one message and draws nothing.
TEST_F(LCORead, FailuresShowOneMessageAndDrawNothing) {
  std::string rows9001;
  for (int k = 0; k < 9001; ++k) rows9001 += LightRow(2450000 + k / 9001.0, k / 9001.0, 0.5) + "\n";
  const std::string row = LightRow(2450001, 0.1, 0.5);
  // Rows cut short: the light 0.61172 inside its column (it would read as
  // 0.6), the velocity -36.02 after "-3.60200D+0" (it would read as -3.602).
  const std::string lightCut = LightRow(2450001, 0.1, 0.61172).substr(0, 60);
  const std::string velocityCut = RVRow(2450001, 0.1, 10, -36.02).substr(0, 100);
  ASSERT_EQ(lightCut.substr(53), "    0.6");
  ASSERT_EQ(velocityCut.substr(88), " -3.60200D+0");
  std::string stars = row, nan = row, letters = row;
  stars.replace(stars.size() - 24, 12, "  **********");
  nan.replace(nan.size() - 24, 12, "         NaN");
  letters.replace(14, 15, "      1.2abc   ");
  struct Case {
    const char* what;
    std::string text;
    std::string message;
  };
  const std::vector<Case> cases = {
      {"JD header with more text", LcoHeader(1, false, "JD  Phase  light") + LightTable({0, 1}) + LcoTail(),
       "Error 62: Input past end of file."},
      {"9001 rows", LcoHeader(1) + rows9001, "Error 9: Subscript out of range."},
      {"asterisks", LcoHeader(1) + LightTable({0}) + stars + "\n" + LcoTail(),
       "Sorry, row 2 of the table in out.lco holds \"**********\" where its light belongs, so nothing is drawn."},
      {"NaN", LcoHeader(1) + nan + "\n" + LcoTail(),
       "Sorry, row 1 of the table in out.lco holds \"NaN\" where its light belongs, so nothing is drawn."},
      {"letters", LcoHeader(1) + letters + "\n" + LcoTail(),
       "Sorry, row 1 of the table in out.lco holds \"1.2abc\" where its phase belongs, so nothing is drawn."},
      {"light column cut", LcoHeader(1) + LightTable({0}) + lightCut + "\n" + LcoTail(),
       "Sorry, row 2 of the table in out.lco ends before its last column, so the output is incomplete; nothing "
       "is drawn."},
      {"velocity column cut", LcoHeader(2) + velocityCut + "\n" + LcoTail(),
       "Sorry, row 1 of the table in out.lco ends before its last column, so the output is incomplete; nothing "
       "is drawn."},
      {"last row cut, no line end", LcoHeader(1) + LightTable({0}) + lightCut,
       "Sorry, row 2 of the table in out.lco ends before its last column, so the output is incomplete; nothing "
       "is drawn."},
      {"table up to the end of the file", LcoHeader(1) + LightTable({0, 0.5}),
       "Sorry, the table in out.lco runs to the end of the file with nothing after it, so the output is "
       "incomplete; nothing is drawn."},
      {"stop message", LcoHeader(1) + " Run stopped: the potential is inside the critical lobe.\n",
       "Sorry, row 1 of the table in out.lco holds \"stopped: the p\" where its phase belongs, so nothing is drawn."},
      {"no blank in the first row", LcoHeader(1) + "2450000.1234567890.2500000   0.5 0.5 0.5\n",
       "Sorry, the first row of the table in out.lco has no blank after its time, so its columns cannot be told "
       "apart; nothing is drawn."},
      {"no rows", LcoHeader(1) + "\n" + LightRow(1, 0.1, 0.5) + "\n",
       "Sorry, the table in out.lco has no rows, so nothing is drawn."},
      {"mpage 3", LcoHeader(3) + LightTable({0, 1}) + LcoTail(), vm::kLCOMpageMessage},
      {"mpage 3 without a table header", LcoHeader(3, false, "Phase light") + LightTable({0, 1}) + LcoTail(),
       vm::kLCOMpageMessage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Read(c.text);
    EXPECT_EQ(msgs.shown, (std::vector<std::string>{c.message}));
    EXPECT_EQ(app.s.lcoLC.LCOPointCount, 0);
    EXPECT_EQ(app.s.lcoRV.LCOPointCount, 0);
    EXPECT_FALSE(app.FormExists(vm::kPlotLC));
    EXPECT_FALSE(app.FormExists(vm::kPlotRV));
  }
  // Nor are mpage and L2 of a header read before the table failed kept.
  EXPECT_EQ(app.s.mp.MPAGE, 1);  // as start-up left it
  EXPECT_EQ(app.main.Text("Text55"), "0.90038");
  app.s.files.LCOFileName = "missing.lco";
  msgs.shown.clear();
  vm::ReadLCO(app);
  EXPECT_EQ(msgs.shown, (std::vector<std::string>{"Error 53: File not found."}));
}

// A read refreshes the header labels of the window of its own kind only:
// the other window goes on naming the output it draws.
TEST_F(LCORead, HeaderLabelsOfTheWindowOfTheOutputsKind) {
  std::string lc = LcoHeader(1);
  lc.replace(lc.find("85.250"), 6, "70.500");
  Read(lc + LightTable({0, 1}) + LcoTail(), "lc.lco");
  Read(LcoHeader(2) + RVRow(1, 0.0, -10, 10) + "\n" + RVRow(2, 1.0, 10, -10) + "\n" + LcoTail(), "rv.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label9"), "lc.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label13"), " 70.5");
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "lc.lco");
  EXPECT_EQ(Label(vm::kPlotRV, "Label9"), "rv.lco");
  EXPECT_EQ(Label(vm::kPlotRV, "Label13"), " 85.25");
  // And the next light curve goes to the light-curve window only.
  Read(LcoHeader(1) + LightTable({0, 1}) + LcoTail(), "lc2.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label9"), "lc2.lco");
  EXPECT_EQ(Label(vm::kPlotLC, "Label13"), " 85.25");
  EXPECT_EQ(Label(vm::kPlotRV, "Label9"), "rv.lco");
  EXPECT_EQ(app.Form(vm::kPlotRV).Caption(), "rv.lco");
}

// Each window draws the last output of its own kind: after a read of the
// other kind, its redraws (a resize, Grid Lines and Join Points clicked
// twice) show what it showed right after its own read, and Unload Data
// Points and a light-curve data load caption it with its own output's name.
TEST_F(LCORead, EachWindowKeepsTheOutputOfItsKind) {
  std::string lc = LcoHeader(1);
  lc.replace(lc.find("85.250"), 6, "70.500");
  Read(lc + LightTable({-0.25, 0.0, 0.5, 1.25}) + LcoTail(), "lc.lco");
  const WindowState lcShown = Shows(vm::kPlotLC);
  Read(LcoHeader(2) + RVRow(1, 0.0, -40, 40) + "\n" + RVRow(2, 0.5, 40, -40) + "\n" + RVRow(3, 1.0, -30, 30) +
           "\n" + LcoTail(),
       "rv.lco");
  const WindowState rvShown = Shows(vm::kPlotRV);
  const std::vector<std::vector<const char*>> redraws = {
      {"Form.Resize"}, {"GridLines", "GridLines"}, {"JoinPoints", "JoinPoints"}};
  auto redrawnBy = [&](const char* window, const std::vector<const char*>& clicks) {
    for (const char* c : clicks) app.Act(std::string(window) + "." + c);
    return Shows(window);
  };
  for (const auto& r : redraws) EXPECT_EQ(redrawnBy(vm::kPlotLC, r), lcShown) << r.front();
  app.Act("frmPlotLC.UnloadLCData");
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "lc.lco");
  dir.write("obs.csv", "0.1,0.5\n0.9,0.6\n");
  vm::OpenChooser(app, vm::purpose::LCData);
  ASSERT_TRUE(vm::Chooser(app).SetDirPath(dir.path()));
  vm::Chooser(app).SetNameText("obs.csv");
  vm::ChooserOk(app);
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "lc.lco  +  obs.csv");
  // The reverse: a light curve read after the velocities.
  Read(LcoHeader(1) + LightTable({0.0, 1.0}) + LcoTail(), "lc2.lco");
  for (const auto& r : redraws) EXPECT_EQ(redrawnBy(vm::kPlotRV, r), rvShown) << r.front();
  app.Act("frmPlotRV.UnloadLCData");
  EXPECT_EQ(app.Form(vm::kPlotRV).Caption(), "rv.lco");
  EXPECT_TRUE(msgs.shown.empty());
}

// A failed or refused read, through the chooser or Display LCO, leaves both
// plot windows as they were, the output name and folder they go by, MPAGE
// and the main window's L2 field (its text, mark and the value behind it).
TEST_F(LCORead, FailedReadsLeaveBothWindowsAsTheyWere) {
  vm::InstallRunCommands(app);
  Read(LcoHeader(2) + RVRow(1, 0.0, -40, 40) + "\n" + RVRow(2, 0.5, 40, -40) + "\n" + LcoTail(), "rv.lco");
  Read(LcoHeader(1) + LightTable({-0.25, 0.0, 0.5, 1.25}) + LcoTail(), "lc.lco");
  app.s.files.WorkDir = vm::NormalFolder(dir.path());
  const WindowState lc = Redrawn(vm::kPlotLC), rv = Redrawn(vm::kPlotRV);
  app.main.UserPickListIndex("Combo5", 1);  // mpage 2, none of the failing files' 1 and 3
  app.main.SetNumberText("Text55", "  .1234", 0.12344321);
  vm::ClearEditMarks(app);
  std::string rows9001;
  for (int k = 0; k < 9001; ++k) rows9001 += LightRow(2450000 + k / 9001.0, k / 9001.0, 0.5) + "\n";
  std::string stars = LightRow(2450001, 0.1, 0.5);
  stars.replace(stars.size() - 24, 12, "  **********");
  struct Case {
    const char* what;
    std::string text;  // empty: no file
    bool mpageRefused = false;  // the chooser adds its own message
  };
  const std::vector<Case> cases = {
      {"missing file", ""},
      {"refused table", LcoHeader(2) + stars + "\n" + LcoTail()},
      {"9001 rows", LcoHeader(1) + rows9001 + LcoTail()},
      {"mpage 3", LcoHeader(3) + LightTable({0, 1}) + LcoTail(), true},
      {"phase beyond 2", LcoHeader(1) + LightTable({0, 2.5}) + LcoTail()},
      {"table cut at the end of the file", LcoHeader(2) + RVRow(1, 0.0, -90, 90) + "\n"},
  };
  fs::create_directory(dir.file("other"));
  for (const bool chooser : {true, false})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (chooser ? " through the chooser" : " through Display LCO"));
      fs::remove(dir.file("other/bad.lco"));
      fs::remove(dir.file("bad.lco"));
      if (!c.text.empty()) dir.write(chooser ? "other/bad.lco" : "bad.lco", c.text);
      msgs.shown.clear();
      if (chooser) {
        vm::OpenChooser(app, vm::purpose::LoadLCO);
        ASSERT_TRUE(vm::Chooser(app).SetDirPath(dir.file("other")));
        vm::Chooser(app).SetNameText("bad.lco");
        vm::ChooserOk(app);
      } else {
        app.s.files.LCIFileName = "bad.lci";
        app.Act("frmMain.Standard");
      }
      ASSERT_EQ(msgs.shown.size(), c.mpageRefused && chooser ? 2u : 1u);
      if (c.mpageRefused && chooser)
        EXPECT_EQ(msgs.shown.back(), "Sorry, mpage must be 1 (light curve) or 2 (RV curves).  Please try again.");
      EXPECT_EQ(app.s.mp.MPAGE, 2);
      EXPECT_EQ(app.main.Text("Text55"), "  .1234");
      EXPECT_EQ(app.main.Box("Text55").color, vm::kWindowText);
      EXPECT_EQ(app.main.Number("Text55").value, 0.12344321);
      EXPECT_EQ(app.s.files.LCOFileName, "lc.lco");
      EXPECT_EQ(app.s.files.WorkDir, vm::NormalFolder(dir.path()));
      EXPECT_EQ(Redrawn(vm::kPlotLC), lc);
      EXPECT_EQ(Redrawn(vm::kPlotRV), rv);
    }
}

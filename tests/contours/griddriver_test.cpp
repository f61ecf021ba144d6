// The grid driver end to end against the stand-in DC program in its
// contour mode (a residual surface with its minimum at q 0.41, i 64): the
// grid file's minimum, the values, the number of runs, the state after the
// run; failed runs of every kind; refusals; nothing started from inside.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "common/numtext.h"
#include "contourfixture.h"
#include "contours/contourfile.h"
#include "contours/griddriver.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace {

using Strings = std::vector<std::string>;

// Real runs of the stand-in, with chosen runs (counted from 1) failing in
// one of several ways instead.
class FailingLauncher : public vm::PosixLauncher {
 public:
  enum class Kind { NotStarted, TimedOut, Crashed, ErrLine, NoSum, Empty };
  std::set<int> failAt;
  Kind kind = Kind::Crashed;
  int runs = 0;
  RunResult RunProgramAndWait(const std::string& program, const std::string& in, const std::string& out,
                              double timeout, const WhileWaiting& whileWaiting) override {
    if (!failAt.count(++runs)) return PosixLauncher::RunProgramAndWait(program, in, out, timeout, whileWaiting);
    auto write = [&](const std::string& text) { std::ofstream(out, std::ios::binary) << text; };
    switch (kind) {
      case Kind::NotStarted: return {};
      case Kind::TimedOut: return {true, true, -1, timeout};
      case Kind::Crashed: return {true, false, 139, 0.01};
      case Kind::ErrLine: write(" DC\n*ERR* singular matrix\n"); break;
      case Kind::NoSum: write(" Input-Output in F Format\n\n\n25      0 .4 0 .4 0\n\n DOM1/DQ\n"); break;
      case Kind::Empty: write(""); break;
    }
    return {true, false, 0, 0.01};
  }
};

struct GridRun : vmtest::ContourFixture, ::testing::Test {
  FailingLauncher posix;
  std::string log;
  GridRun() {
    app.launcher = &posix;
    log = dir.file("runs.log");
    setenv("VELMORA_FIXORA_SURFACE", "1", 1);
    setenv("VELMORA_FIXORA_LOG", log.c_str(), 1);
  }
  // Environment variables outlive the fixture, so they are removed here, including the inclination
  // limit that just one test sets; otherwise later tests in the same process would inherit them.
  ~GridRun() override {
    unsetenv("VELMORA_FIXORA_SURFACE");
    unsetenv("VELMORA_FIXORA_LOG");
    unsetenv("VELMORA_FIXORA_ERR_INCL");
  }
  // The model loaded, a Test over q (X) and i (Y), the output named.
  void Prepare(const Strings& texts /* Text1..Text6, Text9 */) {
    // The order matters: the model and the program folder come first, then the boxes, then
    // Command1, which checks the entries and must show no message. The texts are X minimum,
    // maximum and count, the same three for Y, and the iterations.
    LoadModel();
    app.s.files.StartDir = vmtest::StandinDir();
    vm::FormModel& f = SetupForm();
    const char* boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9"};
    for (int k = 0; k < 7; ++k) f.SetText(boxes[k], texts[static_cast<size_t>(k)]);
    app.Act("frmCalcContourData.Command1");
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
    // The output is named through the hook, without opening the chooser.
    app.hooks.setContourOutputName("grid.txt");
    // The log and the counter start afresh, so later counts cover the grid run alone.
    std::remove(log.c_str());
    posix.runs = 0;
  }
  int LoggedRuns() const {
    std::ifstream in(log);
    int n = 0;
    for (std::string l; std::getline(in, l);) ++n;
    return n;
  }
  vm::ContourFileContents GridFile() { return vm::ParseContourFile(dir.read("grid.txt")); }
  // The lowest value is 1, at q 0.41 and i 64. At q 0.40 and i 70 it is 1 + 1 + 0.04 * 36 = 3.44,
  // the highest on the test grid.
  static double Surface(double q, double i) { return 1 + 1e4 * (q - 0.41) * (q - 0.41) + 0.04 * (i - 64) * (i - 64); }
};

TEST_F(GridRun, TheGridFindsTheSurfacesMinimumWithMTimesNTimesThreeNPlusOneRuns) {
  Prepare({"0.40", "0.42", "5", "60", "70", "6", "1"});
  vm::FormModel& f = SetupForm();
  f.SetColor("Text1", vm::kBlue);
  app.Act("frmCalcContourData.Command3");
  // Each iteration takes three runs and each point one final run: 30 points times 4 gives 120.
  EXPECT_EQ(LoggedRuns(), 5 * 6 * (3 * 1 + 1));
  ASSERT_EQ(msgs.shown, (Strings{"The contour grid is done: 30 points, 0 of them failed.  It was saved as grid.txt."}));
  const vm::ContourFileContents file = GridFile();
  ASSERT_EQ(file.m, 5);
  ASSERT_EQ(file.n, 6);
  EXPECT_EQ(file.iterations, 1);
  size_t lowest = 0;
  for (size_t k = 0; k < file.wres.size(); ++k) {
    if (file.wres[k] < file.wres[lowest]) lowest = k;
    // Y runs fastest in the file, so k / 6 is the X index and k % 6 the Y index. Point 14 gives q
    // 0.41 and i 64, where the minimum is expected.
    const double q = 0.40 + 0.005 * static_cast<double>(k / 6), i = 60 + 2.0 * static_cast<double>(k % 6);
    // The free parameters (Omega1, T2, the five L1) reach their best values in the one iteration.
    EXPECT_NEAR(file.wres[k], Surface(q, i), 1e-6) << k;
    EXPECT_EQ(file.flags[k], 0);
  }
  EXPECT_EQ(lowest, 2u * 6 + 2);  // q 0.41, i 64
  const auto& g = app.s.contourGrid;
  EXPECT_NEAR(g.ContourWresMin, 1, 1e-9);
  EXPECT_NEAR(g.ContourWresMax, Surface(0.40, 70), 1e-6);
  EXPECT_EQ(f.Label("Label25").caption, vm::FormatFixed(g.ContourWresMin, 10, 6));
  EXPECT_EQ(g.ContourDecimals, 2);
  EXPECT_EQ(app.s.contour.ContourDataPresent, vm::kTrue);
  EXPECT_EQ(app.s.ContourRunActive, vm::kFalse);
  EXPECT_EQ(f.Box("Text1").color, vm::kWindowText);
  // The last point's values stay; the main window shows the last X and Y.
  EXPECT_NEAR(app.s.mp.RM, 0.42, 1e-12);
  EXPECT_EQ(app.s.mp.XINCL, 70);
  EXPECT_NEAR(app.s.mp.Potential1, 3.9, 1e-9);
  EXPECT_NEAR(app.s.mp.TAVC, 5500, 1e-6);
  EXPECT_NEAR(app.s.curves.CurveL1[7], 13, 1e-9);
  EXPECT_EQ(app.main.Text("Text48"), " .42");
  EXPECT_EQ(app.main.Text("Text39"), " 70");
  // The run leaves its own working model as the current one, and the main window's title follows.
  EXPECT_EQ(app.s.files.DCIFileName, "Contour.dci");
  EXPECT_EQ(app.main.Caption(), "Velmora - Contour.dci");
  for (int k = 1; k <= 35; ++k) EXPECT_EQ(app.s.adjust.AdjustKeys[static_cast<size_t>(k)], "1") << k;
}

TEST_F(GridRun, OtherPairsTakeTheNewValuesOfTheirFreeParameters) {
  LoadModel();
  vm::FormModel& f = SetupForm();
  // The options must be chosen before Prepare, because the Test it performs takes the pair that is
  // selected at that moment.
  f.SelectOption("Option3");  // X = T2, kelvin
  f.SelectOption("Option8");  // Y = Omega1
  Prepare({"5400", "5600", "3", "3.8", "4.0", "3", "1"});
  app.Act("frmCalcContourData.Command3");
  EXPECT_EQ(LoggedRuns(), 9 * 4);
  const auto file = GridFile();
  EXPECT_EQ(file.xParam, 3);
  EXPECT_EQ(file.yParam, 4);
  for (size_t k = 0; k < 9; ++k) {
    // The axis is entered in kelvin, but the surface takes the temperature in units of 10000 K, so
    // 5400 becomes 0.54.
    const double t = 0.54 + 0.01 * static_cast<double>(k / 3), o = 3.8 + 0.1 * static_cast<double>(k % 3);
    // q and i (then the L1) at their best: only the grid's own terms remain.
    EXPECT_NEAR(file.wres[k], 1 + 100 * (t - 0.55) * (t - 0.55) + 10 * (o - 3.9) * (o - 3.9), 1e-6) << k;
  }
  // With T2 and Omega1 on the axes, q and i are free parameters, and they end at the surface's
  // best values.
  EXPECT_NEAR(app.s.mp.RM, 0.41, 1e-12);
  EXPECT_NEAR(app.s.mp.XINCL, 64, 1e-9);
}

TEST_F(GridRun, WithoutIterationsEachPointHasItsFinalRunOnly) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "0"});
  app.Act("frmCalcContourData.Command3");
  // With no iterations the count per point is 3 * 0 + 1 = 1, so four points take four runs.
  EXPECT_EQ(LoggedRuns(), 4);
  // X and Y take their minima and maxima; the free parameters stay where the model has them.
  const auto file = GridFile();
  // The surface alone would give 2.64 here. The free parameters are never moved to their best
  // values, and that must add more than 1.
  EXPECT_GT(file.wres[0], Surface(0.40, 60) + 1);
}

TEST_F(GridRun, PointsWhoseDCRunReportsAnErrorAreFailedAndLeftOut) {
  Prepare({"0.40", "0.42", "5", "60", "70", "6", "1"});
  setenv("VELMORA_FIXORA_ERR_INCL", "66", 1);  // i 68 and 70 fail at their first run
  app.Act("frmCalcContourData.Command3");
  // Two of the six inclinations fail for each of the five q values, which makes 10 points. A
  // failed point stops at once and skips its other three runs, so the total is 80 + 10 = 90.
  EXPECT_EQ(LoggedRuns(), 20 * 4 + 10 * 1);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0],
            "The contour grid is done: 30 points, 10 of them failed.  The first failed because the DC output "
            "Contour.dco could not be read or ends with an error line.  It was saved as grid.txt.");
  const Strings lines = [&] {
    Strings out;
    vm::TextReader r = vm::TextReader::FromText(dir.read("grid.txt"));
    while (!r.AtEnd()) out.push_back(r.LineInput());
    return out;
  }();
  EXPECT_EQ(lines.at(7 + 4), "99,-1");  // (0, 4): i 68
  EXPECT_EQ(lines.at(7 + 5), "99,-1");
  const auto& g = app.s.contourGrid;
  // Among the good points the highest is 2.64, at i 60. Had the failed points counted, it would be
  // 99.
  EXPECT_NEAR(g.ContourWresMax, Surface(0.40, 60), 1e-6);  // the failed points take no part
  EXPECT_EQ(app.s.contour.ContourFailedPoints, 10);
  EXPECT_EQ(app.s.DCOReadFailed, vm::kFalse);
  EXPECT_EQ(app.s.ContourRunActive, vm::kFalse);
  // The existence check comes first so that the window is asked for only when it is already there.
  EXPECT_FALSE(app.FormExists("frmMessage") && app.Form("frmMessage").Shown());
}

TEST_F(GridRun, EveryKindOfFailedRunFailsItsPointOnly) {
  struct Case {
    FailingLauncher::Kind kind;
    const char* why;
  };
  const Case cases[] = {
      {FailingLauncher::Kind::NotStarted, "the program"},
      {FailingLauncher::Kind::TimedOut, "did not end within 60 seconds"},
      {FailingLauncher::Kind::Crashed, "ended with status 139"},
      {FailingLauncher::Kind::ErrLine, "ends with an error line"},
      {FailingLauncher::Kind::NoSum, "has no residual sum"},
      {FailingLauncher::Kind::Empty, "could not be read"},
  };
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "1"});
  for (const Case& c : cases) {
    msgs.shown.clear();
    posix.runs = 0;
    posix.kind = c.kind;
    // Point (0,0) uses runs 1 to 4 and (0,1) starts with run 5. The failure at run 6 ends that
    // point after two runs, hence the expected 4 + 2 + 4 + 4 = 14.
    posix.failAt = {6};  // the second run of point (0, 1)
    const double before = app.s.dcres.DCWres;
    const vm::ContourGridReport r = vm::CalcContourGrid(app);
    EXPECT_EQ(r.runs, 4 + 2 + 4 + 4) << c.why;
    EXPECT_EQ(r.failedPoints, 1);
    EXPECT_NE(r.firstProblem.find(c.why), std::string::npos) << r.firstProblem;
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].find("1 of them failed"), std::string::npos);
    const auto file = GridFile();
    EXPECT_EQ(file.flags[1], vm::ContourGrid::kFailedFlag);
    EXPECT_EQ(file.wres[1], 99);
    // Index 2 is point (1,0), computed right after the failure. Its correct value shows that
    // nothing of the failed point carries over.
    EXPECT_NEAR(file.wres[2], Surface(0.42, 60), 1e-6);
    EXPECT_EQ(app.s.ContourRunActive, vm::kFalse);
    EXPECT_EQ(app.s.DCOReadFailed, vm::kFalse);
    (void)before;
  }
}

// After a saved grid, the data shown are those of the file it wrote, not of
// a file loaded earlier: the plot names it, and a resize of the set-up
// window keeps it as the next grid's output instead of the loaded file.
TEST_F(GridRun, ASavedGridNamesItsFileAsTheDataShown) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "0"});
  app.s.files.ContourDataFileName = "loaded.txt";  // a file read before the grid
  app.Act("frmCalcContourData.Command3");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.files.ContourDataFileName, "grid.txt");
  vm::FormModel& f = SetupForm();
  f.Resize(f.Frame().width + 15, f.Frame().height);
  EXPECT_EQ(f.Label("Label18").caption, "grid.txt");
  EXPECT_EQ(app.s.contour.ContourOutputName, "grid.txt");
}

TEST_F(GridRun, AGridWhoseEveryPointFailedWritesNoFile) {
  Prepare({"0.40", "0.42", "2", "60", "70", "1", "1"});
  const std::string earlier = std::string("\"") +
                              "This is a datafile of DC output of Wres = Sum (wr^2) in a grid of values.'\"\r\n"
                              "an earlier grid, byte for byte\n\r\n";
  posix.kind = FailingLauncher::Kind::Crashed;
  for (int run = 1; run <= 100; ++run) posix.failAt.insert(run);
  for (const bool fileBefore : {true, false}) {
    if (fileBefore) dir.write("grid.txt", earlier);
    else vm::RemoveFile(dir.file("grid.txt"));
    posix.runs = 0;
    msgs.shown.clear();
    const vm::ContourGridReport report = vm::CalcContourGrid(app);
    EXPECT_EQ(report.failedPoints, 2);
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(msgs.shown[0].rfind("The contour grid is done: 2 points, 2 of them failed.", 0), 0u) << msgs.shown[0];
    EXPECT_NE(msgs.shown[0].find("  Every point failed, so nothing was written: grid.txt was left as it was."),
              std::string::npos)
        << msgs.shown[0];
    EXPECT_EQ(msgs.shown[0].find("saved"), std::string::npos) << msgs.shown[0];
    if (fileBefore) EXPECT_EQ(dir.read("grid.txt"), earlier);
    else EXPECT_FALSE(vm::FileExists(dir.file("grid.txt")));
  }
  // One good point: the grid is written as ever.
  posix.failAt = {1};
  posix.runs = 0;
  msgs.shown.clear();
  EXPECT_EQ(vm::CalcContourGrid(app).failedPoints, 1);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].find("It was saved as grid.txt."), std::string::npos) << msgs.shown[0];
  EXPECT_EQ(GridFile().flags, (std::vector<int16_t>{-1, 0}));
}

TEST_F(GridRun, AStartingModelThatCannotBeReloadedFailsItsColumn) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "1"});
  int calls = 0;
  // The hook is called after each run. Deleting the starting model at the first call is too late
  // to hurt the first X column, which has already loaded it, so both its points finish with 8
  // runs. The second column has to load it again and fails as a whole, without a single run.
  app.hooks.processEvents = [&] {
    if (++calls == 1) vm::RemoveFile(dir.file("Contour0.dci"));
  };
  const vm::ContourGridReport r = vm::CalcContourGrid(app);
  EXPECT_EQ(r.failedPoints, 2);
  EXPECT_EQ(r.firstProblem, "the starting model Contour0.dci could not be read");
  EXPECT_EQ(r.runs, 8);
  const auto file = GridFile();
  EXPECT_EQ(file.flags, (std::vector<int16_t>{0, 0, -1, -1}));
}

TEST_F(GridRun, NothingCanBeStartedWhileTheGridRuns) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "1"});
  int calls = 0;
  // Each attempt is made from inside the running grid, as a user's click would be while events are
  // processed. A nested run would raise both counters above 4 points * 4 runs = 16.
  app.hooks.processEvents = [&] {
    ++calls;
    EXPECT_EQ(app.s.ContourRunActive, vm::kTrue);
    app.Act("frmCalcContourData.Command3");
    app.Act("frmCalcContourData.Command1");
    app.Act("frmMain.LoadDCI");
    vm::ContourStartCalcsClick(app);
  };
  const vm::ContourGridReport r = vm::CalcContourGrid(app);
  EXPECT_EQ(calls, 16);  // between every two runs, and after the last
  EXPECT_EQ(r.runs, 16);
  EXPECT_EQ(posix.runs, 16);
  EXPECT_FALSE(vm::ChooserExists(app) && vm::Chooser(app).Shown());
}

TEST_F(GridRun, AGridWithoutRoomOrWithOneParameterTwiceIsRefused) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "1"});
  struct Case {
    int x, y, m;
    const char* shown;
  };
  const Case cases[] = {
      {1, 1, 2, "Sorry, you must select different parameters for X and Y.  Press any key ..."},
      {1, 5, 2, "Sorry, you must select one parameter for X and one for Y.  Press any key ..."},
      {1, 2, 202, "Sorry, M and N must lie within 1 to 201.  Press any key ..."},
  };
  for (const Case& c : cases) {
    // The values go straight into the state, past the checks of the set-up window, so the refusal
    // has to come from the driver itself.
    app.s.contour.ContourXParam = static_cast<int16_t>(c.x);
    app.s.contour.ContourYParam = static_cast<int16_t>(c.y);
    app.s.contour.ContourM = static_cast<int16_t>(c.m);
    msgs.shown.clear();
    const vm::ContourGridReport r = vm::CalcContourGrid(app);
    EXPECT_FALSE(r.started);
    EXPECT_EQ(msgs.shown, (Strings{c.shown}));
    // A refusal comes before any work: no program run, no starting model written and no grid file
    // created.
    EXPECT_EQ(posix.runs, 0);
    EXPECT_FALSE(vm::FileExists(dir.file("Contour0.dci")));
    EXPECT_FALSE(vm::FileExists(dir.file("grid.txt")));
  }
}

TEST_F(GridRun, ARefusedStartingModelLeavesTheUsersFileCurrent) {
  Prepare({"0.40", "0.42", "2", "60", "70", "2", "1"});
  LoadModel();  // the user's file current again, "Start Calcs" still enabled
  app.s.mp.Potential1 = 1.0;  // below the outer critical potential: nothing may be written
  const std::string caption = app.main.Caption();
  const auto keys = app.s.adjust.AdjustKeys;
  std::map<std::string, std::string> fields;
  for (const auto& [name, box] : app.main.Texts()) fields[name] = box.text;
  app.Act("frmCalcContourData.Command3");
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_NE(msgs.shown.back().find("Contour0.dci"), std::string::npos) << msgs.shown.back();
  EXPECT_EQ(app.s.files.DCIFileName, "model.dci");
  EXPECT_EQ(app.main.Caption(), caption);
  EXPECT_EQ(app.s.adjust.AdjustKeys, keys);
  EXPECT_EQ(app.s.mp.Potential1, 1.0);
  for (const auto& [name, box] : app.main.Texts()) EXPECT_EQ(box.text, fields.at(name)) << name;
  EXPECT_EQ(posix.runs, 0);
  EXPECT_FALSE(vm::FileExists(dir.file("Contour0.dci")));
  EXPECT_EQ(app.s.ContourRunActive, vm::kFalse);
  // A box typed after the Test that holds no number: refused, naming it,
  // instead of a grid from the number the text begins with.
  SetupForm().SetText("Text2", "0.4x");
  app.Act("frmCalcContourData.Command3");
  EXPECT_EQ(msgs.shown.back(), "Sorry, the value of Maximum X (\"0.4x\") is not a number.  Please correct it.");
  EXPECT_EQ(posix.runs, 0);
  EXPECT_FALSE(vm::FileExists(dir.file("Contour0.dci")));
  EXPECT_EQ(app.s.files.DCIFileName, "model.dci");
  SetupForm().SetText("Text2", "0.42");
  // Refused before any file is named: the same.
  app.s.contour.ContourYParam = app.s.contour.ContourXParam;
  app.Act("frmCalcContourData.Command3");
  EXPECT_EQ(msgs.shown.back(), "Sorry, you must select different parameters for X and Y.  Press any key ...");
  EXPECT_EQ(app.s.files.DCIFileName, "model.dci");
}

}  // namespace

#include "results/plotdata.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "mainwin/chooser.h"
#include "results/lcofiles.h"

using Status = vm::PlotPointsFile::Status;

namespace {

// Makes n records whose first items run evenly from 0.1 to 0.9; shape is a printf format that
// takes this one number. std::max keeps the divisor at 1 when n is 1, where n - 1 would be 0.
std::string Records(int n, const char* shape = "%g,0.5\n") {
  std::string t;
  char b[64];
  for (int k = 0; k < n; ++k) {
    std::snprintf(b, sizeof b, shape, 0.1 + 0.8 * k / std::max(1, n - 1));
    t += b;
  }
  return t;
}

}  // namespace

// The record shape comes from the first line's commas; only the first two
// items of a record count, and they must be numbers.
TEST(PlotPoints, ShapesAndRefusals) {
  struct Case {
    const char* what;
    std::string text;
    Status status;
    // The zeros are the expectations for a refusal: no points are handed out, and badLine is set
    // only for an item that is not a number, counting lines from 1.
    int error = 0;
    size_t points = 0;
    int badLine = 0;
  };
  // The first line fixes the number of items per record, so "0.9,0.6" after a three-item line
  // lacks its third item and the text ends too early: error 62. Exactly 5000 records fit the limit
  // passed below; one more gives error 9.
  const std::vector<Case> cases = {
      {"two items", "0.1,0.5\r\n0.9,0.6\r\n", Status::Ok, 0, 2},
      {"with weight", "0.1, 0.5, 1\n\n0.9, 0.6, 2\n", Status::Ok, 0, 2},
      {"four items", "0.1,0.5,1,x\n0.9,0.6,2,y\n", Status::Ok, 0, 2},
      {"no comma", "0.1 0.5\n0.9 0.6\n", Status::UnsupportedShape},
      {"four commas", "0.1,0.5,1,2,3\n", Status::UnsupportedShape},
      {"a header line", "phase,light\n0.1,0.5\n", Status::NotANumber, 0, 0, 1},
      {"NaN value", "0.1,0.5\n0.9,NaN\n", Status::NotANumber, 0, 0, 2},
      {"empty file", "", Status::Error, 62},
      {"short last record", "0.1,0.5,1\n0.9,0.6\n", Status::Error, 62},
      {"5000 records", Records(5000), Status::Ok, 0, 5000},
      {"5001 records", Records(5001), Status::Error, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const vm::PlotPointsFile f = vm::ParsePlotPoints(c.text, 5000);
    EXPECT_EQ(f.status, c.status);
    EXPECT_EQ(f.errorNumber, c.error);
    EXPECT_EQ(f.x.size(), c.points);
    EXPECT_EQ(f.badLine, c.badLine);
  }
  // Items run on across lines: a three-item first line reads the rest out of step.
  const auto f = vm::ParsePlotPoints("0.1,0.5,1\n0.2,0.6\n0.3,0.7\n0.4,0.8\n", 5000);
  ASSERT_EQ(f.status, Status::Ok);
  // The nine items are grouped in threes as (0.1, 0.5, 1), (0.2, 0.6, 0.3) and (0.7, 0.4, 0.8).
  // They come out even, so the status is Ok although the third x is really a y value.
  EXPECT_EQ(f.x, (std::vector<double>{0.1, 0.2, 0.7}));
  // The limit is the caller's argument and not fixed in the parser.
  EXPECT_EQ(vm::ParsePlotPoints(Records(9001), 9000).errorNumber, 9);
}

TEST(PlotPoints, TimesOrPhasesAndTheConversion) {
  struct Case {
    std::vector<double> x;
    bool times;
  };
  // One end out of place is not enough: -0.2 .. 1.31 still passes as phases, while -0.3 .. 1.3
  // misses at both ends and counts as times. A range as narrow as 0.3 .. 0.7, or a single value,
  // counts as times too.
  const Case cases[] = {
      {{0.1, 0.9}, false},   {{-0.25, 1.25}, false}, {{-0.3, 1.3}, true}, {{0.3, 0.7}, true},
      {{0.5}, true},         {{-0.2, 1.31}, false},  {{0.2, 0.9}, false}, {{0.1, 0.8}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(vm::AbscissaeAreTimes(c.x), c.times) << c.x.front() << " .. " << c.x.back();
  // (103 - 100) / 2 = 1.5 leaves the fraction 0.5. A time before the zero point gives -0.5, which
  // is raised by a whole period to 0.5; the last argument is then added as a shift.
  EXPECT_DOUBLE_EQ(vm::PhaseOfTime(103, 100, 2, 0), 0.5);
  EXPECT_DOUBLE_EQ(vm::PhaseOfTime(99, 100, 2, 0), 0.5);
  EXPECT_DOUBLE_EQ(vm::PhaseOfTime(99, 100, 2, 0.1), 0.6);
}

namespace {
struct PlotData : vmtest::ResultsFixture {};
}  // namespace

TEST_F(PlotData, LightCurvePointsAreCommittedOnlyAfterACompleteRead) {
  dir.write("lc.csv", "100.5,0.8\n101.0,0.6\n103.5,0.4\n");  // times
  app.s.mp.HJD0 = 100;
  app.s.mp.PERIOD = 2;
  app.s.files.LCDataFileName = "lc.csv";
  ASSERT_TRUE(vm::LoadLCDataFile(app));
  const auto& p = app.s.plotData;
  EXPECT_EQ(p.LCPointCount, 3);
  // (100.5 - 100) / 2 = 0.25, and for the third point 3.5 / 2 = 1.75, which leaves 0.75.
  EXPECT_DOUBLE_EQ(p.LCDataX[1], 0.25);
  EXPECT_DOUBLE_EQ(p.LCDataX[3], 0.75);
  EXPECT_DOUBLE_EQ(p.LCDataY[2], 0.6);
  EXPECT_EQ(app.s.plot.PlotContent, 3);
  EXPECT_TRUE(app.Form(vm::kPlotLC).Shown());  // redrawn
  // A failed read changes nothing and says why.
  app.s.plot.PlotContent = 1;
  for (auto [name, text] : std::vector<std::pair<std::string, std::string>>{
           {"one.csv", "0.1\n0.2\n"}, {"bad.csv", "0.1,0.5\n0.2,abc\n"}, {"missing.csv", ""}}) {
    SCOPED_TRACE(name);
    // The missing file is not written, so that opening it fails.
    if (name != "missing.csv") dir.write(name, text);
    app.s.files.LCDataFileName = name;
    msgs.shown.clear();
    EXPECT_FALSE(vm::LoadLCDataFile(app));
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(p.LCPointCount, 3);
    EXPECT_DOUBLE_EQ(p.LCDataX[1], 0.25);
    EXPECT_EQ(app.s.plot.PlotContent, 1);
  }
  EXPECT_EQ(msgs.shown.back(), "Error 53: File not found.");
  // Times without a period are not divided: drawn as read, with a message.
  app.s.mp.PERIOD = 0;
  app.s.files.LCDataFileName = "lc.csv";
  msgs.shown.clear();
  ASSERT_TRUE(vm::LoadLCDataFile(app));
  EXPECT_DOUBLE_EQ(p.LCDataX[1], 100.5);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].find("the period is 0"), std::string::npos);
}

// Curve 2 of the velocities: only its own points are read and converted.
TEST_F(PlotData, RadialVelocityCurvesAreIndependent) {
  dir.write("rv1.csv", "0.1,50\n0.9,-50\n");
  dir.write("rv2.csv", "100.5,20\n101.5,-20\n");
  app.s.mp.HJD0 = 100;
  app.s.mp.PERIOD = 2;
  app.s.mp.PSHIFT = 0.1;
  // Element 0 is a filler, as the curves are numbered from 1. RVDataSet picks the curve and must
  // be set before each load.
  app.s.files.RVDataFileName = {"", "rv1.csv", "rv2.csv"};
  app.s.RVDataSet = 1;
  ASSERT_TRUE(vm::LoadRVDataFile(app));
  app.s.RVDataSet = 2;
  ASSERT_TRUE(vm::LoadRVDataFile(app));
  const auto& p = app.s.plotData;
  EXPECT_EQ(p.RVPointCount[1], 2);
  EXPECT_DOUBLE_EQ(p.RVDataX[1][1], 0.1);  // phases stay
  // (100.5 - 100) / 2 = 0.25 plus the shift of 0.1 gives 0.35. Curve 1 already holds phases, so it
  // gets neither the division nor the shift.
  EXPECT_DOUBLE_EQ(p.RVDataX[2][1], 0.35);
  EXPECT_DOUBLE_EQ(p.RVDataX[2][2], 0.85);
  EXPECT_EQ(p.RVDataLoaded[1], vm::kTrue);
  EXPECT_EQ(p.RVDataLoaded[2], vm::kTrue);
  EXPECT_EQ(Label(vm::kPlotRV, "Label25"), "rv1.csv, rv2.csv");
}

// Through the chooser: a file that was not loaded is not named as loaded.
TEST_F(PlotData, ChooserNamesOnlyALoadedFile) {
  app.s.lcoLC.FileName = "lc.lco";  // the light-curve output the window draws
  dir.write("good.csv", "0.1,0.5\n0.9,0.6\n");
  dir.write("one.csv", "0.1\n");
  vm::PlotWindow(app, vm::kPlotLC);
  auto choose = [&](const std::string& name) {
    vm::OpenChooser(app, vm::purpose::LCData);
    vm::Chooser(app).SetNameText(name);
    vm::ChooserOk(app);
  };
  choose("good.csv");
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "lc.lco  +  good.csv");
  EXPECT_EQ(Label(vm::kPlotLC, "Label25"), "good.csv");
  msgs.shown.clear();
  choose("one.csv");
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.Form(vm::kPlotLC).Caption(), "lc.lco  +  good.csv");
  EXPECT_EQ(Label(vm::kPlotLC, "Label25"), "good.csv");
  EXPECT_EQ(app.s.files.LCDataFileName, "good.csv");
  EXPECT_EQ(app.s.plotData.LCPointCount, 2);
}

// A data file that was not loaded moves neither the work folder: the next
// parameter file, run and output stay where the user's files are.
TEST_F(PlotData, AFailedLoadFromAnotherFolderLeavesTheWorkFolder) {
  const std::string other = dir.path() + "/other";
  std::filesystem::create_directory(other);
  dir.write("other/one.csv", "0.1\n");
  app.s.files.WorkDir = dir.path();
  for (const int p : {vm::purpose::LCData, vm::purpose::RV1Data, vm::purpose::RV2Data}) {
    SCOPED_TRACE(p);
    msgs.shown.clear();
    vm::OpenChooser(app, p);
    vm::Chooser(app).SetDirPath(other);
    vm::Chooser(app).SetNameText("one.csv");
    vm::ChooserOk(app);
    EXPECT_EQ(msgs.shown.size(), 1u);
    EXPECT_EQ(app.s.files.WorkDir, dir.path());
  }
}

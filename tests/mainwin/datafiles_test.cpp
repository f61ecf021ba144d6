// The data-files window: opening formats, counts and row visibility, the
// band box, the MODE 1/3 mirroring, the IFVC rules, Load through the chooser
// and what OK and Cancel store; one save through the DC writer.
#include "mainwin/datafiles.h"

#include <gtest/gtest.h>

#include <array>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "params/dcifile.h"
#include "params/paramfiles.h"
#include "params/readparms.h"
#include "support/mainfixture.h"

namespace {

using vm::ArrayName;
using vm::FormModel;
using Strings = std::vector<std::string>;

struct DataFiles : MainFixture, ::testing::Test {
  DataFiles() { app.main.SelectOption("Option2"); }
  FormModel& W() { return app.Form("frmDataFile"); }
  std::string Cell(const char* array, int row) { return W().Text(ArrayName(array, row)); }
  bool Shown(const char* array, int row) { return W().Box(ArrayName(array, row)).visible; }
  void Type(const char* array, int row, const std::string& t) { W().SetText(ArrayName(array, row), t); }
  void Open() { app.Act("frmMain.Data"); }
  void Ok() { W().Press("Command8"); }
  void Cancel() { W().Press("Command9"); }
  std::vector<bool> RowsShown() {
    std::vector<bool> v;
    for (int r = 1; r <= 7; ++r) v.push_back(Shown("Text2", r));
    return v;
  }
};

TEST_F(DataFiles, FirstOpeningShowsNoRowAndOneLightCurveStoresTheDesignValues) {
  Open();
  EXPECT_TRUE(W().Shown());
  EXPECT_EQ(W().Label("Title").caption, "Data Files and Parameters");
  EXPECT_EQ(W().List("Combo1").items, (Strings{"0", "1", "2"}));
  EXPECT_EQ(W().List("Combo2").items, (Strings{"0", "1", "2", "3", "4", "5"}));
  EXPECT_EQ(RowsShown(), std::vector<bool>(7, false));
  // Every cell of a row follows its count, the cells of rows 1 and 2 that
  // are not in view as well.
  EXPECT_FALSE(Shown("Text69", 1));

  EXPECT_FALSE(W().Button(ArrayName("CommandF", 3)).visible);
  W().SetListIndex("Combo2", 1);
  EXPECT_EQ(RowsShown(), (std::vector<bool>{false, false, true, false, false, false, false}));
  EXPECT_TRUE(W().Button(ArrayName("CommandF", 3)).visible);
  EXPECT_FALSE(W().Button(ArrayName("CommandF", 4)).visible);
  EXPECT_EQ(Cell("Text2", 3), "5");
  EXPECT_EQ(Cell("Text8", 3), "0.350");
  EXPECT_EQ(Cell("Text15", 3), " ");
  EXPECT_EQ(Cell("Text1", 3), "");
  // Selecting stores nothing; OK does.
  EXPECT_EQ(app.s.curves.NumLCCurves, 0);
  app.s.curves.CurveL1[3] = 7.5;
  Ok();
  EXPECT_FALSE(W().Shown());
  const vm::CurveSettings& c = app.s.curves;
  EXPECT_EQ(c.NumLCCurves, 1);
  EXPECT_EQ(app.s.dc.NLC, 1);
  EXPECT_EQ(c.CurveBand[3], 5);
  EXPECT_DOUBLE_EQ(c.CurveWavelength[3], 0.35);
  EXPECT_EQ(c.CurveL1[3], 0.0);
  EXPECT_EQ(c.CurveEL3[3], 0.0);

  // Reopening writes the count lists by index: no entries are added.
  Open();
  Open();
  EXPECT_EQ(W().List("Combo2").items.size(), 6u);
  EXPECT_EQ(W().ListIndex("Combo2"), 1);
}

TEST_F(DataFiles, OpeningFormatsEachColumn) {
  app.main.SetListIndex("Combo3", 3);  // MODE 2: no mirroring
  vm::CurveSettings& c = app.s.curves;
  c.NumRVCurves = 1;
  c.NumLCCurves = 1;
  for (size_t r : {1u, 3u}) {
    c.CurveBand[r] = 7;
    c.CurveFile[r] = "v.csv";
    c.CurveWavelength[r] = 0.44;
    c.CurveL1[r] = 1.23456;
    c.CurveL2[r] = 0.5;
    c.CurveX1[r] = 0.25;
    c.CurveX2[r] = 0.75;
    c.CurveY1[r] = -0.1;
    c.CurveY2[r] = 0;
    c.CurveSigma[r] = 0.015;
    c.CurveNoise[r] = 1;
    c.CurveEL3[r] = 0.05;
  }
  Open();
  struct Row {
    const char* array;
    std::string rv, light;
  };
  const std::vector<Row> expected = {
      {"Text1", "v.csv", "v.csv"},  {"Text2", "7", "7"},         {"Text8", "   .4400", "   .4400"},
      {"Text15", "1.23456", "  1.235"}, {"Text22", "0.5", "   .500"}, {"Text29", "0.25", "0.25"},
      {"Text36", "0.75", "0.75"},   {"Text43", "-0.1", "-0.1"},  {"Text50", "0", "0"},
      {"Text57", "0.015", "0.015"}, {"Text64", " ", "1"},        {"Text69", " ", "0.05"},
  };
  for (const Row& r : expected) {
    EXPECT_EQ(Cell(r.array, 1), r.rv) << r.array;
    EXPECT_EQ(Cell(r.array, 3), r.light) << r.array;
  }
  EXPECT_EQ(RowsShown(), (std::vector<bool>{true, false, true, false, false, false, false}));
  // Rows beyond the counts keep what they showed.
  EXPECT_EQ(Cell("Text2", 4), "6");
}

// The cells show rounded texts: OK must store only what the user edited,
// and an unedited cell keeps its value to the last bit.
TEST_F(DataFiles, OkStoresOnlyTheEditedCells) {
  app.main.SetListIndex("Combo3", 3);  // MODE 2: no mirroring
  vm::CurveSettings& c = app.s.curves;
  c.NumRVCurves = 1;
  c.NumLCCurves = 1;
  using Column = std::array<double, 8> vm::CurveSettings::*;
  struct Case {
    const char* array;
    int row;
    Column column;
    double stored;
    const char* shown;
    const char* typed;  // then stored as its number
  };
  const std::vector<Case> cases = {
      {"Text15", 3, &vm::CurveSettings::CurveL1, 8.12345, "  8.123", "8.123"},
      {"Text22", 3, &vm::CurveSettings::CurveL2, 2.54321, "  2.543", "2.6"},
      {"Text8", 3, &vm::CurveSettings::CurveWavelength, 0.41234567, "   .4123", "0.5"},
      {"Text8", 1, &vm::CurveSettings::CurveWavelength, 0.55123, "   .5512", ".6"},
      {"Text15", 1, &vm::CurveSettings::CurveL1, 1.0 / 7, "0.142857142857143", "0.25"},
      {"Text29", 3, &vm::CurveSettings::CurveX1, 0.1 + 0.2, "0.3", "0.35"},
      {"Text57", 1, &vm::CurveSettings::CurveSigma, 1.0 / 3, "0.333333333333333", "0.01"},
      {"Text69", 3, &vm::CurveSettings::CurveEL3, 2.0 / 3, "0.666666666666667", "0"},
  };
  for (const Case& k : cases) (c.*k.column)[static_cast<size_t>(k.row)] = k.stored;
  Open();
  for (const Case& k : cases) EXPECT_EQ(Cell(k.array, k.row), k.shown) << k.array << "(" << k.row << ")";
  Ok();
  EXPECT_FALSE(W().Shown());
  for (const Case& k : cases)
    EXPECT_EQ((c.*k.column)[static_cast<size_t>(k.row)], k.stored) << "unedited " << k.array << "(" << k.row << ")";

  // Reopened, each cell typed: each stores what was typed, the others stay.
  Open();
  for (const Case& k : cases) Type(k.array, k.row, k.typed);
  Ok();
  for (const Case& k : cases)
    EXPECT_EQ((c.*k.column)[static_cast<size_t>(k.row)], vm::NumberValue(k.typed)) << "edited " << k.array << "(" << k.row << ")";

  // Typed back to the text shown at the opening is no edit.
  c.CurveL1[3] = 8.12345;
  Open();
  Type("Text15", 3, "9");
  Type("Text15", 3, "  8.123");
  Ok();
  EXPECT_EQ(c.CurveL1[3], 8.12345);
}

TEST_F(DataFiles, RowsLeftOutByTheOpenerAreStoredAsTheyShow) {
  app.main.SetListIndex("Combo3", 3);
  vm::CurveSettings& c = app.s.curves;
  c.NumLCCurves = 2;
  c.CurveL1[4] = 3.33333;
  c.CurveL1[5] = 4.44444;
  Open();
  // Row 4 hidden and shown again within the opening: as the opener wrote it.
  W().SetListIndex("Combo2", 1);
  W().SetListIndex("Combo2", 3);
  // Row 5 was not filled by this opening: it shows its design text.
  EXPECT_EQ(Cell("Text15", 5), " ");
  Ok();
  EXPECT_EQ(c.NumLCCurves, 3);
  EXPECT_EQ(c.CurveL1[4], 3.33333);
  EXPECT_EQ(c.CurveL1[5], 0.0);
}

TEST_F(DataFiles, MirroredCellInMode1FollowsItsPartnerOnOk) {
  app.main.SetListIndex("Combo3", 2);  // MODE 1
  vm::CurveSettings& c = app.s.curves;
  c.NumLCCurves = 2;
  c.CurveX1[3] = 0.6;  // shown as x2's text after the copy
  c.CurveX2[3] = 0.5;
  c.CurveX1[4] = c.CurveX2[4] = 0.1 + 0.2;
  Open();
  EXPECT_EQ(Cell("Text29", 3), "0.5");
  Ok();
  EXPECT_EQ(c.CurveX1[3], 0.5);
  EXPECT_EQ(c.CurveX2[3], 0.5);
  EXPECT_EQ(c.CurveX1[4], 0.1 + 0.2);
  EXPECT_EQ(c.CurveX2[4], 0.1 + 0.2);
}

TEST_F(DataFiles, BandBoxStoresAtOnceAndSurvivesCancel) {
  app.s.curves.NumLCCurves = 1;
  app.s.curves.CurveBand[3] = 5;
  app.s.curves.CurveL1[3] = 2;
  Open();
  Type("Text2", 3, "17");
  EXPECT_EQ(Cell("Text8", 3), "");
  EXPECT_EQ(app.s.curves.CurveBand[3], 17);
  Type("Text2", 3, "15");
  EXPECT_EQ(Cell("Text8", 3), "0.653");
  // A click into the band box puts the table text back over an edit.
  Type("Text8", 3, "0.7");
  app.Act("frmDataFile." + ArrayName("Text2", 3) + ".Click");
  EXPECT_EQ(Cell("Text8", 3), "0.653");
  Type("Text15", 3, "9.9");
  Cancel();
  EXPECT_FALSE(W().Shown());
  EXPECT_EQ(app.s.curves.CurveBand[3], 15);
  EXPECT_EQ(app.s.curves.CurveL1[3], 2.0);
  EXPECT_EQ(app.s.curves.CurveWavelength[3], 0.0);
  Open();
  EXPECT_EQ(Cell("Text15", 3), "  2.000");
}

TEST_F(DataFiles, EscapeOnTheCountListsAndButtonsIsCancel) {
  for (const char* control : {"Combo1", "Combo2", "Command8", "Command9"}) {
    Open();
    W().SetListIndex("Combo2", 4);
    W().KeyPress(ArrayName("Text15", 3), vm::kKeyEscape);  // a cell's Escape does nothing
    EXPECT_TRUE(W().Shown());
    W().KeyPress(control, vm::kKeyEscape);
    EXPECT_FALSE(W().Shown()) << control;
    EXPECT_EQ(app.s.curves.NumLCCurves, 0) << control;
  }
}

TEST_F(DataFiles, OutOfRangeIntegerCellsAreRefusedBeforeAnythingIsStored) {
  app.s.curves.NumLCCurves = 2;
  app.s.curves.CurveBand[3] = 6;
  Open();
  Type("Text2", 3, "40000");
  EXPECT_EQ(app.s.curves.CurveBand[3], 6);  // not a band: not stored
  EXPECT_EQ(Cell("Text8", 3), "");
  Type("Text2", 3, "7");
  Type("Text64", 4, "1e6");
  W().SetListIndex("Combo2", 3);
  Ok();
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0], "Sorry, the noise of File 4 must be a whole number from -32768 to 32767.  Please make changes.");
  EXPECT_TRUE(W().Shown());
  EXPECT_EQ(app.s.curves.NumLCCurves, 2);
  EXPECT_EQ(app.s.dc.NLC, 0);
}

// A typo in a cell OK reads is refused, naming the cell, before anything
// is stored; the forms of a number the reader takes stay accepted.
TEST_F(DataFiles, CellsThatAreNoNumbersAreRefusedAndNothingIsStored) {
  app.main.SetListIndex("Combo3", 3);  // MODE 2: no mirroring
  vm::CurveSettings& c = app.s.curves;
  c.NumRVCurves = 1;
  c.NumLCCurves = 2;
  c.CurveBand[3] = 6;
  struct Case {
    const char* array;
    int row;
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Text57", 1, "abc", "Sorry, the value of Sigma of File 1 (\"abc\") is not a number.  Please correct it."},
      {"Text15", 3, ",5", "Sorry, the value of L1 of File 3 (\",5\") is not a number.  Please correct it."},
      {"Text8", 4, "0.4o", "Sorry, the value of WaveL of File 4 (\"0.4o\") is not a number.  Please correct it."},
      {"Text2", 3, "6x", "Sorry, the value of band of File 3 (\"6x\") is not a number.  Please correct it."},
      {"Text64", 4, "1 2", "Sorry, the value of Noise of File 4 (\"1 2\") is not a number.  Please correct it."},
      {"Text69", 3, "--1", "Sorry, the value of EL 3 of File 3 (\"--1\") is not a number.  Please correct it."},
      {"Text36", 4, "1e999",
       "Sorry, the value of x2 of File 4 is beyond the range of numbers this program holds.  Please correct it."},
      {"Text57", 1, "-1D999",
       "Sorry, the value of Sigma of File 1 is beyond the range of numbers this program holds.  Please correct it."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.array) + " " + k.text);
    msgs.shown.clear();
    const vm::CurveSettings before = c;
    Open();
    W().SetListIndex("Combo2", 3);
    Type("Text15", 4, "7.5");  // a good edit, which a partial store would keep
    Type(k.array, k.row, k.text);
    Ok();
    EXPECT_EQ(msgs.shown, Strings{k.message});
    EXPECT_TRUE(W().Shown());
    EXPECT_EQ(c.NumLCCurves, 2);
    EXPECT_EQ(app.s.dc.NLC, 0);
    EXPECT_EQ(c.CurveBand, before.CurveBand);  // the band box stores no typo at once either
    EXPECT_EQ(c.CurveL1, before.CurveL1);
    EXPECT_EQ(c.CurveSigma, before.CurveSigma);
    Cancel();
  }
  msgs.shown.clear();
  Open();
  Type("Text57", 1, " .5 ");
  Type("Text15", 3, "5.");
  Type("Text22", 3, "-1D-2");
  Type("Text69", 4, "+2E-1");
  Type("Text8", 3, "");  // empty is 0, as an empty file field
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(c.CurveSigma[1], 0.5);
  EXPECT_EQ(c.CurveL1[3], 5.0);
  EXPECT_EQ(c.CurveL2[3], -0.01);
  EXPECT_EQ(c.CurveEL3[4], 0.2);
  EXPECT_EQ(c.CurveWavelength[3], 0.0);
}

TEST_F(DataFiles, MirroringInMode1And3CopiesWithinTheEditedRow) {
  app.main.SetListIndex("Combo3", 2);  // MODE 1
  ASSERT_EQ(app.s.mp.MODE, 1);
  vm::CurveSettings& c = app.s.curves;
  c.NumLCCurves = 2;
  c.CurveX1[3] = 0.1;
  c.CurveX2[3] = 0.2;
  c.CurveY1[3] = 0.3;
  c.CurveY2[3] = 0.4;
  c.CurveX1[4] = 0.5;
  c.CurveX2[4] = 0.6;
  Open();
  // x2 and y2 are written after x1 and y1 and copied back.
  EXPECT_EQ(Cell("Text29", 3), "0.2");
  EXPECT_EQ(Cell("Text36", 3), "0.2");
  EXPECT_EQ(Cell("Text43", 3), "0.4");
  EXPECT_EQ(Cell("Text50", 3), "0.4");
  // In MODE 2 nothing is copied: row 3 now holds different x1 and x2.
  app.main.SetListIndex("Combo3", 3);
  Type("Text29", 3, "0.15");
  EXPECT_EQ(Cell("Text36", 3), "0.2");
  app.main.SetListIndex("Combo3", 4);  // MODE 3
  Type("Text29", 4, "0.55");
  EXPECT_EQ(Cell("Text36", 4), "0.55");
  Type("Text50", 4, "0.9");
  EXPECT_EQ(Cell("Text43", 4), "0.9");
  // Row 3 keeps its own texts while row 4 is typed.
  EXPECT_EQ(Cell("Text29", 3), "0.15");
  EXPECT_EQ(Cell("Text36", 3), "0.2");
  EXPECT_EQ(Cell("Text43", 3), "0.4");
}

TEST_F(DataFiles, RadialVelocityCountSetsTheSwitches) {
  struct Case {
    int count;
    const char* row1File;
    int ifvc1, ifvc2;
  };
  const std::vector<Case> cases = {{0, "rv1.csv", 0, 0}, {1, "", 1, 0}, {2, "", 0, 1}, {2, "rv1.csv", 1, 1}};
  for (const Case& k : cases) {
    Open();
    W().SetListIndex("Combo1", k.count);
    Type("Text1", 1, k.row1File);
    Ok();
    EXPECT_EQ(app.s.curves.NumRVCurves, k.count);
    EXPECT_EQ(app.s.dc.IFVC1, k.ifvc1) << k.count << " " << k.row1File;
    EXPECT_EQ(app.s.dc.IFVC2, k.ifvc2) << k.count << " " << k.row1File;
  }
}

// With the count as opened, a curve is switched only by an edit of its own
// file box: a curve whose line names no file, or a row 1 that a DC load left
// out (its box still names the file of an earlier load), keeps its switch.
TEST_F(DataFiles, OkWithoutAnEditKeepsTheRadialVelocitySwitches) {
  struct Case {
    const char* what;
    int ifvc1, ifvc2;
    const char* row1File;  // stored and shown at the opening
    const char* array;     // the one edit
    int row;
    const char* typed;
    int wantIfvc1, wantIfvc2;
  };
  const std::vector<Case> cases = {
      {"star 1's curve names no file", 1, 1, "", "Text57", 2, "0.5", 1, 1},
      {"row 1 left out by a load", 0, 1, "old.csv", "Text57", 2, "0.5", 0, 1},
      {"row 1 left out, its sigma edited", 0, 1, "old.csv", "Text57", 1, "0.5", 0, 1},
      {"row 1 left out, row 2's name edited", 0, 1, "old.csv", "Text1", 2, "new2.csv", 0, 1},
      {"a name typed into row 1", 0, 1, "", "Text1", 1, "rv1.csv", 1, 1},
      {"row 1's name cleared", 1, 1, "rv1.csv", "Text1", 1, "", 0, 1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    app.s.curves.NumRVCurves = 2;
    app.s.curves.CurveFile[1] = k.row1File;
    app.s.curves.CurveFile[2] = "rv2.csv";
    app.s.dc.IFVC1 = static_cast<vm::int16>(k.ifvc1);
    app.s.dc.IFVC2 = static_cast<vm::int16>(k.ifvc2);
    Open();
    Type(k.array, k.row, k.typed);
    Ok();
    EXPECT_EQ(app.s.dc.IFVC1, k.wantIfvc1);
    EXPECT_EQ(app.s.dc.IFVC2, k.wantIfvc2);
  }
}

// The same through the files: a second DC load that leaves row 1 out, then
// the window's OK and a save, brings back no curve of the first file.
TEST_F(DataFiles, OkAfterALoadThatLeavesRow1OutSavesNoCurveOfAnEarlierFile) {
  dir.write("full.dci", vmtest::DCIFixture("full.dci"));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  // Star 2's curve alone, as the writer lays it out; and one whose star 1
  // curve names no file.
  app.s.dc.IFVC1 = 0;
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "rv2only.dci"));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  app.s.curves.CurveFile[1] = "";
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "nofile.dci"));
  struct Case {
    const char* first;
    const char* second;
  };
  for (const Case& k : {Case{"full.dci", "rv2only.dci"}, Case{"full.dci", "nofile.dci"}}) {
    SCOPED_TRACE(k.second);
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), k.first, nullptr));
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), k.second, nullptr));
    Open();
    Ok();
    ASSERT_TRUE(vm::ReadParmsFromForm(app));
    ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "out.dci"));
    EXPECT_EQ(dir.read("out.dci"), dir.read(k.second));
  }
}

TEST_F(DataFiles, LoweredCountsKeepTheRowsBeyond) {
  vm::CurveSettings& c = app.s.curves;
  c.NumLCCurves = 3;
  c.CurveSigma[5] = 0.25;
  Open();
  W().SetListIndex("Combo2", 2);
  EXPECT_FALSE(Shown("Text57", 5));
  Ok();
  EXPECT_EQ(c.NumLCCurves, 2);
  EXPECT_EQ(c.CurveSigma[5], 0.25);
  Open();
  W().SetListIndex("Combo2", 3);
  EXPECT_EQ(Cell("Text57", 5), "0.25");
}

TEST_F(DataFiles, LoadGoesThroughTheChooserAndSurvivesCancel) {
  dir.write("lc2.csv", "JD,mag\n2452000.1,10.5\n2452000.2,10.6\n");
  Open();
  W().SetListIndex("Combo2", 2);
  W().Press(ArrayName("CommandF", 4));
  vm::FileChooser& ch = vm::Chooser(app);
  EXPECT_TRUE(ch.Shown());
  EXPECT_EQ(ch.Caption(), "Load data from File 4 (Phot)");
  EXPECT_EQ(app.s.FileDialogPurpose, vm::purpose::DataSetFile);
  ASSERT_TRUE(ch.SetDirPath(dir.path()));
  ch.SetNameText("lc2.csv");
  ch.Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(Cell("Text1", 4), "lc2.csv");
  EXPECT_EQ(app.s.curves.CurveFile[4], "lc2.csv");
  EXPECT_EQ(app.s.obs.NPoints[4], 2);

  // The chooser goes with the data window; what Load stored stays.
  W().Press(ArrayName("CommandF", 3));
  EXPECT_TRUE(ch.Shown());
  Cancel();
  EXPECT_FALSE(ch.Shown());
  EXPECT_EQ(app.s.curves.CurveFile[4], "lc2.csv");
  EXPECT_EQ(app.s.dc.NLC, 0);
}

// The name box keeps the observation file a row's Load chose: Save DCI File
// then proposes it, and OK must not write the DC input file over it.
TEST_F(DataFiles, SaveDciAfterALoadRefusesToWriteOverTheObservationFile) {
  dir.write("full.dci", vmtest::DCIFixture("full.dci"));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  const std::string obs = "JD,rv\r\n2452000.1,-35.2\r\n2452000.2,12.5\r\n";
  dir.write("rv1.csv", obs);
  Open();
  W().Press(ArrayName("CommandF", 1));
  vm::FileChooser& ch = vm::Chooser(app);
  ASSERT_TRUE(ch.SetDirPath(dir.path()));
  ch.SetNameText("rv1.csv");
  ch.Ok();
  ASSERT_TRUE(msgs.shown.empty());
  Ok();
  vm::InstallChooser(app);
  app.Act("frmMain.SaveDCI");
  EXPECT_EQ(app.s.FileDialogPurpose, vm::purpose::SaveDCI);
  EXPECT_EQ(ch.NameText(), "rv1.csv");
  ch.Ok();

  EXPECT_EQ(msgs.shown, Strings{"Sorry, rv1.csv is an observation data file, and saving the DC input file would "
                                "write over it.  Please choose another name."});
  EXPECT_TRUE(ch.Shown());
  EXPECT_EQ(dir.read("rv1.csv"), obs);
  EXPECT_EQ(app.s.files.DCIFileName, "full.dci");
}

TEST_F(DataFiles, PhotometryHeadingsShowTheAdjustedKeys) {
  app.s.adjust.AdjustKeys[31] = "0";
  app.s.adjust.AdjustKeys[34] = "0";
  Open();
  auto colour = [this](bool phot, const char* array) {
    const auto& cols = vm::DataFileColumns();
    for (size_t k = 0; k < cols.size(); ++k)
      if (std::string(cols[k].array) == array) return W().Label(vm::DataFileHeading(phot, static_cast<int>(k))).color;
    return 0xDEADu;
  };
  EXPECT_EQ(colour(true, "Text15"), vm::kRed);
  EXPECT_EQ(colour(true, "Text22"), vm::kBlack);
  EXPECT_EQ(colour(true, "Text29"), vm::kBlack);
  EXPECT_EQ(colour(true, "Text36"), vm::kRed);
  EXPECT_EQ(colour(false, "Text15"), vm::kBlack);
  app.s.adjust.AdjustKeys[31] = "1";
  Open();
  EXPECT_EQ(colour(true, "Text15"), vm::kBlack);
}

TEST_F(DataFiles, EditedLightCurveReachesTheWrittenFile) {
  dir.write("full.dci", vmtest::DCIFixture("full.dci"));
  bool old = false;
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", &old));
  Open();
  EXPECT_EQ(Cell("Text15", 3), "  8.123");
  Type("Text15", 3, "8.5");
  Type("Text57", 3, "0.02");
  Ok();
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "out.dci"));
  const Strings lines = vmtest::Lines(dir.read("out.dci"));
  ASSERT_GT(lines.size(), 14u);
  // Row 3 is the third data-set line, after the two velocity curves.
  // L2 was not edited: its five decimals stay, though the window shows three.
  EXPECT_EQ(lines[13],
            "  5   8.50000   2.54321   .612   .598   .210   .205   .0123  .000D+00 1  .20000D-01   .350000 lc1.csv");
  // Light curve 2 went through the window unchanged.
  EXPECT_EQ(lines[14], vmtest::Lines(vmtest::DCIFixture("full.dci"))[14]);
}

}  // namespace

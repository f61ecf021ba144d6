// The corrections window (rows, unit factors, display forms, Update over
// the table of variables and field forms, the guards) and the correlations
// window (cells and heads).
#include "results/corrections.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <map>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/runcommands.h"
#include "params/fieldmap.h"
#include "platform/textfile.h"
#include "support/mainfixture.h"

namespace {

// Starts from a MainFixture with the run commands and result windows installed. The output name is
// part of the setup because neither window opens while DCOFileName is empty.
struct Results : MainFixture {
  Results() {
    vm::InstallRunCommands(app);
    vm::InstallResultWindows(app);
    app.s.files.DCOFileName = "algol.dco";
  }
  // Fills one row of the results table in the store. An open window doesn't change until the
  // Corrections menu item is run again. `out` is only the value to display: Update adds `corr` to
  // the variable's current value, so tests of Update can leave `out` at 0.
  void Row(int i, int number, int curve, double input, double corr, double out, double sd) {
    vm::DCResults& d = app.s.dcres;
    d.DCParamNumbers[i] = static_cast<vm::int16>(number);
    d.DCCurveNumbers[i] = static_cast<vm::int16>(curve);
    d.DCInputValues[i] = input;
    d.DCCorrections[i] = corr;
    d.DCNewValues[i] = out;
    d.DCStdDevs[i] = sd;
  }
  vm::FormModel& W() { return app.Form("frmIOparms"); }
};

// Each case builds a fresh fixture and fills only the number and the correction of row 1, so the
// expected value can come only from the start value plus the correction times its unit factor. For
// T1 that is 6500 + 0.0012 * 10000 = 6512.
TEST(Corrections, UpdateAddsTheCorrectionAndRewritesTheField) {
  struct Case {
    int number;
    const char* field;
    double start, correction, expected;
    const char* text;
  } cases[] = {
      {9, "Text35", 6.5, 0.0123, 6.5123, "   6.512"},
      {10, "Text34", 0.05, 0.001, 0.051, "  .051"},
      {11, "Text30", 95.5, -0.25, 95.25, " 95.250"},
      {12, "Text36", 1.5, 0.0123, 1.5123, " 1.512"},
      {13, "Text37", 0.5, -0.0126, 0.4874, "  .487"},
      {14, "Text13", 0.0125, 0.0001, 0.0126, "   .0126"},
      {15, "Text38", -36.02, 0.125, -35.895, "-35.895"},
      {16, "Text39", 85.25, 0.1234567, 85.3734567, " 85.373"},
      {17, "Text40", 0.32, 0.0105, 0.3305, "  .331"},
      {18, "Text41", 1.0, -0.25, 0.75, "  .750"},
      {19, "Text42", 6500, 0.0012, 6512, " 6512.0"},   // times 10000: kelvin
      {20, "Text43", 4800, -0.0025, 4775, " 4775.0"},
      {21, "Text44", 1.0, -0.0625, 0.9375, "  .938"},
      {22, "Text45", 0.5, 0.25, 0.75, "  .750"},
      // The fields' refresh reads q and the potentials back: the value behind the text.
      {23, "Text46", 4.5, 0.0123456, 4.5123456, " 4.5123"},
      {24, "Text47", 3.8, -0.123456, 3.676544, " 3.6765"},
      {25, "Text48", 0.5, 0.00123456789, 0.50123456789, "  .50123"},
      {26, "Text10", 2451234.5678, 0.0001, 2451234.5679, " 2451234.567900"},
      {27, "Text11", 1.234567, 0.0000012345, 1.2345682345, " 1.23456"},
      {28, "Text12", 3.34425e-10, 1e-12, 3.35425e-10, " .000000000335425"},
      {29, "Text31", 7.8963e-13, 1.037e-14, 8e-13, nullptr},  // the D form of the field, below
  };
  for (const Case& c : cases) {
    Results t;
    // The same field name leads to the variable and to the text box on the main form, so the table
    // entry is checked first. A null target has to end the test here because the next line
    // dereferences it.
    const vm::CorrectionTarget* target = vm::FindCorrectionTarget(c.number);
    ASSERT_NE(target, nullptr) << c.number;
    ASSERT_STREQ(target->field, c.field);
    // The pointer leads into the fixture's own store, so reading it again after a press gives the
    // updated value.
    double* var = vm::DoubleVar(t.app.s.mp, c.field);
    *var = c.start;
    t.Row(1, c.number, 0, 0, c.correction, 0, 0);
    t.app.Act("frmMain.Corrections");
    t.W().Press("Command1(1)");
    // The tolerance grows with the value above 1 and stays at 1e-9 below it; 6512 may be off by
    // about 6.5e-6.
    EXPECT_NEAR(*var, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.number;
    // A case without a text, here only number 29, takes its expected text from the updated
    // variable in D form.
    EXPECT_EQ(t.app.main.Text(c.field), c.text ? std::string(c.text) : vm::FormatDExpV(*var, 12, 5)) << c.number;
    EXPECT_EQ(t.app.main.Box(c.field).color, vm::kBlue) << c.number;  // the field's edit rule ran
    EXPECT_EQ(t.W().Button("Command1(1)").caption, "Done");
    // A second press applies nothing.
    t.W().Press("Command1(1)");
    // Adding the T1 correction twice would give 6524. The row's mark makes the second press do
    // nothing, so 6512 must still stand.
    EXPECT_NEAR(*var, c.expected, 1e-9 * std::max(1.0, std::fabs(c.expected))) << c.number;
    EXPECT_EQ(t.app.s.history.prev[0], 0);  // the history is not touched
  }
}

// Spot rows find their element through the selectors in the store, curve rows through the curve
// number in the row itself. Spot A is star 2, spot 3, so number 1 changes SpotLatitude[2][3]; spot
// B gives SpotTempFactor[1][1] for number 8. Curve numbers are offset by two: curve 1 is element
// 3, curve 2 element 4 and curve 5 element 7.
TEST(Corrections, SpotsAndCurvesChangeTheirValuesOnly) {
  Results t;
  vm::Store& s = t.app.s;
  s.spots.SpotAStar = 2;
  s.spots.SpotANumber = 3;
  s.spots.SpotBStar = 1;
  s.spots.SpotBNumber = 1;
  s.spots.SpotLatitude[2][3] = 1.0;
  s.spots.SpotTempFactor[1][1] = 0.9;
  s.curves.CurveL1[3] = 8.0;
  s.curves.CurveL1[4] = 9.0;
  t.Row(1, 1, 0, 1.0, 0.01, 1.01, 0.001);
  t.Row(2, 8, 0, 0.9, -0.05, 0.85, 0.01);
  t.Row(3, 31, 1, 8.0, 0.5, 8.5, 0.1);
  t.Row(4, 31, 2, 9.0, -0.5, 8.5, 0.1);
  t.Row(5, 35, 5, 0, 0.02, 0.02, 0.01);
  t.app.Act("frmMain.Corrections");
  // Rows 3 and 4 have the same parameter number and differ only in their curve, so the name alone
  // doesn't tell them apart.
  EXPECT_EQ(t.W().Label("Label2(3)").caption, "L1");
  EXPECT_EQ(t.W().Label("Label2(4)").caption, "L1");
  // Spot angles show in degrees.
  EXPECT_EQ(t.W().Text("Text3(1)"), vm::FormatFixed(1.0 * s.DegPerRad, 10, 7));
  // This is a copy, taken after the window opens and before the first press. The loop at the end
  // compares against it to show that spot and curve rows leave the fields of the main form alone.
  const auto fields = t.app.main.Texts();
  for (int i = 1; i <= 5; ++i) t.W().Press(vm::ArrayName("Command1", i));
  // The degree factor is for display only. The correction is added in the stored unit: 1.0 + 0.01
  // = 1.01.
  EXPECT_DOUBLE_EQ(s.spots.SpotLatitude[2][3], 1.01);  // radians
  EXPECT_DOUBLE_EQ(s.spots.SpotTempFactor[1][1], 0.85);
  EXPECT_DOUBLE_EQ(s.curves.CurveL1[3], 8.5);
  EXPECT_DOUBLE_EQ(s.curves.CurveL1[4], 8.5);
  EXPECT_DOUBLE_EQ(s.curves.CurveEL3[7], 0.02);
  for (const auto& [name, box] : t.app.main.Texts()) EXPECT_EQ(box.text, fields.at(name).text) << name;
}

// Numbers 30, 36 and -2 name no variable, and the other cases have a valid number with a selector
// out of range: star 3 or 0, spot 11, curve 6, 0 or -1. Curve 6 would mean element 8, one past the
// end of an eight-element array such as CurveL2. Curves 0 and -1 would give elements 2 and 1,
// which exist, so they must be refused by their number and not by the array size.
TEST(Corrections, RowsThatIndexNothingApplyNothing) {
  struct Case {
    int number, curve, aStar, aNumber;
  } cases[] = {{30, 0, 1, 1}, {36, 0, 1, 1}, {-2, 0, 1, 1}, {1, 0, 3, 1}, {2, 0, 0, 1}, {3, 0, 1, 11},
               {31, 6, 1, 1}, {32, 0, 1, 1}, {33, -1, 1, 1}};
  for (const Case& c : cases) {
    Results t;
    vm::Store& s = t.app.s;
    s.spots.SpotAStar = static_cast<vm::int16>(c.aStar);
    s.spots.SpotANumber = static_cast<vm::int16>(c.aNumber);
    // A full copy of the store, taken before the row is filled in. Only the spot and curve tables
    // are compared later, since the results table is meant to differ.
    const vm::Store before = s;
    t.Row(1, c.number, c.curve, 1, 0.5, 1.5, 0.1);
    // The argument is the row and not the parameter number; the function looks up the number,
    // curve and spot selectors in the store.
    EXPECT_EQ(vm::CorrectionVariable(s, 1), nullptr) << c.number;
    t.app.Act("frmMain.Corrections");
    const auto fields = t.app.main.Texts();
    // The return value says that nothing was applied, yet the row is still marked, so its button
    // reads "Done" like that of an applied row.
    EXPECT_FALSE(vm::ApplyCorrection(t.app, 1));
    EXPECT_EQ(t.W().Button("Command1(1)").caption, "Done");
    const vm::SpotTable& a = before.spots;
    const vm::SpotTable& b = s.spots;
    // The spot tables are plain arrays, so sizeof covers the whole table and memcmp finds a change
    // in any element, not just in the selected one.
    EXPECT_EQ(std::memcmp(a.SpotLatitude, b.SpotLatitude, sizeof a.SpotLatitude), 0);
    EXPECT_EQ(std::memcmp(a.SpotLongitude, b.SpotLongitude, sizeof a.SpotLongitude), 0);
    EXPECT_EQ(std::memcmp(a.SpotRadius, b.SpotRadius, sizeof a.SpotRadius), 0);
    EXPECT_EQ(std::memcmp(a.SpotTempFactor, b.SpotTempFactor, sizeof a.SpotTempFactor), 0);
    EXPECT_EQ(before.curves.CurveL2, s.curves.CurveL2);
    EXPECT_EQ(before.curves.CurveX1, s.curves.CurveX1);
    for (const auto& [name, box] : t.app.main.Texts()) EXPECT_EQ(box.text, fields.at(name).text) << name;
  }
  // Numbers outside 1..35 show an empty name.
  Results t;
  t.Row(1, 36, 0, 1, 0.5, 1.5, 0.1);
  t.app.Act("frmMain.Corrections");
  EXPECT_EQ(t.W().Label("Label2(1)").caption, "");
  EXPECT_EQ(t.W().Text("Text1(1)"), "36");
}

// Row 1 shows the unit factor: T2 is held in units of 10000 K, so 0.4521 appears as 4521.00000,
// its correction 0.0012 as 12.000 and its deviation 0.0003 as 3.0000. Row 2 holds the same number
// as input and as output to show that the two boxes format differently: the input keeps a leading
// blank and seven decimals, the output uses all ten characters for eight decimals.
TEST(Corrections, DisplayFormsAndHiddenRows) {
  Results t;
  t.Row(1, 20, 0, 0.4521, 0.0012, 0.4533, 0.0003);
  t.Row(2, 16, 0, 1.23456789012, 0.5, 1.23456789012, 0.1);
  t.Row(3, 25, 0, 2, 0.5, 2, 0.1);
  t.Row(4, 9, 0, 0, 0, 0, 0);
  t.Row(9, 12, 0, 0, 0, 0, 0);  // beyond the window's eight rows
  // Row 4 gets a number and then loses it. The number alone decides whether a row is visible: row
  // 5 further down appears although all its values are zero.
  t.Row(4, 0, 0, 0, 0, 0, 0);
  t.app.s.dcres.DCWres = 0.0123456789;
  // Far too small for the box, so a plain 0 is expected and not an exponent.
  t.app.s.dcres.DCWresPredicted = 1e-20;
  t.app.Act("frmMain.Corrections");
  vm::FormModel& w = t.W();
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.Caption(), "I/O Parms - algol.dco");
  EXPECT_EQ(w.Label("Label2(1)").caption, "T2");
  EXPECT_EQ(w.Text("Text1(1)"), "20");
  EXPECT_EQ(w.Text("Text2(1)"), " 0");
  EXPECT_EQ(w.Text("Text3(1)"), "4521.00000");
  EXPECT_EQ(w.Text("Text4(1)"), "12.000");
  EXPECT_EQ(w.Text("Text5(1)"), "3.0000");
  EXPECT_EQ(w.Text("Text6(1)"), "4533.00000");
  EXPECT_EQ(w.Text("Text3(2)"), " 1.2345679");
  EXPECT_EQ(w.Text("Text6(2)"), "1.23456789");
  EXPECT_EQ(w.Text("Text6(3)"), "2.00000000");
  EXPECT_EQ(w.Text("Text9"), "  .01235");
  EXPECT_EQ(w.Text("Text10"), "       0");
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(w.Button(vm::ArrayName("Command1", i)).visible) << i;
  // Row 4 was cleared above and rows 5 to 8 were never filled. The button, the value box and the
  // label must all be hidden, or parts of an empty row would remain.
  for (int i = 4; i <= 8; ++i) {
    EXPECT_FALSE(w.Button(vm::ArrayName("Command1", i)).visible) << i;
    EXPECT_FALSE(w.Box(vm::ArrayName("Text6", i)).visible) << i;
    EXPECT_FALSE(w.Label(vm::ArrayName("Label2", i)).visible) << i;
  }
  // "Done" stays on reopening until Load DCO > Standard clears the marks.
  w.Press("Command1(2)");
  // Reopening fills the window again from the store. The button can still read "Done" only because
  // the mark is kept there and not just in the caption.
  t.app.Act("frmMain.Corrections");
  EXPECT_EQ(w.Button("Command1(2)").caption, "Done");
  EXPECT_EQ(w.Button("Command1(1)").caption, "Update");
  // A row that reappears is shown again.
  t.Row(5, 10, 0, 0, 0, 0, 0);
  // Row writes to the store alone, so the menu item has to run again before the window can show
  // row 5.
  t.app.Act("frmMain.Corrections");
  EXPECT_TRUE(w.Button("Command1(5)").visible);
}

// Every result has exactly the requested width. A value too small for the width becomes zero, and
// one too large changes to D form: 1.23e20 is written as .1230D+21, which is .1230 times 10 to the
// 21st. The letter E must not appear in either case.
TEST(Corrections, ExponentValuesShowInFixedPoint) {
  struct Case {
    double value;
    int w, d;
    const char* text;
  } cases[] = {
      {1.5e-16, 10, 75, ".000000000"},
      {-1.23456789e-20, 10, 7, "         0"},
      {1.23e20, 10, 75, " .1230D+21"},
      {2.5e15, 10, 7, " .2500D+16"},
      {3.34425e-10, 10, 75, ".000000000"},
      {0.0001234, 6, 4, " .0001"},
  };
  for (const Case& c : cases) {
    const std::string t = vm::FormatFixedNoExponent(c.value, static_cast<int16_t>(c.w), static_cast<int16_t>(c.d));
    EXPECT_EQ(t, c.text) << c.value;
    EXPECT_EQ(t.find('E'), std::string::npos) << c.value;
  }
  // Without a width, nothing is rounded away: 1.5e-16 keeps its digits behind the zeros. A
  // positive number has a blank where a negative one has its sign.
  EXPECT_EQ(vm::FixedNumberText(1.5e-16), " .00000000000000015");
  EXPECT_EQ(vm::FixedNumberText(-1.23e18), "-1230000000000000000");
  // A value that needs no exponent gets the same text as from NumberText.
  EXPECT_EQ(vm::FixedNumberText(0.35), vm::NumberText(0.35));
}

// The correction and standard-deviation boxes never show an exponent
// without a mantissa digit; what they show reads back as the value.
TEST(Corrections, SixCharacterBoxesShowWhatTheyCanHoldTruthfully) {
  // The whole part decides the form. -1234.5 is cut to "-1234.", which fills six characters.
  // -12345.6 would need seven for sign, digits and point, so it changes to D form with two
  // mantissa digits. The mantissa lies below 1, which is why -1.7e308 has the exponent 309.
  struct Case {
    int number;
    double correction, stdDev;
    const char* correctionText;
    const char* stdDevText;
  } cases[] = {
      {16, 123456.7, 0.05, " .12D+06", " .0500"},
      {19, 0.0012, 12, "12.000", " .12D+06"},  // T1: 120000 K
      {16, -1.7e308, 0, "-.17D+309", "0.0000"},
      {16, -12345.6, 1234.5, "-.12D+05", "1234.5"},
      {16, -1234.5, 0.0004, "-1234.", " .0004"},  // the integer digits fit: cut after the point
  };
  for (const Case& c : cases) {
    Results t;
    t.Row(1, c.number, 0, 1, c.correction, 1, c.stdDev);
    t.app.Act("frmMain.Corrections");
    const std::string corr = t.W().Text("Text4(1)"), sd = t.W().Text("Text5(1)");
    EXPECT_EQ(corr, c.correctionText) << c.correction;
    EXPECT_EQ(sd, c.stdDevText) << c.stdDev;
    // The boxes show the value times this factor, so the value to compare has to be scaled too: a
    // T1 deviation of 12 is 120000 in the box.
    const double f = vm::CorrectionUnitFactor(t.app.s, c.number);
    for (const auto& [text, value] : {std::pair{corr, c.correction * f}, std::pair{sd, c.stdDev * f}}) {
      std::string e = text;
      // Two mantissa digits lose some precision: 123456.7 is shown as 120000, off by 3456.7 where
      // about 6173 is allowed. The small fixed part covers values near zero, where a share of the
      // value would allow almost nothing.
      EXPECT_NEAR(vm::NumberValue(vm::DExpToE(e)), value, 0.05 * std::fabs(value) + 0.0001) << text;
    }
  }
}

// The name set by the fixture is cleared again. Both menu items must then leave no form behind at
// all, which is more than a hidden one.
TEST(Corrections, NoWindowWithoutAnOutputName) {
  Results t;
  t.app.s.files.DCOFileName.clear();
  t.app.Act("frmMain.Corrections");
  t.app.Act("frmMain.correlations");
  EXPECT_FALSE(t.app.FormExists("frmIOparms"));
  EXPECT_FALSE(t.app.FormExists("frmCorrel"));
}

TEST(Correlations, CellsAndHeadsFromTheLastRead) {
  Results t;
  vm::Store& s = t.app.s;
  // Before any correlation section: empty cells, but the window opens.
  t.app.Act("frmMain.correlations");
  // The reference is taken once and used after each later run of the menu item, so the window has
  // to be refilled in place and not replaced by a new form.
  vm::FormModel& w = t.app.Form("frmCorrel");
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.Caption(), "Correlations - algol.dco");
  EXPECT_EQ(w.Text("Text1(1)"), "");

  s.adjust.NumAdjusted = 3;
  s.adjust.AdjustedKeys[1] = 16;
  s.adjust.AdjustedKeys[2] = 19;
  s.adjust.AdjustedKeys[3] = 25;
  // If the count of 3 were ignored, this key would put a name into the fourth head, which the loop
  // below expects to be empty.
  s.adjust.AdjustedKeys[4] = 9;  // behind the count
  s.dcres.Correlation[1][1] = "  1.00000";
  s.dcres.Correlation[2][3] = "  -.34567";  // row 2, column 3
  t.app.Act("frmMain.correlations");
  EXPECT_EQ(w.Text("Text1(1)"), "  1.00000");
  EXPECT_EQ(w.Text("Text3(2)"), "  -.34567");  // box array 3 is column 3, element 2 row 2
  // This box is row 3, column 2, the mirror image of the cell filled above. It stays empty because
  // cells are shown as stored and not copied across the diagonal.
  EXPECT_EQ(w.Text("Text2(3)"), "");
  const char* heads[] = {"Inclin.", "T1", "M2 / M1"};
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(w.Label(vm::ArrayName("Label1", i)).caption, heads[i - 1]);
    EXPECT_EQ(w.Label(vm::ArrayName("Label2", i)).caption, heads[i - 1]);
  }
  for (int i = 4; i <= 10; ++i) EXPECT_EQ(w.Label(vm::ArrayName("Label1", i)).caption, "") << i;

  // More than ten adjusted: ten heads.
  s.adjust.NumAdjusted = 12;
  // The keys run from 9 to 20, so the tenth head belongs to number 18, g2. Keys 11 and 12 are
  // adjusted too but have no place in the window.
  for (int i = 1; i <= 12; ++i) s.adjust.AdjustedKeys[i] = static_cast<vm::int16>(i + 8);
  t.app.Act("frmMain.correlations");
  EXPECT_EQ(w.Label("Label1(10)").caption, "g2");
  EXPECT_FALSE(w.Labels().count("Label1(11)"));
}

// DC outputs read by the commands into a store whose windows are open.
struct ReadResults : Results {
  enum class By { Standard, Custom };
  // The base constructor has already installed the commands and set the output name. The work
  // folder is the fixture's temporary folder and the sample is stored there as algol.dco, so a
  // Standard read finds a file at once. The chooser is needed for the Custom reads.
  ReadResults() {
    vm::InstallChooser(app);
    app.main.SelectOption("Option2");
    app.s.files.WorkDir = dir.path();
    app.s.files.DCIFileName = "algol.dci";
    dir.write("algol.dco", Sample());
  }
  static std::string Sample() { return vm::ReadWholeFile(vmtest::FixtureDir() + "/dco/sample.dco"); }
  // Replaces the first occurrence only. If the text isn't found, the test is marked as failed but
  // the input still comes back unchanged, so a changed sample file shows up here and not as a
  // puzzling result later.
  static std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t k = text.find(from);
    EXPECT_NE(k, std::string::npos) << from;
    if (k != std::string::npos) text.replace(k, from.size(), to);
    return text;
  }
  // Load DCO > Standard of algol.dco, or Load DCO > Custom of `name`.
  void Read(By by, const std::string& name) {
    if (by == By::Standard) {
      app.Act("frmMain.StandardDCO");
      return;
    }
    // The menu item only opens the chooser; folder and name are then set as a user would, and
    // ChooserOk starts the read.
    app.Act("frmMain.CustomDCO");
    vm::Chooser(app).SetDirPath(dir.path());
    vm::Chooser(app).SetNameText(name);
    vm::ChooserOk(app);
  }
  // The sample read and shown in both windows, its first row (Inclin.) applied.
  void OpenWithFirstRowDone() {
    app.Act("frmMain.StandardDCO");
    // A failed ASSERT leaves only this method, not the calling test, which would carry on with a
    // fixture that is half set up.
    ASSERT_TRUE(msgs.shown.empty());
    app.Act("frmMain.Corrections");
    app.Act("frmMain.correlations");
    W().Press("Command1(1)");
    ASSERT_EQ(W().Button("Command1(1)").caption, "Done");
  }
  vm::FormModel& C() { return app.Form("frmCorrel"); }
};

// A second output: its first row and first adjusted key are Pot'l 1 (23), then L1.
std::string PotentialOutput() {
  // Each replacement has the same length as the text it replaces, so the columns behind it don't
  // move. The new row is consistent in itself: 4.5 + 0.0123 = 4.5123, the value Update must reach
  // later.
  std::string t = ReadResults::Replaced(ReadResults::Sample(), "01101 11110", "11111 11011");
  return ReadResults::Replaced(t, "16      0     85.2500000000      0.1234567000     85.3734567000      0.0512000000",
                               "23      0      4.5000000000      0.0123000000      4.5123000000      0.0010000000");
}

// The second output puts another parameter into row 1, which was already applied. If the old mark
// survived the read, the new row could not be applied; if the window kept its old text, the user
// would apply a row other than the one shown.
TEST(Corrections, EveryKeptReadRefillsTheOpenWindowsAndStartsTheMarksAfresh) {
  for (ReadResults::By by : {ReadResults::By::Standard, ReadResults::By::Custom}) {
    const bool standard = by == ReadResults::By::Standard;
    SCOPED_TRACE(standard ? "Load DCO > Standard" : "Load DCO > Custom");
    ReadResults t;
    t.OpenWithFirstRowDone();
    vm::Store& s = t.app.s;
    s.mp.Potential1 = 4.5;
    // Taken after the first output's Inclin. row was applied. It must not change again when the
    // new first row is applied.
    const double inclination = s.mp.XINCL;
    const std::string name = standard ? "algol.dco" : "second.dco";
    t.dir.write(name, PotentialOutput());
    const int activations = t.W().Activations();
    t.Read(by, name);
    // The message after the assertion is evaluated only on failure, when the list has at least one
    // entry, so shown[0] is valid there.
    ASSERT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
    EXPECT_EQ(t.W().Caption(), "I/O Parms - " + name);
    EXPECT_EQ(t.W().Label("Label2(1)").caption, "Pot'l 1");
    EXPECT_EQ(t.W().Text("Text3(1)"), " 4.5000000");
    EXPECT_EQ(t.W().Button("Command1(1)").caption, "Update");
    EXPECT_EQ(t.W().Activations(), activations);  // refilled, not brought to the front
    EXPECT_EQ(t.C().Caption(), "Correlations - " + name);
    EXPECT_EQ(t.C().Label("Label1(1)").caption, "Pot'l 1");
    EXPECT_EQ(t.C().Label("Label2(2)").caption, "L1");
    EXPECT_EQ(t.C().Label("Label1(3)").caption, "");
    // Update applies the row the window shows.
    t.W().Press("Command1(1)");
    EXPECT_DOUBLE_EQ(s.mp.XINCL, inclination);
    EXPECT_DOUBLE_EQ(s.mp.Potential1, 4.5123);
    EXPECT_EQ(t.W().Button("Command1(1)").caption, "Done");
  }
}

// The read starts the marks afresh in the store even though the window is hidden, so the row can
// be applied again once the window is reopened.
TEST(Corrections, AHiddenWindowIsNotBroughtBackByARead) {
  ReadResults t;
  t.OpenWithFirstRowDone();
  t.W().Hide();
  t.app.Act("frmMain.StandardDCO");
  EXPECT_FALSE(t.W().Shown());
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[1], 0);
}

// Copies the texts by box name, so the result stays as it was when the window is refilled. Colours
// and visibility are left out.
std::map<std::string, std::string> TextsOf(const vm::FormModel& w) {
  std::map<std::string, std::string> out;
  for (const auto& [name, box] : w.Texts()) out[name] = box.text;
  return out;
}

// What a read may change, to compare before and after a failed one.
struct DCOState {
  std::array<vm::int16, 21> numbers;
  std::array<double, 21> corrections;
  std::array<vm::int16, 16> marks;
  std::vector<std::vector<std::string>> correlation;
  double wres;
  vm::int16 numAdjusted, ifvc1, ifvc2, nlc, curves;
  std::array<vm::int16, 16> adjusted;
  std::array<double, 8> l2;
  std::string name;
  static DCOState Of(const vm::Store& s) {
    const vm::DCResults& d = s.dcres;
    // The values must follow the order in which the members are declared. The empty braces stand
    // for `adjusted`, which is filled below with the first 16 keys.
    DCOState x{d.DCParamNumbers, d.DCCorrections, d.CorrectionApplied, d.Correlation, d.DCWres,
               s.adjust.NumAdjusted, s.dc.IFVC1, s.dc.IFVC2, s.dc.NLC, s.curves.NumLCCurves,
               {}, s.curves.CurveL2, s.files.DCOFileName};
    std::copy(s.adjust.AdjustedKeys.begin(), s.adjust.AdjustedKeys.begin() + 16, x.adjusted.begin());
    return x;
  }
  // Compares every member, the doubles exactly. A NaN is unequal to itself, so a state holding one
  // would never match its own copy.
  bool operator==(const DCOState&) const = default;
};

// The cases fail at different stages: before any content is read, on a file of the wrong kind, on
// a bad number, and after table rows were taken in. The last ones show that a read must not leave
// part of its values in the store.
TEST(Corrections, AFailedReadLeavesResultsNameMarksAndWindowsAsTheyWere) {
  using By = ReadResults::By;
  const std::string row1 = "16      0     85.2500000000      0.1234567000     85.3734567000      0.0512000000";
  struct Case {
    const char* what;
    By by;
    std::string file;     // what algol.dco (Standard) or picked.dco (Custom) holds; "-" for none
    std::string message;
  } cases[] = {
      {"missing file", By::Custom, "-", "Error 53: File not found."},
      {"the DC input file", By::Custom, vm::ReadWholeFile(vmtest::FixtureDir() + "/dci/full.dci"),
       "Sorry, picked.dco holds no DC output.  Please choose the output file of a DC run."},
      {"a correction of NaN", By::Custom,
       ReadResults::Replaced(ReadResults::Sample(), "0.0500000000", "         NaN"),
       "Error 321: Invalid file format.  Line 27, the correction of table row 4, holds \"NaN\" instead of a number "
       "(a fit that diverged or overflowed)."},
      {"an NLC of *", By::Standard, ReadResults::Replaced(ReadResults::Sample(), "   1      0      2", "   1      0      *"),
       "Error 321: Invalid file format.  Line 6, NLC, holds \"*\" instead of a number (a fit that diverged or "
       "overflowed)."},
      {"a table of 21 rows after the rows were read", By::Standard,
       ReadResults::Replaced(ReadResults::Sample(), row1, [&] {
         std::string rows = row1;
         // With the original row this makes 21 rows in one block. The row arrays have elements 0
         // to 20 and rows count from 1, so row 21 has no place.
         for (int i = 0; i < 20; ++i) rows += "\n" + row1;
         return rows;
       }()),
       "Error 9: Subscript out of range."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ReadResults t;
    t.OpenWithFirstRowDone();
    const std::string file = c.by == By::Standard ? "algol.dco" : "picked.dco";
    // For "-" nothing is written, so the chooser is given the name of a file that doesn't exist.
    if (c.file != "-") t.dir.write(file, c.file);
    vm::Store& s = t.app.s;
    // Cleared so that the -1 expected below can come only from this read.
    s.LoadFailed = 0;
    // The first row is already applied at this point, so the copy includes a set mark, and a read
    // that cleared the marks before failing would be noticed.
    const DCOState before = DCOState::Of(s);
    const auto boxes = TextsOf(t.W());
    const auto cells = TextsOf(t.C());
    t.Read(c.by, file);
    // Comparing the whole list also ensures that the failure is reported once and not by several
    // layers.
    EXPECT_EQ(t.msgs.shown, std::vector<std::string>{c.message});
    EXPECT_TRUE(DCOState::Of(s) == before);
    EXPECT_EQ(s.files.DCOFileName, "algol.dco");
    EXPECT_EQ(s.LoadFailed, -1);
    EXPECT_EQ(s.DCOReadFailed, -1);
    EXPECT_EQ(t.W().Caption(), "I/O Parms - algol.dco");
    EXPECT_EQ(t.C().Caption(), "Correlations - algol.dco");
    EXPECT_EQ(TextsOf(t.W()), boxes);
    EXPECT_EQ(TextsOf(t.C()), cells);
    // The menu shows the old results under their own name, the applied row still done.
    t.app.Act("frmMain.Corrections");
    EXPECT_EQ(t.W().Caption(), "I/O Parms - algol.dco");
    EXPECT_EQ(t.W().Button("Command1(1)").caption, "Done");
  }
}

// The chooser moves to the refused file's folder; the old output and the
// DC input stay where they were read from.
TEST(Corrections, AFailedCustomReadFromAnotherFolderLeavesTheWorkFolder) {
  ReadResults t;
  t.OpenWithFirstRowDone();
  const std::string other = t.dir.path() + "/other";
  std::filesystem::create_directory(other);
  t.dir.write("other/input.dci", " 1111 1111 1111111 01110 11011 11111 01111 1 1 1  .100D-02\n");
  t.app.Act("frmMain.CustomDCO");
  vm::Chooser(t.app).SetDirPath(other);
  vm::Chooser(t.app).SetNameText("input.dci");
  vm::ChooserOk(t.app);
  ASSERT_EQ(t.msgs.shown.size(), 1u);
  // Had the work folder moved along with the chooser, the Standard read below would look for
  // algol.dco in a folder that holds only input.dci.
  EXPECT_EQ(t.app.s.files.WorkDir, t.dir.path());
  // The list keeps earlier messages, so the refusal has to be removed before checking that the
  // next read reports nothing.
  t.msgs.shown.clear();
  t.app.Act("frmMain.StandardDCO");
  EXPECT_TRUE(t.msgs.shown.empty()) << t.msgs.shown[0];
  // The first row was marked before, so a cleared mark shows that the Standard read really took
  // place.
  EXPECT_EQ(t.app.s.dcres.CorrectionApplied[1], 0);
}

// Each window is opened before its own Print item is used. The printer records form names in
// order, so the comparison also catches a menu that prints the other window.
TEST(Corrections, PrintMenusPrintTheirWindows) {
  Results t;
  t.app.Act("frmMain.Corrections");
  t.app.Act("frmIOparms.Print");
  t.app.Act("frmMain.correlations");
  t.app.Act("frmCorrel.Print");
  EXPECT_EQ(t.printer.printed, (std::vector<std::string>{"frmIOparms", "frmCorrel"}));
}

}  // namespace

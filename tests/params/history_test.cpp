/*
 * Checks the two-generation parameter history: saving before each run shifts the previous snapshot
 * to the older one and stores the current model, and reverting copies the older one back into the
 * model and its text fields. The first tests run on a bare store that holds just those fields, so
 * they call the history functions directly and must fill both generations with InitPrevParms
 * first. The later ones go through the main window, where a DC input load fills the generations
 * or, in one test, they start empty. Values derived from a generation number let a test tell which
 * snapshot came back.
 */
#include "params/history.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/app.h"
#include "mainwin/mainwindow.h"
#include "params/dcifile.h"
#include "params/fieldmap.h"
#include "params/readparms.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

namespace {

// The controls follow the order in which SetModel assigns the scalars, from A in Text35 to DPERDT
// in Text31. The history arrays use the same order, so A is slot 0, RM slot 16 and DPERDT slot 20.
const char* const kScalarFields[] = {"Text35", "Text34", "Text30", "Text36", "Text37", "Text13", "Text38",
                                     "Text39", "Text40", "Text41", "Text42", "Text43", "Text44", "Text45",
                                     "Text46", "Text47", "Text48", "Text10", "Text11", "Text12", "Text31"};

// A store with only the 21 fields the revert writes, and no field rules.
struct BareHistory : ::testing::Test {
  vm::App app;
  void SetUp() override {
    for (const char* c : kScalarFields) app.main.AddText(c, "");
  }
  // A distinct model per generation g.
  void SetModel(double g) {
    vm::ModelParameters& m = app.s.mp;
    m.A = 10 + g;
    m.E = 0.01 * g;
    m.PER = 90 + g;
    m.F1 = 1 + g / 10;
    m.F2 = 1 - g / 10;
    m.PSHIFT = g / 100;
    m.VGA = -g;
    m.XINCL = 80 + g;
    m.GR1 = 0.3 + g / 100;
    m.GR2 = 0.31 + g / 100;
    m.TAVH = 5000 + g;
    m.TAVC = 4000 + g;
    m.ALB1 = 0.5 + g / 100;
    m.ALB2 = 0.6 + g / 100;
    m.Potential1 = 3 + g;
    m.Potential2 = 4 + g;
    m.RM = 0.5 + g / 10;
    m.HJD0 = 2451000 + g;
    m.PERIOD = 1 + g;
    m.DPDT = g * 1e-10;
    m.DPERDT = g * 1e-12;
    // Stars, spots and curves count from 1, so element 0 of each array is left alone. Mixing star
    // and k into the values exposes a mixed-up index: for g = 0, latitude [2][10] is 0 + 2 + 0.1 =
    // 2.1, while [1][10] is 1.1.
    for (int star = 1; star <= 2; ++star)
      for (int k = 1; k <= 10; ++k) {
        app.s.spots.SpotLatitude[star][k] = g + star + k / 100.0;
        app.s.spots.SpotLongitude[star][k] = g + 2 * star;
        app.s.spots.SpotRadius[star][k] = g / 10 + k;
        app.s.spots.SpotTempFactor[star][k] = g / 100 + star;
      }
    for (int r = 1; r <= 7; ++r) {
      app.s.curves.CurveL1[r] = g + r;
      app.s.curves.CurveL2[r] = g - r;
      app.s.curves.CurveX1[r] = g / 10 + r;
      app.s.curves.CurveX2[r] = g / 20 + r;
      app.s.curves.CurveY1[r] = 100 + g;  // not tracked
    }
  }
  // Samples the model instead of comparing all of it. The picks include the last spot of star 2
  // and the last curve, which a copy loop that ends too early would miss.
  void ExpectModel(double g) {
    const vm::ModelParameters& m = app.s.mp;
    EXPECT_DOUBLE_EQ(m.A, 10 + g);
    EXPECT_DOUBLE_EQ(m.E, 0.01 * g);
    EXPECT_DOUBLE_EQ(m.F1, 1 + g / 10);
    EXPECT_DOUBLE_EQ(m.F2, 1 - g / 10);
    EXPECT_DOUBLE_EQ(m.TAVC, 4000 + g);
    EXPECT_DOUBLE_EQ(m.RM, 0.5 + g / 10);
    EXPECT_DOUBLE_EQ(m.DPERDT, g * 1e-12);
    EXPECT_DOUBLE_EQ(app.s.spots.SpotLatitude[2][10], g + 2 + 0.1);  // spots 7 to 10 too
    EXPECT_DOUBLE_EQ(app.s.spots.SpotTempFactor[1][7], g / 100 + 1);
    EXPECT_DOUBLE_EQ(app.s.curves.CurveL1[7], g + 7);
    EXPECT_DOUBLE_EQ(app.s.curves.CurveX2[1], g / 20 + 1);
  }
};

// After InitPrevParms both generations hold V0. Run 1 shifts V0 onto V0, and run 2 leaves older =
// V0 and prev = V1. The revert therefore skips V1 and the unsaved V2 and returns to V0.
TEST_F(BareHistory, TwoRunsThenRevertGivesTheInputOfTheFirstRun) {
  SetModel(0);
  vm::InitPrevParms(app);
  vm::SaveParmHistory(app);  // run 1 with V0
  SetModel(1);               // corrections applied
  vm::SaveParmHistory(app);  // run 2 with V1
  SetModel(2);
  vm::RevertParms(app);
  ExpectModel(0);
  // The revert also sets prev back to the older generation, so both now hold A = 10 + 0. That is
  // why a second revert has no further effect and the next save shifts V0, not V1, into older.
  EXPECT_DOUBLE_EQ(app.s.history.prev[0], 10);
  EXPECT_DOUBLE_EQ(app.s.history.older[0], 10);
  EXPECT_DOUBLE_EQ(app.s.curves.CurveY1[3], 102);  // untracked values stay
  // A second revert changes nothing.
  vm::RevertParms(app);
  ExpectModel(0);
  // A run after a revert starts from there.
  SetModel(3);
  vm::SaveParmHistory(app);
  // The save moves prev (10) to older and stores the current A, 10 + 3 = 13.
  EXPECT_DOUBLE_EQ(app.s.history.prev[0], 13);
  EXPECT_DOUBLE_EQ(app.s.history.older[0], 10);
}

TEST_F(BareHistory, SaveShiftsEveryTrackedValueOneGeneration) {
  SetModel(5);
  vm::InitPrevParms(app);
  SetModel(6);
  vm::SaveParmHistory(app);
  // Prev must now hold generation 6 and older generation 5. RM, for example, is 0.5 + 6/10 in one
  // and 0.5 + 5/10 in the other.
  const vm::ParameterHistory& h = app.s.history;
  EXPECT_DOUBLE_EQ(h.prev[16], 0.5 + 0.6);   // RM
  EXPECT_DOUBLE_EQ(h.older[16], 0.5 + 0.5);
  EXPECT_DOUBLE_EQ(h.prev[20], 6e-12);       // DPERDT
  EXPECT_DOUBLE_EQ(h.SpotRadPrev[2][9], 0.6 + 9);
  EXPECT_DOUBLE_EQ(h.SpotRadOlder[2][9], 0.5 + 9);
  EXPECT_DOUBLE_EQ(h.L2Prev[4], 6 - 4);
  EXPECT_DOUBLE_EQ(h.X1Older[6], 0.5 + 6);
}

TEST_F(BareHistory, RevertWritesTheFieldsInTheirForms) {
  vm::ModelParameters& m = app.s.mp;
  m = {};
  m.A = 12.5;
  m.E = 0.05;
  m.PER = 95.5;
  m.F1 = 1;
  m.F2 = 1;
  m.PSHIFT = 0.0125;
  m.VGA = -36.02;
  m.XINCL = 85.25;
  m.GR1 = 0.32;
  m.GR2 = 1;
  m.TAVH = 5300;
  m.TAVC = 4521;
  m.ALB1 = 0.5;
  m.ALB2 = 1;
  m.Potential1 = 3.750021;
  m.Potential2 = 9.0092;
  m.RM = 0.76115;
  m.HJD0 = 7522.664328;
  m.PERIOD = 232.5;
  m.DPDT = 3.34425e-10;
  m.DPERDT = 0;
  // With both generations equal to the current model, the revert leaves the numbers as they are,
  // and the texts alone show its formatting.
  vm::InitPrevParms(app);
  vm::RevertParms(app);
  // Each field has its own width and number of decimals, and values below one lose the leading
  // zero (0.05 becomes "  .050"). TAVH gets two decimals but TAVC three. Potential1 is rounded
  // from 3.750021 to 3.7500. DPDT uses a D exponent with a mantissa below one, so 3.34425e-10 is
  // .334425D-09, rounded to .33443D-09. PERIOD keeps just the digits it needs.
  const std::pair<const char*, const char*> shown[] = {
      {"Text35", "   12.5000"}, {"Text34", "  .050"},     {"Text30", "    95.500000"}, {"Text36", "    1.0000"},
      {"Text37", "    1.0000"}, {"Text13", "     .0125"}, {"Text38", "  -36.0200"},    {"Text39", "   85.250"},
      {"Text40", "   .320"},    {"Text41", "  1.000"},    {"Text42", "5300.00"},       {"Text43", "4521.000"},
      {"Text44", "   .500"},    {"Text45", "  1.000"},    {"Text46", " 3.7500"},       {"Text47", " 9.0092"},
      {"Text48", "    .76115"}, {"Text10", "    7522.664328"}, {"Text11", " 232.5"},  {"Text12", "  .33443D-09"},
      {"Text31", "  .00000D+00"},
  };
  for (const auto& [control, text] : shown) EXPECT_EQ(app.main.Text(control), text) << control;
}

// ---- Through the main window -------------------------------------------------

struct WindowHistory : MainFixture, ::testing::Test {
  void SetUp() override {
    dir.write("full.dci", vmtest::DCIFixture("full.dci"));
    // A failed load is fatal here, so GoogleTest skips the test body instead of comparing against
    // an unloaded model.
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  }
};

TEST_F(WindowHistory, RevertAfterTwoRunsRestoresTheLoadedModelAndItsFields) {
  vm::Store& s = app.s;
  // The load has already filled both generations, so this save shifts the loaded model into older
  // and stores it again in prev. The save for run 2 then moves that copy to older, which is what
  // the revert reads. A goes 12.5, 13.5, 14.5 and back to 12.5.
  vm::SaveParmHistory(app);  // run 1
  s.mp.A += 1;
  s.mp.XINCL = 86.5;
  s.mp.TAVC = 4900;
  s.spots.SpotLatitude[1][1] = 0.1;
  s.curves.CurveL1[3] = 9;
  vm::SaveParmHistory(app);  // run 2
  s.mp.A += 1;
  s.mp.XINCL = 87.5;
  s.curves.CurveL1[3] = 10;
  app.main.SetText("Text33", "50");    // not tracked: stays
  app.main.SetText("Text39", "77.7");  // an edit not copied into the variables
  app.Act("frmMain.revert");
  EXPECT_DOUBLE_EQ(s.mp.A, 12.5);
  EXPECT_DOUBLE_EQ(s.mp.XINCL, 85.25);
  EXPECT_DOUBLE_EQ(s.mp.TAVC, 4800);
  EXPECT_DOUBLE_EQ(s.mp.Potential1, 4.5);
  EXPECT_DOUBLE_EQ(s.mp.RM, 0.5);
  EXPECT_DOUBLE_EQ(s.spots.SpotLatitude[1][1], 1.5708);
  EXPECT_DOUBLE_EQ(s.curves.CurveL1[3], 8.12345);
  EXPECT_EQ(app.main.Text("Text35"), "   12.5000");
  // The typed 77.7 is overwritten too, because the revert writes the field from the restored 85.25
  // whatever text it held.
  EXPECT_EQ(app.main.Text("Text39"), "   85.250");
  EXPECT_EQ(app.main.Text("Text43"), "4800.000");
  EXPECT_EQ(app.main.Text("Text33"), "50");
  EXPECT_EQ(app.main.Box("Text39").color, vm::kBlue);
}

// A revert to a generation that holds no parameters would zero the model:
// it says there is nothing to revert to and changes nothing. Two standard
// runs after a save give it the first run's input.
TEST(RevertWithoutAGeneration, SaysSoAndChangesNothing) {
  // Neither case calls InitPrevParms or loads a file, so the generations start empty. A single
  // save shifts the empty prev into older and fills prev alone, which still leaves the revert
  // without a source.
  const struct { const char* what; int runs; } cases[] = {
      {"nothing loaded and no run", 0},
      {"a save and one standard run", 1},
  };
  for (const auto& c : cases) {
    MainFixture f;
    f.app.main.SetText("Text39", "85.5");
    ASSERT_TRUE(vm::ReadParmsFromForm(f.app));  // what a DC save copies
    for (int k = 0; k < c.runs; ++k) vm::SaveParmHistory(f.app);
    // Done before the snapshot, so the colours in boxes are the ones in place right before the
    // revert, and any recolouring by it shows up as a difference.
    vm::ClearEditMarks(f.app);
    const std::map<std::string, vm::TextBox> boxes = f.app.main.Texts();
    const vm::ModelParameters before = f.app.s.mp;
    f.app.Act("frmMain.revert");
    ASSERT_EQ(f.msgs.shown, std::vector<std::string>{vm::kNothingToRevert}) << c.what;
    for (const char* field : kScalarFields) {
      // DoubleVar finds the model value that belongs to a control name, so one list covers values,
      // texts and colours. Exact equality fits because nothing may be written at all.
      EXPECT_EQ(*vm::DoubleVar(f.app.s.mp, field), *vm::DoubleVar(before, field)) << c.what << " " << field;
      EXPECT_EQ(f.app.main.Text(field), boxes.at(field).text) << c.what << " " << field;
      EXPECT_EQ(f.app.main.Box(field).color, boxes.at(field).color) << c.what << " " << field;
    }
  }
  MainFixture f;
  f.app.main.SetText("Text39", "85.5");
  ASSERT_TRUE(vm::ReadParmsFromForm(f.app));
  // This save leaves older empty and puts 85.5 in prev. The second save moves 85.5 to older and
  // stores 86, so the revert gives 85.5 and discards both 86 and 87.
  vm::SaveParmHistory(f.app);  // run 1 with 85.5
  f.app.s.mp.XINCL = 86;
  vm::SaveParmHistory(f.app);  // run 2
  f.app.s.mp.XINCL = 87;
  f.app.Act("frmMain.revert");
  EXPECT_TRUE(f.msgs.shown.empty());
  EXPECT_EQ(f.app.s.mp.XINCL, 85.5);
  EXPECT_EQ(f.app.main.Text("Text39"), "   85.500");
}

// Loading alone must make a revert possible: no run is saved here, yet older already holds the
// loaded model. The texts appear in the revert's own forms, such as HJD0 with six decimals.
TEST_F(WindowHistory, RevertDirectlyAfterALoadShowsTheLoadedValues) {
  app.Act("frmMain.revert");
  EXPECT_DOUBLE_EQ(app.s.mp.HJD0, 2451234.5678);
  EXPECT_EQ(app.main.Text("Text10"), " 2451234.567800");
  EXPECT_EQ(app.main.Text("Text12"), "  .33442D-09");
  EXPECT_EQ(app.main.Text("Text11"), " 1.23456");
}

}  // namespace

// Critical Roche potentials, their window and the writers' potential check.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "mainwin/mainwindow.h"
#include "params/critpot.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// ----------------------------------------------------------------- the limits

struct LimitCase {
  // The tolerance is absolute; 0.0 asks for the exact value.
  double q, inner, outer, tolerance;
};

// The expected limits are quoted to five decimals, so 5e-6 is half a unit of the last place. For q
// = 1 the inner limit is the plain sum of its row: 0.91495 + 1.42181 + 1.41326 = 3.75002.
TEST(CritPotentials, WorkedValues) {
  const LimitCase cases[] = {
      {1.0, 3.75002, 3.20665, 5e-6},
      {0.76115, 3.35012, 2.91851, 5e-6},
      {0.3, 2.46622, 2.27912, 5e-6},
      // q = 0 leaves the constant term of row 1.
      {0.0, 1.48150847025388, 1.48175483445228, 0.0},
  };
  for (const LimitCase& c : cases) {
    SCOPED_TRACE(c.q);
    EXPECT_NEAR(InnerCritPotential(c.q), c.inner, c.tolerance);
    EXPECT_NEAR(OuterCritPotential(c.q), c.outer, c.tolerance);
  }
}

// Each break belongs to the lower row: evaluated with that row's
// coefficients, and just above it with the next row's.
TEST(CritPotentials, BreaksTakeTheLowerRow) {
  // Coefficients of K * q + M * sqrt(q) + O. Five rows serve four breaks: row k holds up to and
  // including break k, and the last row holds beyond 0.63 for the inner and 0.59 for the outer
  // limit.
  struct Row { double K, M, O; };
  const Row inner[5] = {{1.61382772497517, 1.01395422460835, 1.48150847025388},
                        {1.11835231174268, 1.23876978855182, 1.45556761043375},
                        {0.968156478385169, 1.35895881062376, 1.43138322470368},
                        {0.928266845497837, 1.40504731677384, 1.41816389613194},
                        {0.914951773337698, 1.42181269819429, 1.41326009706439}};
  const Row outer[5] = {{0.968753055978353, 1.0093389304634, 1.48175483445228},
                        {0.540175637097281, 1.20186866535839, 1.45974914068867},
                        {0.678175373892653, 1.0670957658226, 1.49225667479277},
                        {0.562970788170044, 1.16461229361676, 1.47234445857828},
                        {0.675117982226176, 0.994748339975822, 1.53678243122132}};
  // The comparisons below are exact, so this must do its arithmetic in the same order as the
  // functions under test; a regrouped sum could differ in the last bit.
  auto f = [](const Row& r, double q) { return r.K * q + r.M * std::sqrt(q) + r.O; };
  // The two limits change rows at different places. For q = 0.17 the inner limit already uses row
  // 2, as 0.17 is above 0.16, while the outer one still uses row 1.
  const double innerBreaks[4] = {0.05, 0.16, 0.28, 0.63};
  const double outerBreaks[4] = {0.05, 0.18, 0.25, 0.59};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    const double qi = innerBreaks[k], qo = outerBreaks[k];
    EXPECT_EQ(InnerCritPotential(qi), f(inner[k], qi));
    // 1e-9 is enough to pass the break. A test with < in place of <= would fail at the break
    // itself, not here.
    EXPECT_EQ(InnerCritPotential(qi + 1e-9), f(inner[k + 1], qi + 1e-9));
    EXPECT_EQ(OuterCritPotential(qo), f(outer[k], qo));
    EXPECT_EQ(OuterCritPotential(qo + 1e-9), f(outer[k + 1], qo + 1e-9));
  }
  // Above q = 1 the last row still applies.
  EXPECT_EQ(InnerCritPotential(2.5), f(inner[4], 2.5));
  EXPECT_EQ(OuterCritPotential(2.5), f(outer[4], 2.5));
}

TEST(CritPotentials, WindowTexts) {
  // The fill factor is (inner - potential) / (inner - outer): (3.75002 - 3.5) / (3.75002 -
  // 3.20665) = 0.4601. The texts have four decimals, a leading blank and no zero before the point.
  const CritPotTexts t = CritPotWindowTexts(1.0, 3.5, 3.5);
  EXPECT_EQ(t.inner, " 3.7500");
  EXPECT_EQ(t.outer, " 3.2066");
  EXPECT_EQ(t.fill1, " .4601");
  EXPECT_EQ(t.fill2, " .4601");
  // At the inner limit the fill factor is 0, at the outer one 1, inside the lobe negative.
  const CritPotTexts u = CritPotWindowTexts(0.3, InnerCritPotential(0.3), OuterCritPotential(0.3));
  // The texts for exactly 0 and 1 come without the leading blank that .4601 has.
  EXPECT_EQ(u.fill1, "0.0000");
  EXPECT_EQ(u.fill2, "1.0000");
  // (2.46622 - 3) / (2.46622 - 2.27912) is about -2.85, so a star well inside its lobe gives a
  // value far below zero.
  EXPECT_EQ(CritPotWindowTexts(0.3, 3.0, 3.0).fill1.substr(0, 2), "-2");
  // q = 0 is computed (the two limits differ by more than 1e-10).
  EXPECT_EQ(CritPotWindowTexts(0.0, 1.0, 1.0).inner, " 1.4815");
}

// The limits need the square root of q, so there is nothing to show below zero. The fill factors
// go empty too, although the potentials given are usable.
TEST(CritPotentials, NegativeMassRatioGivesEmptyBoxes) {
  const CritPotTexts t = CritPotWindowTexts(-0.5, 3.0, 3.0);
  EXPECT_EQ(t.inner, "");
  EXPECT_EQ(t.outer, "");
  EXPECT_EQ(t.fill1, "");
  EXPECT_EQ(t.fill2, "");
}

// ----------------------------------------------------------------- the check

const char kOuterLC[] =
    "  This would result in the star(s) overflowing the outer envelope, which is unphysical.  "
    "Therefore, you need to raise potential Omega 1 -- consult the values on the Crit.Pot'ls page.";
// The DC wording differs from the LC one in "star" for "star(s)"; the dc argument of the check
// chooses between them.
const char kOuterDC[] =
    "  This would result in the star overflowing the outer envelope, which is unphysical.  Therefore, "
    "you need to raise potential Omega 1 -- consult the values on the Crit.Pot'ls page.";
const char kMode3[] =
    "  This would give a detached system, contrary to your mode 3 (overcontact). Therefore, you need to "
    "lower potential Omega 1 - consult values on the Crit.Pot'ls page.";
const char kMode2[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 2 (detached).  "
    "Therefore, you need to raise potential Omega 1 - consult the values on the Crit.Pot'ls page.";
// Asks for potential 2 to be raised because in mode 4 the check sets potential 1 itself. Mode 5
// below is the mirror image.
const char kMode4[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 4 (semidetached with "
    "star 1 filling its Roche lobe).  Therefore, you need to raise potential Omega 2 - consult the values "
    "on the Crit.Pot'ls page.";
const char kMode5[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 5 (semidetached with "
    "star 2 filling its Roche lobe).  Therefore, you need to raise potential Omega 1 - consult the values "
    "on the Crit.Pot'ls page.";

// q = 1: inner 3.75002 ("3.7500"), outer 3.20665 ("3.2066").
const double kInner1 = InnerCritPotential(1.0);

// One run of the check at q = 1. adjusted1 and adjusted2 say for which stars the callback is
// expected, and this can be so even when the check then refuses.
struct CheckCase {
  const char* name;
  int mode;
  double p1, p2;
  bool dc;
  std::string message;      // "" = pass
  bool adjusted1, adjusted2;
};

// The rows fix the order of the steps. The outer limit comes first and refuses before anything is
// adjusted: mode 4 with 4.0 and 3.1 names star 2 and sets nothing. Then modes 4 to 6 set the
// lobe-filling star to the inner limit, and the other star is tested after that, so mode 4 with
// 3.6 and 3.7 is both adjusted and refused. A potential within 1e-4 of the limit is left alone.
TEST(PotentialCheck, ModeTable) {
  const std::string in = "(3.7500)", out = "(3.2066)";
  const CheckCase cases[] = {
      {"outer star 1, LC", 2, 3.0, 4.0, false,
       "The potential of Star 1 (3) is less than the outer critical potential " + out + "." + kOuterLC, false,
       false},
      {"outer star 1, DC", 2, 3.0, 4.0, true,
       "The potential of Star 1 (3) is less than the outer critical potential " + out + "." + kOuterDC, false,
       false},
      {"outer star 2 first in mode 4 (no adjustment)", 4, 4.0, 3.1, false,
       "The potential of Star 2 (3.1) is less than the outer critical potential " + out + "." + kOuterLC, false,
       false},
      {"outer limit in mode -1", -1, 3.2, 5.0, false,
       "The potential of Star 1 (3.2) is less than the outer critical potential " + out + "." + kOuterLC, false,
       false},
      {"mode -1 meets the outer limit only", -1, 9.0, 9.0, false, "", false, false},
      {"mode 0 meets the outer limit only", 0, 9.0, 3.3, false, "", false, false},
      {"mode 3 above the inner limit", 3, 3.8, 3.8, false,
       "The potentials of both Stars 1 & 2 (3.8) are greater than the inner critical potential " + in + "." +
           kMode3,
       false, false},
      {"mode 1 uses the mode-3 text", 1, 3.9, 3.9, true,
       "The potentials of both Stars 1 & 2 (3.9) are greater than the inner critical potential " + in + "." +
           kMode3,
       false, false},
      {"mode 3 at the inner limit passes", 3, kInner1, kInner1, false, "", false, false},
      {"mode 3 between the limits passes", 3, 3.5, 3.5, false, "", false, false},
      {"mode 2 star 1 inside", 2, 3.5, 4.0, false,
       "The potential of Star 1 (3.5) is less than the inner critical potential " + in + "." + kMode2, false,
       false},
      {"mode 2 star 2 inside", 2, 4.0, 3.7, false,
       "The potential of Star 2 (3.7) is less than the inner critical potential " + in + "." + kMode2, false,
       false},
      {"mode 2 at the inner limit passes", 2, kInner1, kInner1, false, "", false, false},
      {"mode 4 sets potential 1, star 2 fine", 4, 5.0, 4.0, false, "", true, false},
      {"mode 4 within 1e-4 is left alone", 4, kInner1 + 0.00009, 4.0, false, "", false, false},
      {"mode 4 star 2 inside: adjusted, then refused", 4, 3.6, 3.7, false,
       "The potential of Star 2 (3.7) is less than the inner critical potential " + in + "." + kMode4, true,
       false},
      {"mode 5 sets potential 2", 5, 4.0, 5.0, false, "", false, true},
      {"mode 5 star 1 inside", 5, 3.6, 5.0, false,
       "The potential of Star 1 (3.6) is less than the inner critical potential " + in + "." + kMode5, false,
       true},
      {"mode 6 sets both, never refuses", 6, 3.3, 7.0, false, "", true, true},
      {"mode 6 within 1e-4 both", 6, kInner1 - 0.00009, kInner1 + 0.00009, false, "", false, false},
  };
  for (const CheckCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Built anew for each row, since the callback changes the potentials.
    ModelParameters mp;
    mp.MODE = static_cast<int16>(c.mode);
    mp.RM = 1.0;
    mp.Potential1 = c.p1;
    mp.Potential2 = c.p2;
    std::vector<int> adjusted;
    // Plays the caller's part: it notes the star and writes the value back into the parameters
    // being checked. The value must be the full inner limit, not the four decimals that the
    // messages show.
    auto adjust = [&](int star, double value) {
      adjusted.push_back(star);
      EXPECT_EQ(value, kInner1);
      (star == 1 ? mp.Potential1 : mp.Potential2) = value;
    };
    const std::optional<std::string> r = RunPotentialCheck(mp, c.dc, adjust);
    EXPECT_EQ(r.value_or(""), c.message);
    std::vector<int> expected;
    if (c.adjusted1) expected.push_back(1);
    if (c.adjusted2) expected.push_back(2);
    // Comparing the whole vector also fixes the order, star 1 before star 2, and that no star is
    // set twice.
    EXPECT_EQ(adjusted, expected);
  }
}

TEST(PotentialCheck, NegativeMassRatioIsRefused) {
  ModelParameters mp;
  mp.MODE = 2;
  mp.RM = -0.4;
  // 5 is well above both limits of an ordinary ratio such as q = 1, so the refusal has to come
  // from the sign of q.
  mp.Potential1 = mp.Potential2 = 5;
  bool called = false;
  const auto r = RunPotentialCheck(mp, false, [&](int, double) { called = true; });
  ASSERT_TRUE(r.has_value());
  // Numbers in the messages have no zero before the point, so -0.4 reads -.4.
  EXPECT_NE(r->find("(-.4)"), std::string::npos) << *r;
  EXPECT_NE(r->find("negative"), std::string::npos) << *r;
  EXPECT_FALSE(called);
}

TEST(PotentialCheck, ModesFourToSixRefuseAMassRatioWhoseLimitsCross) {
  // Below q of about 2.65e-4 the inner limit lies below the outer one, and
  // in places up to about 3.9e-4 its seven-character field text does: a
  // potential set to the inner limit would fail the next save's outer test.
  struct Case { int mode; double q; bool refused; };
  // At q = 3e-4 the inner limit is 1.499555 and the outer 1.499528, but the field would show
  // 1.4995, which is below the outer limit, so mode 6 refuses. At 4e-4 the text 1.5024 stays above
  // 1.50233 and passes. Modes 2 and 0 accept q = 0 because they set no potential.
  const Case cases[] = {{4, 0, true},      {5, 0, true},      {6, 1e-4, true},  {6, 3e-4, true},
                        {5, 4e-4, false}, {4, 0.5, false}, {2, 0, false},    {0, 0, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode) + ", q " + std::to_string(c.q));
    ModelParameters mp;
    mp.MODE = static_cast<int16>(c.mode);
    mp.RM = c.q;
    mp.Potential1 = mp.Potential2 = 5;
    bool called = false;
    const auto r = RunPotentialCheck(mp, true, [&](int star, double v) {
      called = true;
      (star == 1 ? mp.Potential1 : mp.Potential2) = v;
    });
    EXPECT_EQ(r.has_value(), c.refused) << r.value_or("");
    if (c.refused && r) {
      EXPECT_EQ(r->rfind("Sorry, the mass ratio M2/M1 (", 0), 0u) << *r;
      EXPECT_NE(r->find("is too small for mode " + std::to_string(c.mode)), std::string::npos) << *r;
      // The refusal must come before the callback, or the caller would be left with a potential it
      // cannot save.
      EXPECT_FALSE(called);
    }
  }
}

// ----------------------------------------------------------------- with the main window

TEST(CritPotWindow, RefreshUnderSynchronousRotation) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetListIndex("Combo3", 3);  // MODE 2: no partner copies
  // The mass ratio goes in before the potentials, so that the last refresh works with q = 1 and
  // both values of 3.5.
  m.SetText("Text48", "1");
  m.SetText("Text46", "3.5");
  m.SetText("Text47", "3.5");
  // Nobody has opened the window yet: writing the fields is enough to create it.
  ASSERT_TRUE(f.app.FormExists(kCritPotForm));
  FormModel& w = f.app.Form(kCritPotForm);
  EXPECT_FALSE(w.Shown());  // created hidden
  EXPECT_EQ(w.Text("Text1"), " 3.7500");
  EXPECT_EQ(w.Text("Text2"), " 3.2066");
  EXPECT_EQ(w.Text("Text3"), " .4601");
  EXPECT_EQ(w.Text("Text4"), " .4601");
  // The refresh also stores the fields in the model's variables: Text48 in RM, Text46 and Text47
  // in the potentials.
  EXPECT_EQ(f.app.s.mp.RM, 1.0);
  EXPECT_EQ(f.app.s.mp.Potential1, 3.5);
  EXPECT_EQ(f.app.s.mp.Potential2, 3.5);
  EXPECT_EQ(f.app.s.mp.F1, 1.0);
}

TEST(CritPotWindow, RotationThreshold) {
  struct Case { const char* f1; bool refreshed; };
  // F1 may be 0.0001 away from 1 on either side and still count as synchronous; 0.0002 is too far.
  const Case cases[] = {{"1.0001", true}, {"0.9999", true}, {"1.0002", false}, {"0.5", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.f1);
    // A new fixture for each case, so that the 3.7500 expected after a skipped refresh was put
    // there by this case's own q = 1.
    MainFixture f;
    FormModel& m = f.app.main;
    m.SetListIndex("Combo3", 3);
    m.SetText("Text48", "1");
    m.SetText("Text46", "3.5");  // window now shows q = 1
    m.SetText("Text36", c.f1);
    m.SetText("Text48", "0.3");  // refresh attempt
    EXPECT_EQ(f.app.s.mp.F1, NumberValue(c.f1));  // stored at every call
    // A skipped refresh leaves the window on the old q and does not store the new one either; F1
    // alone is stored.
    EXPECT_EQ(f.app.Form(kCritPotForm).Text("Text1"), c.refreshed ? " 2.4662" : " 3.7500");
    EXPECT_EQ(f.app.s.mp.RM, c.refreshed ? 0.3 : 1.0);
  }
}

TEST(CritPotWindow, NegativeMassRatioEmptiesTheBoxesSilently) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetText("Text48", "1");
  m.SetText("Text48", "-0.5");
  EXPECT_EQ(f.app.s.mp.RM, -0.5);
  // The potentials are still read although q cannot be used.
  EXPECT_EQ(f.app.s.mp.Potential1, NumberValue(m.Text("Text46")));
  FormModel& w = f.app.Form(kCritPotForm);
  for (const char* box : {"Text1", "Text2", "Text3", "Text4"}) EXPECT_EQ(w.Text(box), "") << box;
  // The window stays silent here, whereas the writers' check refuses a negative ratio with a
  // message.
  EXPECT_TRUE(f.msgs.shown.empty());
}

TEST(CritPotWindow, MenuShowsAndOkHides) {
  MainFixture f;
  InstallCritPot(f.app);
  f.app.Act("frmMain.critpotls");
  FormModel& w = f.app.Form(kCritPotForm);
  EXPECT_TRUE(w.Shown());
  EXPECT_EQ(w.Caption(), "Critical Potentials");
  EXPECT_EQ(w.Label("Label4").caption, "Omega i (inner)");
  EXPECT_EQ(w.Label("Label6").caption, "Fill factor* ");
  // The start-up model: q 0.76115, potentials 6.1624 and 9.0092.
  EXPECT_EQ(w.Text("Text1"), " 3.3501");
  EXPECT_EQ(w.Text("Text2"), " 2.9185");
  f.app.Act("frmCritPots.Command1");
  // w is read again after OK, so the button has to hide the form and not destroy it.
  EXPECT_FALSE(w.Shown());
}

// The check itself changes nothing; the writer applies what it sets once
// its file is written, and the field keeps the value behind its text.
TEST(CheckPotentialsInWindow, Mode4SetsTheFieldOnlyWhenApplied) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetListIndex("Combo3", 5);  // MODE 4
  m.SetText("Text48", "1");
  m.SetText("Text46", "5");
  m.SetText("Text47", "4");
  // Writing the fields marked them. Clearing the marks first means that the blue found further
  // down comes from ApplyPotentialSets().
  ClearEditMarks(f.app);
  ModelParameters& mp = f.app.s.mp;
  // Receives what the check would set, so that a caller can drop it if its file cannot be written.
  // Until it is applied, field and variable keep 5.
  std::vector<PotentialSet> sets;
  EXPECT_TRUE(CheckPotentials(f.app, mp, false, sets));
  EXPECT_EQ(m.Text("Text46"), "5");
  EXPECT_EQ(mp.Potential1, 5);
  ASSERT_EQ(sets.size(), 1u);
  ApplyPotentialSets(f.app, sets);
  EXPECT_EQ(m.Text("Text46"), " 3.7500");
  EXPECT_EQ(m.Box("Text46").color, kBlue);
  EXPECT_EQ(mp.Potential1, InnerCritPotential(1));  // the refresh reads the value behind the text
  // Star 2 is not written at all: its text is still the bare 4 and has not been put into the
  // display form.
  EXPECT_EQ(m.Text("Text47"), "4");
  EXPECT_TRUE(f.msgs.shown.empty());
}

TEST(CheckPotentialsInWindow, RefusalShowsOneMessage) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetListIndex("Combo3", 3);  // MODE 2
  m.SetText("Text48", "1");
  // 3.5 lies between the outer limit 3.2066 and the inner limit 3.7500, so star 1 passes the first
  // test and fails the one for mode 2.
  m.SetText("Text46", "3.5");
  m.SetText("Text47", "4");
  std::vector<PotentialSet> sets;
  EXPECT_FALSE(CheckPotentials(f.app, f.app.s.mp, true, sets));
  EXPECT_TRUE(sets.empty());
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_EQ(f.msgs.shown[0],
            std::string("The potential of Star 1 (3.5) is less than the inner critical potential (3.7500).") +
                kMode2);
}

}  // namespace

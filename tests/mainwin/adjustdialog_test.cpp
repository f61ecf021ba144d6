// The adjusted-parameter dialog: opener, OK's rules, the adjusted list, the
// label marks, Cancel and Escape, Increments and Print.
#include "mainwin/adjustdialog.h"

#include <gtest/gtest.h>

#include <functional>

#include "mainwin/incremdialog.h"
#include "mainwin/mainwindow.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// MainFixture is the first base, so app is ready when the constructor installs the dialogs. The
// increments dialogs are installed as well because Command3 of this form opens one. Option2 has to
// be selected before a test uses the Adjust menu.
struct AdjustTest : MainFixture, ::testing::Test {
  AdjustTest() {
    InstallAdjustDialog(app);
    InstallIncremDialogs(app);
    app.main.SelectOption("Option2");  // the Adjust menu belongs to DC mode
  }
  FormModel& form() { return app.Form(kAdjustForm); }
  // Adds ticks and clears none, so boxes that the opener filled stay ticked unless a test unticks
  // them.
  void Tick(const std::vector<int>& keys) {
    for (int k : keys) form().SetCheckValue("Check" + std::to_string(k), kTicked);
  }
  // Returns a copy, which lets a test keep the keys from before a press and compare them
  // afterwards. A key of "0" means adjusted and "1" means held fixed; the numbers in use run from
  // 1 to 35.
  std::array<std::string, 36> Keys() const { return app.s.adjust.AdjustKeys; }
  // Reads the list the way the store keeps it, from slot 1 up to NumAdjusted. Whatever stands in
  // later slots is ignored.
  std::vector<int> Adjusted() const {
    std::vector<int> v;
    for (int i = 1; i <= app.s.adjust.NumAdjusted; ++i) v.push_back(app.s.adjust.AdjustedKeys[static_cast<size_t>(i)]);
    return v;
  }
  // Goes from a key to its label through the table and returns the label's colour. 0xDEAD comes
  // back for a key that has no row there.
  uint32_t LabelColour(int key) const {
    for (const AdjustLabel& l : AdjustLabelTable())
      if (l.key == key) return app.main.Label(l.label).color;
    return 0xDEAD;
  }
};

TEST_F(AdjustTest, OpenerTicksTheKeysThatAreZeroAndRefillsEveryTime) {
  EXPECT_TRUE(app.main.Menu("Adjust").enabled);
  // Two keys are set by hand, one low and one high, and the loop below expects exactly these two
  // boxes to be ticked.
  app.s.adjust.AdjustKeys[10] = "0";
  app.s.adjust.AdjustKeys[33] = "0";
  app.Act("frmMain.Adjust");
  ASSERT_TRUE(form().Shown());
  EXPECT_EQ(form().Caption(), "Adjust");
  for (const AdjustBox& b : AdjustBoxTable())
    EXPECT_EQ(form().Check(b.name).value, b.key == 10 || b.key == 33 ? kTicked : kUnticked) << b.name;
  // Ticks that Cancel discarded do not come back; greyed boxes are refilled too.
  Tick({5});
  form().SetCheckValue("Check6", kGreyed);
  // Command2 is Cancel: key 5 stays "1" in the store although its box was ticked.
  form().Press("Command2");
  EXPECT_FALSE(form().Shown());
  EXPECT_EQ(Keys()[5], "1");
  app.Act("frmMain.Adjust");
  EXPECT_EQ(form().Check("Check5").value, kUnticked);
  EXPECT_EQ(form().Check("Check6").value, kUnticked);
  EXPECT_TRUE(form().Ticked("Check10"));
  // 34 boxes, none for number 30.
  EXPECT_EQ(form().Checks().size(), 34u);
  EXPECT_EQ(form().Checks().count("Check30"), 0u);
}

// One row of the rules test. List the ticked numbers in ascending order, because an accepted row
// is compared directly with the rebuilt list, which ascends. An accepted row must also leave out
// 10, whose key is expected to return to "1".
struct RuleCase {
  const char* what;
  std::function<void(Store&)> state;
  std::vector<int> ticked;
  const char* message;  // "" = accepted
};

TEST_F(AdjustTest, RulesInNumberOrderRefuseBeforeAnythingIsStored) {
  const char* spotA =
      "Hey!  Spot A does not exist!.  Please make changes on the spots page or do not try to vary any Spot A "
      "parameters.";
  const char* spotB =
      "Hey!  Spot B does not exist.  Please make changes on the spots page or do not try to vary any Spot B "
      "parameters.";
  const char* noRVa =
      "Hey!  No radial velocity curve has been loaded.  Please either load 1 or 2, or do not try to vary the "
      "semi-major axis.";
  const char* noRVg =
      "Hey!  No radial velocity curve has been loaded.  Please either load 1 or 2, or do not try to vary V gamma.";
  const char* pot1m4 =
      "Jeepers!  You cannot adjust Potential 1 in mode 4 (semidetached with star 1 filling its Roche lobe.";
  const char* pot2m13 =
      "Hey!  In mode 1 or mode 3 -- both overcontact binary cases -- you cannot vary Potential 2, as it is tied to "
      "Potential 1.";
  // Sets every field the rules look at. The rows share one store, so without this a value such as
  // MODE = 6 would leak into the next row.
  auto ok = [](Store& s) {  // a state in which every rule passes
    s.spots.SpotCount = 2;
    s.curves.NumRVCurves = 1;
    s.mp.E = 0.1;
    s.mp.MODE = 2;
    s.mp.JDPHS = 1;
  };
  // Builds a row's state by applying ok first and the row's change second, so that the change
  // wins. Both functions are captured by value, as the result outlives this call.
  auto with = [ok](std::function<void(Store&)> f) {
    return [ok, f](Store& s) {
      ok(s);
      f(s);
    };
  };
  // Some rows mark a boundary. With one spot, number 1 passes and 8 is refused. Eccentricities of
  // 5e-7 and -1e-7 both count as 0, so the rule works with a tolerance. Mode 3 refuses potential 2
  // but allows T2. Sixteen numbers are one more than the limit.
  const std::vector<RuleCase> cases = {
      {"spot A without spots", with([](Store& s) { s.spots.SpotCount = 0; }), {2}, spotA},
      {"spot B with one spot", with([](Store& s) { s.spots.SpotCount = 1; }), {1, 8}, spotB},
      {"spots A and B with two", ok, {1, 2, 3, 4, 5, 6, 7, 8}, ""},
      {"semi-major axis without RV", with([](Store& s) { s.curves.NumRVCurves = 0; }), {9}, noRVa},
      {"V gamma without RV", with([](Store& s) { s.curves.NumRVCurves = 0; }), {15}, noRVg},
      {"arg. periastron with E 0", with([](Store& s) { s.mp.E = 5e-7; }),
       {11}, "Your eccentricity = 0.  Therefore you cannot vary the Argument of the Periastron; please fix."},
      {"dPer/dt with E 0", with([](Store& s) { s.mp.E = -1e-7; }),
       {29}, "Your eccentricity = 0.  Therefore you cannot vary dPer/dt; please fix."},
      {"T2 in mode 1", with([](Store& s) { s.mp.MODE = 1; }),
       {20}, "Hey!  You cannot adjust T2 in mode 1, where T2=T1.  Use mode 3 if you want to do this."},
      {"T2 in mode 3", with([](Store& s) { s.mp.MODE = 3; }), {20}, ""},
      {"potential 1 in mode 4", with([](Store& s) { s.mp.MODE = 4; }), {23}, pot1m4},
      {"potential 1 in mode 6", with([](Store& s) { s.mp.MODE = 6; }),
       {23},
       "Aw shucks!  You cannot adjust Potential 1 in mode 6 (double contact - both stars fill their Roche lobes)."},
      {"potential 2 in mode 1", with([](Store& s) { s.mp.MODE = 1; }), {24}, pot2m13},
      {"potential 2 in mode 3", with([](Store& s) { s.mp.MODE = 3; }), {24}, pot2m13},
      {"potential 2 in mode 5", with([](Store& s) { s.mp.MODE = 5; }),
       {24},
       "Hey!  You cannot adjust Potential 2 in mode 5 (semidetached with star 2 filling its Roche lobe -- Algol "
       "case)."},
      {"potential 2 in mode 6", with([](Store& s) { s.mp.MODE = 6; }),
       {24}, "Hey!  You cannot adjust Potential 2 in mode 6 (double contact - both stars fill their Roche lobes)."},
      {"potential 2 in mode 4", with([](Store& s) { s.mp.MODE = 4; }), {24}, ""},
      {"HJD0 with phases", with([](Store& s) { s.mp.JDPHS = 2; }),
       {26}, "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary HJDo.  Please change."},
      {"period with phases", with([](Store& s) { s.mp.JDPHS = 2; }),
       {27}, "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary the period.  Please change."},
      {"dP/dt with phases", with([](Store& s) { s.mp.JDPHS = 2; }),
       {28}, "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary the dP/dt.  Please change."},
      {"only the first broken rule", with([](Store& s) {
         // Mode 4 breaks the rule for 23 and JDPHS 2 the one for 26. Just the message for 23 may
         // appear, as the check stops at the lower number.
         s.mp.MODE = 4;
         s.mp.JDPHS = 2;
       }),
       {23, 26}, pot1m4},
      {"sixteen numbers", ok, {9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 21, 22, 25, 31, 32},
       "Hey!  You have selected 16 parameters, but Fixora can adjust at most 15 at a time.  Please deselect some."},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    msgs.shown.clear();
    c.state(app.s);
    // A previous selection that a refusal must leave as it was.
    for (int k = 1; k <= 35; ++k) app.s.adjust.AdjustKeys[static_cast<size_t>(k)] = k == 10 ? "0" : "1";
    // The count, the list and the keys describe the same selection, so all three are set to say
    // that number 10 alone is adjusted.
    app.s.adjust.NumAdjusted = 1;
    app.s.adjust.AdjustedKeys[1] = 10;
    // Colours label 10 red to match, which gives the refusal branch a mark that must survive.
    ShowAdjustMarks(app, app.s.DCMode);
    app.Act("frmMain.Adjust");
    // The opener ticked box 10 from its key. Unticking it makes the dialog differ from the store,
    // so a refusal that stored anything would be noticed.
    form().SetCheckValue("Check10", kUnticked);
    Tick(c.ticked);
    const auto before = Keys();
    form().Press("Command1");
    // An empty message marks a row that OK must accept.
    if (*c.message) {
      EXPECT_EQ(msgs.shown, std::vector<std::string>{c.message});
      EXPECT_EQ(Keys(), before);
      EXPECT_EQ(Adjusted(), std::vector<int>{10});
      EXPECT_EQ(LabelColour(10), kRed);
      EXPECT_TRUE(form().Shown());
      // The user's ticks stay.
      for (int k : c.ticked) EXPECT_TRUE(form().Ticked("Check" + std::to_string(k)));
    } else {
      EXPECT_TRUE(msgs.shown.empty());
      EXPECT_EQ(Adjusted(), c.ticked);
      EXPECT_EQ(Keys()[10], "1");
      for (int k : c.ticked) EXPECT_EQ(Keys()[static_cast<size_t>(k)], "0");
      EXPECT_FALSE(form().Shown());
    }
  }
}

TEST_F(AdjustTest, OkStoresKeysColoursLabelsAndRebuildsTheList) {
  // These three values let the ticks below pass: 9 and 15 need a radial velocity curve, 11 an
  // eccentricity other than 0, and 20 a mode other than 1.
  app.s.curves.NumRVCurves = 2;
  app.s.mp.E = 0.2;
  app.s.mp.MODE = 2;
  app.Act("frmMain.Adjust");
  // Fifteen, the most the list takes; a greyed box counts as not ticked.
  Tick({35, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 34});
  form().SetCheckValue("Check1", kGreyed);
  form().Press("Command1");
  EXPECT_TRUE(msgs.shown.empty());
  // 35 was ticked first but comes last, so the list follows the parameter numbers and not the
  // order of ticking.
  EXPECT_EQ(Adjusted(), (std::vector<int>{9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 34, 35}));
  EXPECT_EQ(Keys()[1], "1");
  // Number 30 has no box, yet its key is "1" as well.
  EXPECT_EQ(Keys()[30], "1");
  EXPECT_EQ(app.main.Label("Label34").color, kRed);  // "eccen."
  EXPECT_EQ(app.main.Label("Label60").color, kRed);  // "el 3"
  EXPECT_EQ(app.main.Label("Label46").color, kBlack);
  EXPECT_FALSE(form().Shown());

  // Nothing ticked: every key "1", an empty list, all 22 labels black.
  app.Act("frmMain.Adjust");
  // The opener ticked the fifteen boxes just stored, so each box is cleared before OK.
  for (const AdjustBox& b : AdjustBoxTable()) form().SetCheckValue(b.name, kUnticked);
  form().Press("Command1");
  EXPECT_EQ(app.s.adjust.NumAdjusted, 0);
  for (int k = 1; k <= 35; ++k) EXPECT_EQ(Keys()[static_cast<size_t>(k)], "1") << k;
  for (const AdjustLabel& l : AdjustLabelTable()) EXPECT_EQ(app.main.Label(l.label).color, kBlack) << l.label;
}

TEST_F(AdjustTest, OkLeftOpenAcrossASwitchToLcColoursByTheKeys) {
  app.Act("frmMain.Adjust");
  Tick({10});
  // Leaving DC mode turns the marks black while the dialog stays open. OK then stores key 10 and
  // colours its label from the keys, whatever the mode.
  app.main.SelectOption("Option1");
  EXPECT_EQ(LabelColour(10), kBlack);
  form().Press("Command1");
  EXPECT_EQ(LabelColour(10), kRed);
}

TEST_F(AdjustTest, EscapeOnTheButtonsOrTheWindowHidesWithoutStoring) {
  // The empty name sends the key to the window itself and not to one of its controls.
  for (const char* control : {"Command1", "Command2", ""}) {
    SCOPED_TRACE(control);
    app.Act("frmMain.Adjust");
    Tick({10});
    form().KeyPress(control, 'x');  // other keys do nothing
    EXPECT_TRUE(form().Shown());
    form().KeyPress(control, kKeyEscape);
    EXPECT_FALSE(form().Shown());
    // Escape works like Cancel here: the tick on box 10 does not reach the store.
    EXPECT_EQ(Keys()[10], "1");
  }
  // A box has no key handler.
  app.Act("frmMain.Adjust");
  form().KeyPress("Check10", kKeyEscape);
  EXPECT_TRUE(form().Shown());
}

TEST_F(AdjustTest, IncrementsOpensTheIncrementsWindowAndPrintPrintsThisWindow) {
  app.Act("frmMain.Adjust");
  // Command3 opens the increments window and leaves this one shown, so both are visible at once.
  form().Press("Command3");
  EXPECT_TRUE(app.Form(kIncremForm).Shown());
  EXPECT_TRUE(form().Shown());
  EXPECT_EQ(app.Form(kIncremForm).Text("Text14"), "-1");
  app.Act("frmAdjust.Print");
  // Comparing the whole vector also proves that a single window was printed, once.
  EXPECT_EQ(printer.printed, std::vector<std::string>{"frmAdjust"});
}

}  // namespace

// The contour set-up: the time text and the estimate, the set-up boxes, the
// set-up check with its messages and what it does to the model, and the
// timed Test run against the stand-in DC program.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <map>

#include "common/numtext.h"
#include "contourfixture.h"
#include "mainwin/mainwindow.h"
#include "params/paramfiles.h"
#include "platform/paths.h"

namespace {

using Strings = std::vector<std::string>;

// The time is truncated, not rounded: 3725.9 s is 1 h, 2 min and 5.9 s, so it gives 1:02:05. Hours
// grow without a cap or a day part; the 32768-hour case is one past the top of a signed 16-bit
// count. A negative time takes one leading minus, with the minutes and seconds still padded to two
// digits.
TEST(FormatHMS, HoursMinutesSecondsRoundedDown) {
  const std::pair<double, const char*> cases[] = {
      {0, "0:00:00"},         {59.9, "0:00:59"},         {3725.9, "1:02:05"},   {490, "0:08:10"},
      {35999.9, "9:59:59"},   {36000, "10:00:00"},       {400000, "111:06:40"}, {3600.0 * 32768, "32768:00:00"},
      {-61, "-0:01:01"},
  };
  for (const auto& [t, text] : cases) EXPECT_EQ(vm::FormatHMS(t), text) << t;
  // NaN compares equal to nothing and converts to no integer, so it needs its own case, an empty
  // text.
  EXPECT_EQ(vm::FormatHMS(std::nan("")), "");
}

TEST(ContourEstimate, SevenRunsPerPointAndIterationWithoutSixteenBitProducts) {
  vm::ContourSetup c;
  c.ContourDelay = 0.7;
  c.ContourM = c.ContourN = 10;
  c.ContourIterations = 1;
  // With no run timed yet the run time counts as 0, which leaves the delay alone: 0.7 s x 100
  // points x 1 iteration x 7 runs = 490 s.
  EXPECT_DOUBLE_EQ(vm::EstimateContourSeconds(c), 490);  // before any Test
  // 2.5 is exact in binary, so the single-precision field adds no rounding error to the sum 2.5 +
  // 0.7 = 3.2.
  c.ContourRunSeconds = 2.5f;
  c.ContourM = c.ContourN = 201;  // 40401 points: beyond 16 bits
  c.ContourIterations = 5;
  // 35 is 5 iterations x 7 runs. The product is 4524912 s, which is 1256 h (4521600 s) plus 3312
  // s, or 55 min 12 s.
  EXPECT_DOUBLE_EQ(vm::EstimateContourSeconds(c), 3.2 * 40401 * 35);
  EXPECT_EQ(vm::FormatHMS(vm::EstimateContourSeconds(c)), "1256:55:12");
}

// TEST_F needs a class derived from ::testing::Test; the contour fixture is the first base, so its
// app and message list are built before the test object.
struct ContourSetupTest : vmtest::ContourFixture, ::testing::Test {};

TEST_F(ContourSetupTest, BoxesStoreTheirValuesAndTheCountsRenewTheEstimate) {
  vm::FormModel& f = SetupForm();
  f.SetText("Text7", "0.5");
  EXPECT_EQ(app.s.contour.ContourDelay, 0.5);
  EXPECT_EQ(f.Label("Label16").caption, "");  // the delay renews nothing
  // An exact half goes to the even neighbour, so 12.5 becomes 12, not 13. The zoom box below
  // follows another rule and cuts 2.7 to 2.
  f.SetText("Text3", "12.5");                 // halves to even
  EXPECT_EQ(app.s.contour.ContourM, 12);
  // These two go straight into the store and renew no estimate; the edit of Text3 that follows is
  // what brings the label up to date.
  app.s.contour.ContourN = 10;
  app.s.contour.ContourIterations = 1;
  f.SetText("Text3", "10");
  EXPECT_EQ(f.Label("Label16").caption, "0:05:50");  // 0.5 x 100 x 7
  f.SetText("Text8", "2.7");
  EXPECT_EQ(app.s.contour.ContourZoom, 2);  // the zoom takes the integer part
  // A count too large for its 16-bit field stops at 32767 instead of wrapping.
  f.SetText("Text9", "99999");
  EXPECT_EQ(app.s.contour.ContourIterations, 32767);
  EXPECT_EQ(f.Box("Text3").color, vm::kBlue);
  EXPECT_EQ(f.Box("Text9").color, vm::kBlue);
  EXPECT_EQ(f.Box("Text7").color, vm::kWindowText);
  EXPECT_EQ(f.Box("Text8").color, vm::kWindowText);
  // The reset is selective: Text3 goes back to the plain colour, while the iterations box keeps
  // its edit mark.
  vm::ResetContourTextColours(app);
  EXPECT_EQ(f.Box("Text3").color, vm::kWindowText);
  EXPECT_EQ(f.Box("Text9").color, vm::kBlue);
}

TEST_F(ContourSetupTest, TheSetUpRuleSetsDefaultsWithoutAGridAndRestoresOne) {
  vm::FormModel& f = SetupForm();
  // Code 0 means that no parameter is chosen, so the rule has to supply the defaults, 1 for X and
  // 2 for Y.
  app.s.contour.ContourXParam = app.s.contour.ContourYParam = 0;
  vm::ContourSetupRule(app);
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
  EXPECT_EQ(app.s.contour.ContourYParam, 2);
  EXPECT_TRUE(f.Option("Option1").value);
  // The Y options follow the four X options, so Y code n is Option(n + 4): code 2 is Option6 here,
  // and code 3 is Option7 further down.
  EXPECT_TRUE(f.Option("Option6").value);
  EXPECT_EQ(f.Text("Text7"), " .7");
  EXPECT_EQ(app.s.contour.ContourDelay, 0.7);
  EXPECT_TRUE(f.Button("Command1").enabled);
  EXPECT_FALSE(f.Button("Command2").enabled);
  EXPECT_FALSE(f.Button("Command3").enabled);
  EXPECT_EQ(f.Label("Label16").caption, "");

  // After a grid run (no file read): everything back from the store, the
  // output name kept, the buttons as they were.
  vm::ContourSetup& c = app.s.contour;
  // The store is filled directly, past the boxes, so whatever the form shows afterwards must have
  // come from the rule.
  c.ContourXParam = 4, c.ContourYParam = 3, c.ContourXMin = 3.5, c.ContourXMax = 4.5, c.ContourM = 7;
  c.ContourYMin = 5000, c.ContourYMax = 6000, c.ContourN = 9, c.ContourDelay = 0.2, c.ContourZoom = 15;
  c.ContourIterations = 2;
  // This flag is what makes the rule restore the stored grid instead of setting defaults.
  c.ContourDataPresent = vm::kTrue;
  app.s.contourGrid.ContourWresMin = 1.5;
  app.s.contourGrid.ContourWresMax = 8;
  vm::ShowContourOutputName(app, "grid.txt");
  vm::ContourSetupRule(app);
  EXPECT_TRUE(f.Option("Option4").value);
  EXPECT_TRUE(f.Option("Option7").value);
  EXPECT_FALSE(f.Option("Option1").value);
  // Texts are in box order, Text1 to Text9. The seventh, the delay, is the exception to restoring:
  // the store held 0.2, yet the rule puts 0.7 back in both the box and the store.
  const Strings texts = {" 3.5", " 4.5", " 7", " 5000", " 6000", " 9", " .7", " 15", " 2"};
  for (int k = 0; k < 9; ++k) EXPECT_EQ(f.Text("Text" + std::to_string(k + 1)), texts[static_cast<size_t>(k)]) << k;
  EXPECT_EQ(c.ContourDelay, 0.7);
  EXPECT_EQ(c.ContourM, 7);
  EXPECT_EQ(f.Label("Label18").caption, "grid.txt");
  EXPECT_EQ(f.Label("Label25").caption, vm::FormatFixed(1.5, 10, 6));
  EXPECT_FALSE(f.Button("Command2").enabled);
  EXPECT_EQ(f.Box("Text1").color, vm::kBlue);
}

TEST_F(ContourSetupTest, TheCheckShowsTheFirstFailingFindingOnly) {
  struct Case {
    const char* option;  // Y option besides Option1 (X = q)
    Strings texts;       // Text1..Text6, Text9
    Strings shown;
    // Kept apart from the messages because a message does not imply a refusal: a negative minimum
    // is reported and the check still passes.
    bool passes;
  };
  // Text7 and Text8, the delay and the zoom, are not part of the rows. The limits are inclusive,
  // so M = 1 and N = 201 pass, while 201.6 is refused rather than cut to 201. The last row shows
  // the accepted spellings: blanks around a number, a trailing point, and exponents with E or D,
  // so 7E1 is 70 and 1D1 is 10.
  const Case cases[] = {
      {"Option5", {"0.4", "0.42", "10", "60", "70", "10", "1"},
       {"Sorry, you must select different parameters for X and Y.  Press any key ..."}, false},
      {"Option6", {"0.42", "0.42", "10", "60", "70", "10", "1"},
       {"Sorry, Minimum X must be less than the maximum X.  Press any key ..."}, false},
      {"Option6", {"0.4", "0.42", "10", "70", "60", "10", "1"},
       {"Sorry, Minimum Y must be less than the maximum Y.  Press any key ..."}, false},
      {"Option6", {"-1", "0.42", "10", "60", "70", "10", "1"},
       {"Sorry, Min X or Min Y can never be negative.  Press any key ..."}, true},
      {"Option6", {"0.4", "0.42", "0", "60", "70", "10", "1"}, {"Sorry, M must be a positive number.  Press any key ..."}, false},
      {"Option6", {"0.4", "0.42", "1", "60", "70", "0", "1"}, {"Sorry, N must be a positive number.  Press any key ..."}, false},
      {"Option6", {"0.4", "0.42", "202", "60", "70", "10", "1"}, {"Sorry, M can be at most 201.  Press any key ..."}, false},
      {"Option6", {"0.4", "0.42", "10", "60", "70", "201.6", "1"}, {"Sorry, N can be at most 201.  Press any key ..."}, false},
      {"Option6", {"0.4", "0.42", "1", "60", "70", "201", "0"}, {}, true},  // iterations are not tested
      // Only whole numbers: a typo is not read as its leading digits or 0.
      {"Option6", {"abc", "0.42", "10", "60", "70", "10", "1"},
       {"Sorry, the value of Minimum X (\"abc\") is not a number.  Please correct it."}, false},
      {"Option6", {"0.4", "0.42", "9o", "60", "70", "10", "1"},
       {"Sorry, the value of M (\"9o\") is not a number.  Please correct it."}, false},
      {"Option6", {"0.4", "0.42", "10", "60", "1e999", "10", "1"},
       {"Sorry, the value of Maximum Y is beyond the range of numbers this program holds.  Please correct it."}, false},
      {"Option6", {"0.4", "0.42", "10", "60", "70", "10", ",5"},
       {"Sorry, the value of # of Iterations (\",5\") is not a number.  Please correct it."}, false},
      {"Option6", {" .4 ", "0.42", "10.", "60", "7E1", "1D1", "1"}, {}, true},
  };
  for (const Case& c : cases) {
    vm::FormModel& f = SetupForm();
    for (const char* o : {"Option1", c.option}) {
      // Cleared first so that selecting is a change even if the option is already on from the row
      // before.
      f.ClearOption(o);
      f.SelectOption(o);  // its Click stores the code
    }
    const char* boxes[] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9"};
    for (int k = 0; k < 7; ++k) f.SetText(boxes[k], c.texts[static_cast<size_t>(k)]);
    // Messages raised while the boxes were being filled are dropped, so the list compared below
    // holds the check's own and would expose a second finding.
    msgs.shown.clear();
    EXPECT_EQ(vm::CheckContourSetup(app), c.passes) << c.texts[0] << " " << c.texts[2];
    EXPECT_EQ(msgs.shown, c.shown);
  }
  // No option at all (the groups can be cleared).
  for (int k = 1; k <= 8; ++k) SetupForm().ClearOption("Option" + std::to_string(k));
  // The check must see no X parameter, so the stored code is zeroed by hand as well as the options
  // being cleared.
  app.s.contour.ContourXParam = 0;
  msgs.shown.clear();
  EXPECT_FALSE(vm::CheckContourSetup(app));
  EXPECT_EQ(msgs.shown, (Strings{"Sorry, you must select one parameter for X and one for Y.  Press any key ..."}));
}

TEST_F(ContourSetupTest, APassingCheckHoldsEveryKeyAndPutsTheModelAtTheFirstPoint) {
  LoadModel();
  // With the old marks gone, the blue fields tested at the end can only have been marked after
  // this point.
  vm::ClearEditMarks(app);
  vm::FormModel& f = SetupForm();
  f.SelectOption("Option4");  // X = Omega1
  f.SelectOption("Option7");  // Y = T2
  f.SetText("Text1", "3.5");
  f.SetText("Text2", "4.5");
  f.SetText("Text4", "5200");
  f.SetText("Text5", "6000");
  ASSERT_TRUE(vm::CheckContourSetup(app));
  // "1" holds a parameter and "0" adjusts it. Keys run from 1 to 35; element 0 of the array is not
  // used.
  for (int k = 1; k <= 35; ++k) EXPECT_EQ(app.s.adjust.AdjustKeys[static_cast<size_t>(k)], "1") << k;
  // The first point is the lower end of both ranges, here Omega1 = 3.5 and T2 = 5200.
  EXPECT_EQ(app.s.mp.TAVC, 5200);
  EXPECT_EQ(app.main.Text("Text46"), " 3.5");
  EXPECT_EQ(app.main.Text("Text43"), " 5200");
  EXPECT_EQ(app.main.Box("Text46").color, vm::kBlue);
  EXPECT_EQ(app.main.Box("Text43").color, vm::kBlue);
  // The potential field's rule ran: with F1 = F2 = 1 it reloads Omega1 from the field.
  EXPECT_EQ(app.s.mp.Potential1, 3.5);
}

TEST_F(ContourSetupTest, TestNeedsADCInputFile) {
  app.Act("frmCalcContourData.Command1");
  EXPECT_EQ(msgs.shown, (Strings{"Oops!  You need to load a .dci file first."}));
  // The refusal comes before any launch, so the fixture's launcher has recorded no program.
  EXPECT_TRUE(launcher.programs.empty());
}

// What a refused or failed Test must leave as it was.
struct TestRefusalState {
  std::string dci, caption;
  std::array<std::string, 36> keys;
  std::map<std::string, std::pair<std::string, uint32_t>> fields;  // text, mark
  std::map<std::string, double> values;  // what the next save takes from each field
  // The model's numbers are kept at full precision beside the field texts, since a text can show
  // fewer digits than the store holds.
  double q, incl, t2, pot1, pot2;
  static TestRefusalState Of(const vm::App& app) {
    // Aggregate initialisation goes by position, so this list must keep the order in which the
    // members are declared; the two empty maps are filled below.
    TestRefusalState st{app.s.files.DCIFileName, app.main.Caption(), app.s.adjust.AdjustKeys, {}, {},
                        app.s.mp.RM, app.s.mp.XINCL, app.s.mp.TAVC, app.s.mp.Potential1, app.s.mp.Potential2};
    for (const auto& [name, box] : app.main.Texts()) {
      st.fields[name] = {box.text, box.color};
      // A field that does not read as a number gets no entry. If it stops or starts being readable
      // between two snapshots, the maps differ in their keys and the states compare unequal.
      if (const vm::BoxNumber n = app.main.Number(name); n.ok()) st.values[name] = n.value;
    }
    return st;
  }
  // Member by member, with the doubles compared exactly: a value that was rounded and put back
  // counts as a change.
  bool operator==(const TestRefusalState&) const = default;
};

// The Test with the stand-in DC program found in the start folder.
struct ContourTestRun : ContourSetupTest {
  vm::PosixLauncher posix;
  ContourTestRun() {
    // This replaces the recording launcher, so programs really run. The app holds a pointer, so
    // the launcher is a member that lives as long as the test.
    app.launcher = &posix;
    // The environment belongs to the whole process, so the destructor removes the variable again
    // before other tests run.
    setenv("VELMORA_FIXORA_SURFACE", "1", 1);
  }
  ~ContourTestRun() override { unsetenv("VELMORA_FIXORA_SURFACE"); }
};

TEST_F(ContourTestRun, WritesContourDciWithT2AdjustedTimesTheRunAndMovesTheButtons) {
  LoadModel();
  app.s.files.StartDir = vmtest::StandinDir();
  vm::FormModel& f = SetupForm();
  // 5 x 4 gives the 20 points in the estimate expected below.
  f.SetText("Text3", "5");
  f.SetText("Text6", "4");
  app.Act("frmCalcContourData.Command1");
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_EQ(app.s.files.DCIFileName, "Contour.dci");
  EXPECT_EQ(app.main.Caption(), "Velmora - Contour.dci");
  // The file holds T2's key as "0", the store has it back at "1".
  const std::string written = dir.read("Contour.dci");
  const std::string line4 = vmtest::Lines(written).at(3);
  // The groups hold 4, 4, 7 and 5 keys, so the last digit of the fourth group is key 20, T2's, and
  // the only one adjusted.
  EXPECT_EQ(line4.substr(0, 42), " 1111 1111 1111111 11110 11111 11111 11111");
  EXPECT_EQ(app.s.adjust.AdjustKeys[20], "1");
  // The run's output exists once the Test has returned.
  EXPECT_NE(dir.read("Contour.dco").find("DOM1/DQ"), std::string::npos);
  // The real duration varies with the machine, so only wide bounds are tested and the labels are
  // compared with the measured value.
  EXPECT_GT(app.s.contour.ContourRunSeconds, 0.0f);
  EXPECT_LT(app.s.contour.ContourRunSeconds, 60.0f);
  EXPECT_EQ(f.Label("Label20").caption, vm::NumberTextSingle(app.s.contour.ContourRunSeconds));
  EXPECT_EQ(f.Label("Label16").caption,
            vm::FormatHMS((app.s.contour.ContourRunSeconds + app.s.contour.ContourDelay) * 20 * 7));
  EXPECT_FALSE(f.Button("Command1").enabled);
  EXPECT_TRUE(f.Button("Command2").enabled);
}

TEST_F(ContourTestRun, AMissingProgramIsReportedAndTestStaysEnabled) {
  LoadModel();
  // The test's own folder holds no program, and the search path is replaced too, so an installed
  // copy cannot be found either.
  app.s.files.StartDir = dir.path();
  const std::string path = getenv("PATH") ? getenv("PATH") : "";
  setenv("PATH", "/nonexistent", 1);
  // Switched off beforehand so that the later check proves the failed Test did not enable it.
  SetupForm().SetButtonEnabled("Command2", false);
  const TestRefusalState before = TestRefusalState::Of(app);
  app.Act("frmCalcContourData.Command1");
  // Restored before the first assertion, because a failing ASSERT returns at once and would leave
  // later tests with the broken path.
  setenv("PATH", path.c_str(), 1);
  ASSERT_EQ(msgs.shown.size(), 1u);
  // rfind with position 0 matches only at the start, so this tests the message's prefix and leaves
  // its ending free.
  EXPECT_EQ(msgs.shown[0].rfind("Sorry, the test run failed: the program Fixora was not found", 0), 0u) << msgs.shown[0];
  EXPECT_EQ(app.s.contour.ContourRunSeconds, 0.0f);
  EXPECT_TRUE(SetupForm().Button("Command1").enabled);
  EXPECT_FALSE(SetupForm().Button("Command2").enabled);
  // Nothing was timed: the next save still writes the user's file, and the
  // keys, the model and the fields are as they were.
  const TestRefusalState after = TestRefusalState::Of(app);
  EXPECT_EQ(after.dci, "model.dci");
  EXPECT_EQ(after.caption, before.caption);
  EXPECT_TRUE(after == before);
}

TEST_F(ContourSetupTest, ARefusedWriteStopsTheTestWithoutARun) {
  LoadModel();
  app.main.SetText("Text46", " 1.0");  // below the outer critical potential
  SetupForm();
  // A copy, not a reference: the Test changes the keys while it runs, and the comparison needs the
  // values from before.
  const auto keys = app.s.adjust.AdjustKeys;
  app.Act("frmCalcContourData.Command1");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].find("potential"), std::string::npos) << msgs.shown[0];
  EXPECT_TRUE(launcher.programs.empty());
  EXPECT_FALSE(vm::FileExists(dir.file("Contour.dci")));
  EXPECT_TRUE(SetupForm().Button("Command1").enabled);
  EXPECT_EQ(app.s.adjust.AdjustKeys, keys);  // the model's own, T2's "0" among them
}

TEST_F(ContourSetupTest, ARefusedTestLeavesTheUsersFileCurrentAndTheModelAsItWas) {
  struct Row {
    const char* field;
    const char* text;
    // Chooses whether the grid's first point lands on Omega1 and T2 or on q and i, so the undoing
    // is tested for all four model values.
    bool xOmega1YT2;  // else X q, Y i
    const char* refusal;
  };
  const Row rows[] = {
      {"Text02", "99999", false, "Sorry, the value of nref is outside -32768 to 32767.  Please correct it."},
      {"Text02", "99999", true, "Sorry, the value of nref is outside -32768 to 32767.  Please correct it."},
      {"Text46", " 1.0", false, "potential"},  // below the outer critical potential: the write refuses
  };
  for (const Row& r : rows) {
    // Its q and Pot'l 1 hold more digits than their fields show.
    LoadModel("precise.dci");
    vm::ClearEditMarks(app);
    vm::FormModel& f = SetupForm();
    f.SelectOption(r.xOmega1YT2 ? "Option4" : "Option1");
    f.SelectOption(r.xOmega1YT2 ? "Option7" : "Option6");
    f.SetText("Text1", r.xOmega1YT2 ? "3.5" : "0.30");
    f.SetText("Text2", r.xOmega1YT2 ? "4.5" : "0.42");
    f.SetText("Text4", r.xOmega1YT2 ? "5200" : "50");
    f.SetText("Text5", r.xOmega1YT2 ? "6000" : "70");
    // The bad text goes in before the snapshot, so it too must survive: a refusal does not correct
    // or clear the field.
    app.main.SetText(r.field, r.text);
    const TestRefusalState before = TestRefusalState::Of(app);
    ASSERT_EQ(before.dci, "model.dci");
    msgs.shown.clear();
    // The set-up check moves the model to the first point, for instance Omega1 = 3.5 and T2 =
    // 5200, before the write can refuse. Everything moved must then be put back, with the digits
    // that the fields do not show.
    app.Act("frmCalcContourData.Command1");
    ASSERT_EQ(msgs.shown.size(), 1u) << r.field;
    EXPECT_NE(msgs.shown[0].find(r.refusal), std::string::npos) << msgs.shown[0];
    const TestRefusalState after = TestRefusalState::Of(app);
    EXPECT_EQ(after.dci, "model.dci") << r.field;  // the next save writes the user's file
    EXPECT_EQ(after.caption, before.caption);
    EXPECT_EQ(after.keys, before.keys);
    // Compared one by one first, so that a failure names the field; the whole-state comparison
    // after it also covers q, i, T2 and the potentials.
    for (const auto& [name, field] : before.fields) EXPECT_EQ(after.fields.at(name), field) << name << " " << r.text;
    for (const auto& [name, v] : before.values) EXPECT_EQ(after.values.at(name), v) << name << " " << r.text;
    EXPECT_TRUE(after == before) << r.field << r.text;
    EXPECT_TRUE(launcher.programs.empty());
    // The folder is shared by all rows, so this also shows that no earlier row left the file
    // behind.
    EXPECT_FALSE(vm::FileExists(dir.file("Contour.dci")));
    EXPECT_TRUE(f.Button("Command1").enabled);
  }
}

}  // namespace

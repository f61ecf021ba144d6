// The set-up window as a window of the App: its set-up rule raised at the
// first display and at real size changes only (never while a grid runs),
// its design again after the close box, its buttons and Help menu.
#include <gtest/gtest.h>

#include "contourfixture.h"
#include "contours/helpcontours.h"
#include "contours/setupwindow.h"

namespace {

using vm::FormModel;

struct SetupRuleTest : vmtest::ContourFixture, ::testing::Test {
  SetupRuleTest() {
    app.s.contour.ContourXParam = 0;  // as at start-up
    app.s.contour.ContourYParam = 0;
  }
  FormModel& Open() {
    app.Act("frmMain.Contour");
    return SetupForm();
  }
  // The user drags the border: the size really changes.
  static void Drag(FormModel& f, int dw) { f.Resize(f.Frame().width + dw, f.Frame().height); }
  static std::vector<std::string> Selected(const FormModel& f) {
    std::vector<std::string> out;
    for (const auto& [name, o] : f.Options())
      if (o.value) out.push_back(name);
    return out;
  }
};

TEST_F(SetupRuleTest, FirstDisplayWithoutAGridSetsTheDefaults) {
  FormModel& f = Open();
  EXPECT_TRUE(f.Shown());
  EXPECT_EQ(f.Caption(), "Calculate Contour Data");
  EXPECT_EQ(Selected(f), (std::vector<std::string>{"Option1", "Option6"}));
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
  EXPECT_EQ(app.s.contour.ContourYParam, 2);
  EXPECT_EQ(f.Text("Text7"), " .7");  // the plain number text, not the design "0.7"
  EXPECT_EQ(app.s.contour.ContourDelay, 0.7);
  for (const char* l : {"Label16", "Label18", "Label20", "Label25", "Label26"}) EXPECT_EQ(f.Label(l).caption, "") << l;
  EXPECT_TRUE(f.Button("Command1").enabled);
  EXPECT_FALSE(f.Button("Command2").enabled);
  EXPECT_FALSE(f.Button("Command3").enabled);
  EXPECT_TRUE(f.Button("Command4").enabled);
  EXPECT_TRUE(f.Button("Command5").enabled);
  // The defaults read no range from the boxes and mark none of them.
  EXPECT_EQ(app.s.contour.ContourXMin, 0);
  EXPECT_EQ(app.s.contour.ContourZoom, 15);
  for (int k = 1; k <= 9; ++k) EXPECT_EQ(f.Box("Text" + std::to_string(k)).color, vm::kWindowText) << k;
  EXPECT_EQ(f.Frame().width, vm::kContourSetupWidth + 2 * vm::kBorderTwips);
}

TEST_F(SetupRuleTest, OnlyARealSizeChangeRunsTheRuleAgain) {
  FormModel& f = Open();
  f.SelectOption("Option3");
  f.SelectOption("Option8");
  f.SetButtonEnabled("Command1", false);  // as after a Test
  f.SetButtonEnabled("Command2", true);
  f.SetButtonEnabled("Command3", true);
  f.SetText("Text7", "0.3");  // a delay below the floor stays as typed ...
  EXPECT_EQ(app.s.contour.ContourDelay, 0.3);
  f.Resize(f.Frame().width, f.Frame().height);  // no change: no Resize
  f.Show();                                     // a second display: none either
  EXPECT_EQ(app.s.contour.ContourXParam, 3);
  EXPECT_EQ(app.s.contour.ContourDelay, 0.3);

  Drag(f, 300);
  // ... until the rule raises it; without a grid X and Y go back to q and i
  // and the buttons to their first states, even after a Test.
  EXPECT_EQ(app.s.contour.ContourDelay, 0.7);
  EXPECT_EQ(f.Text("Text7"), " .7");
  EXPECT_EQ(Selected(f), (std::vector<std::string>{"Option1", "Option6"}));
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
  EXPECT_EQ(app.s.contour.ContourYParam, 2);
  EXPECT_TRUE(f.Button("Command1").enabled);
  EXPECT_FALSE(f.Button("Command2").enabled);
  EXPECT_FALSE(f.Button("Command3").enabled);

  f.SetText("Text7", "2.5");  // a longer delay is kept
  Drag(f, -300);
  EXPECT_EQ(app.s.contour.ContourDelay, 2.5);
  EXPECT_EQ(f.Text("Text7"), " 2.5");
}

TEST_F(SetupRuleTest, WithAGridAResizeRestoresTheStoreAndKeepsTheButtons) {
  vm::ContourSetup& c = app.s.contour;
  c.ContourDataPresent = vm::kTrue;
  c.ContourXParam = 3;
  c.ContourYParam = 4;
  c.ContourM = 7;
  FormModel& f = Open();
  EXPECT_EQ(Selected(f), (std::vector<std::string>{"Option3", "Option8"}));
  EXPECT_EQ(f.Text("Text3"), " 7");
  f.SetButtonEnabled("Command1", false);
  c.ContourYParam = 1;
  c.ContourZoom = 12;
  Drag(f, 150);
  EXPECT_EQ(Selected(f), (std::vector<std::string>{"Option3", "Option5"}));
  EXPECT_FALSE(f.Button("Command1").enabled);
  EXPECT_EQ(f.Text("Text8"), " 12");
}

TEST_F(SetupRuleTest, NothingChangesWhileAGridRuns) {
  FormModel& f = Open();
  f.SelectOption("Option4");
  app.s.ContourRunActive = vm::kTrue;
  Drag(f, 200);
  EXPECT_EQ(app.s.contour.ContourXParam, 4);
  app.s.ContourRunActive = vm::kFalse;
  Drag(f, 200);
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
}

TEST_F(SetupRuleTest, ClosedAndOpenedAgainItStartsFromItsDesignAndTheSetUpKeepsItsValues) {
  FormModel& f = Open();
  f.SetText("Text3", "5");
  f.SelectOption("Option2");
  f.SelectOption("Option5");
  app.DestroyForm(vm::kContourSetupForm);  // the close box
  EXPECT_EQ(app.s.contour.ContourM, 5);
  FormModel& again = Open();
  EXPECT_EQ(again.Text("Text3"), "10");
  EXPECT_EQ(again.Box("Text3").color, vm::kWindowText);
  EXPECT_EQ(Selected(again), (std::vector<std::string>{"Option1", "Option6"}));
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
}

TEST_F(SetupRuleTest, ButtonsRunTheirActionsAndHelpOpensTheContourHelp) {
  std::vector<std::string> ran;
  for (const char* b : {"Command1", "Command5"})
    app.actions[std::string(vm::kContourSetupForm) + "." + b] = [&ran, b] { ran.push_back(b); };
  FormModel& f = Open();
  f.Press("Command1");
  f.Press("Command2");  // disabled: nothing
  f.Press("Command5");
  EXPECT_EQ(ran, (std::vector<std::string>{"Command1", "Command5"}));
  EXPECT_EQ(f.Menu("HelpContours").caption, "Help");
  app.Act("frmCalcContourData.HelpContours");
  ASSERT_TRUE(app.FormExists(vm::kHelpContoursForm));
  EXPECT_TRUE(app.Form(vm::kHelpContoursForm).Shown());
}

}  // namespace

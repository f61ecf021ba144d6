// The window in step with the state: a DC input save made from LC mode, and
// a list entry that the user picks again.
#include <gtest/gtest.h>

#include <filesystem>

#include "common/app.h"
#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "support/mainfixture.h"

namespace {

struct WindowState : MainFixture, ::testing::Test {
  WindowState() { vm::InstallChooser(app); }
};

// The DC writer sets DC mode itself: the option, the run menu and the
// adjustment marks follow, so a later click on the LC option switches back.
TEST_F(WindowState, DcSaveFromLcModePutsTheWindowInDcMode) {
  app.s.adjust.AdjustKeys[16] = "0";  // inclination adjusted
  app.main.SetListIndex("Combo3", 3);  // MODE 2: the design potentials fit a detached system
  ASSERT_EQ(app.s.DCMode, 0);
  app.Act("frmMain.SaveDCI");
  vm::Chooser(app).SetNameText("model.dci");
  vm::ChooserOk(app);
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  ASSERT_TRUE(std::filesystem::exists(dir.file("model.dci")));
  EXPECT_EQ(app.s.DCMode, -1);
  EXPECT_TRUE(app.main.Option("Option2").value);
  EXPECT_FALSE(app.main.Option("Option1").value);
  EXPECT_EQ(app.main.Menu("RunSolvora").caption, "Run DC");
  EXPECT_EQ(app.main.Label("Label39").color, vm::kRed);
  EXPECT_TRUE(app.main.Menu("Adjust").enabled);

  questions.answers = {vm::TransferAnswer::No};
  app.Act("frmMain.Option1");
  EXPECT_EQ(questions.asked, 1);
  EXPECT_EQ(app.s.DCMode, 0);
  EXPECT_EQ(app.main.Menu("RunSolvora").caption, "Run LC");
  EXPECT_EQ(app.main.Label("Label39").color, vm::kBlack);
}

// The user's re-pick of the entry shown runs the list's handler (mark,
// variable, transfer); code that sets the index it already has raises nothing.
TEST_F(WindowState, RePickingTheShownEntryIsAChoiceCodeSettingItIsNot) {
  vm::FormModel& m = app.main;
  ASSERT_EQ(m.ListIndex("Combo3"), 4);
  m.SetListIndex("Combo3", 4);
  EXPECT_EQ(m.List("Combo3").color, vm::kWindowText);
  app.s.mp.MODE = 0;
  m.UserPickListIndex("Combo3", 4);
  EXPECT_EQ(m.List("Combo3").color, vm::kBlue);
  EXPECT_EQ(app.s.mp.MODE, 3);

  // After a transfer "Yes": re-picking the band shown copies the DC values again.
  app.s.TransferDCToLC = vm::kTrue;
  app.s.curves.NumLCCurves = 1;
  app.s.curves.CurveBand[3] = 6;
  app.s.curves.CurveL1[3] = 1.25;
  ASSERT_EQ(m.ListIndex("Combo4"), 5);  // "6: B"
  m.SetText("Text54", "edited");
  m.SetListIndex("Combo4", 5);
  EXPECT_EQ(m.Text("Text54"), "edited");
  m.UserPickListIndex("Combo4", 5);
  EXPECT_EQ(m.Text("Text54"), vm::FormatFixed(1.25, 10, 3));
  // A pick of another entry is the ordinary change.
  m.UserPickListIndex("Combo5", 1);
  EXPECT_EQ(app.s.mp.MPAGE, 2);
}

}  // namespace

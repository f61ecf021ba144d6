// The LC/DC switch with the transfer question.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/mainwindow.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// DC mode with a current DC input file and light curve 1 in band 7.
void EnterDcWithFile(MainFixture& f) {
  FormModel& m = f.app.main;
  m.SelectOption("Option2");
  f.app.s.files.DCIFileName = "b.dci";
  // The switch above ran while the DC file name was still empty. The layout runs again so that the
  // caption shows b.dci.
  SetModeLayout(f.app, f.app.s.DCMode);
  CurveSettings& c = f.app.s.curves;
  c.NumLCCurves = 1;
  c.CurveBand[3] = 7;
  c.CurveL1[3] = 1.25;
  c.CurveL2[3] = 0.75;
  c.CurveX1[3] = 0.61;
  c.CurveX2[3] = 0.62;
  c.CurveY1[3] = 0.2;
  c.CurveY2[3] = 0.25;
  c.CurveEL3[3] = 0.05;
  // The marks are cleared last, so a blue field seen later was written by the switch back to LC
  // and not by this preparation.
  ClearEditMarks(f.app);
}

TEST(ModeSwitch, DcSwitchRecordsTheBandAndLuminosities) {
  MainFixture f;
  FormModel& m = f.app.main;
  // The luminosities are read by their leading number: "abc" gives 0.0 and " 2.5x" gives 2.5. The
  // fields themselves keep the typed text.
  m.SetText("Text54", "abc");
  m.SetText("Text55", " 2.5x");
  f.app.s.adjust.AdjustKeys[16] = "0";
  m.SelectOption("Option2");
  EXPECT_EQ(f.app.s.DCMode, -1);
  EXPECT_EQ(m.Menu("RunSolvora").caption, "Run DC");
  EXPECT_EQ(m.Caption(), "Velmora");
  EXPECT_EQ(m.Label("Label39").color, kRed);
  EXPECT_EQ(f.app.s.mp.BandNumber, 6);
  EXPECT_EQ(f.app.s.mp.LCL1Saved, 0.0);
  EXPECT_EQ(f.app.s.mp.LCL2Saved, 2.5);
  EXPECT_EQ(m.Text("Text54"), "abc");
  EXPECT_TRUE(m.Box("Text1").visible);
  EXPECT_FALSE(m.List("Combo4").visible);
  EXPECT_EQ(f.questions.asked, 0);

  // No selection is index -1, and the recorded band is index + 1, so it becomes 0. The start value
  // of BandNumber is already 6, so this is the check that shows it being written.
  m.SetListIndex("Combo4", -1);
  // The switch runs only when an option becomes selected, so Option2 has to be cleared before it
  // can run a second time.
  m.ClearOption("Option2");
  m.SelectOption("Option2");
  EXPECT_EQ(f.app.s.mp.BandNumber, 0);
}

TEST(ModeSwitch, LcSwitchWithoutDcFileAsksNothing) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetListIndex("Combo7", 1);  // noise on shows fract. sd. and seed
  m.SelectOption("Option2");
  // A flag left from an earlier transfer. The switch has to reset it even when there is no DC file
  // and so no question, or the band list would go on copying curve values.
  f.app.s.TransferDCToLC = kTrue;
  m.SelectOption("Option1");
  EXPECT_EQ(f.questions.asked, 0);
  EXPECT_EQ(f.app.s.TransferDCToLC, 0);
  EXPECT_EQ(f.app.s.DCMode, 0);
  EXPECT_EQ(m.Menu("RunSolvora").caption, "Run LC");
  // The DC switch hid both fields, and the LC layout does not show them again although the noise
  // list still has its second entry selected.
  EXPECT_FALSE(m.Box("Text14").visible);
  EXPECT_FALSE(m.Box("Text16").visible);
  EXPECT_EQ(m.Text("Text54"), "7.84139");
}

TEST(ModeSwitch, TransferYes) {
  MainFixture f;
  FormModel& m = f.app.main;
  EnterDcWithFile(f);
  f.questions.answers = {TransferAnswer::Yes};
  m.SelectOption("Option1");
  EXPECT_EQ(f.questions.asked, 1);
  EXPECT_EQ(f.app.s.TransferDCToLC, -1);
  EXPECT_EQ(f.app.s.DCMode, 0);
  // The DC file name leaves the caption with DC mode, and no LC file has been named, so the
  // program name stands alone.
  EXPECT_EQ(m.Caption(), "Velmora");
  EXPECT_EQ(m.List("Combo4").text, "7: V");
  EXPECT_EQ(m.List("Combo4").color, kBlue);
  EXPECT_EQ(m.Text("Text53"), "0.550");
  EXPECT_EQ(m.Text("Text54"), "     1.250");
  EXPECT_EQ(m.Text("Text55"), "      .750");
  // MODE 3: the pair rules leave x1/x2 and y1/y2 with the second text.
  EXPECT_EQ(m.Text("Text56"), "   .620");
  EXPECT_EQ(m.Text("Text57"), "   .620");
  EXPECT_EQ(m.Text("Text58"), ".250");
  EXPECT_EQ(m.Text("Text59"), ".250");
  EXPECT_EQ(m.Text("Text60"), "   .0500");
  EXPECT_EQ(m.Box("Text54").color, kBlue);
  EXPECT_FALSE(m.Box("Text14").visible);

  // The flag outlives the switch: the band list keeps copying.
  f.app.s.curves.CurveL1[3] = 2.5;
  m.SetListIndex("Combo4", 0);
  m.SetListIndex("Combo4", 6);
  EXPECT_EQ(m.Text("Text54"), "     2.500");
}

// With LD 1 the pair rule for y does not act: Text58 keeps its own .200, where TransferYes ends
// with the .250 of Text59. The field is filled although it stays hidden, because the layout does
// not show it for LD 1.
TEST(ModeSwitch, TransferYesWithLinearLawKeepsBothYTexts) {
  MainFixture f;
  FormModel& m = f.app.main;
  EnterDcWithFile(f);
  f.app.s.mp.LD = 1;
  f.questions.answers = {TransferAnswer::Yes};
  m.SelectOption("Option1");
  EXPECT_EQ(m.Text("Text58"), "   .200");
  EXPECT_EQ(m.Text("Text59"), ".250");
  EXPECT_FALSE(m.Box("Text58").visible);
  EXPECT_FALSE(m.Box("Text51").visible);
}

TEST(ModeSwitch, TransferNo) {
  MainFixture f;
  FormModel& m = f.app.main;
  EnterDcWithFile(f);
  // The flag is set beforehand, so the answer No has to clear it. The last choice of band 7 then
  // copies nothing, although light curve 1 is in that band.
  f.app.s.TransferDCToLC = kTrue;
  f.questions.answers = {TransferAnswer::No};
  m.SelectOption("Option1");
  EXPECT_EQ(f.app.s.TransferDCToLC, 0);
  EXPECT_EQ(f.app.s.DCMode, 0);
  EXPECT_TRUE(m.List("Combo4").visible);
  EXPECT_EQ(m.List("Combo4").text, "6: B");
  EXPECT_EQ(m.Text("Text54"), "7.84139");
  EXPECT_EQ(m.Box("Text54").color, kWindowText);
  m.SetListIndex("Combo4", 6);
  EXPECT_EQ(m.Text("Text54"), "7.84139");
}

// Cancel and the close box (which the question service reports as Cancel).
TEST(ModeSwitch, TransferCancelLeavesDcModeAndShowsTheDcOption) {
  MainFixture f;
  FormModel& m = f.app.main;
  EnterDcWithFile(f);
  // Key 20 is marked as adjusted so that the red of Label43 can show that the DC marks survive the
  // cancelled switch.
  f.app.s.adjust.AdjustKeys[20] = "0";
  ShowAdjustMarks(f.app, f.app.s.DCMode);
  f.app.s.TransferDCToLC = kTrue;
  f.questions.answers = {TransferAnswer::Cancel};
  m.SelectOption("Option1");
  EXPECT_EQ(f.questions.asked, 1);
  // Cancel sets its own flag and leaves TransferDCToLC as it was. The -1 below is the kTrue set
  // before the question, not an answer.
  EXPECT_EQ(f.app.s.TransferCancelled, -1);
  EXPECT_EQ(f.app.s.TransferDCToLC, -1);
  EXPECT_EQ(f.app.s.DCMode, -1);
  EXPECT_EQ(m.Menu("RunSolvora").caption, "Run DC");
  EXPECT_EQ(m.Caption(), "Velmora - b.dci");
  EXPECT_EQ(m.Label("Label43").color, kRed);
  EXPECT_TRUE(m.Box("Text1").visible);
  EXPECT_FALSE(m.Box("Text54").visible);
  EXPECT_EQ(m.Text("Text54"), "7.84139");
  // The click had already selected Option1, so the switch has to put the selection back on
  // Option2. That runs without a further question, as the count of 1 shows.
  EXPECT_TRUE(m.Option("Option2").value);
  EXPECT_FALSE(m.Option("Option1").value);

  // Choosing LC again asks again; an empty script answers as the close box.
  m.SelectOption("Option1");
  EXPECT_EQ(f.questions.asked, 2);
  EXPECT_EQ(f.app.s.DCMode, -1);
  EXPECT_TRUE(m.Option("Option2").value);
  f.questions.answers = {TransferAnswer::No};
  m.SelectOption("Option1");
  EXPECT_EQ(f.app.s.DCMode, 0);
  // TransferCancelled describes the latest switch: one that goes through resets it to 0.
  EXPECT_EQ(f.app.s.TransferCancelled, 0);
}

// The questions pointer may be null. The switch then stays in DC mode and moves the option back,
// so a DC model is not left behind without an answer.
TEST(ModeSwitch, NoQuestionServiceCountsAsCancel) {
  MainFixture f;
  EnterDcWithFile(f);
  f.app.questions = nullptr;
  f.app.main.SelectOption("Option1");
  EXPECT_EQ(f.app.s.DCMode, -1);
  EXPECT_TRUE(f.app.main.Option("Option2").value);
}

// The option actions act as the user's click: they select the option, and
// the switch runs only when it becomes selected.
TEST(ModeSwitch, OptionActionsSelectTheOption) {
  MainFixture f;
  FormModel& m = f.app.main;
  f.app.Act("frmMain.Option2");
  EXPECT_TRUE(m.Option("Option2").value);
  EXPECT_FALSE(m.Option("Option1").value);
  EXPECT_EQ(f.app.s.DCMode, -1);
  // With a DC file named, a switch to LC has to ask. The question count therefore shows which of
  // the following actions really ran that switch.
  f.app.s.files.DCIFileName = "b.dci";
  f.questions.answers = {TransferAnswer::No};
  f.app.Act("frmMain.Option2");  // already selected: no switch
  EXPECT_EQ(f.questions.asked, 0);
  f.app.Act("frmMain.Option1");
  EXPECT_EQ(f.questions.asked, 1);
  EXPECT_TRUE(m.Option("Option1").value);
  EXPECT_FALSE(m.Option("Option2").value);
  EXPECT_EQ(f.app.s.DCMode, 0);
  // Option1 is already selected, so the action changes nothing and the count stays at 1.
  f.app.Act("frmMain.Option1");
  EXPECT_EQ(f.questions.asked, 1);
}

TEST(ModeSwitch, TransferFromBandZeroClearsTheBandSelection) {
  MainFixture f;
  FormModel& m = f.app.main;
  EnterDcWithFile(f);
  // Band 0 has no entry in the list. The selection becomes band - 1, that is -1, and the
  // wavelength is emptied, yet the luminosity of the curve is still copied.
  f.app.s.curves.CurveBand[3] = 0;
  f.questions.answers = {TransferAnswer::Yes};
  m.SelectOption("Option1");
  EXPECT_EQ(m.ListIndex("Combo4"), -1);
  EXPECT_EQ(m.Text("Text53"), "");
  EXPECT_EQ(m.Text("Text54"), "     1.250");
}

}  // namespace

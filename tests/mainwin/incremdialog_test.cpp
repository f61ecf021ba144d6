// The increments and DC switches windows: openers, OK with its checks,
// Default, Cancel, Escape and Print.
#include "mainwin/incremdialog.h"

#include <gtest/gtest.h>

#include "common/numtext.h"

#include "mainwin/adjustdialog.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Both dialogs are installed because the increments window is opened by a button action of the
// adjust window. Option2 puts the main window in DC mode before each test body runs.
struct IncremTest : MainFixture, ::testing::Test {
  IncremTest() {
    InstallAdjustDialog(app);
    InstallIncremDialogs(app);
    app.main.SelectOption("Option2");
  }
  FormModel& incr() { return app.Form(kIncremForm); }
  FormModel& misc() { return app.Form(kMiscParmForm); }
  // Both bounds are included, so box k is at index k - from: Boxes(incr(), 1, 27) gives 27 texts
  // with box 1 at index 0.
  std::vector<std::string> Boxes(FormModel& f, int from, int to) {
    std::vector<std::string> v;
    for (int k = from; k <= to; ++k) v.push_back(f.Text("Text" + std::to_string(k)));
    return v;
  }
};

TEST_F(IncremTest, FirstOpeningShowsTheStartValuesAsGeneralText) {
  app.Act("frmMain.Adjust");
  app.Act("frmAdjust.Command3");
  ASSERT_TRUE(incr().Shown());
  EXPECT_EQ(incr().Caption(), "Increments");
  std::vector<std::string> want = {"5", "5", "3", "0.03", "5", "5", "3", "0.03", "0.01", "0.1", "0.1", "0.1", "0.002",
                                   "-1"};
  // The list above holds boxes 1 to 14; resize adds 0.01 for boxes 15 to 27.
  want.resize(27, "0.01");
  EXPECT_EQ(Boxes(incr(), 1, 27), want);
  EXPECT_EQ(incr().Label(IncrementLabelName(27)).caption, "X2 (limb dark.)");
}

TEST_F(IncremTest, DefaultThenOkStoresTheDefaultTextsAndDel27AsText) {
  app.Act("frmAdjust.Command3");
  incr().Press("Command3");
  incr().Press("Command1");
  EXPECT_FALSE(incr().Shown());
  const auto& del = app.s.inc.DEL;
  EXPECT_EQ(del[1], 5.0);
  EXPECT_EQ(del[10], 0.1);
  EXPECT_EQ(del[11], 0.01);  // F1 and F2: Default writes 0.01, the start value is 0.1
  EXPECT_EQ(del[12], 0.01);
  EXPECT_EQ(del[14], -1.0);
  // Increment 27 is kept twice, as the typed text and as a number, and the flag tells that the
  // text is the one to show.
  EXPECT_TRUE(app.s.inc.DEL27IsText);
  EXPECT_EQ(app.s.inc.DEL27Text, "0.01");

  // "0.10" comes back as 0.1 in box 10 and as typed in box 27.
  app.Act("frmAdjust.Command3");
  // Box 10 is shown again from its number, so the trailing zero is lost, while box 27 is shown
  // from its stored text.
  incr().SetText("Text10", "0.10");
  incr().SetText("Text27", "0.10");
  incr().Press("Command1");
  app.Act("frmAdjust.Command3");
  EXPECT_EQ(incr().Text("Text10"), "0.1");
  EXPECT_EQ(incr().Text("Text27"), "0.10");
  EXPECT_EQ(app.s.inc.DEL[27], 0.1);
}

TEST_F(IncremTest, DefaultThenCancelOrEscapeStoresNothing) {
  const auto before = app.s.inc.DEL;
  app.Act("frmMain.Adjust");
  // The first entry presses the Cancel button; the others are passed to KeyPress as the control
  // that receives Escape.
  for (const char* how : {"Cancel", "Text1", "Command1", "Command2", ""}) {
    SCOPED_TRACE(how);
    app.Act("frmAdjust.Command3");
    incr().Press("Command3");
    // Box 11 is the witness here: Default writes 0.01 where the start value is 0.1, so the two
    // cannot be confused.
    EXPECT_EQ(incr().Text("Text11"), "0.01");
    if (std::string(how) == "Cancel") incr().Press("Command2");
    else incr().KeyPress(how, kKeyEscape);
    EXPECT_FALSE(incr().Shown());
    EXPECT_TRUE(app.Form(kAdjustForm).Shown());  // the adjusted-parameter window stays open
    EXPECT_EQ(app.s.inc.DEL, before);
    EXPECT_FALSE(app.s.inc.DEL27IsText);
    // Opening the window again fills the boxes from DEL, which drops the default texts left by the
    // closed window.
    app.Act("frmAdjust.Command3");
    EXPECT_EQ(incr().Text("Text11"), "0.1");
  }
  // Escape in any other box does nothing.
  incr().KeyPress("Text2", kKeyEscape);
  EXPECT_TRUE(incr().Shown());
}

TEST_F(IncremTest, OkRefusesABoxThatIsNotANumberAndStoresNothing) {
  struct Case {
    int box;
    const char* text;
    const char* message;
  };
  // The messages name the increment by number, label and group, and quote the text, except for
  // 1e999: that is a number, only too large to hold, and gets the range message.
  const Case cases[] = {
      {5, "abc",
       "Sorry, the value of increment 5 (Latitude of spot, Star 2 Spot) (\"abc\") is not a number.  Please correct "
       "it."},
      {10, "", "Sorry, the value of increment 10 (Periastron Long., Orbital) (\"\") is not a number.  Please correct "
               "it."},
      {26, "0.01x", "Sorry, the value of increment 26 (X1 (limb dark.), Physical) (\"0.01x\") is not a number.  Please "
                    "correct it."},
      {27, "1.2.3", "Sorry, the value of increment 27 (X2 (limb dark.), Physical) (\"1.2.3\") is not a number.  Please "
                    "correct it."},
      {1, "1e999", "Sorry, the value of increment 1 (Latitude of spot, Star 1 Spot) is beyond the range of numbers "
                   "this program holds.  Please correct it."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.box);
    msgs.shown.clear();
    const auto before = app.s.inc.DEL;
    // The window is still open after a refusal, and this action must fill it afresh. Otherwise the
    // "abc" left in box 5 by the first case would be reported again in the second.
    app.Act("frmAdjust.Command3");
    // A valid change beside the bad one. Were the boxes stored one by one, DEL[9] would turn from
    // 0.01 to 0.05 before the check reached box 10, 26 or 27, and the comparison with the old
    // array would fail.
    incr().SetText("Text9", "0.05");
    incr().SetText("Text" + std::to_string(c.box), c.text);
    incr().Press("Command1");
    EXPECT_EQ(msgs.shown, std::vector<std::string>{c.message});
    EXPECT_EQ(app.s.inc.DEL, before);
    EXPECT_FALSE(app.s.inc.DEL27IsText);
    EXPECT_TRUE(incr().Shown());
  }
  // Blanks around a number and a D exponent read as numbers.
  msgs.shown.clear();
  app.Act("frmAdjust.Command3");
  incr().SetText("Text2", " 2.5 ");
  // The D exponent reads like an E: .1D+01 is 0.1 times 10, which is 1.
  incr().SetText("Text3", ".1D+01");
  incr().SetText("Text4", "5.");
  incr().SetText("Text6", "-.5");
  incr().Press("Command1");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.s.inc.DEL[2], 2.5);
  EXPECT_EQ(app.s.inc.DEL[3], 1.0);
  EXPECT_EQ(app.s.inc.DEL[4], 5.0);
  EXPECT_EQ(app.s.inc.DEL[6], -0.5);
  app.Act("frmIncrem.Print");
  EXPECT_EQ(printer.printed, std::vector<std::string>{"frmIncrem"});
}

TEST_F(IncremTest, MiscOpensWithTheSwitchesAndStoresRoundedValues) {
  EXPECT_TRUE(app.main.Menu("MiscParms").enabled);
  app.Act("frmMain.MiscParms");
  ASSERT_TRUE(misc().Shown());
  EXPECT_EQ(misc().Caption(), "Misc. Parms2");
  // NPPL 1 shows 1 over the design text 5.
  EXPECT_EQ(Boxes(misc(), 5, 11), (std::vector<std::string>{"1", "1", "1", "0.001", "0", "0", "1"}));
  misc().SetText("Text5", "0");
  // 0.5 times ten to the minus third, so XLAMDA becomes 0.0005; the blanks around it do not
  // matter.
  misc().SetText("Text8", " .5D-3 ");
  misc().SetText("Text9", " 1 ");
  misc().SetText("Text10", "-2.5");
  misc().SetText("Text11", "2.5");
  misc().Press("Command1");
  EXPECT_FALSE(misc().Shown());
  EXPECT_EQ(app.s.dc.IFDER, 0);
  EXPECT_EQ(app.s.dc.XLAMDA, 0.0005);
  EXPECT_EQ(app.s.dc.KDISK, 1);
  EXPECT_EQ(app.s.dc.KO, -2);  // halves to even
  EXPECT_EQ(app.s.dc.NPPL, 2);
  app.Act("frmMain.MiscParms");
  // 3.5 goes up to 4 where 2.5 went down to 2. The two together tell rounding to even from cutting
  // off the fraction, which gives 3, and from rounding halves up, which gives 3 for 2.5.
  misc().SetText("Text11", "3.5");
  misc().SetText("Text8", "1.23456789012345678e-3");
  misc().Press("Command1");
  EXPECT_EQ(app.s.dc.NPPL, 4);
  // XLAMDA shows a text that reads back to the very value.
  const double lambda = app.s.dc.XLAMDA;
  app.Act("frmMain.MiscParms");
  EXPECT_EQ(NumberValue(misc().Text("Text8")), lambda);
  misc().Press("Command2");
  EXPECT_FALSE(misc().Shown());
  app.Act("frmMiscParm.Print");
  EXPECT_EQ(printer.printed, std::vector<std::string>{"frmMiscParm"});
}

TEST_F(IncremTest, MiscRefusesNpplOutsideOneToFiveValuesBeyondSixteenBitsAndTextsThatAreNoNumbers) {
  struct Case {
    const char* box;
    const char* text;
    const char* message;
  };
  // Three kinds of refusal, each with its own message: nppl outside 1 to 5, a switch beyond 16
  // bits, and a text that is no number. 70000 gets the nppl message although it is beyond 16 bits
  // as well.
  const Case cases[] = {
      {"Text11", "0",
       "Hey!  nppl = 0 cannot be used: the DCI file takes 1, 2, 3, 4 or 5 points per line.  Please change it."},
      {"Text11", "-1",
       "Hey!  nppl = -1 cannot be used: the DCI file takes 1, 2, 3, 4 or 5 points per line.  Please change it."},
      {"Text11", "6",
       "Hey!  nppl = 6 cannot be used: the DCI file takes 1, 2, 3, 4 or 5 points per line.  Please change it."},
      {"Text11", "70000",
       "Hey!  nppl = 70000 cannot be used: the DCI file takes 1, 2, 3, 4 or 5 points per line.  Please change "
       "it."},
      {"Text9", "40000",
       "Hey!  KDISK = 40000 is out of range: it must lie between -32768 and 32767.  Please change it."},
      {"Text5", "-32769",
       "Hey!  IFDER = -32769 is out of range: it must lie between -32768 and 32767.  Please change it."},
      // Typos are refused, not stored as 0 or as their leading digits.
      {"Text8", "abc", "Sorry, the value of X Lamda (\"abc\") is not a number.  Please correct it."},
      {"Text8", ",5", "Sorry, the value of X Lamda (\",5\") is not a number.  Please correct it."},
      {"Text8", "1e999",
       "Sorry, the value of X Lamda is beyond the range of numbers this program holds.  Please correct it."},
      {"Text9", " 1xyz", "Sorry, the value of KDISK (\"1xyz\") is not a number.  Please correct it."},
      {"Text11", "2o", "Sorry, the value of nppl (\"2o\") is not a number.  Please correct it."},
  };
  // A copy of all the switches, taken once: no case may store anything, so it serves the whole
  // loop.
  const DCSwitches before = app.s.dc;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    msgs.shown.clear();
    app.Act("frmMain.MiscParms");
    // A valid change beside the bad one, so that a store made before all boxes are checked would
    // show in the switches compared below.
    misc().SetText("Text6", "0");
    misc().SetText(c.box, c.text);
    misc().Press("Command1");
    EXPECT_EQ(msgs.shown, std::vector<std::string>{c.message});
    EXPECT_TRUE(misc().Shown());
    EXPECT_EQ(app.s.dc.IFM, before.IFM);
    EXPECT_EQ(app.s.dc.NPPL, before.NPPL);
    EXPECT_EQ(app.s.dc.KDISK, before.KDISK);
    EXPECT_EQ(app.s.dc.XLAMDA, before.XLAMDA);
  }
  // The extremes of 16 bits are stored.
  msgs.shown.clear();
  misc().SetText("Text5", "-32768");
  misc().SetText("Text9", "32767");
  // The window is still open from the last refused case with "2o" in this box, so it needs a valid
  // text before OK can pass.
  misc().SetText("Text11", "5");
  misc().Press("Command1");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.s.dc.IFDER, -32768);
  EXPECT_EQ(app.s.dc.KDISK, 32767);
}

}  // namespace

// The main window's field editing rules and the Rad/Conv menu.
#include <gtest/gtest.h>

#include <string>

#include "mainwin/mainwindow.h"
#include "params/fieldmap.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Entry 0 of Combo3 stands for MODE -1, so the list index is the MODE plus one: MODE 3 is entry 4,
// and -1 to 6 cover entries 0 to 7.
void SelectMode(MainFixture& f, int mode) { f.app.main.SetListIndex("Combo3", mode + 1); }

struct Pair {
  const char* first;
  const char* second;
  bool mode1, mode3;  // copied in that MODE
};
// Text42 and Text43 are the one pair that copies in MODE 1 but not in MODE 3; the other six copy
// in both.
const Pair kPairs[] = {
    {"Text26", "Text27", true, true}, {"Text40", "Text41", true, true}, {"Text44", "Text45", true, true},
    {"Text49", "Text50", true, true}, {"Text56", "Text57", true, true}, {"Text46", "Text47", true, true},
    {"Text42", "Text43", true, false},
};

TEST(FieldRules, StarPairCopyChainsEndWithTheSecondText) {
  for (int mode : {-1, 0, 1, 2, 3, 4, 5, 6}) {
    for (const Pair& p : kPairs) {
      SCOPED_TRACE(std::string(p.first) + " mode " + std::to_string(mode));
      // A new fixture for each pair and mode keeps the texts and marks of one round out of the
      // next.
      MainFixture f;
      SelectMode(f, mode);
      ClearEditMarks(f.app);
      FormModel& m = f.app.main;
      const std::string oldSecond = m.Text(p.second);
      m.SetText(p.first, "1.111");
      m.SetText(p.second, "2.222");
      const bool copies = (mode == 1 && p.mode1) || (mode == 3 && p.mode3);
      EXPECT_EQ(m.Text(p.first), copies ? "2.222" : "1.111");
      EXPECT_EQ(m.Text(p.second), "2.222");
      EXPECT_EQ(m.Box(p.first).color, kBlue);
      EXPECT_EQ(m.Box(p.second).color, kBlue);
    }
  }
}

// A value code wrote (a load, Update, Revert) reaches the partner field
// with its text in MODE 1 and 3, and the refresh reads both potentials'
// values, not their seven characters.
TEST(FieldRules, PartnerCopyCarriesTheValueCodeWrote) {
  MainFixture f;
  SelectMode(f, 3);
  FormModel& m = f.app.main;
  m.SetNumberText("Text46", " 3.1234", 3.1234567);
  EXPECT_EQ(m.Text("Text47"), " 3.1234");
  // Exact equality on purpose: a partner that parsed the shown text again would hold 3.1234.
  EXPECT_EQ(m.Number("Text47").value, 3.1234567);
  EXPECT_EQ(f.app.s.mp.Potential2, 3.1234567);
  EXPECT_EQ(f.app.s.mp.Potential1, 3.1234567);
  m.SetText("Text46", "3.2");  // typed: the partner takes the typed value
  EXPECT_EQ(m.Number("Text47").value, 3.2);
}

TEST(FieldRules, TemperatureCopiedInMode1Only) {
  MainFixture f;
  FormModel& m = f.app.main;
  SelectMode(f, 3);
  ClearEditMarks(f.app);
  m.SetText("Text42", "6000");
  EXPECT_EQ(m.Text("Text43"), "4521");
  EXPECT_EQ(m.Box("Text43").color, kWindowText);
  SelectMode(f, 1);
  m.SetText("Text42", "6100");
  EXPECT_EQ(m.Text("Text43"), "6100");
  EXPECT_EQ(m.Box("Text43").color, kBlue);
  m.SetText("Text43", "5900");
  EXPECT_EQ(m.Text("Text42"), "5900");
}

TEST(FieldRules, SameTextWriteRaisesNothing) {
  MainFixture f;
  FormModel& m = f.app.main;
  ClearEditMarks(f.app);
  // Each field gets the text it already holds. If that counted as a change, the box would turn
  // blue.
  for (const FieldSpec& s : MainFieldMap()) m.SetText(s.control, m.Text(s.control));
  for (const FieldSpec& s : MainFieldMap()) EXPECT_EQ(m.Box(s.control).color, kWindowText) << s.control;
  EXPECT_EQ(m.Text("Text41"), "0.320");
}

TEST(FieldRules, EveryFieldButMHIsMarked) {
  MainFixture f;
  FormModel& m = f.app.main;
  SelectMode(f, 2);  // no partner copies
  ClearEditMarks(f.app);
  for (const FieldSpec& s : MainFieldMap()) {
    // The added 9 makes the text differ from the old one; an equal text would raise no change and
    // leave the box unmarked.
    m.SetText(s.control, m.Text(s.control) + "9");
    EXPECT_EQ(m.Box(s.control).color, std::string(s.control) == "Text4" ? kWindowText : kBlue) << s.control;
  }
}

TEST(FieldRules, YFieldsFollowTheLimbDarkeningLaw) {
  MainFixture f;
  FormModel& m = f.app.main;
  f.app.s.mp.LD = 1;
  m.SetText("Text58", "0.3");
  for (const char* y : {"Text51", "Text52", "Text58", "Text59"}) EXPECT_FALSE(m.Box(y).visible) << y;
  EXPECT_EQ(m.Text("Text59"), "0.281");  // nothing copied with LD 1
  // y1(bol) copies into y2(bol) without looking at LD; that write hides the four.
  for (const char* y : {"Text51", "Text52", "Text58", "Text59"}) m.SetVisible(y, true);
  // The four boxes were just shown by hand, so Text51 being hidden again proves that this write
  // applied LD 1 too.
  m.SetText("Text51", "0.1");
  EXPECT_EQ(m.Text("Text52"), "0.1");
  EXPECT_FALSE(m.Box("Text51").visible);

  f.app.s.mp.LD = 2;
  m.SetText("Text58", "0.4");
  for (const char* y : {"Text51", "Text52", "Text58", "Text59"}) EXPECT_TRUE(m.Box(y).visible) << y;
  EXPECT_EQ(m.Text("Text59"), "0.4");
  m.SetText("Text52", "0.2");
  EXPECT_EQ(m.Text("Text51"), "0.2");
  // With LD 2 the copy still depends on the MODE: the writes above copied in the starting mode,
  // while in MODE 2 Text58 keeps 0.4.
  SelectMode(f, 2);
  m.SetText("Text59", "0.5");
  EXPECT_EQ(m.Text("Text58"), "0.4");
}

TEST(FieldRules, YEditInDcModeShowsTheLcBandYFields) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SelectOption("Option2");
  EXPECT_FALSE(m.Box("Text58").visible);
  // Option2 hid Text58 and this write shows it again; SetModeLayout then restores the DC layout.
  m.SetText("Text52", "0.2");
  EXPECT_TRUE(m.Box("Text58").visible);
  SetModeLayout(f.app, f.app.s.DCMode);
  EXPECT_FALSE(m.Box("Text58").visible);
}

TEST(RadConv, MenuPresetsRunThePairRules) {
  MainFixture f;
  FormModel& m = f.app.main;
  ClearEditMarks(f.app);
  f.app.Act("frmMain.Star1Rad");
  for (const char* t : {"Text40", "Text41", "Text44", "Text45"}) {
    EXPECT_EQ(m.Text(t), "1.000") << t;
    EXPECT_EQ(m.Box(t).color, kBlue) << t;
  }
  EXPECT_TRUE(m.Menu("Star1Rad").checked);
  EXPECT_FALSE(m.Menu("Star1Conv").checked);
  EXPECT_FALSE(m.Menu("Star2Rad").checked);
  // The check marks follow the command chosen, not the texts: Star2Conv stays checked while Text41
  // and Text45 hold 1.000.
  EXPECT_TRUE(m.Menu("Star2Conv").checked);

  // MODE 2 ends the partner copy, so from here a command for one star leaves the other star's
  // boxes alone, and Text40 keeps 1.000.
  SelectMode(f, 2);
  f.app.Act("frmMain.Star2Conv");
  EXPECT_EQ(m.Text("Text41"), "0.320");
  EXPECT_EQ(m.Text("Text45"), "0.500");
  EXPECT_EQ(m.Text("Text40"), "1.000");
  EXPECT_TRUE(m.Menu("Star2Conv").checked);
  f.app.Act("frmMain.Star2Rad");
  EXPECT_TRUE(m.Menu("Star2Rad").checked);
  EXPECT_FALSE(m.Menu("Star2Conv").checked);
  f.app.Act("frmMain.Star1Conv");
  EXPECT_EQ(m.Text("Text40"), "0.320");
  EXPECT_EQ(m.Text("Text44"), "0.500");
  EXPECT_TRUE(m.Menu("Star1Conv").checked);
}

}  // namespace

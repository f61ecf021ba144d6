// The copy of the main window's fields into the model variables.
#include <gtest/gtest.h>

#include "params/readparms.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Edits controls through app.main, calls ReadParmsFromForm and then looks at app.s.mp, with a new
// MainFixture for each model so that no edit carries over. A true result means the fields have
// been copied; a refusal returns false, shows one message and leaves the variables as they were.
// This first test edits nothing, so its numbers are those the fixture's window starts with.
TEST(ReadParmsFromForm, CopiesTheDesignModel) {
  MainFixture f;
  ASSERT_TRUE(ReadParmsFromForm(f.app));
  const ModelParameters& mp = f.app.s.mp;
  EXPECT_EQ(mp.NREF, 1);
  EXPECT_EQ(mp.MREF, 1);
  EXPECT_EQ(mp.ICOR1, 1);
  EXPECT_EQ(mp.LD, 2);
  EXPECT_EQ(mp.JDPHS, 2);
  EXPECT_EQ(mp.MODE, 3);
  EXPECT_DOUBLE_EQ(mp.HJD0, 7522.664328);
  EXPECT_DOUBLE_EQ(mp.DPDT, 0.334425e-09);
  EXPECT_EQ(mp.N1, 30);
  EXPECT_EQ(mp.N1L, 15);
  EXPECT_DOUBLE_EQ(mp.VGA, -36.02);
  EXPECT_EQ(mp.TAVH, 5300.0);  // kelvin as shown
  EXPECT_EQ(mp.TAVC, 4521.0);
  EXPECT_DOUBLE_EQ(mp.RM, 0.76115);
  EXPECT_DOUBLE_EQ(mp.YBOL2, 0.173);
}

TEST(ReadParmsFromForm, IntegerRoundingBlanksAndEmptyFields) {
  MainFixture f;
  FormModel& m = f.app.main;
  m.SetText("Text28", "2.5");
  m.SetText("Text29", "3.5");
  m.SetText("Text25", " 7 ");
  m.SetText("Text2", "");
  m.SetText("Text35", "  ");
  ASSERT_TRUE(ReadParmsFromForm(f.app));
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. Rounding halves up would fail
  // the first check, cutting off the fraction the second.
  EXPECT_EQ(f.app.s.mp.N1, 2);
  EXPECT_EQ(f.app.s.mp.N2, 4);
  EXPECT_EQ(f.app.s.mp.IPB, 7);
  EXPECT_EQ(f.app.s.mp.N1L, 0);
  EXPECT_EQ(f.app.s.mp.A, 0.0);
}

TEST(ReadParmsFromForm, LeavesWhatItDoesNotRead) {
  MainFixture f;
  ModelParameters& mp = f.app.s.mp;
  mp.MH = 0.5;
  mp.PHSTRT = -0.2;
  mp.PHSTOP = 1.4;
  f.app.s.dc.ISYM = 1;
  // MPAGE is set after the list selection, so 7 is what it holds when the copy starts, whatever
  // the selection itself does.
  f.app.main.SetListIndex("Combo5", 1);
  mp.MPAGE = 7;
  ASSERT_TRUE(ReadParmsFromForm(f.app));
  EXPECT_EQ(mp.MH, 0.5);
  EXPECT_EQ(mp.PHSTRT, -0.2);
  EXPECT_EQ(mp.PHSTOP, 1.4);
  EXPECT_EQ(mp.MPAGE, 7);
  EXPECT_EQ(f.app.s.dc.ISYM, 1);
}

TEST(ReadParmsFromForm, ListsWithoutSelection) {
  MainFixture f;
  for (const char* l : {"Combo1", "Combo2", "Combo3", "Combo6"}) f.app.main.SetListIndex(l, -1);
  ASSERT_TRUE(ReadParmsFromForm(f.app));
  EXPECT_EQ(f.app.s.mp.MREF, 0);
  EXPECT_EQ(f.app.s.mp.LD, 0);
  EXPECT_EQ(f.app.s.mp.JDPHS, 0);
  // MODE is the list index less one: index 5 stands for MODE 4, and -1, no selection, gives -2.
  EXPECT_EQ(f.app.s.mp.MODE, -2);
}

TEST(ReadParmsFromForm, IntegerBeyond16BitsIsRefusedAndChangesNothing) {
  MainFixture f;
  // A valid edit beside the bad one: if fields were stored one by one as they are read, VUNIT
  // could change before N1 is refused.
  f.app.main.SetText("Text33", "250");
  f.app.main.SetText("Text28", "40000");
  const ModelParameters before = f.app.s.mp;
  EXPECT_FALSE(ReadParmsFromForm(f.app));
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_NE(f.msgs.shown[0].find("N1"), std::string::npos);
  EXPECT_EQ(f.app.s.mp.VUNIT, before.VUNIT);
  EXPECT_EQ(f.app.s.mp.N1, before.N1);
  // The lowest 16-bit value is still accepted, and the waiting 250 is now copied too.
  f.app.main.SetText("Text28", "-32768");
  EXPECT_TRUE(ReadParmsFromForm(f.app));
  EXPECT_EQ(f.app.s.mp.N1, -32768);
  EXPECT_EQ(f.app.s.mp.VUNIT, 250.0);
}

// A number beyond the double range is refused naming the field, in any
// field the copy reads (it would be stored as the largest double).
TEST(ReadParmsFromForm, NumberBeyondTheDoubleRangeIsRefusedAndChangesNothing) {
  const struct { const char* control; const char* text; const char* label; } cases[] = {
      {"Text35", "1e309", "s.m. axis"},
      {"Text11", "-2D+400", "Period"},
      {"Text39", "9e99999", "Inclination"},
      {"Text28", "1e400", "N1"},
  };
  for (const auto& c : cases) {
    MainFixture f;
    f.app.main.SetText("Text33", "250");
    f.app.main.SetText(c.control, c.text);
    const ModelParameters before = f.app.s.mp;
    EXPECT_FALSE(ReadParmsFromForm(f.app)) << c.control;
    ASSERT_EQ(f.msgs.shown.size(), 1u) << c.control;
    EXPECT_EQ(f.msgs.shown[0], std::string("Sorry, the value of ") + c.label +
                                   " is beyond the range of numbers this program holds.  Please correct it.");
    EXPECT_EQ(f.app.s.mp.VUNIT, before.VUNIT) << c.control;
  }
  MainFixture f;
  f.app.main.SetText("Text35", "1.7e308");  // the largest doubles are still numbers
  EXPECT_TRUE(ReadParmsFromForm(f.app));
  EXPECT_DOUBLE_EQ(f.app.s.mp.A, 1.7e308);
}

}  // namespace

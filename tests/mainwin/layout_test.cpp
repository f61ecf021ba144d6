// Mode layout, adjust marks and edit marks.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mainwin/mainwindow.h"
#include "params/fieldmap.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

enum class Kind { Menu, Text, List };
// nullopt: the mode leaves the element as it was.
struct LayoutRow {
  const char* name;
  Kind kind;
  // An element has one value per mode: dc applies when the mode is not 0, lc when it is 0. An
  // empty value is not the same as false, since false demands that the element be disabled or
  // hidden.
  std::optional<bool> dc, lc;  // enabled (menus) or shown (fields, lists)
};

// Text14 and Text16 are hidden in DC mode but left alone in LC mode, because there the choice in
// Combo7 decides whether they show. A switch to LC therefore does not bring them back by itself.
const LayoutRow kLayout[] = {
    {"Adjust", Kind::Menu, true, false},     {"Data", Kind::Menu, true, false},
    {"MiscParms", Kind::Menu, true, false},  {"Display", Kind::Menu, false, true},
    {"LoadtheDCO", Kind::Menu, true, false}, {"DisplayDCO", Kind::Menu, true, false},
    {"Text1", Kind::Text, true, false},      {"Text2", Kind::Text, true, false},
    {"Text3", Kind::Text, true, false},      {"Combo5", Kind::List, false, true},
    {"Combo4", Kind::List, false, true},     {"Text14", Kind::Text, false, std::nullopt},
    {"Combo7", Kind::List, false, true},     {"Text16", Kind::Text, false, std::nullopt},
    {"Text17", Kind::Text, false, true},     {"Text18", Kind::Text, false, true},
    {"Text19", Kind::Text, false, true},     {"Text20", Kind::Text, false, true},
    {"Text21", Kind::Text, false, true},     {"Text22", Kind::Text, false, true},
    {"Text23", Kind::Text, false, true},     {"Text53", Kind::Text, false, true},
    {"Text54", Kind::Text, false, true},     {"Text55", Kind::Text, false, true},
    {"Text56", Kind::Text, false, true},     {"Text57", Kind::Text, false, true},
    {"Text58", Kind::Text, false, true},     {"Text59", Kind::Text, false, true},
    {"Text60", Kind::Text, false, true},     {"Text61", Kind::Text, false, true},
    {"Text62", Kind::Text, false, true},     {"Text63", Kind::Text, false, true},
    // Elements the layout never touches.
    {"File", Kind::Menu, std::nullopt, std::nullopt},   {"Spots", Kind::Menu, std::nullopt, std::nullopt},
    {"critpotls", Kind::Menu, std::nullopt, std::nullopt}, {"RadConv", Kind::Menu, std::nullopt, std::nullopt},
    {"RunSolvora", Kind::Menu, std::nullopt, std::nullopt}, {"Contour", Kind::Menu, std::nullopt, std::nullopt},
    {"Help", Kind::Menu, std::nullopt, std::nullopt},   {"Combo3", Kind::List, std::nullopt, std::nullopt},
    {"Text30", Kind::Text, std::nullopt, std::nullopt}, {"Text32", Kind::Text, std::nullopt, std::nullopt},
    {"Text02", Kind::Text, std::nullopt, std::nullopt}, {"Text06", Kind::Text, std::nullopt, std::nullopt},
    {"Text51", Kind::Text, std::nullopt, std::nullopt}, {"Text52", Kind::Text, std::nullopt, std::nullopt},
    {"Text4", Kind::Text, std::nullopt, std::nullopt},  {"Text10", Kind::Text, std::nullopt, std::nullopt},
};

bool Get(const FormModel& m, const LayoutRow& r) {
  switch (r.kind) {
    case Kind::Menu: return m.Menu(r.name).enabled;
    case Kind::Text: return m.Box(r.name).visible;
    case Kind::List: return m.List(r.name).visible;
  }
  // The three kinds all return above. This line gives the function a value on the path after the
  // switch, which a Kind outside the three would take.
  return false;
}
// Writes the same property that Get reads: the enabled state for menus, visibility for fields and
// lists. If the two drifted apart, the table test would compare something it had not set.
void Set(FormModel& m, const LayoutRow& r, bool v) {
  switch (r.kind) {
    case Kind::Menu: m.SetMenuEnabled(r.name, v); break;
    case Kind::Text: m.SetVisible(r.name, v); break;
    case Kind::List: m.SetListVisible(r.name, v); break;
  }
}

TEST(ModeLayout, TableForBothModesIncludingUnchangedElements) {
  // -1 is the usual DC value, and 5 shows that another non-zero mode gets the DC layout as well.
  for (int16 mode : {int16(-1), int16(0), int16(5)}) {
    // Both start values are needed. With false alone, an element that the layout wrongly hides
    // could not be told from one it leaves alone, and with true alone the same holds for one it
    // wrongly shows.
    for (bool before : {false, true}) {
      // A new fixture for each combination keeps the states set by one pass out of the next.
      MainFixture f;
      FormModel& m = f.app.main;
      for (const LayoutRow& r : kLayout) Set(m, r, before);
      SetModeLayout(f.app, mode);
      for (const LayoutRow& r : kLayout) {
        // value_or(before) turns an empty entry into "as it was": for Text14 in mode 0 the wanted
        // value is true when it started shown and false when it started hidden.
        const std::optional<bool>& want = mode != 0 ? r.dc : r.lc;
        EXPECT_EQ(Get(m, r), want.value_or(before))
            << r.name << " mode " << mode << " before " << before;
      }
      // No label is ever hidden, and enabled states stay.
      for (const LabelSpec& l : MainLabelTable()) EXPECT_TRUE(m.Label(l.name).visible) << l.name;
      EXPECT_FALSE(m.Box("Text10").enabled);
    }
  }
}

// LD 1 is the exception to the table's LC column: the layout then leaves Text58 and Text59 as they
// are. One starts hidden and the other shown, so both directions are seen; with LD 2 the hidden
// Text58 is shown again.
TEST(ModeLayout, YFieldsInLcModeFollowLdOnlyWhenItIsNotLinear) {
  MainFixture f;
  FormModel& m = f.app.main;
  f.app.s.mp.LD = 1;
  m.SetVisible("Text58", false);
  SetModeLayout(f.app, 0);
  EXPECT_FALSE(m.Box("Text58").visible);
  m.SetVisible("Text59", true);
  SetModeLayout(f.app, 0);
  EXPECT_TRUE(m.Box("Text59").visible);
  f.app.s.mp.LD = 2;
  SetModeLayout(f.app, 0);
  EXPECT_TRUE(m.Box("Text58").visible);
}

// The caption is built from the file name that belongs to the mode passed in, and the separator is
// left out when that name is empty. With both names set, only the mode decides which one appears.
TEST(ModeLayout, CaptionFollowsTheModesFileName) {
  MainFixture f;
  SetModeLayout(f.app, -1);
  EXPECT_EQ(f.app.main.Caption(), "Velmora");
  f.app.s.files.DCIFileName = "b.dci";
  f.app.s.files.LCIFileName = "a.lci";
  SetModeLayout(f.app, -1);
  EXPECT_EQ(f.app.main.Caption(), "Velmora - b.dci");
  SetModeLayout(f.app, 0);
  EXPECT_EQ(f.app.main.Caption(), "Velmora - a.lci");
}

TEST(AdjustMarks, RedOnlyInDcModeForAdjustedKeys) {
  MainFixture f;
  FormModel& m = f.app.main;
  // "0" marks a parameter as adjusted and "1" as not adjusted, the reverse of what the digits
  // suggest.
  f.app.s.adjust.AdjustKeys[10] = "0";
  f.app.s.adjust.AdjustKeys[35] = "0";
  ShowAdjustMarks(f.app, -1);
  for (const AdjustLabel& a : AdjustLabelTable())
    EXPECT_EQ(m.Label(a.label).color, (a.key == 10 || a.key == 35) ? kRed : kBlack) << a.label;
  EXPECT_EQ(m.Label("Label34").caption, "eccen.");
  ShowAdjustMarks(f.app, 0);
  for (const AdjustLabel& a : AdjustLabelTable()) EXPECT_EQ(m.Label(a.label).color, kBlack) << a.label;
  // LC mode paints the labels black without touching the keys, so the marks can be drawn again on
  // the way back to DC mode.
  EXPECT_EQ(f.app.s.adjust.AdjustKeys[10], "0");
  f.app.s.adjust.AdjustKeys[10] = "1";
  ShowAdjustMarks(f.app, -1);
  EXPECT_EQ(m.Label("Label34").color, kBlack);
  // The loops above run over the table itself and would pass on an empty one. The fixed size makes
  // a lost or added entry show up.
  EXPECT_EQ(AdjustLabelTable().size(), 22u);
}

TEST(EditMarks, ClearEditMarksResetsEveryFieldAndListButMH) {
  MainFixture f;
  FormModel& m = f.app.main;
  // Everything is painted blue first, so an element that ClearEditMarks passes over stays blue and
  // is found.
  for (const FieldSpec& s : MainFieldMap()) m.SetColor(s.control, kBlue);
  for (const ListSpec& l : MainListMap()) m.SetListColor(l.control, kBlue);
  ClearEditMarks(f.app);
  for (const FieldSpec& s : MainFieldMap())
    EXPECT_EQ(m.Box(s.control).color, std::string(s.control) == "Text4" ? kBlue : kWindowText) << s.control;
  for (const ListSpec& l : MainListMap()) EXPECT_EQ(m.List(l.control).color, kWindowText) << l.control;
}

}  // namespace

// What a save reads from the main window's fields: a typed text must be a
// number (a typo is refused naming its field, not saved as another value),
// and a refused save changes nothing: no file, no variable, no field, no
// mark.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/paramcommands.h"
#include "params/fieldmap.h"
#include "params/lcifile.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

namespace {

using vmtest::FixtureText;

// A model loaded from a fixture as through the chooser, so that Save File
// writes it back under its name.
struct Loaded : MainFixture {
  std::string file;
  explicit Loaded(bool dc) : file(dc ? "model.dci" : "model.lci") {
    dir.write(file, FixtureText(dc ? "dci" : "lci", dc ? "precise.dci" : "precise.lci"));
    vm::LoadParameterFile(app, dc ? vm::purpose::LoadDCI : vm::purpose::LoadLCI, dir.path(), file);
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  }
  // Every variable the field map binds, as text, to compare before and after.
  std::vector<std::string> Variables() const {
    std::vector<std::string> out;
    for (const vm::FieldSpec& f : vm::MainFieldMap()) {
      if (const double* d = vm::DoubleVar(app.s.mp, f.control)) out.push_back(vm::GeneralText(*d));
      if (const vm::int16* i = vm::IntVar(app.s.mp, f.control)) out.push_back(std::to_string(*i));
    }
    out.push_back(std::to_string(app.s.dc.ISYM));
    out.push_back(vm::GeneralText(app.s.mp.LCL1Saved));
    return out;
  }
};

struct Typo {
  const char* what;
  bool dc;
  const char* control;
  const char* text;
  const char* label;  // as the message names the field
};

void PrintTo(const Typo& t, std::ostream* os) { *os << t.what; }

class SaveRefusesTypos : public ::testing::TestWithParam<Typo> {};

TEST_P(SaveRefusesTypos, NamingTheFieldAndChangingNothing) {
  const Typo& t = GetParam();
  Loaded f(t.dc);
  const std::string file = f.dir.read(f.file);
  f.app.main.SetText(t.control, t.text);
  const std::vector<std::string> before = f.Variables();
  const uint32_t mark = f.app.main.Box(t.control).color;
  vm::SaveFileClick(f.app);
  EXPECT_EQ(f.msgs.shown, std::vector<std::string>{std::string("Sorry, the value of ") + t.label + " (\"" + t.text +
                                                   "\") is not a number.  Please correct it."});
  EXPECT_EQ(f.dir.read(f.file), file);
  EXPECT_EQ(f.Variables(), before);
  EXPECT_EQ(f.app.main.Text(t.control), t.text);
  EXPECT_EQ(f.app.main.Box(t.control).color, mark);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SaveRefusesTypos,
    ::testing::Values(Typo{"LC Period abc", false, "Text11", "abc", "Period"},
                      Typo{"LC Inclination 9o", false, "Text39", "9o", "Inclination"},
                      Typo{"LC IPB 7abc (an integer field)", false, "Text25", "7abc", "IPB"},
                      Typo{"LC L1 ,5 (a field without a variable)", false, "Text54", ",5", "L1"},
                      Typo{"LC Pot'l 1 3.o in MODE 2", false, "Text46", "3.o", "Pot'l 1"},
                      Typo{"DC Period abc", true, "Text11", "abc", "Period"},
                      Typo{"DC Inclination 9o", true, "Text39", "9o", "Inclination"},
                      Typo{"DC N1 3O", true, "Text28", "3O", "N1"},
                      Typo{"DC ISYM x (read by the writer itself)", true, "Text1", "x", "ISYM"},
                      Typo{"DC [M/H] 1,5 (read by the writer itself)", true, "Text4", "1,5", "[M/H]"}));

// What a number box takes: blanks around it, a sign, ".5", "5." and D or E
// exponents.
TEST(SaveTakes, NumbersInEveryForm) {
  const struct { const char* text; double period; } cases[] = {
      {"  232.5  ", 232.5}, {"+5.", 5}, {".5", .5}, {"1.5D+02", 150}, {"2.5e1", 25}, {"-3", -3},
  };
  for (const auto& c : cases) {
    Loaded f(false);
    f.app.main.SetText("Text11", c.text);
    vm::SaveFileClick(f.app);
    EXPECT_TRUE(f.msgs.shown.empty()) << c.text << ": " << f.msgs.shown.front();
    EXPECT_EQ(vm::ReadLCIFile(f.dir.read(f.file)).period, c.period) << c.text;
  }
}

// A refused save leaves the potentials as the user had them: MODE 4 sets
// Pot'l 1 to the inner critical value only when the file is written, and a
// DC save's copy of the fields into the variables is undone.
TEST(RefusedSave, KeepsThePotentialsAndTheVariables) {
  for (bool dc : {false, true}) {
    Loaded f(dc);
    vm::FormModel& m = f.app.main;
    m.SetListIndex("Combo3", 5);  // MODE 4
    m.SetText("Text46", "5");
    m.SetText("Text47", dc ? "2.7" : "2.6");  // between the outer and the inner limit
    m.SetText("Text1", "1");                // ISYM, which only the DC writer reads
    const std::vector<std::string> before = f.Variables();
    const std::string file = f.dir.read(f.file);
    vm::SaveFileClick(f.app);
    ASSERT_EQ(f.msgs.shown.size(), 1u) << dc;
    EXPECT_EQ(f.msgs.shown[0].rfind("The potential of Star 2 (", 0), 0u) << f.msgs.shown[0];
    EXPECT_EQ(m.Text("Text46"), "5") << dc;
    EXPECT_EQ(m.Text("Text47"), dc ? "2.7" : "2.6") << dc;
    EXPECT_EQ(f.Variables(), before) << dc;
    EXPECT_EQ(f.dir.read(f.file), file) << dc;
  }
}

}  // namespace

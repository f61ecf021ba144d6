// What the user did not change stays unchanged: a parameter file loaded and
// saved with no edit gives back every number as loaded, although the main
// window shows most of them in a shorter form (J.D. zero with four decimals,
// a potential in seven characters); and what a save refuses changes nothing.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "mainwin/paramcommands.h"
#include "params/critpot.h"
#include "params/dcifile.h"
#include "params/fieldmap.h"
#include "params/lcifile.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

namespace {

using vmtest::FixtureText;
using vmtest::Lines;

struct Fixture {
  const char* sub;   // "lci" or "dci"
  const char* name;
  bool old;          // the old layout: it is saved in the current one
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.sub << "/" << f.name; }

bool IsLC(const Fixture& f) { return std::string(f.sub) == "lci"; }

// The lines of a text with any line ends (the old fixtures end theirs with LF).
std::vector<std::string> AnyLines(const std::string& text) {
  std::vector<std::string> out;
  std::string line;
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] == '\r' || text[k] == '\n') {
      if (text[k] == '\r' && k + 1 < text.size() && text[k + 1] == '\n') ++k;
      out.push_back(line);
      line.clear();
    } else {
      line += text[k];
    }
  }
  if (!line.empty()) out.push_back(line);
  return out;
}

class LoadSave : public MainFixture, public ::testing::TestWithParam<Fixture> {
 protected:
  void Load(const std::string& name) {
    msgs.shown.clear();
    vm::LoadParameterFile(app, IsLC(GetParam()) ? vm::purpose::LoadLCI : vm::purpose::LoadDCI, dir.path(), name);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  }
  void Save(const std::string& name) {
    ASSERT_TRUE(
        vm::SaveParameterFile(app, IsLC(GetParam()) ? vm::purpose::SaveLCI : vm::purpose::SaveDCI, dir.path(), name))
        << (msgs.shown.empty() ? "" : msgs.shown.front());
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  }
};

// What a load's field rules give in MODE 1 and 3 (the mode of the file),
// and a DC save's potential check in MODE 4 to 6:
// each partner field of star 1 follows star 2's, which the load writes
// second; T1 follows T2 only in MODE 1; y follows y only when shown.
template <class V, class T>
void Partners(int mode, int law, V& v, std::initializer_list<std::pair<T V::*, T V::*>> pairs,
              std::pair<double V::*, double V::*> temps, std::initializer_list<std::pair<double V::*, double V::*>> ys) {
  if (mode != 1 && mode != 3) return;
  for (const auto& [one, two] : pairs) v.*one = v.*two;
  if (mode == 1) v.*temps.first = v.*temps.second;
  if (law != 1)
    for (const auto& [one, two] : ys) v.*one = v.*two;
}

void LoadRules(vm::LCIValues& v) {
  using V = vm::LCIValues;
  Partners<V, vm::int16>(v.mode, v.ld, v, {{&V::ifat1, &V::ifat2}}, {&V::t1, &V::t2}, {});
  Partners<V, double>(v.mode, v.ld, v,
                      {{&V::gr1, &V::gr2}, {&V::alb1, &V::alb2}, {&V::xbol1, &V::xbol2}, {&V::x1, &V::x2},
                       {&V::pot1, &V::pot2}},
                      {&V::t1, &V::t1}, {{&V::ybol1, &V::ybol2}, {&V::y1, &V::y2}});
}

void LoadRules(vm::ModelParameters& mp) {
  using M = vm::ModelParameters;
  Partners<M, vm::int16>(mp.MODE, mp.LD, mp, {{&M::IFAT1, &M::IFAT2}}, {&M::TAVH, &M::TAVC}, {});
  Partners<M, double>(mp.MODE, mp.LD, mp,
                      {{&M::GR1, &M::GR2}, {&M::ALB1, &M::ALB2}, {&M::XBOL1, &M::XBOL2},
                       {&M::Potential1, &M::Potential2}},
                      {&M::TAVH, &M::TAVH}, {{&M::YBOL1, &M::YBOL2}});
  // MODE 4 to 6: the save sets a potential to the inner critical value,
  // which the file holds in its D13.6 field.
  vm::ModelParameters checked = mp;
  vm::RunPotentialCheck(checked, true, [&mp](int star, double v) {
    (star == 1 ? mp.Potential1 : mp.Potential2) = vm::NumberValue(vm::FormatDExpV(v, 13, 6));
  });
}

// Every number of the DC header and data-set lines, as the readers give them.
void ExpectSameNumbers(const vm::DCIContents& want, const vm::DCIContents& got) {
  for (const vm::FieldSpec& f : vm::MainFieldMap()) {
    if (!f.inDC || std::string(f.control) == "Text4") continue;  // [M/H]: not in the old layout
    if (f.dbl) EXPECT_EQ(got.mp.*f.dbl, want.mp.*f.dbl) << f.label;
    if (f.i16) EXPECT_EQ(got.mp.*f.i16, want.mp.*f.i16) << f.label;
  }
  EXPECT_EQ(got.dc.ISYM, want.dc.ISYM);
  for (size_t row = 1; row <= 7; ++row) {
    const vm::DCICurveLine &w = want.curves[row], &g = got.curves[row];
    for (auto v : {&vm::DCICurveLine::L1, &vm::DCICurveLine::L2, &vm::DCICurveLine::X1, &vm::DCICurveLine::X2,
                   &vm::DCICurveLine::Y1, &vm::DCICurveLine::Y2, &vm::DCICurveLine::Sigma,
                   &vm::DCICurveLine::Wavelength})
      EXPECT_EQ(g.*v, w.*v) << "data set " << row;
  }
}

// Normalisation: line ends are CR LF once saved, and in MODE 1 and 3 the
// load's partner copies decide star 1's values, in MODE 4 to 6 the DC
// save's potential check a potential (LoadRules). An old-layout
// file is written in the current layout: it is compared with its own values
// as the old-layout reader gives them, formatted in the current layout
// (LC), or value by value (DC); what the old layout does not hold (mpage,
// [M/H], the band number) is what the window had. The old DC layout keeps
// an observation file name's leading blanks, which the current one drops:
// its round trip of whole files starts from its first save.
TEST_P(LoadSave, EveryNumberComesBackAsLoaded) {
  const Fixture& fx = GetParam();
  const std::string original = FixtureText(fx.sub, fx.name);
  const std::string ext = fx.sub;
  dir.write("in." + ext, original);
  Load("in." + ext);
  Save("once." + ext);
  const std::string once = dir.read("once." + ext);
  const vm::DCIReadSetup oldSetup{app.s.OldDCIFirstFieldWidth, "1"}, setup{app.s.DCIFirstFieldWidth, "1"};

  if (IsLC(fx)) {
    vm::LCIValues expected = fx.old ? vm::ReadOldLCIFile(original) : vm::ReadLCIFile(original);
    const vm::LCIValues saved = vm::ReadLCIFile(once);
    LoadRules(expected);
    if (fx.old) {
      expected.oldLayout = false;
      expected.mpage = saved.mpage;
      expected.mh = saved.mh;
      expected.band = saved.band;
    } else if (expected.mode != 1 && expected.mode != 3) {
      EXPECT_EQ(Lines(once), AnyLines(original));  // byte for byte
    }
    EXPECT_EQ(Lines(once), vm::FormatLCILines(expected));
  } else {
    vm::DCIContents before, after;
    if (fx.old) vm::ReadOldDCIFile(original, oldSetup, before);
    else vm::ReadDCIFile(original, setup, before);
    vm::ReadDCIFile(once, setup, after);
    LoadRules(before.mp);
    ExpectSameNumbers(before, after);
    if (!fx.old && before.mp.MODE != 1 && before.mp.MODE != 3) EXPECT_EQ(Lines(once), AnyLines(original));
  }

  // Load, save, load, save: the same file.
  Load("once." + ext);
  Save("twice." + ext);
  std::string first = once, second = dir.read("twice." + ext);
  if (fx.old && !IsLC(fx)) {
    vm::DCIContents a, b;
    vm::ReadDCIFile(first, setup, a);
    vm::ReadDCIFile(second, setup, b);
    ExpectSameNumbers(a, b);
    Load("twice." + ext);
    Save("thrice." + ext);
    first = second;
    second = dir.read("thrice." + ext);
  }
  EXPECT_EQ(second, first);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, LoadSave,
                         ::testing::Values(Fixture{"lci", "current.lci", false}, Fixture{"lci", "precise.lci", false},
                                           Fixture{"lci", "old.lci", true}, Fixture{"dci", "full.dci", false},
                                           Fixture{"dci", "precise.dci", false}, Fixture{"dci", "old.dci", true},
                                           Fixture{"dci", "old_full.dci", true}));

// The fields still show the short forms.
TEST(LoadSaveFields, ShowTheirShortFormsAndGiveTheLoadedValues) {
  MainFixture f;
  f.dir.write("p.lci", FixtureText("lci", "precise.lci"));
  ASSERT_TRUE(vm::LoadLCIFile(f.app, f.dir.path(), "p.lci", nullptr));
  const vm::FormModel& m = f.app.main;
  const struct { const char* control; const char* text; double value; } fields[] = {
      {"Text10", "      7522.6643", 7522.664328},
      {"Text12", "  .33443D-09", 0.334425e-9},
      {"Text54", "     7.841", 7.84139},
      {"Text55", "      .736", 0.7357},
  };
  for (const auto& c : fields) {
    EXPECT_EQ(m.Text(c.control), c.text) << c.control;
    EXPECT_EQ(m.Number(c.control).value, c.value) << c.control;
  }
  // Once edited, the text is the value.
  f.app.main.SetText("Text54", "7.84");
  EXPECT_EQ(m.Number("Text54").value, 7.84);
}

// The transfer of a DC light curve into the LC band fields and the switch
// to DC mode, which keeps L1 and L2 of the LC band, keep the values behind
// the fields' three decimals.
TEST(LoadSaveFields, TheTransferAndTheModeSwitchKeepTheValues) {
  MainFixture f;
  f.dir.write("p.lci", FixtureText("lci", "precise.lci"));
  ASSERT_TRUE(vm::LoadLCIFile(f.app, f.dir.path(), "p.lci", nullptr));
  f.app.main.SelectOption("Option2");  // to DC mode
  EXPECT_EQ(f.app.s.mp.LCL1Saved, 7.84139);
  EXPECT_EQ(f.app.s.mp.LCL2Saved, 0.7357);

  f.dir.write("p.dci", FixtureText("dci", "precise.dci"));
  ASSERT_TRUE(vm::LoadDCIFile(f.app, f.dir.path(), "p.dci", nullptr));
  f.questions.answers = {vm::TransferAnswer::Yes};
  f.app.main.SelectOption("Option1");  // to LC mode, light curve 1 transferred
  EXPECT_EQ(f.app.main.Text("Text54"), "     8.123");
  ASSERT_TRUE(vm::WriteLCIFile(f.app, f.dir.path(), "t.lci")) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
  const vm::LCIValues v = vm::ReadLCIFile(f.dir.read("t.lci"));
  EXPECT_EQ(v.l1, 8.12345);
  EXPECT_EQ(v.l2, 2.54321);
  EXPECT_EQ(v.x1, .612);
}

}  // namespace

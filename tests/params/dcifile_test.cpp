// The DC input file through the main window: loads of both layouts, the
// byte-exact round trip, display rounding, failed loads and refused saves.
#include "params/dcifile.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "common/numtext.h"
#include "mainwin/mainwindow.h"
#include "params/critpot.h"
#include "params/paramfiles.h"
#include "params/readparms.h"
#include "support/mainfixture.h"

namespace {

using vmtest::DCIFixture;
using vmtest::Join;
using vmtest::Lines;

// Gives nullptr for a key that has no label, so the tests may ask only for keys in the table.
const char* LabelOfKey(int key) {
  for (const vm::AdjustLabel& a : vm::AdjustLabelTable())
    if (a.key == key) return a.label;
  return nullptr;
}

// The fixture gives each test a start-up App with its own folder. Tests that check the reader's or
// writer's arguments call them directly instead of through these helpers.
struct DCIFile : MainFixture, ::testing::Test {
  // Writes the text to the folder first, so a test can load an edited fixture without a file of
  // its own. The layout flag is handed on only if the caller asks for it.
  bool Load(const std::string& name, const std::string& text, bool* old = nullptr) {
    dir.write(name, text);
    bool o = false;
    bool ok = vm::LoadDCIFile(app, dir.path(), name, &o);
    if (old) *old = o;
    return ok;
  }
  // Goes the way of a user's save, from fields to variables to file. Tests that set app.s by hand
  // call WriteDCIFile() alone, as reading the form could overwrite their values.
  bool Save(const std::string& name) {
    EXPECT_TRUE(vm::ReadParmsFromForm(app));
    return vm::WriteDCIFile(app, dir.path(), name);
  }
};

TEST_F(DCIFile, StartUpFillsTheFirstFieldWidthsOfBothLayouts) {
  const std::array<vm::int16, 19> current = {0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 3, 3, 3, 3, 3, 3, 3};
  const std::array<vm::int16, 19> old = {0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(app.s.DCIFirstFieldWidth, current);
  EXPECT_EQ(app.s.OldDCIFirstFieldWidth, old);
}

TEST_F(DCIFile, LoadFillsVariablesFieldsListsAndMenus) {
  // Starts as true, so that the false below must have been set by the loader.
  bool old = true;
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci"), &old));
  EXPECT_FALSE(old);
  EXPECT_TRUE(msgs.shown.empty());
  const vm::Store& s = app.s;
  EXPECT_EQ(s.files.WorkDir, dir.path());
  EXPECT_EQ(s.files.DCIFileName, "full.dci");
  // The output file's name is made from the input file's name with its ending changed.
  EXPECT_EQ(s.files.DCOFileName, "full.dco");
  EXPECT_EQ(s.files.LCIFileName, "");
  EXPECT_EQ(s.OldFormatInput, vm::kFalse);
  EXPECT_EQ(s.DCMode, vm::kTrue);
  EXPECT_TRUE(app.main.Option("Option2").value);
  EXPECT_FALSE(app.main.Option("Option1").value);

  // The leading blanks belong to the expected text, since the fields show fixed-width forms.
  // Text02 and Text2 are two different controls. The temperatures stand in the file in units of
  // 10000 K, so .6500 is shown as 6500.
  const std::map<std::string, std::string> fields = {
      {"Text1", "1"},           {"Text02", "1"},           {"Text05", "1"},        {"Text10", "   2451234.5678"},
      {"Text11", " 1.23456"},   {"Text12", "  .33442D-09"}, {"Text13", "   .0125"}, {"Text25", " 0"},
      {"Text28", " 30"},        {"Text29", " 25"},         {"Text2", " 15"},       {"Text3", " 12"},
      {"Text30", " 95.500"},    {"Text31", "  .78963D-12"}, {"Text32", " 0.0000"}, {"Text33", "100.00"},
      {"Text34", "  .050"},     {"Text35", " 12.5000"},    {"Text36", " 1.000"},   {"Text38", "-12.500"},
      {"Text39", " 85.250"},    {"Text40", "  .320"},      {"Text41", " 1.000"},   {"Text4", " -.500"},
      {"Text42", "   6500"},    {"Text43", "   4800"},     {"Text44", " 1.000"},   {"Text45", "  .500"},
      {"Text46", " 4.5"},       {"Text47", " 3.8"},        {"Text48", "  .50000"}, {"Text49", "  .743"},
      {"Text52", "  .173"},
  };
  for (const auto& [control, text] : fields) EXPECT_EQ(app.main.Text(control), text) << control;
  // These lists start at 1, so their index is the value less one. Combo3 starts at mode -1, so its
  // index is MODE plus one.
  EXPECT_EQ(app.main.ListIndex("Combo6"), 1);  // MREF 2
  EXPECT_EQ(app.main.ListIndex("Combo2"), 1);  // LD 2
  EXPECT_EQ(app.main.ListIndex("Combo1"), 0);  // JDPHS 1
  EXPECT_EQ(app.main.ListIndex("Combo3"), 3);  // MODE 2
  EXPECT_EQ(s.mp.MODE, 2);
  EXPECT_EQ(s.mp.MREF, 2);
  EXPECT_EQ(s.mp.JDPHS, 1);
  // Every field the reader wrote is marked until the caller clears the marks.
  EXPECT_EQ(app.main.Box("Text10").color, vm::kBlue);

  EXPECT_TRUE(app.main.Menu("Star1Rad").checked);
  EXPECT_FALSE(app.main.Menu("Star1Conv").checked);
  EXPECT_FALSE(app.main.Menu("Star2Rad").checked);
  EXPECT_TRUE(app.main.Menu("Star2Conv").checked);
  EXPECT_EQ(s.Star1Radiative, vm::kTrue);
  EXPECT_EQ(s.Star2Radiative, vm::kFalse);

  // The keys found adjusted are numbered from 1 in AdjustedKeys.
  EXPECT_EQ(s.adjust.NumAdjusted, 4);
  EXPECT_EQ(s.adjust.AdjustedKeys[3], 23);
  // The marks follow the keys just read.
  EXPECT_EQ(app.main.Label(LabelOfKey(16)).color, vm::kRed);
  EXPECT_EQ(app.main.Label(LabelOfKey(20)).color, vm::kRed);
  EXPECT_EQ(app.main.Label(LabelOfKey(9)).color, vm::kBlack);

  // Velocity and light curves share the curve arrays: slots 1 and 2 are the velocity curves and
  // light curve n is slot n + 2. CurveBand[3] is thus light curve 1, and CurveFile[6] is light
  // curve 4, whose name keeps its blank.
  EXPECT_EQ(s.curves.NumRVCurves, 2);
  EXPECT_EQ(s.curves.NumLCCurves, 5);
  EXPECT_EQ(s.curves.CurveBand[3], 5);
  EXPECT_EQ(s.curves.CurveFile[6], "lc4 data.csv");
  EXPECT_EQ(s.spots.NumSpots1, 2);
  EXPECT_EQ(s.spots.SpotCount, 3);
  EXPECT_EQ(s.obs.NPoints[1], 7);
  EXPECT_DOUBLE_EQ(s.obs.ObsTime[1][7], 2451234.72345);
  // Seven observations at three to a line fill three lines with nine places; the two spare places
  // are zero and are not counted.
  EXPECT_DOUBLE_EQ(s.obs.ObsTime[1][8], 0);
  EXPECT_EQ(s.obs.NPoints[4], 0);
  EXPECT_EQ(s.InputLine[18], Lines(DCIFixture("full.dci"))[17]);

  // The history starts from the values now held.
  EXPECT_DOUBLE_EQ(s.history.prev[0], 12.5);
  EXPECT_DOUBLE_EQ(s.history.older[10], 6500);
  EXPECT_DOUBLE_EQ(s.history.L1Older[3], 8.12345);
  EXPECT_DOUBLE_EQ(s.history.SpotLatPrev[1][1], 1.5708);
}

// This holds only for values that lose nothing in the window's display forms. DisplayRounding
// covers the others.
TEST_F(DCIFile, ValuesThatFitTheDisplayFormsWriteBackToTheSameBytes) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  ASSERT_TRUE(Save("again.dci"));
  EXPECT_EQ(dir.read("again.dci"), DCIFixture("full.dci"));
  EXPECT_TRUE(msgs.shown.empty());
  // And once more from the file just written.
  ASSERT_TRUE(Load("again.dci", dir.read("again.dci")));
  // A second round shows that the written file is read as well as the fixture and that nothing
  // drifts from save to save.
  ASSERT_TRUE(Save("third.dci"));
  EXPECT_EQ(dir.read("third.dci"), DCIFixture("full.dci"));
}

// One field of the fixture is replaced in place. line and from count from 1, and edit must be as
// long as before, or the columns after it would move.
struct RoundingCase {
  const char* what;
  int line;            // fixture line to change
  int from;            // columns of the field in that line
  std::string before;  // the field's text in the fixture
  std::string edit;    // what the file holds instead
  std::string shown;   // the field's display
  const char* control;
  std::string written;  // what a save from the window writes: what was loaded
};

// GoogleTest finds this overload by the argument's type and prints the case's name in place of the
// raw bytes of the struct.
void PrintTo(const RoundingCase& c, std::ostream* os) { *os << c.what; }

class DisplayRounding : public MainFixture, public ::testing::TestWithParam<RoundingCase> {};

TEST_P(DisplayRounding, ASaveWritesTheLoadedValueBehindTheShortText) {
  const RoundingCase& c = GetParam();
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  std::string& line = l[static_cast<size_t>(c.line - 1)];
  // If the fixture changes, this stops the case before it overwrites the wrong columns.
  ASSERT_EQ(line.substr(static_cast<size_t>(c.from - 1), c.before.size()), c.before);
  line.replace(static_cast<size_t>(c.from - 1), c.before.size(), c.edit);
  dir.write("in.dci", Join(l));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "in.dci", nullptr));
  EXPECT_EQ(app.main.Text(c.control), c.shown);
  // The step that could lose digits: it reads the form, where F1 shows as 1.235, and must still
  // leave 1.2345 in the variable.
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "out.dci"));
  std::string out = Lines(dir.read("out.dci"))[static_cast<size_t>(c.line - 1)];
  EXPECT_EQ(out.substr(static_cast<size_t>(c.from - 1), c.written.size()), c.written);
}

// HJD0 is shown with four decimals, 2451234.5679, and is written back with all six, .567891. For
// T1 the limit is the file's own field: .654321 is shown as 6543 and written as .6543, since a
// save has four decimals there.
INSTANTIATE_TEST_SUITE_P(
    Fields, DisplayRounding,
    ::testing::Values(
        RoundingCase{"HJD0 with six decimals", 8, 2, " 2451234.567800", " 2451234.567891", "   2451234.5679", "Text10",
                     " 2451234.567891"},
        RoundingCase{"F1 1.2345", 10, 20, "    1.0000", "    1.2345", " 1.235", "Text36", "    1.2345"},
        RoundingCase{"a potential", 11, 30, "  .450000D+01", "  .456789D+01", " 4.5678", "Text46", "  .456789D+01"},
        RoundingCase{"a mass ratio with six digits", 11, 56, "  .500000D+00", "  .512345D+00", "  .51235", "Text48",
                     "  .512345D+00"},
        RoundingCase{"T1 with a fraction of a kelvin", 11, 1, "  .6500", ".654321", "   6543", "Text42", "  .6543"},
        RoundingCase{"the period", 8, 17, "  .1234560000D+01", "  .1234567890D+01", " 1.23456", "Text11",
                     "  .1234567890D+01"}));

TEST_F(DCIFile, OldLayoutLoadKeepsMetallicityAndBandsAndShowsItsForms) {
  // The old layout carries neither the metallicity nor the bands. Values unlike the start-up ones
  // are put in first, so that keeping them can be told from resetting them.
  app.main.SetText("Text4", "0.25");
  app.s.mp.MH = 0.25;
  app.s.curves.CurveBand[1] = 11;
  app.s.curves.CurveBand[3] = 12;
  bool old = false;
  ASSERT_TRUE(Load("old.dci", DCIFixture("old.dci"), &old));
  EXPECT_TRUE(old);
  EXPECT_EQ(app.s.OldFormatInput, vm::kTrue);
  EXPECT_DOUBLE_EQ(app.s.mp.MH, 0.25);
  EXPECT_EQ(app.main.Text("Text4"), "0.25");
  EXPECT_EQ(app.s.curves.CurveBand[1], 11);
  EXPECT_EQ(app.s.curves.CurveBand[3], 12);
  // The old layout has its own display forms: six decimals here, where a current file shows four,
  // and one decimal for the temperatures.
  EXPECT_EQ(app.main.Text("Text10"), " 2451234.123456");
  EXPECT_EQ(app.main.Text("Text35"), " 351.590");
  // MODE 1: T2 is copied into T1 when it is written; the variables keep both.
  EXPECT_EQ(app.main.Text("Text42"), " 4521.0");
  EXPECT_EQ(app.main.Text("Text43"), " 4521.0");
  // Fields and variables differ after this load: the T1 field shows the copied 4521, while TAVH
  // still holds the 5300 of the file until the form is read.
  EXPECT_DOUBLE_EQ(app.s.mp.TAVH, 5300);
  EXPECT_DOUBLE_EQ(app.s.mp.TAVC, 4521);
  EXPECT_EQ(app.main.Text("Text46"), app.main.Text("Text47"));
  EXPECT_EQ(app.s.curves.CurveFile[4], " lcold2.dat");
  EXPECT_EQ(app.s.files.DCOFileName, "old.dco");

  // A save writes the current layout, which reads back as such.
  ASSERT_TRUE(Save("new.dci"));
  // CheckDCIFormat() is true for the old layout, so false means that the save changed the layout.
  EXPECT_FALSE(vm::CheckDCIFormat(dir.read("new.dci")));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "new.dci", &old));
  EXPECT_FALSE(old);
  EXPECT_DOUBLE_EQ(app.s.mp.TAVH, 4521);  // what the window showed
  EXPECT_EQ(app.s.obs.NPoints[1], 3);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsWeight[1][3], 0.5);
  EXPECT_EQ(app.s.curves.CurveBand[1], 11);
}

TEST_F(DCIFile, FullOldLayoutLoadShowsTheOldDisplayForms) {
  // Slot 7 is light curve 5, the last one.
  app.s.curves.CurveBand[7] = 25;
  bool old = false;
  ASSERT_TRUE(Load("old_full.dci", DCIFixture("old_full.dci"), &old));
  EXPECT_TRUE(old);
  EXPECT_TRUE(msgs.shown.empty());
  // Text4 is not in an old file and so shows what it held before the load. A zero in an exponent
  // field is shown in full, as .00000D+00.
  const std::map<std::string, std::string> fields = {
      {"Text1", "0"},         {"Text02", "1"},          {"Text04", "1"},          {"Text05", "0"},
      {"Text10", " 2450100.250000"}, {"Text11", " 2.76543"}, {"Text12", " -.12000D-08"}, {"Text13", "  -.0200"},
      {"Text25", " 0"},       {"Text27", " 1"},         {"Text28", " 40"},        {"Text3", " 18"},
      {"Text30", " 90.000"},  {"Text31", "  .00000D+00"}, {"Text32", " 0.0000"}, {"Text33", "150.00"},
      {"Text34", "  .010"},   {"Text35", "   8.250"},   {"Text38", " 15.750"},    {"Text39", " 82.400"},
      {"Text40", " 1.000"},   {"Text41", "  .320"},     {"Text42", " 7200.0"},    {"Text43", " 5150.0"},
      {"Text44", " 1.000"},   {"Text45", "  .500"},     {"Text46", " 4.1234"},    {"Text47", " 4.1234"},
      {"Text48", "  .65000"}, {"Text49", "  .612"},     {"Text50", "  .701"},     {"Text51", "  .120"},
      {"Text52", "  .210"},   {"Text4", "0.00"},
  };
  for (const auto& [control, text] : fields) EXPECT_EQ(app.main.Text(control), text) << control;
  EXPECT_EQ(app.main.ListIndex("Combo3"), 6);  // MODE 5
  EXPECT_EQ(app.main.ListIndex("Combo2"), 2);  // LD 3
  EXPECT_EQ(app.main.ListIndex("Combo1"), 1);  // JDPHS 2
  EXPECT_EQ(app.main.ListIndex("Combo6"), 0);  // MREF 1
  EXPECT_EQ(app.s.curves.CurveBand[7], 25);
  EXPECT_EQ(app.s.obs.NPoints[1], 7);
  EXPECT_EQ(app.s.obs.NPoints[2], 4);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsValue[2][1], 60.25);
  EXPECT_EQ(app.s.spots.SpotCount, 3);
  EXPECT_TRUE(app.main.Menu("Star1Rad").checked);
  EXPECT_TRUE(app.main.Menu("Star2Conv").checked);
  EXPECT_DOUBLE_EQ(app.s.history.older[7], 82.4);
}

TEST_F(DCIFile, AModeThreeLoadShowsTheStarTwoValuesInBothFields) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  l[8].replace(0, 2, " 3");
  dir.write("m3.dci", Join(l));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "m3.dci", nullptr));
  EXPECT_EQ(app.main.Text("Text40"), " 1.000");  // g2 copied over g1
  EXPECT_EQ(app.main.Text("Text44"), "  .500");  // Alb.2 over Alb.1
  EXPECT_EQ(app.main.Text("Text42"), "   6500");  // T1 and T2 are copied in MODE 1 only
  // The copy is made between the fields, so the variables keep the file's two values.
  EXPECT_DOUBLE_EQ(app.s.mp.GR1, 0.32);
  EXPECT_DOUBLE_EQ(app.s.mp.GR2, 1.0);
}

// ---- Failed loads -------------------------------------------------------------

struct State {
  // The colour is kept beside the text, so a load that fails after marking a field is caught even
  // if it puts the text back.
  std::map<std::string, std::pair<std::string, uint32_t>> texts;
  std::map<std::string, int> lists;
  std::map<std::string, bool> options;
  std::string caption, workDir, dciName, dcoName;
  vm::int16 dcMode, oldFormat, loadFailed, npoints1, nlc;
  double hjd0;
  std::string key16;
  // Copies everything, so the snapshot does not follow later changes. A member added to State must
  // be filled here, since its plain numbers have no initial values.
  static State Of(const vm::App& app) {
    State st;
    for (const auto& [n, b] : app.main.Texts()) st.texts[n] = {b.text, b.color};
    for (const auto& [n, l] : app.main.Lists()) st.lists[n] = l.index;
    for (const auto& [n, o] : app.main.Options()) st.options[n] = o.value;
    st.caption = app.main.Caption();
    st.workDir = app.s.files.WorkDir;
    st.dciName = app.s.files.DCIFileName;
    st.dcoName = app.s.files.DCOFileName;
    st.dcMode = app.s.DCMode;
    st.oldFormat = app.s.OldFormatInput;
    st.loadFailed = app.s.LoadFailed;
    st.npoints1 = app.s.obs.NPoints[1];
    st.nlc = app.s.dc.NLC;
    st.hjd0 = app.s.mp.HJD0;
    st.key16 = app.s.adjust.AdjustKeys[16];
    return st;
  }
  // The defaulted comparison takes in every member, including those added later.
  bool operator==(const State&) const = default;
};

TEST_F(DCIFile, AFailedLoadShowsOneMessageAndChangesNothing) {
  const std::vector<std::string> good = Lines(DCIFixture("full.dci"));
  // Replaces a whole line, counted from 1, in a fresh copy, so the cases do not affect each other.
  auto edit = [&](int line, const std::string& t) {
    auto l = good;
    l[static_cast<size_t>(line - 1)] = t;
    return Join(l);
  };
  // Keeps the first n lines, for a file that ends too soon.
  auto cut = [&](size_t n) {
    auto l = good;
    l.resize(n);
    return Join(l);
  };
  auto bigBlock = [&] {
    // The first RV block with 9009 places: 3003 data lines of NPPL 3.
    auto l = good;
    const std::string line = l[24];
    l.insert(l.begin() + 25, 3000, line);
    return Join(l);
  };
  // An empty text means that the file is not created at all.
  struct Bad {
    const char* name;
    std::string text;
    std::string message;  // the message begins so
  };
  const Bad cases[] = {
      {"nofile.dci", "", "Error 53: File not found."},
      {"short.dci", cut(9), "Error 62: Input past end of file."},
      {"no300.dci", cut(22), "Error 62: Input past end of file.  No \"300.\" line after the spots of star 2."},
      {"nomark.dci", cut(good.size() - 1), "Error 62: Input past end of file."},
      {"overflow.dci", edit(9, " 2 0 1 19e9 25 15 12    95.500000  .78963D-12 0.00000  100.000"), "Error 6: Overflow.  Line 9, N1."},
      {"list.dci", edit(7, "1 5 0 1 1 1 2 "), "Error 321: Invalid file format.  Line 7, MREF: 5 is not in its list."},
      {"keys.dci", edit(4, " 0000 0000 0000000 11110 11111 11111 11111 1 1 1  .100D-02"), "Error 9: Subscript out of range."},
      {"nlc6.dci", edit(6, "1 1  6 2 0 1 3"), "Error 9: Subscript out of range.  Line 6, NLC: 6"},
      {"big.dci", bigBlock(), "Error 9: Subscript out of range.  Line 3025, observations of RV curve 1: more than 9000"},
      {".dci", Join(good), "Sorry, \".dci\" is not a DC input file name"},
  };
  // Taken once for all cases, so a change left behind by any failed load also shows in those that
  // follow.
  const State before = State::Of(app);
  for (const Bad& b : cases) {
    if (!b.text.empty()) dir.write(b.name, b.text);
    msgs.shown.clear();
    bool old = false;
    EXPECT_FALSE(vm::LoadDCIFile(app, dir.path(), b.name, &old)) << b.name;
    ASSERT_EQ(msgs.shown.size(), 1u) << b.name;
    // rfind() from position 0 tests whether the message begins with the text.
    EXPECT_EQ(msgs.shown[0].rfind(b.message, 0), 0u) << b.name << ": " << msgs.shown[0];
    EXPECT_TRUE(State::Of(app) == before) << b.name;
    // A failed load must not ask the user anything either.
    EXPECT_EQ(questions.asked, 0);
  }
}

TEST_F(DCIFile, AFailedLoadInDCModeKeepsTheCurrentFile) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  // The load left its fields marked. With the marks cleared, a failed load that colours a field
  // again would differ from the snapshot.
  vm::ClearEditMarks(app);
  const State before = State::Of(app);
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  // Twenty lines end before the observations, so the loader has already read good parameters when
  // it fails and must not have stored them.
  l.resize(20);
  dir.write("bad.dci", Join(l));
  EXPECT_FALSE(vm::LoadDCIFile(app, dir.path(), "bad.dci", nullptr));
  EXPECT_TRUE(State::Of(app) == before);
  EXPECT_EQ(app.s.files.DCIFileName, "full.dci");
}

// ---- The contour grid's reload ----------------------------------------------------

TEST_F(DCIFile, ReadDCIFileReadsTheCurrentFileAndNamesIt) {
  dir.write("Contour0.dci", DCIFixture("full.dci"));
  // This reader takes no name: folder and file come from app.s.files, so both must be set before
  // the call.
  app.s.files.WorkDir = dir.path();
  app.s.files.DCIFileName = "Contour0.dci";
  ASSERT_TRUE(vm::ReadDCIFile(app));
  EXPECT_EQ(app.main.Caption(), "Velmora - Contour0.dci");
  EXPECT_EQ(app.s.files.DCOFileName, "Contour0.dco");
  EXPECT_EQ(app.s.obs.NPoints[3], 9);
  EXPECT_EQ(app.s.DCMode, vm::kTrue);
}

TEST_F(DCIFile, ReadDCIFileFailureSetsUntitledAndLoadFailed) {
  // The file exists but its first line cannot be read, so the failure comes from the contents and
  // not from opening it.
  dir.write("Contour0.dci", Join(std::vector<std::string>(5, "x")));
  app.s.files.WorkDir = dir.path();
  app.s.files.DCIFileName = "Contour0.dci";
  const double hjd0 = app.s.mp.HJD0;
  EXPECT_FALSE(vm::ReadDCIFile(app));
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.main.Caption(), "Velmora - [untitled]");
  EXPECT_EQ(app.s.LoadFailed, vm::kTrue);
  // The parameters stay as they were, but the caption, LoadFailed and the mode do change. This
  // differs from LoadDCIFile(), whose failure leaves all three alone.
  EXPECT_DOUBLE_EQ(app.s.mp.HJD0, hjd0);
  // The switch to DC mode comes first, as in the grid's reload.
  EXPECT_EQ(app.s.DCMode, vm::kTrue);
  EXPECT_TRUE(app.main.Option("Option2").value);
}

TEST_F(DCIFile, ReadDCIFileWithoutANameOnlySwitchesToDCMode) {
  // No file name is set at start-up. That gives false with no message, and the caption is not
  // turned into the untitled one.
  EXPECT_FALSE(vm::ReadDCIFile(app));
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(app.main.Option("Option2").value);
  EXPECT_EQ(app.main.Caption(), "Velmora");
}

// ---- Writing --------------------------------------------------------------------

TEST_F(DCIFile, WriterFormsOfThePartsExamples) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  vm::Store& s = app.s;
  // Cleared first, so that no increment of the loaded file remains. DEL counts from 1 and the
  // array below from 0, hence k - 1.
  s.inc.DEL = {};
  const double del[] = {5.0, 5.0, 3.0, 0.03, 5.0, 5.0, 3.0, 0.03};
  for (int k = 1; k <= 8; ++k) s.inc.DEL[static_cast<size_t>(k)] = del[k - 1];
  s.adjust.AdjustKeys[30] = "0";  // written "1" whatever it holds
  s.dc.IFVC1 = 1;
  s.dc.IFVC2 = 0;
  // With IFVC1 = 1 and IFVC2 = 0 this makes three data sets: velocity curve 1 and light curves 1
  // and 2. The loaded curves beyond these must not be written.
  s.dc.NLC = 2;
  s.dc.KO = s.dc.KDISK = 0;
  s.spots.SpotBStar = 1;
  s.spots.SpotBNumber = 2;
  // Text1 and Text4 are set as fields because the writer reads these two itself; ISYM and MH are
  // checked for that below. The other values go straight into the variables, as nothing reads the
  // rest of the form here.
  app.main.SetText("Text1", "2");
  app.main.SetText("Text4", "0.50");
  s.mp.N2 = 30;
  s.mp.N2L = 15;
  s.mp.PER = 5.235;
  s.mp.NREF = 1;
  s.mp.MREF = 1;
  s.mp.IFSMV1 = 0;
  s.mp.IFSMV2 = 0;
  s.mp.ICOR1 = s.mp.ICOR2 = 1;
  s.mp.LD = 2;
  s.spots.NumSpots1 = s.spots.NumSpots2 = 0;
  // Slot 3 is light curve 1.
  s.curves.CurveFile[3] = "";
  s.obs.NPoints[1] = 1;
  s.obs.ObsTime[1][1] = 2451234.12345;
  s.obs.ObsValue[1][1] = 0.5;
  s.obs.ObsWeight[1][1] = 1;
  s.obs.ObsTime[1][2] = 99;  // becomes a zero triplet
  s.obs.NPoints[4] = 0;
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "forms.dci"));
  const std::string text = dir.read("forms.dci");
  ASSERT_GE(text.size(), 2u);
  // Lines end in CR LF, the last one too.
  EXPECT_EQ(text.substr(text.size() - 2), "\r\n");
  const std::vector<std::string> l = Lines(text);
  // Eight columns for each increment, with two digits after the point: 5.0 is written as .50D+01
  // and 0.03 as .30D-01.
  EXPECT_EQ(l[0], " .50D+01 .50D+01 .30D+01 .30D-01 .50D+01 .50D+01 .30D+01 .30D-01");
  EXPECT_EQ(l[3], " 1111 1111 1111111 01110 11011 11111 01111 1 1 1  .100D-02");
  EXPECT_EQ(l[4], "  1  1  1  2");
  // The 2 before the last number is ISYM, taken from Text1; the 3 at the end is NPPL, still that
  // of the loaded file.
  EXPECT_EQ(l[5], "1 0  2 0 0 2 3");
  EXPECT_EQ(l[6], "1 1 0 0 1 1 2 ");
  EXPECT_EQ(l[8], " 2 0 1 1 30 30 15 15     5.235000  .78963D-12 0.00000  100.000");
  EXPECT_EQ(l[9].substr(72), "    .50");
  EXPECT_EQ(s.dc.ISYM, 2);
  EXPECT_DOUBLE_EQ(s.mp.MH, 0.5);
  // Data-set lines: RV 1, then light curves 1 and 2; an empty name leaves the blank.
  EXPECT_EQ(l[11].substr(83), " rv1.csv");
  // The file name starts after 94 columns on a light curve's line and after 83 on a velocity
  // curve's. An empty name therefore leaves a line of exactly 94.
  EXPECT_EQ(l[12].size(), 94u);
  EXPECT_EQ(l[12].back(), ' ');
  EXPECT_EQ(l[13].substr(94), "lc2.csv");
  // No spots: the three closing lines follow at once.
  EXPECT_EQ(l[14], "300.");
  EXPECT_EQ(l[15], "300.");
  EXPECT_EQ(l[16], "150.");
  // One observation on a line of three places: the rest is filled with zeros, and the 99 stored
  // beyond the count does not appear.
  EXPECT_EQ(l[17], " 2451234.12345   .5000  1.00       0.00000  0.0000  0.00       0.00000  0.0000  0.00");
  // The marker is -10000 less the number of places used on the last data line: one here. A full
  // last line gives NPPL, so nine observations end in -10003, and a curve without any does too.
  EXPECT_EQ(l[18], "  -10001.");
  // Three observations of 28 columns each: 14 for the time, 8 for the value and 6 for the weight.
  EXPECT_EQ(l[19].size(), 84u);  // light curve 1: nine observations
  EXPECT_EQ(l[22], "  -10003.");
  EXPECT_EQ(l[23], "  -10003.");  // light curve 2: no observation
  // Eleven parameter lines, three data-set lines, three closing lines, then 2 + 4 + 1 lines for
  // the three curves.
  EXPECT_EQ(l.size(), 24u);
  EXPECT_DOUBLE_EQ(s.obs.ObsTime[1][2], 0);  // the zero triplets stay zero
  // DCILines counts from 1, so entry 4 is the fourth line written.
  EXPECT_EQ(s.DCILines[4], l[3]);
  EXPECT_EQ(s.files.LCIFileName, "");
}

TEST_F(DCIFile, NPPLOneGivesOnlyMinus10001Markers) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  app.s.dc.NPPL = 1;
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "one.dci"));
  int markers = 0;
  for (const std::string& line : Lines(dir.read("one.dci")))
    if (line.rfind("  -1", 0) == 0) {
      EXPECT_EQ(line, "  -10001.");
      ++markers;
    }
  // Two velocity and five light curves; the one without observations has its marker as well.
  EXPECT_EQ(markers, 7);
}

TEST_F(DCIFile, ASuccessfulSaveLeavesLCModeForDCAndDropsTheLCFile) {
  app.s.files.LCIFileName = "model.lci";
  app.main.SetListIndex("Combo3", 3);  // MODE 2: the start-up potentials pass
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  // The writer refuses an NPPL of 0, so a count is set before a save from the start-up state.
  app.s.dc.NPPL = 1;
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "start.dci"));
  EXPECT_EQ(app.s.DCMode, vm::kTrue);
  EXPECT_EQ(app.s.files.LCIFileName, "");
  EXPECT_EQ(app.s.files.DCIFileName, "");  // the caller's
  EXPECT_EQ(app.s.files.WorkDir, "");
}

// One way to make a loaded model impossible to write. spoil is a plain function pointer, so its
// lambda cannot capture anything and changes only the App it is given.
struct Refusal {
  const char* what;
  void (*spoil)(vm::App&);
  const char* cause;  // part of the message
};

void PrintTo(const Refusal& r, std::ostream* os) { *os << r.what; }

class WriterRefuses : public MainFixture, public ::testing::TestWithParam<Refusal> {};

TEST_P(WriterRefuses, WithAMessageAndTheOldFileIntact) {
  const Refusal& r = GetParam();
  dir.write("full.dci", DCIFixture("full.dci"));
  // The model starts from a file that loads and saves, so the one spoiled value must be the cause
  // of the refusal.
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  dir.write("target.dci", "previous contents\r\n");
  r.spoil(app);
  // Read after spoil(), so that only a change made by the writer itself counts.
  const vm::int16 mode = app.s.DCMode;
  msgs.shown.clear();
  EXPECT_FALSE(vm::WriteDCIFile(app, dir.path(), "target.dci"));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].rfind("Sorry, the DC input file was not written: ", 0), 0u) << msgs.shown[0];
  EXPECT_NE(msgs.shown[0].find(r.cause), std::string::npos) << msgs.shown[0];
  // Every value has to be checked before the target is replaced; a writer that stopped halfway
  // would have destroyed the earlier file.
  EXPECT_EQ(dir.read("target.dci"), "previous contents\r\n");
  EXPECT_EQ(app.s.DCMode, mode);
}

// The limits are of several kinds: counts, 16-bit integers such as 40000, text wider than its
// columns, and text that fits but cannot be read back. For the last, the largest double,
// 1.7977D+308, rounds in its field to .18D+309, which is more than a double can hold.
INSTANTIATE_TEST_SUITE_P(
    Causes, WriterRefuses,
    ::testing::Values(
        Refusal{"eleven spots", [](vm::App& a) { a.s.spots.NumSpots2 = 11; }, "star 2 has 11 spots"},
        Refusal{"8999 observations with NPPL 7",
                [](vm::App& a) {
                  // Places are counted, not observations: 8999 at seven to a line need 1286 lines,
                  // and these have 9002 places, more than 9000.
                  a.s.dc.NPPL = 7;
                  a.s.obs.NPoints[3] = 8999;
                },
                "more than 9000"},
        Refusal{"NPPL 0", [](vm::App& a) { a.s.dc.NPPL = 0; }, "NPPL is 0"},
        Refusal{"an increment that is not a number", [](vm::App& a) { a.s.inc.DEL[27] = std::nan(""); }, "DEL27"},
        Refusal{"ISYM beyond 16 bits", [](vm::App& a) { a.main.SetText("Text1", "40000"); }, "ISYM field (40000)"},
        Refusal{"NLC 6", [](vm::App& a) { a.s.dc.NLC = 6; }, "light curves is 6"},
        Refusal{"IFVC1 2", [](vm::App& a) { a.s.dc.IFVC1 = 2; }, "IFVC1 is 2"},
        Refusal{"IFVC2 -1", [](vm::App& a) { a.s.dc.IFVC2 = -1; }, "IFVC2 is -1"},
        Refusal{"an integer too wide for its field", [](vm::App& a) { a.s.mp.N1 = 1000; }, "N1 (1000)"},
        Refusal{"a one-column switch of -1", [](vm::App& a) { a.s.mp.IFSMV1 = -1; }, "IFSMV1 (-1)"},
        Refusal{"a negative q", [](vm::App& a) { a.s.mp.RM = -0.5; }, "mass ratio"},
        Refusal{"an infinite value", [](vm::App& a) { a.s.mp.A = INFINITY; }, "A is not a number"},
        Refusal{"an increment whose text needs a three-digit exponent", [](vm::App& a) { a.s.inc.DEL[5] = 1e120; },
                "increment DEL5 (1E+120) does not fit its D8.2 field"},
        // Texts of the right width that would read back beyond the range.
        Refusal{"a lambda at the top of the range", [](vm::App& a) { a.s.dc.XLAMDA = 1.7976931348623157e308; },
                "the Marquardt lambda (1.79769313486232E+308) does not fit its D10.3 field: its text \".18D+309\" would read back beyond"},
        Refusal{"a sigma of RV curve 1 at the top of the range",
                [](vm::App& a) { a.s.curves.CurveSigma[1] = 1.7976931348623157e308; },
                "the sigma of RV curve 1 (1.79769313486232E+308) does not fit its D12.5 field"},
        Refusal{"a decimal field's value in exponent form", [](vm::App& a) { a.s.obs.ObsTime[3][2] = 2e15; },
                "observation 2 of light curve 1"},
        Refusal{"an [M/H] field of 1e20", [](vm::App& a) { a.main.SetText("Text4", "1e20"); }, "[M/H] field (1E+20)"},
        Refusal{"an opsf beyond 16 bits", [](vm::App& a) { a.s.curves.CurveOpsf[3] = 40000; },
                "opsf of light curve 1"},
        Refusal{"a NaN observation", [](vm::App& a) { a.s.obs.ObsValue[5][1] = std::nan(""); }, "observation 1 of light curve 3"},
        Refusal{"an observation file name with a comma", [](vm::App& a) { a.s.curves.CurveFile[2] = "a,b.csv"; }, "comma"},
        Refusal{"a key that is not 0 or 1", [](vm::App& a) { a.s.adjust.AdjustKeys[12] = ""; }, "key 12"},
        Refusal{"a noise switch too wide", [](vm::App& a) { a.s.curves.CurveNoise[4] = 100; }, "noise switch of light curve 2"}));

TEST_F(DCIFile, LargeValuesTheirFieldsHoldKeepTheirColumns) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  // Needs all the room its field has. The columns after it must not move, which the line's length
  // and the values read back confirm.
  app.s.mp.A = 9.5e14;
  app.s.mp.PERIOD = 2.5e40;                  // an exponent field takes any magnitude its width holds
  app.s.obs.ObsTime[3][1] = 1234567890123.;  // the largest times its decimal field holds are cut
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "big.dci"));
  const std::vector<std::string> l = Lines(dir.read("big.dci"));
  EXPECT_EQ(l[9].size(), 79u);
  // Offsets in these checks count from 0: 13 columns from column 7 for A, and 17 from column 17
  // for the period.
  EXPECT_EQ(l[9].substr(6, 13), "  .950000D+15");
  EXPECT_EQ(l[7].substr(16, 17), "  .2500000000D+41");
  vm::DCIContents c;
  // Parses the text without touching the App, so the values compared come from the file and not
  // from what app.s still holds.
  vm::ReadDCIFile(dir.read("big.dci"), vm::DCIReadSetup{app.s.DCIFirstFieldWidth, "1"}, c);
  EXPECT_DOUBLE_EQ(c.mp.A, 9.5e14);
  EXPECT_DOUBLE_EQ(c.mp.PERIOD, 2.5e40);
  // F1 stands after A on the line, so a field that had grown by a column would spoil it.
  EXPECT_DOUBLE_EQ(c.mp.F1, 1);
  // The parsed blocks count observations from 0, while ObsTime counts them from 1: time[0] is the
  // ObsTime[3][1] set above.
  EXPECT_DOUBLE_EQ(c.blocks[3].time[0], 1234567890123.);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[0], 1);
}

TEST_F(DCIFile, AWriteThatFailsReportsItsErrorAndChangesNoMode) {
  app.main.SetListIndex("Combo3", 3);
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  app.s.dc.NPPL = 1;
  EXPECT_FALSE(vm::WriteDCIFile(app, dir.file("no/such/folder"), "x.dci"));
  EXPECT_EQ(msgs.shown, std::vector<std::string>{"Error 76: Path not found."});
  // The switch to DC mode has to wait until the file is written; otherwise a failed save would
  // leave the window in a mode the user did not choose.
  EXPECT_EQ(app.s.DCMode, vm::kFalse);
}

}  // namespace

namespace {

// ---- The potential check ---------------------------------------------------------

TEST_F(DCIFile, InModeFourTheFileHoldsTheAdjustedPotential) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  app.main.SetListIndex("Combo3", 5);  // MODE 4
  ASSERT_EQ(app.s.mp.MODE, 4);
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "m4.dci"));
  // The field shows seven characters and keeps the value behind them.
  const double inner = vm::InnerCritPotential(0.5);
  // For q = 0.5 the inner limit is about 2.87582, so the field shows 2.8758 after a blank. The
  // digits are cut and not rounded.
  EXPECT_EQ(app.main.Text("Text46"), vm::NumberText(inner).substr(0, 7));
  EXPECT_DOUBLE_EQ(app.s.mp.Potential1, inner);
  const std::string line11 = Lines(dir.read("m4.dci"))[10];
  EXPECT_EQ(line11.substr(29, 13), vm::FormatDExpV(inner, 13, 6));
  // Star 2's 3.8 is above the inner limit, so mode 4 accepts it and writes it unchanged.
  EXPECT_EQ(line11.substr(42, 13), "  .380000D+01");
}

TEST_F(DCIFile, ARefusalOfThePotentialCheckWritesNothing) {
  ASSERT_TRUE(Load("full.dci", DCIFixture("full.dci")));
  dir.write("keep.dci", "kept\r\n");
  // Below the outer limit, which is about 2.577 for the fixture's q of 0.5, so the first test of
  // the check refuses it.
  app.main.SetText("Text47", "2.0");
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  msgs.shown.clear();
  EXPECT_FALSE(vm::WriteDCIFile(app, dir.path(), "keep.dci"));
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(msgs.shown[0].rfind("The potential of Star 2 (2", 0), 0u) << msgs.shown[0];
  // The check runs before the file is opened for writing, so its earlier contents remain.
  EXPECT_EQ(dir.read("keep.dci"), "kept\r\n");
}

// The refresh that the potential field's write runs reads the value the
// field was written from, not its seven characters.
TEST_F(DCIFile, UnderSynchronousRotationTheLoadKeepsTheFilesPotentials) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  // Puts 4.56789 in place of potential 1. It has one digit more than the seven characters of the
  // field can show.
  l[10].replace(29, 13, "  .456789D+01");
  dir.write("p.dci", Join(l));
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "p.dci", nullptr));
  EXPECT_EQ(app.main.Text("Text46"), " 4.5678");
  EXPECT_DOUBLE_EQ(app.s.mp.Potential1, 4.56789);
  // The history must start from the full value as well, not from the 4.5678 in the field.
  EXPECT_DOUBLE_EQ(app.s.history.older[14], 4.56789);
}

}  // namespace

// The LC input file: writer, layout check, both readers, failed loads.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "common/numtext.h"
#include "mainwin/mainwindow.h"
#include "params/critpot.h"
#include "params/lcifile.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Begins with two blanks because the test appends it directly to the sentence about the two
// potentials, and the whole message is compared for equality.
const char kMode3Text[] =
    "  This would give a detached system, contrary to your mode 3 (overcontact). Therefore, you need to "
    "lower potential Omega 1 - consult values on the Crit.Pot'ls page.";

std::string FixtureFolder() { return vmtest::FixtureDir() + "/lci"; }

// Opened in binary so that CR LF pairs arrive unchanged on platforms that translate line ends in
// text mode. SplitCrLf and the column positions used by the tests depend on that. A file that
// cannot be opened gives an empty string rather than an error.
std::string ReadFixture(const std::string& name) {
  std::ifstream in(FixtureFolder() + "/" + name, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Splits on the CR LF pair only, so a lone LF stays inside its line. A final CR LF adds no empty
// element: "a\r\nb\r\n" gives two lines, and the index in the result is the file's line number
// minus one.
std::vector<std::string> SplitCrLf(const std::string& text) {
  std::vector<std::string> lines;
  size_t pos = 0;
  while (pos < text.size()) {
    const size_t end = text.find("\r\n", pos);
    if (end == std::string::npos) {
      // The tail without a line end gets a marker, so that comparing the lines also fails when the
      // writer leaves out the last CR LF.
      lines.push_back(text.substr(pos) + "<no CR LF>");
      break;
    }
    lines.push_back(text.substr(pos, end - pos));
    pos = end + 2;
  }
  return lines;
}

// Undoes SplitCrLf for text whose last line is ended. Tests use the pair to edit single lines of a
// fixture and write the result back with the same line ends.
std::string JoinCrLf(const std::vector<std::string>& lines) {
  std::string s;
  for (const std::string& l : lines) s += l + "\r\n";
  return s;
}

// The list starts at MODE -1, so the position is the mode plus one: MODE 4 is position 5. The
// reader test shows the same offset, with MODE 2 at position 3.
void SelectMode(MainFixture& f, int mode) { f.app.main.SetListIndex("Combo3", mode + 1); }

// The start-up model with potentials that pass the check in MODE 3.
void PassingStartupModel(MainFixture& f) {
  // 3.2 lies below the inner critical potential of the start-up mass ratio, 3.3501, so the pair no
  // longer counts as detached and the writer goes on to the file.
  f.app.main.SetText("Text46", "3.2");  // copied into Text47 in MODE 3
}

// Everything a failed load must leave as it was.
struct Snapshot {
  std::map<std::string, std::string> texts;
  // Shared by text boxes and lists, keyed by control name. The colors are the edit marks, so a
  // load that fails halfway through filling fields shows up here even where the text happens to be
  // the same.
  std::map<std::string, uint32_t> colors;
  std::map<std::string, bool> visible;
  std::map<std::string, int> lists;
  std::map<std::string, bool> options, checks;
  std::string caption, workDir, lciName, dciName;
  int16 dcMode, oldFormat, transfer;
  // Compared by position, so a value added to the list in the constructor needs no name here, but
  // a mismatch is reported by its index only.
  std::vector<double> numbers;

  // Copies values out of the form and the store and keeps no reference to either, so a snapshot
  // taken before a load still holds the earlier state afterwards.
  explicit Snapshot(const App& app) {
    const FormModel& m = app.main;
    for (const auto& [n, b] : m.Texts()) {
      texts[n] = b.text;
      colors[n] = b.color;
      visible[n] = b.visible;
    }
    for (const auto& [n, l] : m.Lists()) {
      lists[n] = l.index;
      colors[n] = l.color;
    }
    for (const auto& [n, o] : m.Options()) options[n] = o.value;
    for (const auto& [n, e] : m.Menus()) checks[n] = e.checked;
    caption = m.Caption();
    const Store& s = app.s;
    workDir = s.files.WorkDir;
    lciName = s.files.LCIFileName;
    dciName = s.files.DCIFileName;
    dcMode = s.DCMode;
    oldFormat = s.OldFormatInput;
    transfer = s.TransferDCToLC;
    const ModelParameters& p = s.mp;
    numbers = {double(p.MPAGE), double(p.NREF), double(p.MREF), double(p.LD), double(p.JDPHS), p.HJD0,
               p.PERIOD, double(p.MODE), double(p.N1), p.PER, p.E, p.A, p.F1, p.F2, p.MH, p.TAVH, p.TAVC,
               p.ALB1, p.Potential1, p.Potential2, p.RM, p.PHSTRT, double(p.BandNumber), p.LCL1Saved,
               p.LCL2Saved, double(s.spots.NumSpots1), double(s.spots.NumSpots2), double(s.spots.SpotCount),
               s.spots.SpotLatitude[1][1], s.spots.SpotTempFactor[1][10], s.spots.SpotRadius[2][1]};
  }
  // Uses EXPECT rather than ASSERT, so one failure reports all the groups that differ. LoadFailed
  // is deliberately not part of the snapshot: a failed load sets it, and the malformed-file test
  // checks it separately.
  void ExpectSame(const Snapshot& o) const {
    EXPECT_EQ(texts, o.texts);
    EXPECT_EQ(colors, o.colors);
    EXPECT_EQ(visible, o.visible);
    EXPECT_EQ(lists, o.lists);
    EXPECT_EQ(options, o.options);
    EXPECT_EQ(checks, o.checks);
    EXPECT_EQ(caption, o.caption);
    EXPECT_EQ(workDir, o.workDir);
    EXPECT_EQ(lciName, o.lciName);
    EXPECT_EQ(dciName, o.dciName);
    EXPECT_EQ(dcMode, o.dcMode);
    EXPECT_EQ(oldFormat, o.oldFormat);
    EXPECT_EQ(transfer, o.transfer);
    EXPECT_EQ(numbers, o.numbers);
  }
};

// ======================================================================= writer

TEST(LCIWriter, StartupModelIsRefusedByThePotentialCheck) {
  MainFixture f;
  // An existing file under the target name shows whether the refusal comes before the file is
  // opened for writing. Opening it first would already have emptied it.
  f.dir.write("keep.lci", "old contents\r\n");
  EXPECT_FALSE(WriteLCIFile(f.app, f.dir.path(), "keep.lci"));
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_EQ(f.msgs.shown[0],
            std::string("The potentials of both Stars 1 & 2 (6.1624) are greater than the inner critical "
                        "potential (3.3501).") +
                kMode3Text);
  EXPECT_EQ(f.dir.read("keep.lci"), "old contents\r\n");
  // MODE 3 writes star 1's potential for both, but a refused save leaves
  // the potential-2 field, its mark and the variables as they were.
  EXPECT_EQ(f.app.main.Text("Text47"), "9.0092");
  EXPECT_EQ(f.app.main.Box("Text47").color, kWindowText);
  EXPECT_EQ(f.app.s.mp.Potential2, 0);
  // The variables are still at zero although the fields hold a model: a refused save does not
  // store the fields it has read.
  EXPECT_EQ(f.app.s.mp.HJD0, 0);
}

// Pins the complete file for the start-up model without spots: seven parameter lines, a "300."
// closing each star's empty spot list, then "150." and "9", eleven lines in all.
TEST(LCIWriter, WritesEveryLineInItsColumns) {
  MainFixture f;
  PassingStartupModel(f);
  // Set beforehand so that the check on this name after the save has something to detect.
  f.app.s.files.DCIFileName = "model.dci";
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "a.lci")) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
  EXPECT_TRUE(f.msgs.shown.empty());
  const std::string text = f.dir.read("a.lci");
  const std::vector<std::string> expected = {
      "1 1 1 0 0 1 1 2 ",
      "2    7522.664328 .232500000D+03  .334425D-09    0.0000 .0000D+00 0 138472375",
      "   7523.000000    7923.000000    10.000000    0.000000    1.200000     .002000     .250000",
      " 3 0 1 1 30 30     5.235000  .78963D-120.00000  100.00",
      "0.0000   351.590000    1.0000    1.0000  -36.0200   90.000   .320   .320   0.00",
      "  .5300   .4521    .500   .500  .320000D+01  .320000D+01  .761150D+00   .743   .638   .069   .173",
      "  6   7.84139    .90038   .535   .535   .281   .281  0.0000 .0000D+00   0.000  1.0000  .440000",
      "300.",
      "300.",
      "150.",
      "9",
  };
  EXPECT_EQ(SplitCrLf(text), expected);
  // Checks the raw end of the file: the last 11 characters are CR LF, "150.", CR LF, "9", CR LF,
  // which is 2+4+2+1+2.
  EXPECT_EQ(text.substr(text.size() - 11), "\r\n150.\r\n9\r\n");

  // What the writer stores and what it leaves.
  const Store& s = f.app.s;
  // The writer stores temperatures in the scaled variables, 5300 / 10000 = 0.53, and leaves the
  // kelvin ones alone. The reader does the reverse, so code that needs kelvin after a save cannot
  // take it from TAVH.
  EXPECT_DOUBLE_EQ(s.mp.TAVHScaled, 0.53);
  EXPECT_DOUBLE_EQ(s.mp.TAVCScaled, 0.4521);
  EXPECT_EQ(s.mp.TAVH, 0.0);  // kelvin variables untouched
  EXPECT_EQ(s.mp.HJD0, 7522.664328);
  EXPECT_EQ(s.mp.MH, 0.0);
  EXPECT_EQ(s.mp.BandNumber, 6);
  EXPECT_EQ(s.mp.LCL1Saved, 7.84139);
  EXPECT_EQ(s.mp.PHSTOP, 1.2);
  EXPECT_EQ(s.mp.LD, 2);
  EXPECT_EQ(s.DCMode, 0);
  EXPECT_EQ(s.files.DCIFileName, "");
  // The caller's: work folder, file name, caption.
  EXPECT_EQ(s.files.WorkDir, "");
  EXPECT_EQ(s.files.LCIFileName, "");
  EXPECT_EQ(f.app.main.Caption(), "Velmora");
}

// Covers blank and empty fields, rounding of a half, and spot lines. Spot arrays are indexed
// [star][spot], both from 1.
TEST(LCIWriter, SpotsEmptyFieldsAndNoSelection) {
  MainFixture f;
  PassingStartupModel(f);
  FormModel& m = f.app.main;
  m.SetText("Text38", "  ");    // blanks: 0
  m.SetText("Text13", "");      // empty: 0
  m.SetText("Text02", "2.5");   // halves to even
  SpotTable& sp = f.app.s.spots;
  // The counts decide how many spot lines are written for each star. SpotCount is not set in this
  // test, and the writer still puts out all three spots.
  sp.NumSpots1 = 2;
  sp.SpotLatitude[1][1] = 1.5708;
  sp.SpotLongitude[1][1] = 0.5;
  sp.SpotRadius[1][1] = 0.2;
  sp.SpotTempFactor[1][1] = 0.9;
  sp.SpotLatitude[1][2] = -0.3;
  sp.SpotLongitude[1][2] = 3.1;
  sp.SpotRadius[1][2] = 0.15;
  sp.SpotTempFactor[1][2] = 1.1;
  sp.NumSpots2 = 1;
  sp.SpotLatitude[2][1] = 0.7854;
  sp.SpotLongitude[2][1] = 4;
  sp.SpotRadius[2][1] = 0.1;
  sp.SpotTempFactor[2][1] = 0.8;
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "s.lci"));
  const auto lines = SplitCrLf(f.dir.read("s.lci"));
  // The 11 lines of a model without spots plus two spots of star 1 and one of star 2.
  ASSERT_EQ(lines.size(), 14u);
  // The second item is nref, entered as 2.5 and written as 2. Rounding halves up would give 3
  // here.
  EXPECT_EQ(lines[0], "1 2 1 0 0 1 1 2 ");
  EXPECT_EQ(lines[1].substr(44, 10), "    0.0000");
  EXPECT_EQ(lines[4].substr(39, 10), "    0.0000");
  // Four fields of nine columns each: latitude, longitude, radius, temperature factor. The
  // latitude 1.5708 becomes "  1.57080", and numbers below one are written without a leading zero.
  EXPECT_EQ(lines[7], "  1.57080   .50000   .20000   .90000");
  EXPECT_EQ(lines[8], "  -.30000  3.10000   .15000  1.10000");
  // Ends star 1's list. The line that follows is therefore star 2's first spot, and a second
  // "300." ends that list in turn.
  EXPECT_EQ(lines[9], "300.");
  EXPECT_EQ(lines[10], "   .78540  4.00000   .10000   .80000");
  EXPECT_EQ(lines[11], "300.");
}

// In MODE 4 the writer replaces star 1's potential instead of refusing the save: 5 becomes the
// inner critical potential, while star 2 keeps its 4. No message is shown.
TEST(LCIWriter, Mode4WritesTheAdjustedPotential) {
  MainFixture f;
  FormModel& m = f.app.main;
  SelectMode(f, 4);
  m.SetText("Text46", "5");
  m.SetText("Text47", "4");
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "m4.lci"));
  EXPECT_TRUE(f.msgs.shown.empty());
  // q 0.76115: inner 3.35012, shown as " 3.3501"; the field keeps the
  // value behind its text, and the file holds it.
  EXPECT_EQ(m.Text("Text46"), " 3.3501");
  // Exact equality shows that the variable does not come from the four decimals on display. Taken
  // from the text it would be 3.3501, and the file would hold .335010D+01 instead of .335012D+01.
  EXPECT_EQ(f.app.s.mp.Potential1, InnerCritPotential(0.76115));
  const auto lines = SplitCrLf(f.dir.read("m4.lci"));
  EXPECT_EQ(lines[5].substr(30, 26), "  .335012D+01  .400000D+01");
  EXPECT_EQ(lines[3].substr(0, 2), " 4");
}

// Each value here is one the form accepts but a fixed-column file cannot hold. The writer has to
// find this out before it opens the file, because the previous contents must survive.
TEST(LCIWriter, ValuesTheFileCannotHoldAreRefusedBeforeWriting) {
  struct Case {
    const char* name;
    const char* control;
    const char* text;
    const char* expect;  // part of the message
  };
  // The limits are those of the columns: 1000 needs four places in a 3-column field, and -10 needs
  // three in a 2-column one because the sign takes a place. 40000 exceeds 32767 and is reported as
  // a 16-bit overflow, not as a width problem. 1e999 is beyond the largest double, about 1.8e308.
  const Case cases[] = {
      {"two-digit nref", "Text02", "10", "\"nref\" (10) does not fit its 1-column field on line 1"},
      {"negative switch", "Text05", "-1", "\"ifsmv2\" (-1) does not fit its 1-column field on line 1"},
      {"N1 of 1000", "Text28", "1000", "\"N1\" (1000) does not fit its 3-column field on line 4"},
      {"IPB of -10", "Text25", "-10", "\"IPB\" (-10) does not fit its 2-column field on line 4"},
      {"16-bit overflow", "Text29", "40000", "\"N2\" (40000) does not fit a 16-bit integer"},
      {"number beyond the double range", "Text35", "1e999", "\"s.m. axis\" (1e999) is too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new fixture for each case, since the messages, the form and the folder would otherwise
    // carry over from the case before.
    MainFixture f;
    PassingStartupModel(f);
    f.dir.write("keep.lci", "previous\r\n");
    f.app.main.SetText(c.control, c.text);
    // A successful save sets DCMode to 0, so starting from kTrue reveals a refused save that
    // resets the mode anyway.
    f.app.s.DCMode = kTrue;
    EXPECT_FALSE(WriteLCIFile(f.app, f.dir.path(), "keep.lci"));
    ASSERT_EQ(f.msgs.shown.size(), 1u);
    EXPECT_NE(f.msgs.shown[0].find(c.expect), std::string::npos) << f.msgs.shown[0];
    EXPECT_EQ(f.dir.read("keep.lci"), "previous\r\n");
    EXPECT_EQ(f.app.s.DCMode, kTrue);
  }
}

// The count alone causes the refusal; no spot values are filled in. Ten is the limit for each
// star, as it is in the reader.
TEST(LCIWriter, MoreThanTenSpotsAreRefused) {
  MainFixture f;
  PassingStartupModel(f);
  f.app.s.spots.NumSpots2 = 11;
  EXPECT_FALSE(WriteLCIFile(f.app, f.dir.path(), "x.lci"));
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_NE(f.msgs.shown[0].find("star 2 has 11 spots"), std::string::npos) << f.msgs.shown[0];
  // A stream that cannot be opened means the refused save did not create the file.
  EXPECT_FALSE(std::ifstream(f.dir.file("x.lci")).good());
}

// The change to LC mode belongs to a save that succeeded. When the folder does not exist the
// window stays in DC mode and the DC input name is kept, so the user can go on where they were.
TEST(LCIWriter, FileErrorShowsItsMessageAndChangesNoMode) {
  MainFixture f;
  PassingStartupModel(f);
  f.app.main.SelectOption("Option2");
  f.app.s.files.DCIFileName = "d.dci";
  EXPECT_FALSE(WriteLCIFile(f.app, f.dir.file("no-such-folder"), "x.lci"));
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_EQ(f.msgs.shown[0], "Error 76: Path not found.");
  EXPECT_EQ(f.app.s.DCMode, kTrue);
  EXPECT_EQ(f.app.s.files.DCIFileName, "d.dci");
}

// The counterpart of the failed save: once the file is written, DCMode, the option buttons, the
// menu caption and the field layout all have to change together, or the window would show one mode
// and run the other.
TEST(LCIWriter, SaveFromDcModeLeavesTheWindowInLcMode) {
  MainFixture f;
  PassingStartupModel(f);
  f.app.s.adjust.AdjustKeys[16] = "0";
  f.app.main.SelectOption("Option2");
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "x.lci"));
  const FormModel& m = f.app.main;
  EXPECT_EQ(f.app.s.DCMode, 0);
  EXPECT_TRUE(m.Option("Option1").value);
  EXPECT_FALSE(m.Option("Option2").value);
  EXPECT_EQ(m.Menu("RunSolvora").caption, "Run LC");
  EXPECT_EQ(m.Label("Label39").color, kBlack);
  EXPECT_FALSE(m.Box("Text1").visible);  // LC layout
  EXPECT_EQ(f.questions.asked, 0);        // the switch did not run
}

// ======================================================================= layout check

TEST(LCILayoutCheck, FifthLineLength) {
  auto file = [](size_t fifth) {
    return std::string("1\r\n2\r\n3\r\n4\r\n") + std::string(fifth, 'x') + "\r\n";
  };
  EXPECT_TRUE(CheckLCIFormat(file(74)));
  EXPECT_FALSE(CheckLCIFormat(file(75)));
  EXPECT_TRUE(CheckLCIFormat(file(69)));
  EXPECT_FALSE(CheckLCIFormat(file(79)));
  // Leading blanks do not count: the item input drops them.
  EXPECT_TRUE(CheckLCIFormat("1\r\n2\r\n3\r\n4\r\n" + std::string(6, ' ') + std::string(73, 'x') + "\r\n"));
  EXPECT_TRUE(CheckLCIFormat(ReadFixture("old.lci")));
  EXPECT_FALSE(CheckLCIFormat(ReadFixture("current.lci")));
  // Without a fifth line there is nothing to measure, so the check throws instead of choosing a
  // layout.
  EXPECT_THROW(CheckLCIFormat("1\r\n2\r\n3\r\n4\r\n"), LCIError);
}

// ======================================================================= reader, current layout

TEST(LCIReader, CurrentFixtureReadsToKnownValues) {
  MainFixture f;
  // Starts with the opposite of the expected result, so the load has to set it.
  bool old = true;
  ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "current.lci", &old))
      << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
  EXPECT_FALSE(old);
  EXPECT_TRUE(f.msgs.shown.empty());
  const Store& s = f.app.s;
  const FormModel& m = f.app.main;
  EXPECT_EQ(s.files.WorkDir, FixtureFolder());
  EXPECT_EQ(s.files.LCIFileName, "current.lci");
  EXPECT_EQ(s.OldFormatInput, 0);
  EXPECT_EQ(s.LoadFailed, 0);

  // The texts are fixed-width forms with their blanks, not shortest numbers, so " 40" and "40"
  // differ here. Temperatures are shown in kelvin although the file holds them scaled, and the
  // dP/dt and dperdt fields keep the D exponent.
  const std::map<std::string, std::string> texts = {
      {"Text02", "3"}, {"Text04", "1"}, {"Text05", "0"}, {"Text06", "1"}, {"Text07", "0"},
      {"Text10", "   2451234.5678"}, {"Text11", " 2.3456789"}, {"Text12", " -.15000D-08"},
      {"Text13", "     .0125"}, {"Text14", " .01"}, {"Text16", "      12345"},
      {"Text17", "    51000.5000"}, {"Text18", "     52000.2500"}, {"Text19", "        .5000"},
      {"Text20", "      -.1000"}, {"Text21", "      1.1000"}, {"Text22", "       .0100"}, {"Text23", "       .2500"},
      {"Text25", " 1"}, {"Text26", " 0"}, {"Text27", " 1"}, {"Text28", " 40"}, {"Text29", " 35"},
      {"Text30", "90.5000"}, {"Text31", " -.12000D-05"}, {"Text32", " .01200"}, {"Text33", "150.00"},
      {"Text34", ".05000"}, {"Text35", "    12.500000"}, {"Text36", "    1.0000"}, {"Text37", "    1.0000"},
      {"Text38", "  -20.5000"}, {"Text39", "   85.250"}, {"Text40", "  1.000"}, {"Text41", "   .320"},
      {"Text4", "   -.50"},
      {"Text42", " 6500.0"}, {"Text43", " 4800.0"}, {"Text44", "  1.000"}, {"Text45", "   .500"},
      {"Text46", " 4.2"}, {"Text47", " 3.9"}, {"Text48", ".450000"}, {"Text49", "  .700"}, {"Text50", "  .650"},
      {"Text51", "  .200"}, {"Text52", "  .150"},
      {"Text54", "     1.250"}, {"Text55", "      .750"}, {"Text56", "   .600"}, {"Text57", "   .550"},
      {"Text58", "   .250"}, {"Text59", ".300"}, {"Text60", "   .0500"}, {"Text61", " 0"}, {"Text62", "  -2.500"},
      {"Text63", " 1.0000"}, {"Text53", "  .5500"},
  };
  for (const auto& [control, text] : texts) EXPECT_EQ(m.Text(control), text) << control;

  // List positions are not the file's values. Lists that start at 1 are one lower (mpage 2 is
  // position 1, law 3 is 2, band 7 is 6), noise starts at 0 (1 is position 1), and MODE starts at
  // -1 (2 is position 3).
  EXPECT_EQ(m.ListIndex("Combo5"), 1);
  EXPECT_EQ(m.ListIndex("Combo6"), 1);
  EXPECT_EQ(m.ListIndex("Combo2"), 2);
  EXPECT_EQ(m.ListIndex("Combo1"), 0);
  EXPECT_EQ(m.ListIndex("Combo7"), 1);
  EXPECT_EQ(m.ListIndex("Combo3"), 3);
  EXPECT_EQ(m.ListIndex("Combo4"), 6);

  const ModelParameters& p = s.mp;
  EXPECT_EQ(p.MPAGE, 2);
  EXPECT_EQ(p.NREF, 3);
  EXPECT_EQ(p.MREF, 2);
  EXPECT_EQ(p.LD, 3);
  EXPECT_EQ(p.JDPHS, 1);
  EXPECT_EQ(p.HJD0, 2451234.5678);
  EXPECT_EQ(p.PERIOD, 2.3456789);
  // The text " -.15000D-08" read as a number: the D has to be taken as an exponent mark, which C++
  // number parsing does not do by itself.
  EXPECT_EQ(p.DPDT, -1.5e-9);
  EXPECT_EQ(p.PHSTRT, -0.1);
  EXPECT_EQ(p.PHSTOP, 1.1);
  EXPECT_EQ(p.MODE, 2);
  EXPECT_EQ(p.N1, 40);
  EXPECT_EQ(p.N2, 35);
  EXPECT_EQ(p.PER, 90.5);
  EXPECT_EQ(p.DPERDT, -1.2e-6);
  EXPECT_EQ(p.THE, 0.012);
  EXPECT_EQ(p.A, 12.5);
  EXPECT_EQ(p.VGA, -20.5);
  EXPECT_EQ(p.MH, -0.5);
  // Compared with a small tolerance because the kelvin value comes from a multiplication by 10000,
  // unlike the values taken directly from the file.
  EXPECT_DOUBLE_EQ(p.TAVH, 6500);
  EXPECT_DOUBLE_EQ(p.TAVC, 4800);
  EXPECT_EQ(p.ALB1, 1.0);
  EXPECT_EQ(p.Potential1, 4.2);
  EXPECT_EQ(p.Potential2, 3.9);
  EXPECT_EQ(p.RM, 0.45);
  EXPECT_EQ(p.YBOL2, 0.15);
  EXPECT_EQ(p.BandNumber, 7);
  EXPECT_EQ(p.LCL1Saved, 1.25);
  EXPECT_EQ(p.LCL2Saved, 0.75);

  const SpotTable& sp = s.spots;
  EXPECT_EQ(sp.NumSpots1, 2);
  EXPECT_EQ(sp.NumSpots2, 1);
  // The total over both stars, 2 + 1, which the load sets along with the two separate counts.
  EXPECT_EQ(sp.SpotCount, 3);
  EXPECT_EQ(sp.SpotLatitude[1][1], 1.5708);
  EXPECT_EQ(sp.SpotLongitude[1][2], 3.1);
  EXPECT_EQ(sp.SpotTempFactor[1][2], 1.1);
  EXPECT_EQ(sp.SpotLatitude[2][1], 0.7854);
  EXPECT_EQ(sp.SpotRadius[2][1], 0.1);

  // Albedo 1 is radiative, 0.5 convective.
  EXPECT_TRUE(m.Menu("Star1Rad").checked);
  EXPECT_FALSE(m.Menu("Star1Conv").checked);
  EXPECT_FALSE(m.Menu("Star2Rad").checked);
  EXPECT_TRUE(m.Menu("Star2Conv").checked);
  // JDPHS 1: the JD fields enabled, the phase fields disabled.
  EXPECT_TRUE(m.Box("Text17").enabled);
  EXPECT_FALSE(m.Box("Text20").enabled);
  EXPECT_FALSE(m.Box("Text32").visible);  // MODE 2
  EXPECT_TRUE(m.Box("Text06").visible);   // mpage 2
  EXPECT_TRUE(m.Box("Text14").visible);   // noise 1
  EXPECT_TRUE(m.Box("Text58").visible);   // LD 3
  EXPECT_EQ(s.DCMode, 0);
  EXPECT_TRUE(m.Option("Option1").value);
  EXPECT_EQ(s.TransferDCToLC, 0);
  // The critical potentials follow the loaded q.
  EXPECT_EQ(f.app.Form(kCritPotForm).Text("Text1"), " 2.7784");
  // Caption and marks are the chooser's.
  EXPECT_EQ(m.Box("Text10").color, kBlue);
}

// Writer and reader have to agree on every column, and this test finds a shift in either. The file
// is read into a second fixture, so a value that was not read would show as the start-up value
// there; the two fields changed first make that visible for [M/H] and dP/dt.
TEST(LCIReader, RoundTripFromTheWriter) {
  MainFixture f;
  PassingStartupModel(f);
  FormModel& m = f.app.main;
  m.SetText("Text4", "0.25");
  m.SetText("Text12", "0.25e-9");
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "rt.lci"));
  const ModelParameters written = f.app.s.mp;

  MainFixture g;
  bool old = true;
  ASSERT_TRUE(LoadLCIFile(g.app, f.dir.path(), "rt.lci", &old));
  EXPECT_FALSE(old);
  const ModelParameters& r = g.app.s.mp;
  const FormModel& n = g.app.main;
  // Field forms of the reader.
  EXPECT_EQ(n.Text("Text42"), " 5300.0");
  EXPECT_EQ(n.Text("Text43"), " 4521.0");
  EXPECT_EQ(n.Text("Text16"), "  138472375");
  EXPECT_EQ(n.Text("Text12"), "  .25000D-09");
  EXPECT_EQ(n.Text("Text46"), " 3.2");
  EXPECT_EQ(n.Text("Text48"), ".761150");
  EXPECT_EQ(n.Text("Text4"), "    .25");
  EXPECT_EQ(n.Text("Text11"), " 232.5");
  EXPECT_EQ(n.Text("Text38"), "  -36.0200");
  // Variables, up to the file's decimals.
  EXPECT_EQ(r.HJD0, written.HJD0);
  EXPECT_EQ(r.PERIOD, written.PERIOD);
  EXPECT_EQ(r.DPDT, 2.5e-10);
  EXPECT_EQ(r.PER, written.PER);
  EXPECT_EQ(r.DPERDT, written.DPERDT);
  EXPECT_EQ(r.A, written.A);
  EXPECT_EQ(r.VGA, written.VGA);
  EXPECT_EQ(r.XINCL, written.XINCL);
  EXPECT_EQ(r.MH, 0.25);
  // The writer stored only the scaled temperature and the reader stores kelvin, so the two sides
  // are brought to the same unit before comparing.
  EXPECT_DOUBLE_EQ(r.TAVH, written.TAVHScaled * 10000);
  EXPECT_DOUBLE_EQ(r.TAVC, written.TAVCScaled * 10000);
  EXPECT_EQ(r.Potential1, written.Potential1);
  EXPECT_EQ(r.Potential2, written.Potential2);
  EXPECT_EQ(r.RM, written.RM);
  EXPECT_EQ(r.MODE, written.MODE);
  EXPECT_EQ(r.LD, written.LD);
  EXPECT_EQ(r.BandNumber, written.BandNumber);
  EXPECT_EQ(r.LCL1Saved, written.LCL1Saved);
  EXPECT_EQ(r.LCL2Saved, written.LCL2Saved);
  EXPECT_EQ(r.XBOL1, written.XBOL1);
  EXPECT_EQ(r.YBOL2, written.YBOL2);
  // Saved again, the dP/dt field keeps its exponent.
  ASSERT_TRUE(WriteLCIFile(g.app, f.dir.path(), "rt2.lci"));
  EXPECT_EQ(SplitCrLf(f.dir.read("rt2.lci"))[1].substr(31, 13), "  .250000D-09");
}

// The star-2 field of each pair decides both texts in MODE 1 and 3 (T1/T2 in MODE 1 only).
TEST(LCIReader, PairsDuringALoad) {
  struct Case {
    int mode;
    std::string t1, t2, pot, alb1, g1, ifat1, xbol1, x1, ybol1, y1;
  };
  // The fixture has different values for the two stars, so each expected text tells which star it
  // came from. The MODE 2 row is the control: there every star 1 field shows its own value, for
  // example albedo 1.000 against .500 in MODE 1 and 3.
  const Case cases[] = {
      {1, " 4800.0", " 4800.0", " 3.9", "   .500", "   .320", " 1", "  .650", "   .550", "  .150", ".300"},
      {3, " 6500.0", " 4800.0", " 3.9", "   .500", "   .320", " 1", "  .650", "   .550", "  .150", ".300"},
      {2, " 6500.0", " 4800.0", " 4.2", "  1.000", "  1.000", " 0", "  .700", "   .600", "  .200", "   .250"},
  };
  std::vector<std::string> base = SplitCrLf(ReadFixture("current.lci"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    MainFixture f;
    std::vector<std::string> lines = base;
    lines[3][1] = static_cast<char>('0' + c.mode);
    f.dir.write("p.lci", JoinCrLf(lines));
    ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "p.lci", nullptr));
    const FormModel& m = f.app.main;
    EXPECT_EQ(m.Text("Text42"), c.t1);
    EXPECT_EQ(m.Text("Text43"), c.t2);
    EXPECT_EQ(m.Text("Text46"), c.pot);
    EXPECT_EQ(m.Text("Text47"), " 3.9");
    EXPECT_EQ(m.Text("Text44"), c.alb1);
    EXPECT_EQ(m.Text("Text45"), "   .500");
    EXPECT_EQ(m.Text("Text40"), c.g1);
    EXPECT_EQ(m.Text("Text26"), c.ifat1);
    EXPECT_EQ(m.Text("Text49"), c.xbol1);
    EXPECT_EQ(m.Text("Text56"), c.x1);
    EXPECT_EQ(m.Text("Text51"), c.ybol1);
    EXPECT_EQ(m.Text("Text58"), c.y1);
    // Star 1's variables keep the file's values; the refresh reads the potentials back.
    EXPECT_EQ(f.app.s.mp.ALB1, 1.0);
    EXPECT_DOUBLE_EQ(f.app.s.mp.TAVH, 6500);
    // Potential1 follows the field, unlike the albedo: 3.9 in MODE 1 and 3, 4.2 in MODE 2.
    EXPECT_EQ(f.app.s.mp.Potential1, NumberValue(c.pot));
    // The radiative mark goes with the albedo 1.0 from the file, even in the modes where the field
    // shows .500.
    EXPECT_TRUE(m.Menu("Star1Rad").checked);
  }
}

// MODE -1 begins line 4 with its minus sign (no blank to restore); MODE 2
// with a blank that the item input drops. Both are cut at the same columns.
TEST(LCIReader, LineFourIsCutAlikeWithAndWithoutTheLeadingBlank) {
  for (const char* mode : {"-1", " 2"}) {
    SCOPED_TRACE(mode);
    MainFixture f;
    std::vector<std::string> lines = SplitCrLf(ReadFixture("current.lci"));
    // Two characters replace two characters, so a wrong value further along can only come from how
    // the reader cuts the line, not from a moved column.
    lines[3].replace(0, 2, mode);
    f.dir.write("m.lci", JoinCrLf(lines));
    ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "m.lci", nullptr));
    const ModelParameters& p = f.app.s.mp;
    EXPECT_EQ(p.MODE, NumberValue(mode));
    EXPECT_EQ(p.IPB, 1);
    EXPECT_EQ(p.N2, 35);
    EXPECT_EQ(p.DPERDT, -1.2e-6);
    EXPECT_EQ(p.THE, 0.012);
    EXPECT_EQ(p.VUNIT, 150);
    // Field Text32 is shown in MODE -1 and hidden in MODE 2; its value is read in both cases.
    EXPECT_EQ(f.app.main.Box("Text32").visible, p.MODE == -1);
  }
}

// Missing or unreadable numbers become 0 without a message. This differs from values that
// overflow, files that end too early and numbers a list cannot show, all of which make the load
// fail.
TEST(LCIReader, ShortLinesAndLettersReadAsZeroSilently) {
  MainFixture f;
  std::vector<std::string> lines = SplitCrLf(ReadFixture("current.lci"));
  lines[4].replace(49, 9, "  eighty ");  // the inclination is letters
  lines[6].replace(3, 10, "   abc.de ");  // so is L1
  // 23 characters are the band (3), L1 (10) and L2 (10). L2 is still read as 0.75, and the fields
  // after it become zero.
  lines[6] = lines[6].substr(0, 23);      // line 7 ends after L2
  lines[7] = lines[7].substr(0, 12);      // spot 1 of star 1: radius and factor missing
  f.dir.write("s.lci", JoinCrLf(lines));
  ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "s.lci", nullptr));
  EXPECT_TRUE(f.msgs.shown.empty());
  const ModelParameters& p = f.app.s.mp;
  EXPECT_FALSE(f.app.s.OldFormatInput);
  EXPECT_EQ(p.XINCL, 0.0);
  EXPECT_EQ(f.app.main.Text("Text39"), "    0.000");
  EXPECT_EQ(p.GR1, 1.0);  // the field after the letters is read as usual
  EXPECT_EQ(p.LCL1Saved, 0.0);
  EXPECT_EQ(p.LCL2Saved, 0.75);
  EXPECT_EQ(f.app.main.Text("Text56"), "  0.000");
  EXPECT_EQ(f.app.main.Text("Text63"), " 0.0000");
  EXPECT_EQ(f.app.main.Text("Text53"), " 0.0000");
  EXPECT_EQ(f.app.s.spots.SpotLatitude[1][1], 1.5708);
  EXPECT_EQ(f.app.s.spots.SpotRadius[1][1], 0.0);
}

// A value one below a list's first entry gives position -1, which means no selection and is
// accepted. One past the end is not: law 5 and mpage 3 make the load fail in the malformed-file
// test. The variables keep the 0 from the file.
TEST(LCIReader, ValueOneBelowAListLeavesItWithoutSelection) {
  MainFixture f;
  std::vector<std::string> lines = SplitCrLf(ReadFixture("current.lci"));
  lines[0][14] = '0';  // law 0
  lines[0][0] = '0';   // mpage 0
  f.dir.write("z.lci", JoinCrLf(lines));
  ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "z.lci", nullptr));
  EXPECT_EQ(f.app.main.ListIndex("Combo2"), -1);
  EXPECT_EQ(f.app.main.ListIndex("Combo5"), -1);
  EXPECT_EQ(f.app.s.mp.LD, 0);
  EXPECT_EQ(f.app.s.mp.MPAGE, 0);
}

// LoadFailed is a result of the latest load, not a lock. The reader has to reset it at the start,
// or one bad file would block the ones after it.
TEST(LCIReader, EarlierFailureDoesNotStopALaterLoad) {
  MainFixture f;
  f.app.s.LoadFailed = kTrue;  // e.g. a failed DC output read
  ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "current.lci", nullptr));
  EXPECT_EQ(f.app.s.LoadFailed, 0);
  EXPECT_EQ(f.app.s.mp.N1, 40);
}

// Loading an LC file from DC mode switches the mode, and the switch asks whether to take over DC
// results. The outcome must be the same for all three answers, because the file's values replace
// whatever the answer brought in; Cancel does not stop the load either.
TEST(LCIReader, TransferQuestionDuringALoad) {
  for (TransferAnswer answer : {TransferAnswer::Yes, TransferAnswer::No, TransferAnswer::Cancel}) {
    SCOPED_TRACE(static_cast<int>(answer));
    MainFixture f;
    FormModel& m = f.app.main;
    m.SelectOption("Option2");
    f.app.s.files.DCIFileName = "b.dci";
    f.app.s.curves.NumLCCurves = 1;
    // The curve has band 7, the same as the fixture, and an L1 of 9.5 that differs from the file's
    // 1.250. A transfer that won over the file would therefore be visible in Text54.
    f.app.s.curves.CurveBand[3] = 7;
    f.app.s.curves.CurveL1[3] = 9.5;
    f.questions.answers = {answer};
    ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "current.lci", nullptr));
    EXPECT_EQ(f.questions.asked, 1);
    // Reset even after Yes, so the request does not reach a later switch or load.
    EXPECT_EQ(f.app.s.TransferDCToLC, 0);
    EXPECT_EQ(f.app.s.files.DCIFileName, "");
    EXPECT_EQ(f.app.s.DCMode, 0);
    EXPECT_EQ(m.Text("Text54"), "     1.250");  // the file's L1, not the DC value
    EXPECT_TRUE(m.Option("Option1").value);
    EXPECT_FALSE(m.Option("Option2").value);
    EXPECT_EQ(m.Menu("RunSolvora").caption, "Run LC");
    EXPECT_FALSE(m.Box("Text1").visible);
  }
}

// ======================================================================= malformed input

TEST(LCIReader, MalformedFilesFailWithOneMessageAndChangeNothing) {
  const std::vector<std::string> base = SplitCrLf(ReadFixture("current.lci"));
  // Removes lines by index from 0. In the fixture, 0 to 6 are parameters, 7 and 8 star 1's spots,
  // 9 the first "300.", 10 star 2's spot, 11 the second "300.", 12 and 13 the closing lines.
  auto without = [&](size_t from, size_t count) {
    std::vector<std::string> l = base;
    l.erase(l.begin() + static_cast<long>(from), l.begin() + static_cast<long>(from + count));
    return JoinCrLf(l);
  };
  auto changed = [&](size_t line, size_t col, const std::string& with) {
    std::vector<std::string> l = base;
    l[line].replace(col - 1, with.size(), with);
    return JoinCrLf(l);
  };
  std::vector<std::string> eleven = base;
  eleven.insert(eleven.begin() + 9, 9, base[7]);  // star 1: 11 spots
  std::vector<std::string> ten = base;
  ten.insert(ten.begin() + 9, 8, base[7]);        // star 1: 10 spots is fine

  struct Case {
    const char* name;
    std::string contents;  // empty: no file at all
    std::string message;   // the message starts with this
    std::string mentions;  // and holds this
  };
  // Three kinds of failure: the file ends early, a number does not fit its type, or a list has no
  // entry for the value. 9e9 fits three columns but not 16 bits. 1.7e308 is a valid double and
  // overflows only when multiplied by 10000 for kelvin, so that product needs its own check.
  const Case cases[] = {
      {"missing file", "", "Error 53: File not found.", ""},
      {"four lines", without(4, base.size() - 4), "Error 62: Input past end of file.", ""},
      {"no second 300.", without(11, 3), "Error 62: Input past end of file.", "\"300.\" after the spots of star 2"},
      {"no first 300.", JoinCrLf({base.begin(), base.begin() + 9}), "Error 62: Input past end of file.",
       "star 1"},
      {"no closing lines", without(12, 2), "Error 62: Input past end of file.", "\"150.\""},
      {"no last line", without(13, 1), "Error 62: Input past end of file.", "line 14 (closing line \"9\")"},
      {"eleventh spot", JoinCrLf(eleven), "Error 9: Subscript out of range.",
       "Line 18 holds an eleventh spot of star 1"},
      {"16-bit overflow", changed(3, 9, "9e9"), "Error 6: Overflow.", "Line 4, columns 9-11 (N1)"},
      {"number beyond doubles", changed(3, 15, "    1e999    "), "Error 6: Overflow.",
       "Line 4, columns 15-27 (argument of periastron)"},
      {"temperature beyond doubles in kelvin", changed(5, 1, "1.7e308"), "Error 6: Overflow.",
       "Line 6, columns 1-15 (T1, T2)"},
      {"law the list cannot show", changed(0, 15, "5"),
       "Error 321: Invalid file format.  Line 1, column 15 (limb-darkening law) holds 5, which the list "
       "\"Limb dark\" cannot show.",
       ""},
      {"mpage 3", changed(0, 1, "3"), "Error 321: Invalid file format.  Line 1, column 1 (mpage) holds 3", ""},
      {"MODE 7", changed(3, 1, " 7"), "Error 321: Invalid file format.  Line 4, columns 1-2 (MODE) holds 7", ""},
      {"MODE -3", changed(3, 1, "-3"), "Error 321: Invalid file format.  Line 4, columns 1-2 (MODE) holds -3", ""},
      {"noise 2", changed(1, 65, " 2"), "Error 321: Invalid file format.  Line 2, columns 65-66 (noise) holds 2", ""},
      {"band 26", changed(6, 1, " 26"),
       "Error 321: Invalid file format.  Line 7, columns 1-3 (band number) holds 26", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MainFixture f;
    // A model loaded before, so "nothing changed" is not just start-up.
    ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "old.lci", nullptr));
    // Removes the blue marks of the first load. If they stayed, marks set by the failing load
    // would look no different.
    ClearEditMarks(f.app);
    f.app.main.SetCaption("Velmora - old.lci*");
    // Taken after the caption and marks are prepared, so it describes the state directly before
    // the failing load.
    const Snapshot before(f.app);
    if (!c.contents.empty()) f.dir.write("bad.lci", c.contents);
    bool old = false;
    EXPECT_FALSE(LoadLCIFile(f.app, f.dir.path(), "bad.lci", &old));
    ASSERT_EQ(f.msgs.shown.size(), 1u);
    const std::string& msg = f.msgs.shown[0];
    EXPECT_EQ(msg.substr(0, c.message.size()), c.message) << msg;
    EXPECT_NE(msg.find(c.mentions), std::string::npos) << msg;
    // The one change a failed load does make, and how other code can learn of the failure later.
    EXPECT_EQ(f.app.s.LoadFailed, kTrue);
    Snapshot(f.app).ExpectSame(before);
  }
  {
    // Ten spots are still accepted, so the refusal of the eleventh is tested right at its border.
    // The last one lands in index 10, because the spot index starts at 1.
    MainFixture f;
    f.dir.write("ten.lci", JoinCrLf(ten));
    ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "ten.lci", nullptr));
    EXPECT_EQ(f.app.s.spots.NumSpots1, 10);
    EXPECT_EQ(f.app.s.spots.SpotLatitude[1][10], 1.5708);
  }
}

// Reported with its own message, different from the one for a file that does not exist, and just
// as free of side effects on the form and the store.
TEST(LCIReader, EmptyFileNameIsAFailure) {
  MainFixture f;
  const Snapshot before(f.app);
  EXPECT_FALSE(LoadLCIFile(f.app, FixtureFolder(), "", nullptr));
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  EXPECT_EQ(f.msgs.shown[0], "Error 52: Bad file name or number.");
  Snapshot(f.app).ExpectSame(before);
}

// ======================================================================= old layout

TEST(LCIOldReader, OldFixtureReadsToKnownValues) {
  MainFixture f;
  bool old = false;
  ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "old.lci", &old)) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
  EXPECT_TRUE(old);
  const Store& s = f.app.s;
  const FormModel& m = f.app.main;
  EXPECT_EQ(s.OldFormatInput, kTrue);
  // The old layout has other widths than the current one, so the same kind of value gets a
  // different text: the inclination is " 80.000" here and has four more places of width or
  // decimals in some current fields. MODE 3 applies, so star 1 shows star 2's albedo, but each
  // star keeps its own temperature.
  const std::map<std::string, std::string> texts = {
      {"Text02", "1"}, {"Text04", "0"}, {"Text05", "1"}, {"Text06", "1"}, {"Text07", "1"},
      {"Text10", "   48500.123456"}, {"Text11", " .876543"}, {"Text12", "  .00000D+00"}, {"Text13", "    0.0000"},
      {"Text14", " 0"}, {"Text16", "       777"},
      {"Text17", "      0.000000"}, {"Text18", "       1.000000"}, {"Text19", "      .100000"},
      {"Text20", "    0.0000"}, {"Text21", "    1.0000"}, {"Text22", "     .0200"}, {"Text23", "     .2500"},
      {"Text25", " 0"}, {"Text26", " 0"}, {"Text27", " 0"}, {"Text28", " 30"}, {"Text29", " 30"},
      {"Text30", "  0.000"}, {"Text31", "  .00000D+00"}, {"Text32", " 0.0000"}, {"Text33", "100.00"},
      {"Text34", " 0.000"}, {"Text35", "   5.250"}, {"Text36", " 1.000"}, {"Text37", " 1.000"},
      {"Text38", "  0.000"}, {"Text39", " 80.000"}, {"Text40", "  .350"}, {"Text41", "  .350"},
      {"Text4", "0.00"},  // not in the old layout: kept
      {"Text42", " 5800.0"}, {"Text43", " 5600.0"}, {"Text44", "  .600"}, {"Text45", "  .600"},
      {"Text46", " 3.1"}, {"Text47", " 3.1"}, {"Text48", "  .80000"}, {"Text49", "  .660"}, {"Text50", "  .660"},
      {"Text51", "  .230"}, {"Text52", "  .250"},
      {"Text53", "0.550"},  // the band rule chose "7: V", whose handler wrote its wavelength
      {"Text54", "  9.8765"}, {"Text55", "  1.2345"}, {"Text56", "  .520"}, {"Text57", "  .520"},
      {"Text58", "  .200"}, {"Text59", "  .210"}, {"Text60", "  .010"}, {"Text61", " 0"}, {"Text62", " 8"},
      {"Text63", "  1.000"},
  };
  for (const auto& [control, text] : texts) EXPECT_EQ(m.Text(control), text) << control;
  const ModelParameters& p = s.mp;
  EXPECT_EQ(p.MPAGE, 1);  // the list's, not column 1's "2"
  EXPECT_EQ(m.ListIndex("Combo5"), 0);
  EXPECT_FALSE(m.Box("Text06").visible);
  EXPECT_EQ(p.MREF, 2);
  EXPECT_EQ(p.LD, 1);
  EXPECT_EQ(p.JDPHS, 2);
  EXPECT_EQ(p.HJD0, 48500.123456);
  // The variable holds all seven decimals from the file, while the field shows six, .876543.
  // Reading the period back from the text would lose the last digit.
  EXPECT_EQ(p.PERIOD, 0.8765432);
  EXPECT_EQ(p.MODE, 3);
  EXPECT_EQ(p.IFAT1, 1);
  EXPECT_EQ(p.A, 5.25);
  EXPECT_EQ(p.XINCL, 80);
  EXPECT_EQ(p.MH, 0.0);
  // The variable and the list disagree after an old load: position 6 is band 7. Saving takes the
  // band from the list.
  EXPECT_EQ(p.BandNumber, 6);  // not set by the old reader
  EXPECT_EQ(m.ListIndex("Combo4"), 6);
  EXPECT_DOUBLE_EQ(p.TAVH, 5800);
  // Star 1's own albedo from the file. The field shows star 2's .600 because of MODE 3, so field
  // and variable differ on purpose, as in the pair test for the current layout.
  EXPECT_EQ(p.ALB1, 0.5);
  EXPECT_EQ(p.ALB2, 0.6);
  EXPECT_EQ(p.RM, 0.8);
  EXPECT_EQ(p.Potential1, 3.1);
  EXPECT_EQ(p.Potential2, 3.1);
  EXPECT_EQ(p.LCL1Saved, 9.8765);
  EXPECT_EQ(p.LCL2Saved, 1.2345);
  EXPECT_EQ(s.spots.NumSpots1, 0);
  EXPECT_EQ(s.spots.NumSpots2, 0);
  // Star 1 has albedo 0.5 and star 2 has 0.6, and both are marked convective.
  EXPECT_TRUE(m.Menu("Star1Conv").checked);
  EXPECT_TRUE(m.Menu("Star2Conv").checked);
  // LD 1 hides the y fields; JDPHS 2 enables the phase fields.
  EXPECT_FALSE(m.Box("Text51").visible);
  EXPECT_FALSE(m.Box("Text59").visible);
  EXPECT_FALSE(m.Box("Text17").enabled);
  EXPECT_TRUE(m.Box("Text20").enabled);
  EXPECT_EQ(s.DCMode, 0);
  EXPECT_EQ(s.files.DCIFileName, "");
}

// Noise 0 hides the fract. sd. and seed fields after a current-layout load;
// the old-layout reader leaves them as the noise list and the mode switch
// left them. Here the noise list already shows "0: no", so no handler runs.
TEST(LCIOldReader, NoiseFieldsAreNotHidden) {
  struct Case { const char* file; bool shown; };
  for (const Case& c : {Case{"old.lci", true}, Case{"current.lci", false}}) {
    SCOPED_TRACE(c.file);
    MainFixture f;
    std::vector<std::string> lines = SplitCrLf(ReadFixture(c.file));
    lines[1].replace(64, 2, " 0");
    f.dir.write("n.lci", JoinCrLf(lines));
    // The case depends on this: if the list stood elsewhere, selecting noise 0 would run its
    // handler, and the result would no longer show what the reader itself does.
    ASSERT_EQ(f.app.main.ListIndex("Combo7"), 0);
    f.app.main.SetVisible("Text14", true);
    f.app.main.SetVisible("Text16", true);
    ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "n.lci", nullptr));
    EXPECT_EQ(f.app.main.Box("Text14").visible, c.shown);
    EXPECT_EQ(f.app.main.Box("Text16").visible, c.shown);
  }
}

// The old layout stores a wavelength instead of a band number, and the reader looks for a band
// close to it. A match selects the band, whose handler writes its own wavelength text; otherwise
// the list stays at position 5 and the field shows the file's value.
TEST(LCIOldReader, BandRuleFromTheWavelength) {
  struct Case {
    const char* wavelength;  // columns 1-9 of line 7
    int list;                // position afterwards
    const char* field;       // Text53 afterwards
  };
  // .5505 is .0005 away from band 7 and still matches, while .552 is .002 away and does not, so
  // its text stays "  .5520". .7000 matches no band.
  const Case cases[] = {
      {"  .550000", 6, "0.550"},   {"  .550500", 6, "0.550"}, {"  .552000", 5, "  .5520"},
      {"  .700000", 5, "  .7000"}, {"  .350000", 4, "0.350"}, {"  .653000", 14, "0.653"},
      {"  .789000", 15, "0.789"},  {"  .440000", 5, "  .4400"},  // the list already shows "6: B"
  };
  std::vector<std::string> base = SplitCrLf(ReadFixture("old.lci"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wavelength);
    MainFixture f;
    std::vector<std::string> lines = base;
    lines[6].replace(0, 9, c.wavelength);
    f.dir.write("w.lci", JoinCrLf(lines));
    ASSERT_TRUE(LoadLCIFile(f.app, f.dir.path(), "w.lci", nullptr));
    EXPECT_EQ(f.app.main.ListIndex("Combo4"), c.list);
    EXPECT_EQ(f.app.main.Text("Text53"), c.field);
    EXPECT_EQ(f.app.s.mp.BandNumber, 6);
    // Selecting a band during the load must not replace the L1 that came from the file.
    EXPECT_EQ(f.app.main.Text("Text54"), "  9.8765");
  }
}

// Reading an old file and saving it converts it. The old layout has no [M/H], so the value typed
// before the load survives in its field and goes into the new file.
TEST(LCIOldReader, SavingWritesTheCurrentLayout) {
  MainFixture f;
  f.app.main.SetText("Text4", "-0.3");
  ASSERT_TRUE(LoadLCIFile(f.app, FixtureFolder(), "old.lci", nullptr));
  ASSERT_TRUE(WriteLCIFile(f.app, f.dir.path(), "new.lci")) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
  const std::vector<std::string> lines = SplitCrLf(f.dir.read("new.lci"));
  ASSERT_EQ(lines.size(), 11u);
  // 79 characters, above the border of 74, so the layout check takes the saved file as current
  // when it is loaded again.
  EXPECT_EQ(lines[4].size(), 79u);
  EXPECT_EQ(lines[4].substr(72), "   -.30");  // the [M/H] field's text
  EXPECT_EQ(lines[6].substr(0, 3), "  7");    // the band list's band
  // Starts with mpage 1 from the list, not the 2 in column 1 of the old file; the last item is the
  // limb-darkening law, 1.
  EXPECT_EQ(lines[0], "1 1 2 0 1 1 1 1 ");
  MainFixture g;
  bool old = true;
  ASSERT_TRUE(LoadLCIFile(g.app, f.dir.path(), "new.lci", &old));
  EXPECT_FALSE(old);
  EXPECT_EQ(g.app.s.mp.MH, -0.3);
  EXPECT_EQ(g.app.s.mp.BandNumber, 7);
}

}  // namespace

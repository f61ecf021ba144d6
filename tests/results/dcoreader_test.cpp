// The DC output reader: one hand-written sample output and small variants
// of it, read into a store, then ReadDCO with its name rule, its messages,
// the error window and the two flags.
#include <gtest/gtest.h>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "platform/textfile.h"
#include "results/dcoreader.h"
#include "support/mainfixture.h"

namespace {

using vm::DCOReadOutcome;
using vm::Store;

std::string Sample() { return vm::ReadWholeFile(vmtest::FixtureDir() + "/dco/sample.dco"); }

// The sample with the first occurrence of `from` replaced.
std::string Variant(std::string text, const std::string& from, const std::string& to) {
  const size_t k = text.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) text.replace(k, from.size(), to);
  return text;
}

std::string WithCRLF(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

DCOReadOutcome Read(Store& s, const std::string& text) {
  vm::TextReader r = vm::TextReader::FromText(text);
  return vm::ReadDCOLines(s, r);
}

const char* const kKeys = " 1111 1111 1111111 01101 11110 11111 01111";

class DCOSample : public ::testing::TestWithParam<bool> {};

TEST_P(DCOSample, ReadsEverySectionUpToTheEndMarker) {
  Store s;
  s.adjust.AdjustKeys[16] = "1";  // the file's keys do not reach AdjustKeys
  const std::string text = GetParam() ? WithCRLF(Sample()) : Sample();
  DCOReadOutcome out = Read(s, text);
  EXPECT_EQ(out.error, 0);
  EXPECT_TRUE(out.endedAtMarker);
  EXPECT_FALSE(out.errLine);  // the "*ERR*" line after the end marker is not seen

  ASSERT_EQ(s.adjust.NumAdjusted, 4);
  EXPECT_EQ(s.adjust.AdjustedKeys[1], 16);
  EXPECT_EQ(s.adjust.AdjustedKeys[2], 19);
  EXPECT_EQ(s.adjust.AdjustedKeys[3], 25);
  EXPECT_EQ(s.adjust.AdjustedKeys[4], 31);
  EXPECT_EQ(s.adjust.AdjustKeys[16], "1");

  EXPECT_EQ(s.dc.IFVC1, 1);
  EXPECT_EQ(s.dc.IFVC2, 0);
  EXPECT_EQ(s.dc.NLC, 2);
  EXPECT_EQ(s.curves.NumLCCurves, 2);
  EXPECT_DOUBLE_EQ(s.curves.CurveL2[1], 0.81234);
  EXPECT_DOUBLE_EQ(s.curves.CurveL2[2], 0.0);
  EXPECT_DOUBLE_EQ(s.curves.CurveL2[3], 2.54);
  EXPECT_DOUBLE_EQ(s.curves.CurveL2[4], 3.255);  // band number in column 1, re-aligned

  const auto& c = s.dcres.Correlation;
  EXPECT_EQ(c[1][1], "  1.00000");
  EXPECT_EQ(c[1][2], "  -.12345");
  EXPECT_EQ(c[2][3], "  -.34567");
  EXPECT_EQ(c[4][1], "   .00120");
  EXPECT_EQ(c[4][3], "  -.50000");
  EXPECT_EQ(c[1][5], "");
  EXPECT_EQ(c[5][1], "");

  const vm::DCResults& d = s.dcres;
  EXPECT_EQ(d.DCParamNumbers[1], 16);
  EXPECT_EQ(d.DCParamNumbers[5], 31);
  EXPECT_EQ(d.DCCurveNumbers[4], 1);
  EXPECT_EQ(d.DCCurveNumbers[5], 2);
  EXPECT_DOUBLE_EQ(d.DCInputValues[1], 85.25);
  EXPECT_DOUBLE_EQ(d.DCCorrections[1], 0.1234567);
  EXPECT_DOUBLE_EQ(d.DCNewValues[1], 85.3734567);
  EXPECT_DOUBLE_EQ(d.DCStdDevs[1], 0.0512);
  EXPECT_DOUBLE_EQ(d.DCCorrections[2], -0.0012);
  EXPECT_EQ(d.DCParamNumbers[6], 0);
  EXPECT_DOUBLE_EQ(d.DCWres, 0.0123456789);
  EXPECT_DOUBLE_EQ(d.DCWresPredicted, 0.0111111111);
}

INSTANTIATE_TEST_SUITE_P(LineEnds, DCOSample, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "CRLF" : "LF"; });

// Key lines: the parameter number of each "0" and the count.
struct KeyCase {
  const char* line;
  std::vector<int> keys;
};

TEST(DCOReader, KeyLineMapsPositionsToParameterNumbers) {
  const KeyCase cases[] = {
      {" 1111 1111 1111111 11111 01111 11111 11111", {21}},                  // position 25
      {" 0000 1111 1111111 11111 11111 11111 11110", {1, 2, 3, 4, 35}},
      {" 1111 1110 1111111 11111 11111 11111 11111", {8}},
      {" 1111 11110111111 11111 11111 11111 11111", {8}},                    // separator 10
      {" 1111 11100111111 11111 11111 11111 11111", {8, 8}},                 // key 8 and separator
      {" 1111 1111 0111111 11111 11111 111110 1111", {9, 30}},               // separator 36
      {"1111 1111 1111111 11111 11111 11111 11111", {}},
  };
  for (const KeyCase& k : cases) {
    Store s;
    s.adjust.AdjustedKeys[1] = 7;
    s.adjust.AdjustedKeys[2] = 9;
    Read(s, Variant(Sample(), kKeys, k.line));
    ASSERT_EQ(s.adjust.NumAdjusted, static_cast<int>(k.keys.size())) << k.line;
    for (size_t i = 0; i < k.keys.size(); ++i) EXPECT_EQ(s.adjust.AdjustedKeys[i + 1], k.keys[i]) << k.line;
    if (k.keys.empty()) {
      // Elements behind the count keep what they held.
      EXPECT_EQ(s.adjust.AdjustedKeys[1], 7);
      EXPECT_EQ(s.adjust.AdjustedKeys[2], 9);
    }
  }
}

TEST(DCOReader, SixteenAdjustedKeysAreASubscriptError) {
  Store s;
  DCOReadOutcome out = Read(s, Variant(Sample(), kKeys, " 0000 0000 0000000 01111 11111 11111 11111"));
  EXPECT_EQ(out.error, 9);
  // The keys are stored as far as they went.
  EXPECT_EQ(s.adjust.NumAdjusted, 15);
}

TEST(DCOReader, CountsAndBandTables) {
  {
    // Only the second radial-velocity curve: the one line is data set 2.
    Store s;
    Read(s, Variant(Sample(), "   1      0      2", "   0      1      2"));
    EXPECT_EQ(s.dc.IFVC1, 0);
    EXPECT_EQ(s.dc.IFVC2, 1);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[1], 0.0);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[2], 0.81234);
  }
  {
    // One light curve: the band table reads one line; the second is passed over.
    Store s;
    s.curves.CurveL2[4] = 42;
    Read(s, Variant(Sample(), "   1      0      2", "   1      0      1"));
    EXPECT_EQ(s.curves.NumLCCurves, 1);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[3], 2.54);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[4], 42);
  }
  {
    // Six light curves would need data set 8.
    Store s;
    DCOReadOutcome out = Read(s, Variant(Sample(), "   1      0      2", "   1      0      6"));
    EXPECT_EQ(out.error, 9);
  }
  {
    // Without a counts section the band tables use the counts as they stand.
    Store s;
    s.dc.IFVC1 = 0;
    s.dc.IFVC2 = 0;
    s.curves.NumLCCurves = 1;
    std::string text = Variant(Sample(), "   IFVC1  IFVC2    NLC\n   1      0      2\n", "");
    text = Variant(text, "  7   0.81234   1.00000   .500   .450   .100\n", "");
    Read(s, text);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[3], 2.54);
    EXPECT_DOUBLE_EQ(s.curves.CurveL2[4], 0.0);
  }
}

TEST(DCOReader, CorrelationSectionFillsOnlyTheAdjustedCells) {
  Store s;
  for (int i = 0; i <= 12; ++i)
    for (int k = 0; k <= 12; ++k) s.dcres.Correlation[i][k] = "x";
  // Three adjusted keys: a 3 x 3 matrix, the fourth matrix line is not part of it.
  std::string text = Variant(Sample(), kKeys, " 1111 1111 1111111 01101 11110 11111 11111");
  DCOReadOutcome out = Read(s, text);
  // The fourth matrix line is then a plain line: nothing else changes.
  EXPECT_EQ(out.error, 0);
  const auto& c = s.dcres.Correlation;
  EXPECT_EQ(c[3][3], "  1.00000");
  EXPECT_EQ(c[3][1], "   .23456");
  EXPECT_EQ(c[1][4], "");
  EXPECT_EQ(c[4][1], "");
  EXPECT_EQ(c[10][10], "");
  EXPECT_EQ(c[11][11], "x");  // outside the cleared 10 x 10 block
  EXPECT_EQ(c[0][0], "x");
}

TEST(DCOReader, InputOutputTableSizes) {
  const std::string row = "16      0     85.2500000000      0.1234567000     85.3734567000      0.0512000000\n";
  const std::string tableStart = "16      0     85.2500000000";
  {
    // Three rows: rows 4..8 are cleared, rows 9..20 keep what they held.
    Store s;
    for (int i = 1; i <= 20; ++i) s.dcres.DCParamNumbers[i] = 99;
    std::string text = Variant(Sample(), "31      1      8.1234500000      0.0500000000      8.1734500000      0.0100000000\n", "");
    text = Variant(text, "31      2      9.5000000000     -0.0250000000      9.4750000000      0.0120000000\n", "");
    EXPECT_EQ(Read(s, text).error, 0);
    EXPECT_EQ(s.dcres.DCParamNumbers[3], 25);
    for (int i = 4; i <= 8; ++i) EXPECT_EQ(s.dcres.DCParamNumbers[i], 0) << i;
    for (int i = 9; i <= 20; ++i) EXPECT_EQ(s.dcres.DCParamNumbers[i], 99) << i;
  }
  {
    // Twenty rows are the most; a 21st is a subscript error.
    std::string twenty, more;
    for (int i = 0; i < 15; ++i) twenty += row;
    Store s;
    EXPECT_EQ(Read(s, Variant(Sample(), row, row + twenty)).error, 0);
    EXPECT_EQ(s.dcres.DCParamNumbers[20], 31);
    Store s2;
    EXPECT_EQ(Read(s2, Variant(Sample(), row, row + twenty + row)).error, 9);
  }
  {
    // A table that runs to the end of the file.
    Store s;
    std::string text = Sample();
    text = text.substr(0, text.find(tableStart)) + row;
    EXPECT_EQ(Read(s, text).error, 62);
    EXPECT_EQ(s.dcres.DCParamNumbers[1], 16);  // stored before the failure
  }
}

// What a diverged or overflowed fit prints where a number belongs is a
// failure naming the line and the field, not a 0 or a cut number.
TEST(DCOReader, FieldsThatHoldNoNumberFailNamingTheLineAndTheField) {
  struct Case {
    const char* from;
    const char* to;
    const char* where;  // the detail's start: line and field
    const char* shownText;
  } cases[] = {
      {"0.1234567000", "         NaN", "Line 24, the correction of table row 1", "NaN"},
      {"0.0003000000", "   -Infinity", "Line 25, the standard deviation of table row 2", "-Infinity"},
      {"0.5012345679", "************", "Line 26, the output value of table row 3", "************"},
      {"8.1234500000", "      1.#INF", "Line 27, the input value of table row 4", "1.#INF"},
      {"31      2", "**      2", "Line 28, the parameter number of table row 5", "**"},
      {"   1      0      2", "   1      0      *", "Line 6, NLC", "*"},
      {"0.81234", "    nan", "Line 9, the L2 of data set 1", "nan"},
      {"-0.12345     0.23456", "    +inf     0.23456", "Line 16, the correlation in row 1, column 2", "+inf"},
      {"0.0123456789 ", "NaN          ", "Line 31, the Sum(W*Res**2) of the input values", "NaN"},
      {"0.0111111111", "    Infinity", "Line 31, the predicted Sum(W*Res**2)", "Infinity"},
  };
  for (const Case& c : cases) {
    Store s;
    DCOReadOutcome out = Read(s, Variant(Sample(), c.from, c.to));
    EXPECT_EQ(out.error, 321) << c.to;
    EXPECT_EQ(out.shown, std::string("Error 321: Invalid file format.  ") + c.where + ", holds \"" + c.shownText +
                             "\" instead of a number (a fit that diverged or overflowed).")
        << c.to;
  }
  // Other text where a number belongs keeps its lenient reading (a line
  // of another section read as a band line gives 0).
  Store s;
  EXPECT_EQ(Read(s, Variant(Sample(), "   1      0      2", "   1      0      3")).error, 0);
  EXPECT_DOUBLE_EQ(s.curves.CurveL2[5], 0.0);
}

TEST(DCOReader, ResidualSumLineMustBeginInColumnFour) {
  for (const char* indent : {"  ", "    "}) {
    Store s;
    s.dcres.DCWres = 5;
    s.dcres.DCWresPredicted = 6;
    Read(s, Variant(Sample(), "   Sum(W*Res**2)", std::string(indent) + "Sum(W*Res**2)"));
    EXPECT_DOUBLE_EQ(s.dcres.DCWres, 5);
    EXPECT_DOUBLE_EQ(s.dcres.DCWresPredicted, 6);
  }
  // A comma ends the item: the predicted sum is then not part of it.
  Store s;
  s.dcres.DCWresPredicted = 6;
  Read(s, Variant(Sample(), "0.0123456789               ", "0.0123456789,              "));
  EXPECT_DOUBLE_EQ(s.dcres.DCWres, 0.0123456789);
  EXPECT_DOUBLE_EQ(s.dcres.DCWresPredicted, 0.0);
}

TEST(DCOReader, EndOfTheFileAndTheErrorLine) {
  const std::string head = " ADJUSTMENT\n 1111 1111 1111111 11111 01111 11111 11111\n";
  struct Case {
    std::string text;
    int error;
    bool errLine, atMarker;
  } cases[] = {
      {"", 62, false, false},
      {"just some text\nand more\n", 0, false, false},
      {head + "*ERR* the run failed\n", 0, true, false},
      {head + "*ERR* the run failed\r\n", 0, true, false},
      {head + "*ERR* the run failed", 0, true, false},
      {head + " *ERR* indented\n", 0, false, false},
      {head + "*ERR* not last\nlast line\n", 0, false, false},
      {head + " DOM1/DQ\n*ERR* after the end\n", 0, false, true},
      {" ADJUSTMENT\n", 62, false, false},
  };
  for (const Case& c : cases) {
    Store s;
    DCOReadOutcome out = Read(s, c.text);
    EXPECT_EQ(out.error, c.error) << c.text;
    EXPECT_EQ(out.errLine, c.errLine) << c.text;
    EXPECT_EQ(out.endedAtMarker, c.atMarker) << c.text;
  }
  Store s;
  DCOReadOutcome out = Read(s, head + "*ERR* the run failed\r\n");
  EXPECT_EQ(out.lastLine, "*ERR* the run failed");
  EXPECT_EQ(s.adjust.AdjustedKeys[1], 21);  // what came before the error line was stored
}

TEST(DCOReader, DerivedNames) {
  EXPECT_EQ(vm::DerivedFileName("algol.dci", ".dco"), "algol.dco");
  EXPECT_EQ(vm::DerivedFileName("result12", ".bat"), "resu.bat");  // the last four characters go, extension or not
  EXPECT_EQ(vm::DerivedFileName("my star.dci", ".lco"), "my star.lco");
  EXPECT_EQ(vm::DerivedFileName("abc", ".dco"), "abc.dco");
  EXPECT_EQ(vm::DerivedFileName("", ".dco"), ".dco");
}

// ReadDCO in the application.
struct ReadDCOTest : MainFixture {
  ReadDCOTest() {
    vm::InstallDCOReader(app);
    app.s.files.WorkDir = dir.path();
    app.s.files.DCIFileName = "algol.dci";
  }
};

TEST(ReadDCO, StandardNameComesFromTheInputName) {
  ReadDCOTest t;
  t.dir.write("algol.dco", Sample());
  t.app.s.files.DCOFileName = "other.dco";
  t.app.s.CustomDCO = 0;
  vm::ReadDCO(t.app);
  EXPECT_EQ(t.app.s.files.DCOFileName, "algol.dco");
  EXPECT_EQ(t.app.s.adjust.NumAdjusted, 4);
  EXPECT_TRUE(t.msgs.shown.empty());
  EXPECT_EQ(t.app.s.LoadFailed, 0);
  EXPECT_EQ(t.app.s.DCOReadFailed, 0);

  // A custom read keeps the chosen name.
  t.dir.write("mine.dco", Variant(Sample(), kKeys, " 1111 1111 1111111 11111 11111 11111 11110"));
  t.app.s.files.DCOFileName = "mine.dco";
  t.app.s.CustomDCO = -1;
  vm::ReadDCO(t.app);
  EXPECT_EQ(t.app.s.files.DCOFileName, "mine.dco");
  EXPECT_EQ(t.app.s.adjust.AdjustedKeys[1], 35);
}

TEST(ReadDCO, FailuresShowTheirMessageAndSetBothFlags) {
  struct Case {
    const char* name;
    const char* message;
  } cases[] = {
      {"algol.dci", "Error 53: File not found."},
      {"nowhere/algol.dci", "Error 76: Path not found."},
      {"empty.dci", "Error 62: Input past end of file."},
  };
  for (const Case& c : cases) {
    ReadDCOTest t;
    t.dir.write("empty.dco", "");
    t.app.s.files.DCIFileName = c.name;
    vm::ReadDCO(t.app);
    EXPECT_EQ(t.msgs.shown, std::vector<std::string>{c.message}) << c.name;
    EXPECT_EQ(t.app.s.LoadFailed, -1);
    EXPECT_EQ(t.app.s.DCOReadFailed, -1);
  }
  // Without a DC input name there is nothing to derive the output's from.
  ReadDCOTest t;
  t.app.s.files.DCIFileName.clear();
  t.app.s.files.DCOFileName = "kept.dco";
  vm::ReadDCO(t.app);
  ASSERT_EQ(t.msgs.shown.size(), 1u);
  EXPECT_EQ(t.app.s.files.DCOFileName, "kept.dco");
  EXPECT_EQ(t.app.s.DCOReadFailed, -1);
}

TEST(ReadDCO, ErrorLineOpensTheErrorWindow) {
  ReadDCOTest t;
  t.dir.write("algol.dco", " ADJUSTMENT\n 1111 1111 1111111 01111 11111 11111 11111\n*ERR* <b>no</b> convergence\n");
  vm::ReadDCO(t.app);
  EXPECT_EQ(t.app.s.DCOReadFailed, -1);
  EXPECT_EQ(t.app.s.LoadFailed, 0);
  EXPECT_TRUE(t.msgs.shown.empty());
  ASSERT_TRUE(t.app.FormExists("frmMessage"));
  EXPECT_TRUE(t.app.Form("frmMessage").Shown());
  EXPECT_EQ(t.app.Form("frmMessage").Label("Label2").caption, "*ERR* <b>no</b> convergence");
  EXPECT_EQ(t.app.s.adjust.AdjustedKeys[1], 16);
}

TEST(ReadDCO, ContourRunSilencesMessagesButSetsTheFlags) {
  ReadDCOTest t;
  t.app.s.ContourRunActive = -1;
  t.dir.write("algol.dco", "*ERR* failed\n");
  EXPECT_TRUE(vm::ReadDCO(t.app));
  EXPECT_EQ(t.app.s.DCOReadFailed, -1);
  EXPECT_FALSE(t.app.FormExists("frmMessage"));
  for (const char* text : {"", "no output line at all\n", " ADJUSTMENT\n 1111\n IFVC1\n *\n"}) {
    t.app.s.DCOReadFailed = 0;
    t.app.s.LoadFailed = 0;
    t.dir.write("algol.dco", text);
    EXPECT_FALSE(vm::ReadDCO(t.app)) << text;
    EXPECT_TRUE(t.msgs.shown.empty()) << text;
    EXPECT_EQ(t.app.s.DCOReadFailed, -1) << text;
    EXPECT_EQ(t.app.s.LoadFailed, -1) << text;
  }
}

TEST(ReadDCO, ChooserPurposeSevenReadsTheChosenOutput) {
  ReadDCOTest t;
  t.dir.write("picked.dco", Sample());
  ASSERT_TRUE(static_cast<bool>(t.app.hooks.readDCO));
  t.app.s.CustomDCO = -1;
  t.app.s.files.DCOFileName = "picked.dco";
  t.app.hooks.readDCO();
  EXPECT_EQ(t.app.s.adjust.NumAdjusted, 4);
  EXPECT_EQ(t.app.s.files.DCOFileName, "picked.dco");
}

}  // namespace

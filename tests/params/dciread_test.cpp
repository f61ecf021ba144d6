// The DC input readers on their own: hand-written files of both layouts,
// the end-marker count rule and malformed files, read into the buffer.
#include <gtest/gtest.h>

#include "common/errors.h"
#include "params/dcifile.h"
#include "params/paramfiles.h"
#include "support/testsupport.h"

namespace {

using vm::DCIContents;
using vm::DCIReadSetup;

// The first-field columns of the two layouts, by line number.
DCIReadSetup CurrentSetup() {
  return DCIReadSetup{{0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 3, 3, 3, 3, 3, 3, 3}, "1"};
}
DCIReadSetup OldSetup() {
  // Differs from the current setup only from entry 12 on: the data-set lines of this layout have
  // no band, and their first field ends at column 9 instead of 3.
  return DCIReadSetup{{0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 9, 9, 9, 9, 9, 9, 9}, "1"};
}

using vmtest::DCIFixture;
using vmtest::Join;
using vmtest::Lines;

// Starts from a new buffer on each call, so a value left by an earlier read cannot hide a field
// that the reader skipped. A FileError passes through to the caller, which is how the tests of
// malformed files see it. Files of the old layout go through ReadOldDCIFile instead.
DCIContents Read(const std::string& text, const DCIReadSetup& setup = CurrentSetup()) {
  DCIContents c;
  vm::ReadDCIFile(text, setup, c);
  return c;
}

// The expected numbers are those of full.dci, so a change to that fixture has to be followed here.
// Many later tests edit single lines of the same file and rely on its shape: 11 header lines, two
// RV lines, five light-curve lines, then the spots, the "150." line and the observation blocks.
TEST(DCIRead, CurrentLayoutFixtureReadsToKnownValues) {
  const std::string text = DCIFixture("full.dci");
  EXPECT_FALSE(vm::CheckDCIFormat(text));
  DCIContents c = Read(text);

  // Increments and keys are indexed by their own number, starting at 1, not by their place in a
  // C++ container.
  EXPECT_DOUBLE_EQ(c.inc.DEL[1], 0.01);
  EXPECT_DOUBLE_EQ(c.inc.DEL[4], 0.05);
  EXPECT_DOUBLE_EQ(c.inc.DEL[10], 1e-4);
  EXPECT_DOUBLE_EQ(c.inc.DEL[27], 1e-6);
  for (int k : {16, 20, 23, 31}) EXPECT_EQ(c.keys[k], "0") << k;
  EXPECT_EQ(c.keys[1], "1");
  EXPECT_EQ(c.keys[35], "1");
  // A key of "0" is adjusted and a key of "1" is not, so this list must hold exactly the four keys
  // checked for "0" above, in ascending order.
  EXPECT_EQ(c.adjusted, (std::vector<vm::int16>{16, 20, 23, 31}));
  EXPECT_EQ(c.dc.IFDER, 1);
  EXPECT_EQ(c.dc.IFM, 1);
  EXPECT_EQ(c.dc.IFR, 1);
  EXPECT_DOUBLE_EQ(c.dc.XLAMDA, 0.001);
  EXPECT_EQ(c.SpotAStar, 1);
  EXPECT_EQ(c.SpotANumber, 1);
  EXPECT_EQ(c.SpotBStar, 2);
  EXPECT_EQ(c.SpotBNumber, 1);

  EXPECT_EQ(c.dc.IFVC1, 1);
  EXPECT_EQ(c.dc.IFVC2, 1);
  EXPECT_EQ(c.dc.NLC, 5);
  EXPECT_EQ(c.dc.KO, 2);
  EXPECT_EQ(c.dc.KDISK, 0);
  EXPECT_EQ(c.dc.ISYM, 1);
  EXPECT_EQ(c.dc.NPPL, 3);

  const vm::ModelParameters& m = c.mp;
  EXPECT_EQ(m.NREF, 1);
  EXPECT_EQ(m.MREF, 2);
  EXPECT_EQ(m.IFSMV1, 0);
  EXPECT_EQ(m.IFSMV2, 1);
  EXPECT_EQ(m.ICOR1, 1);
  EXPECT_EQ(m.LD, 2);
  EXPECT_EQ(m.JDPHS, 1);
  EXPECT_DOUBLE_EQ(m.HJD0, 2451234.5678);
  EXPECT_DOUBLE_EQ(m.PERIOD, 1.23456);
  EXPECT_DOUBLE_EQ(m.DPDT, 3.3442e-10);
  EXPECT_DOUBLE_EQ(m.PSHIFT, 0.0125);
  EXPECT_EQ(m.MODE, 2);
  EXPECT_EQ(m.IPB, 0);
  EXPECT_EQ(m.IFAT1, 1);
  EXPECT_EQ(m.N1, 30);
  EXPECT_EQ(m.N2, 25);
  EXPECT_EQ(m.N1L, 15);
  EXPECT_EQ(m.N2L, 12);
  EXPECT_DOUBLE_EQ(m.PER, 95.5);
  EXPECT_DOUBLE_EQ(m.DPERDT, 7.8963e-13);
  EXPECT_DOUBLE_EQ(m.THE, 0);
  EXPECT_DOUBLE_EQ(m.VUNIT, 100);
  EXPECT_DOUBLE_EQ(m.E, 0.05);
  EXPECT_DOUBLE_EQ(m.A, 12.5);
  EXPECT_DOUBLE_EQ(m.F1, 1);
  EXPECT_DOUBLE_EQ(m.F2, 1);
  EXPECT_DOUBLE_EQ(m.VGA, -12.5);
  EXPECT_DOUBLE_EQ(m.XINCL, 85.25);
  EXPECT_DOUBLE_EQ(m.GR1, 0.32);
  EXPECT_DOUBLE_EQ(m.GR2, 1);
  EXPECT_DOUBLE_EQ(m.MH, -0.5);
  EXPECT_DOUBLE_EQ(m.TAVH, 6500);
  EXPECT_DOUBLE_EQ(m.TAVC, 4800);
  EXPECT_DOUBLE_EQ(m.ALB1, 1);
  EXPECT_DOUBLE_EQ(m.ALB2, 0.5);
  EXPECT_DOUBLE_EQ(m.Potential1, 4.5);
  EXPECT_DOUBLE_EQ(m.Potential2, 3.8);
  EXPECT_DOUBLE_EQ(m.RM, 0.5);
  EXPECT_DOUBLE_EQ(m.XBOL1, 0.743);
  EXPECT_DOUBLE_EQ(m.XBOL2, 0.638);
  EXPECT_DOUBLE_EQ(m.YBOL1, 0.069);
  EXPECT_DOUBLE_EQ(m.YBOL2, 0.173);

  // Slots 1 and 2 belong to the two RV curves and slots 3 to 7 to the light curves, so light curve
  // n sits in slot n + 2. With both RV flags set and NLC 5, all seven are in use.
  for (int r = 1; r <= 7; ++r) EXPECT_TRUE(c.present[r]) << r;
  EXPECT_EQ(c.curves[1].band, 7);
  EXPECT_DOUBLE_EQ(c.curves[1].L2, 0.8);
  EXPECT_DOUBLE_EQ(c.curves[1].Sigma, 0.01);
  EXPECT_DOUBLE_EQ(c.curves[1].Wavelength, 0.55);
  EXPECT_EQ(c.curves[1].file, "rv1.csv");
  // Each radial-velocity line has its own wavelength.
  EXPECT_DOUBLE_EQ(c.curves[2].Wavelength, 0.44);
  EXPECT_DOUBLE_EQ(c.curves[2].Opsf, 1);
  EXPECT_EQ(c.curves[2].file, "rv2.csv");
  EXPECT_EQ(c.curves[3].band, 5);
  EXPECT_DOUBLE_EQ(c.curves[3].L1, 8.12345);
  EXPECT_DOUBLE_EQ(c.curves[3].L2, 2.54321);
  EXPECT_DOUBLE_EQ(c.curves[3].X1, 0.612);
  EXPECT_DOUBLE_EQ(c.curves[3].Y2, 0.205);
  EXPECT_DOUBLE_EQ(c.curves[3].EL3, 0.0123);
  EXPECT_DOUBLE_EQ(c.curves[3].Noise, 1);
  EXPECT_DOUBLE_EQ(c.curves[3].Sigma, 0.015);
  EXPECT_DOUBLE_EQ(c.curves[3].Wavelength, 0.35);
  EXPECT_EQ(c.curves[6].file, "lc4 data.csv");
  // A data-set line without a file name is valid and gives an empty string; the rest of its fields
  // are still read.
  EXPECT_EQ(c.curves[7].file, "");
  EXPECT_EQ(c.curves[7].band, 9);
  EXPECT_DOUBLE_EQ(c.curves[7].Wavelength, 0.9);

  EXPECT_EQ(c.spots.NumSpots1, 2);
  EXPECT_EQ(c.spots.NumSpots2, 1);
  EXPECT_EQ(c.spots.SpotCount, 3);
  EXPECT_DOUBLE_EQ(c.spots.SpotLatitude[1][1], 1.5708);
  EXPECT_DOUBLE_EQ(c.spots.SpotLongitude[1][2], 3.14159);
  EXPECT_DOUBLE_EQ(c.spots.SpotRadius[2][1], 0.34907);
  EXPECT_DOUBLE_EQ(c.spots.SpotTempFactor[2][1], 1.1);

  // NPPL 3: seven observations on three lines, the zeros of the padding kept.
  EXPECT_EQ(c.blocks[1].count, 7);
  ASSERT_EQ(c.blocks[1].time.size(), 9u);
  EXPECT_DOUBLE_EQ(c.blocks[1].time[6], 2451234.72345);
  EXPECT_DOUBLE_EQ(c.blocks[1].value[0], -0.3602);
  EXPECT_DOUBLE_EQ(c.blocks[1].weight[2], 0.5);
  EXPECT_DOUBLE_EQ(c.blocks[1].weight[4], 2.0);
  EXPECT_DOUBLE_EQ(c.blocks[1].time[7], 0);
  EXPECT_DOUBLE_EQ(c.blocks[1].time[8], 0);
  EXPECT_EQ(c.blocks[2].count, 4);
  // Four observations at three per line take two lines, so six entries are stored although only
  // the first four count. Code that walks a block must stop at count, not at the size of the
  // vectors.
  EXPECT_EQ(c.blocks[2].time.size(), 6u);
  EXPECT_DOUBLE_EQ(c.blocks[2].value[3], -0.39);
  EXPECT_EQ(c.blocks[3].count, 9);
  EXPECT_DOUBLE_EQ(c.blocks[3].time[8], 0.81);
  EXPECT_EQ(c.blocks[4].count, 0);
  EXPECT_TRUE(c.blocks[4].time.empty());
  EXPECT_EQ(c.blocks[5].count, 1);
  EXPECT_EQ(c.blocks[6].count, 2);
  EXPECT_EQ(c.blocks[7].count, 3);
  EXPECT_DOUBLE_EQ(c.blocks[7].value[2], 0.7);

  // 11 header lines, two RV lines and five light-curve lines. Spots and observations are not part
  // of this count.
  EXPECT_EQ(c.lineCount, 18);
  const std::vector<std::string> lines = Lines(text);
  // The kept input lines are numbered from 1 as in the file, while the vector from Lines starts at
  // 0, hence the k - 1.
  for (int k = 1; k <= 18; ++k) EXPECT_EQ(c.inputLine[k], lines[k - 1]) << k;
}

TEST(DCIRead, OldLayoutFixtureReadsToKnownValues) {
  const std::string text = DCIFixture("old.dci");
  EXPECT_TRUE(vm::CheckDCIFormat(text));
  DCIContents c;
  vm::ReadOldDCIFile(text, OldSetup(), c);
  EXPECT_TRUE(c.oldLayout);
  EXPECT_EQ(c.dc.IFVC1, 1);
  EXPECT_EQ(c.dc.IFVC2, 0);
  EXPECT_EQ(c.dc.NLC, 2);
  EXPECT_EQ(c.dc.NPPL, 2);
  const vm::ModelParameters& m = c.mp;
  EXPECT_EQ(m.JDPHS, 2);
  EXPECT_DOUBLE_EQ(m.HJD0, 2451234.123456);
  EXPECT_DOUBLE_EQ(m.PERIOD, 1.2345678);
  EXPECT_DOUBLE_EQ(m.DPDT, 3.34425e-10);
  EXPECT_DOUBLE_EQ(m.PSHIFT, 0.0125);
  EXPECT_EQ(m.MODE, 1);
  EXPECT_DOUBLE_EQ(m.PER, 5.235);
  EXPECT_DOUBLE_EQ(m.THE, 0);
  EXPECT_DOUBLE_EQ(m.VUNIT, 100);
  EXPECT_DOUBLE_EQ(m.A, 351.59);
  EXPECT_DOUBLE_EQ(m.F1, 1);
  EXPECT_DOUBLE_EQ(m.VGA, -36.02);
  EXPECT_DOUBLE_EQ(m.XINCL, 90);
  EXPECT_DOUBLE_EQ(m.GR2, 0.32);
  EXPECT_DOUBLE_EQ(m.MH, 0);  // the old layout has none
  EXPECT_DOUBLE_EQ(m.TAVH, 5300);
  EXPECT_DOUBLE_EQ(m.TAVC, 4521);
  EXPECT_DOUBLE_EQ(m.Potential1, 3.75002);
  EXPECT_DOUBLE_EQ(m.Potential2, 3.75002);
  EXPECT_DOUBLE_EQ(m.RM, 1);
  EXPECT_DOUBLE_EQ(m.XBOL1, 0.743);
  EXPECT_DOUBLE_EQ(m.XBOL2, 0.638);
  EXPECT_DOUBLE_EQ(m.YBOL2, 0.173);

  // The slots do not move up when a curve is missing: with IFVC2 0, slot 2 stays empty and the two
  // light curves still take slots 3 and 4.
  EXPECT_TRUE(c.present[1]);
  EXPECT_FALSE(c.present[2]);
  EXPECT_TRUE(c.present[4]);
  EXPECT_FALSE(c.present[5]);
  EXPECT_DOUBLE_EQ(c.curves[1].Wavelength, 0.55);
  EXPECT_DOUBLE_EQ(c.curves[1].L2, 0.8);
  EXPECT_DOUBLE_EQ(c.curves[1].X2, 0.45);
  EXPECT_DOUBLE_EQ(c.curves[1].Sigma, 0.01);
  EXPECT_EQ(c.curves[1].file, "rvold.csv");  // leading blanks dropped
  EXPECT_DOUBLE_EQ(c.curves[3].L1, 7.84139);
  EXPECT_DOUBLE_EQ(c.curves[3].EL3, 0.02);
  EXPECT_DOUBLE_EQ(c.curves[3].Noise, 1);
  EXPECT_DOUBLE_EQ(c.curves[3].Sigma, 0.015);
  EXPECT_EQ(c.curves[3].file, "lcold1.dat");
  EXPECT_EQ(c.curves[4].file, " lcold2.dat");  // taken from column 87 as it stands

  EXPECT_EQ(c.spots.NumSpots1, 1);
  EXPECT_EQ(c.spots.NumSpots2, 0);
  // 27-column triplets.
  EXPECT_EQ(c.blocks[1].count, 3);
  // Three observations at NPPL 2 fill two lines, which leaves one padding entry at the end.
  ASSERT_EQ(c.blocks[1].time.size(), 4u);
  EXPECT_DOUBLE_EQ(c.blocks[1].value[1], -0.2101);
  EXPECT_DOUBLE_EQ(c.blocks[1].weight[2], 0.5);
  EXPECT_DOUBLE_EQ(c.blocks[1].time[1], 2451234.22345);
  EXPECT_EQ(c.blocks[3].count, 2);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[1], 0.985);
  EXPECT_EQ(c.blocks[4].count, 1);
  // 11 header lines, one RV line and two light-curve lines; the absent second RV curve has no line
  // of its own in the file.
  EXPECT_EQ(c.lineCount, 14);
}

TEST(DCIRead, FullOldLayoutFixtureReadsToKnownValues) {
  // Both RV curves, five light curves, spots on both stars, NPPL 3.
  const std::string text = DCIFixture("old_full.dci");
  EXPECT_TRUE(vm::CheckDCIFormat(text));
  DCIContents c;
  vm::ReadOldDCIFile(text, OldSetup(), c);
  EXPECT_DOUBLE_EQ(c.inc.DEL[27], 2e-6);
  EXPECT_EQ(c.adjusted, (std::vector<vm::int16>{10, 20, 27}));
  EXPECT_EQ(c.dc.IFM, 0);
  EXPECT_DOUBLE_EQ(c.dc.XLAMDA, 5e-4);
  EXPECT_EQ(c.SpotBNumber, 2);
  EXPECT_EQ(c.dc.KO, 1);
  EXPECT_EQ(c.dc.NPPL, 3);
  const vm::ModelParameters& m = c.mp;
  EXPECT_EQ(m.IFSMV1, 1);
  EXPECT_EQ(m.LD, 3);
  EXPECT_EQ(m.JDPHS, 2);
  EXPECT_DOUBLE_EQ(m.HJD0, 2450100.25);
  EXPECT_DOUBLE_EQ(m.PERIOD, 2.7654321);
  EXPECT_DOUBLE_EQ(m.DPDT, -1.2e-9);
  EXPECT_DOUBLE_EQ(m.PSHIFT, -0.02);
  EXPECT_EQ(m.MODE, 5);
  EXPECT_EQ(m.IFAT2, 1);
  EXPECT_EQ(m.N2L, 18);
  EXPECT_DOUBLE_EQ(m.PER, 90);
  EXPECT_DOUBLE_EQ(m.VUNIT, 150);
  EXPECT_DOUBLE_EQ(m.E, 0.01);
  EXPECT_DOUBLE_EQ(m.A, 8.25);
  EXPECT_DOUBLE_EQ(m.VGA, 15.75);
  EXPECT_DOUBLE_EQ(m.XINCL, 82.4);
  EXPECT_DOUBLE_EQ(m.GR1, 1);
  EXPECT_DOUBLE_EQ(m.GR2, 0.32);
  EXPECT_DOUBLE_EQ(m.TAVH, 7200);
  EXPECT_DOUBLE_EQ(m.TAVC, 5150);
  EXPECT_DOUBLE_EQ(m.Potential1, 4.1234);
  EXPECT_DOUBLE_EQ(m.Potential2, 4.1234);
  EXPECT_DOUBLE_EQ(m.RM, 0.65);
  EXPECT_DOUBLE_EQ(m.XBOL1, 0.612);
  EXPECT_DOUBLE_EQ(m.XBOL2, 0.701);  // after the two unread columns
  EXPECT_DOUBLE_EQ(m.YBOL1, 0.12);
  EXPECT_DOUBLE_EQ(m.YBOL2, 0.21);

  // Seven data-set lines, lines 12 to 18, each re-aligned to column 9.
  EXPECT_EQ(c.lineCount, 18);
  const std::vector<std::string> lines = Lines(text);
  // The kept text must equal the line of the file, so the re-alignment done for reading the fields
  // must not show up in inputLine.
  for (int k = 12; k <= 18; ++k) EXPECT_EQ(c.inputLine[k], lines[k - 1]) << k;
  EXPECT_DOUBLE_EQ(c.curves[1].Wavelength, 0.55);
  EXPECT_DOUBLE_EQ(c.curves[1].X1, 0.51);
  EXPECT_EQ(c.curves[1].file, "rv1.csv");
  EXPECT_DOUBLE_EQ(c.curves[2].Wavelength, 0.44);
  EXPECT_DOUBLE_EQ(c.curves[2].L2, 1.05);
  EXPECT_DOUBLE_EQ(c.curves[2].Opsf, 1);
  EXPECT_DOUBLE_EQ(c.curves[2].Sigma, 0.02);
  EXPECT_EQ(c.curves[2].file, "");  // a line of exactly 75 characters
  EXPECT_DOUBLE_EQ(c.curves[3].Wavelength, 0.36);
  EXPECT_DOUBLE_EQ(c.curves[3].L1, 9.12345);
  EXPECT_DOUBLE_EQ(c.curves[3].EL3, 0.015);
  EXPECT_DOUBLE_EQ(c.curves[3].Noise, 1);
  EXPECT_EQ(c.curves[3].file, "u.dat");
  EXPECT_DOUBLE_EQ(c.curves[7].Wavelength, 0.9);
  EXPECT_DOUBLE_EQ(c.curves[7].L2, 4.5);
  EXPECT_DOUBLE_EQ(c.curves[7].Y2, 0.165);
  EXPECT_DOUBLE_EQ(c.curves[7].Sigma, 0.009);
  EXPECT_EQ(c.curves[7].file, "  i band.dat");  // from column 87 as it stands
  for (int r = 1; r <= 7; ++r) EXPECT_EQ(c.curves[r].band, 0) << r;  // no band in this layout

  EXPECT_EQ(c.spots.NumSpots1, 2);
  EXPECT_EQ(c.spots.NumSpots2, 1);
  EXPECT_DOUBLE_EQ(c.spots.SpotLatitude[1][2], -0.5236);
  EXPECT_DOUBLE_EQ(c.spots.SpotTempFactor[1][2], 1.2);
  EXPECT_DOUBLE_EQ(c.spots.SpotLongitude[2][1], 5.49779);

  // 27-column triplets; a velocity that fills its field touches the time.
  EXPECT_EQ(c.blocks[1].count, 7);
  ASSERT_EQ(c.blocks[1].time.size(), 9u);
  EXPECT_DOUBLE_EQ(c.blocks[1].time[0], 2450100.3);
  EXPECT_DOUBLE_EQ(c.blocks[1].value[0], -42.5);
  EXPECT_DOUBLE_EQ(c.blocks[1].weight[2], 0.5);
  EXPECT_DOUBLE_EQ(c.blocks[1].value[6], 39.5);
  // Entry 8 is padding: the count is 7, so entries 7 and 8 only fill up the third line of three.
  EXPECT_DOUBLE_EQ(c.blocks[1].weight[8], 0);
  EXPECT_EQ(c.blocks[2].count, 4);
  EXPECT_DOUBLE_EQ(c.blocks[2].value[3], -31);
  EXPECT_EQ(c.blocks[3].count, 9);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[8], 0.43);
  EXPECT_EQ(c.blocks[4].count, 0);
  EXPECT_EQ(c.blocks[5].count, 1);
  EXPECT_EQ(c.blocks[6].count, 2);
  EXPECT_DOUBLE_EQ(c.blocks[6].weight[1], 0.5);
  EXPECT_EQ(c.blocks[7].count, 3);
}

// The old layout is recognised by a tenth item shorter than 75 characters. The first line tried
// here is 77 characters long with its blanks but 74 without them, so it counts as old; 75
// characters without leading blanks already count as current.
TEST(DCIRead, LayoutCheckByTheLengthOfTheTenthItem) {
  std::vector<std::string> lines = Lines(DCIFixture("full.dci"));
  lines[9] = "   " + std::string(74, 'x');  // leading blanks do not count
  EXPECT_TRUE(vm::CheckDCIFormat(Join(lines)));
  lines[9] = std::string(75, 'x');
  EXPECT_FALSE(vm::CheckDCIFormat(Join(lines)));
  // With fewer than ten items there is nothing to measure, and the check has to throw instead of
  // choosing a layout.
  lines.resize(9);
  try {
    vm::CheckDCIFormat(Join(lines));
    // FAIL records the failure and returns from the test, so it is reached only if the call above
    // did not throw.
    FAIL() << "nine items";
  } catch (const vm::FileError& e) {
    EXPECT_EQ(e.number(), 62);
  }
}

// A small current-layout file with one light curve and one block.
std::string OneBlock(int nppl, const std::vector<std::string>& blockLines) {
  // Keeps the 11 header lines of the fixture and replaces what follows, so the block under test is
  // the only one in the file. It ends up in slot 3, the first light curve, since both RV flags are
  // 0.
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  std::vector<std::string> out(l.begin(), l.begin() + 11);
  out[5] = "0 0  1 0 0 0" + std::string(nppl < 10 ? " " : "") + std::to_string(nppl);
  out.push_back(l[13]);  // the first light-curve line
  // The two "300." lines end the spot lists of star 1 and star 2, here both empty, and "150."
  // closes the spot section before the observations start.
  out.insert(out.end(), {"300.", "300.", "150."});
  out.insert(out.end(), blockLines.begin(), blockLines.end());
  return Join(out);
}

// Builds one line of nppl triplets whose times are first, first + 1 and so on, with value 0.5 and
// weight 1 throughout. Callers pass a positive start, because a line that begins below -1000 would
// be read as an end marker.
std::string DataLine(int nppl, double first) {
  std::string t;
  for (int j = 0; j < nppl; ++j) {
    char buf[64];
    // The widths 14, 8 and 6 are the columns of the current layout, 28 characters per triplet. The
    // old layout uses 27, so these lines do not suit its reader.
    std::snprintf(buf, sizeof buf, "%14.5f%8.4f%6.2f", first + j, 0.5, 1.0);
    t += buf;
  }
  return t;
}

// The marker is -10000 minus the number of observations used on the last data line. The count is
// therefore (dataLines - 1) * nppl + (-marker - 10000): three lines of three with -10001 give 2 *
// 3 + 1 = 7. A result above dataLines * nppl is refused, as with one line of three and -10004,
// which would give 4.
struct CountCase {
  int nppl, dataLines;
  int marker;
  int count;  // -1: refused
};

// Found by GoogleTest through the argument's namespace, so a failing case is printed with its
// numbers instead of as raw bytes.
void PrintTo(const CountCase& c, std::ostream* os) {
  *os << "NPPL " << c.nppl << ", " << c.dataLines << " lines, marker " << c.marker;
}

class EndMarkerCount : public ::testing::TestWithParam<CountCase> {};

TEST_P(EndMarkerCount, GivesTheCountOrRefuses) {
  const CountCase& p = GetParam();
  std::vector<std::string> block;
  // The start 1 + i * nppl makes the times run on without a gap from line to line: for NPPL 3 the
  // lines start at 1, 4 and 7.
  for (int i = 0; i < p.dataLines; ++i) block.push_back(DataLine(p.nppl, 1 + i * p.nppl));
  block.push_back("  " + std::to_string(p.marker) + ".");
  const std::string text = OneBlock(p.nppl, block);
  if (p.count < 0) {
    try {
      Read(text);
      FAIL() << "accepted";
    } catch (const vm::FileError& e) {
      EXPECT_EQ(e.number(), vm::err::InvalidFileFormat);
    }
    // A refused case ends here, because the second read below would throw the same error outside
    // the try block.
    return;
  }
  DCIContents c = Read(text);
  EXPECT_EQ(c.blocks[3].count, p.count);
  // The stored size depends only on the data lines. Markers -10001, -10002 and -10003 after three
  // lines of three all leave 9 entries and differ just in the count.
  EXPECT_EQ(static_cast<int>(c.blocks[3].time.size()), p.dataLines * p.nppl);
}

INSTANTIATE_TEST_SUITE_P(Rule, EndMarkerCount,
                         ::testing::Values(CountCase{3, 3, -10001, 7}, CountCase{3, 3, -10002, 8},
                                           CountCase{3, 3, -10003, 9}, CountCase{3, 0, -10003, 0},
                                           CountCase{1, 1, -10001, 1}, CountCase{1, 5, -10001, 5},
                                           CountCase{1, 0, -10001, 0}, CountCase{2, 2, -10001, 3},
                                           CountCase{2, 2, -10002, 4}, CountCase{6, 1, -10001, 1},
                                           CountCase{6, 1, -10006, 6},
                                           // -1 with no data line: a set whose observation file was
                                           // not read holds no observations.
                                           CountCase{3, 0, -10002, 0}, CountCase{1, 0, -10000, 0},
                                           // Counts the block cannot hold.
                                           CountCase{3, 1, -10010, -1}, CountCase{3, 2, -10007, -1},
                                           CountCase{3, 1, -10004, -1}));

TEST(DCIRead, ADataLineBeginningBelowMinus1000EndsTheBlock) {
  // Read as an end marker: here it gives a count the block cannot have.
  std::vector<std::string> block = {DataLine(3, 1), "  -1500.00000   .5000  1.00", "  -10003."};
  // The second line ends the block after one data line, and the count rule gives 0 * 3 + (1500 -
  // 10000) = -8500. The real marker after it cannot rescue the file.
  EXPECT_THROW(Read(OneBlock(3, block)), vm::FileError);
}

TEST(DCIRead, TouchingFieldsAreReadAtTheirOwnColumns) {
  // A velocity that fills its field leaves no blank after the time; the line
  // is then taken as it stands instead of being shifted left.
  std::vector<std::string> block = {" 2451234.12345-36.0200  1.00       0.00000  0.0000  0.00       0.00000  0.0000  0.00",
                                    "  -10001."};
  std::string text = OneBlock(3, block);
  // The same for a light-curve line with band 6 and an L1 of -100.
  std::vector<std::string> l = Lines(text);
  l[11] = "  6-100.00000   3.25000   .600   .590   .200   .195  0.0000  .000D+00 0  .12000D-01   .440000 x.csv";
  DCIContents c = Read(Join(l));
  EXPECT_DOUBLE_EQ(c.blocks[3].time[0], 2451234.12345);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[0], -36.02);
  EXPECT_DOUBLE_EQ(c.blocks[3].weight[0], 1.0);
  EXPECT_EQ(c.curves[3].band, 6);
  EXPECT_DOUBLE_EQ(c.curves[3].L1, -100);
  EXPECT_DOUBLE_EQ(c.curves[3].L2, 3.25);
  EXPECT_EQ(c.curves[3].file, "x.csv");
}

TEST(DCIRead, OldLayoutObservationsAreReadAtTheirOwnColumns) {
  // 27-character triplets: a short phase touching a velocity that fills its field.
  std::vector<std::string> l = Lines(DCIFixture("old.dci"));
  l[21] = "        .95865-12.5243 1.00        .11000245.0000  .50";
  DCIContents c;
  vm::ReadOldDCIFile(Join(l), OldSetup(), c);
  EXPECT_DOUBLE_EQ(c.blocks[3].time[0], .95865);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[0], -12.5243);
  EXPECT_DOUBLE_EQ(c.blocks[3].weight[0], 1);
  EXPECT_DOUBLE_EQ(c.blocks[3].time[1], .11);
  EXPECT_DOUBLE_EQ(c.blocks[3].value[1], 245);
  EXPECT_DOUBLE_EQ(c.blocks[3].weight[1], .5);
}

TEST(DCIRead, ShiftedFirstFieldsAreReAligned) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  l[8] = "2 0 1 1 30 25 15 12    95.500000  .78963D-12 0.00000  100.000";  // MODE written without its blank
  l[16] = "8  11.00000   4.75000   .500   .490   .180   .175  0.0000  .000D+00 1  .10000D-01   .700000 lc4 data.csv";
  DCIContents c = Read(Join(l));
  EXPECT_EQ(c.mp.MODE, 2);
  EXPECT_EQ(c.mp.N2L, 12);
  EXPECT_DOUBLE_EQ(c.mp.VUNIT, 100);
  EXPECT_EQ(c.curves[6].band, 8);
  EXPECT_DOUBLE_EQ(c.curves[6].L1, 11);
  EXPECT_EQ(c.curves[6].file, "lc4 data.csv");
}

// One broken file with the error it must cause. The maker is a plain function pointer, so only
// lambdas without captures fit, and the text is built when the test runs and not when the suite is
// registered.
struct Malformed {
  const char* what;
  std::string (*make)();
  int number;
  const char* detail;  // part of the message
};

void PrintTo(const Malformed& m, std::ostream* os) { *os << m.what; }

// Replaces one line of the fixture, numbered from 1 as in the error messages. The new text must
// keep the columns of the old line, or another field would fail first.
std::string Edit(int line, const std::string& text) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  l[static_cast<size_t>(line - 1)] = text;
  return Join(l);
}

// Removes the given occurrence of a line that matches exactly, blanks included. The counter goes
// down only on a match, and without enough matches the text comes back unchanged, so a case using
// it would then fail as accepted.
std::string Without(const std::string& exact, int occurrence = 1) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  for (size_t i = 0; i < l.size(); ++i)
    if (l[i] == exact && --occurrence == 0) {
      // The erase shifts the later lines, so the loop has to stop here.
      l.erase(l.begin() + static_cast<long>(i));
      break;
    }
  return Join(l);
}

// Keeps the first lines of the fixture. Twenty lines are the 18 header and data-set lines plus the
// two spots of star 1, so the first "300." is missing; 22 lines add that "300." and the spot of
// star 2, so the second one is missing.
std::string Truncated(size_t lines) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  l.resize(lines);
  return Join(l);
}

std::string ElevenSpots() {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  // Index 18 is the first spot line of star 1. Nine more lines there join the two of the fixture
  // and make 11, one above the limit.
  for (int i = 0; i < 9; ++i) l.insert(l.begin() + 18, "  1.00000  1.00000   .10000   .90000");
  return Join(l);
}

// Builds a block that is well formed except for its size: 3001 lines of three are 9003
// observations, and the marker -10003 agrees with that. The limit of 9000 is thus the only rule
// broken.
std::string BigBlock() {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  std::vector<std::string> out(l.begin(), l.begin() + 12);  // the header lines and the first RV line
  // Only the first RV curve is switched on, to match the single data-set line kept above.
  out[5] = "1 0  0 2 0 1 3";
  out.insert(out.end(), {"300.", "300.", "150."});
  for (int i = 0; i < 3001; ++i) out.push_back(DataLine(3, i * 3 + 1));
  out.push_back("  -10003.");
  return Join(out);
}

class MalformedDCI : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedDCI, FailsWithItsErrorNumberAndPlace) {
  const Malformed& m = GetParam();
  try {
    Read(m.make());
    FAIL() << m.what << ": accepted";
  } catch (const vm::FileError& e) {
    EXPECT_EQ(e.number(), m.number) << m.what;
    // Several cases share an error number, so the message is searched as well to make sure that
    // the intended check refused the file and not another one.
    EXPECT_NE(std::string(e.what()).find(m.detail), std::string::npos) << m.what << ": " << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedDCI,
    ::testing::Values(
        Malformed{"no \"300.\" after the spots of star 1", [] { return Truncated(20); }, 62, "star 1"},
        Malformed{"no second \"300.\"", [] { return Truncated(22); }, 62, "star 2"},
        Malformed{"no \"150.\"", [] { return Without("150."); }, 62, "150."},
        Malformed{"no end marker of the last block", [] { return Truncated(Lines(DCIFixture("full.dci")).size() - 1); }, 62,
                  "end marker of the observations of light curve 5"},
        Malformed{"fewer lines than the header", [] { return Truncated(9); }, 62, "line 10"},
        Malformed{"a 16-bit overflow (opsf)", [] {
           // .100D+06 is 100000, above the 16-bit maximum of 32767, although it is a valid number
           // in the file's notation.
           return Edit(13, "  7    .90000   1.10000   .480   .470   .110   .130  .100D+06  .20000D-01   .440000 rv2.csv");
         }, 6, "RV curve 2 opsf"},
        Malformed{"a 16-bit overflow (N1)", [] {
           // The columns are unchanged: IFAT2 still reads the "1" and the three columns of N1 hold
           // "9e9". The value overflows N1 and leaves its neighbours as they were.
           return Edit(9, " 2 0 1 19e9 25 15 12    95.500000  .78963D-12 0.00000  100.000");
         }, 6, "Line 9, N1."},
        Malformed{"a number beyond the double range", [] {
           // The exponent is written with a D; 999 is far beyond the largest exponent of a double,
           // about 308.
           return Edit(10, ".05000  .125000D999    1.0000    1.0000  -12.5000   85.250   .320  1.000   -.50");
         }, 6, "Line 10, A."},
        Malformed{"MREF outside its list", [] { return Edit(7, "1 5 0 1 1 1 2 "); }, 321, "MREF: 5"},
        Malformed{"MODE outside its list", [] {
           return Edit(9, " 7 0 1 1 30 25 15 12    95.500000  .78963D-12 0.00000  100.000");
         }, 321, "MODE: 7"},
        Malformed{"LD outside its list", [] { return Edit(7, "1 2 0 1 1 1 4 "); }, 321, "LD: 4"},
        Malformed{"a 16th \"0\" key", [] { return Edit(4, " 0000 0000 0000000 11110 11111 11111 11111 1 1 1  .100D-02"); }, 9,
                  "16th adjusted"},
        Malformed{"a key that is neither 0 nor 1", [] { return Edit(4, " 1111 1111 1121111 01110 11011 11111 01111 1 1 1  .100D-02"); },
                  321, "key 11"},
        Malformed{"a blank key", [] { return Edit(4, " 1111 1111 1111111 01110 11011 11111 0111  1 1 1  .100D-02"); }, 321,
                  "key 35"},
        Malformed{"NLC 6", [] { return Edit(6, "1 1  6 2 0 1 3"); }, 9, "NLC: 6"},
        Malformed{"NLC -1", [] { return Edit(6, "1 1 -1 2 0 1 3"); }, 321, "NLC"},
        Malformed{"IFVC1 2", [] { return Edit(6, "2 1  5 2 0 1 3"); }, 321, "IFVC1"},
        Malformed{"NPPL 0", [] { return Edit(6, "1 1  5 2 0 1 0"); }, 321, "NPPL"},
        Malformed{"an 11th spot", ElevenSpots, 9, "11th spot of star 1"},
        Malformed{"a file name with a comma", [] {
           return Edit(14, "  5   8.12345   2.54321   .612   .598   .210   .205   .0123  .000D+00 1  .15000D-01   .350000 lc,1.csv");
         }, 321, "Line 14 holds a comma"},
        Malformed{"a file name with a control character", [] {
           // The escape ends at the dot, which is not a hex digit, so the name holds the single
           // character 1 between "rv" and ".csv".
           return Edit(12, "  7   1.00000    .80000   .500   .450   .100   .120  .000D+00  .10000D-01   .550000 rv\x01.csv");
         }, 321, "RV curve 1 file name"},
        Malformed{"a block over 9000", BigBlock, 9, "more than 9000"}));

// MREF 0, LD 0 and MODE -2 are read and stored as they are, in contrast to the values above the
// lists, such as MREF 5, LD 4 and MODE 7, which are refused with error 321.
TEST(DCIRead, AValueOneBelowAListIsAccepted) {
  DCIContents c = Read(Edit(7, "1 0 0 1 1 1 0 "));
  EXPECT_EQ(c.mp.MREF, 0);
  EXPECT_EQ(c.mp.LD, 0);
  c = Read(Edit(9, "-2 0 1 1 30 25 15 12    95.500000  .78963D-12 0.00000  100.000"));
  EXPECT_EQ(c.mp.MODE, -2);
}

TEST(DCIRead, KeyThirtyIsNotReadButCountsAsHeld) {
  // Column 36 holds "0": not read. A held key 30 of "0" takes part in the list.
  std::string text = Edit(4, " 1111 1111 1111111 01110 11011 11110 01111 1 1 1  .100D-02");
  DCIContents c = Read(text);
  // The file's "0" must not reach the buffer: key 30 stays empty, and with the held value "1" it
  // is left out of the adjusted list.
  EXPECT_EQ(c.keys[30], "");
  EXPECT_EQ(c.adjusted, (std::vector<vm::int16>{16, 20, 23, 31}));
  DCIReadSetup s = CurrentSetup();
  s.key30 = "0";
  // Reads into the buffer that is already filled. The list must be built anew, since adding to the
  // old one would repeat 16, 20, 23 and 31.
  vm::ReadDCIFile(text, s, c);
  EXPECT_EQ(c.adjusted, (std::vector<vm::int16>{16, 20, 23, 30, 31}));
}

TEST(DCIRead, OnlyTheSecondRVCurve) {
  std::vector<std::string> l = Lines(DCIFixture("full.dci"));
  l[5] = "0 1  0 2 0 1 3";
  // The later lines go first, so that index 11 still points at the first RV line in the next step.
  l.erase(l.begin() + 13, l.begin() + 18);  // the five light-curve lines
  l.erase(l.begin() + 11);                  // the first RV line
  // Blocks: drop all but the second RV block.
  std::vector<std::string> out(l.begin(), l.begin() + 18);
  // The 18 lines kept are 11 header lines, the second RV line, three spots, two "300." lines and
  // "150.". The first observation block in the file must therefore go to slot 2, the only curve
  // present.
  out.insert(out.end(), {DataLine(3, 1), "  -10003."});
  DCIContents c = Read(Join(out));
  EXPECT_FALSE(c.present[1]);
  EXPECT_TRUE(c.present[2]);
  EXPECT_EQ(c.curves[2].file, "rv2.csv");
  EXPECT_EQ(c.blocks[2].count, 3);
  EXPECT_EQ(c.lineCount, 12);
}

}  // namespace

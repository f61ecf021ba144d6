// What the writers save, the readers give back: each row saves a model with
// one value that once broke the round trip, reloads the file and compares,
// or expects the writer to refuse the value with a message naming its field.
// A file that saved once must save again after its reload.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/obsdata.h"
#include "params/paramfiles.h"
#include "params/readparms.h"
#include "support/mainfixture.h"

namespace {

using vmtest::DCIFixture;
using vmtest::Join;
using vmtest::Lines;

// Runs a table of rows through one parameterized test that saves a model, reads the file back and
// saves it again. A row names the file kind, puts a value into the store or the window, and may
// state the refusal expected from the writer or what the reader must return. DC rows start from a
// loaded fixture file, LC rows from the fixture's window. A refusal ends the test after the first
// save; otherwise the text is parsed directly, then loaded into the same app, and the second save
// starts from what that load left there.
enum class File { LC, DC };

// The callbacks are plain function pointers, so the lambdas in the table cannot capture anything.
// Members left null switch their step off: without refusal the save must succeed, without edit the
// saved text stays as written, and without loadMessage the reload must be silent. With refusal set
// the test returns early, so the expectations, edit and loadMessage of such a row would not run.
struct RoundTrip {
  const char* what;
  File file;
  // Puts the value in: for DC into the store after the window was copied
  // into it, for LC into the window.
  void (*set)(vm::App&, const vmtest::TempDir&);
  const char* refusal = nullptr;  // the save is refused with a message holding this
  void (*expectDC)(const vm::DCIContents&) = nullptr;
  void (*expectLC)(const vm::LCIValues&) = nullptr;
  std::string (*edit)(const std::string&) = nullptr;  // the saved text changed before the reload
  const char* loadMessage = nullptr;                  // the reload shows a message holding this
};

// GoogleTest finds this overload through the row's namespace and prints the description instead of
// the bytes of the struct.
void PrintTo(const RoundTrip& r, std::ostream* os) { *os << r.what; }

// One observation in data-set row `row`.
void OneObservation(vm::App& a, int row, double t, double v, double w) {
  // With the count at 1, further observations the start file gave this row no longer count. The
  // second index starts at 1 here, while the blocks read back start at 0. Rows 1 and 2 are the RV
  // curves and light curve n sits in row n + 2, so row 3 is light curve 1.
  a.s.obs.NPoints[row] = 1;
  a.s.obs.ObsTime[row][1] = t;
  a.s.obs.ObsValue[row][1] = v;
  a.s.obs.ObsWeight[row][1] = w;
}

vm::DCIReadSetup CurrentSetup() { return vm::DCIReadSetup{{0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 3, 3, 3, 3, 3, 3, 3}, "1"}; }

// MainFixture supplies the app, the recorded messages and the temporary folder. GoogleTest builds
// the object anew for each row, so a value set by one row cannot reach the next.
class RoundTrips : public MainFixture, public ::testing::TestWithParam<RoundTrip> {
 protected:
  // The DC writer takes its values from the store, so the window is copied there first; the LC
  // path hands the app straight to its writer. After a load this makes the DC save depend on what
  // the fields show.
  bool Save(const std::string& name) {
    if (GetParam().file == File::LC) return vm::WriteLCIFile(app, dir.path(), name);
    EXPECT_TRUE(vm::ReadParmsFromForm(app));
    return vm::WriteDCIFile(app, dir.path(), name);
  }
  bool Load(const std::string& name) {
    if (GetParam().file == File::LC) return vm::LoadLCIFile(app, dir.path(), name, nullptr);
    return vm::LoadDCIFile(app, dir.path(), name, nullptr);
  }
};

TEST_P(RoundTrips, SaveReloadCompare) {
  const RoundTrip& r = GetParam();
  if (r.file == File::DC) {
    // The start file brings in data the DC rows rely on, such as the 9 observations of light curve
    // 1 that the row with the edited marker expects to find again.
    dir.write("start.dci", DCIFixture("full.dci"));
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "start.dci", nullptr));
    // This copy has to run before the row's value goes in; afterwards it would put the field's
    // number back over a header value such as PERIOD.
    ASSERT_TRUE(vm::ReadParmsFromForm(app));
  } else {
    app.main.SetText("Text46", "3.2");  // potentials that pass the check in MODE 3
  }
  r.set(app, dir);
  // Drops what the load or the row's setup may have shown, so that the counts below concern the
  // save.
  msgs.shown.clear();
  const std::string name = r.file == File::DC ? "saved.dci" : "saved.lci";

  if (r.refusal) {
    // The writer is called directly here and below, since Save would first copy the window over
    // the value under test.
    EXPECT_FALSE(r.file == File::DC ? vm::WriteDCIFile(app, dir.path(), name) : vm::WriteLCIFile(app, dir.path(), name));
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].find(r.refusal), std::string::npos) << msgs.shown[0];
    // A refused save must leave no file behind, not even a partly written one.
    EXPECT_FALSE(std::ifstream(dir.file(name)).good());
    return;
  }

  // The list is tested before its first entry is printed because a failed save might have shown
  // nothing. The lines that assert an empty list can index it directly: the text after << is
  // evaluated on failure alone, when an entry exists.
  ASSERT_TRUE(r.file == File::DC ? vm::WriteDCIFile(app, dir.path(), name) : vm::WriteLCIFile(app, dir.path(), name))
      << (msgs.shown.empty() ? "" : msgs.shown[0]);
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0];
  std::string text = dir.read(name);
  // The edited text goes both to the disk and into text, so the direct parse and the later load
  // see the same content.
  if (r.edit) dir.write(name, text = r.edit(text));

  if (r.file == File::DC) {
    vm::DCIContents c;
    vm::ReadDCIFile(text, CurrentSetup(), c);
    if (r.expectDC) r.expectDC(c);
  } else {
    const vm::LCIValues v = vm::ReadLCIFile(text);
    if (r.expectLC) r.expectLC(v);
    // Every field read back formats to the text it was read from.
    EXPECT_EQ(Join(vm::FormatLCILines(v)), text);
  }

  ASSERT_TRUE(Load(name)) << (msgs.shown.empty() ? "" : msgs.shown[0]);
  if (r.loadMessage) {
    ASSERT_EQ(msgs.shown.size(), 1u);
    EXPECT_NE(msgs.shown[0].find(r.loadMessage), std::string::npos) << msgs.shown[0];
  } else {
    EXPECT_TRUE(msgs.shown.empty()) << msgs.shown[0];
  }
  // Without this, a failure of the second save would print the reload's message as its reason.
  msgs.shown.clear();
  EXPECT_TRUE(Save(r.file == File::DC ? "again.dci" : "again.lci")) << (msgs.shown.empty() ? "" : msgs.shown[0]);
}

// The last block's end marker replaced by the one written for a data set of
// -1 observations (NPPL 3, no data line).
std::string MinusOneMarker(const std::string& text) {
  std::vector<std::string> l = Lines(text);
  // Holds if the last data set was saved empty, as the row arranges with NPoints[7] = 0; a
  // different ending fails here and is not replaced unnoticed.
  EXPECT_EQ(l.back(), "  -10003.");
  l.back() = "  -10002.";
  return Join(l);
}

// Field widths decide many rows. In an F6.2 field 10000 still fits as six characters, its digits
// and the point, while 100000 would need seven and is refused. In a D10.3 field 1234 becomes
// .123D+04 and reads back as 1230. An opsf of 32750 would become .328D+05, which is 32800 and
// above the 16-bit limit of 32767, and -32768 would round to -32800, below the lower limit.
INSTANTIATE_TEST_SUITE_P(
    Rows, RoundTrips,
    ::testing::Values(
        // DC observation lines at the writer's columns.
        RoundTrip{"an RV velocity of -12.5243 against a phase", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 1, .95865, -12.5243, 1); }, nullptr,
                  [](const vm::DCIContents& c) {
                    EXPECT_EQ(c.blocks[1].count, 1);
                    EXPECT_DOUBLE_EQ(c.blocks[1].time[0], .95865);
                    EXPECT_DOUBLE_EQ(c.blocks[1].value[0], -12.5243);
                    EXPECT_DOUBLE_EQ(c.blocks[1].weight[0], 1);
                  }},
        RoundTrip{"0.22,245.0 from an observation file", File::DC,
                  [](vm::App& a, const vmtest::TempDir& d) {
                    d.write("rv.csv", "0.22,245.0\r\n0.30,-101.5\r\n");
                    // A failed ASSERT leaves this lambda alone, so the test body would still go on
                    // to the save.
                    ASSERT_TRUE(vm::LoadDCDataFile(a, 2, d.path(), "rv.csv"));
                  },
                  nullptr,
                  [](const vm::DCIContents& c) {
                    EXPECT_EQ(c.blocks[2].count, 2);
                    EXPECT_DOUBLE_EQ(c.blocks[2].time[0], .22);
                    EXPECT_DOUBLE_EQ(c.blocks[2].value[0], 245);
                    EXPECT_DOUBLE_EQ(c.blocks[2].time[1], .3);
                    EXPECT_DOUBLE_EQ(c.blocks[2].value[1], -101.5);
                    // The file has no weight column; its observations come back with a weight of
                    // 1.
                    EXPECT_DOUBLE_EQ(c.blocks[2].weight[1], 1);
                  }},
        // Decimal fields cut to their width keep what they show.
        RoundTrip{"a weight of 10000 (cut to its whole part)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 3, .5, .75, 10000); }, nullptr,
                  [](const vm::DCIContents& c) { EXPECT_DOUBLE_EQ(c.blocks[3].weight[0], 10000); }},
        // Decimal fields that would fall back to an exponent form.
        RoundTrip{"a weight of 100000", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 3, .5, .75, 100000); },
                  "the weight of observation 1 of light curve 1 (100000) does not fit its F6.2 field"},
        RoundTrip{"a weight of 600000", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 3, .5, .75, 600000); },
                  "(600000) does not fit its F6.2 field"},
        RoundTrip{"a data set's x1 of 3456000", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.curves.CurveX1[4] = 3456000; },
                  "the x1 of light curve 2 (3456000) does not fit its F7.3 field"},
        RoundTrip{"a spot latitude whose rounding drops its point", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.spots.SpotLatitude[1][1] = 123456789.000001; },
                  "the latitude of spot 1 of star 1"},
        // A load shows the header values in the main window, and the next
        // save writes what the fields show: values a field cannot show are
        // refused too.
        RoundTrip{"an F2 of 100000 (its field would show 0)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.mp.F2 = 100000; },
                  "F2 (100000) would show in its main-window field after a load as \"0D+06\""},
        RoundTrip{"a potential of 1234567 (its field keeps seven characters)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.mp.Potential2 = 1234567; },
                  "Potential2 (1234567) would show in its main-window field after a load as \"123456\""},
        RoundTrip{"an argument of periastron of 2345678 (its field would show 2000000)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.mp.PER = 2345678; },
                  "would show in its main-window field after a load as \".2D+07\""},
        // Times the reader would take for an end marker.
        RoundTrip{"a reduced time of -1500", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 1, -1500.25, 10, 1); },
                  "reserves times of -1000 and below for the end markers"},
        RoundTrip{"a whole negative time before a seven-digit value", File::DC,  // "-51234567." begins the line
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 1, -5.000001, 1234567, 1); },
                  "the time of observation 1 of RV curve 1 (-5.000001) would end its block"},
        RoundTrip{"a time whose mantissa rounds up to a power of ten", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 1, 9.99999999999997e13, 10, 1); },
                  "the time of observation 1 of RV curve 1"},
        RoundTrip{"a time of -999", File::DC, [](vm::App& a, const vmtest::TempDir&) { OneObservation(a, 1, -999, 10, 1); },
                  nullptr, [](const vm::DCIContents& c) { EXPECT_DOUBLE_EQ(c.blocks[1].time[0], -999); }},
        // opsf keeps three digits in its D10.3 field and reads back as 16 bits.
        RoundTrip{"an opsf of 32750", File::DC, [](vm::App& a, const vmtest::TempDir&) { a.s.curves.CurveOpsf[3] = 32750; },
                  "the opsf of light curve 1 (32750) would be written as \".328D+05\""},
        RoundTrip{"an opsf of -32768", File::DC, [](vm::App& a, const vmtest::TempDir&) { a.s.curves.CurveOpsf[1] = -32768; },
                  "the opsf of RV curve 1 (-32768)"},
        RoundTrip{"an opsf of 1234 keeps three digits", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.curves.CurveOpsf[3] = 1234; }, nullptr,
                  [](const vm::DCIContents& c) { EXPECT_DOUBLE_EQ(c.curves[3].Opsf, 1230); }},
        // Exponent fields take what their width holds.
        RoundTrip{"a period of 1e15", File::DC, [](vm::App& a, const vmtest::TempDir&) { a.s.mp.PERIOD = 1.5e15; }, nullptr,
                  [](const vm::DCIContents& c) { EXPECT_DOUBLE_EQ(c.mp.PERIOD, 1.5e15); }},
        RoundTrip{"a lambda of 1e20", File::DC, [](vm::App& a, const vmtest::TempDir&) { a.s.dc.XLAMDA = 1e20; }, nullptr,
                  [](const vm::DCIContents& c) { EXPECT_DOUBLE_EQ(c.dc.XLAMDA, 1e20); }},
        // Modes 4 to 6 with q = 0: the inner limit lies below the outer one.
        RoundTrip{"MODE 4 with a mass ratio of 0 (DC)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.s.mp.MODE = 4;
                    a.s.mp.RM = 0;
                  },
                  "is too small for mode 4"},
        RoundTrip{"MODE 6 with a mass ratio of 0 (LC)", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    // The list index is the mode plus 1: index 7 selects mode 6, index 5 mode 4
                    // and index 1 mode 0.
                    a.main.SetListIndex("Combo3", 7);
                    a.main.SetText("Text48", "0");
                  },
                  "Sorry, the mass ratio M2/M1 (0) is too small for mode 6"},
        // Just above the crossing the inner limit is set, but its field's
        // seven characters read below the outer limit.
        RoundTrip{"MODE 4 with a mass ratio of 0.0003 (LC)", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.main.SetListIndex("Combo3", 5);
                    a.main.SetText("Text48", "0.0003");
                  },
                  "Sorry, the mass ratio M2/M1 (.0003) is too small for mode 4"},
        RoundTrip{"MODE 5 with a mass ratio of 0.0003 (DC)", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.s.mp.MODE = 5;
                    a.s.mp.RM = 0.0003;
                  },
                  "is too small for mode 5"},
        RoundTrip{"MODE 6 with a mass ratio of 0.0004 (LC)", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.main.SetListIndex("Combo3", 7);
                    // No expectation is given: the row passes if 0.0004 saves, reloads and saves
                    // again without a message, as a counterpart to the refused 0.0003 rows.
                    a.main.SetText("Text48", "0.0004");
                  }},
        // A block of -1 observations loads as an empty data set.
        RoundTrip{"a data set of -1 observations", File::DC,
                  [](vm::App& a, const vmtest::TempDir&) { a.s.obs.NPoints[7] = 0; }, nullptr,
                  [](const vm::DCIContents& c) {
                    // The count of -1 must not get into the program: the reader returns 0 and
                    // flags the block, and the load reports it.
                    EXPECT_EQ(c.blocks[7].count, 0);
                    EXPECT_TRUE(c.blocks[7].unreadShape);
                    EXPECT_EQ(c.blocks[3].count, 9);
                  },
                  nullptr, MinusOneMarker, "light curve 5 now holds no observations"},

        // LC fields that touch keep their columns.
        RoundTrip{"band 6 with an L1 of 1000", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text54", "1000"); }, nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    // The row sets L1 alone; band 6 is the fixture window's selection. Both are
                    // checked because a wrong cut between touching fields could change the two
                    // together.
                    EXPECT_EQ(v.band, 6);
                    EXPECT_DOUBLE_EQ(v.l1, 1000);
                  }},
        RoundTrip{"band 7 with an L1 of 1234.5", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.main.SetListIndex("Combo4", 6);
                    a.main.SetText("Text54", "1234.5");
                  },
                  nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    EXPECT_EQ(v.band, 7);
                    EXPECT_DOUBLE_EQ(v.l1, 1234.5);
                  }},
        RoundTrip{"MODE 0 with IPB -1", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.main.SetListIndex("Combo3", 1);
                    a.main.SetText("Text25", "-1");
                  },
                  nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    EXPECT_EQ(v.mode, 0);
                    EXPECT_EQ(v.ipb, -1);
                    // Not set by the row: the 1 shows that the two characters of -1 did not shift
                    // this field.
                    EXPECT_EQ(v.ifat1, 1);
                  }},
        RoundTrip{"MODE 0 with IPB 52", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.main.SetListIndex("Combo3", 1);
                    a.main.SetText("Text25", "52");
                  },
                  nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    EXPECT_EQ(v.mode, 0);
                    EXPECT_EQ(v.ipb, 52);
                  }},
        RoundTrip{"IPB 10", File::LC, [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text25", "10"); }, nullptr,
                  nullptr,
                  [](const vm::LCIValues& v) {
                    EXPECT_EQ(v.mode, 3);
                    EXPECT_EQ(v.ipb, 10);
                  }},
        RoundTrip{"a T2 of a million kelvin", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text43", "1000000"); }, nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    // The file holds temperatures in units of 10000 kelvin: the window's 5300
                    // gives .53 and the 1000000 typed here gives 100. t1 and alb1 are not changed
                    // by the row and show that the wide T2 stays in its own columns.
                    EXPECT_DOUBLE_EQ(v.t1, .53);
                    EXPECT_DOUBLE_EQ(v.t2, 100);
                    EXPECT_DOUBLE_EQ(v.alb1, .5);
                  }},
        RoundTrip{"a spot longitude of 100", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    // Spots go into the store even in an LC row, unlike the values typed into the
                    // window. The first index is the star and the second the spot, both from 1,
                    // and the star's spot count is set along with them.
                    a.s.spots.NumSpots1 = 1;
                    a.s.spots.SpotLatitude[1][1] = 1;
                    a.s.spots.SpotLongitude[1][1] = 100;
                    a.s.spots.SpotRadius[1][1] = .1;
                    a.s.spots.SpotTempFactor[1][1] = .9;
                  },
                  nullptr, nullptr,
                  [](const vm::LCIValues& v) {
                    EXPECT_EQ(v.numSpots[1], 1);
                    EXPECT_DOUBLE_EQ(v.spot[1][1][0], 1);
                    EXPECT_DOUBLE_EQ(v.spot[1][1][1], 100);
                    EXPECT_DOUBLE_EQ(v.spot[1][1][2], .1);
                  }},
        // The LC writer refuses what its decimal fields cannot give back.
        RoundTrip{"a g1 of 1.5e15", File::LC, [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text40", "1.5e15"); },
                  "Sorry, the LC input file was not written: the value of \"g1\" (1.5E+15) does not fit its F7.3 field"},
        RoundTrip{"an x1(bol) of 981234 (its field would show 1000000)", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text49", "981234"); },
                  "Sorry, the LC input file was not written: the value of \"x1(bol)\" (981234) would show in its "
                  "main-window field after a load as \"1D+06\", which the next save would read as 1000000."},
        RoundTrip{"an opsf of 12345 (its field keeps four characters)", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text61", "12345"); },
                  "would show in its main-window field after a load as \"123\""},
        RoundTrip{"a spot radius of 1e9", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) {
                    a.s.spots.NumSpots2 = 1;
                    // 1000000000 has ten digits and an F9.5 field nine characters, so even the
                    // whole part is too long.
                    a.s.spots.SpotRadius[2][1] = 1e9;
                  },
                  "the radius of spot 1 of star 2 (1000000000) does not fit its F9.5 field"},
        RoundTrip{"an LC period of 1e20 in its exponent field", File::LC,
                  [](vm::App& a, const vmtest::TempDir&) { a.main.SetText("Text11", "1e20"); }, nullptr, nullptr,
                  [](const vm::LCIValues& v) { EXPECT_DOUBLE_EQ(v.period, 1e20); }}));

}  // namespace

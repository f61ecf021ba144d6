/*
 * Checks how observation text becomes records, and how a file becomes one row of the app's data
 * set. A table of short texts goes through ParseObservationFile in memory, each with the status,
 * count and last record it must give; fixture files and the file name rule follow. The loader
 * tests write files to a temporary folder, call LoadDCDataFile, and look at the app's arrays,
 * curve name and switches along with the recorded messages and box calls. Both halves use Records
 * for long inputs around the limit of 9000 records.
 */
#include "params/obsdata.h"

#include <gtest/gtest.h>

#include "common/app.h"
#include "params/paramfiles.h"
#include "support/testsupport.h"

using vm::ObservationFile;
using Status = vm::ObservationFile::Status;

namespace {

// Record i has the time i.5 and the value i % 7, so the last record tells its own number: with n =
// 9000 it is 9000.5 and 5.
std::string Records(int n, const char* eol = "\n") {
  std::string t;
  for (int i = 1; i <= n; ++i) t += std::to_string(i) + ".5," + std::to_string(i % 7) + eol;
  return t;
}

// Filled by position in the table. Fields that don't apply to the case's status are left at 0 or
// false and aren't compared. Of the records only the last is checked, because a lost or shifted
// item earlier in the text would move it.
struct ObsCase {
  const char* what;
  std::string text;
  Status status;
  int errorNumber;  // for Error
  int records;      // for Ok
  bool header;
  double lastTime, lastValue, lastWeight;  // of the last record, for Ok
};

void PrintTo(const ObsCase& c, std::ostream* os) { *os << c.what; }

class ObservationFileTable : public ::testing::TestWithParam<ObsCase> {};

TEST_P(ObservationFileTable, ReadsAsTheRulesSay) {
  const ObsCase& c = GetParam();
  ObservationFile f = vm::ParseObservationFile(c.text);
  // Stops here on a wrong status, since it decides which of the fields below mean anything.
  ASSERT_EQ(f.status, c.status) << c.what;
  if (c.status == Status::Error) {
    EXPECT_EQ(f.errorNumber, c.errorNumber) << c.what;
  }
  // A parse that isn't Ok must hand back no times, not even those read before the fault. The
  // return also keeps the back() calls below off empty vectors.
  if (c.status != Status::Ok) {
    EXPECT_TRUE(f.time.empty()) << c.what;
    return;
  }
  EXPECT_EQ(f.headerSkipped, c.header) << c.what;
  // Fatal for the sake of back(): each Ok case expects at least one record, so a matching count
  // means the time vector isn't empty.
  ASSERT_EQ(static_cast<int>(f.time.size()), c.records) << c.what;
  EXPECT_DOUBLE_EQ(f.time.back(), c.lastTime) << c.what;
  EXPECT_DOUBLE_EQ(f.value.back(), c.lastValue) << c.what;
  EXPECT_DOUBLE_EQ(f.weight.back(), c.lastWeight) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, ObservationFileTable,
    ::testing::Values(
        ObsCase{"header line, LF", "JD,mag\n2452000.1234,10.5\n2452000.2,10.6\n", Status::Ok, 0, 2, true, 2452000.2, 10.6, 1.0},
        ObsCase{"header line, CR LF loses no record", "JD,mag\r\n2452000.1234,10.5\r\n2452000.2,10.6\r\n", Status::Ok, 0, 2, true,
                2452000.2, 10.6, 1.0},
        ObsCase{"no header, CR LF", "1,2\r\n3,4\r\n", Status::Ok, 0, 2, false, 3, 4, 1.0},
        ObsCase{"CR alone ends a line", "JD,mag\r1,2\r3,4\r", Status::Ok, 0, 2, true, 3, 4, 1.0},
        ObsCase{"mixed line ends lose no record", "1,2\n3,4\r5,6\r\n7,8\n", Status::Ok, 0, 4, false, 7, 8, 1.0},
        ObsCase{"one comma: weight 1", "1,2\n3,4\n", Status::Ok, 0, 2, false, 3, 4, 1.0},
        ObsCase{"two commas: weight read", "1,2,0.5\n3,4,2\n", Status::Ok, 0, 2, false, 3, 4, 2.0},
        ObsCase{"three commas: extra discarded", "1,2,0.5,9\n3,4,2,9\n", Status::Ok, 0, 2, false, 3, 4, 2.0},
        ObsCase{"four commas", "1,2,3,4,5\n6,7,8,9,10\n", Status::Ok, 0, 2, false, 6, 7, 8},
        ObsCase{"five commas", "1,2,3,x,y,z\n4,5,6,7,8,9\n", Status::Ok, 0, 1, true, 4, 5, 6},
        ObsCase{"five commas, no header", "1,2,3,0,0,0\n4,5,6,7,8,9\n", Status::Ok, 0, 2, false, 4, 5, 6},
        ObsCase{"no comma", "1\n2\n", Status::UnsupportedShape, 0, 0, false, 0, 0, 0},
        ObsCase{"six commas", "1,2,3,4,5,6,7\n1,2,3,4,5,6,7\n", Status::UnsupportedShape, 0, 0, false, 0, 0, 0},
        ObsCase{"trailing empty line", "1,2\n3,4\n\n", Status::Ok, 0, 2, false, 3, 4, 1.0},
        ObsCase{"blanks after the last record", "1,2\n3,4\n   \n\t\n", Status::Ok, 0, 2, false, 3, 4, 1.0},
        ObsCase{"blank line between records", "1,2\n3,4\n\n5,6\n", Status::Ok, 0, 3, false, 5, 6, 1.0},
        ObsCase{"blank line 2 gives no shape", "1,2\n\n3,4\n", Status::UnsupportedShape, 0, 0, false, 0, 0, 0},
        ObsCase{"blanks around items", " 1 , 2 \n 3 ,\t4\n", Status::Ok, 0, 2, false, 3, 4, 1.0},
        ObsCase{"short last record", "1,2,1\n3,4,1\n5,6\n", Status::Error, 62, 0, false, 0, 0, 0},
        ObsCase{"a single line", "1,2\n", Status::Error, 62, 0, false, 0, 0, 0},
        ObsCase{"empty file", "", Status::Error, 62, 0, false, 0, 0, 0},
        ObsCase{"three items then two: line 1 is a header", "1,2,3\n4,5\n6,7\n", Status::Ok, 0, 2, true, 6, 7, 1.0},
        ObsCase{"exponent in line 1 makes it a header", "1.5E+03,10.2\n1,2\n", Status::Ok, 0, 1, true, 1, 2, 1.0},
        ObsCase{"items stream across lines", "1,2\n3,4\n5,6,7\n8,9,10\n", Status::Ok, 0, 5, false, 9, 10, 1.0},
        ObsCase{"9000 records", Records(9000), Status::Ok, 0, 9000, false, 9000.5, 9000 % 7, 1.0},
        ObsCase{"9000 records, CR LF", Records(9000, "\r\n"), Status::Ok, 0, 9000, false, 9000.5, 9000 % 7, 1.0},
        ObsCase{"9001 records", Records(9001), Status::Error, 9, 0, false, 0, 0, 0},
        ObsCase{"a letter where a value belongs", "JD,mag\n1,abc\n", Status::NotANumber, 0, 0, false, 0, 0, 0},
        ObsCase{"an empty weight", "1,2,\n3,4,\n", Status::NotANumber, 0, 0, false, 0, 0, 0}));

TEST(ObservationFile, NotANumberNamesTheLineAndTheItem) {
  ObservationFile f = vm::ParseObservationFile("JD,mag\n1,2\n3, x7 \n");
  ASSERT_EQ(f.status, Status::NotANumber);
  // Lines count from 1 and include the header. The item comes back without the blanks around it.
  EXPECT_EQ(f.badLine, 3);
  EXPECT_EQ(f.badItem, "x7");
}

TEST(ObservationFile, HandWrittenFixtures) {
  ObservationFile h = vm::ParseObservationFile(vmtest::ObsFixture("header_crlf.csv"));
  ASSERT_EQ(h.status, Status::Ok);
  EXPECT_TRUE(h.headerSkipped);
  ASSERT_EQ(h.time.size(), 3u);
  EXPECT_DOUBLE_EQ(h.time[0], 2452000.1234);
  EXPECT_DOUBLE_EQ(h.value[2], 10.71);
  EXPECT_DOUBLE_EQ(h.weight[1], 1.0);

  ObservationFile w = vm::ParseObservationFile(vmtest::ObsFixture("weights.txt"));
  ASSERT_EQ(w.status, Status::Ok);
  EXPECT_FALSE(w.headerSkipped);
  ASSERT_EQ(w.time.size(), 3u);
  EXPECT_DOUBLE_EQ(w.weight[1], 0.5);

  ObservationFile x = vm::ParseObservationFile(vmtest::ObsFixture("extras.dat"));
  ASSERT_EQ(x.status, Status::Ok);
  // Four commas make five items to a line; the weight is still the third and the rest are dropped.
  EXPECT_EQ(x.commas, 4);
  ASSERT_EQ(x.time.size(), 3u);
  EXPECT_DOUBLE_EQ(x.value[0], -0.3602);
  EXPECT_DOUBLE_EQ(x.weight[2], 0.5);
}

TEST(ObservationFileName, CommaAndControlCharactersAreRefused) {
  // A blank inside the name is allowed.
  EXPECT_TRUE(vm::IsValidObservationFileName("v band.csv"));
  EXPECT_FALSE(vm::IsValidObservationFileName(""));
  EXPECT_FALSE(vm::IsValidObservationFileName("a,b.csv"));
  EXPECT_FALSE(vm::IsValidObservationFileName("a\tb.csv"));
  // Joined from two pieces because a hex escape takes every hex digit after it: written as one
  // literal, the b of "b.csv" would become part of \x7f.
  EXPECT_FALSE(vm::IsValidObservationFileName(std::string("a\x7f") + "b.csv"));
}

// ---- Loading into a data set ----------------------------------------------

struct LoaderFixture : ::testing::Test {
  vm::App app;
  vm::RecordingMessages msgs;
  vmtest::TempDir dir{"obs"};
  std::vector<std::pair<int, std::string>> boxes;
  // The app gets pointers into this fixture: messages land in msgs, and each data file box update
  // is added to boxes as a row and a name.
  void SetUp() override {
    app.messages = &msgs;
    app.hooks.setDataFileBox = [this](int row, const std::string& n) { boxes.emplace_back(row, n); };
  }
};

TEST_F(LoaderFixture, LoadStoresPointsCountNameBoxAndTheRowsSwitch) {
  dir.write("rv.csv", "1.0,-0.5,2\n2.0,0.5,1\n");
  ASSERT_TRUE(vm::LoadDCDataFile(app, 1, dir.path(), "rv.csv"));
  EXPECT_EQ(app.s.obs.NPoints[1], 2);
  // Points are stored from index 1, so [1][2] is the second record of row 1.
  EXPECT_DOUBLE_EQ(app.s.obs.ObsTime[1][2], 2.0);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsValue[1][1], -0.5);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsWeight[1][1], 2.0);
  EXPECT_EQ(app.s.curves.CurveFile[1], "rv.csv");
  EXPECT_EQ(app.s.dc.IFVC1, 1);
  EXPECT_EQ(app.s.dc.IFVC2, 0);
  // Compared before the next load, as each successful load adds another entry.
  EXPECT_EQ(boxes, (std::vector<std::pair<int, std::string>>{{1, "rv.csv"}}));
  EXPECT_TRUE(msgs.shown.empty());

  ASSERT_TRUE(vm::LoadDCDataFile(app, 2, dir.path(), "rv.csv"));
  EXPECT_EQ(app.s.dc.IFVC2, 1);
  // A light curve sets neither switch, and the light-curve count stays.
  app.s.dc.IFVC1 = app.s.dc.IFVC2 = 0;
  ASSERT_TRUE(vm::LoadDCDataFile(app, 3, dir.path(), "rv.csv"));
  EXPECT_EQ(app.s.dc.IFVC1, 0);
  EXPECT_EQ(app.s.dc.IFVC2, 0);
  EXPECT_EQ(app.s.dc.NLC, 0);
  EXPECT_EQ(app.s.obs.NPoints[3], 2);
}

TEST_F(LoaderFixture, FailedLoadsChangeNothing) {
  dir.write("good.csv", "1,10\n2,20\n3,30\n");
  // Gives row 4 known contents, three points with the first value 10, that every failed load below
  // must leave as they are.
  ASSERT_TRUE(vm::LoadDCDataFile(app, 4, dir.path(), "good.csv"));
  // The good load has just reported its own box; without this the checks for an empty list would
  // fail.
  boxes.clear();

  struct Bad {
    const char* name;
    const char* text;  // nullptr: no such file
    std::string message;
  };
  // Most of these would show a partial store: short.csv holds two whole records before it breaks
  // off, so 50 in place of 10 would mean that points were copied before the parse had finished.
  // The file a,b.csv has sound contents and is refused for its name alone.
  const Bad cases[] = {
      {"missing.csv", nullptr, "Error 53: File not found."},
      {"short.csv", "5,50,1\n6,60,1\n7\n", "Error 62: Input past end of file."},
      {"one.csv", "5,50\n", "Error 62: Input past end of file."},
      {"wide.csv", "1,2,3,4,5,6,7\n1,2,3,4,5,6,7\n", "Sorry, wide.csv is not an observation file"},
      {"letters.csv", "t,v\n5,fifty\n", "Sorry, line 2 of letters.csv holds \"fifty\""},
      {"a,b.csv", "5,50\n6,60\n", "Sorry, an observation file name may not hold a comma"},
  };
  for (const Bad& b : cases) {
    if (b.text) dir.write(b.name, b.text);
    // Cleared for each case, so the count of one below belongs to this load.
    msgs.shown.clear();
    EXPECT_FALSE(vm::LoadDCDataFile(app, 4, dir.path(), b.name)) << b.name;
    ASSERT_EQ(msgs.shown.size(), 1u) << b.name;
    // Tests for a prefix: rfind from position 0 can match only at the start, and the message may
    // go on after the expected text.
    EXPECT_EQ(msgs.shown[0].rfind(b.message, 0), 0u) << b.name << ": " << msgs.shown[0];
    EXPECT_EQ(app.s.obs.NPoints[4], 3) << b.name;
    EXPECT_DOUBLE_EQ(app.s.obs.ObsValue[4][1], 10) << b.name;
    EXPECT_EQ(app.s.curves.CurveFile[4], "good.csv") << b.name;
    EXPECT_TRUE(boxes.empty()) << b.name;
  }
}

TEST_F(LoaderFixture, A9001stRecordIsError9AndLeavesTheSet) {
  dir.write("big.csv", Records(9001));
  EXPECT_FALSE(vm::LoadDCDataFile(app, 5, dir.path(), "big.csv"));
  // Here the whole list is compared, so the message must be exactly this text and the only one.
  EXPECT_EQ(msgs.shown, std::vector<std::string>{"Error 9: Subscript out of range."});
  // Row 5 was never loaded before, so unchanged means a count of 0 and a first time of 0, although
  // the first 9000 records would have fitted.
  EXPECT_EQ(app.s.obs.NPoints[5], 0);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsTime[5][1], 0.0);
  // The limit itself is still accepted, in the same row that has just refused 9001, and the last
  // record sits at index 9000.
  dir.write("max.csv", Records(9000));
  EXPECT_TRUE(vm::LoadDCDataFile(app, 5, dir.path(), "max.csv"));
  EXPECT_EQ(app.s.obs.NPoints[5], 9000);
  EXPECT_DOUBLE_EQ(app.s.obs.ObsTime[5][9000], 9000.5);
}

}  // namespace

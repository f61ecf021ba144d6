// Every reader takes CR LF, LF and a lone CR alike: each fixture of the
// parameter, observation, DC output and contour files, with its line ends
// changed, loads to the same window and values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numtext.h"
#include "contours/contourfile.h"
#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/obsdata.h"
#include "params/paramfiles.h"
#include "results/dcoreader.h"
#include "support/mainfixture.h"

namespace {

// The CR LF text with each line end replaced.
std::string WithLineEnds(const std::string& crlf, const std::string& end) {
  // The end goes after the last line too, so a lone CR text also closes with its CR.
  std::string out;
  for (const std::string& l : vmtest::Lines(crlf)) out += l + end;
  return out;
}

// One run's parameter. The load is a plain function pointer, so readers with different argument
// lists are first brought to this one signature by the small wrappers LoadLCI, LoadDCI and
// LoadObs.
struct Reader {
  const char* sub;
  const char* name;
  bool (*load)(vm::App&, const std::string& folder, const std::string& name);
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// Reader; a failure then shows text such as "lci/current.lci".
void PrintTo(const Reader& r, std::ostream* os) { *os << r.sub << "/" << r.name; }

// What a load leaves: the main window's texts and the observations of every row.
std::vector<std::string> Loaded(const vm::App& app) {
  std::vector<std::string> out;
  for (const auto& [name, box] : app.main.Texts()) out.push_back(name + "=" + box.text);
  for (int row = 1; row <= 7; ++row) {
    // The count goes in ahead of the points, so a lost record shows even for a row that ends up
    // empty. Points are indexed from 1 to n.
    const int n = app.s.obs.NPoints[row];
    out.push_back("points " + std::to_string(n));
    for (int i = 1; i <= n; ++i)
      out.push_back(vm::NumberText(app.s.obs.ObsTime[row][i]) + vm::NumberText(app.s.obs.ObsValue[row][i]) +
                    vm::NumberText(app.s.obs.ObsWeight[row][i]));
  }
  return out;
}

class LineEnds : public ::testing::TestWithParam<Reader> {};

TEST_P(LineEnds, LfAndLoneCrReadAsCrLf) {
  const Reader& r = GetParam();
  const std::string crlf = vmtest::FixtureText(r.sub, r.name);
  ASSERT_NE(crlf.find("\r\n"), std::string::npos);
  std::vector<std::string> expected;
  // CR LF has to come first: its load becomes the expected result for the other two.
  for (const char* end : {"\r\n", "\n", "\r"}) {
    // For the lone CR, end[1] is the literal's closing null, which makes the inner choice false.
    SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
    // A new fixture for each pass, so values left by the previous load can't make this one pass.
    MainFixture f;
    f.dir.write(r.name, WithLineEnds(crlf, end));
    ASSERT_TRUE(r.load(f.app, f.dir.path(), r.name)) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
    EXPECT_TRUE(f.msgs.shown.empty());
    // Empty on the first pass only, since Loaded returns at least the seven "points" entries.
    if (expected.empty())
      expected = Loaded(f.app);
    else
      EXPECT_EQ(Loaded(f.app), expected);
  }
}

// The DC output and the contour file: what their readers store, for each line end.
TEST(LineEnds, OutputAndContourReadersTakeEveryLineEnd) {
  const std::string dco = vmtest::FixtureText("dco", "sample.dco");
  const std::string contour =
      "\"a\"\r\n\"b\"\r\n\"c\"\r\n\"d\"\r\n\"e\"\r\n1,0.4,0.5,2\r\n2,60,70,2,3\r\n1.5,0\r\n2.5,0\r\n3.5,0\r\n4.5,0\r\n";
  std::vector<std::string> expected;
  for (const char* end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
    MainFixture f;
    f.dir.write("s.dco", WithLineEnds(dco, end));
    f.dir.write("grid.txt", WithLineEnds(contour, end));
    f.app.s.files.WorkDir = f.dir.path();
    // The name set is s.dci while the file written is s.dco, so ReadDCO must get to the output
    // from the DC input's name.
    f.app.s.files.DCIFileName = "s.dci";
    vm::ReadDCO(f.app);
    f.app.s.files.ContourDataFileName = "grid.txt";
    ASSERT_TRUE(vm::LoadContourFile(f.app));
    // The streamed text is evaluated only when the check fails, that is when a message exists, so
    // front() has something to return.
    EXPECT_TRUE(f.msgs.shown.empty()) << f.msgs.shown.front();
    EXPECT_EQ(f.app.s.DCOReadFailed, 0);
    const vm::DCResults& d = f.app.s.dcres;
    std::vector<std::string> got = {vm::NumberText(d.DCWres), vm::NumberText(d.DCWresPredicted),
                                    vm::NumberText(d.DCNewValues[1]), d.Correlation[1][2],
                                    std::to_string(f.app.s.adjust.NumAdjusted),
                                    vm::NumberText(f.app.s.contourGrid.ContourWres[1][1]),
                                    std::to_string(f.app.s.contour.ContourIterations)};
    // Equal results alone would also come from three passes that read nothing, so the first pass
    // is held to known values: 4.5 is the first number of the contour text's last line.
    if (expected.empty()) {
      expected = got;
      EXPECT_NE(got[0], " 0");  // the residual sum was read
      EXPECT_EQ(got[5], " 4.5");
      EXPECT_EQ(got[6], "3");
    } else {
      EXPECT_EQ(got, expected);
    }
  }
}

bool LoadLCI(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadLCIFile(a, d, n, nullptr); }
bool LoadDCI(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadDCIFile(a, d, n, nullptr); }
// Row 3 lies within rows 1 to 7, which Loaded walks, so the points read here enter the comparison.
bool LoadObs(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadDCDataFile(a, 3, d, n); }

INSTANTIATE_TEST_SUITE_P(Readers, LineEnds,
                         ::testing::Values(Reader{"lci", "current.lci", LoadLCI}, Reader{"lci", "old.lci", LoadLCI},
                                           Reader{"dci", "full.dci", LoadDCI}, Reader{"dci", "old_full.dci", LoadDCI},
                                           Reader{"obs", "header_crlf.csv", LoadObs}));

}  // namespace

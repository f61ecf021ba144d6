// Every reader of the parameter and observation files takes CR LF, LF and a
// lone CR alike: each fixture, with its line ends changed, loads to the same
// window and values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/numtext.h"
#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/obsdata.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

namespace {

// The CR LF text with each line end replaced.
std::string WithLineEnds(const std::string& crlf, const std::string& end) {
  std::string out;
  for (const std::string& l : vmtest::Lines(crlf)) out += l + end;
  return out;
}

struct Reader {
  const char* sub;
  const char* name;
  bool (*load)(vm::App&, const std::string& folder, const std::string& name);
};

void PrintTo(const Reader& r, std::ostream* os) { *os << r.sub << "/" << r.name; }

// What a load leaves: the main window's texts and the observations of every row.
std::vector<std::string> Loaded(const vm::App& app) {
  std::vector<std::string> out;
  for (const auto& [name, box] : app.main.Texts()) out.push_back(name + "=" + box.text);
  for (int row = 1; row <= 7; ++row) {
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
  for (const char* end : {"\r\n", "\n", "\r"}) {
    SCOPED_TRACE(end[0] == '\n' ? "LF" : end[1] ? "CR LF" : "CR");
    MainFixture f;
    f.dir.write(r.name, WithLineEnds(crlf, end));
    ASSERT_TRUE(r.load(f.app, f.dir.path(), r.name)) << (f.msgs.shown.empty() ? "" : f.msgs.shown[0]);
    EXPECT_TRUE(f.msgs.shown.empty());
    if (expected.empty())
      expected = Loaded(f.app);
    else
      EXPECT_EQ(Loaded(f.app), expected);
  }
}

bool LoadLCI(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadLCIFile(a, d, n, nullptr); }
bool LoadDCI(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadDCIFile(a, d, n, nullptr); }
bool LoadObs(vm::App& a, const std::string& d, const std::string& n) { return vm::LoadDCDataFile(a, 3, d, n); }

INSTANTIATE_TEST_SUITE_P(Readers, LineEnds,
                         ::testing::Values(Reader{"lci", "current.lci", LoadLCI}, Reader{"lci", "old.lci", LoadLCI},
                                           Reader{"dci", "full.dci", LoadDCI}, Reader{"dci", "old_full.dci", LoadDCI},
                                           Reader{"obs", "header_crlf.csv", LoadObs}));

}  // namespace

// Which parameters each pair of grid parameters re-fits, in which order,
// and how a run's result is applied: every pair but (q, i) takes the new
// values (T2's in units of 10000 K), the (q, i) pair adds the corrections and,
// in MODE 1 and 3, sets Omega2 to the fitted Omega1. Checked on a 1 x 1
// grid with one iteration against a DC program whose output rows give a
// new value that differs from input + correction, so the two rules differ.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "contourfixture.h"
#include "contours/griddriver.h"

namespace {

// The adjustment keys (1..35) of a DC input's fourth line.
std::string KeysOf(const std::string& dci) {
  std::istringstream in(dci);
  std::string line;
  for (int k = 0; k < 4; ++k) std::getline(in, line);
  std::string keys(36, '1');
  const int start[7] = {2, 7, 12, 20, 26, 32, 38}, len[7] = {4, 4, 7, 5, 5, 5, 5};
  for (int g = 0, key = 1; g < 7; ++g)
    for (int k = 0; k < len[g]; ++k, ++key) {
      const size_t col = static_cast<size_t>(start[g] + k);
      if (line.size() >= col) keys[static_cast<size_t>(key)] = line[col - 1];
    }
  return keys;
}

double NewValue(int key) { return key == 16 ? 80.5 : key == 20 ? 0.6123 : key == 23 ? 4.2 : 0.37; }
double Correction(int key) { return key == 16 ? 0.25 : key == 20 ? 0.0011 : key == 23 ? -0.05 : 0.003; }
constexpr int kCurves = 5;

// Records the adjusted key of every run (0 for none) and answers with rows
// whose output is not input + correction.
class TableDC : public vm::PosixLauncher {
 public:
  std::vector<int> adjusted;
  RunResult RunProgramAndWait(const std::string&, const std::string& in, const std::string& out, double,
                              const WhileWaiting&) override {
    std::ifstream f(in, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    const std::string keys = KeysOf(ss.str());
    int key = 0;
    for (int k = 1; k <= 35; ++k)
      if (keys[static_cast<size_t>(k)] == '0') key = k;
    adjusted.push_back(key);
    std::ostringstream o;
    char row[200];
    o << " Differential corrections\n\n Input-Output in F Format\n"
      << " No.   Curve       Input           Correction          Output           Standard Deviation\n\n";
    if (key == 31) {
      for (int m = 1; m <= kCurves; ++m) {
        std::snprintf(row, sizeof row, "%2d      %1d%18.10f%18.10f%18.10f%18.10f\n", 31, m, 1.0, 0.01 * m, 10.0 + m,
                      0.001);
        o << row;
      }
    } else if (key != 0) {
      std::snprintf(row, sizeof row, "%2d      %1d%18.10f%18.10f%18.10f%18.10f\n", key, 0, 1.0, Correction(key),
                    NewValue(key), 0.001);
      o << row;
    }
    o << "\n   Sum(W*Res**2) for input values and predicted\n   2.5000000000               2.0000000000\n\n"
      << " DOM1/DQ  0.0001\n";
    std::ofstream(out, std::ios::binary) << o.str();
    return {true, false, 0, 0.01};
  }
};

struct PairTable : vmtest::ContourFixture, ::testing::Test {
  TableDC dc;
  PairTable() { app.launcher = &dc; }
  // The full model, its MODE replaced (for the overcontact modes both
  // potentials between the critical ones).
  void LoadModelInMode(int mode) {
    std::ifstream in(vmtest::FixtureDir() + "/dci/full.dci", std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    std::string text = ss.str();
    const size_t line9 = text.find("\n 2 0 1 1 30");
    ASSERT_NE(line9, std::string::npos);
    text[line9 + 2] = static_cast<char>('0' + mode);
    if (mode == 1 || mode == 3) {
      const size_t o = text.find(".450000D+01  .380000D+01");
      ASSERT_NE(o, std::string::npos);
      text.replace(o, 24, ".242000D+01  .242000D+01");
    }
    dir.write("model.dci", text);
    bool old = false;
    ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "model.dci", &old)) << (msgs.shown.empty() ? "" : msgs.shown.back());
    ASSERT_EQ(app.s.mp.MODE, mode);
  }
  // One grid point at the lower ends of the two ranges, one iteration.
  void RunPoint(int x, int y) {
    const char* ranges[5][2] = {{}, {"0.3", "0.5"}, {"60", "70"}, {"5000", "6000"}, {"3.5", "4.5"}};
    msgs.shown.clear();
    app.s.files.StartDir = vmtest::StandinDir();  // where the program is found
    vm::FormModel& f = SetupForm();
    f.SelectOption("Option" + std::to_string(x));
    f.SelectOption("Option" + std::to_string(y + 4));
    const std::string texts[7] = {ranges[x][0], ranges[x][1], "1", ranges[y][0], ranges[y][1], "1", "1"};
    const char* boxes[7] = {"Text1", "Text2", "Text3", "Text4", "Text5", "Text6", "Text9"};
    for (int k = 0; k < 7; ++k) f.SetText(boxes[k], texts[k]);
    app.Act("frmCalcContourData.Command1");
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
    app.hooks.setContourOutputName("pairs.txt");
    dc.adjusted.clear();
    msgs.shown.clear();
  }
};

double vm::ModelParameters::*VarOf(int key) {
  return key == 16 ? &vm::ModelParameters::XINCL
                   : key == 20 ? &vm::ModelParameters::TAVC
                               : key == 23 ? &vm::ModelParameters::Potential1 : &vm::ModelParameters::RM;
}

TEST_F(PairTable, EachPairFitsL1AndItsTwoFreeParametersInTheFixedOrder) {
  struct Pair {
    int x, y, first, second;
    bool corrections;
  };
  // X, Y, the first and the second free parameter's key.
  const Pair pairs[] = {
      {1, 4, 16, 20, false}, {1, 3, 23, 16, false}, {1, 2, 23, 20, true},  {2, 4, 25, 20, false},
      {2, 3, 25, 23, false}, {2, 1, 23, 20, false}, {3, 4, 25, 16, false}, {3, 2, 25, 23, false},
      {3, 1, 23, 16, false}, {4, 3, 25, 16, false}, {4, 2, 25, 20, false}, {4, 1, 16, 20, false},
  };
  LoadModelInMode(2);
  for (const Pair& p : pairs) {
    SCOPED_TRACE("X " + std::to_string(p.x) + ", Y " + std::to_string(p.y));
    RunPoint(p.x, p.y);
    const vm::ModelParameters before = app.s.mp;
    const auto l1Before = app.s.curves.CurveL1;
    app.Act("frmCalcContourData.Command3");
    EXPECT_EQ(dc.adjusted, (std::vector<int>{31, p.first, p.second, 0}));
    EXPECT_EQ(app.s.contourGrid.ContourWres[0][0], 2.5);
    for (int m = 1; m <= kCurves; ++m) {
      const double l1 = app.s.curves.CurveL1[static_cast<size_t>(m + 2)];
      EXPECT_NEAR(l1, p.corrections ? l1Before[static_cast<size_t>(m + 2)] + 0.01 * m : 10.0 + m, 1e-9) << m;
    }
    for (int key : {p.first, p.second}) {
      const double unit = key == 20 ? 10000 : 1;
      const double expected =
          p.corrections ? before.*VarOf(key) + unit * Correction(key) : unit * NewValue(key);
      EXPECT_NEAR(app.s.mp.*VarOf(key), expected, 1e-6) << "key " << key;
    }
    // Only the (q, i) pair sets Omega2, and only in MODE 1 or 3.
    EXPECT_EQ(app.s.mp.Potential2, before.Potential2);
  }
}

TEST_F(PairTable, InModesOneAndThreeTheQIPairSetsOmega2ToTheFittedOmega1) {
  for (int mode : {1, 3}) {
    SCOPED_TRACE("MODE " + std::to_string(mode));
    LoadModelInMode(mode);
    RunPoint(1, 2);
    const double omega1 = app.s.mp.Potential1;
    app.Act("frmCalcContourData.Command3");
    EXPECT_NEAR(app.s.mp.Potential1, omega1 + Correction(23), 1e-9);
    EXPECT_EQ(app.s.mp.Potential2, app.s.mp.Potential1);
  }
}

}  // namespace

// Stand-in for the DC program: reads a DC input file on standard input and
// writes a DC output on standard output, in the layout the DC output reader
// reads: the input's adjustment keys, the data-set counts, the band tables,
// a correlation matrix, the input-output table and the residual sums, ended
// by "DOM1/DQ". Its corrections follow a fixed rule so tests can predict
// them: the correction is 1 % of the input value (0.001 for an input of 0),
// the standard deviation half the correction's size.
//
// An input that adjusts no parameter, or that is shorter than its eleven
// header lines, gives a failed run: an output whose last line begins "*ERR*".
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "surface.h"  // the contour tests' mode

namespace {

std::string Cut(const std::string& s, size_t from, size_t to) {  // 1-based, both included
  if (from > s.size()) return {};
  return s.substr(from - 1, to - from + 1);
}

double Number(std::string t) {
  for (char& c : t)
    if (c == 'D' || c == 'd') c = 'E';
  return std::strtod(t.c_str(), nullptr);
}

std::string Format(const char* fmt, double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, v);
  return buf;
}

struct Row {
  int number, curve;
  double input;
};

// Parameter number of each key position of the adjustment line (0 for a separator).
int KeyNumber(size_t pos) {
  static const int groups[7][2] = {{1, 4}, {6, 9}, {11, 17}, {19, 23}, {25, 29}, {31, 35}, {37, 41}};
  int before = 0;
  for (const auto& g : groups) {
    if (pos >= static_cast<size_t>(g[0]) && pos <= static_cast<size_t>(g[1])) return before + static_cast<int>(pos) - g[0] + 1;
    before += g[1] - g[0] + 1;
  }
  return 0;
}

void Fail(const std::vector<std::string>& head, const std::string& why) {
  for (const std::string& l : head) std::cout << l << "\n";
  std::cout << "*ERR* " << why << "\n";
}

}  // namespace

int main() {
  if (std::getenv(standin::kSurfaceEnv)) return standin::SurfaceMain();  // the contour tests' mode
  std::vector<std::string> in;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    in.push_back(line);
  }
  std::vector<std::string> head = {" Fixora stand-in: differential corrections", ""};
  if (in.size() < 11) {
    Fail(head, "the input holds " + std::to_string(in.size()) + " lines, fewer than the eleven header lines");
    return 0;
  }
  const std::string keys = Cut(in[3], 2, 42);
  std::vector<int> adjusted;
  for (size_t p = 1; p <= keys.size(); ++p)
    if (keys[p - 1] == '0' && KeyNumber(p) != 0) adjusted.push_back(KeyNumber(p));
  head.push_back(" ADJUSTMENT CONTROL INTEGERS");
  head.push_back(" " + keys);
  if (adjusted.empty()) {
    Fail(head, "no parameter is adjusted");
    return 0;
  }

  const int ifvc1 = static_cast<int>(Number(Cut(in[5], 1, 1)));
  const int ifvc2 = static_cast<int>(Number(Cut(in[5], 3, 3)));
  const int nlc = static_cast<int>(Number(Cut(in[5], 5, 6)));
  // Data-set lines follow the header: rows 1 and 2 when present, then the light curves.
  std::vector<std::string> rv, lc;
  size_t k = 11;
  if (ifvc1 == 1 && k < in.size()) rv.push_back(in[k++]);
  if (ifvc2 == 1 && k < in.size()) rv.push_back(in[k++]);
  for (int c = 0; c < nlc && k < in.size(); ++c) lc.push_back(in[k++]);
  // Spot lines of star 1 up to their "300.", then those of star 2.
  std::vector<std::string> spots[3];
  for (int star = 1; star <= 2; ++star) {
    while (k < in.size() && in[k] != "300.") spots[star].push_back(in[k++]);
    if (k < in.size()) ++k;
  }
  auto spotValue = [&](int n) {
    const bool a = n <= 4;
    const int star = static_cast<int>(Number(Cut(in[4], a ? 1 : 7, a ? 3 : 9)));
    const int spot = static_cast<int>(Number(Cut(in[4], a ? 4 : 10, a ? 6 : 12)));
    if (star < 1 || star > 2 || spot < 1 || spot > static_cast<int>(spots[star].size())) return 0.0;
    const size_t from = 9 * static_cast<size_t>((n - 1) % 4) + 1;
    return Number(Cut(spots[star][static_cast<size_t>(spot - 1)], from, from + 8));
  };
  struct Where { int line; size_t from, to; };
  // Line (1-based) and columns of parameters 9..29 in the DC input.
  const Where scalars[21] = {
      {10, 7, 19},  {10, 1, 6},   {9, 21, 33},  {10, 20, 29}, {10, 30, 39}, {8, 48, 57},  {10, 40, 49},
      {10, 50, 58}, {10, 59, 65}, {10, 66, 72}, {11, 1, 7},   {11, 8, 15},  {11, 16, 22}, {11, 23, 29},
      {11, 30, 42}, {11, 43, 55}, {11, 56, 68}, {8, 2, 16},   {8, 17, 33},  {8, 34, 47},  {9, 34, 45},
  };
  std::vector<Row> rows;
  for (int n : adjusted) {
    if (n <= 8) {
      rows.push_back({n, 0, spotValue(n)});
    } else if (n <= 29) {
      const Where& w = scalars[n - 9];
      rows.push_back({n, 0, Number(Cut(in[static_cast<size_t>(w.line - 1)], w.from, w.to))});
    } else if (n >= 31) {
      static const size_t cols[5][2] = {{4, 13}, {14, 23}, {24, 30}, {31, 37}, {52, 59}};
      for (size_t c = 0; c < lc.size(); ++c)
        rows.push_back({n, static_cast<int>(c + 1), Number(Cut(lc[c], cols[n - 31][0], cols[n - 31][1]))});
    }
  }

  for (const std::string& l : head) std::cout << l << "\n";
  std::cout << "   IFVC1  IFVC2    NLC\n";
  std::cout << "   " << ifvc1 << "      " << ifvc2 << "      " << nlc << "\n\n";
  const std::string bandHead = "band    L2        L1        x1     x2     y1     y2";
  std::cout << "  " << bandHead << std::string(51 - bandHead.size(), ' ') << "opsf     sigma\n";
  for (const std::string& l : rv)
    std::cout << Format("%3.0f", Number(Cut(l, 1, 3))) << Format("%10.5f", Number(Cut(l, 14, 23))) << "\n";
  std::cout << "  " << bandHead << std::string(52 - bandHead.size(), ' ') << "3rd light\n";
  for (const std::string& l : lc)
    std::cout << Format("%3.0f", Number(Cut(l, 1, 3))) << Format("%10.5f", Number(Cut(l, 14, 23))) << "\n";

  const size_t n = adjusted.size();
  std::cout << "\n CORRELATION MATRIX\n";
  std::string names = "     ";
  for (int a : adjusted) names += Format("%12.0f", a);
  std::cout << names << "\n";
  for (size_t j = 1; j <= n; ++j) {
    std::string l;
    for (size_t c = 1; c <= n; ++c) {
      const double v = j == c ? 1.0 : ((j + c) % 2 ? -0.01 : 0.01) * static_cast<double>(j + c);
      l += Format(c == 1 ? "%13.5f" : "%12.5f", v);
    }
    std::cout << l << "\n";
  }

  std::cout << "\n Input-Output in F Format\n";
  std::cout << " No.   Curve       Input           Correction          Output           Standard Deviation\n\n";
  for (const Row& r : rows) {
    const double corr = r.input != 0 ? 0.01 * r.input : 0.001;
    char buf[160];
    std::snprintf(buf, sizeof buf, "%2d%6s%1d%18.10E%18.10E%18.10E%18.10E", r.number, "", r.curve, r.input, corr,
                  r.input + corr, std::fabs(corr) / 2);
    std::cout << buf << "\n";
  }
  std::cout << "\n   Sum(W*Res**2) for input values and predicted\n";
  std::string sums = Format("%.10E", 0.05);
  sums += std::string(27 - sums.size(), ' ');
  std::cout << "   " << sums << Format("%36.10E", 0.04) << "\n\n";
  std::cout << " DOM1/DQ\n";
  return 0;
}

// The stand-in DC program's contour mode (on when VELMORA_FIXORA_SURFACE is
// set): the residual sum is a smooth surface of the model read from the DC
// input, with its minimum at a known place,
//   Wres = 1 + 1e4 (q - 0.41)^2 + 0.04 (i - 64)^2 + 100 (T2 - 0.55)^2
//            + 10 (Omega1 - 3.9)^2 + sum over light curves m of (L1_m - (8 + m))^2
// (T2 in 10000 K), and each adjusted parameter's correction is the step to
// its minimum. The output holds what the DC output reader uses: the
// input-output table, the residual sums and the end marker. With
// VELMORA_FIXORA_ERR_INCL set, an inclination above that value gives an
// "*ERR*" output instead; with VELMORA_FIXORA_LOG set, each run appends its
// own duration in seconds to that file.
#pragma once
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace standin {

inline constexpr const char* kSurfaceEnv = "VELMORA_FIXORA_SURFACE";

// Columns from..to (1-based) of a fixed-column line as a number; D exponents read as E.
inline double Field(const std::string& line, size_t from, size_t to) {
  if (line.size() < from) return 0;
  std::string t = line.substr(from - 1, to - from + 1);
  for (char& ch : t)
    if (ch == 'D' || ch == 'd') ch = 'E';
  return std::strtod(t.c_str(), nullptr);
}

struct SurfaceParam {
  int key;        // adjustment number
  double value;   // in the DC program's unit
  double best, weight;
};

// Appends the run's own duration to the log file, when one is named.
inline void LogRun(std::chrono::steady_clock::time_point t0) {
  if (const char* log = std::getenv("VELMORA_FIXORA_LOG")) {
    const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    std::ofstream(log, std::ios::app) << s << "\n";
  }
}

inline int SurfaceMain() {
  const auto t0 = std::chrono::steady_clock::now();
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(std::cin, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  if (lines.size() < 11) {
    std::cout << "*ERR* the input has fewer than 11 lines\n";
    return 0;
  }
  // Keys in line 4: groups at columns 2, 7, 12, 20, 26, 32, 38.
  std::string keys(36, '1');
  const int groupStart[7] = {2, 7, 12, 20, 26, 32, 38}, groupLen[7] = {4, 4, 7, 5, 5, 5, 5};
  for (int g = 0, key = 1; g < 7; ++g)
    for (int k = 0; k < groupLen[g]; ++k, ++key) {
      const size_t col = static_cast<size_t>(groupStart[g] + k);
      if (lines[3].size() >= col) keys[static_cast<size_t>(key)] = lines[3][col - 1];
    }
  const int ifvc1 = static_cast<int>(Field(lines[5], 1, 1)), ifvc2 = static_cast<int>(Field(lines[5], 3, 3));
  const int nlc = static_cast<int>(Field(lines[5], 5, 6));
  const double incl = Field(lines[9], 50, 58);
  std::vector<SurfaceParam> params = {
      {16, incl, 64, 0.04},
      {20, Field(lines[10], 8, 15), 0.55, 100},
      {23, Field(lines[10], 30, 42), 3.9, 10},
      {25, Field(lines[10], 56, 68), 0.41, 1e4},
  };
  std::vector<SurfaceParam> l1;
  for (int m = 1; m <= nlc; ++m) {
    const size_t at = static_cast<size_t>(11 + ifvc1 + ifvc2 + m - 1);
    l1.push_back({31, at < lines.size() ? Field(lines[at], 4, 13) : 0, 8.0 + m, 1});
  }
  if (const char* e = std::getenv("VELMORA_FIXORA_ERR_INCL"); e && incl > std::strtod(e, nullptr)) {
    std::cout << " Differential corrections (stand-in)\n*ERR* the inclination is out of range\n" << std::flush;
    LogRun(t0);
    return 0;
  }
  double wres = 1, predicted = 1;
  std::vector<std::pair<int, const SurfaceParam*>> rows;  // curve, parameter
  for (const SurfaceParam& p : params) {
    const bool adjusted = keys[static_cast<size_t>(p.key)] == '0';
    wres += p.weight * (p.value - p.best) * (p.value - p.best);
    if (adjusted) rows.push_back({0, &p});
    else predicted += p.weight * (p.value - p.best) * (p.value - p.best);
  }
  for (size_t m = 0; m < l1.size(); ++m) {
    const SurfaceParam& p = l1[m];
    const bool adjusted = keys[31] == '0';
    wres += p.weight * (p.value - p.best) * (p.value - p.best);
    if (adjusted) rows.push_back({static_cast<int>(m) + 1, &p});
    else predicted += p.weight * (p.value - p.best) * (p.value - p.best);
  }
  std::printf(" Differential corrections (stand-in, contour surface)\n\n");
  std::printf(" Input-Output in F Format\n");
  std::printf(" No.   Curve       Input           Correction          Output           Standard Deviation\n\n");
  for (const auto& [curve, p] : rows) {
    const double corr = p->best - p->value;
    std::printf("%2d      %1d%18.10f%18.10f%18.10f%18.10f\n", p->key, curve, p->value, corr, p->value + corr, 0.001);
  }
  std::printf("\n   Sum(W*Res**2) for input values and predicted\n");
  std::printf("   %-27.10f%.10f\n\n", wres, predicted);
  std::printf(" DOM1/DQ  0.0001\n");
  std::fflush(stdout);
  LogRun(t0);
  return 0;
}

}  // namespace standin

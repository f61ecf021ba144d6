// Interpolates a 50 by 50 residual grid at zoom 15 (736 by 736 fine points)
// and prints the time it takes.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>

#include "common/store.h"
#include "contours/interpolate.h"

int main() {
  vm::ContourSetup c;
  // Zoom 15 splits each of the 49 intervals between 50 grid points into 15 steps, so a side has 15
  // x 49 + 1 = 736 fine points.
  c.ContourM = c.ContourN = 50;
  c.ContourZoom = 15;
  vm::ContourGrid g;
  for (size_t i = 0; i < 50; ++i)
    for (size_t j = 0; j < 50; ++j)
      g.ContourWres[i][j] = 1 + std::pow((i - 20.0) / 10, 2) + std::pow((j - 30.0) / 8, 2) + 0.3 * std::sin(i * 0.7 + j);
  // The huge starting value makes the first round's time the best so far.
  double best = 1e9, total = 0, check = 0;
  const int rounds = 20;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    vm::InterpolateContourGrid(c, g);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    total += ms;
    // Summing one fine point per round and printing the mean keeps the result in use, so the
    // optimiser can't discard the work being timed.
    check += g.Zoom(367, 401);
  }
  std::printf("zoom interpolation, 50 x 50 grid at zoom 15 (736 x 736 fine points): best %.2f ms, mean %.2f ms over %d "
              "rounds (check %.6f)\n",
              best, total / rounds, rounds, check / rounds);
  return 0;
}

// The zoomed-grid interpolation: the fits, the coarse points kept, grids of
// low-degree polynomials reproduced, which fit each interval takes, the
// passes' extents, overshoot, lines of one and two points, failed points
// and the zoom limits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "contours/interpolate.h"
#include "support/mainfixture.h"

namespace {

using vm::ContourGrid;
using vm::ContourSetup;

ContourSetup Sizes(int m, int n, int z) {
  ContourSetup c;
  c.ContourM = static_cast<int16_t>(m);
  c.ContourN = static_cast<int16_t>(n);
  c.ContourZoom = static_cast<int16_t>(z);
  return c;
}

// The grid sampled from f(i, j) at the grid indices.
void Fill(ContourGrid& g, const ContourSetup& c, const std::function<double(double, double)>& f) {
  for (int i = 0; i < c.ContourM; ++i)
    for (int j = 0; j < c.ContourN; ++j) g.ContourWres[static_cast<size_t>(i)][static_cast<size_t>(j)] = f(i, j);
}

TEST(ContourFits, PassThroughTheirPoints) {
  double c0, c1, c2, c3;
  vm::FitQuadratic3(0, 15, 30, 2, -1, 7, c0, c1, c2);
  for (auto [x, y] : {std::pair{0, 2.0}, {15, -1.0}, {30, 7.0}}) EXPECT_NEAR(c0 + (c1 + c2 * x) * x, y, 1e-12);
  vm::FitCubic4(10, 20, 30, 40, 1, 3, -2, 5, c0, c1, c2, c3);
  for (auto [x, y] : {std::pair{10, 1.0}, {20, 3.0}, {30, -2.0}, {40, 5.0}})
    EXPECT_NEAR(c0 + (c1 + (c2 + c3 * x) * x) * x, y, 1e-9);
  EXPECT_EQ(vm::QuadDeterminant(1, 2, 4), 16.0 * (1 - 2) + 4.0 * (4 - 1) + 1.0 * (2 - 4));
}

TEST(ContourInterpolation, KeepsTheGridPointsAndReproducesQuadraticSurfaces) {
  const ContourSetup c = Sizes(6, 5, 7);
  ContourGrid g;
  // a + bX + cY^2 + dXY: degree 2 or less in X and, separately, in Y.
  auto f = [](double x, double y) { return 3 - 0.5 * x + 0.25 * y * y + 0.125 * x * y; };
  Fill(g, c, f);
  vm::InterpolateContourGrid(c, g);
  for (int u = 0; u <= 35; ++u)
    for (int v = 0; v <= 28; ++v) EXPECT_NEAR(g.Zoom(u, v), f(u / 7.0, v / 7.0), 1e-9) << u << "," << v;
  // A grid of no such form still keeps its own points.
  Fill(g, c, [](double x, double y) { return std::sin(x) * std::exp(y / 3) + x * x * x; });
  vm::InterpolateContourGrid(c, g);
  for (int i = 0; i < 6; ++i)
    for (int j = 0; j < 5; ++j)
      EXPECT_NEAR(g.Zoom(7 * i, 7 * j), g.ContourWres[static_cast<size_t>(i)][static_cast<size_t>(j)], 1e-9);
}

TEST(ContourInterpolation, EndIntervalsTakeQuadraticsAndInnerOnesCubics) {
  // A cubic in X over four points: the middle interval reproduces it, the
  // ends follow the quadratics through points 0..2 and 1..3.
  const ContourSetup c = Sizes(4, 1, 5);
  ContourGrid g;
  const double w[4] = {1, 4, 2, 8};
  for (size_t i = 0; i < 4; ++i) g.ContourWres[i][0] = w[i];
  vm::InterpolateContourGrid(c, g);
  double q0, q1, q2, k0, k1, k2, k3, r0, r1, r2;
  vm::FitQuadratic3(0, 5, 10, 1, 4, 2, q0, q1, q2);
  vm::FitCubic4(0, 5, 10, 15, 1, 4, 2, 8, k0, k1, k2, k3);
  vm::FitQuadratic3(5, 10, 15, 4, 2, 8, r0, r1, r2);
  for (int u = 0; u <= 15; ++u) {
    double want;
    if (u < 5) want = q0 + (q1 + q2 * u) * u;
    else if (u < 10) want = k0 + (k1 + (k2 + k3 * u) * u) * u;  // u = 5 is written last by the middle interval
    else want = r0 + (r1 + r2 * u) * u;
    EXPECT_NEAR(g.Zoom(u, 0), want, 1e-9) << u;
  }
  // Three points: both intervals on the one quadratic.
  const ContourSetup c3 = Sizes(3, 1, 5);
  vm::InterpolateContourGrid(c3, g);
  for (int u = 0; u <= 10; ++u) EXPECT_NEAR(g.Zoom(u, 0), q0 + (q1 + q2 * u) * u, 1e-9) << u;
}

TEST(ContourInterpolation, TheColumnPassWritesOnlyTheRowsBetweenGridRows) {
  const ContourSetup c = Sizes(3, 3, 2);
  ContourGrid g;
  std::fill(g.ContourZoomGrid.begin(), g.ContourZoomGrid.end(), -7.0);
  Fill(g, c, [](double x, double y) { return x + 10 * y; });
  for (int a = 0; a <= 1; ++a)
    for (int b = 0; b <= 2; ++b) vm::InterpolateContourRow(c, g, a, b);
  for (int v : {1, 3})
    for (int u = 0; u <= 4; ++u) EXPECT_EQ(g.Zoom(u, v), -7.0);
  for (int b = 0; b <= 1; ++b)
    for (int u = 0; u <= 4; ++u) vm::InterpolateContourColumn(c, g, u, b);
  for (int u = 0; u <= 4; ++u)
    for (int v = 0; v <= 4; ++v) EXPECT_NEAR(g.Zoom(u, v), u / 2.0 + 5 * v, 1e-12);
  EXPECT_EQ(g.Zoom(5, 0), -7.0);
  EXPECT_EQ(g.Zoom(0, 5), -7.0);
}

TEST(ContourInterpolation, FastChangesOvershootUnclamped) {
  const ContourSetup c = Sizes(5, 1, 10);
  ContourGrid g;
  const double w[5] = {40, 0.5, 0.2, 0.5, 40};
  for (size_t i = 0; i < 5; ++i) g.ContourWres[i][0] = w[i];
  vm::InterpolateContourGrid(c, g);
  double lowest = 1e9;
  for (int u = 0; u <= 40; ++u) lowest = std::min(lowest, g.Zoom(u, 0));
  EXPECT_LT(lowest, 0);
}

TEST(ContourInterpolation, LinesOfTwoPointsAreLinearAndOfOnePointConstant) {
  const ContourSetup c = Sizes(2, 1, 4);
  ContourGrid g;
  g.ContourWres[0][0] = 1;
  g.ContourWres[1][0] = 3;
  g.ContourWres[2][0] = 1000;  // outside the grid: not used
  vm::InterpolateContourGrid(c, g);
  for (int u = 0; u <= 4; ++u) EXPECT_DOUBLE_EQ(g.Zoom(u, 0), 1 + 0.5 * u);
  const ContourSetup one = Sizes(1, 2, 4);
  g.ContourWres[0][1] = 5;
  vm::InterpolateContourGrid(one, g);
  for (int v = 0; v <= 4; ++v) EXPECT_DOUBLE_EQ(g.Zoom(0, v), 1 + v);
}

TEST(ContourInterpolation, AFailedPointHasNoValueAndItsNeighboursFallBackToLines) {
  const ContourSetup c = Sizes(5, 5, 4);
  ContourGrid g;
  auto f = [](double x, double y) { return 2 + x * x + y; };
  Fill(g, c, f);
  g.ContourWres[2][2] = ContourGrid::kFailedWres;
  g.ContourFlag[2][2] = ContourGrid::kFailedFlag;
  vm::InterpolateContourGrid(c, g);
  EXPECT_TRUE(std::isnan(g.Zoom(8, 8)));
  EXPECT_TRUE(std::isnan(g.Zoom(7, 8)));  // X intervals touching it on its row
  EXPECT_TRUE(std::isnan(g.Zoom(9, 8)));
  EXPECT_TRUE(std::isnan(g.Zoom(8, 9)));  // and Y intervals in its column
  // Its neighbours keep their values; an interval whose cubic would use it
  // is the line between its ends.
  EXPECT_NEAR(g.Zoom(4, 8), f(1, 2), 1e-9);
  EXPECT_NEAR(g.Zoom(12, 8), f(3, 2), 1e-9);
  EXPECT_NEAR(g.Zoom(2, 8), (f(0, 2) + f(1, 2)) / 2, 1e-9);
  // Rows away from it are untouched by it.
  EXPECT_NEAR(g.Zoom(9, 0), f(9 / 4.0, 0), 1e-9);
  for (int u = 0; u <= 16; ++u)
    for (int v = 0; v <= 16; ++v)
      if (!std::isnan(g.Zoom(u, v))) {
        EXPECT_LT(std::abs(g.Zoom(u, v)), 50) << u << "," << v;
      }
}

TEST(ContourInterpolation, ZoomedSizesBeyondTheFineGridAreRefused) {
  EXPECT_EQ(vm::ContourZoomProblem(Sizes(201, 2, 5)), "");
  EXPECT_NE(vm::ContourZoomProblem(Sizes(201, 2, 6)), "");
  EXPECT_NE(vm::ContourZoomProblem(Sizes(3, 101, 11)), "");
  EXPECT_NE(vm::ContourZoomProblem(Sizes(202, 2, 1)), "");
  EXPECT_NE(vm::ContourZoomProblem(Sizes(3, 3, 0)), "");
  MainFixture fx;
  fx.app.s.contour = Sizes(3, 200, 15);
  fx.app.s.contourGrid.Zoom(0, 0) = 17;
  EXPECT_FALSE(vm::InterpolateContourGrid(fx.app));
  ASSERT_EQ(fx.msgs.shown.size(), 1u);
  EXPECT_EQ(fx.app.s.contourGrid.Zoom(0, 0), 17);
}

}  // namespace

/*
 * Turns a coarse grid of residual sums into a fine one by fitting a polynomial to each interval.
 * Both passes share InterpolateInterval, which picks the fit and hands every value to a callback;
 * they differ in where known points are read and results written. The column pass takes its known
 * points from the fine rows the row pass has filled, so it must run second. The fits check nothing
 * themselves: sizes have to pass ContourZoomProblem first.
 */
#include "contours/interpolate.h"

#include <cmath>
#include <limits>

#include "common/app.h"

namespace vm {

// Solves for c2 from all three points, then c1 from the slope between the first two, then c0 from
// the first. For x = 0, 10, 20 and y = 0, 100, 400, d is -2000 and c2 = (2000 - 4000) / -2000 = 1,
// which leaves c1 = 10 - 10 = 0 and c0 = 0. Two equal abscissae would make d zero.
void FitQuadratic3(int16 x1, int16 x2, int16 x3, double y1, double y2, double y3, double& c0, double& c1,
                   double& c2) {
  const double s1 = static_cast<double>(x1) * x1, s2 = static_cast<double>(x2) * x2,
               s3 = static_cast<double>(x3) * x3;
  const int16 d12 = static_cast<int16>(x1 - x2), d23 = static_cast<int16>(x2 - x3),
              d31 = static_cast<int16>(x3 - x1);
  const double d = s3 * d12 + s1 * d23 + s2 * d31;
  c2 = (d23 * y1 + d31 * y2 + d12 * y3) / d;
  c1 = (y1 - y2) / d12 - static_cast<int16>(x1 + x2) * c2;
  c0 = y1 - c2 * s1 - c1 * x1;
}

// Equals (a - b)(b - c)(a - c), so it is zero when two arguments are equal and changes sign when
// two are swapped; the argument order matters to FitCubic4.
double QuadDeterminant(int16 a, int16 b, int16 c) {
  const double sa = static_cast<double>(a) * a, sb = static_cast<double>(b) * b, sc = static_cast<double>(c) * c;
  return sc * static_cast<int16>(a - b) + sb * static_cast<int16>(c - a) + sa * static_cast<int16>(b - c);
}

void FitCubic4(int16 x1, int16 x2, int16 x3, int16 x4, double y1, double y2, double y3, double y4, double& c0,
               double& c1, double& c2, double& c3) {
  const double q234 = QuadDeterminant(x2, x3, x4), q134 = QuadDeterminant(x1, x3, x4),
               q124 = QuadDeterminant(x1, x2, x4), q123 = QuadDeterminant(x1, x2, x3);
  auto cube = [](int16 x) { return static_cast<double>(x) * x * x; };
  // These alternating weights cancel any constant, linear and quadratic part, leaving the cubic
  // coefficient. For x = 0, 1, 2, 3 and y = 0, 0, 0, 6 both numerator and denominator are 12, so
  // c3 = 1.
  c3 = (q234 * y1 - q134 * y2 + q124 * y3 - q123 * y4) /
       (q234 * cube(x1) - q134 * cube(x2) + q124 * cube(x3) - q123 * cube(x4));
  // With the cubic term taken off, a quadratic through three points is enough; the choice of c3
  // makes the fourth fit too.
  FitQuadratic3(x1, x2, x3, y1 - c3 * cube(x1), y2 - c3 * cube(x2), y3 - c3 * cube(x3), c0, c1, c2);
}

namespace {

constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();

// A grid point's residual sum; none for a failed point.
double KnownWres(const ContourGrid& g, int i, int j) {
  return g.Failed(i, j) ? kNoValue : g.ContourWres[static_cast<size_t>(i)][static_cast<size_t>(j)];
}

// Interval k of a line of `count` known points (count >= 2) at fine
// positions z i, values known(i) (NaN: none). Writes put(p, value) for the
// fine positions of the interval, its two ends included when `ends`.
template <class Known, class Put>
void InterpolateInterval(int count, int z, int k, const Known& known, const Put& put, bool ends) {
  auto at = [z](int i) { return static_cast<int16>(z * i); };
  double c0 = 0, c1 = 0, c2 = 0, c3 = 0;
  int first = k, used = 2;  // the points the fit goes through
  // With 5 points, interval 0 uses points 0 to 2, interval 3 uses 2 to 4, and interval 1 uses 0 to
  // 3. With 3 points both intervals use the same quadratic.
  if (count == 2) {
    used = 2;
  } else if (k == 0) {
    used = 3;
  } else if (k == count - 2) {
    first = count - 3;
    used = 3;
  } else {
    first = k - 1;
    used = 4;
  }
  bool complete = true;
  for (int i = first; i < first + used; ++i) complete = complete && std::isfinite(known(i));
  const double a = known(k), b = known(k + 1);
  const bool linear = !complete || used == 2;
  const bool none = linear && !(std::isfinite(a) && std::isfinite(b));
  if (!linear && used == 3) {
    FitQuadratic3(at(first), at(first + 1), at(first + 2), known(first), known(first + 1), known(first + 2), c0,
                  c1, c2);
  } else if (!linear) {
    FitCubic4(at(first), at(first + 1), at(first + 2), at(first + 3), known(first), known(first + 1),
              known(first + 2), known(first + 3), c0, c1, c2, c3);
  }
  // With z = 10 and k = 2 this is 20 to 30, or 21 to 29 without the ends. Leaving the ends out
  // keeps the column pass from overwriting the grid rows that later intervals still read.
  const int lo = z * k + (ends ? 0 : 1), hi = z * (k + 1) - (ends ? 0 : 1);
  for (int p = lo; p <= hi; ++p) {
    double v;
    if (none) {
      v = kNoValue;
      // A grid point keeps its own value beside a neighbour without one.
      if (p == z * k) v = a;
      else if (p == z * (k + 1)) v = b;
    } else if (linear) {
      v = a + (b - a) * (p - z * k) / z;
    } else {
      const int16 u = static_cast<int16>(p);
      v = c0 + (c1 + (c2 + c3 * u) * u) * u;
    }
    put(p, v);
  }
}

}  // namespace

std::string ContourZoomProblem(const ContourSetup& c) {
  const int m = c.ContourM, n = c.ContourN, z = c.ContourZoom;
  if (m < 1 || m > ContourGrid::kSize || n < 1 || n > ContourGrid::kSize)
    return "Sorry, the grid cannot be plotted: M and N must lie within 1 to 201.";
  if (z < 1) return "Sorry, the zoom factor must be a positive whole number.";
  const int limit = ContourGrid::kZoomSize - 1;
  // M = 201 allows a zoom of 5, since 5 x 200 = 1000, but not 6. With M = 1 the product is 0, so X
  // sets no limit.
  if (z * (m - 1) > limit || z * (n - 1) > limit)
    return "Sorry, the zoom factor is too large for this grid: zoom x (M - 1) and zoom x (N - 1) can be at most " +
           std::to_string(limit) + ".";
  return {};
}

void InterpolateContourRow(const ContourSetup& c, ContourGrid& g, int a, int b) {
  auto known = [&](int i) { return KnownWres(g, i, b); };
  const int z = c.ContourZoom;
  InterpolateInterval(c.ContourM, z, a, known, [&](int u, double v) { g.Zoom(u, z * b) = v; }, true);
}

void InterpolateContourColumn(const ContourSetup& c, ContourGrid& g, int u, int b) {
  const int z = c.ContourZoom;
  auto known = [&](int k) { return g.Zoom(u, z * k); };
  InterpolateInterval(c.ContourN, z, b, known, [&](int v, double value) { g.Zoom(u, v) = value; }, false);
}

void InterpolateContourGrid(const ContourSetup& c, ContourGrid& g) {
  const int m = c.ContourM, n = c.ContourN, z = c.ContourZoom;
  // A single column has no X interval, so the row pass would write nothing; its points are copied
  // here for the column pass to read.
  if (m == 1) {
    for (int b = 0; b < n; ++b) g.Zoom(0, z * b) = KnownWres(g, 0, b);
  }
  for (int a = 0; a <= m - 2; ++a)
    for (int b = 0; b < n; ++b) InterpolateContourRow(c, g, a, b);
  // The right edge is included: M = 3 and z = 10 give the 21 fine columns 0 to 20.
  for (int b = 0; b <= n - 2; ++b)
    for (int u = 0; u <= z * (m - 1); ++u) InterpolateContourColumn(c, g, u, b);
}

bool InterpolateContourGrid(App& app) {
  const std::string why = ContourZoomProblem(app.s.contour);
  if (!why.empty()) {
    app.Message(why);
    return false;
  }
  InterpolateContourGrid(app.s.contour, app.s.contourGrid);
  return true;
}

}  // namespace vm

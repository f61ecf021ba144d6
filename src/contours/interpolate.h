// Interpolation of the residual grid onto the fine grid of the plot: every
// grid interval is cut into z = ContourZoom fine intervals, first along X on
// the grid's rows, then along Y in every fine column. Each interval takes
// the quadratic through the first or last three points of its line at the
// ends, the cubic through the four points around it inside. Fine index u
// stands for grid index u / z, and the fits take the fine indices
// themselves as abscissae.
//
// A failed grid point has no value: a fit that would use one gives way to
// the straight line between its interval's ends, or to no value (NaN) when
// an end has none. A line of two points is interpolated linearly; a line of
// one point has no interval, so its fine line is the point itself.
#pragma once
#include <string>

#include "common/store.h"

namespace vm {
struct App;

// Coefficients of c0 + c1 x + c2 x^2 through three points with distinct
// abscissae (differences formed in 16 bits, squares in double).
void FitQuadratic3(int16 x1, int16 x2, int16 x3, double y1, double y2, double y3, double& c0, double& c1,
                   double& c2);
// The same for the cubic through four points.
void FitCubic4(int16 x1, int16 x2, int16 x3, int16 x4, double y1, double y2, double y3, double y4, double& c0,
               double& c1, double& c2, double& c3);
// c^2 (a - b) + b^2 (c - a) + a^2 (b - c).
double QuadDeterminant(int16 a, int16 b, int16 c);

// Why the grid of `c` cannot be interpolated at its zoom (M or N outside
// 1..201, a zoom below 1, or z (M - 1) or z (N - 1) above 1000); empty when
// it can.
std::string ContourZoomProblem(const ContourSetup& c);

// One X interval a (0..M-2) of grid row b: ContourZoomGrid(u, z b) for
// u = z a .. z (a + 1).
void InterpolateContourRow(const ContourSetup& c, ContourGrid& g, int a, int b);
// The fine rows strictly inside Y interval b (0..N-2) of fine column u,
// from that column's values on the grid rows.
void InterpolateContourColumn(const ContourSetup& c, ContourGrid& g, int u, int b);

// The row pass, then the column pass. Call only when ContourZoomProblem is
// empty. Leaves ZoomCountX and ZoomCountY to the plot.
void InterpolateContourGrid(const ContourSetup& c, ContourGrid& g);
// The same over the store, after the check: a refused zoom shows its
// message and changes nothing. True when interpolated.
bool InterpolateContourGrid(App& app);

}  // namespace vm

// The drawing of the two plot windows: the light curve over phase with
// observed points (PlotLC), and the radial velocities of both stars with
// observed velocities (PlotRV). Each clears its window and draws the whole
// picture from the LC output of its window's kind (PlotOutput),
// PlotObservedData and PlotSettings, on the window's drawing surface; texts
// go into the window's labels. Neither shows the window: the commands that
// read an output or data do.
#pragma once
#include <cstdint>

#include "common/store.h"

namespace vm {
struct App;

// All five by reference, as the callers pass the shared settings: when
// PlotContent is 3 the drawing sets JoinPoints to -1.
void PlotLC(App& app, uint32_t& CurveColour, uint32_t& AxisColour, uint32_t& BackColour, int16& JoinPoints,
            int16& GridLines);
void PlotRV(App& app, uint32_t& CurveColour, uint32_t& AxisColour, uint32_t& BackColour, int16& JoinPoints,
            int16& GridLines);

// The velocity scale of PlotRV: a step s of 1, 2 or 5 times a power of ten
// and the indices of the lowest and highest multiple of s in the range.
// ok is false for a range it cannot scale (D of zero or below or not
// finite, a step of zero, an index outside 16 bits).
struct RVScale {
  bool ok = false;
  double e = 0;
  float u = 0, s = 0;
  int m = 0;
  int16 kmin = 0, kmax = 0;
};
RVScale ComputeRVScale(double yMin, double yMax);

}  // namespace vm

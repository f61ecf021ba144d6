// The contour plot window frmPlotContours: a framed plot box with ticks and
// axis values, red dots where a contour level crosses the fine grid between
// neighbouring points, a colour map of the fine grid, and the read-out of X,
// Y and the residual sum under the mouse pointer. Everything is drawn on the
// window's surface in twips; the window's model holds its boxes and labels.
#pragma once
#include <cstdint>
#include <string>

#include "common/app.h"

namespace vm {

inline constexpr const char* kContourPlotForm = "frmPlotContours";
// The window's outer size at design, in twips.
inline constexpr int kContourPlotWidth = 12165, kContourPlotHeight = 9960;

// The design of frmPlotContours (controls with their design texts).
void DeclareContourPlotControls(FormModel& f);
// Registers the design and the window's actions (its three buttons).
void InstallContourPlot(App& app);

// Tick step of an axis of range R: 10^p (p = Int(ln R / 2.302585)) held in
// single precision, divided by 1, 2 or 5 by how many times it fits. 0 when
// R is not a positive finite number (the axis then gets no ticks).
float ContourTickStep(double range);

// Colour of the map for a level fraction r (0 the lowest, 1 the highest
// level): black below 0, through blue (0.2) and green (0.6) to red (1),
// pure red above 1; 24-bit, red in the low byte.
uint32_t ContourMapColour(double r);

// "Plot Contours" of the set-up window: the zoom from its Text8 (the
// integer part; below 2 refused), the interpolation, then the window shown
// (its first display draws it) with the data file's name in its caption.
void PlotContoursClick(App& app);

// frmPlotContours.Form.Resize: 10 levels, the caption, frame and dots.
void ContourPlotResize(App& app);
// Clears the window; box, ticks, axis values, control places, level boxes.
void DrawContourFrame(App& app);
// The level boxes, the fine-grid counts and the red dots over the picture.
void DrawContourLines(App& app);
// The colour map, over the picture.
void DrawContourColours(App& app);
// frmPlotContours.Form.MouseMove at (x, y) twips: inside the box the three
// read-out labels show X, Y and the residual sum there. True when the
// pointer is inside the box (the crosshair is shown there).
bool ContourPlotMouseMove(App& app, double x, double y);

}  // namespace vm

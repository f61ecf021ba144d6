// The contour set-up window frmCalcContourData as a window of the App: its
// design (the controls of DeclareContourSetupControls wired to their
// handlers) and its set-up rule, raised by the view's Resize.
#pragma once

#include "common/app.h"

namespace vm {

// The set-up window's inner area in twips (its controls' coordinates), and
// where it first appears.
inline constexpr int kContourSetupWidth = 8385, kContourSetupHeight = 6225;
inline constexpr int kContourSetupLeft = 1200, kContourSetupTop = 1200;

// frmCalcContourData.Form.Resize, raised at the window's first display
// after its creation and at every real change of its size. Clears the
// eight options, raises the delay to at least 0.7 s and writes it into
// Text7; with a grid in memory puts the window back from the store (options,
// Text1 to Text9, Label18, Label25, Label26; the buttons keep their
// states), without one sets the defaults (X mass ratio, Y inclination; Test
// enabled, Set Output File and Start Calcs disabled; the delay read from
// Text7). Does nothing while a grid runs or when the window does not exist.
void ContourSetupResize(App& app);

// The designs of frmCalcContourData and frmHelpContours and the set-up
// window's Help menu item.
void InstallContourWindows(App& app);

}  // namespace vm

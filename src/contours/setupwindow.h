// The contour set-up window frmCalcContourData as a window of the App: its
// design (the controls of DeclareContourSetupControls wired to their
// handlers, its Resize raising the set-up rule) and its Help menu item,
// which opens the contour help window.
#pragma once

#include "common/app.h"

namespace vm {

// The set-up window's inner area in twips (its controls' coordinates, below
// the menu bar), and where it first appears.
inline constexpr int kContourSetupWidth = 8385, kContourSetupHeight = 6225;
inline constexpr int kContourSetupLeft = 1200, kContourSetupTop = 1200;

// frmCalcContourData.Form.Resize, raised at the window's first display
// after its creation and at every real change of its size: the set-up rule,
// except while a grid runs (it would change the set-up the grid uses).
void ContourSetupResize(App& app);

// The designs of frmCalcContourData and frmHelpContours and the set-up
// window's Help menu item.
void InstallContourWindows(App& app);

}  // namespace vm

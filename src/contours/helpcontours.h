// The contour help window frmHelpContours: a title and five fixed
// paragraphs on computing, timing, saving, reloading and plotting a residual
// contour map, stacked by the help windows' estimated layout with constants
// of its own. Opened from the set-up window's Help menu.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"
#include "help/helplayout.h"

namespace vm {

inline constexpr const char* kHelpContoursForm = "frmHelpContours";

// The five paragraphs, in order; every sentence after the first of a
// paragraph begins with two blanks.
const std::vector<std::string>& HelpContoursParagraphs();

// Factor 20000, first top 400, 300 between paragraphs (in the height too),
// 400 added once to the height, and the smallest width the window keeps.
HelpLayoutConstants HelpContoursLayoutConstants();

// The set-up window's "Help": shows frmHelpContours, creating and filling it
// on first use; an open window is only shown again, its text not rebuilt.
void ShowHelpContours(App& app);

// frmHelpContours.Form.Resize: the title's and paragraphs' widths and the
// paragraphs' tops for the window's width, and the height put back to the
// estimate.
void HelpContoursResize(App& app);

// The design of frmHelpContours (filled as it is created).
void InstallHelpContours(App& app);

}  // namespace vm

// Registration of the contour subsystem's hooks and the set-up window's
// button actions.
#pragma once

namespace vm {
struct App;

// The chooser's purpose 9 (LoadContourFile) and 10 (the output name, and
// "Start Calcs" enabled); the actions "frmCalcContourData.Command1" (Test),
// "Command2" (Set Output File), "Command3" (Start Calcs) and "Command4"
// (Load Data from File).
void InstallContours(App& app);

}  // namespace vm

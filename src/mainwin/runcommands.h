// The main window's run and result commands: Run > Standard and Custom
// (with the custom run window frmSetOPfile), Display LCO > Standard, Load
// DCO > Standard and File > Print. Runs write a /bin/sh batch file and start
// it detached; the user then loads the output.
#pragma once
#include <string>

#include "common/programs.h"

namespace vm {
struct App;

void RunStandardClick(App& app);   // frmMain.RunStandard.Click
void RunCustomClick(App& app);     // frmMain.RunCustom.Click
void SetOPfileOk(App& app);        // frmSetOPfile.Command1.Click
void SetOPfileCancel(App& app);    // frmSetOPfile.Command2.Click
void DisplayLCOStandardClick(App& app);  // frmMain.Standard.Click
void LoadDCOStandardClick(App& app);     // frmMain.StandardDCO.Click

// Why a custom output name cannot be used; empty when it can. The name is
// the one that names the output file and, less its last four characters,
// the batch file.
std::string CustomNameProblem(const std::string& name);

// Registers the design of frmSetOPfile and the actions above; connects the
// DC output reader (chooser purpose 7) as well.
void InstallRunCommands(App& app);

}  // namespace vm

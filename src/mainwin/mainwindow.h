// The main window frmMain: its controls, start-up and exit, the lists, the
// mode layout and marks, the LC/DC switch and the field editing rules.
// Everything here works on App and its FormModel; the Qt window in ui/ is a
// view of app.main.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

// Declares every control of frmMain in app.main with its design value,
// wires app.main's events to the handlers below, registers the designs of
// the small windows this part owns (frmAbout, frmMessage) and the frmMain
// actions it owns in app.actions. Start-up needs the spots window's design
// (InstallSpots) as well.
void InstallMainWindow(App& app);

// frmMain.Form.Load: start-up, all steps in their order.
void FormLoad(App& app);

// Mode layout and marks. A mode flag of 0 gives the LC arrangement, any
// other value the DC arrangement.
void SetModeLayout(App& app, int16 mode);
void ShowAdjustMarks(App& app, int16 mode);
// The adjustment marks and the run menu's caption ("Run LC" / "Run DC") of a mode.
void ShowModeMarks(App& app, int16 mode);
// Puts the option, the marks and the run menu in step with DCMode without
// running the switch: for code that sets DCMode itself (the LC readers and
// writer, which may end in LC mode after a cancelled switch or a save made
// from DC mode).
void ShowModeInStep(App& app);
void ClearEditMarks(App& app);

// "Brannock2.ini" in StartDir: WorkDir quoted, JoinPoints, GridLines,
// PlotColour, CR LF lines. False when it could not be written.
bool WriteSettingsFile(App& app);
std::string SettingsFilePath(const App& app);

// The handlers (also reachable through app.main's events and app.actions).
void LCSwitch(App& app);   // frmMain.Option1.Click
void DCSwitch(App& app);   // frmMain.Option2.Click
void MainFieldChanged(App& app, const std::string& control);  // frmMain.TextNN.Change
void MainListClicked(App& app, const std::string& control);   // frmMain.ComboN.Click
void RadConvClick(App& app, const std::string& item);         // Star1Rad .. Star2Conv
void ExitCommand(App& app);  // File > Exit: settings file, then end of the process

// Wavelength text of a band number (1..25); empty for any other number.
const std::string& BandWavelength(int band);
// Entries of the band list, position 0 = band 1.
const std::vector<std::string>& BandListEntries();
// Entries of the seven lists by control name ("Combo1".."Combo7").
const std::vector<std::string>& ListEntries(const std::string& control);

// The parameter labels: name, design caption, the control beside it, and
// the per-parameter help entry its click shows.
struct LabelSpec {
  const char* name;     // "Label01".."Label63", "Label1".."Label5"
  const char* caption;
  const char* control;  // "Text10", "Combo5", ...
  int helpEntry;
};
const std::vector<LabelSpec>& MainLabelTable();
const LabelSpec* FindLabelFor(const std::string& control);

// Adjustment number to main-window label (keys 9..29 and 35), in the order
// the marks are painted.
struct AdjustLabel {
  int key;
  const char* label;
};
const std::vector<AdjustLabel>& AdjustLabelTable();

// The menu bar, in display order. parent "" is a top-level entry; a
// top-level entry without children is a command itself.
struct MenuSpec {
  const char* name;
  const char* parent;
  const char* caption;
  const char* shortcut;  // "" or e.g. "Ctrl+S"
  bool enabled;
  bool checkable;
  bool checked;
  bool separatorBefore;
};
const std::vector<MenuSpec>& MainMenuTable();

// Texts of the windows owned here.
extern const char* const kTransferQuestion;

}  // namespace vm

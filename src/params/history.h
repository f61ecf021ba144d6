// The three-generation history of the DC-adjustable parameters behind
// "Revert to Previous Parms": current values live in the store's variables,
// the previous and older copies in Store::history.
#pragma once

namespace vm {
struct App;

// previous := current and older := current for every tracked value.
void InitPrevParms(App& app);
// older := previous, then previous := current (a standard DC run).
void SaveParmHistory(App& app);
// current := older and previous := older; the 21 scalars' main-window fields
// are rewritten (each write runs its Change handler and keeps the value the
// text was written from). When the older generation holds no parameters
// (nothing loaded, at most one standard run since a save) it shows
// kNothingToRevert, changes nothing and returns false.
bool RevertParms(App& app);
extern const char* const kNothingToRevert;
// Connects the menu item "Revert to Previous Parms" (action "frmMain.revert").
void InstallHistory(App& app);

}  // namespace vm

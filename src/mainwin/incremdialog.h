// The increments window frmIncrem (the 27 derivative increments DEL1..DEL27)
// and the DC switches window frmMiscParm (IFDER, IFM, IFR, XLAMDA, KDISK,
// KO, NPPL). Both are refilled from the variables at every opening; their
// OK checks every box before it stores anything.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

extern const char* const kIncremForm;    // "frmIncrem"
extern const char* const kMiscParmForm;  // "frmMiscParm"

// Registers both designs and the actions frmMain.MiscParms, frmIncrem.* and
// frmMiscParm.* (the increments window is opened by frmAdjust.Command3).
void InstallIncremDialogs(App& app);

// One increment: number k (box Textk), its label and section heading, and
// the text Default writes.
struct IncrementSpec {
  int k;
  const char* label;
  const char* section;
  const char* defaultText;
};
const std::vector<IncrementSpec>& IncrementTable();
// The section headings (design names "Label5".."Label8") in table order.
const std::vector<std::pair<const char*, const char*>>& IncrementSections();
// The box label of increment k: the control array element "Label9(k)".
std::string IncrementLabelName(int k);

void OpenIncrementsDialog(App& app);  // frmAdjust.Command3.Click
void FillIncrementsDialog(App& app);  // its boxes from IncrementSet, also the refill of the shown window
void IncrementsOK(App& app);          // frmIncrem.Command1.Click
void IncrementsDefault(App& app);     // frmIncrem.Command3.Click
// The text the increments window shows for DEL27: the text its OK stored,
// or the general text of the number.
std::string Del27Text(const IncrementSet& inc);

// One DC switch of frmMiscParm: its box, variable name and label lines.
struct MiscParmSpec {
  const char* box;
  const char* name;
  std::vector<const char*> labels;  // "Label5", ... one per line
  const char* designText;
  int16 DCSwitches::*variable;  // the stored 16-bit switch; null for X Lamda (XLAMDA, a double)
};
const std::vector<MiscParmSpec>& MiscParmTable();
// The label texts by design name.
const std::vector<std::pair<const char*, const char*>>& MiscParmLabels();

void OpenMiscParmDialog(App& app);  // frmMain.MiscParms.Click
void FillMiscParmDialog(App& app);  // its boxes from DCSwitches, also the refill of the shown window
void MiscParmOK(App& app);          // frmMiscParm.Command1.Click

// The onClick of a DC settings dialog: a command button of `form` runs the
// action "form.control"; the clicks of its other controls run nothing.
std::function<void(const std::string&)> ButtonsToActions(App& app, const char* form);

// A double's general text when that reads back to the same value, else the
// shortest text that does.
std::string RoundTripText(double x);

}  // namespace vm

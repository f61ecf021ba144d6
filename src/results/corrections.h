// The corrections window frmIOparms (the last DC output's input-output
// table, eight rows, each with its Update) and the correlations window
// frmCorrel (the correlation matrix, 10 x 10 cells): their models, how they
// are filled from DCResults, and Update, which adds one row's correction to
// the model and rewrites that parameter's main-window field.
#pragma once
#include <string>

#include "common/store.h"
#include "params/fieldform.h"

namespace vm {
struct App;

constexpr int kCorrectionRows = 8;
constexpr int kCorrelationCells = 10;

// What Update changes for a parameter number: the main-window field and its
// text form (none for the spots and the per-curve values).
struct CorrectionTarget {
  int number = 0;
  const char* field = "";  // "" when the parameter has no main-window field
  FieldForm form;
};
// The target of parameter number 9..29; nullptr for any other number.
const CorrectionTarget* FindCorrectionTarget(int number);

// The factor that turns a row's DC units into the window's: degrees for the
// spot angles (1-3, 5-7), kelvin for T1 and T2 (19, 20), else 1.
double CorrectionUnitFactor(const Store& s, int number);

// The texts of one row of the corrections window.
struct CorrectionRowText {
  std::string name, number, curve, input, correction, stdDev, output;
  bool shown = false;  // a row numbered 0 (no table row) is hidden
};
CorrectionRowText CorrectionRow(const Store& s, int row);
// Text9 and Text10: the residual sums.
std::string ResidualSumText(double v);
// Text4 and Text5, the correction and the standard deviation: four decimals
// in six characters, and a value too large for them in a D form with two
// mantissa digits (" .12D+06").
std::string SixCharacterBoxText(double v);

// The variable that Update changes for a row, or nullptr when the row
// applies nothing (number 30, numbers outside 1..35, a spot A/B outside
// stars 1..2 or spots 1..10, a curve outside 1..5).
double* CorrectionVariable(Store& s, int row);

// frmIOparms.Command1.Click(row): adds the correction once (temperatures
// times 10000), rewrites the parameter's field (running its Change rules),
// marks the row "Done". Returns whether a value changed.
bool ApplyCorrection(App& app, int row);

// frmMain.Corrections.Click and frmMain.correlations.Click: fill and show
// the windows; nothing when no DC output name exists.
void ShowCorrections(App& app);
void ShowCorrelations(App& app);

// Designs of both windows, their buttons and Print menus, and the two
// Display DCO menu items.
void InstallResultWindows(App& app);

}  // namespace vm

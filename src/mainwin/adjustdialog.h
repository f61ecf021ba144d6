// The adjusted-parameter dialog frmAdjust: which parameters a DC run
// adjusts. Its opener ticks the keys that are "0"; OK checks the ticks
// against the model, stores them as AdjustKeys, colours the main window's
// labels and rebuilds AdjustedKeys/NumAdjusted.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

extern const char* const kAdjustForm;  // "frmAdjust"

// Registers the design of frmAdjust and the actions frmMain.Adjust,
// frmAdjust.Command1..3 and frmAdjust.Print.
void InstallAdjustDialog(App& app);

// One check box of the window: adjustment number (1..29, 31..35), box name
// and caption.
struct AdjustBox {
  int key;
  const char* name;
  const char* caption;
};
const std::vector<AdjustBox>& AdjustBoxTable();

void OpenAdjustDialog(App& app);  // frmMain.Adjust.Click
void FillAdjustDialog(App& app);  // its ticks from the keys, also the refill of the shown window
void AdjustOK(App& app);          // frmAdjust.Command1.Click
void AdjustCancel(App& app);      // frmAdjust.Command2.Click and Escape

// The first rule the ticks break, in number order, or "" when none does.
// ticked[n] for n = 1..35.
std::string AdjustRefusal(const Store& s, const std::vector<bool>& ticked);

// The most numbers AdjustedKeys takes.
constexpr int kMaxAdjusted = 15;

}  // namespace vm

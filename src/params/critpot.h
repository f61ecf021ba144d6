// Critical Roche potentials and the writers' potential check.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/store.h"

namespace vm {
struct App;

// One row of a fitted limit: Omega(q) = K q + M sqrt(q) + O for q up to `upTo`.
struct CritPotRow {
  double upTo;  // the row's break; the last row has no upper end
  double K, M, O;
};

// Inner and outer critical potentials as functions of the mass ratio q
// (synchronous rotation). Both need q >= 0; callers test that first, since
// a negative q has no critical potential (the result would be NaN).
double InnerCritPotential(double q);
double OuterCritPotential(double q);

// The four boxes of the critical-potentials window for q and the two
// potentials: inner, outer (first 7 characters of their number text) and the
// two fill factors (F6.4). All four empty when q is negative.
struct CritPotTexts {
  std::string inner, outer, fill1, fill2;
};
CritPotTexts CritPotWindowTexts(double q, double pot1, double pot2);

// The potential check on mp.MODE, mp.RM, mp.Potential1 and mp.Potential2.
// `adjust(star, value)` sets that star's potential to the inner critical
// value (the variable and its field); it may change mp further (the field's
// refresh reads the fields back). Returns the refusal message, or nothing
// when the file may be written.
std::optional<std::string> RunPotentialCheck(
    ModelParameters& mp, bool dcWriter, const std::function<void(int star, double value)>& adjust);

// Refresh of the critical potentials after an edit of q or a potential.
void UpdateCritPotentials(App& app);

// A potential that the check of MODE 4 to 6 sets to the inner critical value.
struct PotentialSet {
  int star;  // 1 or 2
  double value;
};
// The potential check of both parameter-file writers on mp, the values the
// save would store; it changes nothing, so that a refused save leaves the
// model as it was. False (after its message) when the file must not be
// written; otherwise `sets` holds what the writer applies once its file is
// written (ApplyPotentialSets).
bool CheckPotentials(App& app, const ModelParameters& mp, bool dcWriter, std::vector<PotentialSet>& sets);
// Sets each potential's variable and field (whose Change handling runs:
// mark and refresh); the field records the value behind its 7 characters.
void ApplyPotentialSets(App& app, const std::vector<PotentialSet>& sets);

// Registers the critical-potentials window's design and its actions
// ("frmMain.critpotls", "frmCritPots.Command1").
void InstallCritPot(App& app);
inline constexpr const char* kCritPotForm = "frmCritPots";

}  // namespace vm

#include "params/history.h"

#include <string>

#include "common/app.h"
#include "params/fieldform.h"
#include "params/fieldmap.h"

namespace vm {

const char* const kNothingToRevert =
    "Sorry, there is nothing to revert to: no previous parameters are kept yet.  A DC input file load keeps "
    "its parameters, and each standard DC run keeps the ones it ran with.";

namespace {

// The tracked scalars in the order of their adjustment numbers 9 to 29:
// each one's field and how the revert writes it. The variable is the one
// the field map binds to the field.
using namespace forms;
struct TrackedField {
  const char* control;
  FieldForm form;
};
constexpr TrackedField kFields[ParameterHistory::kScalars] = {
    {"Text35", F(10, 4)}, {"Text34", F(6, 3)},  {"Text30", F(13, 6)}, {"Text36", F(10, 4)},
    {"Text37", F(10, 4)}, {"Text13", F(10, 4)}, {"Text38", F(10, 4)}, {"Text39", F(9, 3)},
    {"Text40", F(7, 3)},  {"Text41", F(7, 3)},  {"Text42", F(7, 4)},  {"Text43", F(8, 4)},
    {"Text44", F(7, 3)},  {"Text45", F(7, 3)},  {"Text46", G(7)},     {"Text47", G(7)},
    {"Text48", F(10, 5)}, {"Text10", F(15, 6)}, {"Text11", G(8)},     {"Text12", D(12, 5)},
    {"Text31", D(12, 5)},
};

double& Scalar(ModelParameters& mp, int i) { return *DoubleVar(mp, kFields[i].control); }

// One pass over every tracked value: op(current, previous, older).
template <class Op>
void ForEachTracked(Store& s, Op op) {
  SpotTable& sp = s.spots;
  ParameterHistory& h = s.history;
  for (int star = 1; star <= 2; ++star)
    for (int k = 1; k <= 10; ++k) {
      op(sp.SpotLatitude[star][k], h.SpotLatPrev[star][k], h.SpotLatOlder[star][k]);
      op(sp.SpotLongitude[star][k], h.SpotLngPrev[star][k], h.SpotLngOlder[star][k]);
      op(sp.SpotRadius[star][k], h.SpotRadPrev[star][k], h.SpotRadOlder[star][k]);
      op(sp.SpotTempFactor[star][k], h.SpotTfPrev[star][k], h.SpotTfOlder[star][k]);
    }
  for (int i = 0; i < ParameterHistory::kScalars; ++i) op(Scalar(s.mp, i), h.prev[i], h.older[i]);
  CurveSettings& c = s.curves;
  for (int r = 1; r <= 7; ++r) {
    op(c.CurveL1[r], h.L1Prev[r], h.L1Older[r]);
    op(c.CurveL2[r], h.L2Prev[r], h.L2Older[r]);
    op(c.CurveX1[r], h.X1Prev[r], h.X1Older[r]);
    op(c.CurveX2[r], h.X2Prev[r], h.X2Older[r]);
  }
}

}  // namespace

void InitPrevParms(App& app) {
  ForEachTracked(app.s, [](double& cur, double& prev, double& older) {
    prev = cur;
    older = cur;
  });
  app.s.history.prevHeld = app.s.history.olderHeld = true;
}

void SaveParmHistory(App& app) {
  ForEachTracked(app.s, [](double& cur, double& prev, double& older) {
    older = prev;
    prev = cur;
  });
  ParameterHistory& h = app.s.history;
  h.olderHeld = h.prevHeld;
  h.prevHeld = true;
}

bool RevertParms(App& app) {
  Store& s = app.s;
  ParameterHistory& h = s.history;
  if (!h.olderHeld) {
    app.Message(kNothingToRevert);
    return false;
  }
  h.prevHeld = true;
  SpotTable& sp = s.spots;
  for (int star = 1; star <= 2; ++star)
    for (int k = 1; k <= 10; ++k) {
      sp.SpotLatitude[star][k] = h.SpotLatPrev[star][k] = h.SpotLatOlder[star][k];
      sp.SpotLongitude[star][k] = h.SpotLngPrev[star][k] = h.SpotLngOlder[star][k];
      sp.SpotRadius[star][k] = h.SpotRadPrev[star][k] = h.SpotRadOlder[star][k];
      sp.SpotTempFactor[star][k] = h.SpotTfPrev[star][k] = h.SpotTfOlder[star][k];
    }
  // Each field is written right after its variable: the Change handlers of
  // the potential and mass-ratio fields read the fields back into the
  // variables, so the order decides what those variables end with.
  for (int i = 0; i < ParameterHistory::kScalars; ++i) {
    double& var = Scalar(s.mp, i);
    var = h.older[i];
    h.prev[i] = h.older[i];
    app.main.SetNumberText(kFields[i].control, FieldText(kFields[i].form, var), var);
  }
  CurveSettings& c = s.curves;
  for (int r = 1; r <= 7; ++r) {
    c.CurveL1[r] = h.L1Prev[r] = h.L1Older[r];
    c.CurveL2[r] = h.L2Prev[r] = h.L2Older[r];
    c.CurveX1[r] = h.X1Prev[r] = h.X1Older[r];
    c.CurveX2[r] = h.X2Prev[r] = h.X2Older[r];
  }
  app.RefillShownWindows(windowdata::Spots | windowdata::Curves);
  return true;
}

void InstallHistory(App& app) {
  app.actions["frmMain.revert"] = [&app] { RevertParms(app); };
}

}  // namespace vm

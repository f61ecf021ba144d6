#include "params/history.h"

#include <string>

#include "common/app.h"
#include "common/numtext.h"
#include "params/fieldmap.h"

namespace vm {

namespace {

// The tracked scalars in the order of their adjustment numbers 9 to 29:
// each one's field and how the revert writes it. The variable is the one
// the field map binds to the field.
enum class Form { Fixed, Lead, DExp };
struct FieldForm {
  const char* control;
  Form form;
  int16 width, decimals;  // Lead: width = the number of characters kept
};
constexpr FieldForm kFields[ParameterHistory::kScalars] = {
    {"Text35", Form::Fixed, 10, 4}, {"Text34", Form::Fixed, 6, 3},  {"Text30", Form::Fixed, 13, 6},
    {"Text36", Form::Fixed, 10, 4}, {"Text37", Form::Fixed, 10, 4}, {"Text13", Form::Fixed, 10, 4},
    {"Text38", Form::Fixed, 10, 4}, {"Text39", Form::Fixed, 9, 3},  {"Text40", Form::Fixed, 7, 3},
    {"Text41", Form::Fixed, 7, 3},  {"Text42", Form::Fixed, 7, 4},  {"Text43", Form::Fixed, 8, 4},
    {"Text44", Form::Fixed, 7, 3},  {"Text45", Form::Fixed, 7, 3},  {"Text46", Form::Lead, 7, 0},
    {"Text47", Form::Lead, 7, 0},   {"Text48", Form::Fixed, 10, 5}, {"Text10", Form::Fixed, 15, 6},
    {"Text11", Form::Lead, 8, 0},   {"Text12", Form::DExp, 12, 5},  {"Text31", Form::DExp, 12, 5},
};

double& Scalar(ModelParameters& mp, int i) { return *DoubleVar(mp, kFields[i].control); }

std::string FieldText(const FieldForm& f, double v) {
  switch (f.form) {
    case Form::Fixed: return FormatFixed(v, f.width, f.decimals);
    case Form::Lead: return NumberText(v).substr(0, static_cast<size_t>(f.width));
    case Form::DExp: return FormatDExpV(v, f.width, f.decimals);
  }
  return {};
}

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
}

void SaveParmHistory(App& app) {
  ForEachTracked(app.s, [](double& cur, double& prev, double& older) {
    older = prev;
    prev = cur;
  });
}

void RevertParms(App& app) {
  Store& s = app.s;
  ParameterHistory& h = s.history;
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
    app.main.SetText(kFields[i].control, FieldText(kFields[i], var));
  }
  CurveSettings& c = s.curves;
  for (int r = 1; r <= 7; ++r) {
    c.CurveL1[r] = h.L1Prev[r] = h.L1Older[r];
    c.CurveL2[r] = h.L2Prev[r] = h.L2Older[r];
    c.CurveX1[r] = h.X1Prev[r] = h.X1Older[r];
    c.CurveX2[r] = h.X2Prev[r] = h.X2Older[r];
  }
}

void InstallHistory(App& app) {
  app.actions["frmMain.revert"] = [&app] { RevertParms(app); };
}

}  // namespace vm

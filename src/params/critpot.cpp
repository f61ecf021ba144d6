#include "params/critpot.h"

#include <cmath>
#include <limits>

#include "common/app.h"
#include "common/numtext.h"
#include "params/fieldmap.h"

namespace vm {

namespace {

constexpr double kNoBreak = std::numeric_limits<double>::infinity();

// The fitted coefficients, to full precision.
constexpr CritPotRow kInnerRows[5] = {
    {0.05, 1.61382772497517, 1.01395422460835, 1.48150847025388},
    {0.16, 1.11835231174268, 1.23876978855182, 1.45556761043375},
    {0.28, 0.968156478385169, 1.35895881062376, 1.43138322470368},
    {0.63, 0.928266845497837, 1.40504731677384, 1.41816389613194},
    {kNoBreak, 0.914951773337698, 1.42181269819429, 1.41326009706439},
};

constexpr CritPotRow kOuterRows[5] = {
    {0.05, 0.968753055978353, 1.0093389304634, 1.48175483445228},
    {0.18, 0.540175637097281, 1.20186866535839, 1.45974914068867},
    {0.25, 0.678175373892653, 1.0670957658226, 1.49225667479277},
    {0.59, 0.562970788170044, 1.16461229361676, 1.47234445857828},
    {kNoBreak, 0.675117982226176, 0.994748339975822, 1.53678243122132},
};

double Evaluate(const CritPotRow (&rows)[5], double q) {
  const double s = std::sqrt(q);
  // The first row whose break is not below q; a q on a break takes the lower row.
  for (const CritPotRow& r : rows)
    if (q <= r.upTo) return r.K * q + r.M * s + r.O;
  return rows[4].K * q + rows[4].M * s + rows[4].O;  // only for a NaN q
}

// The first 7 characters of the number text (leading blank included).
std::string First7(double x) { return NumberText(x).substr(0, 7); }
std::string Value7(double x) { return LTrim(First7(x)); }

bool Finite(double x) { return std::isfinite(x); }

const char kOuterDC[] =
    "  This would result in the star overflowing the outer envelope, which is unphysical.  Therefore, "
    "you need to raise potential Omega 1 -- consult the values on the Crit.Pot'ls page.";
const char kOuterLC[] =
    "  This would result in the star(s) overflowing the outer envelope, which is unphysical.  "
    "Therefore, you need to raise potential Omega 1 -- consult the values on the Crit.Pot'ls page.";
const char kMode3[] =
    "  This would give a detached system, contrary to your mode 3 (overcontact). Therefore, you need "
    "to lower potential Omega 1 - consult values on the Crit.Pot'ls page.";
const char kMode2[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 2 (detached).  "
    "Therefore, you need to raise potential Omega 1 - consult the values on the Crit.Pot'ls page.";
const char kMode4[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 4 (semidetached "
    "with star 1 filling its Roche lobe).  Therefore, you need to raise potential Omega 2 - consult the "
    "values on the Crit.Pot'ls page.";
const char kMode5[] =
    "  This would result in the star overfilling the Roche lobe, contrary to your mode 5 (semidetached "
    "with star 2 filling its Roche lobe).  Therefore, you need to raise potential Omega 1 - consult the "
    "values on the Crit.Pot'ls page.";

}  // namespace

double InnerCritPotential(double q) { return Evaluate(kInnerRows, q); }
double OuterCritPotential(double q) { return Evaluate(kOuterRows, q); }

CritPotTexts CritPotWindowTexts(double q, double pot1, double pot2) {
  CritPotTexts t;
  // No critical potential exists for a negative q: the boxes stay empty
  // rather than show figures computed from a NaN.
  if (!(q >= 0) || !Finite(q)) return t;
  const double inner = InnerCritPotential(q);
  const double outer = OuterCritPotential(q);
  t.inner = First7(inner);
  t.outer = First7(outer);
  double fill1 = 0, fill2 = 0;
  const double d = inner - outer;
  if (std::fabs(d) > 1e-10) {
    fill1 = (inner - pot1) / d;
    fill2 = (inner - pot2) / d;
  }
  if (Finite(fill1)) t.fill1 = FormatFixed(fill1, 6, 4);
  if (Finite(fill2)) t.fill2 = FormatFixed(fill2, 6, 4);
  return t;
}

std::optional<std::string> RunPotentialCheck(
    ModelParameters& mp, bool dcWriter, const std::function<void(int star, double value)>& adjust) {
  if (!(mp.RM >= 0) || !Finite(mp.RM)) {
    return "Sorry, the mass ratio M2/M1 (" + Value7(mp.RM) +
           ") is negative, and there are no critical potentials for it.  Please enter a mass ratio of "
           "0 or more before you save.";
  }
  const double inner = InnerCritPotential(mp.RM);
  const double outer = OuterCritPotential(mp.RM);
  const std::string P1 = Value7(mp.Potential1), P2 = Value7(mp.Potential2);
  const std::string In = Value7(inner), Out = Value7(outer);

  auto lower = [](int star, const std::string& p, const char* which, const std::string& limit) {
    return "The potential of Star " + std::to_string(star) + " (" + p + ") is less than the " + which +
           " critical potential (" + limit + ").";
  };

  // Near q = 0 the fitted inner limit lies below the outer one, or so
  // little above it that its field's seven characters fall below it: the
  // potential these modes set to the inner limit, read back from its field,
  // would fail the outer test of the next save.
  if (mp.MODE >= 4 && mp.MODE <= 6 && NumberValue(First7(inner)) < outer) {
    return "Sorry, the mass ratio M2/M1 (" + Value7(mp.RM) + ") is too small for mode " + std::to_string(mp.MODE) +
           ": its inner critical potential (" + In + ") does not lie above the outer one (" + Out +
           "), so no potential can fill the Roche lobe.  Please enter a larger mass ratio before you save.";
  }

  const char* outerText = dcWriter ? kOuterDC : kOuterLC;
  if (mp.Potential1 < outer) return lower(1, P1, "outer", Out) + outerText;
  if (mp.Potential2 < outer) return lower(2, P2, "outer", Out) + outerText;

  switch (mp.MODE) {
    case 1:
    case 3:
      if (mp.Potential1 > inner)
        return "The potentials of both Stars 1 & 2 (" + P1 +
               ") are greater than the inner critical potential (" + In + ")." + kMode3;
      break;
    case 2:
      if (mp.Potential1 < inner) return lower(1, P1, "inner", In) + kMode2;
      if (mp.Potential2 < inner) return lower(2, P2, "inner", In) + kMode2;
      break;
    case 4:
      if (std::fabs(mp.Potential1 - inner) > 1e-4) adjust(1, inner);
      if (mp.Potential2 < inner) return lower(2, P2, "inner", In) + kMode4;
      break;
    case 5:
      if (std::fabs(mp.Potential2 - inner) > 1e-4) adjust(2, inner);
      if (mp.Potential1 < inner) return lower(1, P1, "inner", In) + kMode5;
      break;
    case 6:
      if (std::fabs(mp.Potential1 - inner) > 1e-4) adjust(1, inner);
      if (std::fabs(mp.Potential2 - inner) > 1e-4) adjust(2, inner);
      break;
    default:
      break;  // -1, 0: the outer limit only
  }
  return std::nullopt;
}

namespace {

void DesignCritPots(FormModel& f) {
  f.SetCaption("Critical Potentials");
  f.AddLabel("Label1", "Critical Potentials");
  f.AddLabel("Label2", "These are a function of the mass ratio  M2/M1 on main sheet");
  f.AddLabel("Label3", "and are only given for F1 = F2  =  1.00 (synchronous rotation.)");
  f.AddLabel("Label4", "Omega i (inner)");
  f.AddLabel("Label5", "Omega o (outer)");
  f.AddLabel("Label6", "Fill factor* ");
  f.AddLabel("Label7", "Star 1");
  f.AddLabel("Label8", "Star 2");
  f.AddLabel("Label9", "*based on Potentials entered on main sheet");
  f.AddText("Text1", "");  // inner
  f.AddText("Text2", "");  // outer
  f.AddText("Text3", "");  // fill factor of star 1
  f.AddText("Text4", "");  // fill factor of star 2
  // The window's one button; its caption is kept as a label for the view.
  f.AddLabel("Command1", "OK");
}

}  // namespace

void InstallCritPot(App& app) {
  app.designs[kCritPotForm] = DesignCritPots;
  app.actions["frmMain.critpotls"] = [&app] {
    UpdateCritPotentials(app);
    app.Form(kCritPotForm).Show();
  };
  app.actions["frmCritPots.Command1"] = [&app] {
    app.HideForm(kCritPotForm);
  };
}

void UpdateCritPotentials(App& app) {
  ModelParameters& mp = app.s.mp;
  FormModel& m = app.main;
  // Each field into the variable the field map binds it to: a field that
  // code wrote gives the value it was written from. This runs at every
  // keystroke, so it refuses nothing; the writers do.
  auto read = [&mp, &m](const char* control) { *DoubleVar(mp, control) = FieldValue(m, control); };
  read("Text36");  // F1
  read("Text37");  // F2
  if (!(std::fabs(mp.F1 - 1) < 1e-4 && std::fabs(mp.F2 - 1) < 1e-4)) return;
  read("Text48");  // RM
  read("Text46");  // Potential1
  read("Text47");  // Potential2
  const CritPotTexts t = CritPotWindowTexts(mp.RM, mp.Potential1, mp.Potential2);
  // Writing the boxes creates the window (hidden) on first use.
  if (app.designs.count(kCritPotForm) == 0) InstallCritPot(app);
  FormModel& w = app.Form(kCritPotForm);
  w.SetText("Text1", t.inner);
  w.SetText("Text2", t.outer);
  w.SetText("Text3", t.fill1);
  w.SetText("Text4", t.fill2);
}

bool CheckPotentials(App& app, const ModelParameters& mp, bool dcWriter, std::vector<PotentialSet>& sets) {
  sets.clear();
  ModelParameters checked = mp;
  auto adjust = [&checked, &sets](int star, double value) {
    (star == 1 ? checked.Potential1 : checked.Potential2) = value;
    sets.push_back({star, value});
  };
  const std::optional<std::string> refusal = RunPotentialCheck(checked, dcWriter, adjust);
  if (refusal) {
    sets.clear();
    app.Message(*refusal);
    return false;
  }
  return true;
}

void ApplyPotentialSets(App& app, const std::vector<PotentialSet>& sets) {
  for (const PotentialSet& p : sets) {
    const char* control = p.star == 1 ? "Text46" : "Text47";
    *DoubleVar(app.s.mp, control) = p.value;
    app.main.SetNumberText(control, First7(p.value), p.value);
  }
}

}  // namespace vm

/*
 * Lets the user choose which parameters are fitted. The boxes are filled from AdjustKeys, where
 * "0" means adjusted and "1" held fixed, and the ticks stay in the window until OK. AdjustOK
 * collects them, tests them against the rules and the limit, and after both pass writes the keys,
 * the label colours of the main window and the list of adjusted numbers. One table of boxes drives
 * the design, the filling and the storing.
 */
#include "mainwin/adjustdialog.h"

#include <cmath>
#include <functional>

#include "mainwin/incremdialog.h"
#include "mainwin/mainwindow.h"

namespace vm {

const char* const kAdjustForm = "frmAdjust";

namespace {

const char* const kSpotAMissing =
    "Hey!  Spot A does not exist!.  Please make changes on the spots page or do not try to vary any Spot A "
    "parameters.";
const char* const kSpotBMissing =
    "Hey!  Spot B does not exist.  Please make changes on the spots page or do not try to vary any Spot B "
    "parameters.";

// A rule of one adjustment number: refuses a ticked box when `broken`.
struct AdjustRule {
  int key;
  // True means that the number cannot be adjusted with the data as it stands.
  std::function<bool(const Store&)> broken;
  const char* message;
};

bool NoRV(const Store& s) { return s.curves.NumRVCurves == 0; }
// A small tolerance stands for zero: 0.0000005 counts as circular, 0.00001 does not.
bool Circular(const Store& s) { return std::fabs(s.mp.E) < 1e-6; }
bool Phases(const Store& s) { return s.mp.JDPHS == 2; }
// The mode is captured by value, since the returned test outlives this call.
std::function<bool(const Store&)> InMode(int mode) {
  return [mode](const Store& s) { return s.mp.MODE == mode; };
}

// In number order; a number with several rules tests them in this order.
const std::vector<AdjustRule>& Rules() {
  // Spot A needs one spot and spot B two, so with SpotCount 1 the numbers 1 to 4 pass and 5 to 8
  // are refused. A number without an entry here is never refused.
  static const std::vector<AdjustRule> r = {
      {1, [](const Store& s) { return s.spots.SpotCount < 1; }, kSpotAMissing},
      {2, [](const Store& s) { return s.spots.SpotCount < 1; }, kSpotAMissing},
      {3, [](const Store& s) { return s.spots.SpotCount < 1; }, kSpotAMissing},
      {4, [](const Store& s) { return s.spots.SpotCount < 1; }, kSpotAMissing},
      {5, [](const Store& s) { return s.spots.SpotCount < 2; }, kSpotBMissing},
      {6, [](const Store& s) { return s.spots.SpotCount < 2; }, kSpotBMissing},
      {7, [](const Store& s) { return s.spots.SpotCount < 2; }, kSpotBMissing},
      {8, [](const Store& s) { return s.spots.SpotCount < 2; }, kSpotBMissing},
      {9, NoRV,
       "Hey!  No radial velocity curve has been loaded.  Please either load 1 or 2, or do not try to vary the "
       "semi-major axis."},
      {11, Circular,
       "Your eccentricity = 0.  Therefore you cannot vary the Argument of the Periastron; please fix."},
      {15, NoRV,
       "Hey!  No radial velocity curve has been loaded.  Please either load 1 or 2, or do not try to vary V "
       "gamma."},
      {20, InMode(1), "Hey!  You cannot adjust T2 in mode 1, where T2=T1.  Use mode 3 if you want to do this."},
      {23, InMode(4),
       "Jeepers!  You cannot adjust Potential 1 in mode 4 (semidetached with star 1 filling its Roche lobe."},
      {23, InMode(6),
       "Aw shucks!  You cannot adjust Potential 1 in mode 6 (double contact - both stars fill their Roche "
       "lobes)."},
      {24, [](const Store& s) { return s.mp.MODE == 1 || s.mp.MODE == 3; },
       "Hey!  In mode 1 or mode 3 -- both overcontact binary cases -- you cannot vary Potential 2, as it is tied "
       "to Potential 1."},
      {24, InMode(5),
       "Hey!  You cannot adjust Potential 2 in mode 5 (semidetached with star 2 filling its Roche lobe -- Algol "
       "case)."},
      {24, InMode(6),
       "Hey!  You cannot adjust Potential 2 in mode 6 (double contact - both stars fill their Roche lobes)."},
      {26, Phases, "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary HJDo.  Please change."},
      {27, Phases,
       "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary the period.  Please change."},
      {28, Phases,
       "You have selected JDPHS = 2 (phases).  Therefore, you cannot vary the dP/dt.  Please change."},
      {29, Circular, "Your eccentricity = 0.  Therefore you cannot vary dPer/dt; please fix."},
  };
  return r;
}

std::string TooManyMessage(int ticked) {
  return "Hey!  You have selected " + std::to_string(ticked) + " parameters, but Fixora can adjust at most " +
         std::to_string(kMaxAdjusted) + " at a time.  Please deselect some.";
}

void Design(FormModel& f) {
  f.SetCaption("Adjust");
  f.AddLabel("Label1", "Adjust Parameters");
  f.AddLabel("Label2", "A selected item means that the parameter will be adjusted to fit the data.");
  f.AddLabel("Label3", "Spot  A ---------");
  f.AddLabel("Label4", "Spot B ---------");
  f.AddLabel("Label5", "Orbital ----------");
  f.AddLabel("Label6", "Physical -------------------------------------------------------------");
  for (const AdjustBox& b : AdjustBoxTable()) f.AddCheck(b.name, b.caption);
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
  f.AddButton("Command3", "Increments");
  f.AddMenu("Print", "Print");
}

}  // namespace

// The key is the index into AdjustKeys and the name finds the check box. Captions cannot serve for
// that: 1 and 5 are both "Spot Latitude", told apart by the Spot A and Spot B headings. Number 30
// has no box.
const std::vector<AdjustBox>& AdjustBoxTable() {
  static const std::vector<AdjustBox> t = {
      {1, "Check1", "Spot Latitude"},
      {2, "Check2", "Spot Longitude"},
      {3, "Check3", "Spot Radius"},
      {4, "Check4", "Temperature Factor"},
      {5, "Check5", "Spot Latitude"},
      {6, "Check6", "Spot Longitude"},
      {7, "Check7", "Spot Radius"},
      {8, "Check8", "Temperature Factor"},
      {9, "Check9", "Semi-major Axis"},
      {10, "Check10", "Eccentricity"},
      {11, "Check11", "Arg. Periastron"},
      {12, "Check12", "F1 (star1 rotation)"},
      {13, "Check13", "F2 (star2 rotation)"},
      {14, "Check14", "Phase Shift"},
      {15, "Check15", "V gamma"},
      {16, "Check16", "Inclination"},
      {17, "Check17", "g1 (grav. darkening)"},
      {18, "Check18", "g2 (grav. darkening)"},
      {19, "Check19", "T1 (star 1 temperature)"},
      {20, "Check20", "T2 (star 2 temperature)"},
      {21, "Check21", "Star 1 albedo"},
      {22, "Check22", "Star 2 Albedo"},
      {23, "Check23", "Star 1 Potential"},
      {24, "Check24", "Star 2 Potential"},
      {25, "Check25", "M2 / M1"},
      {26, "Check26", "J.D. zero"},
      {27, "Check27", "Period"},
      {28, "Check28", "dP/ dt"},
      {29, "Check29", "dPer / dt"},
      {31, "Check31", "L1 (star 1 Luminosity)"},
      {32, "Check32", "L2 (star 2 Luminosity)"},
      {33, "Check33", "X1 (star 1 limb darkening)"},
      {34, "Check34", "X2 (star 2 limb darkening)"},
      {35, "Check35", "EL3 (Third Light)"},
  };
  return t;
}

// Returns the message of the first broken rule whose box is ticked, so the order of the rules
// decides what the user sees, or an empty string if none is broken. The vector is indexed by key
// and at() throws if it is too short; the rules reach up to 29.
std::string AdjustRefusal(const Store& s, const std::vector<bool>& ticked) {
  for (const AdjustRule& r : Rules())
    if (ticked.at(static_cast<size_t>(r.key)) && r.broken(s)) return r.message;
  return {};
}

// Refills on each opening, so ticks left from a cancelled visit give way to the stored keys.
// Choosing Adjust while the window is open resets its ticks too.
void OpenAdjustDialog(App& app) {
  app.Form(kAdjustForm).Show();
  FillAdjustDialog(app);
}

void FillAdjustDialog(App& app) {
  FormModel& f = app.Form(kAdjustForm);
  for (const AdjustBox& b : AdjustBoxTable())
    f.SetCheckValue(b.name, app.s.adjust.AdjustKeys[static_cast<size_t>(b.key)] == "0" ? kTicked : kUnticked);
}

void AdjustOK(App& app) {
  FormModel& f = app.Form(kAdjustForm);
  // 36 elements, so that keys 1 to 35 index it directly.
  std::vector<bool> ticked(36, false);
  int count = 0;
  for (const AdjustBox& b : AdjustBoxTable())
    if (f.Ticked(b.name)) {
      ticked[static_cast<size_t>(b.key)] = true;
      ++count;
    }
  // Every rule is checked before anything is stored: a refusal leaves the
  // keys, the labels and the adjusted list as they were.
  const std::string refusal = AdjustRefusal(app.s, ticked);
  if (!refusal.empty()) {
    app.Message(refusal);
    return;
  }
  // The limit also keeps the index into AdjustedKeys below from passing kMaxAdjusted.
  if (count > kMaxAdjusted) {
    app.Message(TooManyMessage(count));
    return;
  }
  AdjustSelection& a = app.s.adjust;
  for (const AdjustBox& b : AdjustBoxTable())
    a.AdjustKeys[static_cast<size_t>(b.key)] = ticked[static_cast<size_t>(b.key)] ? "0" : "1";
  // Having no box, 30 would otherwise keep a "0" it already had and be counted below as adjusted.
  a.AdjustKeys[30] = "1";
  // By the keys, whatever the mode: the window may have stayed open across a
  // switch to LC mode.
  for (const AdjustLabel& l : AdjustLabelTable())
    app.main.SetLabelColor(l.label, a.AdjustKeys[static_cast<size_t>(l.key)] == "0" ? kRed : kBlack);
  // Rebuilt from nothing, in ascending order from element 1. Ticks on 25, 9 and 16 give
  // NumAdjusted 3 and the numbers 9, 16, 25 in elements 1 to 3; the fill leaves zeros elsewhere,
  // so nothing of a longer earlier list survives.
  a.NumAdjusted = 0;
  a.AdjustedKeys.fill(0);
  for (int n = 1; n <= 35; ++n)
    if (a.AdjustKeys[static_cast<size_t>(n)] == "0")
      a.AdjustedKeys[static_cast<size_t>(++a.NumAdjusted)] = static_cast<int16>(n);
  f.Hide();
}

// Stores nothing; the refill in OpenAdjustDialog is what discards the ticks.
void AdjustCancel(App& app) {
  app.HideForm(kAdjustForm);
}

// The design is stored here and run later on the form it is given. The lambdas hold app by
// reference, so app must outlive them.
void InstallAdjustDialog(App& app) {
  app.designs[kAdjustForm] = [&app](FormModel& f) {
    Design(f);
    f.onClick = ButtonsToActions(app, kAdjustForm);
    // Escape on OK, on Cancel or on the window itself; the boxes take no keys.
    f.onKeyPress = [&app](const std::string& control, int key) {
      if (key == kKeyEscape && (control.empty() || control == "Command1" || control == "Command2")) AdjustCancel(app);
    };
  };
  auto& a = app.actions;
  a["frmMain.Adjust"] = [&app] { OpenAdjustDialog(app); };
  app.windowFills.push_back({kAdjustForm, windowdata::AdjustKeys, [&app] { FillAdjustDialog(app); }});
  a["frmAdjust.Command1"] = [&app] { AdjustOK(app); };
  a["frmAdjust.Command2"] = [&app] { AdjustCancel(app); };
  // Does not go through AdjustOK, so ticks not yet confirmed with OK are not in AdjustKeys at that
  // point.
  a["frmAdjust.Command3"] = [&app] { OpenIncrementsDialog(app); };
  a["frmAdjust.Print"] = [&app] { app.PrintWindow(kAdjustForm); };
}

}  // namespace vm

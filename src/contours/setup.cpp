/*
 * Keeps the contour set-up in the store and the set-up window's model in step, checks it, and
 * times one DC run to estimate the duration of the whole grid. Edits arrive through
 * ContourBoxChanged and ContourOptionClicked, which write the store; RefreshContourSetupWindow and
 * ContourSetupRule go the other way, and the boxes they write run their own rules in turn.
 * ContourTestClick saves the start state, runs the check, writes the input file and waits for the
 * run, then either shows the estimate or restores what it saved. Window updates go through
 * SetupForm, whose null result means that only the store changes.
 */
#include "contours/setup.h"

#include <cmath>
#include <cstdio>

#include "common/numtext.h"
#include "params/dcifile.h"
#include "params/readparms.h"
#include "platform/paths.h"
#include "platform/runner.h"

namespace vm {

namespace {

// The order matters: DeclareContourSetupControls captions the options by index, while
// ContourOptionClicked derives the code from the option's number. Entry k must therefore keep code
// k + 1, or a caption would name one parameter and its click would select another.
const ContourParam kParams[] = {
    {1, &ModelParameters::RM, "Text48", "Mass Ratio, q = M2/M1"},
    {2, &ModelParameters::XINCL, "Text39", "Inclination, i"},
    {3, &ModelParameters::TAVC, "Text43", "Temperature, T2"},
    {4, &ModelParameters::Potential1, "Text46", "Potential, Omega 1"},
};

// The window's model when the window exists.
FormModel* SetupForm(App& app) {
  // Existence is asked before Form is called, so callers must test the pointer before using it.
  return app.FormExists(kContourSetupForm) ? &app.Form(kContourSetupForm) : nullptr;
}

// NaN is handled first because it fails both range comparisons and would reach the cast, which is
// undefined for it. In-range values lose their fraction towards zero, so a caller that wants
// another rounding must apply it beforehand.
int16 Clip16(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 32767) return 32767;
  if (v <= -32768) return -32768;
  return static_cast<int16>(v);
}

// The refusal messages in CheckContourSetup spell this limit out as 201, so a change of the grid's
// size must be carried into their text too.
constexpr int kMaxGridPoints = ContourGrid::kSize;

}  // namespace

// The result points into the static table, so it stays valid and equal codes give equal addresses.
// FindContourAxes relies on that to detect the same parameter on both axes.
const ContourParam* FindContourParam(int code) {
  for (const ContourParam& p : kParams)
    if (p.code == code) return &p;
  return nullptr;
}

// Both outputs are assigned even when the result is false, and either may then be null; use them
// only after true.
bool FindContourAxes(App& app, const ContourParam*& x, const ContourParam*& y) {
  x = FindContourParam(app.s.contour.ContourXParam);
  y = FindContourParam(app.s.contour.ContourYParam);
  if (!x || !y) {
    app.Message("Sorry, you must select one parameter for X and one for Y.  Press any key ...");
    return false;
  }
  if (x == y) {
    app.Message("Sorry, you must select different parameters for X and Y.  Press any key ...");
    return false;
  }
  return true;
}

void DeclareContourSetupControls(FormModel& f) {
  f.SetCaption("Calculate Contour Data");
  // One pass makes a pair with the same caption: k = 1 gives Option2 for X and Option6 for Y, both
  // for the inclination.
  for (int k = 0; k < 4; ++k) {
    f.AddOption("Option" + std::to_string(k + 1), kParams[k].caption, "X");
    f.AddOption("Option" + std::to_string(k + 5), kParams[k].caption, "Y");
  }
  f.ShowOptionSelected("Option1");
  f.ShowOptionSelected("Option6");
  // Listed in box order, so entry k becomes the text of box k + 1: "0.7" is the delay in Text7 and
  // the last "1" the iterations in Text9.
  const char* texts[] = {"0.40", "0.42", "10", "60", "70", "10", "0.7", "10", "1"};
  for (int k = 0; k < 9; ++k) f.AddText("Text" + std::to_string(k + 1), texts[k]);
  const std::pair<const char*, const char*> labels[] = {
      {"Label1", "Minimum value"}, {"Label2", "Maximum value"}, {"Label3", "Number of points, M"},
      {"Label4", "Minimum value"}, {"Label5", "Maximum value"}, {"Label6", "Number of points, N"},
      {"Label7", "Calculate Data for the Contour Plot"}, {"Label15", "Time (s) for 1 run"},
      {"Label16", ""}, {"Label17", "HH:MM:SS"}, {"Label18", ""}, {"Label20", ""},
      {"Label21", "OR ...."}, {"Label23", "Min Wres"}, {"Label24", "Max Wres"}, {"Label25", ""},
      {"Label26", ""}, {"Label27", "THEN ...."}, {"Label29", "Delay (s)"},
      {"Label30", "Estimated time for full run"}, {"Label31", "Zoom factor"}, {"Label32", "# of Iterations"}};
  for (const auto& [name, caption] : labels) f.AddLabel(name, caption);
  f.SetLabelColor("Label7", kBlue);
  f.AddButton("Command1", "Test");
  f.AddButton("Command2", "Set Output File");
  f.AddButton("Command3", "Start Calcs");
  f.AddButton("Command4", "Load Data from File");
  f.AddButton("Command5", "Plot Contours");
  f.AddMenu("HelpContours", "Help");
}

// RoundInt16 gives no value for a number it cannot round into 16 bits; Clip16 then picks the
// nearer end, so "40000" becomes 32767.
int16 ContourRounded(const std::string& text) {
  const double v = NumberValue(text);
  if (auto n = RoundInt16(v)) return *n;
  return Clip16(v);
}

// The floor comes before the clip because the cast alone would round negatives up: "-0.5" gives -1
// here, not 0.
int16 ContourIntegerPart(const std::string& text) { return Clip16(std::floor(NumberValue(text))); }

// The sign is taken off by one recursive call, so the divisions below work on non-negative
// numbers: -5 gives "-0:00:05".
std::string FormatHMS(double t) {
  if (!std::isfinite(t)) return {};
  if (t < 0) return "-" + FormatHMS(-t);
  if (t >= 9e15) return {};  // beyond whole seconds in a double
  // For 36125.4 the total is 36125: 36125 / 3600 is 10 hours, the remaining 125 s give 2 minutes,
  // and 36125 % 60 leaves 5 seconds, so "10:02:05".
  const long long total = static_cast<long long>(std::floor(t));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%lld:%02lld:%02lld", total / 3600, total % 3600 / 60, total % 60);
  return buf;
}

double EstimateContourSeconds(const ContourSetup& c) {
  // The full grid has 201 x 201 = 40401 points, already too many for an int16. As an example of
  // the whole formula, a 3 s run with a 1 s delay, 10 x 10 points and 1 iteration gives 4 x 100 x
  // 7 = 2800 s, shown as 0:46:40.
  const long points = static_cast<long>(c.ContourM) * c.ContourN;
  return (static_cast<double>(c.ContourRunSeconds) + c.ContourDelay) * static_cast<double>(points) * 7.0 *
         c.ContourIterations;
}

void EstimateContourTime(App& app) {
  if (FormModel* f = SetupForm(app)) f->SetLabelCaption("Label16", FormatHMS(EstimateContourSeconds(app.s.contour)));
}

// Runs for program writes as well as typing, so it must not write the text back into the box. It
// reads leniently and refuses nothing; ContourBoxesHoldNumbers does the strict reading later. A
// box it does not know returns before anything is coloured.
void ContourBoxChanged(App& app, const std::string& box) {
  FormModel* f = SetupForm(app);
  if (!f || !f->HasText(box)) return;
  ContourSetup& c = app.s.contour;
  const std::string& t = f->Text(box);
  bool estimate = false;
  if (box == "Text1") {
    c.ContourXMin = NumberValue(t);
  } else if (box == "Text2") {
    c.ContourXMax = NumberValue(t);
  } else if (box == "Text3") {
    c.ContourM = ContourRounded(t);
    estimate = true;
  } else if (box == "Text4") {
    c.ContourYMin = NumberValue(t);
  } else if (box == "Text5") {
    c.ContourYMax = NumberValue(t);
  } else if (box == "Text6") {
    c.ContourN = ContourRounded(t);
    estimate = true;
  } else if (box == "Text7") {
    c.ContourDelay = NumberValue(t);
  } else if (box == "Text8") {
    c.ContourZoom = ContourIntegerPart(t);
  } else if (box == "Text9") {
    c.ContourIterations = ContourRounded(t);
    estimate = true;
  } else {
    return;
  }
  // The value is stored by now, so the estimate uses the new size or iteration count.
  if (estimate) EstimateContourTime(app);
  if (box != "Text7" && box != "Text8") f->SetColor(box, kBlue);
}

void ContourOptionClicked(App& app, const std::string& control) {
  for (int k = 1; k <= 8; ++k) {
    if (control != "Option" + std::to_string(k)) continue;
    // A reference to whichever axis the option belongs to, so the assignment below writes the
    // store directly: Option7 sets ContourYParam to 7 - 4 = 3.
    int16& code = k <= 4 ? app.s.contour.ContourXParam : app.s.contour.ContourYParam;
    code = static_cast<int16>(k <= 4 ? k : k - 4);
  }
}

void ResetContourTextColours(App& app) {
  if (FormModel* f = SetupForm(app))
    for (int k = 1; k <= 6; ++k) f->SetColor("Text" + std::to_string(k), kWindowText);
}

void ShowContourOutputName(App& app, const std::string& name) {
  // The name passed may be this very string, as when ContourSetupRule shows the kept name again;
  // assigning it to itself changes nothing.
  app.s.contour.ContourOutputName = name;
  if (FormModel* f = SetupForm(app)) f->SetLabelCaption("Label18", name);
}

void ShowContourWresRange(App& app) {
  if (FormModel* f = SetupForm(app)) {
    f->SetLabelCaption("Label25", FormatFixed(app.s.contourGrid.ContourWresMin, 10, 6));
    f->SetLabelCaption("Label26", FormatFixed(app.s.contourGrid.ContourWresMax, 10, 6));
  }
}

void ShowContourRunSeconds(App& app) {
  if (FormModel* f = SetupForm(app)) f->SetLabelCaption("Label20", NumberTextSingle(app.s.contour.ContourRunSeconds));
}

void SetContourButtonEnabled(App& app, const char* button, bool enabled) {
  if (FormModel* f = SetupForm(app)) f->SetButtonEnabled(button, enabled);
}

namespace {

// All options cleared, then X's and Y's selected (so their Click runs), and
// the boxes written with the store's values (Text7 and Text8 only when
// asked); each write runs the box's rule, which stores the value back, so
// all are read first.
void ShowSetupValues(FormModel& f, const ContourSetup& c, bool delayAndZoom) {
  for (int k = 1; k <= 8; ++k) f.ClearOption("Option" + std::to_string(k));
  // A code outside 1..4 selects no option, and FindContourAxes refuses it later. For Y, code 3
  // selects Option7.
  if (c.ContourXParam >= 1 && c.ContourXParam <= 4) f.SelectOption("Option" + std::to_string(c.ContourXParam));
  if (c.ContourYParam >= 1 && c.ContourYParam <= 4) f.SelectOption("Option" + std::to_string(c.ContourYParam + 4));
  // The order follows Text1 to Text9, so indexes 6 and 7, which the loop can leave out, are the
  // delay and the zoom.
  const double values[] = {c.ContourXMin,  c.ContourXMax,  static_cast<double>(c.ContourM),
                           c.ContourYMin,  c.ContourYMax,  static_cast<double>(c.ContourN),
                           c.ContourDelay, static_cast<double>(c.ContourZoom), static_cast<double>(c.ContourIterations)};
  for (int k = 0; k < 9; ++k)
    if (delayAndZoom || (k != 6 && k != 7)) f.SetText("Text" + std::to_string(k + 1), NumberText(values[k]));
}

}  // namespace

void RefreshContourSetupWindow(App& app) {
  FormModel* f = SetupForm(app);
  if (!f) {
    // The other values already lie in the store, so without a window the name is all there is to
    // carry over.
    app.s.contour.ContourOutputName = app.s.files.ContourDataFileName;
    return;
  }
  ShowSetupValues(*f, app.s.contour, false);
  ShowContourOutputName(app, app.s.files.ContourDataFileName);
  ShowContourWresRange(app);
}

void ContourSetupRule(App& app) {
  FormModel* f = SetupForm(app);
  if (!f) return;
  ContourSetup& c = app.s.contour;
  for (int k = 1; k <= 8; ++k) f->ClearOption("Option" + std::to_string(k));
  // The negated comparison also catches NaN, which a plain "less than 0.7" would let through.
  if (!(c.ContourDelay >= 0.7)) c.ContourDelay = 0.7;
  f->SetText("Text7", NumberText(c.ContourDelay));
  if (c.ContourDataPresent != kFalse) {
    ShowSetupValues(*f, c, true);
    // Blanking the name would leave the next grid run without its file.
    ShowContourOutputName(app, app.s.files.ContourDataFileName.empty() ? c.ContourOutputName
                                                                      : app.s.files.ContourDataFileName);
    ShowContourWresRange(app);
    return;
  }
  // The codes are stored here as well as by the option's click, so the store is right even if no
  // click handler is attached.
  c.ContourXParam = 1;
  f->SelectOption("Option1");
  c.ContourYParam = 2;
  f->SelectOption("Option6");
  f->SetButtonEnabled("Command1", true);
  f->SetButtonEnabled("Command2", false);
  f->SetButtonEnabled("Command3", false);
  // Read back from the box, so the store holds exactly the number the text shows.
  c.ContourDelay = NumberValue(f->Text("Text7"));
}

bool ContourBoxesHoldNumbers(App& app) {
  const FormModel* f = SetupForm(app);
  // With no boxes to read, the values already in the store are the ones that count.
  if (!f) return true;
  // The Test and the grid write the model at the grid's points: a typo
  // ("abc", "9o") is refused rather than taken as 0 or 9.
  const std::pair<const char*, const char*> boxes[] = {
      {"Text1", "Minimum X"}, {"Text2", "Maximum X"}, {"Text3", "M"},         {"Text4", "Minimum Y"},
      {"Text5", "Maximum Y"}, {"Text6", "N"},         {"Text9", "# of Iterations"}};
  for (const auto& [box, name] : boxes)
    if (const BoxNumber n = ReadBoxNumber(f->Text(box)); !n.ok()) {
      app.Message(BoxNumberProblem(name, f->Text(box), n));
      return false;
    }
  return true;
}

// The tests run from the boxes to the axes to the ranges and sizes, and the keys, variables and
// main-window fields are written only after the last one. A refusal therefore leaves those
// untouched, though the values read from the boxes stay in the store.
bool CheckContourSetup(App& app) {
  ContourSetup& c = app.s.contour;
  if (!ContourBoxesHoldNumbers(app)) return false;
  if (FormModel* f = SetupForm(app)) {
    // The boxes are read again here, so the store matches them even where no Change rule has run.
    c.ContourXMin = NumberValue(f->Text("Text1"));
    c.ContourXMax = NumberValue(f->Text("Text2"));
    c.ContourM = ContourRounded(f->Text("Text3"));
    c.ContourYMin = NumberValue(f->Text("Text4"));
    c.ContourYMax = NumberValue(f->Text("Text5"));
    c.ContourN = ContourRounded(f->Text("Text6"));
    c.ContourIterations = ContourRounded(f->Text("Text9"));
  }
  const ContourParam *x, *y;
  if (!FindContourAxes(app, x, y)) return false;
  auto fail = [&](const char* text) {
    app.Message(text);
    return false;
  };
  // Only the sizes the grid has room for.
  if (!(c.ContourXMin < c.ContourXMax)) return fail("Sorry, Minimum X must be less than the maximum X.  Press any key ...");
  // Negated, as for X, so equal ends and NaN are refused along with reversed ones.
  if (!(c.ContourYMin < c.ContourYMax)) return fail("Sorry, Minimum Y must be less than the maximum Y.  Press any key ...");
  if (c.ContourXMin < 0 || c.ContourYMin < 0) app.Message("Sorry, Min X or Min Y can never be negative.  Press any key ...");
  if (c.ContourM < 1) return fail("Sorry, M must be a positive number.  Press any key ...");
  if (c.ContourN < 1) return fail("Sorry, N must be a positive number.  Press any key ...");
  if (c.ContourM > kMaxGridPoints) return fail("Sorry, M can be at most 201.  Press any key ...");
  if (c.ContourN > kMaxGridPoints) return fail("Sorry, N can be at most 201.  Press any key ...");

  // The array has 36 entries and the keys count from 1, so entry 0 is left as it is.
  for (int k = 1; k <= 35; ++k) app.s.adjust.AdjustKeys[static_cast<size_t>(k)] = "1";
  // The variable and its main-window field are set together because the Test next reads the
  // parameters from the form; a stale field would undo the value set here.
  app.s.mp.*(x->var) = c.ContourXMin;
  app.main.SetNumberText(x->mainBox, NumberText(c.ContourXMin), c.ContourXMin);
  app.s.mp.*(y->var) = c.ContourYMin;
  app.main.SetNumberText(y->mainBox, NumberText(c.ContourYMin), c.ContourYMin);
  return true;
}

// The current file name changes before the write, so it stays changed after a failure;
// ContourTestClick puts the old one back. The caption follows only a successful write.
bool WriteContourInput(App& app, const std::string& name) {
  Store& s = app.s;
  s.files.DCIFileName = name;
  if (!WriteDCIFile(app, s.files.WorkDir, name)) return false;
  app.main.SetCaption("Velmora - " + name);
  return true;
}

ContourStartState SaveContourStartState(const App& app) {
  const Store& s = app.s;
  // The braces fill the members in declaration order, so a member added to ContourStartState must
  // be added here in the same place. The last one, values, starts empty and is filled below.
  ContourStartState state{s.files.DCIFileName, app.main.Caption(), s.adjust.AdjustKeys, s.mp, s.dc, app.main.Texts(), {}};
  for (const auto& [name, box] : state.fields)
    if (const std::optional<double> v = app.main.RecordedValue(name)) state.values[name] = *v;
  return state;
}

void RestoreContourStartState(App& app, const ContourStartState& state) {
  FormModel& m = app.main;
  // Each write runs the field's rules (a partner copy among them), so the
  // texts go back until none differs, then the marks, then the variables
  // the rules reloaded from the fields.
  for (int pass = 0; pass < 3; ++pass) {
    // The pass ends early once every text matches; the limit of three stops fields whose rules
    // keep rewriting each other from looping for ever.
    bool changed = false;
    for (const auto& [name, box] : state.fields)
      if (m.HasText(name) && m.Text(name) != box.text) {
        const auto v = state.values.find(name);
        if (v != state.values.end()) m.SetNumberText(name, box.text, v->second);
        else m.SetText(name, box.text);
        changed = true;
      }
    if (!changed) break;
  }
  for (const auto& [name, box] : state.fields) {
    if (!m.HasText(name)) continue;
    // The record too, where the text came back but the value behind it
    // changed (a lower end that shows as the loaded text).
    const auto v = state.values.find(name);
    if (v != state.values.end()) m.SetNumberText(name, box.text, v->second);
    else m.ForgetRecordedText(name);
    m.SetColor(name, box.color);
  }
  Store& s = app.s;
  s.mp = state.mp;
  s.dc = state.dc;
  s.adjust.AdjustKeys = state.keys;
  s.files.DCIFileName = state.dciFileName;
  m.SetCaption(state.caption);
}

void ContourTestClick(App& app) {
  Store& s = app.s;
  if (s.files.DCIFileName.empty()) {
    app.Message("Oops!  You need to load a .dci file first.");
    return;
  }
  // Taken before the check, because a passing check already overwrites the keys and the two grid
  // parameters.
  const ContourStartState before = SaveContourStartState(app);
  // Nothing needs restoring here: a refusing check returns before it touches anything the saved
  // state covers.
  if (!CheckContourSetup(app)) return;
  s.files.DCIFileName = "Contour.dci";
  s.adjust.AdjustKeys[20] = "0";  // the test run adjusts T2 alone
  // Timing a file that was not written would give an estimate of nothing.
  if (!ReadParmsFromForm(app) || !WriteContourInput(app, "Contour.dci")) {
    // Reached when either step refuses; the file is not written at all if the fields could not be
    // read.
    RestoreContourStartState(app, before);
    return;
  }
  const WaitedRun run =
      RunProgramAndWait(app, kDCProgram, JoinPath(s.files.WorkDir, "Contour.dci", s.files.StartDir),
                        JoinPath(s.files.WorkDir, "Contour.dco", s.files.StartDir), kContourTestTimeout);
  // T2 goes back to being held whatever the outcome; after a failed run the restore below replaces
  // all the keys with the saved ones anyway.
  s.adjust.AdjustKeys[20] = "1";
  // A run that failed times nothing: as after a refusal, the user's file
  // stays current, so the next save does not write Contour.dci.
  if (!run.ok) {
    RestoreContourStartState(app, before);
    app.Message("Sorry, the test run failed: " + run.problem + ".");
    return;
  }
  // The set-up check set every key to hold.
  app.RefillShownWindows(windowdata::AdjustKeys);
  // Stored before the two calls below, since both the label and the estimate read it from the
  // store.
  s.contour.ContourRunSeconds = static_cast<float>(run.seconds);
  ShowContourRunSeconds(app);
  EstimateContourTime(app);
  SetContourButtonEnabled(app, "Command1", false);
  SetContourButtonEnabled(app, "Command2", true);
}

}  // namespace vm

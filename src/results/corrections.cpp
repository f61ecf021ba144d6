/*
 * Carries the DC results from the store into two forms and, on a click, from the results into the
 * model. The boxes get text made from scaled copies of the numbers, while ApplyCorrection adds the
 * stored doubles, so rounding in the window does not reach the model. The CorrectionApplied flags
 * link the two directions: they set the button captions and block a second click until ReadDCO
 * clears them. InstallResultWindows registers the designs, refills and menu actions that lead
 * here.
 */
#include "results/corrections.h"

#include <algorithm>
#include <array>

#include "common/app.h"
#include "common/numtext.h"
#include "params/fieldmap.h"

namespace vm {

namespace {

using namespace forms;

const char* const kIOparms = "frmIOparms";
const char* const kCorrel = "frmCorrel";

// The whole number text, exponent included.
constexpr FieldForm kWholeText = G(64);

// Numbers 1 to 8 and 31 to 35 are absent because CorrectionVariable finds their values by star and
// spot or by curve. Keep the array size equal to the number of entries: a spare element would have
// number 0 and match an unused table row.
constexpr std::array<CorrectionTarget, 21> kTargets = {{
    {9, "Text35", F(8, 3)},   {10, "Text34", F(6, 3)},  {11, "Text30", F(7, 3)},  {12, "Text36", F(6, 3)},
    {13, "Text37", F(6, 3)},  {14, "Text13", F(8, 4)},  {15, "Text38", F(7, 3)},  {16, "Text39", F(7, 3)},
    {17, "Text40", F(6, 3)},  {18, "Text41", F(6, 3)},  {19, "Text42", F(7, 1)},  {20, "Text43", F(7, 1)},
    {21, "Text44", F(6, 3)},  {22, "Text45", F(6, 3)},  {23, "Text46", G(7)},     {24, "Text47", G(7)},
    {25, "Text48", F(8, 5)},  {26, "Text10", F(15, 6)}, {27, "Text11", G(8)},     {28, "Text12", kWholeText},
    {29, "Text31", D(12, 5)},
}};

const char* const kHeads[6] = {"No.", "Curve", "Input Parm.", "Correction", "Std.Dev.", "Output Parm."};

// The name array is indexed by the parameter number itself, so the 0 of an unused row gives an
// empty name.
std::string KeyName(const Store& s, int number) {
  if (number < 1 || number > 35) return {};
  return s.adjust.AdjustKeyNames[static_cast<size_t>(number)];
}

// Spot A (parameters 1..4) or spot B (5..8), when its star and number lie
// within the spot table.
double* SpotValue(Store& s, int number) {
  SpotTable& t = s.spots;
  const bool a = number <= 4;
  const int star = a ? t.SpotAStar : t.SpotBStar;
  const int spot = a ? t.SpotANumber : t.SpotBNumber;
  if (star < 1 || star > 2 || spot < 1 || spot > 10) return nullptr;
  // Both spots use the same order of four quantities. Number 6 belongs to spot B, and (6 - 1) % 4
  // = 1 selects its longitude.
  switch ((number - 1) % 4) {
    case 0: return &t.SpotLatitude[star][spot];
    case 1: return &t.SpotLongitude[star][spot];
    case 2: return &t.SpotRadius[star][spot];
    default: return &t.SpotTempFactor[star][spot];
  }
}

double* CurveValue(Store& s, int number, int curve) {
  if (curve < 1 || curve > 5) return nullptr;
  // Curve 1 is in row 3 and curve 5 in row 7. The DC output reader uses the same offset: it fills
  // rows 1 and 2 under IFVC1 and IFVC2 and the counted curves from row 3 on.
  const size_t r = static_cast<size_t>(curve + 2);
  CurveSettings& c = s.curves;
  switch (number) {
    case 31: return &c.CurveL1[r];
    case 32: return &c.CurveL2[r];
    case 33: return &c.CurveX1[r];
    case 34: return &c.CurveX2[r];
    default: return &c.CurveEL3[r];
  }
}

std::string ButtonCaption(const Store& s, int row) {
  return s.dcres.CorrectionApplied[static_cast<size_t>(row)] != 0 ? "Done" : "Update";
}

// The control names built here are looked up again by FillCorrections, SetRowShown and the click
// handler, so a renamed control must change in all of them.
void IOparmsDesign(FormModel& f) {
  f.SetCaption("I/O Parms");
  f.AddLabel("Label3", "Input/Output Parameters");
  f.SetLabelColor("Label3", 0x0000C0);
  for (int k = 1; k <= 6; ++k) f.AddLabel(ArrayName("Label1", k), kHeads[k - 1]);
  for (int i = 1; i <= kCorrectionRows; ++i) {
    f.AddLabel(ArrayName("Label2", i), "");
    for (int c = 1; c <= 6; ++c) f.AddText(ArrayName("Text" + std::to_string(c), i), "");
    f.AddButton(ArrayName("Command1", i), "Update");
  }
  f.AddLabel("Label4", "Sum(W*Res**2) - Input values");
  f.AddText("Text9", "");
  f.AddLabel("Label5", "Sum(W*Res**2) predicted");
  f.AddText("Text10", "");
  f.AddMenu("Print", "Print");
}

void CorrelDesign(FormModel& f) {
  f.SetCaption("Correlations");
  f.AddLabel("Label3", "Correlation Matrix");
  f.SetLabelColor("Label3", 0x800000);
  for (int k = 1; k <= kCorrelationCells; ++k) {
    f.AddLabel(ArrayName("Label1", k), "");
    f.AddLabel(ArrayName("Label2", k), "");
  }
  // The number in the name is the matrix column and the array index is the row, which
  // FillCorrelations relies on when it reads c[i][k].
  for (int k = 1; k <= kCorrelationCells; ++k)
    for (int i = 1; i <= kCorrelationCells; ++i) f.AddText(ArrayName("Text" + std::to_string(k), i), "");
  f.AddMenu("Print", "Print");
}

void SetRowShown(FormModel& w, int i, bool shown) {
  w.SetLabelVisible(ArrayName("Label2", i), shown);
  for (int c = 1; c <= 6; ++c) w.SetVisible(ArrayName("Text" + std::to_string(c), i), shown);
  w.SetButtonVisible(ArrayName("Command1", i), shown);
}

}  // namespace

const CorrectionTarget* FindCorrectionTarget(int number) {
  for (const CorrectionTarget& t : kTargets)
    if (t.number == number) return &t;
  return nullptr;
}

// Serves the display only. ApplyCorrection has its own 10000 for 19 and 20 and adds spot
// corrections as they were read, without DegPerRad.
double CorrectionUnitFactor(const Store& s, int number) {
  switch (number) {
    case 1: case 2: case 3: case 5: case 6: case 7: return s.DegPerRad;
    case 19: case 20: return 10000;
    default: return 1;
  }
}

// The row must be a valid index of the DCResults arrays; it is not tested here. All four values
// share one factor, so input, correction and output stay comparable across the row.
CorrectionRowText CorrectionRow(const Store& s, int row) {
  const DCResults& d = s.dcres;
  const size_t i = static_cast<size_t>(row);
  const int n = d.DCParamNumbers[i];
  const double f = CorrectionUnitFactor(s, n);
  CorrectionRowText t;
  t.name = KeyName(s, n);
  t.number = PadInt(d.DCParamNumbers[i], 1, " ");
  t.curve = PadInt(d.DCCurveNumbers[i], 2, " ");
  // Fixed point throughout: an exponent cut to the box's width would read
  // as a quite different number.
  t.input = FormatFixedNoExponent(d.DCInputValues[i] * f, 10, 7);
  t.correction = SixCharacterBoxText(d.DCCorrections[i] * f);
  t.stdDev = SixCharacterBoxText(d.DCStdDevs[i] * f);
  // 75 decimals: the value's own digits, as many as ten characters hold.
  t.output = FormatFixedNoExponent(d.DCNewValues[i] * f, 10, 75);
  // The reader zeroes rows 1 to 8 before it fills them, so a table of three lines leaves rows 4 to
  // 8 numbered 0 and hidden.
  t.shown = t.number != "0";
  return t;
}

std::string ResidualSumText(double v) { return FormatFixedNoExponent(v, 8, 5); }

std::string SixCharacterBoxText(double v) {
  // A D in the fixed-point result is the sign that the value did not fit and came back in exponent
  // form.
  const std::string t = FormatFixedNoExponent(v, 6, 4);
  // Six characters leave the exponent form no mantissa digit (" 0D+06" for
  // 123456.7): such a value takes the D form that the residual sums' eight
  // characters give, with two digits.
  return t.find('D') == std::string::npos ? t : FormatDExpV(v, 8, 2);
}

// Chooses by parameter number among the spot table, the curve arrays and the model field named in
// kTargets. The pointer refers into the store, so the caller owns nothing and must not keep it
// beyond the store's life.
double* CorrectionVariable(Store& s, int row) {
  if (row < 1 || row > kCorrectionRows) return nullptr;
  const size_t i = static_cast<size_t>(row);
  const int n = s.dcres.DCParamNumbers[i];
  if (n >= 1 && n <= 8) return SpotValue(s, n);
  if (n >= 31 && n <= 35) return CurveValue(s, n, s.dcres.DCCurveNumbers[i]);
  if (const CorrectionTarget* t = FindCorrectionTarget(n)) return DoubleVar(s.mp, t->field);
  return nullptr;
}

bool ApplyCorrection(App& app, int row) {
  Store& s = app.s;
  if (row < 1 || row > kCorrectionRows) return false;
  const size_t i = static_cast<size_t>(row);
  // Without this test a second click would add the same correction again.
  if (s.dcres.CorrectionApplied[i] != 0) return false;
  const int n = s.dcres.DCParamNumbers[i];
  double* var = CorrectionVariable(s, row);
  // The value changes first, because the field text is formatted from it; the unrounded number is
  // passed along with the text. For parameter 19 a stored correction of 0.0123 adds 123.
  if (var) {
    *var += s.dcres.DCCorrections[i] * (n == 19 || n == 20 ? 10000.0 : 1.0);
    if (const CorrectionTarget* t = FindCorrectionTarget(n))
      app.main.SetNumberText(t->field, FieldText(t->form, *var), *var);
    // The spots and the data sets have no main-window field: their dialogs show them.
    if (n >= 1 && n <= 8) app.RefillShownWindows(windowdata::Spots);
    else if (n >= 31 && n <= 35) app.RefillShownWindows(windowdata::Curves);
  }
  // The row is marked even when it has no variable: number 30 turns to "Done" with the model
  // unchanged, and only the false result tells the caller so. The caption is skipped when the form
  // does not exist, so a row can be applied without the window.
  s.dcres.CorrectionApplied[i] = kTrue;
  if (app.FormExists(kIOparms)) app.Form(kIOparms).SetButtonCaption(ArrayName("Command1", row), "Done");
  return var != nullptr;
}

namespace {

void FillCorrections(App& app) {
  const Store& s = app.s;
  FormModel& w = app.Form(kIOparms);
  w.SetCaption("I/O Parms - " + s.files.DCOFileName);
  for (int i = 1; i <= kCorrectionRows; ++i) {
    // Rows hidden by an earlier fill are shown again first, as the new results may use more of
    // them. Unused rows are hidden only after all texts are set.
    SetRowShown(w, i, true);
    w.SetButtonCaption(ArrayName("Command1", i), ButtonCaption(s, i));
  }
  std::array<bool, kCorrectionRows + 1> shown{};
  for (int i = 1; i <= kCorrectionRows; ++i) {
    const CorrectionRowText t = CorrectionRow(s, i);
    shown[static_cast<size_t>(i)] = t.shown;
    w.SetLabelCaption(ArrayName("Label2", i), t.name);
    // This order must match kHeads, since position c - 1 goes into column box Text c.
    const std::string texts[6] = {t.number, t.curve, t.input, t.correction, t.stdDev, t.output};
    for (int c = 1; c <= 6; ++c) w.SetText(ArrayName("Text" + std::to_string(c), i), texts[c - 1]);
  }
  w.SetText("Text9", ResidualSumText(s.dcres.DCWres));
  w.SetText("Text10", ResidualSumText(s.dcres.DCWresPredicted));
  for (int i = 1; i <= kCorrectionRows; ++i)
    if (!shown[static_cast<size_t>(i)]) SetRowShown(w, i, false);
}

void FillCorrelations(App& app) {
  const Store& s = app.s;
  FormModel& w = app.Form(kCorrel);
  w.SetCaption("Correlations - " + s.files.DCOFileName);
  const auto& c = s.dcres.Correlation;
  // The cells are already text, formatted by the reader, which clears all 100 before reading;
  // those beyond the adjusted parameters therefore appear empty.
  for (int k = 1; k <= kCorrelationCells; ++k)
    for (int i = 1; i <= kCorrelationCells; ++i)
      w.SetText(ArrayName("Text" + std::to_string(k), i), c[static_cast<size_t>(i)][static_cast<size_t>(k)]);
  for (int k = 1; k <= kCorrelationCells; ++k) {
    w.SetLabelCaption(ArrayName("Label1", k), "");
    w.SetLabelCaption(ArrayName("Label2", k), "");
  }
  // The reader accepts up to 15 adjusted parameters but the window has 10 heads: with 12 adjusted,
  // the first 10 are named.
  const int n = std::min<int>(s.adjust.NumAdjusted, kCorrelationCells);
  for (int i = 1; i <= n; ++i) {
    const std::string head = KeyName(s, s.adjust.AdjustedKeys[static_cast<size_t>(i)]);
    w.SetLabelCaption(ArrayName("Label1", i), head);
    w.SetLabelCaption(ArrayName("Label2", i), head);
  }
}

}  // namespace

// A failed ReadDCO puts back the name and results it found, so an earlier output can still be
// shown after it.
void ShowCorrections(App& app) {
  if (app.s.files.DCOFileName.empty()) return;
  app.Form(kIOparms).Show();
  FillCorrections(app);
}

void ShowCorrelations(App& app) {
  if (app.s.files.DCOFileName.empty()) return;
  app.Form(kCorrel).Show();
  FillCorrelations(app);
}

// Call once: a second call would append both fills again, while designs and actions are only
// replaced. The lambdas stored in app refer to app itself, so it must stay at the same address.
void InstallResultWindows(App& app) {
  // The Results tag is what ReadDCO passes to RefillShownWindows, so an open window takes up a new
  // output without being reopened.
  app.windowFills.push_back({kIOparms, windowdata::Results, [&app] { FillCorrections(app); }});
  app.windowFills.push_back({kCorrel, windowdata::Results, [&app] { FillCorrelations(app); }});
  app.designs[kIOparms] = [&app](FormModel& f) {
    IOparmsDesign(f);
    f.onClick = [&app](const std::string& control) {
      // The index is read from the clicked control's name. Values below 1 are ignored here, and
      // ApplyCorrection checks the upper bound.
      const int row = ArrayIndex(control, "Command1");
      if (row >= 1) ApplyCorrection(app, row);
    };
  };
  app.designs[kCorrel] = CorrelDesign;
  app.actions["frmMain.Corrections"] = [&app] { ShowCorrections(app); };
  app.actions["frmMain.correlations"] = [&app] { ShowCorrelations(app); };
  app.actions["frmIOparms.Print"] = [&app] { app.PrintWindow(kIOparms); };
  app.actions["frmCorrel.Print"] = [&app] { app.PrintWindow(kCorrel); };
}

}  // namespace vm

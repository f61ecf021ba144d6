/*
 * Two settings dialogs are built, filled and stored from tables here: a table row names a box, its
 * label and its design text, and the loops of design, fill and OK run over the rows. A button
 * click passes through the handler of ButtonsToActions to the action named after the window and
 * the button, which InstallIncremDialogs registers. The fills copy the stored values into the
 * boxes. The two OK functions go the other way through a local copy and write to the store only
 * after the last box has passed, so a refused entry leaves the stored values as they were and the
 * window open.
 */
#include "mainwin/incremdialog.h"

#include <charconv>
#include <optional>

#include "common/numtext.h"

namespace vm {

// The action keys in InstallIncremDialogs spell these two names out, while ButtonsToActions builds
// its key from the constant. Changing one without the other leaves the buttons without their
// actions.
const char* const kIncremForm = "frmIncrem";
const char* const kMiscParmForm = "frmMiscParm";

namespace {

// The blank before the dashes matters: IncrementsOK cuts the heading there to get the section's
// name for its message.
const char* const kStar1Spot = "Star 1 Spot --------";
const char* const kStar2Spot = " Star 2 Spot -------";
const char* const kOrbital = "Orbital ---------------";
const char* const kPhysical = "Physical ---------------------------------";

// Box number, increment number and index into DEL are the same k, so Box(14) is "Text14" and
// belongs to DEL[14].
std::string Box(int k) { return "Text" + std::to_string(k); }

void IncremDesign(FormModel& f) {
  f.SetCaption("Increments");
  f.AddLabel("Label1", "Increments");
  f.AddLabel("Label2", "The increments which Fixora will apply to the different parameters in the analysis.");
  f.AddLabel("Label3", "-- If they are made too large, they will cause systematic errors in the derivatives.");
  f.AddLabel("Label4", "-- If they are made too small, they will cause excessive noise from roundoff errors.");
  for (const auto& [name, caption] : IncrementSections()) f.AddLabel(name, caption);
  for (const IncrementSpec& i : IncrementTable()) {
    f.AddText(Box(i.k), i.defaultText);
    f.AddLabel(IncrementLabelName(i.k), i.label);
  }
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
  f.AddButton("Command3", "Default");
  f.AddMenu("Print", "Print");
}

void MiscDesign(FormModel& f) {
  f.SetCaption("Misc. Parms2");
  f.AddLabel("Label1", "Miscellaneous Parameters");
  for (const auto& [name, caption] : MiscParmLabels()) f.AddLabel(name, caption);
  for (const MiscParmSpec& m : MiscParmTable()) f.AddText(m.box, m.designText);
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
  f.AddMenu("Print", "Print");
}

// Cancel and Escape end here. No box is read, so the store keeps its values, and the fill at the
// next opening overwrites what was typed.
void Hide(App& app, const char* form) {
  app.HideForm(form);
}

}  // namespace

// The handler keeps a reference to app and the bare form pointer, so both must outlive the window;
// the callers pass the constants above. A click on Command1 of frmIncrem runs
// "frmIncrem.Command1".
std::function<void(const std::string&)> ButtonsToActions(App& app, const char* form) {
  return [&app, form](const std::string& control) {
    if (app.Form(form).Buttons().count(control)) app.Act(std::string(form) + "." + control);
  };
}

// The rows must cover each k from 1 to 27. IncrementsOK collects the values in an array that
// starts at zero and then copies all 27, so a k without a row would be stored as 0.
const std::vector<IncrementSpec>& IncrementTable() {
  static const std::vector<IncrementSpec> t = {
      {1, "Latitude of spot", kStar1Spot, "5.0"},    {2, "Long. of spot", kStar1Spot, "5.0"},
      {3, "Radius of spot", kStar1Spot, "3.0"},      {4, "Temp Factor", kStar1Spot, "0.03"},
      {5, "Latitude of spot", kStar2Spot, "5.0"},    {6, "Long. of spot", kStar2Spot, "5.0"},
      {7, "Radius of spot", kStar2Spot, "3.0"},      {8, "Temp. Factor", kStar2Spot, "0.03"},
      {9, "Eccentricity", kOrbital, "0.01"},         {10, "Periastron Long.", kOrbital, "0.10"},
      {11, "F1 (star1 rotation)", kPhysical, "0.01"}, {12, "F2 (star2 rotation)", kPhysical, "0.01"},
      {13, "Phase shift", kOrbital, "0.002"},        {14, "Inclination", kOrbital, "-1.0"},
      {15, "g1 (grav. dark)", kPhysical, "0.01"},    {16, "g2 (grav. dark)", kPhysical, "0.01"},
      {17, "T1 (temperature)", kPhysical, "0.01"},   {18, "T2 (temperature)", kPhysical, "0.01"},
      {19, "Albedo1", kPhysical, "0.01"},            {20, "Albedo 2", kPhysical, "0.01"},
      {21, "Potential 1", kPhysical, "0.01"},        {22, "Potential 2", kPhysical, "0.01"},
      {23, "M2 / M1", kPhysical, "0.01"},            {24, "L1 (light)", kPhysical, "0.01"},
      {25, "L2 (light)", kPhysical, "0.01"},         {26, "X1 (limb dark.)", kPhysical, "0.01"},
      {27, "X2 (limb dark.)", kPhysical, "0.01"},
  };
  return t;
}

const std::vector<std::pair<const char*, const char*>>& IncrementSections() {
  static const std::vector<std::pair<const char*, const char*>> s = {
      {"Label5", kStar1Spot}, {"Label6", kStar2Spot}, {"Label7", kOrbital}, {"Label8", kPhysical}};
  return s;
}

std::string IncrementLabelName(int k) { return ArrayName("Label9", k); }

// Once the flag is set the text wins over the number. Code that changes DEL[27] alone must also
// clear DEL27IsText, or the window goes on showing the old text.
std::string Del27Text(const IncrementSet& inc) { return inc.DEL27IsText ? inc.DEL27Text : GeneralText(inc.DEL[27]); }

void OpenIncrementsDialog(App& app) {
  app.Form(kIncremForm).Show();
  FillIncrementsDialog(app);
}

void FillIncrementsDialog(App& app) {
  FormModel& f = app.Form(kIncremForm);
  // Stops at 26 because box 27 may have to show a stored text instead of the number.
  for (int k = 1; k <= 26; ++k) f.SetText(Box(k), GeneralText(app.s.inc.DEL[static_cast<size_t>(k)]));
  f.SetText(Box(27), Del27Text(app.s.inc));
}

// Works in two passes: the boxes are read into v, then v is copied to DEL. The first box that
// fails ends the function with a message, before anything is stored.
void IncrementsOK(App& app) {
  FormModel& f = app.Form(kIncremForm);
  std::array<double, 28> v{};
  for (const IncrementSpec& i : IncrementTable()) {
    const std::string& text = f.Text(Box(i.k));
    // The whole text must read as a number; blanks around it are allowed.
    // An empty box is no increment: refused as well.
    BoxNumber n = ReadBoxNumber(text);
    // Overrides whatever ReadBoxNumber made of a blank box, so that the test below refuses it.
    // MiscParmOK has no such step and goes by ReadBoxNumber alone.
    if (Trim(text).empty()) n.kind = BoxNumberKind::NotANumber;
    if (!n.ok()) {
      // " Star 2 Spot -------" is trimmed and cut at the first blank followed by a dash, which
      // leaves "Star 2 Spot" for the message.
      const std::string section = Trim(i.section).substr(0, Trim(i.section).find(" -"));
      app.Message(BoxNumberProblem("increment " + std::to_string(i.k) + " (" + i.label + ", " + section + ")", text, n));
      return;
    }
    v[static_cast<size_t>(i.k)] = n.value;
  }
  for (int k = 1; k <= 27; ++k) app.s.inc.DEL[static_cast<size_t>(k)] = v[static_cast<size_t>(k)];
  // DEL27 keeps the text of its box, which the window shows again as typed.
  app.s.inc.DEL27IsText = true;
  app.s.inc.DEL27Text = f.Text(Box(27));
  f.Hide();
}

// Changes the boxes only. The defaults reach DEL when OK is pressed, and Cancel still drops them.
void IncrementsDefault(App& app) {
  FormModel& f = app.Form(kIncremForm);
  for (const IncrementSpec& i : IncrementTable()) f.SetText(Box(i.k), i.defaultText);
}

// The member pointer tells fill and OK which switch a row stands for. Both take a null pointer to
// mean XLAMDA, so a second double could not be added as another null row. The box name "Text11" is
// also tested in MiscParmOK for the range of nppl and must change in both places.
const std::vector<MiscParmSpec>& MiscParmTable() {
  static const std::vector<MiscParmSpec> t = {
      {"Text5", "IFDER", {"Label5"}, "1", &DCSwitches::IFDER},
      {"Text6", "IFM", {"Label6"}, "1", &DCSwitches::IFM},
      {"Text7", "IFR", {"Label7"}, "1", &DCSwitches::IFR},
      {"Text8", "X Lamda", {"Label8"}, "0.001", nullptr},
      {"Text9", "KDISK", {"Label9"}, "0", &DCSwitches::KDISK},
      {"Text10", "KO", {"Label10", "Label12", "Label13"}, "0", &DCSwitches::KO},
      {"Text11", "nppl", {"Label11"}, "5", &DCSwitches::NPPL},
  };
  return t;
}

// The names must match the label lists in MiscParmTable; KO, for example, uses Label10, Label12
// and Label13.
const std::vector<std::pair<const char*, const char*>>& MiscParmLabels() {
  static const std::vector<std::pair<const char*, const char*>> l = {
      {"Label5", "IFDER = If Derivatives, Equations and Residuals are to be printed out. (0,1)"},
      {"Label6", "IFM = If the Matrices are to be printed out.  (0=No; 1=Yes)"},
      {"Label7", "IFR = If stellar Radii are to be printed out.  (0=No; 1=Yes)"},
      {"Label8", "X Lamda = Marmquardt Lamda parameter.  (See documentation.)"},
      {"Label9", "KDISK = Scratch pad flag.   0 = No pad (OK);   1 = Use pad (NR - CRASHES!!)"},
      {"Label10", "KO = How to use scratch pad.  0 = Do the base set and stop (OK)."},
      {"Label12", "    1 = Read derivatives etc. which were written in a previous run (CRASHES)"},
      {"Label13", "    2 = Write the derivatives and residuals into a file for future use (NR)"},
      {"Label11", "nppl = Number of (data triplet) Points Per Line in the DCI file.  (1, 2, ... 5)"},
  };
  return l;
}

// MiscParmOK reads the box back even if the user never touched it. With a rounded text, pressing
// OK alone would change the stored value.
std::string RoundTripText(double x) {
  const std::string g = GeneralText(x);
  if (NumberValue(g) == x) return g;
  char buf[64];
  // The shortest form of a double fits easily into 64 characters. to_chars writes no terminating
  // zero, so the length has to come from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, x);
  return std::string(buf, r.ptr);
}

void OpenMiscParmDialog(App& app) {
  FillMiscParmDialog(app);
  app.Form(kMiscParmForm).Show();
}

void FillMiscParmDialog(App& app) {
  FormModel& f = app.Form(kMiscParmForm);
  DCSwitches& dc = app.s.dc;
  for (const MiscParmSpec& m : MiscParmTable()) {
    f.SetText(m.box, m.variable ? std::to_string(dc.*m.variable) : RoundTripText(dc.XLAMDA));
  }
}

// Starts from a copy of the stored switches, so members without a box here, such as NLC, IFVC1 and
// IFVC2, keep their values, and a refusal half way through stores nothing.
void MiscParmOK(App& app) {
  FormModel& f = app.Form(kMiscParmForm);
  DCSwitches next = app.s.dc;
  for (const MiscParmSpec& m : MiscParmTable()) {
    // A typo ("abc", "9o") is refused rather than stored as another switch.
    const BoxNumber read = ReadBoxNumber(f.Text(m.box));
    if (!read.ok()) {
      app.Message(BoxNumberProblem(m.name, f.Text(m.box), read));
      return;
    }
    const double value = read.value;
    // Leaves the loop body before the 16-bit conversion, so XLAMDA keeps its fraction.
    if (!m.variable) {
      next.XLAMDA = value;
      continue;
    }
    const std::optional<int16> n = RoundInt16(value);
    // nppl 0 leaves the DC input writer no points per line, a negative one
    // never ends its loop: 1 to 5 only, as the label says.
    if (std::string(m.box) == "Text11" && (!n || *n < 1 || *n > 5)) {
      app.Message("Hey!  nppl = " + GeneralText(value) +
                  " cannot be used: the DCI file takes 1, 2, 3, 4 or 5 points per line.  Please change it.");
      return;
    }
    // nppl gets here only with a usable value. An entry of 40000 for KO ends in this message,
    // while 40000 for nppl has already been answered with the 1 to 5 message.
    if (!n) {
      app.Message("Hey!  " + std::string(m.name) + " = " + GeneralText(value) +
                  " is out of range: it must lie between -32768 and 32767.  Please change it.");
      return;
    }
    next.*m.variable = *n;
  }
  app.s.dc = next;
  f.Hide();
}

void InstallIncremDialogs(App& app) {
  // The handlers are set inside the design function, so a window that is built anew gets its
  // controls and its handlers together.
  app.designs[kIncremForm] = [&app](FormModel& f) {
    IncremDesign(f);
    f.onClick = ButtonsToActions(app, kIncremForm);
    // Escape in the first box, on OK, on Cancel or on the window itself.
    f.onKeyPress = [&app](const std::string& control, int key) {
      if (key == kKeyEscape &&
          (control.empty() || control == "Text1" || control == "Command1" || control == "Command2"))
        Hide(app, kIncremForm);
    };
  };
  app.designs[kMiscParmForm] = [&app](FormModel& f) {
    MiscDesign(f);
    f.onClick = ButtonsToActions(app, kMiscParmForm);
  };
  auto& a = app.actions;
  a["frmIncrem.Command1"] = [&app] { IncrementsOK(app); };
  a["frmIncrem.Command2"] = [&app] { Hide(app, kIncremForm); };
  a["frmIncrem.Command3"] = [&app] { IncrementsDefault(app); };
  a["frmIncrem.Print"] = [&app] { app.PrintWindow(kIncremForm); };
  a["frmMain.MiscParms"] = [&app] { OpenMiscParmDialog(app); };
  // The second member names the data the fill reads, so that a command which rewrites them can
  // have the shown window filled again. A fill that begins to read other data needs its flag here
  // as well.
  app.windowFills.push_back({kIncremForm, windowdata::Increments, [&app] { FillIncrementsDialog(app); }});
  app.windowFills.push_back({kMiscParmForm, windowdata::Switches, [&app] { FillMiscParmDialog(app); }});
  a["frmMiscParm.Command1"] = [&app] { MiscParmOK(app); };
  a["frmMiscParm.Command2"] = [&app] { Hide(app, kMiscParmForm); };
  a["frmMiscParm.Print"] = [&app] { app.PrintWindow(kMiscParmForm); };
}

}  // namespace vm

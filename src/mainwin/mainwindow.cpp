/*
 * Declares the main window from tables and turns its events into changes of the store and of the
 * layout. An edited field goes to MainFieldChanged, which marks it and may copy it to the other
 * star's field; a list selection goes to MainListClicked, which stores the choice and shows or
 * hides dependent fields; the two options run LCSwitch or DCSwitch. InstallMainWindow has to run
 * before FormLoad, because FormLoad sets its starting state partly by selecting an option and list
 * entries and relies on their handlers. While FormLoading is set, list marks and the transfer of
 * DC values are held back. DCMode is the shared record of the current mode, and the menus, marks
 * and visible fields are derived from it.
 */
#include "mainwin/mainwindow.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <map>
#include <new>

#include "common/errors.h"
#include "common/numtext.h"
#include "help/help.h"
#include "params/critpot.h"
#include "params/fieldmap.h"
#include "platform/paths.h"
#include "platform/textfile.h"

namespace vm {

const char* const kTransferQuestion = "Transfer DC luminosities and limb darkening coefficients to LC?";

namespace {

const char* const kSettingsFileName = "Brannock2.ini";

struct BandEntry {
  const char* entry;
  const char* wavelength;
};
// Band n stands at index n - 1, and list positions and stored band numbers both count on that, so
// no row may be moved or dropped: band 7 is kBands[6] with 0.550. A row without a wavelength
// empties Text53 when it is chosen.
const std::array<BandEntry, 25> kBands = {{
    {"1: u", "0.350"},   {"2: v", "0.410"},   {"3: b", "0.467"},   {"4: y", "0.547"},
    {"5: U", "0.350"},   {"6: B", "0.440"},   {"7: V", "0.550"},   {"8: R", "0.700"},
    {"9: I", "0.900"},   {"10: J", "1.25"},   {"11: K", "2.20"},   {"12: L", "3.50"},
    {"13: M", "5.70"},   {"14: N", "10.2"},   {"15: Rc", "0.653"}, {"16: Ic", "0.789"},
    {"17:230", ""},      {"18:250", ""},      {"19:", ""},         {"20:290", ""},
    {"21:310", ""},      {"22:330", ""},      {"23:TyB", "0.420"}, {"24:TyV", "0.530"},
    {"25:HIP", ""},
}};

// Start-up selection of each list, in the order start-up fills them.
struct ListDefault {
  const char* control;
  int index;
};
// The indexes count from 0 and pass through the list handlers: Combo3 at 4 sets MODE to 3, Combo1
// at 1 sets JDPHS to 2, and Combo4 at 5 chooses band 6 with 0.440.
const std::array<ListDefault, 7> kListDefaults = {{
    {"Combo1", 1}, {"Combo2", 1}, {"Combo3", 4}, {"Combo4", 5}, {"Combo5", 0}, {"Combo6", 0}, {"Combo7", 0},
}};

// The index is the key number used in AdjustKeys, so 16 is the inclination. Entries 0 and 30 only
// hold their places.
const std::array<const char*, 36> kAdjustKeyNames = {
    "",        "SpLat A", "SpLng A", "SpRad A", "SpTmF A", "SpLat B", "SpLng B", "SpRad B", "SpTmF B",
    "SmAxis",  "Eccen",   "ArgPer",  "F1",      "F2",      "PfShift", "Vgamma",  "Inclin.", "g1",
    "g2",      "T1",      "T2",      "Alb 1",   "Alb 2",   "Pot'l 1", "Pot'l 2", "M2 / M1", "JDzero",
    "Period",  "dP/dt",   "dPer/dt", "       ", "L1",      "L2",      "x1",      "x2",      "EL3",
};

// Column at which the first field of DC input lines 1..18 ends.
constexpr std::array<int16, 19> kDCIFirstFieldWidth = {0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 3, 3, 3, 3, 3, 3, 3};
constexpr std::array<int16, 19> kOldDCIFirstFieldWidth = {0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 9, 9, 9, 9, 9, 9, 9};

// Slot k becomes DEL[k] and slot 0 is a filler. The order must follow the box numbers of the
// increments window, where 14, the negative one, is the inclination.
constexpr std::array<double, 28> kIncrements = {
    0,    5.0,  5.0,  3.0,  0.03, 5.0,  5.0,  3.0,  0.03, 0.01, 0.1,  0.1,  0.1,  0.002,
    -1.0, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01, 0.01,
};

// The modes in which paired fields of the two stars are kept equal. They are the two overcontact
// entries of Combo3, at positions 2 and 4.
bool Mode1or3(const App& app) { return app.s.mp.MODE == 1 || app.s.mp.MODE == 3; }

// Marks even while the form is loading, unlike MarkList. FormLoad therefore has to take back the
// mark on Text53 at its end.
void Mark(App& app, const std::string& control) { app.main.SetColor(control, kBlue); }

void MarkList(App& app, const std::string& control) {
  if (app.s.FormLoading != kTrue) app.main.SetListColor(control, kBlue);
}

void SetShown(App& app, std::initializer_list<const char*> controls, bool v) {
  for (const char* c : controls) app.main.SetVisible(c, v);
}
void SetEnabled(App& app, std::initializer_list<const char*> controls, bool v) {
  for (const char* c : controls) app.main.SetEnabled(c, v);
}

// The LC band fields from one data-set row of the DC curves; only y2 loses
// its leading blanks.
void WriteBandFieldsFromRow(App& app, int row) {
  // The row is the data-set row of the DC curves, not the number of the light curve: light curve 1
  // is row 3.
  const CurveSettings& c = app.s.curves;
  const size_t r = static_cast<size_t>(row);
  FormModel& m = app.main;
  // Each field keeps the value behind its three or four decimals.
  m.SetNumberText("Text54", FormatFixed(c.CurveL1[r], 10, 3), c.CurveL1[r]);
  m.SetNumberText("Text55", FormatFixed(c.CurveL2[r], 10, 3), c.CurveL2[r]);
  m.SetNumberText("Text56", FormatFixed(c.CurveX1[r], 7, 3), c.CurveX1[r]);
  m.SetNumberText("Text57", FormatFixed(c.CurveX2[r], 7, 3), c.CurveX2[r]);
  m.SetNumberText("Text58", FormatFixed(c.CurveY1[r], 7, 3), c.CurveY1[r]);
  m.SetNumberText("Text59", LTrim(FormatFixed(c.CurveY2[r], 7, 3)), c.CurveY2[r]);
  m.SetNumberText("Text60", FormatFixed(c.CurveEL3[r], 8, 4), c.CurveEL3[r]);
}

void BandListClicked(App& app) {
  // Without a selection the position is -1, which gives band 0, and BandWavelength answers that
  // with an empty text.
  const int band = app.main.ListIndex("Combo4") + 1;
  app.main.SetText("Text53", BandWavelength(band));
  MarkList(app, "Combo4");
  // The wavelength above follows the list in any case. The other band fields follow only after the
  // user has agreed to the transfer, and not during start-up.
  if (app.s.TransferDCToLC != kTrue || app.s.FormLoading != kFalse) return;
  // Light curves occupy rows 3..7; a count beyond five has no rows.
  const int curves = std::clamp<int>(app.s.curves.NumLCCurves, 0, 5);
  for (int k = 1; k <= curves; ++k) {
    // Light curve k is stored in row k + 2. If two curves have the same band the first one wins;
    // if none has it, the band fields stay as they are.
    if (app.s.curves.CurveBand[static_cast<size_t>(k + 2)] == band) {
      WriteBandFieldsFromRow(app, k + 2);
      return;
    }
  }
}

// The transfer of the LC switch: band list to light curve 1's band, then the
// seven LC band fields from row 3.
void TransferFirstLightCurve(App& app) {
  const int band = app.s.curves.CurveBand[3];
  // Band 0 (no light-curve data) leaves the list without a selection; a band
  // the list does not hold leaves the selection as it is.
  if (band >= 0 && band <= static_cast<int>(kBands.size())) app.main.SetListIndex("Combo4", band - 1);
  // Needed even after a band selection that may have filled these fields already: when the band
  // lies outside the list, no selection is made and this call alone does the transfer.
  WriteBandFieldsFromRow(app, 3);
}

void DeclareControls(App& app) {
  FormModel& m = app.main;
  for (const FieldSpec& f : MainFieldMap()) m.AddText(f.control, f.designText);
  for (const ListSpec& l : MainListMap()) {
    // The lists are declared without entries. FormLoad adds these later, just before it makes the
    // first selection.
    m.AddList(l.control);
    m.SetListText(l.control, l.designText);
  }
  // The common group name "mode" makes the two options one choice.
  m.AddOption("Option1", "LC (Light Curve synthesis)", "mode");
  m.AddOption("Option2", "DC (Differential Corrections)", "mode");
  for (const MenuSpec& s : MainMenuTable()) {
    m.AddMenu(s.name, s.caption);
    // A new item counts as enabled and unchecked, so only rows that differ from this are written.
    if (!s.enabled) m.SetMenuEnabled(s.name, false);
    if (s.checked) m.SetMenuChecked(s.name, true);
  }
  for (const LabelSpec& l : MainLabelTable()) m.AddLabel(l.name, l.caption);
  m.SetCaption("Velmora");
}

void RegisterDesigns(App& app) {
  app.designs["frmAbout"] = [](FormModel& f) {
    f.SetCaption("About");
    f.AddLabel("Title", "Velmora");
    f.AddLabel("Version", "Version 1.0  (revised December 2026)");
    f.AddLabel("Atmospheres", "This version uses the Brelloch model atmospheres.");
    f.AddLabel("Line", "");
    f.AddLabel("Freeware", "This program is freeware: you may pass it on freely.");
    f.AddLabel("Request", "Please report problems and send suggestions.");
    f.AddLabel("Contact", "Where to send them is given in the README file that comes with the program.");
  };
  app.designs["frmMessage"] = [](FormModel& f) {
    f.SetCaption("Form1");
    f.AddLabel("Label1", "Error!");
    f.AddLabel("Label2", "");
    f.AddLabel("Label3", "");
    f.AddLabel("Label4", "");
  };
}

void RegisterActions(App& app) {
  auto& a = app.actions;
  // As the user's click: the switch runs only when the option becomes
  // selected, so the option shown and the mode never disagree.
  a["frmMain.Option1"] = [&app] { app.main.SelectOption("Option1"); };
  a["frmMain.Option2"] = [&app] { app.main.SelectOption("Option2"); };
  for (const char* item : {"Star1Rad", "Star1Conv", "Star2Rad", "Star2Conv"}) {
    std::string name = item;
    // The action runs long after the loop has ended, so it keeps its own copy of the item's name.
    a["frmMain." + name] = [&app, name] { RadConvClick(app, name); };
  }
  a["frmMain.Exit"] = [&app] { ExitCommand(app); };
  // One About window: showing it again while it exists opens no second one.
  a["frmMain.About"] = [&app] { app.Form("frmAbout").Show(); };
  // Does nothing as long as no design is registered under this name, since the form could not be
  // built.
  a["frmMain.Contour"] = [&app] {
    if (app.designs.count("frmCalcContourData")) app.Form("frmCalcContourData").Show();
  };
  a["frmMessage.Command1"] = [&app] {
    app.HideForm("frmMessage");
  };
}

// Returns 0 or an error number and lets no standard exception out, so ExitCommand can report the
// failure and still end the program. The file has four lines: the work directory in quotes, then
// three plot settings as numbers.
int WriteSettings(App& app) {
  const Store& s = app.s;
  std::vector<std::string> lines = {
      "\"" + s.files.WorkDir + "\"",
      std::to_string(s.plot.JoinPoints),
      std::to_string(s.plot.GridLines),
      std::to_string(s.plot.PlotColour),
  };
  try {
    // A link planted as the settings file is replaced, never written through.
    WriteLinesAtomic(SettingsFilePath(app), lines, "\r\n", false, LinkRule::Replace);
  } catch (const FileError& e) {
    return e.number();
  } catch (const std::bad_alloc&) {
    // Must stand before the handler for std::exception, which is the base class of bad_alloc and
    // would turn this case into a device error.
    return err::OutOfMemory;
  } catch (const std::exception&) {
    return err::DeviceIO;
  }
  return 0;
}

}  // namespace

// Takes the band number counted from 1, so 15 gives "0.653". The reference points to a static
// string and stays valid for the whole run.
const std::string& BandWavelength(int band) {
  static const std::vector<std::string> texts = [] {
    std::vector<std::string> t;
    for (const auto& b : kBands) t.emplace_back(b.wavelength);
    return t;
  }();
  static const std::string none;
  // A number outside the table gives the same empty text as a band without a wavelength, so a
  // caller cannot tell the two apart.
  if (band < 1 || band > static_cast<int>(texts.size())) return none;
  return texts[static_cast<size_t>(band - 1)];
}

const std::vector<std::string>& BandListEntries() {
  static const std::vector<std::string> e = [] {
    std::vector<std::string> t;
    for (const auto& b : kBands) t.emplace_back(b.entry);
    return t;
  }();
  return e;
}

// The order of the entries carries meaning, because MainListClicked computes the stored value from
// the position: MPAGE is position + 1, MODE is position - 1. A new entry can only be added at the
// end without shifting the others. An unknown control gets an empty list.
const std::vector<std::string>& ListEntries(const std::string& control) {
  static const std::map<std::string, std::vector<std::string>> lists = {
      {"Combo1", {"1: JD", "2: phase"}},
      {"Combo2", {"1:linear", "2: Log", "3: SqRt"}},
      {"Combo3",
       {"-1: X-ray binary", "0: no constraints", "1:overcon,T1=T2", "2: detached", "3:overcon,adj T2",
        "4: semidetached", "5: semidet-Algol", "6:double contact"}},
      {"Combo4", BandListEntries()},
      {"Combo5", {"1:LC", "2:RV"}},
      {"Combo6", {"1: simple", "2:detailed"}},
      {"Combo7", {"0: no", "1:yes"}},
  };
  static const std::vector<std::string> none;
  auto it = lists.find(control);
  return it == lists.end() ? none : it->second;
}

// Ties a label to the control it describes. FindLabelFor takes the first row that names a control,
// so a control should appear once.
const std::vector<LabelSpec>& MainLabelTable() {
  static const std::vector<LabelSpec> t = {
      {"Label01", "mpage", "Combo5", 1},         {"Label02", "nref", "Text02", 2},
      {"Label03", "mref", "Combo6", 3},          {"Label04", "ifsmv1", "Text04", 4},
      {"Label05", "ifsmv2", "Text05", 5},        {"Label06", "icor1", "Text06", 6},
      {"Label07", "icor2", "Text07", 7},         {"Label08", "Limb dark", "Combo2", 8},
      {"Label09", "JDPHS", "Combo1", 9},         {"Label10", "J.D. zero", "Text10", 10},
      {"Label11", "Period", "Text11", 11},       {"Label12", "dP/dt", "Text12", 12},
      {"Label13", "Ph.shift", "Text13", 13},     {"Label14", "fract. sd.", "Text14", 14},
      {"Label15", "noise", "Combo7", 15},        {"Label16", "seed", "Text16", 16},
      {"Label17", "JD start", "Text17", 17},     {"Label18", "JD stop", "Text18", 18},
      {"Label19", "JD incr", "Text19", 19},      {"Label20", "Ph. start", "Text20", 20},
      {"Label21", "Ph. stop", "Text21", 21},     {"Label22", "Ph. incr.", "Text22", 22},
      {"Label23", "Ph. norm.", "Text23", 23},    {"Label24", "MODE", "Combo3", 24},
      {"Label25", "IPB", "Text25", 25},          {"Label26", "IFAT1", "Text26", 26},
      {"Label27", "IFAT2", "Text27", 27},        {"Label28", "N1", "Text28", 28},
      {"Label29", "N2", "Text29", 29},           {"Label30", "Arg.Per.", "Text30", 30},
      {"Label31", "dPer/dt", "Text31", 31},      {"Label32", "THE", "Text32", 32},
      {"Label33", "V unit (km/s)", "Text33", 33}, {"Label34", "eccen.", "Text34", 34},
      {"Label35", "s.m. axis", "Text35", 35},    {"Label36", "F1", "Text36", 36},
      {"Label37", "F2", "Text37", 37},           {"Label38", "Vgamma", "Text38", 38},
      {"Label39", "Inclination", "Text39", 39},  {"Label40", "g1", "Text40", 40},
      {"Label41", "g2", "Text41", 41},           {"Label42", "T1 (°K)", "Text42", 42},
      {"Label43", "T2 (°K)", "Text43", 43},      {"Label44", "Alb.1", "Text44", 44},
      {"Label45", "Alb.2 ", "Text45", 45},       {"Label46", "Pot'l 1", "Text46", 46},
      {"Label47", "Pot'l 2", "Text47", 47},      {"Label48", "M2 / M1", "Text48", 48},
      {"Label49", "x1(bol)", "Text49", 49},      {"Label50", "x2(bol)", "Text50", 50},
      {"Label51", "y1(bol)", "Text51", 51},      {"Label52", "y2(bol)", "Text52", 52},
      {"Label53", "WaveL (µm)", "Text53", 53},   {"Label54", "L1", "Text54", 54},
      {"Label55", "L2", "Text55", 55},           {"Label56", "x1", "Text56", 56},
      {"Label57", "x2", "Text57", 57},           {"Label58", "y1", "Text58", 58},
      {"Label59", "y2", "Text59", 59},           {"Label60", "el 3", "Text60", 60},
      {"Label61", "opsf", "Text61", 61},         {"Label62", "m zero", "Text62", 62},
      {"Label63", "factor", "Text63", 63},       {"Label1", "ISYM", "Text1", 64},
      {"Label2", "N1L", "Text2", 65},            {"Label3", "N2L", "Text3", 66},
      {"Label4", "[M/H]", "Text4", 96},          {"Label5", "band", "Combo4", 95},
  };
  return t;
}

// The pointer leads into the static table and must not be freed. It is null for a control without
// a label, such as Option1, so test it before use.
const LabelSpec* FindLabelFor(const std::string& control) {
  for (const LabelSpec& l : MainLabelTable())
    if (control == l.control) return &l;
  return nullptr;
}

// Pairs an adjustment key with the label that turns red, for example key 16 with Label39, the
// inclination. Keys 31 to 34 are missing because the data files window marks them on its column
// headings; keys 1 to 8 belong to the spots and have no label here.
const std::vector<AdjustLabel>& AdjustLabelTable() {
  static const std::vector<AdjustLabel> t = {
      {9, "Label35"},  {10, "Label34"}, {11, "Label30"}, {12, "Label36"}, {13, "Label37"}, {14, "Label13"},
      {15, "Label38"}, {16, "Label39"}, {17, "Label40"}, {18, "Label41"}, {19, "Label42"}, {20, "Label43"},
      {21, "Label44"}, {22, "Label45"}, {23, "Label46"}, {24, "Label47"}, {25, "Label48"}, {26, "Label10"},
      {27, "Label11"}, {28, "Label12"}, {29, "Label31"}, {35, "Label60"},
  };
  return t;
}

// The name is also the second half of the action key, so "Exit" runs "frmMain.Exit". The five top
// menus that start disabled are those SetModeLayout enables in DC mode; a further menu for DC mode
// only has to be entered in both places.
const std::vector<MenuSpec>& MainMenuTable() {
  // name, parent, caption, shortcut, enabled, checkable, checked, separator before
  static const std::vector<MenuSpec> t = {
      {"File", "", "&File", "", true, false, false, false},
      {"LoadLCI", "File", "Load LCI File ...", "", true, false, false, false},
      {"SaveLCI", "File", "Save LCI File ...", "", true, false, false, false},
      {"LoadDCI", "File", "Load DCI File ...", "", true, false, false, false},
      {"SaveDCI", "File", "Save DCI File ...", "", true, false, false, false},
      {"Save", "File", "&Save File", "Ctrl+S", true, false, false, true},
      {"Print", "File", "&Print", "", true, false, false, true},
      {"Exit", "File", "E&xit", "", true, false, false, true},
      {"RadConv", "", "Rad/Conv", "", true, false, false, false},
      {"Star1Rad", "RadConv", "Star1 Radiative", "", true, true, false, false},
      {"Star1Conv", "RadConv", "Star1 Convective", "", true, true, false, false},
      {"Star2Rad", "RadConv", "Star2 Radiative", "", true, true, false, true},
      {"Star2Conv", "RadConv", "Star2 Convective", "", true, true, false, false},
      {"critpotls", "", "Crit.Pot'ls", "", true, false, false, false},
      {"Spots", "", "Spots", "", true, false, false, false},
      {"Adjust", "", "Adjust", "", false, false, false, false},
      {"Data", "", "Datafiles", "", false, false, false, false},
      {"MiscParms", "", "Misc.", "", false, false, false, false},
      {"RunSolvora", "", "Run LC", "", true, false, false, false},
      {"RunStandard", "RunSolvora", "Standard", "", true, false, false, false},
      {"RunCustom", "RunSolvora", "Custom", "", true, false, false, false},
      {"Display", "", "Display LCO", "", true, false, false, false},
      {"Standard", "Display", "&Standard", "", true, false, false, false},
      {"Custom", "Display", "&Custom", "", true, false, false, false},
      {"LoadtheDCO", "", "Load DCO", "", false, false, false, false},
      {"StandardDCO", "LoadtheDCO", "Standard", "", true, false, false, false},
      {"CustomDCO", "LoadtheDCO", "Custom", "", true, false, false, false},
      {"DisplayDCO", "", "Display DCO", "", false, false, false, false},
      {"correlations", "DisplayDCO", "Correlations", "", true, false, false, false},
      {"Corrections", "DisplayDCO", "Corrections to Parameters", "", true, false, false, false},
      {"revert", "DisplayDCO", "Revert to Previous Parms", "", true, false, false, true},
      {"Contour", "", "Contours", "", true, false, false, false},
      {"Help", "", "&Help", "", true, false, false, false},
      {"HelpIntro", "Help", "Intro", "", true, false, false, false},
      {"HelpModes", "Help", "Modes", "", true, false, false, false},
      {"HelpLCIfiles", "Help", "Edit LCI files", "", true, false, false, false},
      {"HelpDCIfiles", "Help", "Edit DCI Files", "", true, false, false, false},
      {"HelpRunSolvora", "Help", "Run Solvora", "", true, false, false, false},
      {"HelpDisplayLCO", "Help", "Display LCO", "", true, false, false, false},
      {"HelpLoadDCO", "Help", "Load DCO", "", true, false, false, false},
      {"HelpDisplayDCO", "Help", "Display DCO", "", true, false, false, false},
      {"HelpReferences", "Help", "References", "", true, false, false, false},
      {"About", "Help", "&About", "", true, false, false, true},
  };
  return t;
}

// The controls are declared before the handlers are connected, so the design texts do not count as
// edits.
void InstallMainWindow(App& app) {
  DeclareControls(app);
  app.main.onChange = [&app](const std::string& control) { MainFieldChanged(app, control); };
  app.main.onClick = [&app](const std::string& control) {
    if (control == "Option1") LCSwitch(app);
    else if (control == "Option2") DCSwitch(app);
    else if (app.main.HasList(control)) MainListClicked(app, control);
  };
  RegisterDesigns(app);
  RegisterActions(app);
}

void ShowModeMarks(App& app, int16 mode) {
  ShowAdjustMarks(app, mode);
  app.main.SetMenuCaption("RunSolvora", mode != kFalse ? "Run DC" : "Run LC");
}

// Brings the option, the adjustment marks and the run menu back in line with DCMode and returns at
// once if option and caption already agree. It does not call SetModeLayout, so the visible fields
// are left alone.
void ShowModeInStep(App& app) {
  FormModel& m = app.main;
  const bool dc = app.s.DCMode != kFalse;
  const char* option = dc ? "Option2" : "Option1";
  if (m.Option(option).value && m.Menu("RunSolvora").caption == (dc ? "Run DC" : "Run LC")) return;
  m.ShowOptionSelected(option);
  ShowModeMarks(app, app.s.DCMode);
}

// The mode changes only after the transfer question is settled. Cancel leaves DCMode, layout and
// fields untouched, while Yes also stays in force afterwards: later band selections go on fetching
// the matching light curve.
void LCSwitch(App& app) {
  Store& s = app.s;
  // Cleared first, since a Cancel from an earlier switch would otherwise block this one.
  s.TransferCancelled = kFalse;
  if (!s.files.DCIFileName.empty()) {
    // Without a question service nothing may be overwritten unasked.
    const TransferAnswer answer = app.questions ? app.questions->AskTransfer() : TransferAnswer::Cancel;
    switch (answer) {
      case TransferAnswer::Yes: s.TransferDCToLC = kTrue; break;
      case TransferAnswer::No: s.TransferDCToLC = kFalse; break;
      case TransferAnswer::Cancel: s.TransferCancelled = kTrue; break;
    }
  } else {
    // Without a DCI file there are no DC results to take over, so the question is skipped.
    s.TransferDCToLC = kFalse;
  }
  if (s.TransferCancelled == kTrue) {
    // The window must not show LC mode while the system stays in DC mode.
    app.main.ShowOptionSelected(s.DCMode != kFalse ? "Option2" : "Option1");
    return;
  }
  s.DCMode = kFalse;
  ShowModeMarks(app, s.DCMode);
  SetModeLayout(app, s.DCMode);
  // Comes after SetModeLayout, so the values go into fields that are already shown. During
  // start-up the transfer is left out.
  if (s.TransferDCToLC == kTrue && s.FormLoading == kFalse) TransferFirstLightCurve(app);
  SetShown(app, {"Text14", "Text16"}, false);
}

// Asks nothing and cannot be cancelled, unlike the way back in LCSwitch.
void DCSwitch(App& app) {
  Store& s = app.s;
  s.DCMode = kTrue;
  ShowModeMarks(app, s.DCMode);
  SetModeLayout(app, s.DCMode);
  // The band list and the L1 and L2 fields are hidden by now but still hold their contents, which
  // are saved here as the LC values. List position 5 is stored as band 6.
  s.mp.BandNumber = static_cast<int16>(app.main.ListIndex("Combo4") + 1);
  s.mp.LCL1Saved = FieldValue(app.main, "Text54");
  s.mp.LCL2Saved = FieldValue(app.main, "Text55");
}

// The mark is set first and for any field but Text4; the rules after it depend on the mode. A
// copied value reaches the partner through the form model, so code that writes a field can set off
// the same rules as typing does.
void MainFieldChanged(App& app, const std::string& c) {
  if (c == "Text4") return;  // [M/H] has no rule and no mark
  if (!app.main.HasText(c)) return;
  Mark(app, c);

  // Entered in both directions, so that either star's field can be the one edited. Temperatures
  // and potentials are left out because they follow rules of their own below.
  static const std::map<std::string, std::string> starPairs = {
      {"Text26", "Text27"}, {"Text27", "Text26"}, {"Text40", "Text41"}, {"Text41", "Text40"},
      {"Text44", "Text45"}, {"Text45", "Text44"}, {"Text49", "Text50"}, {"Text50", "Text49"},
      {"Text56", "Text57"}, {"Text57", "Text56"},
  };
  // Text51 is missing as a key because its branch only copies. An edit of one of these three also
  // sets the visibility of the four y fields.
  static const std::map<std::string, std::string> yPartners = {
      {"Text52", "Text51"}, {"Text58", "Text59"}, {"Text59", "Text58"},
  };
  // The partner takes the text with the value code wrote it from, if any.
  auto copyTo = [&app, &c](const std::string& partner) { app.main.CopyText(c, partner); };

  if (auto it = starPairs.find(c); it != starPairs.end()) {
    if (Mode1or3(app)) copyTo(it->second);
  } else if (c == "Text42" || c == "Text43") {
    // Tied in MODE 1 alone: the list describes that mode as T1=T2, while mode 3 adjusts T2
    // separately.
    if (app.s.mp.MODE == 1) copyTo(c == "Text42" ? "Text43" : "Text42");
  } else if (c == "Text46" || c == "Text47") {
    UpdateCritPotentials(app);
    if (Mode1or3(app)) copyTo(c == "Text46" ? "Text47" : "Text46");
  } else if (c == "Text48") {
    // The critical potentials depend on the mass ratio. There is a single field for both stars, so
    // nothing is copied.
    UpdateCritPotentials(app);
  } else if (c == "Text51") {
    if (Mode1or3(app)) copyTo("Text52");
  } else if (auto y = yPartners.find(c); y != yPartners.end()) {
    // With LD at 1 the y fields are hidden and the edit is not copied to the partner.
    const bool shown = app.s.mp.LD != 1;
    SetShown(app, {"Text51", "Text52", "Text58", "Text59"}, shown);
    if (shown && Mode1or3(app)) copyTo(y->second);
  }
}

// pos counts from 0 and is -1 without a selection. The stored values are computed from it without
// a check, so the branches test the range where a field's state depends on it.
void MainListClicked(App& app, const std::string& c) {
  ModelParameters& mp = app.s.mp;
  const int pos = app.main.ListIndex(c);
  if (c == "Combo1") {
    mp.JDPHS = static_cast<int16>(pos + 1);
    // Keeps the fields as they are when nothing is selected, since JDPHS is then 0. Otherwise
    // either the date fields or the phase fields can be edited, not both.
    if (mp.JDPHS == 1 || mp.JDPHS == 2) {
      const bool jd = mp.JDPHS == 1;
      SetEnabled(app, {"Text10", "Text12", "Text17", "Text18", "Text19"}, jd);
      SetEnabled(app, {"Text20", "Text21", "Text22"}, !jd);
    }
    MarkList(app, c);
  } else if (c == "Combo2") {
    MarkList(app, c);  // the law is taken from the list only at load and save
  } else if (c == "Combo3") {
    // Positions 0 to 7 stand for modes -1 to 6. Text32 is shown only at position 0, the X-ray
    // binary.
    mp.MODE = static_cast<int16>(pos - 1);
    app.main.SetVisible("Text32", pos == 0);
    MarkList(app, c);
  } else if (c == "Combo4") {
    BandListClicked(app);
  } else if (c == "Combo5") {
    mp.MPAGE = static_cast<int16>(pos + 1);
    SetShown(app, {"Text06", "Text07"}, mp.MPAGE != 1);
    MarkList(app, c);
  } else if (c == "Combo6") {
    mp.MREF = static_cast<int16>(pos + 1);
    // Text02 is used with the detailed reflection choice only, which is MREF 2.
    if (pos == 0 || pos == 1) app.main.SetVisible("Text02", pos == 1);
    MarkList(app, c);
  } else if (c == "Combo7") {
    if (pos == 0 || pos == 1) SetShown(app, {"Text14", "Text16"}, pos == 1);
    MarkList(app, c);
  }
}

// The item's name is taken apart: "Star1Conv" starts with "Star1" and lacks "Rad", so star 1 gets
// 0.320 for g1 and 0.500 for its albedo. A name that fits neither test counts as star 2 or as
// convective.
void RadConvClick(App& app, const std::string& item) {
  const bool star1 = item.rfind("Star1", 0) == 0;
  const bool radiative = item.find("Rad") != std::string::npos;
  app.main.SetText(star1 ? "Text40" : "Text41", radiative ? "1.000" : "0.320");
  app.main.SetText(star1 ? "Text44" : "Text45", radiative ? "1.000" : "0.500");
  const std::string star = star1 ? "Star1" : "Star2";
  // The two marks are set as opposites, so one item of a star's pair is checked after a click.
  app.main.SetMenuChecked(star + "Rad", radiative);
  app.main.SetMenuChecked(star + "Conv", !radiative);
}

// Touches only what is visible, enabled or shown in the title, never the values in the fields, so
// a field hidden by one mode still has its text when the other mode shows it again.
void SetModeLayout(App& app, int16 mode) {
  FormModel& m = app.main;
  const bool dc = mode != 0;
  const std::string& file = dc ? app.s.files.DCIFileName : app.s.files.LCIFileName;
  m.SetCaption(file.empty() ? std::string("Velmora") : "Velmora - " + file);

  for (const char* menu : {"Adjust", "Data", "MiscParms", "LoadtheDCO", "DisplayDCO"}) m.SetMenuEnabled(menu, dc);
  m.SetMenuEnabled("Display", !dc);

  SetShown(app, {"Text1", "Text2", "Text3"}, dc);
  m.SetListVisible("Combo5", !dc);
  m.SetListVisible("Combo4", !dc);
  // Hidden for DC but not shown again for LC, because there the noise list Combo7 decides about
  // Text14 and Text16.
  if (dc) SetShown(app, {"Text14"}, false);
  m.SetListVisible("Combo7", !dc);
  if (dc) SetShown(app, {"Text16"}, false);
  SetShown(app, {"Text17", "Text18", "Text19", "Text20", "Text21", "Text22", "Text23"}, !dc);
  SetShown(app, {"Text53", "Text54", "Text55", "Text56", "Text57"}, !dc);
  // In LC mode the y fields return only if the limb darkening law uses them; with LD at 1 they
  // stay as they were.
  if (dc) SetShown(app, {"Text58", "Text59"}, false);
  else if (app.s.mp.LD != 1) SetShown(app, {"Text58", "Text59"}, true);
  SetShown(app, {"Text60", "Text61", "Text62", "Text63"}, !dc);
}

void ShowAdjustMarks(App& app, int16 mode) {
  for (const AdjustLabel& a : AdjustLabelTable()) {
    // A key of "0" means the parameter is adjusted and "1" that it is held fixed. In LC mode no
    // key counts, so the labels all turn black.
    const bool adjusted = mode != 0 && app.s.adjust.AdjustKeys[static_cast<size_t>(a.key)] == "0";
    app.main.SetLabelColor(a.label, adjusted ? kRed : kBlack);
  }
}

// Text4 is passed over because MainFieldChanged never marks it.
void ClearEditMarks(App& app) {
  for (const ListSpec& l : MainListMap()) app.main.SetListColor(l.control, kWindowText);
  for (const FieldSpec& f : MainFieldMap())
    if (std::string(f.control) != "Text4") app.main.SetColor(f.control, kWindowText);
  // The spots window has four marked fields of its own. It is hidden at the end, so calling this
  // also closes a spots window the user has open.
  FormModel& spots = app.Form("frmSpots");
  spots.SetColor("Text9", kWindowText);
  spots.SetColor("Text10", kBlack);
  spots.SetColor("Text11", kWindowText);
  spots.SetColor("Text12", kWindowText);
  spots.Hide();
}

// The order of the steps matters. FormLoading goes up first, the selections then run their
// handlers with marks and transfer held back, and later steps use the LD and MODE left behind by
// them or overwrite what they showed.
void FormLoad(App& app) {
  Store& s = app.s;
  FormModel& m = app.main;
  // 1-3
  s.FormLoading = kTrue;
  // Taken once at the start. SettingsFilePath builds on it, so a later change of the current
  // directory does not move the settings file.
  s.files.StartDir = CurrentDirectory();
  s.contour.ContourDataPresent = kFalse;
  s.contour.ContourZoom = 15;
  s.DCMode = kFalse;
  // 4: the LC switch runs inside the selection.
  m.SelectOption("Option1");
  // 5
  ClearEditMarks(app);
  // 6
  s.contour.ContourParamNames = {"", "Mass ratio", "Inclination", "Temp, T2", "Omega1"};
  s.contour.ContourIterations = 1;
  s.DCOReadFailed = kFalse;
  s.ContourRunActive = kFalse;
  // 7: marks only, no handler.
  m.SetMenuChecked("Star1Rad", false);
  m.SetMenuChecked("Star1Conv", true);
  m.SetMenuChecked("Star2Rad", false);
  m.SetMenuChecked("Star2Conv", true);
  // 8: each selection runs its list's handler.
  for (const ListDefault& d : kListDefaults) {
    const auto& entries = ListEntries(d.control);
    for (size_t k = 0; k < entries.size(); ++k) m.SetListItem(d.control, static_cast<int>(k), entries[k]);
    // The entries must be in place before this selection. Its handler stores MODE, JDPHS, MPAGE
    // and MREF and writes the wavelength of the starting band.
    m.SetListIndex(d.control, d.index);
  }
  // 9
  SetShown(app, {"Text14", "Text16"}, false);
  SetEnabled(app, {"Text17", "Text18", "Text19"}, false);
  // 10
  s.mp.BandNumber = 6;
  s.files.LCIFileName.clear();
  s.files.DCIFileName.clear();
  m.SetCaption("Velmora");
  // 11
  s.help.IndivHelpBaseHeight = 500;
  s.help.IndivHelpLineHeight = 210;
  s.plot.PlotContent = 1;
  // 180 divided by pi, rounded to eight decimals.
  s.DegPerRad = 57.29577951;
  s.plot.PlotBackColour = RGB(255, 255, 255);
  // 12
  m.SetMenuCaption("RunSolvora", "Run LC");
  SetShown(app, {"Text1", "Text2"}, false);
  SetShown(app, {"Text30", "Text31"}, true);
  SetShown(app, {"Text51", "Text52", "Text58", "Text59"}, s.mp.LD != 1);
  // 13
  m.SetVisible("Text32", s.mp.MODE == -1);
  // 14
  s.DCIFirstFieldWidth = kDCIFirstFieldWidth;
  s.OldDCIFirstFieldWidth = kOldDCIFirstFieldWidth;
  // 15
  for (size_t k = 1; k <= 35; ++k) {
    // Starts with no parameter adjusted, which ShowAdjustMarks shows as black labels.
    s.adjust.AdjustKeys[k] = "1";
    s.adjust.AdjustKeyNames[k] = kAdjustKeyNames[k];
  }
  // 16
  s.inc.DEL = kIncrements;
  // 17
  s.spots.SpotAStar = 1;
  s.spots.SpotANumber = 1;
  s.spots.SpotBStar = 1;
  s.spots.SpotBNumber = 2;
  s.dc.IFDER = 1;
  s.dc.IFM = 1;
  s.dc.IFR = 1;
  s.dc.XLAMDA = 0.001;
  s.dc.KDISK = 0;
  s.dc.KO = 0;
  // Has to stay within 1 to 5, the range MiscParmOK accepts, because the DCI writer needs at least
  // one point per line.
  s.dc.NPPL = 1;
  for (size_t r = 1; r <= 7; ++r) s.curves.CurveOpsf[r] = 0;
  // 18
  ShowAdjustMarks(app, s.DCMode);
  // 19
  FillIndivHelpTable(s);
  // 20
  for (const LabelSpec& l : MainLabelTable()) m.SetLabelCrosshair(l.name, true);
  // 21: the error table is built into the program (common/errors).
  // 22-23
  s.FormLoading = kFalse;
  // Choosing the starting band wrote this field and so marked it as edited. No user has changed
  // it, so the mark is taken back.
  m.SetColor("Text53", kWindowText);
}

std::string SettingsFilePath(const App& app) { return JoinPath(app.s.files.StartDir, kSettingsFileName); }

// For callers that need only success or failure; ExitCommand calls WriteSettings itself because
// its message needs the error number.
bool WriteSettingsFile(App& app) { return WriteSettings(app) == 0; }

// A failed write is reported but does not keep the program from ending. If no endProcess hook is
// set, the settings are written and nothing else happens.
void ExitCommand(App& app) {
  const int error = WriteSettings(app);
  if (error != 0)
    app.Message("Sorry, the settings file " + SettingsFilePath(app) + " could not be written.  " +
                ErrorMessageShown(error));
  if (app.hooks.endProcess) app.hooks.endProcess();
}

}  // namespace vm

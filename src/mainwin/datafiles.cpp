#include "mainwin/datafiles.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "mainwin/openedtexts.h"

namespace vm {

namespace {

const char* const kForm = "frmDataFile";
constexpr int kRows = 7;

// Design texts of the band and wavelength cells, rows 1..7.
const std::array<const char*, 8> kDesignBand = {"", "", "", "5", "6", "7", "15", "16"};
const std::array<const char*, 8> kDesignWave = {"", "0.4100", "0.4100", "0.350", "0.440", "0.550", "0.653", "0.789"};

// The mirrored column pairs of MODE 1 and 3: a change in the first copies
// into the second.
struct Mirror {
  const char* from;
  const char* to;
};
const std::array<Mirror, 4> kMirrors = {{{"Text29", "Text36"}, {"Text36", "Text29"}, {"Text43", "Text50"}, {"Text50", "Text43"}}};

// Photometry headings marked by the adjustment keys 31..34.
struct HeadingMark {
  const char* array;
  int key;
};
const std::array<HeadingMark, 4> kHeadingMarks = {{{"Text15", 31}, {"Text22", 32}, {"Text29", 33}, {"Text36", 34}}};

std::string Cell(const char* array, int row) { return ArrayName(array, row); }

// "Text2(3)" -> ("Text2", 3); a control of no column gives row 0.
std::pair<std::string, int> SplitElement(const std::string& control) {
  for (const DataFileColumn& c : DataFileColumns())
    if (const int row = ArrayIndex(control, c.array); row >= 0) return {c.array, row};
  return {control, 0};
}


std::string Digits(double v) {
  const std::optional<int16> i = RoundInt16(v);
  return i ? std::to_string(*i) : GeneralText(v);
}

int ColumnIndex(const char* array) {
  const auto& cols = DataFileColumns();
  for (size_t c = 0; c < cols.size(); ++c)
    if (std::string(cols[c].array) == array) return static_cast<int>(c);
  return -1;
}

// The band box of a row: the band is stored at once, the wavelength cell
// shows the band's table text.
void BandBoxEvent(App& app, int row) {
  FormModel& f = app.Form(kForm);
  const std::optional<int16> band = BoxInt16(f.Text(Cell("Text2", row)));
  // A text that is no number, or one beyond 16 bits, is not a band: nothing
  // is stored, OK refuses it.
  if (band) app.s.curves.CurveBand[static_cast<size_t>(row)] = *band;
  f.SetText(Cell("Text8", row), band ? BandWavelength(*band) : std::string());
}

void SetRowVisible(App& app, int row, bool v) {
  FormModel& f = app.Form(kForm);
  for (const DataFileColumn& c : DataFileColumns()) {
    if (std::string(c.array) == "CommandF") f.SetButtonVisible(Cell(c.array, row), v);
    else f.SetVisible(Cell(c.array, row), v);
  }
}

bool IsIntegerColumn(const std::string& array) { return array == "Text2" || array == "Text64"; }

// The first number cell of a row that OK would store and that holds no
// number it can take, as a message; empty when every such cell reads. A
// cell the user left as the opener wrote it is not read (it keeps the
// stored value), so only edited cells and rows the opener left out count.
std::string RowProblem(const FormModel& f, int row) {
  for (const DataFileColumn& c : DataFileColumns()) {
    const std::string array = c.array;
    if (array == "Text1" || array == "CommandF" || (c.lightOnly && row < 3)) continue;
    const std::string box = Cell(c.array, row);
    if (!TextEditedSinceOpened(f, box)) continue;
    const BoxNumber n = ReadBoxNumber(f.Text(box));
    if (!n.ok()) return BoxNumberProblem(std::string(c.heading) + " of File " + std::to_string(row), f.Text(box), n);
    if (IsIntegerColumn(array) && !RoundInt16(n.value))
      return std::string("Sorry, the ") + (array == "Text2" ? "band" : "noise") + " of File " + std::to_string(row) +
             " must be a whole number from -32768 to 32767.  Please make changes.";
  }
  return {};
}

// The rows OK stores: the first problem of their cells.
std::string CellsProblem(App& app, int rvCount, int lcCount) {
  const FormModel& f = app.Form(kForm);
  for (int row = 1; row <= rvCount; ++row)
    if (std::string m = RowProblem(f, row); !m.empty()) return m;
  for (int row = 3; row <= lcCount + 2; ++row)
    if (std::string m = RowProblem(f, row); !m.empty()) return m;
  return {};
}

// A cell the user left as the opener wrote it keeps the stored value: the
// opener's text may be rounded (three decimals of a light). RowProblem has
// checked every cell read here.
void StoreRow(App& app, int row) {
  const FormModel& f = app.Form(kForm);
  CurveSettings& c = app.s.curves;
  const size_t r = static_cast<size_t>(row);
  auto edited = [&f, row](const char* array) { return TextEditedSinceOpened(f, Cell(array, row)); };
  auto store = [&f, row, &edited](const char* array, double& v) {
    if (edited(array)) v = ReadBoxNumber(f.Text(Cell(array, row))).value;
  };
  auto storeInteger = [&f, row, &edited](const char* array, auto& v) {
    if (edited(array)) v = *BoxInt16(f.Text(Cell(array, row)));
  };
  if (edited("Text1")) c.CurveFile[r] = f.Text(Cell("Text1", row));
  storeInteger("Text2", c.CurveBand[r]);
  store("Text8", c.CurveWavelength[r]);
  store("Text15", c.CurveL1[r]);
  store("Text22", c.CurveL2[r]);
  store("Text29", c.CurveX1[r]);
  store("Text36", c.CurveX2[r]);
  store("Text43", c.CurveY1[r]);
  store("Text50", c.CurveY2[r]);
  store("Text57", c.CurveSigma[r]);
  if (row >= 3) {
    storeInteger("Text64", c.CurveNoise[r]);
    store("Text69", c.CurveEL3[r]);
  }
}

void FillRow(App& app, int row) {
  FormModel& f = app.Form(kForm);
  const CurveSettings& c = app.s.curves;
  const size_t r = static_cast<size_t>(row);
  const bool light = row >= 3;
  auto write = [&f, row](const char* array, const std::string& text) { WriteOpenedText(f, Cell(array, row), text); };
  // The band first: its Change writes the band's table wavelength, which
  // the stored wavelength then replaces.
  write("Text2", std::to_string(c.CurveBand[r]));
  write("Text1", c.CurveFile[r]);
  write("Text8", FormatFixed(c.CurveWavelength[r], 8, 4));
  write("Text15", light ? FormatFixed(c.CurveL1[r], 7, 3) : GeneralText(c.CurveL1[r]));
  write("Text22", light ? FormatFixed(c.CurveL2[r], 7, 3) : GeneralText(c.CurveL2[r]));
  write("Text29", GeneralText(c.CurveX1[r]));
  write("Text36", GeneralText(c.CurveX2[r]));
  write("Text43", GeneralText(c.CurveY1[r]));
  write("Text50", GeneralText(c.CurveY2[r]));
  write("Text57", GeneralText(c.CurveSigma[r]));
  if (light) {
    write("Text64", Digits(c.CurveNoise[r]));
    write("Text69", GeneralText(c.CurveEL3[r]));
  }
}

// IFVC1 and IFVC2 by the count: 0 none, 1 star 1's curve, 2 both, or star
// 2's alone when row 1 names no file. Only the user's edit switches a curve:
// a changed count both, an edited file box of a row within the count that
// row. A curve whose line names no file, or a row a DC load left out (its
// box still shows an earlier file), keeps its switch through an OK.
void SetRadialVelocitySwitches(App& app, int rv) {
  const FormModel& f = app.Form(kForm);
  DCSwitches& dc = app.s.dc;
  const bool countChanged = rv != app.s.curves.OpenedNumRVCurves;
  const std::array<int16, 3> byCount = {
      0, static_cast<int16>(rv == 1 || (rv == 2 && !f.Text(Cell("Text1", 1)).empty()) ? 1 : 0),
      static_cast<int16>(rv == 2 ? 1 : 0)};
  std::array<int16*, 3> switches = {nullptr, &dc.IFVC1, &dc.IFVC2};
  for (int row = 1; row <= 2; ++row)
    if (countChanged || (row <= rv && TextEditedSinceOpened(f, Cell("Text1", row))))
      *switches[static_cast<size_t>(row)] = byCount[static_cast<size_t>(row)];
}

void CloseWindows(App& app) {
  app.HideForm(kForm);
  HideChooser(app);
}

}  // namespace

const std::vector<DataFileColumn>& DataFileColumns() {
  static const std::vector<DataFileColumn> c = {
      {"Text1", "", false},      {"CommandF", "Load or Unload", false}, {"Text2", "band", false},
      {"Text8", "WaveL", false}, {"Text15", "L1", false},               {"Text22", "L2", false},
      {"Text29", "x1", false},   {"Text36", "x2", false},               {"Text43", "y1", false},
      {"Text50", "y2", false},   {"Text57", "Sigma", false},            {"Text64", "Noise", true},
      {"Text69", "EL 3", true},
  };
  return c;
}

std::string DataFileRowLabel(int row) { return ArrayName("RowLabel", row); }
std::string DataFileHeading(bool photometry, int col) { return ArrayName(photometry ? "PhotHead" : "RVHead", col); }

void DesignDataFileWindow(FormModel& f) {
  f.SetCaption("Data Files");
  f.AddLabel("Title", "Data Files and Parameters");
  f.AddLabel("RVSection", "Radial Velocity Files -------------------------------------------");
  f.AddLabel("PhotSection", "Photometry Files -------------------------------------------------");
  f.AddLabel("RVCountLabel", "# of Files");
  f.AddLabel("PhotCountLabel", "# of Files");
  f.AddList("Combo1");
  f.AddList("Combo2");
  const auto& cols = DataFileColumns();
  for (size_t c = 0; c < cols.size(); ++c) {
    if (!*cols[c].heading) continue;
    if (!cols[c].lightOnly) f.AddLabel(DataFileHeading(false, static_cast<int>(c)), cols[c].heading);
    f.AddLabel(DataFileHeading(true, static_cast<int>(c)), cols[c].heading);
  }
  for (int row = 1; row <= kRows; ++row) {
    f.AddLabel(DataFileRowLabel(row), "File " + std::to_string(row));
    for (const DataFileColumn& c : cols) {
      const std::string a = c.array;
      if (a == "CommandF") {
        f.AddButton(Cell(c.array, row), "Load");
        continue;
      }
      std::string design = " ";
      if (a == "Text1") design = "";
      else if (a == "Text2") design = kDesignBand[static_cast<size_t>(row)];
      else if (a == "Text8") design = kDesignWave[static_cast<size_t>(row)];
      f.AddText(Cell(c.array, row), design);
    }
  }
  f.AddButton("Command8", "OK");
  f.AddButton("Command9", "Cancel");
}

void ShowDataFileRow(App& app, int row) { SetRowVisible(app, row, true); }
void HideDataFileRow(App& app, int row) { SetRowVisible(app, row, false); }

void DataFileListClicked(App& app, const std::string& control) {
  FormModel& f = app.Form(kForm);
  const int n = f.ListIndex(control);
  if (n < 0) return;
  if (control == "Combo1") {
    for (int row = 1; row <= 2; ++row) SetRowVisible(app, row, row <= n);
  } else if (control == "Combo2") {
    for (int row = 3; row <= kRows; ++row) SetRowVisible(app, row, row <= n + 2);
  }
}

void DataFileTextChanged(App& app, const std::string& control) {
  const auto [array, row] = SplitElement(control);
  if (row < 1 || row > kRows) return;
  if (array == "Text2") {
    BandBoxEvent(app, row);
    return;
  }
  const int16 mode = app.s.mp.MODE;
  if (mode != 1 && mode != 3) return;
  // Within the edited row only: copying every row would write other rows'
  // old texts back while one of them is being typed.
  FormModel& f = app.Form(kForm);
  for (const Mirror& m : kMirrors)
    if (array == m.from) f.SetText(Cell(m.to, row), f.Text(control));
}

void DataFileTextClicked(App& app, const std::string& control) {
  const auto [array, row] = SplitElement(control);
  if (array == "Text2" && row >= 1 && row <= kRows) BandBoxEvent(app, row);
}

void OpenDataFiles(App& app) {
  app.Form(kForm).Show();
  FillDataFiles(app);
}

void FillDataFiles(App& app) {
  FormModel& f = app.Form(kForm);
  ForgetOpenedTexts(f);  // the rows left out below are stored as they show
  CurveSettings& c = app.s.curves;
  // Written by index, so a reopening never adds entries.
  for (int k = 0; k <= 2; ++k) f.SetListItem("Combo1", k, std::to_string(k));
  for (int k = 0; k <= 5; ++k) f.SetListItem("Combo2", k, std::to_string(k));
  // Counts beyond the rows (from a damaged output) show as far as the rows go.
  const int rv = std::clamp<int>(c.NumRVCurves, 0, 2);
  const int lc = std::clamp<int>(c.NumLCCurves, 0, 5);
  f.SetListIndex("Combo1", rv);
  f.SetListIndex("Combo2", lc);
  c.OpenedNumRVCurves = static_cast<int16>(rv);
  for (int row = 1; row <= rv; ++row) FillRow(app, row);
  for (int row = 3; row <= lc + 2; ++row) FillRow(app, row);
  if (app.s.DCMode == kTrue) {
    for (const HeadingMark& h : kHeadingMarks) {
      const bool adjusted = app.s.adjust.AdjustKeys[static_cast<size_t>(h.key)] == "0";
      f.SetLabelColor(DataFileHeading(true, ColumnIndex(h.array)), adjusted ? kRed : kBlack);
    }
  }
}

void DataFileLoadClick(App& app, int row) {
  if (row < 1 || row > kRows) return;
  OpenChooser(app, purpose::DataSetFile, row);
}

void DataFilesOk(App& app) {
  if (!app.FormExists(kForm)) return;
  FormModel& f = app.Form(kForm);
  Store& s = app.s;
  const int rv = std::max(f.ListIndex("Combo1"), 0);
  const int lc = std::max(f.ListIndex("Combo2"), 0);
  if (const std::string problem = CellsProblem(app, rv, lc); !problem.empty()) {
    app.Message(problem);
    return;
  }
  SetRadialVelocitySwitches(app, rv);
  s.curves.NumRVCurves = static_cast<int16>(rv);
  s.curves.NumLCCurves = static_cast<int16>(lc);
  s.dc.NLC = static_cast<int16>(lc);
  for (int row = 1; row <= rv; ++row) StoreRow(app, row);
  for (int row = 3; row <= lc + 2; ++row) StoreRow(app, row);
  CloseWindows(app);
}

void DataFilesCancel(App& app) { CloseWindows(app); }

void DataFileKeyPress(App& app, const std::string& control, int key) {
  if (key != kKeyEscape) return;
  if (control == "Combo1" || control == "Combo2" || control == "Command8" || control == "Command9")
    DataFilesCancel(app);
}

void DataFileClicked(App& app, const std::string& control) {
  if (control == "Combo1" || control == "Combo2") DataFileListClicked(app, control);
  else if (control == "Command8") DataFilesOk(app);
  else if (control == "Command9") DataFilesCancel(app);
  else if (const int row = ArrayIndex(control, "CommandF"); row >= 0) DataFileLoadClick(app, row);
}

void InstallDataFiles(App& app) {
  app.designs[kForm] = DesignDataFileWindow;
  app.AddFormCreatedListener([&app](FormModel& f) {
    if (f.name() != kForm) return;
    ForgetOpenedTexts(f);
    f.onChange = [&app](const std::string& c) { DataFileTextChanged(app, c); };
    f.onClick = [&app](const std::string& c) { DataFileClicked(app, c); };
    f.onKeyPress = [&app](const std::string& c, int key) { DataFileKeyPress(app, c, key); };
  });
  // The observation loader writes the loaded name into the row's file box
  // (creating the window if the user closed it meanwhile, so a later OK
  // stores the name rather than an empty box).
  app.hooks.setDataFileBox = [&app](int row, const std::string& name) {
    if (row >= 1 && row <= kRows) app.Form(kForm).SetText(Cell("Text1", row), name);
  };
  app.actions["frmMain.Data"] = [&app] { OpenDataFiles(app); };
  app.windowFills.push_back({kForm, windowdata::Curves | windowdata::AdjustKeys, [&app] { FillDataFiles(app); }});
  // A click into a band box (the view reports it).
  for (int row = 1; row <= kRows; ++row)
    app.actions["frmDataFile." + Cell("Text2", row) + ".Click"] = [&app, row] {
      DataFileTextClicked(app, Cell("Text2", row));
    };
}

}  // namespace vm

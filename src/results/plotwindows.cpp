/*
 * Builds the models of the two plot windows and answers their menu, resize and focus events.
 * InstallResults registers a design function and one action per command for each window;
 * PlotWindow then runs the start-up the first time a window is asked for. Commands change the
 * settings in app.s.plot, which both windows share, and then redraw through Draw, which hands
 * those settings to PlotLC or PlotRV. What differs by window (output, labels, menus, size) is
 * chosen by the window's name.
 */
#include "results/plotwindows.h"

#include "common/app.h"
#include "common/drawsurface.h"
#include "common/numtext.h"
#include "mainwin/chooser.h"
#include "results/lcoread.h"
#include "results/plotdata.h"
#include "results/plotdraw.h"

namespace vm {

const char* const kPlotLC = "frmPlotLC";
const char* const kPlotRV = "frmPlotRV";

namespace {

// Any name other than kPlotLC counts as the radial-velocity window; an unknown name is not
// reported.
bool IsLC(const std::string& window) { return window == kPlotLC; }

// Header rows: caption label and value label, in three columns.
std::vector<PlotLabelSpec> Labels(bool lc) {
  // In the three rows at the bottom each value label starts where its caption label ends: Label8
  // at 120 with width 900 ends at 1020, the left of Label9. Change a width and the neighbour's
  // left together.
  std::vector<PlotLabelSpec> l = {
      {"Label1", "", 0, 4140, 300, false},
      {"Label2", "", 0, 4140, 300, false},
      {"Label3", "", 0, 4140, 300, false},
      {"Label4", "Phase", 7900, 4380, 700, false},
      {"Label8", "LCOFile:", 120, 4440, 900, false},
      {"Label9", "", 1020, 4440, 2300, false},
      {"Label10", "Mode:", 3400, 4440, 900, false},
      {"Label11", "", 4300, 4440, 1300, false},
      {"Label12", "Inclin.:", 5700, 4440, 1000, false},
      {"Label13", "", 6700, 4440, 3000, false},
      {"Label14", "T1 (\u00B0K):", 120, 4680, 900, false},
      {"Label15", "", 1020, 4680, 2300, false},
      {"Label18", "Pot'l 1:", 3400, 4680, 900, false},
      {"Label19", "", 4300, 4680, 1300, false},
      {"Label22", "M2 / M1:", 5700, 4680, 1000, false},
      {"Label23", "", 6700, 4680, 3000, false},
      {"Label16", "T2 (\u00B0K):", 120, 4920, 900, false},
      {"Label17", "", 1020, 4920, 2300, false},
      {"Label20", "Pot'l 2:", 3400, 4920, 900, false},
      {"Label21", "", 4300, 4920, 1300, false},
      {"Label24", "DataFile:", 5700, 4920, 1000, false},
      {"Label25", "", 6700, 4920, 3000, false},
      {"Label26", "", 6700, 0, 1300, false},
  };
  if (lc) {
    l.push_back({"Label5", "1.0", 120, 262, 330, false});
    l.push_back({"Label6", "0.5", 120, 2082, 330, false});
    l.push_back({"Label7", "0.0", 120, 3785, 330, false});
  } else {
    // Right-aligned, so that scale texts of different length, such as "10" and "-10", end at the
    // same edge, 735.
    l.push_back({"Label5", "10", 0, 242, 735, true});
    l.push_back({"Label6", "0.5", 0, 2100, 735, true});
    l.push_back({"Label7", "-10", 0, 4200, 735, true});
  }
  return l;
}

std::vector<MenuSpec> Menus(bool lc) {
  std::vector<MenuSpec> m = {
      {"File", "", "&File", "", true, false, false, false},
  };
  if (lc) {
    m.push_back({"LoadLCData", "File", "Load LC Data Points ...", "", true, false, false, false});
  } else {
    m.push_back({"LoadRV1Data", "File", "Load RV1 Data Points ...", "", true, false, false, false});
    m.push_back({"LoadRV2Data", "File", "Load RV2 Data Points ...", "", true, false, false, false});
  }
  // Appended after the load items because the order of the list is the order on screen: Unload has
  // to follow them in the File menu.
  const std::vector<MenuSpec> rest = {
      {"UnloadLCData", "File", "Unload Data Points", "", true, false, false, false},
      {"newline1", "File", "-", "", true, false, false, false},
      {"Exit", "File", "E&xit", "", true, false, false, false},
      {"Plot", "", "&Plot", "", true, false, false, false},
      {"CurveOnly", "Plot", "&Curve only", "", true, true, false, false},
      {"DataOnly", "Plot", "&Data only", "", true, true, false, false},
      {"CurveandData", "Plot", "&Both Curve and Data", "", true, true, false, false},
      {"Options", "", "&Options", "", true, false, false, false},
      // "Y scale" does nothing: greyed, so a click is not met with silence.
      {"Yscale", "Options", "Y scale", "", false, false, false, false},
      {"JoinPoints", "Options", "&Join Points", "", true, true, false, false},
      {"newline2", "Options", "-", "", true, false, false, false},
      {"GridLines", "Options", "&Grid Lines", "", true, true, false, false},
      {"Newline3", "Options", "-", "", true, false, false, false},
  };
  m.insert(m.end(), rest.begin(), rest.end());
  if (lc) {
    const std::vector<MenuSpec> colours = {
        {"PlotColour", "Options", "Plot &Colour", "", true, false, false, false},
        {"Red", "PlotColour", "&Red", "", true, true, false, false},
        {"Green", "PlotColour", "&Green", "", true, true, false, false},
        {"Blue", "PlotColour", "&Blue", "", true, true, false, false},
        {"Black", "PlotColour", "Blac&k", "", true, true, false, false},
    };
    m.insert(m.end(), colours.begin(), colours.end());
  }
  m.push_back({"Print", "", "&Print", "", true, false, false, false});
  m.push_back({"Help", "", "&Help", "", true, false, false, false});
  m.push_back({"About", "Help", "&About", "", true, false, false, false});
  return m;
}

struct ColourItem {
  const char* item;
  uint32_t colour;
};
// Used both to set the check marks and to carry out a click, so a new colour needs a row here and
// a menu item of exactly the same name.
constexpr ColourItem kColours[] = {
    {"Red", RGB(255, 0, 0)}, {"Green", RGB(0, 255, 0)}, {"Blue", RGB(0, 0, 255)}, {"Black", RGB(0, 0, 0)}};

void Design(FormModel& f, const std::string& window) {
  const bool lc = IsLC(window);
  f.SetCaption(lc ? "Plot LC" : "Plot RV");
  for (const PlotLabelSpec& l : PlotLabels(window)) f.AddLabel(l.name, l.caption);
  // Separators exist only in the PlotMenus list; the model gets no entry for them, so code must
  // not address "newline1" and its like there.
  for (const MenuSpec& m : PlotMenus(window))
    if (std::string(m.caption) != "-") {
      f.AddMenu(m.name, m.caption);
      if (!m.enabled) f.SetMenuEnabled(m.name, false);
    }
}

// The check mark on the Plot item of PlotContent only (none for another value).
void MarkContent(FormModel& w, int16 content) {
  w.SetMenuChecked("CurveOnly", content == 1);
  w.SetMenuChecked("DataOnly", content == 2);
  w.SetMenuChecked("CurveandData", content == 3);
}

// The labels hold copies of the output's values, so this has to run again after a new output is
// read. Label25, the data file name, is left alone here.
void Header(App& app, FormModel& w) {
  const LCOResults& o = PlotOutput(app.s, w.name());
  w.SetLabelCaption("Label9", o.FileName);
  w.SetLabelCaption("Label11", NumberText(o.LCOMode));
  w.SetLabelCaption("Label13", NumberText(o.LCOInclination));
  w.SetLabelCaption("Label15", NumberText(o.LCOT1));
  w.SetLabelCaption("Label17", NumberText(o.LCOT2));
  w.SetLabelCaption("Label19", NumberText(o.LCOPot1));
  w.SetLabelCaption("Label21", NumberText(o.LCOPot2));
  w.SetLabelCaption("Label23", NumberText(o.LCOMassRatio));
}

// Start-up steps both windows share: width, then the Plot and Options marks.
void WidthAndMarks(App& app, FormModel& w) {
  const PlotSettings& p = app.s.plot;
  // This is the outer width. On a recording surface, whose outer width is 120 more than its inner
  // one, 10000 leaves 9880 to draw on.
  PlotSurface(w).SetWidth(10000);
  MarkContent(w, p.PlotContent);
  w.SetMenuChecked("JoinPoints", p.JoinPoints != 0);
  w.SetMenuChecked("GridLines", p.GridLines != 0);
}

void LoadLC(App& app, FormModel& w) {
  const PlotSettings& p = app.s.plot;
  WidthAndMarks(app, w);
  // The comparison is exact: a PlotColour that is none of the four leaves them all without a mark.
  for (const ColourItem& c : kColours) w.SetMenuChecked(c.item, c.colour == p.PlotColour);
  // Showing raises Resize, which draws once.
  w.Show();
  w.SetCaption(PlotOutput(app.s, kPlotLC).FileName);
  Header(app, w);
  w.SetLabelCaption("Label25", app.s.files.LCDataFileName);
}

void LoadRV(App& app, FormModel& w) {
  Store& s = app.s;
  // While this is set PlotResize ignores the RV window, so a Resize during start-up draws nothing.
  // Unlike LoadLC, this start-up neither shows the window nor draws.
  s.PlotRVLoading = kTrue;
  WidthAndMarks(app, w);
  w.SetCaption(PlotOutput(s, kPlotRV).FileName);
  Header(app, w);
  w.SetLabelCaption("Label25", RVDataFileText(s));
  s.PlotRVLoading = kFalse;
}

// One drawing of a window with black axes on the given background.
void Draw(App& app, const std::string& window, uint32_t& back) {
  PlotSettings& p = app.s.plot;
  // A local variable, since the drawing functions take every colour by reference. JoinPoints is
  // passed as the shared setting itself, so the -1 that a drawing writes for PlotContent 3 stays
  // in app.s.plot.
  uint32_t black = kBlack;
  if (IsLC(window)) PlotLC(app, p.PlotColour, black, back, p.JoinPoints, p.GridLines);
  else PlotRV(app, p.PlotColour, black, back, p.JoinPoints, p.GridLines);
}

void Redraw(App& app, const std::string& window) { Draw(app, window, app.s.plot.PlotBackColour); }

// Join Points and Grid Lines pass white as the background.
void RedrawWhite(App& app, const std::string& window) {
  // PlotBackColour is not changed, so the next plain Redraw returns to the stored background.
  uint32_t white = RGB(255, 255, 255);
  Draw(app, window, white);
}

// Any nonzero flag counts as on: -1 gives kFalse, 0 gives kTrue.
int16 Toggled(int16 flag) { return flag != 0 ? kFalse : kTrue; }

}  // namespace

LCOResults& PlotOutput(Store& s, const std::string& window) { return IsLC(window) ? s.lcoLC : s.lcoRV; }

const LCOResults& PlotOutput(const Store& s, const std::string& window) {
  return IsLC(window) ? s.lcoLC : s.lcoRV;
}

const char* PlotWindowOfMpage(int mpage) { return mpage == 1 ? kPlotLC : kPlotRV; }

FormModel& PlotWindow(App& app, const std::string& name) {
  FormModel& w = app.Form(name);
  if (!w.Loaded()) {
    // Marked before the start-up runs, so that a handler asking for the window meanwhile (Show
    // raises Resize) gets it at once instead of starting it a second time.
    w.SetLoaded();
    if (IsLC(name)) LoadLC(app, w);
    else LoadRV(app, w);
  }
  return w;
}

DrawSurface& PlotSurface(FormModel& w) {
  // A surface already set, such as a view's own, is kept. Otherwise the light curve's inner 8655 x
  // 5115 gets an outer size of 8775 x 5955.
  if (!w.surface) {
    const PlotDesignSize d = PlotDesign(w.name());
    w.surface = std::make_shared<RecordingSurface>(d.width, d.height, d.width + 120, d.height + 840);
  }
  return *w.surface;
}

void RedrawLC(App& app) { Redraw(app, kPlotLC); }

void RedrawRV(App& app) { Redraw(app, kPlotRV); }

// Goes through PlotWindow, so the first call for a window also runs its start-up, which for the
// light curve includes showing it.
void RefreshPlotHeader(App& app, const std::string& window) { Header(app, PlotWindow(app, window)); }

std::string RVDataFileText(const Store& s) {
  std::string t;
  // Curves are numbered from 1. With both loaded the result is "a, b"; with only the second it is
  // "b" without a comma; with none it is empty.
  for (size_t j = 1; j <= 2; ++j)
    if (s.plotData.RVDataLoaded[j] == kTrue) t += (t.empty() ? "" : ", ") + s.files.RVDataFileName[j];
  return t;
}

const std::vector<PlotLabelSpec>& PlotLabels(const std::string& window) {
  // Built once, on the first call, and kept until the program ends, so callers may hold on to the
  // returned reference.
  static const std::vector<PlotLabelSpec> lc = Labels(true), rv = Labels(false);
  return IsLC(window) ? lc : rv;
}

const std::vector<MenuSpec>& PlotMenus(const std::string& window) {
  static const std::vector<MenuSpec> lc = Menus(true), rv = Menus(false);
  return IsLC(window) ? lc : rv;
}

PlotDesignSize PlotDesign(const std::string& window) {
  return IsLC(window) ? PlotDesignSize{8655, 5115} : PlotDesignSize{11700, 5460};
}

void PlotResize(App& app, const std::string& window) {
  // Only the RV window is held back: the light curve's first drawing comes from the Resize raised
  // during its start-up.
  if (!IsLC(window) && app.s.PlotRVLoading != kFalse) return;
  Redraw(app, window);
}

void PlotGotFocus(App& app, const std::string& window) {
  // A hidden window takes no focus (a stray activation after its Exit).
  if (!app.FormExists(window) || !app.Form(window).Shown()) return;
  app.s.plot.JoinPoints = kTrue;
  // PlotContent is shared, and the other window may have changed it since; the marks here are
  // brought up to date before drawing.
  MarkContent(PlotWindow(app, window), app.s.plot.PlotContent);
  Redraw(app, window);
}

void PlotMenuClick(App& app, const std::string& window, const std::string& item) {
  Store& s = app.s;
  PlotSettings& p = s.plot;
  FormModel& w = PlotWindow(app, window);
  // The setting is stored before the redraw because the drawing reads it. Only this window's marks
  // change; the other window's follow when it next gets the focus.
  auto content = [&](int16 c) {
    p.PlotContent = c;
    MarkContent(w, c);
    Redraw(app, window);
  };
  if (item == "LoadLCData") {
    OpenChooser(app, purpose::LCData);
  } else if (item == "LoadRV1Data" || item == "LoadRV2Data") {
    OpenChooser(app, item == "LoadRV1Data" ? purpose::RV1Data : purpose::RV2Data);
  } else if (item == "UnloadLCData") {
    if (IsLC(window)) {
      s.plotData.LCPointCount = 0;
    } else {
      // Both curves are unloaded together, which agrees with the empty Label25 below:
      // RVDataFileText now returns an empty text too.
      s.plotData.RVDataLoaded[1] = kFalse;
      s.plotData.RVDataLoaded[2] = kFalse;
    }
    w.SetLabelCaption("Label25", "");
    w.SetCaption(PlotOutput(s, window).FileName);
    // Comes last because it draws: the points must already be gone. Content 1 avoids a data-only
    // picture with no data.
    content(1);
  } else if (item == "Exit") {
    // The model stays loaded, so its labels and marks survive and a later PlotWindow does not
    // repeat the start-up.
    w.Hide();
  } else if (item == "CurveOnly") {
    content(1);
  } else if (item == "DataOnly") {
    content(2);
  } else if (item == "CurveandData") {
    content(3);
  } else if (item == "JoinPoints" || item == "GridLines") {
    // A reference to the shared setting, so the new value is in place when the redraw below reads
    // it.
    int16& flag = item == "JoinPoints" ? p.JoinPoints : p.GridLines;
    flag = Toggled(flag);
    w.SetMenuChecked(item, flag != 0);
    RedrawWhite(app, window);
  } else if (item == "Print") {
    app.PrintWindow(window);  // the window's image, at once
  } else if (item == "About") {
    app.Form("frmAbout").Show();
  } else {
    // An item that matches no colour falls through the loop without effect.
    for (const ColourItem& c : kColours)
      if (item == c.item && IsLC(window)) {
        p.PlotColour = c.colour;
        for (const ColourItem& o : kColours) w.SetMenuChecked(o.item, o.colour == c.colour);
        RedrawLC(app);
      }
  }
  // "Y scale" does nothing.
}

void InstallResults(App& app) {
  for (const char* window : {kPlotLC, kPlotRV}) {
    const std::string name = window;
    // The name is captured by value because the loop variable is gone when the function runs. The
    // actions and hooks below hold app by reference, so app must outlive them.
    app.designs[name] = [name](FormModel& f) { Design(f, name); };
    for (const MenuSpec& m : PlotMenus(name)) {
      const std::string item = m.name;
      if (std::string(m.caption) == "-" || item == "Yscale") continue;
      bool parent = false;
      // An item that another one names as its parent only opens a submenu and gets no action.
      // "PlotColour" is skipped because "Red" names it; "Print" has no children and becomes
      // "frmPlotLC.Print".
      for (const MenuSpec& c : PlotMenus(name)) parent = parent || item == c.parent;
      if (parent) continue;
      app.actions[name + "." + item] = [&app, name, item] { PlotMenuClick(app, name, item); };
    }
    app.actions[name + ".Form.Resize"] = [&app, name] { PlotResize(app, name); };
    app.actions[name + ".Form.GotFocus"] = [&app, name] { PlotGotFocus(app, name); };
  }
  app.hooks.readLCO = [&app] { return ReadLCO(app); };
  app.hooks.loadLCDataFile = [&app] { return LoadLCDataFile(app); };
  app.hooks.loadRVDataFile = [&app] { return LoadRVDataFile(app); };
  app.hooks.plotLC = [&app] { RedrawLC(app); };
}

}  // namespace vm

// The light-curve plot window frmPlotLC and the radial-velocity plot window
// frmPlotRV without their screen: controls, start-up (Form.Load), redraw
// triggers (Resize, GotFocus) and menu handlers. The Qt windows in ui/ are
// views of these models and of their drawing surfaces.
#pragma once
#include <string>
#include <vector>

#include "common/store.h"
#include "mainwin/mainwindow.h"

namespace vm {
struct App;
class DrawSurface;
class FormModel;

extern const char* const kPlotLC;  // "frmPlotLC"
extern const char* const kPlotRV;  // "frmPlotRV"

// The LC output a plot window draws, captions and names in its header:
// the last one kept of its kind (Store::lcoLC, Store::lcoRV).
LCOResults& PlotOutput(Store& s, const std::string& window);
const LCOResults& PlotOutput(const Store& s, const std::string& window);
// The window of an output's mpage: 1 the light curve, 2 the radial velocities.
const char* PlotWindowOfMpage(int mpage);

// The window, created on first use with its start-up.
FormModel& PlotWindow(App& app, const std::string& name);
// Its drawing surface; a window without a view gets a recording one of its
// design size.
DrawSurface& PlotSurface(FormModel& window);

// Every redraw from the windows, the readers and the chooser: PlotColour,
// black, PlotBackColour, JoinPoints and GridLines. A redraw never shows,
// raises or activates a window: only the user's commands do (an output or
// data read shows its window), so a window hidden by its Exit stays hidden
// and one opened from its menu stays in front of it.
void RedrawLC(App& app);
void RedrawRV(App& app);
// The header labels (LC output name, mode, inclination, temperatures,
// potentials, mass ratio) of one plot window, from the output it draws.
void RefreshPlotHeader(App& app, const std::string& window);

// Observed-data file names shown beside "DataFile:" in the RV window: the
// files of the curves whose points are drawn.
std::string RVDataFileText(const Store& s);

// Design of a plot window's labels, in twips of its inner area: the view
// places them there until the drawing moves them.
struct PlotLabelSpec {
  const char* name;
  const char* caption;
  double left, top, width;
  bool alignRight;
};
const std::vector<PlotLabelSpec>& PlotLabels(const std::string& window);
// The menu bar, in display order (same form as the main window's).
const std::vector<MenuSpec>& PlotMenus(const std::string& window);
// The design size of the inner area, in twips.
struct PlotDesignSize {
  double width, height;
};
PlotDesignSize PlotDesign(const std::string& window);

// The handlers (also registered in app.actions as "frmPlotLC.<item>" and
// "frmPlotRV.<item>", with "Form.Resize" and "Form.GotFocus").
void PlotResize(App& app, const std::string& window);
void PlotGotFocus(App& app, const std::string& window);
void PlotMenuClick(App& app, const std::string& window, const std::string& item);

// Designs, actions and the readers' hooks (readLCO, loadLCDataFile,
// loadRVDataFile, plotLC).
void InstallResults(App& app);

}  // namespace vm

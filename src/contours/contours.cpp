/*
 * Fills the application's hook and action tables with contour handlers, so the chooser and the
 * set-up window's buttons reach this code only through those entries.
 */
#include "contours/contours.h"

#include "common/app.h"
#include "contours/contourfile.h"
#include "contours/griddriver.h"
#include "contours/setup.h"
#include "mainwin/chooser.h"
#include "platform/paths.h"

namespace vm {

void InstallContours(App& app) {
  // The handlers hold the App by reference, so it must outlive them.
  app.hooks.loadContourFile = [&app] { return LoadContourFile(app); };
  app.hooks.setContourOutputName = [&app](const std::string& name) {
    const std::string refusal =
        ContourOutputRefusal(JoinPath(app.s.files.WorkDir, name, app.s.files.StartDir), name);
    // A refused name returns early, leaving the earlier output name and Command3's state as they
    // were.
    if (!refusal.empty()) {
      app.Message(refusal);
      return;
    }
    ShowContourOutputName(app, name);
    SetContourButtonEnabled(app, "Command3", true);
  };
  auto& a = app.actions;
  a["frmCalcContourData.Command1"] = [&app] { ContourTestClick(app); };
  a["frmCalcContourData.Command2"] = [&app] { OpenChooser(app, purpose::ContourOutput); };
  a["frmCalcContourData.Command3"] = [&app] { ContourStartCalcsClick(app); };
  a["frmCalcContourData.Command4"] = [&app] { OpenChooser(app, purpose::LoadContour); };
}

}  // namespace vm

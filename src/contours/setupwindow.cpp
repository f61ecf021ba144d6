/*
 * Registers how the contour set-up window is built and which handlers its events reach; the stored
 * design wires up a form model when it is run, and button and menu clicks travel on as named
 * actions of the app.
 */
#include "contours/setupwindow.h"

#include <string>

#include "contours/helpcontours.h"
#include "contours/setup.h"

namespace vm {

void ContourSetupResize(App& app) {
  if (app.s.ContourRunActive == kTrue) return;
  ContourSetupRule(app);
}

void InstallContourWindows(App& app) {
  app.designs[kContourSetupForm] = [&app](FormModel& f) {
    DeclareContourSetupControls(f);
    f.SetFrame(FrameAroundInner(kContourSetupLeft, kContourSetupTop, kContourSetupWidth, kContourSetupHeight));
    f.onResize = [&app] { ContourSetupResize(app); };
    f.onChange = [&app](const std::string& box) { ContourBoxChanged(app, box); };
    f.onClick = [&app](const std::string& control) {
      // rfind from position 0 can match only at the very start, so this is a prefix test:
      // "Command2" raises the form's Command2 action, and a name with neither prefix does nothing.
      if (control.rfind("Option", 0) == 0) {
        ContourOptionClicked(app, control);
      } else if (control.rfind("Command", 0) == 0) {
        app.Act(std::string(kContourSetupForm) + "." + control);
      }
    };
  };
  app.actions[std::string(kContourSetupForm) + ".HelpContours"] = [&app] { ShowHelpContours(app); };
  InstallHelpContours(app);
}

}  // namespace vm

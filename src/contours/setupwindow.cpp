#include "contours/setupwindow.h"

#include <string>

#include "common/numtext.h"
#include "contours/helpcontours.h"
#include "contours/setup.h"

namespace vm {

namespace {

constexpr double kLeastDelay = 0.7;

std::string OptionName(int k) { return "Option" + std::to_string(k); }

}  // namespace

void ContourSetupResize(App& app) {
  // A resize while the grid runs must not change the set-up the grid uses.
  if (app.s.ContourRunActive == kTrue || !app.FormExists(kContourSetupForm)) return;
  FormModel& f = app.Form(kContourSetupForm);
  ContourSetup& c = app.s.contour;
  for (int k = 1; k <= 8; ++k) f.ClearOption(OptionName(k));
  if (!(c.ContourDelay >= kLeastDelay)) c.ContourDelay = kLeastDelay;
  f.SetText("Text7", NumberText(c.ContourDelay));
  if (app.s.contour.ContourDataPresent != 0) {
    // Options, Text1 to Text6 and Text9, Label18 and the residual range, as
    // after a file read; the delay box already holds the delay.
    RefreshContourSetupWindow(app);
    f.SetText("Text8", NumberText(c.ContourZoom));
    return;
  }
  c.ContourXParam = 1;
  f.SelectOption("Option1");
  c.ContourYParam = 2;
  f.SelectOption("Option6");
  SetContourButtonEnabled(app, "Command1", true);
  SetContourButtonEnabled(app, "Command2", false);
  SetContourButtonEnabled(app, "Command3", false);
  c.ContourDelay = NumberValue(f.Text("Text7"));
  // The timed test waits for its run to end, so there is no marker file to
  // clear here.
}

void InstallContourWindows(App& app) {
  app.designs[kContourSetupForm] = [&app](FormModel& f) {
    DeclareContourSetupControls(f);
    f.SetFrame(FrameAroundInner(kContourSetupLeft, kContourSetupTop, kContourSetupWidth, kContourSetupHeight));
    f.onResize = [&app] { ContourSetupResize(app); };
    f.onChange = [&app](const std::string& box) { ContourBoxChanged(app, box); };
    f.onClick = [&app](const std::string& control) {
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

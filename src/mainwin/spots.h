// The spots window frmSpots: up to six spots on each star (latitude,
// longitude and radius in degrees, temperature factor), the spot counts,
// and in DC mode the two spots A and B whose parameters DC may adjust.
// Angles are held in radians and shown in degrees (times DegPerRad).
//
// The counts and the spot A/B boxes are stored at every change; Cancel puts
// back what the window found when it was opened. OK checks spots A and B
// before it stores anything.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

// Cell of parameter k (1 latitude, 2 longitude, 3 radius, 4 temperature
// factor) of spot n (1..6) of a star: "Text1(n)" .. "Text8(n)".
std::string SpotCell(int star, int param, int spot);

// The design of frmSpots.
void DesignSpotsWindow(FormModel& f);

// frmSpots.Form.Load: the spot help table and the row labels' pointer.
void SpotsFormLoad(App& app);
void FillSpotHelpTable(Store& s);

// frmMain.Spots.Click: shows the window filled from SpotTable.
void OpenSpots(App& app);
// The opener's fill without the Show, also the refill of the shown window
// (App::RefillShownWindows): the cells, the spot A/B boxes, the counts and
// the copies Cancel puts back.
void FillSpots(App& app);
void ShowSpotRowsStar1(App& app, int count);
void ShowSpotRowsStar2(App& app, int count);
void ShowSpotAdjustMarks(App& app);

// OK (Command1) and Cancel (Command2).
void SpotsOk(App& app);
void SpotsCancel(App& app);

// The window's handlers on its model.
void SpotsTextChanged(App& app, const std::string& control);
void SpotsListClicked(App& app, const std::string& control);

// The row labels, in the order of the help items 1..8.
const std::vector<std::string>& SpotRowLabels();
// The help lines of item 1..8 (empty for another item).
std::vector<std::string> SpotHelpLines(const App& app, int item);
// The paragraphs of the spots help page, titled "Help - Spots".
extern const char* const kSpotsHelpTitle;
const std::vector<std::string>& SpotsHelpParagraphs();

extern const char* const kSpotBSameAsA;
extern const char* const kSpotANotThere;
extern const char* const kSpotBNotThere;

// Registers the design, the handlers, and the actions frmMain.Spots, the
// row labels' frmSpots.Label13 .. Label11 and the menu frmSpots.spotsHelp.
void InstallSpots(App& app);

}  // namespace vm

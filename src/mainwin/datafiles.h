// The data-files window frmDataFile: the seven data sets of a DC run (rows
// 1 and 2 the radial-velocity curves of star 1 and star 2, rows 3 to 7 the
// light curves 1 to 5), their counts, and a Load button per row that reads
// an observation file through the file chooser. The window is refilled from
// CurveSettings at every opening and stored back by OK; the band numbers
// and what a row's Load stored survive Cancel.
#pragma once
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

// The columns of a row, left to right (the Load button stands after the
// file box).
struct DataFileColumn {
  const char* array;    // "Text1", "Text2", ...
  const char* heading;  // "" for the file box
  bool lightOnly;       // noise and third light: light-curve rows only
};
const std::vector<DataFileColumn>& DataFileColumns();

// Labels of the window (titles, section headings, row labels, column
// headings of both sections).
std::string DataFileRowLabel(int row);                 // "RowLabel(r)"
std::string DataFileHeading(bool photometry, int col);  // "RVHead(c)" / "PhotHead(c)", c into DataFileColumns()

// The design of frmDataFile.
void DesignDataFileWindow(FormModel& f);

// frmMain.Data.Click: shows and fills the window.
void OpenDataFiles(App& app);
// The opener's fill from CurveSettings, also the refill of the shown window
// after a command rewrote the data sets (App::RefillShownWindows).
void FillDataFiles(App& app);
// Show or hide a row's twelve cells and its Load button.
void ShowDataFileRow(App& app, int row);
void HideDataFileRow(App& app, int row);
// frmDataFile.CommandF.Click(row): the chooser for the row's observation file.
void DataFileLoadClick(App& app, int row);
// OK (Command8) and Cancel (Command9; also Escape).
void DataFilesOk(App& app);
void DataFilesCancel(App& app);

// The window's handlers on its model (installed at each creation).
void DataFileTextChanged(App& app, const std::string& control);
void DataFileTextClicked(App& app, const std::string& control);
void DataFileListClicked(App& app, const std::string& control);
void DataFileClicked(App& app, const std::string& control);  // lists and buttons
// Escape on a count list, OK or Cancel is Cancel.
void DataFileKeyPress(App& app, const std::string& control, int key);

// Registers the design, the handlers, the file box hook of the observation
// loader, the action frmMain.Data and the band boxes' click actions
// "frmDataFile.Text2(r).Click".
void InstallDataFiles(App& app);

}  // namespace vm

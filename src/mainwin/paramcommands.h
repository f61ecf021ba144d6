// The File menu's parameter-file commands: Load and Save of the LC and DC
// input files through the shared chooser, and Save File, which writes the
// current mode's file at once when it has a name.
#pragma once
#include <string>

namespace vm {
struct App;

void LoadLCIClick(App& app);   // frmMain.LoadLCI.Click, purpose 1
void SaveLCIClick(App& app);   // frmMain.SaveLCI.Click, purpose 2
void LoadDCIClick(App& app);   // frmMain.LoadDCI.Click, purpose 5
void SaveDCIClick(App& app);   // frmMain.SaveDCI.Click, purpose 6
void SaveFileClick(App& app);  // frmMain.Save.Click ("&Save File", Ctrl+S)

// The chooser's OK for a parameter file (purposes 1, 2, 5 and 6) once the
// chooser is hidden. A load or save that fails changes no name, folder,
// caption or mark; on success the work folder and the name are stored, the
// caption names the file ("*" after an old-layout load) and the edit marks
// are cleared. The loads and the DC save clear LoadFailed whatever the
// outcome; the LC save leaves it.
void LoadParameterFile(App& app, int purpose, const std::string& folder, const std::string& name);
bool SaveParameterFile(App& app, int purpose, const std::string& folder, const std::string& name);

// The save of purpose 2 or 6 may replace a free name, an empty file or an
// input file of its own kind (either layout). Any other existing file (the
// other input kind, an LC or DC output file by its name's ".lco" or ".dco",
// contour data, an observation data file, a file that cannot be read or of
// any other kind): its refusal message, else "".
std::string SaveOverRefusal(int purpose, const std::string& path, const std::string& name);

}  // namespace vm

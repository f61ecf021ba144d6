#include "mainwin/paramcommands.h"

#include <cctype>
#include <filesystem>

#include "common/app.h"
#include "common/errors.h"
#include "contours/contourfile.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "params/dcifile.h"
#include "params/lcifile.h"
#include "params/obsdata.h"
#include "params/readparms.h"
#include "platform/textfile.h"

namespace vm {

void LoadLCIClick(App& app) { OpenChooser(app, purpose::LoadLCI); }
void SaveLCIClick(App& app) { OpenChooser(app, purpose::SaveLCI); }
void LoadDCIClick(App& app) { OpenChooser(app, purpose::LoadDCI); }
void SaveDCIClick(App& app) { OpenChooser(app, purpose::SaveDCI); }

void LoadParameterFile(App& app, int p, const std::string& folder, const std::string& name) {
  Store& s = app.s;
  bool old = false;
  bool loaded = false;
  if (p == purpose::LoadLCI) loaded = LoadLCIFile(app, folder, name, &old);
  else if (p == purpose::LoadDCI) loaded = LoadDCIFile(app, folder, name, &old);
  // The chooser's load leaves the flag clear whatever the reader met, so a
  // later save through the chooser names its file in the caption.
  s.LoadFailed = kFalse;
  if (!loaded) return;  // the reader has said why; nothing else has changed
  s.OldFormatInput = old ? kTrue : kFalse;
  // After the reader, so it replaces the caption its mode layout set.
  app.main.SetCaption("Velmora - " + name + (old ? "*" : ""));
  ClearEditMarks(app);
}

namespace {

// Writes the file and, once the writer reports success, makes it the
// current one: work folder, name, caption, marks.
bool WriteParameterFile(App& app, int p, const std::string& folder, const std::string& name) {
  Store& s = app.s;
  if (p == purpose::SaveLCI) {
    if (!WriteLCIFile(app, folder, name)) return false;
    s.files.WorkDir = folder;
    s.files.LCIFileName = name;
  } else if (p == purpose::SaveDCI) {
    // The writer takes the model from the variables: the fields first; a
    // refused or failed write leaves the variables as they were.
    const ModelParameters before = s.mp;
    if (!ReadParmsFromForm(app)) return false;
    if (!WriteDCIFile(app, folder, name)) {
      s.mp = before;
      return false;
    }
    s.files.WorkDir = folder;
    s.files.DCIFileName = name;
  } else {
    return false;
  }
  // A save names the file in the caption, which drops an old layout's "*".
  app.main.SetCaption("Velmora - " + name);
  ClearEditMarks(app);
  return true;
}

}  // namespace

bool SaveParameterFile(App& app, int p, const std::string& folder, const std::string& name) {
  // The DC save through the chooser clears the load-failed flag before it
  // writes; the LC save and Save File leave it as it is.
  if (p == purpose::SaveDCI) app.s.LoadFailed = kFalse;
  return WriteParameterFile(app, p, folder, name);
}

namespace {

bool EndsWithNoCase(const std::string& name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  for (size_t i = 0; i < ending.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i]) return false;
  return true;
}

}  // namespace

namespace {

// What an existing file at `path` is, for a save of the given input kind;
// null when the save may write over it: an input file of that kind (either
// layout) or an empty file. The kinds are told by content, the outputs also
// by their names' endings.
const char* KindSavedOver(bool lc, const std::string& path, const std::string& name) {
  if (EndsWithNoCase(name, ".lco")) return "an LC output file";
  if (EndsWithNoCase(name, ".dco")) return "a DC output file";
  std::string text;
  try {
    text = ReadWholeFile(path);
  } catch (const FileError&) {
    return "a file that cannot be read";
  }
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return nullptr;
  if (lc ? LooksLikeLCIText(text) : LooksLikeDCIText(text)) return nullptr;
  if (lc ? LooksLikeDCIText(text) : LooksLikeLCIText(text)) return lc ? "a DC input file" : "an LC input file";
  if (IsContourDataText(text)) return "a contour data file";
  if (ParseObservationFile(text).status == ObservationFile::Status::Ok) return "an observation data file";
  return "a file of another kind";
}

}  // namespace

std::string SaveOverRefusal(int p, const std::string& path, const std::string& name) {
  std::error_code ec;
  if (!std::filesystem::exists(path, ec) && !ec) return "";
  // The name box keeps the last file's name, which may be an observation
  // file, an output or anything else.
  const bool lc = p == purpose::SaveLCI;
  const char* kind = KindSavedOver(lc, path, name);
  if (!kind) return "";
  return "Sorry, " + name + " is " + kind + ", and saving the " + (lc ? "LC" : "DC") +
         " input file would write over it.  Please choose another name.";
}

void SaveFileClick(App& app) {
  Store& s = app.s;
  if (s.DCMode != 0) {
    if (!s.files.DCIFileName.empty()) WriteParameterFile(app, purpose::SaveDCI, s.files.WorkDir, s.files.DCIFileName);
    else OpenChooser(app, purpose::SaveDCI, 0, ChooserEntry::SaveFile);
  } else {
    if (!s.files.LCIFileName.empty()) WriteParameterFile(app, purpose::SaveLCI, s.files.WorkDir, s.files.LCIFileName);
    else OpenChooser(app, purpose::SaveLCI, 0, ChooserEntry::SaveFile);
  }
}

}  // namespace vm

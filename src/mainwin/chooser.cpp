#include "mainwin/chooser.h"

#include <stdexcept>

#include "common/app.h"
#include "common/errors.h"
#include "mainwin/paramcommands.h"
#include "params/obsdata.h"
#include "platform/paths.h"

namespace vm {

namespace {

const char* const kNoNameMessage = "Oops!  Please type or choose a file name first.";
const char* const kMpageMessage = "Sorry, mpage must be 1 (light curve) or 2 (RV curves).  Please try again.";

// Each rectangle is left, top, width, height in twips. Resize later replaces some of these values,
// but the heights of the single-line controls and the tops of the upper ones stay as given here.
std::map<std::string, TwipRect> DesignRects() {
  return {
      {"Label1", {120, 120, 975, 255}},    {"Text1", {120, 360, 3015, 315}},
      {"File1", {120, 840, 3015, 3930}},   {"Label2", {120, 4920, 2415, 255}},
      {"Combo1", {120, 5160, 3015, 315}},  {"Label3", {3360, 120, 2295, 255}},
      {"Label4", {3360, 360, 4335, 255}},  {"Dir1", {3360, 720, 2655, 4140}},
      {"Label5", {3360, 4920, 1335, 255}}, {"Drive1", {3360, 5160, 2655, 315}},
      {"Command1", {6240, 720, 1335, 375}}, {"Command2", {6240, 1200, 1335, 375}},
  };
}

bool Hidden(const std::string& name) { return !name.empty() && name[0] == '.'; }

// Sets a caption on another window when that window is part of the program
// (touching it creates it, as any property access of a window does).
void SetCaptionOf(App& app, const std::string& form, const std::string& caption) {
  if (app.FormExists(form) || app.designs.count(form)) app.Form(form).SetCaption(caption);
}

void Run(const std::function<void()>& hook) {
  if (hook) hook();
}

// A reader that reports whether it loaded anything (none counts as loaded).
bool Load(const std::function<bool()>& hook) { return hook ? hook() : true; }

// The chooser names the file in the store before its reader runs (the
// readers take the name from there). A read that is not kept, or one that
// throws (out of memory), puts back the earlier name and the work folder
// the chooser had moved: the windows and the next commands keep to the
// files the user had.
bool ReadNamed(App& app, std::string& slot, const std::string& name, const std::string& previousFolder,
               const std::function<bool()>& read) {
  const std::string previous = slot;
  auto undo = [&] {
    slot = previous;
    app.s.files.WorkDir = previousFolder;
  };
  slot = name;
  bool kept = false;
  try {
    kept = read();
  } catch (...) {
    undo();
    throw;
  }
  if (!kept) undo();
  return kept;
}

}  // namespace

// ---------------------------------------------------------------------------
// The window's state

FileChooser::FileChooser(App& app, std::shared_ptr<ChooserFileSystem> fs, const std::string& startFolder)
    : app_(app), fs_(std::move(fs)), rects_(DesignRects()) {
  drives_ = fs_->Drives();
  // The lists start at the start folder; when it cannot be read, at the
  // first of home or root that can.
  ChooserFileSystem::Listing l;
  int errNo = 0;
  std::vector<std::string> candidates{NormalFolder(startFolder), HomeFolder(), "/"};
  // If no candidate can be read, the start folder remains the current path, with no subfolders
  // listed below it.
  dirPath_ = candidates.front();
  for (const auto& c : candidates) {
    if (fs_->List(c, l, errNo)) {
      dirPath_ = c;
      break;
    }
    // Drops whatever a failed attempt may have put into the listing, so it cannot mix with the
    // next candidate's.
    l = {};
  }
  // Needs dirPath_ already set, since the entries are built from it; DriveOf and RefreshFiles
  // depend on it as well.
  BuildDirEntries(l.folders);
  driveIndex_ = DriveOf(dirPath_);
  RefreshFiles();
  // Form.Load: the folder label shows the folder list's path.
  label4_ = dirPath_;
  Resize(kDesignWidth, kDesignHeight);
}

FileChooser::~FileChooser() {
  // Updates are cut off first, so a view is not notified about an object being destroyed. The
  // destroy callback is moved into a local before the call, so it no longer depends on the member
  // while it runs.
  onUpdate = nullptr;
  if (auto f = std::move(onDestroyed)) f();
}

void FileChooser::SetCaption(const std::string& c) {
  if (caption_ == c) return;
  caption_ = c;
  Notify(Part::Caption);
}

void FileChooser::Show() {
  if (shown_) return;
  shown_ = true;
  Notify(Part::Window);
}

void FileChooser::Hide() {
  // Cleared even when the window is already hidden, so that a late mouse release cannot put an old
  // name back into the box.
  pressing_ = false;
  if (!shown_) return;
  shown_ = false;
  Notify(Part::Window);
}

void FileChooser::SetNameText(const std::string& t) {
  if (name_ == t) return;
  name_ = t;
  Notify(Part::Name);
}

// Replaces an entry, or appends when k equals the count; a larger k would leave a gap and throws.
// After the four data types, a two-type purpose such as LoadLCI leaves "*.lci", "*.*", "*.dat",
// "*.*".
void FileChooser::SetFilterEntry(int k, const std::string& text) {
  if (k < 0 || k > static_cast<int>(filters_.size())) throw std::out_of_range("Combo1: entry out of range");
  if (k == static_cast<int>(filters_.size())) filters_.push_back(text);
  else filters_[static_cast<size_t>(k)] = text;
  Notify(Part::Filter);
}

// Selection by the program: an unchanged index does nothing, so the file list is not rebuilt.
// Index -1 clears the selection and leaves the file pattern alone.
void FileChooser::SelectFilter(int k) {
  if (k < -1 || k >= static_cast<int>(filters_.size())) throw std::out_of_range("Combo1: invalid index");
  if (k == filterIndex_) return;
  filterIndex_ = k;
  if (k >= 0) FilterClick();
  else Notify(Part::Filter);
}

// Selection by the user runs the click steps even for the entry already selected, and ignores a
// bad index where SelectFilter throws.
void FileChooser::UserSelectFilter(int k) {
  if (k < 0 || k >= static_cast<int>(filters_.size())) return;
  filterIndex_ = k;
  FilterClick();
}

// Requires a valid filterIndex_, which both callers check first. The new pattern rebuilds the file
// list. For light-curve data the index is also remembered, except during OpenChooser, whose
// temporary selections would overwrite the remembered type.
void FileChooser::FilterClick() {
  const int i = filterIndex_;
  filterText_ = filters_[static_cast<size_t>(i)];
  Notify(Part::Filter);
  SetFilePattern(filters_[static_cast<size_t>(i)]);
  if (app_.s.FileDialogPurpose == purpose::LCData && app_.s.IODialogSetup != kTrue)
    app_.s.LCDataFilter = static_cast<int16>(i);
}

void FileChooser::SetFilePattern(const std::string& p) {
  pattern_ = p;
  RefreshFiles();
}

// An unreadable folder gives an empty list without a message. The file selection is dropped
// because old indexes no longer fit the new list; the name box is left to the caller.
void FileChooser::RefreshFiles() {
  ChooserFileSystem::Listing l;
  int errNo = 0;
  files_.clear();
  if (fs_->List(dirPath_, l, errNo))
    for (auto& f : l.files)
      if (!Hidden(f) && MatchesPattern(f, pattern_)) files_.push_back(std::move(f));
  SortNoCase(files_);
  fileIndex_ = -1;
  Notify(Part::Files);
}

// While the button is down the name box shows the first file. The earlier text is saved on the
// first press only, so a repeated press does not save the temporary name. FileClick then sets the
// clicked name, and FileReleasedOffEntry restores the saved one.
void FileChooser::FileMouseDown() {
  if (!pressing_) nameBeforePress_ = name_;
  pressing_ = true;
  SetNameText(files_.empty() ? std::string() : files_.front());
}

void FileChooser::FileClick(int i) {
  pressing_ = false;
  if (i < 0 || i >= static_cast<int>(files_.size())) return;
  fileIndex_ = i;
  Notify(Part::Files);
  SetNameText(files_[static_cast<size_t>(i)]);
}

void FileChooser::FileReleasedOffEntry() {
  if (!pressing_) return;
  pressing_ = false;
  SetNameText(nameBeforePress_);
}

// Selects the entry and sets the name before Ok, because the OK steps read the name box and not
// the list selection.
void FileChooser::FileDblClick(int i) {
  pressing_ = false;
  if (i < 0 || i >= static_cast<int>(files_.size())) return;
  fileIndex_ = i;
  Notify(Part::Files);
  SetNameText(files_[static_cast<size_t>(i)]);
  Ok();
}

void FileChooser::SetFolderLabel(const std::string& t) {
  if (label4_ == t) return;
  label4_ = t;
  Notify(Part::FolderLabel);
}

// Lists the ancestors of the current folder, then its visible subfolders one level deeper. For
// /home/u with subfolders b, A and .x the rows are /, home, u, A, b at depths 0, 1, 2, 3, 3, and
// the highlight is on row 2, the current folder.
void FileChooser::BuildDirEntries(const std::vector<std::string>& folders) {
  dirEntries_.clear();
  const auto ancestry = FolderAncestry(dirPath_);
  for (size_t d = 0; d < ancestry.size(); ++d) {
    const std::string& a = ancestry[d];
    std::string name = a == "/" ? std::string("/") : a.substr(a.rfind('/') + 1);
    dirEntries_.push_back({a, name, static_cast<int>(d), true});
  }
  std::vector<std::string> subs;
  for (const auto& f : folders)
    if (!Hidden(f)) subs.push_back(f);
  SortNoCase(subs);
  for (const auto& s : subs) dirEntries_.push_back({JoinPath(dirPath_, s), s, static_cast<int>(ancestry.size()), false});
  dirHighlight_ = static_cast<int>(ancestry.size()) - 1;
}

bool FileChooser::SetDirPath(const std::string& path) {
  const std::string target = NormalFolder(path);
  if (target == dirPath_) return true;  // an unchanged path raises no Change
  ChooserFileSystem::Listing l;
  int errNo = 0;
  // The target is listed before any member changes, so a failure keeps the old folder and its
  // files. The highlight then returns to the current folder, and folders and drives are announced
  // again so that a view can drop the failed choice.
  if (!fs_->List(target, l, errNo)) {
    app_.Message(ErrorMessageShown(errNo));
    dirHighlight_ = -1;
    for (size_t i = 0; i < dirEntries_.size(); ++i)
      if (dirEntries_[i].path == dirPath_) dirHighlight_ = static_cast<int>(i);
    Notify(Part::Folders);
    Notify(Part::Drives);
    return false;
  }
  dirPath_ = target;
  BuildDirEntries(l.folders);
  driveIndex_ = DriveOf(dirPath_);
  Notify(Part::Folders);
  Notify(Part::Drives);
  // Dir1.Change: the file list follows, then the name box, then the label.
  RefreshFiles();
  // A folder change replaces whatever was typed in the name box with the first matching file, or
  // empties it when there is none.
  SetNameText(files_.empty() ? std::string() : files_.front());
  SetFolderLabel(dirPath_);
  return true;
}

// Moves the highlight only; the current folder and the file list change in DirOpen.
void FileChooser::DirClick(int i) {
  if (i < 0 || i >= static_cast<int>(dirEntries_.size()) || i == dirHighlight_) return;
  dirHighlight_ = i;
  Notify(Part::Folders);
}

void FileChooser::DirOpen(int i) {
  if (i < 0 || i >= static_cast<int>(dirEntries_.size())) return;
  const std::string target = dirEntries_[static_cast<size_t>(i)].path;  // copy: the list is rebuilt
  SetDirPath(target);
}

// The longest root containing the path wins. With roots / and /media/usb, the path /media/usb/data
// belongs to the second. Equal roots give the first, and no match gives -1.
int FileChooser::DriveOf(const std::string& path) const {
  int best = -1;
  size_t bestLen = 0;
  for (size_t i = 0; i < drives_.size(); ++i) {
    const std::string& r = drives_[i].root;
    if (IsUnder(path, r) && (best < 0 || r.size() > bestLen)) {
      best = static_cast<int>(i);
      bestLen = r.size();
    }
  }
  return best;
}

bool FileChooser::SelectDrive(int i) {
  if (i < 0 || i >= static_cast<int>(drives_.size())) return false;
  if (i == driveIndex_) return true;
  const std::string root = drives_[static_cast<size_t>(i)].root;
  // SetDirPath would return early for an unchanged path without announcing anything, so the drive
  // index is moved here.
  if (NormalFolder(root) == dirPath_) {
    driveIndex_ = i;
    Notify(Part::Drives);
    return true;
  }
  if (!SetDirPath(root)) return false;
  // SetDirPath has already chosen a drive through DriveOf, which takes the first of several
  // entries with the same root. The user's own choice is set over it.
  driveIndex_ = i;
  Notify(Part::Drives);
  return true;
}

void FileChooser::Ok() { ChooserOk(app_); }
void FileChooser::Cancel() { ChooserCancel(app_); }

const TwipRect& FileChooser::Rect(const std::string& control) const {
  auto it = rects_.find(control);
  if (it == rects_.end()) throw std::logic_error("frmIO_all: no control " + control);
  return it->second;
}

// Widths and tops are computed in dependency order: list heights before the controls below them,
// column widths before the positions to their right. At 7830 by 6030 this gives the design
// rectangles. At width 8830 each column gains 500: the left one is 3515 wide, the right one 3155
// and starts at 3860, and the buttons start at 7240.
void FileChooser::Resize(double width, double height) {
  // The minimum size first; then the lists take the height, the two
  // columns share the extra width, and the buttons stay to the right.
  height_ = height < kMinHeight ? kMinHeight : height;
  width_ = width < kMinWidth ? kMinWidth : width;
  const double H = height_, W = width_;
  auto& file1 = rects_["File1"];
  file1.height = H - 2100;
  rects_["Label2"].top = file1.height + 990;
  rects_["Combo1"].top = file1.height + 1230;
  auto& dir1 = rects_["Dir1"];
  dir1.height = H - 1890;
  rects_["Label5"].top = dir1.height + 780;
  rects_["Drive1"].top = dir1.height + 1020;
  const double leftW = (W - 7830) / 2 + 3015, rightW = (W - 7830) / 2 + 2655;
  for (const char* c : {"Text1", "File1", "Combo1"}) rects_[c].width = leftW;
  for (const char* c : {"Dir1", "Drive1"}) rects_[c].width = rightW;
  for (const char* c : {"Label3", "Label4", "Dir1", "Label5", "Drive1"}) rects_[c].left = rects_["Text1"].width + 345;
  for (const char* c : {"Command1", "Command2"}) rects_[c].left = rects_["Dir1"].width + rects_["Text1"].width + 570;
  Notify(Part::Geometry);
}

// ---------------------------------------------------------------------------
// The window's life

FileChooser& Chooser(App& app) {
  if (!app.chooser) {
    if (!app.chooserFs) app.chooserFs = std::make_shared<LinuxChooserFileSystem>();
    const std::string start = app.s.files.StartDir.empty() ? NormalFolder(".") : app.s.files.StartDir;
    app.chooser = std::make_shared<FileChooser>(app, app.chooserFs, start);
    // Runs after app.chooser is assigned, so the hook can reach the chooser through app. Changes
    // made during construction happened before it.
    if (app.onChooserCreated) app.onChooserCreated(*app.chooser);
  }
  return *app.chooser;
}

bool ChooserExists(const App& app) { return static_cast<bool>(app.chooser); }

void HideChooser(App& app) {
  if (app.chooser) app.chooser->Hide();
}

void CloseChooser(App& app) {
  if (!app.chooser) return;
  // Form.Unload: the purpose-4 type is remembered, unless its opener is
  // still preparing the window.
  if (app.s.FileDialogPurpose == purpose::LCData && app.s.IODialogSetup != kTrue && app.chooser->FilterIndex() >= 0)
    app.s.LCDataFilter = static_cast<int16>(app.chooser->FilterIndex());
  // Gives up the App's reference. If OK is still running, its own reference keeps the object alive
  // until those steps finish, and the next Chooser call creates a new one.
  app.chooser.reset();
}

// ---------------------------------------------------------------------------
// Openers

namespace {

const std::vector<std::string> kDataTypes{"*.csv", "*.txt", "*.dat", "*.*"};

// The order in which type 1 is selected, the window shown and type 0 selected. Each variant ends
// with the window shown and type 0 selected.
enum class LastSteps { OneShowZero, OneShowHideZeroShow, ShowOneZero };

struct OpenerSpec {
  const char* caption;
  std::vector<std::string> types;
  const char* pattern;
  LastSteps last;
};

// Returns null for a purpose without an entry, and OpenChooser then leaves before touching the
// Store or the window.
const OpenerSpec* SpecOf(int p) {
  static const std::map<int, OpenerSpec> specs = {
      {purpose::LoadLCI, {"Load LCI File", {"*.lci", "*.*"}, "*.lci", LastSteps::OneShowZero}},
      {purpose::SaveLCI, {"Save LCI File", {"*.lci", "*.*"}, "*.lci", LastSteps::OneShowZero}},
      {purpose::LoadLCO, {"Load LCO File", {"*.lco", "*.*"}, "*.lco", LastSteps::OneShowHideZeroShow}},
      {purpose::LCData, {"Load L Data", kDataTypes, "*.csv", LastSteps::OneShowZero}},
      {purpose::LoadDCI, {"Load DCI", {"*.dci", "*.*"}, "*.dci", LastSteps::OneShowZero}},
      {purpose::SaveDCI, {"Save DCI", {"*.dci", "*.*"}, "*.dci", LastSteps::OneShowZero}},
      // The same caption as purpose 5, although it loads a DC output file.
      {purpose::LoadDCO, {"Load DCI", {"*.dco", "*.*"}, "*.dco", LastSteps::OneShowZero}},
      {purpose::DataSetFile, {"Load D data", kDataTypes, "*.csv", LastSteps::OneShowZero}},
      {purpose::LoadContour, {"Load Contour Data", {"*.txt", "*.*"}, "*.txt", LastSteps::OneShowHideZeroShow}},
      {purpose::ContourOutput, {"Save Contour Data", {"*.txt", "*.*"}, "*.txt", LastSteps::OneShowHideZeroShow}},
      {purpose::RV1Data, {"Load RV1 Data", kDataTypes, "*.csv", LastSteps::ShowOneZero}},
      {purpose::RV2Data, {"Load RV2 Data", kDataTypes, "*.csv", LastSteps::ShowOneZero}},
  };
  auto it = specs.find(p);
  return it == specs.end() ? nullptr : &it->second;
}

std::string DataRowCaption(int row) {
  if (row == 1 || row == 2) return "Load data from File " + std::to_string(row) + " (RV)";
  return "Load data from File " + std::to_string(row) + " (Phot)";
}

}  // namespace

void OpenChooser(App& app, int p, int dataRow, ChooserEntry from) {
  const OpenerSpec* spec = SpecOf(p);
  if (!spec) return;
  Store& s = app.s;
  // 1. The purpose code (purpose 4 protects its memory while it prepares
  // the window; purpose 7 makes the DC output reader read the chosen name).
  if (p == purpose::LCData) s.IODialogSetup = kTrue;
  if (p == purpose::LoadDCO) s.CustomDCO = kTrue;
  s.FileDialogPurpose = static_cast<int16>(p);
  // 2. The caption (creating the window on first use).
  FileChooser& c = Chooser(app);
  c.SetCaption(spec->caption);
  const int f = s.LCDataFilter;
  // 3. The type entries from index 0 upward; later entries stay.
  for (size_t k = 0; k < spec->types.size(); ++k) c.SetFilterEntry(static_cast<int>(k), spec->types[k]);
  // 4. The file pattern and the folder label.
  if (p == purpose::LCData) {
    // Indexes 0 to 3 exist here because the four data types have just been written. A remembered
    // value outside that range leaves the pattern to the selections below.
    if (f >= 0 && f <= 3) c.SetFilePattern(c.FilterEntries()[static_cast<size_t>(f)]);
  } else {
    c.SetFilePattern(spec->pattern);
  }
  c.SetFolderLabel(c.DirPath());
  // 5. The proposed name of the load purposes that have a current name.
  if (p == purpose::LoadLCI) c.SetNameText(s.files.LCIFileName);
  if (p == purpose::LoadLCO) c.SetNameText(s.files.LCOFileName);
  if (p == purpose::LoadDCI) c.SetNameText(s.files.DCIFileName);
  // 6. The last steps. Selecting type 1 before type 0 makes the selection
  // handler run for type 0 every time, which rebuilds the file list.
  if (p == purpose::LCData) {
    // A neighbouring type is selected first so that choosing the remembered one counts as a
    // change. With f = 1 the order is 2, then 1; with f = 3 it is 0, then 3.
    c.SelectFilter(f + 1 > 3 || f + 1 < 0 ? 0 : f + 1);
    c.Show();
    c.SelectFilter(f >= 0 && f <= 3 ? f : 0);
    // Cleared after the last selection, so later clicks by the user are remembered again.
    s.IODialogSetup = kFalse;
    return;
  }
  const bool fromSave = from == ChooserEntry::SaveFile && (p == purpose::SaveLCI || p == purpose::SaveDCI);
  if (spec->last == LastSteps::ShowOneZero) {
    c.Show();
    c.SelectFilter(1);
    c.SelectFilter(0);
  } else if (spec->last == LastSteps::OneShowHideZeroShow || fromSave) {
    c.SelectFilter(1);
    c.Show();
    c.Hide();
    c.SelectFilter(0);
    c.Show();
  } else {
    c.SelectFilter(1);
    c.Show();
    c.SelectFilter(0);
  }
  if (p == purpose::DataSetFile) {
    // ChooserOkSteps takes the row from here. A row outside 1 to 7 keeps the general caption, and
    // OK then loads nothing.
    s.CurveFileRow = static_cast<int16>(dataRow);
    if (dataRow >= 1 && dataRow <= 7) c.SetCaption(DataRowCaption(dataRow));
  }
}

void CustomClick(App& app) { OpenChooser(app, purpose::LoadLCO); }
void CustomDCOClick(App& app) { OpenChooser(app, purpose::LoadDCO); }

// ---------------------------------------------------------------------------
// OK and Cancel

namespace {
void ChooserOkSteps(App& app);
}  // namespace

void ChooserOk(App& app) {
  RunGuarded(app, [&app] { ChooserOkSteps(app); });
}

namespace {

void ChooserOkSteps(App& app) {
  // Kept alive through the readers, whose message boxes may let the user
  // close the window meanwhile.
  std::shared_ptr<FileChooser> keep = app.chooser;
  if (!keep) return;
  FileChooser& c = *keep;
  Store& s = app.s;
  const std::string name = c.NameText();  // exactly as typed or picked
  const std::string folder = c.DirPath();
  const int p = s.FileDialogPurpose;
  if (name.empty()) {
    app.Message(kNoNameMessage);
    return;
  }
  if (p == purpose::SaveLCI || p == purpose::SaveDCI) {
    // The name box keeps its text between uses, so it may still name the
    // file just loaded of the other kind: refused with the chooser open.
    const std::string refusal = SaveOverRefusal(p, JoinPath(folder, name, s.files.StartDir), name);
    if (!refusal.empty()) {
      app.Message(refusal);
      return;
    }
  }
  const std::string previousFolder = s.files.WorkDir;
  switch (p) {
    case purpose::LoadLCI:
    case purpose::LoadDCI:
    case purpose::SaveLCI:
    case purpose::SaveDCI:
    case purpose::DataSetFile:
      break;  // these move the work folder only when the file is read or written
    default:
      s.files.WorkDir = folder;
  }
  if (p == purpose::LCData && c.FilterIndex() >= 0) s.LCDataFilter = static_cast<int16>(c.FilterIndex());
  switch (p) {
    case purpose::LoadLCI:
    case purpose::LoadDCI:
      c.Hide();
      LoadParameterFile(app, p, folder, name);
      break;
    case purpose::SaveLCI:
    case purpose::SaveDCI:
      c.Hide();
      SaveParameterFile(app, p, folder, name);
      break;
    case purpose::DataSetFile: {
      c.Hide();
      // The row its opener recorded; the name and folder count only once
      // the file has been read.
      const int row = s.CurveFileRow;
      if (row >= 1 && row <= 7 && LoadDCDataFile(app, row, folder, name)) {
        s.curves.CurveFile[static_cast<size_t>(row)] = name;
        s.files.WorkDir = folder;
      }
      break;
    }
    case purpose::LoadLCO: {
      // While the chooser is still shown; no reader counts as read.
      LCOReadResult read = LCOReadResult::Kept;
      const bool kept = ReadNamed(app, s.files.LCOFileName, name, previousFolder, [&] {
        if (app.hooks.readLCO) read = app.hooks.readLCO();
        return read == LCOReadResult::Kept;
      });
      c.Hide();
      // A refused read leaves MPAGE as it was: the output's own mpage tells.
      if (read == LCOReadResult::MpageRefused) app.Message(kMpageMessage);
      else if (kept && (s.mp.MPAGE == 1 || s.mp.MPAGE == 2))
        SetCaptionOf(app, s.mp.MPAGE == 1 ? "frmPlotLC" : "frmPlotRV", s.files.LCOFileName);
      break;
    }
    case purpose::LCData: {
      c.Hide();
      const auto load = [&] { return Load(app.hooks.loadLCDataFile); };
      if (ReadNamed(app, s.files.LCDataFileName, name, previousFolder, load)) {
        // The name of the light-curve output the window draws, not the last
        // output read, which may have been radial velocities.
        SetCaptionOf(app, "frmPlotLC", s.lcoLC.FileName + "  +  " + s.files.LCDataFileName);
        if (app.FormExists("frmPlotLC") && app.Form("frmPlotLC").Labels().count("Label25"))
          app.Form("frmPlotLC").SetLabelCaption("Label25", s.files.LCDataFileName);
      }
      Run(app.hooks.plotLC);
      break;
    }
    case purpose::LoadDCO:
      // Not named as the output when it was not read: the windows and the
      // next Display DCO would show the old results under its name.
      c.Hide();
      ReadNamed(app, s.files.DCOFileName, name, previousFolder, [&] { return Load(app.hooks.readDCO); });
      break;
    case purpose::LoadContour:
      // Not named as the data shown when it was not read: the set-up window
      // would take it as the next grid's output (often the DC input file
      // the chooser proposes).
      c.Hide();
      ReadNamed(app, s.files.ContourDataFileName, name, previousFolder,
                [&] { return Load(app.hooks.loadContourFile); });
      break;
    case purpose::ContourOutput:
      c.Hide();
      if (app.hooks.setContourOutputName) app.hooks.setContourOutputName(name);
      break;
    case purpose::RV1Data:
    case purpose::RV2Data: {
      const auto k = static_cast<size_t>(p == purpose::RV1Data ? 1 : 2);
      c.Hide();
      s.RVDataSet = static_cast<int16>(k);
      ReadNamed(app, s.files.RVDataFileName[k], name, previousFolder, [&] { return Load(app.hooks.loadRVDataFile); });
      break;
    }
    default:
      break;  // no purpose: only the work folder moves
  }
}

}  // namespace

// Hides the window without destroying it, so folder and name are still there at the next opening.
// The selected light-curve type is remembered even though no file was chosen.
void ChooserCancel(App& app) {
  if (!app.chooser) return;
  if (app.s.FileDialogPurpose == purpose::LCData && app.chooser->FilterIndex() >= 0)
    app.s.LCDataFilter = static_cast<int16>(app.chooser->FilterIndex());
  app.chooser->Hide();
}

// ---------------------------------------------------------------------------

void InstallChooser(App& app) {
  app.actions["frmMain.LoadLCI"] = [&app] { LoadLCIClick(app); };
  app.actions["frmMain.LoadDCI"] = [&app] { LoadDCIClick(app); };
  app.actions["frmMain.SaveLCI"] = [&app] { SaveLCIClick(app); };
  app.actions["frmMain.SaveDCI"] = [&app] { SaveDCIClick(app); };
  app.actions["frmMain.Save"] = [&app] { SaveFileClick(app); };
  app.actions["frmMain.Custom"] = [&app] { CustomClick(app); };
  app.actions["frmMain.CustomDCO"] = [&app] { CustomDCOClick(app); };
}

}  // namespace vm

// The shared file chooser frmIO_all: one modeless window through which every
// file the user names is chosen. The window knows nothing about files; its
// opener sets the purpose code, caption, type list and (for some purposes) a
// proposed name, and OK hands the chosen folder and name to the reader,
// writer or follow-up action of that purpose.
//
// FileChooser is the state of the window's controls (name box Text1, file
// list File1, type list Combo1, folder label Label4, folder list Dir1, drive
// list Drive1), their couplings and the window's size rule. The Qt window
// (mainwin/ui/frmio_all.h) is a view of it.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mainwin/chooserfs.h"

namespace vm {

struct App;

// Purpose codes (FileDialogPurpose).
namespace purpose {
constexpr int LoadLCI = 1, SaveLCI = 2, LoadLCO = 3, LCData = 4, LoadDCI = 5, SaveDCI = 6,
              LoadDCO = 7, DataSetFile = 8, LoadContour = 9, ContourOutput = 10, RV1Data = 11,
              RV2Data = 12;
}

struct TwipRect {
  double left = 0, top = 0, width = 0, height = 0;
  bool operator==(const TwipRect&) const = default;
};

class FileChooser {
 public:
  // Design values, in twips.
  static constexpr double kDesignLeft = 2160, kDesignTop = 1380;
  static constexpr double kDesignWidth = 7680, kDesignHeight = 5970;
  static constexpr double kMinWidth = 6525, kMinHeight = 3540;
  static constexpr const char* kDesignCaption = "I/O";
  static constexpr const char* kDesignFilterText = "*.dci";
  static constexpr uint32_t kBackColour = 0xC0C0C0;

  // One entry of the folder list: the ancestors of the current folder (and
  // the folder itself, `open`), then its subfolders.
  struct DirEntry {
    std::string path, name;
    int depth = 0;
    bool open = false;
    bool operator==(const DirEntry&) const = default;
  };

  // What changed, for the view.
  enum class Part { Window, Caption, Name, Filter, Files, Folders, Drives, FolderLabel, Geometry };

  FileChooser(App& app, std::shared_ptr<ChooserFileSystem> fs, const std::string& startFolder);
  ~FileChooser();
  FileChooser(const FileChooser&) = delete;
  FileChooser& operator=(const FileChooser&) = delete;

  std::function<void(Part)> onUpdate;
  std::function<void()> onDestroyed;  // the view goes with the window

  // The window.
  const std::string& Caption() const { return caption_; }
  void SetCaption(const std::string& c);
  bool Shown() const { return shown_; }
  void Show();
  void Hide();

  // Text1, the name box: typed by the user or filled from the file list.
  const std::string& NameText() const { return name_; }
  void SetNameText(const std::string& t);

  // Combo1, the type list. Entries are written by index (replacing, or
  // appending when the list holds exactly k entries) and never cleared.
  const std::vector<std::string>& FilterEntries() const { return filters_; }
  int FilterIndex() const { return filterIndex_; }
  const std::string& FilterText() const { return filterText_; }
  void SetFilterEntry(int k, const std::string& text);
  // From code: raises Click when the index changes.
  void SelectFilter(int k);
  // The user's choice: raises Click.
  void UserSelectFilter(int k);

  // File1, the file list: files of the folder matching the pattern, no
  // hidden files, sorted without regard to case.
  const std::string& FilePattern() const { return pattern_; }
  void SetFilePattern(const std::string& p);
  const std::vector<std::string>& Files() const { return files_; }
  int FileIndex() const { return fileIndex_; }
  // A mouse press on the list puts its first entry into the name box; a
  // completed click (or a selection moved by keys) then puts the entry
  // there; a press that ends on no entry leaves the name box as it was.
  void FileMouseDown();
  void FileClick(int i);
  void FileReleasedOffEntry();
  // Double-click: the entry into the name box, then OK.
  void FileDblClick(int i);

  // Label4, the folder label.
  const std::string& FolderLabel() const { return label4_; }
  void SetFolderLabel(const std::string& t);

  // Dir1, the folder list.
  const std::string& DirPath() const { return dirPath_; }
  // Opens a folder: the file list follows, the name box gets the first
  // matching file (or empty text), the folder label the path. A folder that
  // cannot be read gives a message and the previous one stays. Setting the
  // path it already has changes nothing.
  bool SetDirPath(const std::string& path);
  const std::vector<DirEntry>& DirEntries() const { return dirEntries_; }
  int DirHighlight() const { return dirHighlight_; }
  void DirClick(int i);   // highlights only
  void DirOpen(int i);    // double-click or Enter

  // Drive1, the drive list.
  const std::vector<ChooserDrive>& Drives() const { return drives_; }
  int DriveIndex() const { return driveIndex_; }
  // A new drive moves the folder list to its root; a drive that cannot be
  // read gives a message and the previous one stays.
  bool SelectDrive(int i);

  // Buttons.
  void Ok();
  void Cancel();

  // Size rule: the window's outer size in twips (raised to the minimum).
  void Resize(double width, double height);
  double Width() const { return width_; }
  double Height() const { return height_; }
  const TwipRect& Rect(const std::string& control) const;
  const std::map<std::string, TwipRect>& Rects() const { return rects_; }

 private:
  void Notify(Part p) { if (onUpdate) onUpdate(p); }
  void FilterClick();
  void RefreshFiles();
  void BuildDirEntries(const std::vector<std::string>& folders);
  int DriveOf(const std::string& path) const;

  App& app_;
  std::shared_ptr<ChooserFileSystem> fs_;
  std::string caption_ = kDesignCaption;
  bool shown_ = false;
  std::string name_;
  std::vector<std::string> filters_;
  int filterIndex_ = -1;
  std::string filterText_ = kDesignFilterText;
  std::string pattern_ = "*.*";
  std::vector<std::string> files_;
  int fileIndex_ = -1;
  bool pressing_ = false;
  std::string nameBeforePress_;
  std::string label4_;
  std::string dirPath_;
  std::vector<DirEntry> dirEntries_;
  int dirHighlight_ = -1;
  std::vector<ChooserDrive> drives_;
  int driveIndex_ = -1;
  double width_ = kDesignWidth, height_ = kDesignHeight;
  std::map<std::string, TwipRect> rects_;
};

// The chooser, created on first use (at the start folder) and kept until
// the user closes it with its close box.
FileChooser& Chooser(App& app);
bool ChooserExists(const App& app);
// Hides it when it exists (the data-files dialog closes it with itself).
void HideChooser(App& app);
// The close box: records the purpose-4 type and destroys the window.
void CloseChooser(App& app);

// How an opener ends: most openers select type 1, show, select type 0;
// "Save File" shows, hides and shows again.
enum class ChooserEntry { Menu, SaveFile };

// The opener of every purpose: sets the purpose code, caption, type list
// and pattern, the folder label, the proposed name of purposes 1, 3 and 5,
// and ends with the purpose's show and selection sequence. `dataRow` is the
// data-set row (1..7) of purpose 8.
void OpenChooser(App& app, int purpose, int dataRow = 0, ChooserEntry from = ChooserEntry::Menu);

// OK and Cancel of the chooser.
void ChooserOk(App& app);
void ChooserCancel(App& app);

// Display LCO > Custom (purpose 3) and Load DCO > Custom (purpose 7).
void CustomClick(App& app);
void CustomDCOClick(App& app);

// Registers the chooser's main-window menu actions (frmMain.LoadLCI,
// LoadDCI, SaveLCI, SaveDCI, Save, Custom, CustomDCO).
void InstallChooser(App& app);

}  // namespace vm

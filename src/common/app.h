// The application context: the store, the window models and the services.
// One object, owned by main() (or by a test), passed to everything.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/formmodel.h"
#include "common/store.h"
#include "platform/launcher.h"
#include "platform/services.h"

namespace vm {

class FileError;
class FileChooser;
class ChooserFileSystem;

enum class TransferAnswer { Yes, No, Cancel };

// The data that windows filled from the store show, as bits: what a command
// rewrote, and what a window is filled from.
namespace windowdata {
constexpr unsigned AdjustKeys = 1;  // AdjustKeys (the marks of the spots and data-files windows too)
constexpr unsigned Increments = 2;  // IncrementSet
constexpr unsigned Switches = 4;    // the DC switches of frmMiscParm
constexpr unsigned Curves = 8;      // CurveSettings with its counts
constexpr unsigned Spots = 16;      // SpotTable
constexpr unsigned Parameters = 31; // all of the above: what a parameter file holds
constexpr unsigned Results = 32;    // DCResults (the corrections and correlations windows)
}  // namespace windowdata

// What an LC output read came to: kept, refused for an mpage that neither
// plot window draws, or failed otherwise. Only a kept read changed anything.
enum class LCOReadResult { Kept, MpageRefused, Failed };

// The modal questions and message boxes the handlers ask.
class QuestionService {
 public:
  virtual ~QuestionService() = default;
  // "Transfer DC luminosities and limb darkening coefficients to LC?"
  // A close box counts as Cancel.
  virtual TransferAnswer AskTransfer() = 0;
};

struct App {
  Store s;
  FormModel main{"frmMain"};

  MessageService* messages = nullptr;
  QuestionService* questions = nullptr;
  Launcher* launcher = nullptr;
  PrintService* printer = nullptr;

  // Windows other than the main window: created on first use from their
  // design, destroyed by the user's close box (and created anew next time).
  std::map<std::string, std::function<void(FormModel&)>> designs;
  std::map<std::string, std::unique_ptr<FormModel>> forms;
  FormModel& Form(const std::string& name);
  bool FormExists(const std::string& name) const { return forms.count(name) != 0; }
  // Hides a window when it exists (hiding never creates one).
  void HideForm(const std::string& name) {
    if (FormExists(name)) Form(name).Hide();
  }
  void DestroyForm(const std::string& name) { forms.erase(name); }
  // Views are told when a window model is created, so they can attach.
  // Each view adds its own listener and removes it with the handle.
  int AddFormCreatedListener(std::function<void(FormModel&)> listener);
  void RemoveFormCreatedListener(int handle) { formCreatedListeners.erase(handle); }
  std::map<int, std::function<void(FormModel&)>> formCreatedListeners;
  int nextListenerHandle = 0;

  // The windows filled from the store (the parameter dialogs, the
  // corrections and correlations windows): each one's name, the data it
  // shows and its opener's fill without the Show. A command that rewrites
  // such data refills the windows shown, so none keeps showing (and a
  // dialog's OK storing, or Update applying) what it was opened with; a
  // hidden one stays hidden and none is brought to the front.
  struct WindowFill {
    std::string form;
    unsigned shows = 0;
    std::function<void()> fill;
  };
  std::vector<WindowFill> windowFills;
  void RefillShownWindows(unsigned rewritten);

  void Message(const std::string& text) const;
  // A window's Print menu: its image to the printer (nothing without a service).
  void PrintWindow(const std::string& form) const {
    if (printer) printer->PrintWindow(form);
  }

  // Menu and button handlers by "window.control" name (e.g. "frmMain.LoadLCI");
  // each piece of work registers its own, the windows' views call them.
  // An allocation failure inside an action is reported (see RunGuarded).
  std::map<std::string, std::function<void()>> actions;
  // While a contour grid runs, events are processed between its DC runs and
  // while each is waited for (without user input); no action may start a
  // run, a load or a save then.
  void Act(const std::string& name);

  // Calls into parts that later work builds (output readers, plot data,
  // contour files, the data-files window). An empty hook does nothing.
  struct Hooks {
    std::function<void(int row, const std::string& name)> setDataFileBox;  // data-files window row box
    std::function<LCOReadResult()> readLCO;  // the LC output reader
    // The DC output reader, the plots' observed-data readers and the contour
    // data reader: false when nothing was read or loaded.
    std::function<bool()> readDCO, loadLCDataFile, loadRVDataFile, loadContourFile;
    std::function<void(const std::string& name)> setContourOutputName;    // purpose 10
    std::function<void()> plotLC;  // redraw the light-curve plot with the plot settings
    std::function<void()> endProcess;  // File > Exit and the main window's close box
    std::function<void()> processEvents;  // between a contour grid's runs: repaints, no user input
    // While a run is waited for (the contour Test and grid), at least every
    // 100 ms: repaints and timers, no user input.
    std::function<void()> whileWaiting;
  } hooks;

  // The shared file chooser: created on first use, destroyed by its close
  // box. Its drive and folder listing can be replaced (tests).
  std::shared_ptr<FileChooser> chooser;
  std::shared_ptr<ChooserFileSystem> chooserFs;
  std::function<void(FileChooser&)> onChooserCreated;  // a view attaches
};

// The common error path of the file code: files are closed by their owners
// going out of scope; this shows the message of the error's number (and
// the detail of an error made with FileError::Told).
void ShowFileError(const App& app, const FileError& e);
void ShowFileError(const App& app, int number);

// Runs a command; an allocation failure anywhere inside it (a load, a save,
// a run) ends it with "Error 7: Out of memory." instead of ending the
// process. Loads read and check into a buffer and saves write a temporary
// file first, so a command ended so has changed no file and no loaded
// value. False when it was ended so.
bool RunGuarded(const App& app, const std::function<void()>& command);

}  // namespace vm

/*
 * Tests the file chooser window against folders held in memory, then the Linux mount and folder
 * listing against a fixed mount table and real temporary folders. The fixture wires an App to
 * recorded messages and fake folders; tests open the window, act as the user through its methods,
 * and read back both the window and what the App stored. The window is built at the first Chooser
 * call and lives until CloseChooser, so type entries, folder and name box can carry over from one
 * opener to the next. Whatever it reads while being built, such as the start folder, must
 * therefore be set before that first call. Several tests put hooks in place of the file readers to
 * see when OK calls them and with what.
 */
#include "mainwin/chooser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "common/app.h"
#include "mainwin/chooserfs.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;
using vm::App;
using vm::FileChooser;
using vm::OpenChooser;
namespace purpose = vm::purpose;

namespace {

using Strings = std::vector<std::string>;

// A file system held in memory: folders with their entries; a folder not
// in the map cannot be read.
class FakeFs : public vm::ChooserFileSystem {
 public:
  std::vector<vm::ChooserDrive> drives{{"/", "/"}};
  std::map<std::string, Listing> folders;
  std::map<std::string, int> errors;  // folder -> error number (default 76)
  int reads = 0;
  std::vector<vm::ChooserDrive> Drives() override { return drives; }
  // Looks the folder up by its exact text, so the keys must be written as the chooser writes
  // paths, without a trailing slash. On failure out keeps its old content and errorNumber is 76
  // unless errors names another; on success errorNumber is not touched.
  bool List(const std::string& folder, Listing& out, int& errorNumber) override {
    ++reads;
    auto it = folders.find(folder);
    if (it == folders.end()) {
      auto e = errors.find(folder);
      errorNumber = e == errors.end() ? 76 : e->second;
      return false;
    }
    out = it->second;
    return true;
  }
};

// The constructor only wires things up and does not build the window, so a test can still change
// StartDir, the folders or the errors before its first C() or OpenChooser. Keeping fake as its own
// pointer is what lets tests edit the folders behind the App.
struct ChooserTest : ::testing::Test {
  App app;
  vm::RecordingMessages messages;
  std::shared_ptr<FakeFs> fake = std::make_shared<FakeFs>();
  ChooserTest() {
    app.messages = &messages;
    app.chooserFs = fake;
    app.s.files.StartDir = "/work";
    fake->drives = {{"/", "/"}, {"/home/ann", "/home/ann [home]"}, {"/media/stick", "/media/stick"}};
    // The names are unsorted, mix upper and lower case and include dot names on purpose: the
    // sorting and hiding tests would prove nothing with tidy data. The folders /home, /media and
    // /media/stick have no listing of their own, so opening one of them fails.
    fake->folders["/"] = {{"home", "work", "media", ".cache"}, {"root.txt"}};
    fake->folders["/work"] = {{"obs", "Beta", "alpha", ".git"},
                              {"b.DCI", "A.dci", ".hidden.dci", "c.lci", "Zed.lci", "run.lco", "curve.csv"}};
    fake->folders["/work/obs"] = {{}, {"V.csv", "b.dat", "a.TXT"}};
    fake->folders["/work/alpha"] = {{}, {}};
    fake->folders["/home/ann"] = {{"docs"}, {"notes.lci"}};
  }
  FileChooser& C() { return vm::Chooser(app); }
  // Finds only what the folder list shows now, that is the open folder, its ancestors and its
  // direct subfolders; otherwise the result is -1. To reach a sibling folder a test has to open
  // the common parent first.
  int DirIndexOf(const std::string& path) {
    const auto& e = C().DirEntries();
    for (size_t i = 0; i < e.size(); ++i)
      if (e[i].path == path) return static_cast<int>(i);
    return -1;
  }
};

// --- The openers --------------------------------------------------------

struct OpenerCase {
  int purpose;
  const char* caption;
  Strings types;
  const char* pattern;
  const char* nameAfter;  // the name box after opening, from "typed" and the current names
};

// Purposes 1, 3 and 5 replace the typed name with the current LCI, LCO or DCI name; the other nine
// leave the name box alone. Setting the label to "stale" shows that the opener writes the folder
// label again even when the folder has not changed.
TEST_F(ChooserTest, EveryOpenerSetsCaptionTypesPatternAndPreset) {
  const std::vector<OpenerCase> cases = {
      {1, "Load LCI File", {"*.lci", "*.*"}, "*.lci", "cur.lci"},
      {2, "Save LCI File", {"*.lci", "*.*"}, "*.lci", "typed"},
      {3, "Load LCO File", {"*.lco", "*.*"}, "*.lco", "cur.lco"},
      {4, "Load L Data", {"*.csv", "*.txt", "*.dat", "*.*"}, "*.csv", "typed"},
      {5, "Load DCI", {"*.dci", "*.*"}, "*.dci", "cur.dci"},
      {6, "Save DCI", {"*.dci", "*.*"}, "*.dci", "typed"},
      {7, "Load DCI", {"*.dco", "*.*"}, "*.dco", "typed"},
      {8, "Load D data", {"*.csv", "*.txt", "*.dat", "*.*"}, "*.csv", "typed"},
      {9, "Load Contour Data", {"*.txt", "*.*"}, "*.txt", "typed"},
      {10, "Save Contour Data", {"*.txt", "*.*"}, "*.txt", "typed"},
      {11, "Load RV1 Data", {"*.csv", "*.txt", "*.dat", "*.*"}, "*.csv", "typed"},
      {12, "Load RV2 Data", {"*.csv", "*.txt", "*.dat", "*.*"}, "*.csv", "typed"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("purpose " + std::to_string(k.purpose));
    // Without the close, purpose 5 after purpose 4 would list four types instead of two, because
    // the third and fourth entries would stay behind.
    vm::CloseChooser(app);  // a fresh window each time: no stale entries
    app.s.files.LCIFileName = "cur.lci";
    app.s.files.LCOFileName = "cur.lco";
    app.s.files.DCIFileName = "cur.dci";
    C().SetNameText("typed");
    C().SetFolderLabel("stale");
    OpenChooser(app, k.purpose);
    EXPECT_EQ(app.s.FileDialogPurpose, k.purpose);
    EXPECT_EQ(C().Caption(), k.caption);
    EXPECT_EQ(C().FilterEntries(), k.types);
    EXPECT_EQ(C().FilterIndex(), 0);
    EXPECT_EQ(C().FilterText(), k.types[0]);
    EXPECT_EQ(C().FilePattern(), k.pattern);
    EXPECT_EQ(C().NameText(), k.nameAfter);
    EXPECT_EQ(C().FolderLabel(), "/work");
    EXPECT_TRUE(C().Shown());
  }
}

TEST_F(ChooserTest, LastStepsRunTheSelectionHandlerForTypeZeroWhileShown) {
  // Record the window's show/hide and the selections, in order.
  struct Case { int purpose; vm::ChooserEntry from; Strings steps; int lcDataFilter = 0; };
  const Strings oneShowZero{"sel1", "show", "sel0"};
  const Strings oneShowHideZeroShow{"sel1", "show", "hide", "sel0", "show"};
  const Strings showOneZero{"show", "sel1", "sel0"};
  const std::vector<Case> cases = {
      {1, vm::ChooserEntry::Menu, oneShowZero},
      {1, vm::ChooserEntry::SaveFile, oneShowZero},  // only the saves have a Save File form
      {2, vm::ChooserEntry::Menu, oneShowZero},
      {2, vm::ChooserEntry::SaveFile, oneShowHideZeroShow},
      {3, vm::ChooserEntry::Menu, oneShowHideZeroShow},
      {4, vm::ChooserEntry::Menu, oneShowZero},
      {4, vm::ChooserEntry::Menu, {"sel3", "show", "sel2"}, 2},
      {4, vm::ChooserEntry::Menu, {"sel0", "show", "sel3"}, 3},
      {5, vm::ChooserEntry::Menu, oneShowZero},
      {6, vm::ChooserEntry::Menu, oneShowZero},
      {6, vm::ChooserEntry::SaveFile, oneShowHideZeroShow},
      {7, vm::ChooserEntry::Menu, oneShowZero},
      {8, vm::ChooserEntry::Menu, oneShowZero},
      {9, vm::ChooserEntry::Menu, oneShowHideZeroShow},
      {10, vm::ChooserEntry::Menu, oneShowHideZeroShow},
      {11, vm::ChooserEntry::Menu, showOneZero},
      {12, vm::ChooserEntry::Menu, showOneZero},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("purpose " + std::to_string(k.purpose) + " filter " + std::to_string(k.lcDataFilter));
    vm::CloseChooser(app);
    app.s.LCDataFilter = static_cast<vm::int16>(k.lcDataFilter);
    Strings steps;
    // Taken from the new window after the close and before the callback is set, so the index it
    // starts with is not recorded as a step.
    int last = C().FilterIndex();
    // A selection is noticed by comparing the index at whatever part is updated, so selecting the
    // same type twice leaves one step. The window part is tested first: if one update brings both,
    // the show or hide comes before the selection.
    C().onUpdate = [&](FileChooser::Part p) {
      if (p == FileChooser::Part::Window) steps.push_back(C().Shown() ? "show" : "hide");
      if (C().FilterIndex() != last) {
        last = C().FilterIndex();
        steps.push_back("sel" + std::to_string(last));
      }
    };
    OpenChooser(app, k.purpose, 0, k.from);
    const Strings& filtered = steps;
    EXPECT_EQ(filtered, k.steps);
    // The callback refers to this iteration's steps and last, while the window lives on into the
    // next iteration. Left in place, it could be called after both are gone.
    C().onUpdate = nullptr;
  }
}

TEST_F(ChooserTest, TypeEntriesAreWrittenByIndexAndNeverCleared) {
  // The data-set opener leaves four type entries. LoadLCI then writes only entries 0 and 1, so
  // "*.dat" and "*.*" remain at 2 and 3.
  OpenChooser(app, purpose::DataSetFile, 3);
  EXPECT_EQ(C().Caption(), "Load data from File 3 (Phot)");
  EXPECT_EQ(app.s.CurveFileRow, 3);
  OpenChooser(app, purpose::LoadLCI);
  EXPECT_EQ(C().FilterEntries(), (Strings{"*.lci", "*.*", "*.dat", "*.*"}));
  EXPECT_EQ(C().FilePattern(), "*.lci");
  EXPECT_EQ(C().FilterIndex(), 0);
  // The stale entries work like any other: choosing one lists by it.
  C().UserSelectFilter(2);
  // The folder /work holds no .dat file, so the empty list shows that the left-over entry really
  // filters.
  EXPECT_EQ(C().FilePattern(), "*.dat");
  EXPECT_TRUE(C().Files().empty());
}

// Rows 1 and 2 are velocity files and 3 to 7 photometry; 0 and 8 lie outside and get the general
// caption, yet are stored in CurveFileRow as given. The window stays open between the rows, so row
// 0 after row 7 also shows that the old row caption is replaced.
TEST_F(ChooserTest, DataSetRowCaptions) {
  const std::vector<std::pair<int, const char*>> rows = {
      {1, "Load data from File 1 (RV)"},   {2, "Load data from File 2 (RV)"},
      {3, "Load data from File 3 (Phot)"}, {7, "Load data from File 7 (Phot)"},
      {0, "Load D data"},                  {8, "Load D data"}};
  for (auto [row, caption] : rows) {
    OpenChooser(app, purpose::DataSetFile, row);
    EXPECT_EQ(C().Caption(), caption) << row;
    EXPECT_EQ(app.s.CurveFileRow, row);
  }
  // The row's caption comes after the last steps: shown, type 0 selected.
  vm::CloseChooser(app);
  Strings captions;
  C().onUpdate = [&](FileChooser::Part p) {
    if (p == FileChooser::Part::Caption)
      captions.push_back(C().Caption() + (C().Shown() ? " shown " : " hidden ") + std::to_string(C().FilterIndex()));
  };
  OpenChooser(app, purpose::DataSetFile, 2);
  C().onUpdate = nullptr;
  // The opener writes the caption twice: first the general one, while the new window is hidden and
  // has no type selected (-1), then the row's own one after the last selection.
  EXPECT_EQ(captions, (Strings{"Load D data hidden -1", "Load data from File 2 (RV) shown 0"}));
}

TEST_F(ChooserTest, CloseBoxDestroysAndTheNextOpenerStartsFromTheDesign) {
  OpenChooser(app, purpose::DataSetFile, 1);
  C().DirOpen(DirIndexOf("/work/obs"));
  C().SetNameText("x");
  vm::CloseChooser(app);
  // Must be asked before the next C(), since that call builds a new window.
  EXPECT_FALSE(vm::ChooserExists(app));
  EXPECT_EQ(C().Caption(), "I/O");
  EXPECT_EQ(C().FilterText(), "*.dci");
  // A new window shows "*.dci" as its filter text although its type list is still empty; the
  // entries come from the first opener.
  EXPECT_TRUE(C().FilterEntries().empty());
  EXPECT_EQ(C().NameText(), "");
  EXPECT_EQ(C().DirPath(), "/work");  // back at the start folder
  OpenChooser(app, purpose::LoadLCO);
  EXPECT_EQ(C().FilterEntries(), (Strings{"*.lco", "*.*"}));
}

// --- Purpose 4's type memory -------------------------------------------

TEST_F(ChooserTest, LightCurveDataTypeIsRememberedAcrossChoiceOkCancelAndClose) {
  EXPECT_EQ(app.s.LCDataFilter, 0);
  OpenChooser(app, purpose::LCData);
  EXPECT_EQ(C().FilterIndex(), 0);
  EXPECT_EQ(C().FilePattern(), "*.csv");
  EXPECT_EQ(app.s.IODialogSetup, 0);

  C().UserSelectFilter(2);  // the user's choice is recorded at once
  EXPECT_EQ(app.s.LCDataFilter, 2);
  C().UserSelectFilter(1);
  ChooserCancel(app);       // Cancel records the selection too
  EXPECT_EQ(app.s.LCDataFilter, 1);

  OpenChooser(app, purpose::LCData);  // the opener's own selections record nothing
  EXPECT_EQ(app.s.LCDataFilter, 1);
  EXPECT_EQ(C().FilterIndex(), 1);
  EXPECT_EQ(C().FilePattern(), "*.txt");

  C().UserSelectFilter(2);
  // The choice of type 2 has already been stored by UserSelectFilter. Overwriting it with 0 means
  // that the 2 expected below can only come from OK; the same is done before the close box further
  // down.
  app.s.LCDataFilter = 0;  // whatever it holds, OK records the selection
  C().SetNameText("a.dat");
  vm::ChooserOk(app);
  EXPECT_EQ(app.s.LCDataFilter, 2);

  OpenChooser(app, purpose::LCData);
  EXPECT_EQ(C().FilterIndex(), 2);
  EXPECT_EQ(C().FilePattern(), "*.dat");
  C().UserSelectFilter(3);
  app.s.LCDataFilter = 0;
  vm::CloseChooser(app);   // the close box records it, then destroys the window
  EXPECT_EQ(app.s.LCDataFilter, 3);

  OpenChooser(app, purpose::LCData);  // a new window, the remembered type
  EXPECT_EQ(C().FilterIndex(), 3);
  EXPECT_EQ(C().FilePattern(), "*.*");
}

// Goes through the three events that record the type for purpose 4, a choice, Cancel and the close
// box, with other purposes. The value 2 differs from both types chosen here, 3 and 1, so a wrong
// store would show.
TEST_F(ChooserTest, OtherPurposesLeaveTheLightCurveDataTypeAlone) {
  app.s.LCDataFilter = 2;
  OpenChooser(app, purpose::RV1Data);
  C().UserSelectFilter(3);
  ChooserCancel(app);
  OpenChooser(app, purpose::DataSetFile, 4);
  C().UserSelectFilter(1);
  vm::CloseChooser(app);
  EXPECT_EQ(app.s.LCDataFilter, 2);
}

// --- Folder, drive and file lists ---------------------------------------

TEST_F(ChooserTest, FileListHasFilesOnlyNoHiddenOnesSortedAndMatchedWithoutCase) {
  OpenChooser(app, purpose::LoadDCI);
  EXPECT_EQ(C().Files(), (Strings{"A.dci", "b.DCI"}));
  C().UserSelectFilter(1);  // "*.*"
  // In plain byte order Zed.lci would follow A.dci, since capitals sort before small letters;
  // ignoring case puts it last. The dot file stays out even under "*.*".
  EXPECT_EQ(C().Files(), (Strings{"A.dci", "b.DCI", "c.lci", "curve.csv", "run.lco", "Zed.lci"}));
}

TEST_F(ChooserTest, FolderListShowsAncestorsThenSortedVisibleSubfolders) {
  const auto& e = C().DirEntries();
  std::vector<std::string> names;
  // Each entry becomes its name, a "+" if it is open, and its depth: "work+1" is the open folder
  // one level below the root, "alpha2" a closed subfolder of it.
  for (const auto& d : e) names.push_back(d.name + (d.open ? "+" : "") + std::to_string(d.depth));
  EXPECT_EQ(names, (Strings{"/+0", "work+1", "alpha2", "Beta2", "obs2"}));
  EXPECT_EQ(C().DirHighlight(), 1);  // the current folder
  EXPECT_EQ(e[2].path, "/work/alpha");
}

TEST_F(ChooserTest, OpeningAFolderPutsItsFirstMatchingFileIntoTheNameBox) {
  OpenChooser(app, purpose::LCData);
  C().SetNameText("typed-before.csv");
  // A single click only highlights.
  C().DirClick(DirIndexOf("/work/obs"));
  EXPECT_EQ(C().DirPath(), "/work");
  EXPECT_EQ(C().NameText(), "typed-before.csv");
  C().UserSelectFilter(3);  // a type choice keeps the name box
  EXPECT_EQ(C().NameText(), "typed-before.csv");
  // Opens the row that the single click highlighted, which also shows that choosing a type in
  // between has not moved the highlight. The type is now "*.*", so a.TXT is the first match in
  // sorted order and goes into the name box.
  C().DirOpen(C().DirHighlight());
  EXPECT_EQ(C().DirPath(), "/work/obs");
  EXPECT_EQ(C().FolderLabel(), "/work/obs");
  EXPECT_EQ(C().Files(), (Strings{"a.TXT", "b.dat", "V.csv"}));
  EXPECT_EQ(C().NameText(), "a.TXT");
  // A folder without a matching file empties the name box.
  C().DirOpen(0);
  // The folder alpha is not in the list while obs is open, so the way there leads through the
  // root, entry 0, and then /work.
  C().DirOpen(DirIndexOf("/work"));
  C().DirOpen(DirIndexOf("/work/alpha"));
  EXPECT_EQ(C().NameText(), "");
  EXPECT_TRUE(C().Files().empty());
  // Opening the folder it already shows changes nothing.
  C().SetNameText("kept");
  C().DirOpen(DirIndexOf("/work/alpha"));
  EXPECT_EQ(C().NameText(), "kept");
}

TEST_F(ChooserTest, AnUnreadableFolderGivesAMessageAndKeepsThePreviousOne) {
  fake->folders["/work"].folders.push_back("gone");  // listed, but cannot be read
  OpenChooser(app, purpose::LoadDCI);
  const Strings filesBefore = C().Files();
  C().SetNameText("mine.dci");
  C().DirOpen(DirIndexOf("/work/gone"));
  EXPECT_EQ(messages.shown, (Strings{"Error 76: Path not found."}));
  EXPECT_EQ(C().DirPath(), "/work");
  EXPECT_EQ(C().FolderLabel(), "/work");
  EXPECT_EQ(C().Files(), filesBefore);
  EXPECT_EQ(C().NameText(), "mine.dci");
  // The highlight goes back from the row that failed to the folder still open, so the list and
  // DirPath agree.
  EXPECT_EQ(C().DirHighlight(), DirIndexOf("/work"));
}

TEST_F(ChooserTest, ChangingDriveMovesTheFolderListToItsRoot) {
  OpenChooser(app, purpose::LoadLCI);
  EXPECT_EQ(C().DriveIndex(), 0);  // /work lies on the root drive
  ASSERT_TRUE(C().SelectDrive(1));
  EXPECT_EQ(C().DirPath(), "/home/ann");
  EXPECT_EQ(C().NameText(), "notes.lci");
  // The root drive contains /home/ann as well, but the drive list has to stay on the drive that
  // was chosen.
  EXPECT_EQ(C().DriveIndex(), 1);
  // Opening a folder above the home folder moves the drive list with it.
  C().DirOpen(0);
  EXPECT_EQ(C().DirPath(), "/");
  EXPECT_EQ(C().DriveIndex(), 0);
}

TEST_F(ChooserTest, AnUnreadableDriveGivesAMessageAndKeepsThePreviousOne) {
  // The drive is listed but its root has no folder entry, so reading it fails; this entry turns
  // the default error 76 into 68.
  fake->errors["/media/stick"] = 68;
  OpenChooser(app, purpose::LoadLCI);
  C().SetNameText("x.lci");
  EXPECT_FALSE(C().SelectDrive(2));
  EXPECT_EQ(messages.shown, (Strings{"Error 68: Device unavailable."}));
  EXPECT_EQ(C().DriveIndex(), 0);
  EXPECT_EQ(C().DirPath(), "/work");
  EXPECT_EQ(C().NameText(), "x.lci");
}

TEST_F(ChooserTest, StartsAtHomeWhenTheStartFolderCannotBeRead) {
  app.s.files.StartDir = "/nowhere";
  const char* oldHome = getenv("HOME");
  // Copied because setenv may invalidate the text getenv returned; afterwards oldHome serves only
  // to tell a HOME that was set from one that was not. HOME needs its test value just while C()
  // builds the window, and is put back before the checks so that a failing one cannot leave it
  // changed.
  const std::string saved = oldHome ? oldHome : "";
  setenv("HOME", "/home/ann", 1);
  C();
  if (oldHome) setenv("HOME", saved.c_str(), 1);
  else unsetenv("HOME");
  EXPECT_EQ(C().DirPath(), "/home/ann");
  EXPECT_EQ(C().FolderLabel(), "/home/ann");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChooserTest, MousePressAndClickOnTheFileList) {
  OpenChooser(app, purpose::LoadDCI);
  C().SetNameText("typed.dci");
  // A press puts the first entry there; the completed click the clicked one.
  C().FileMouseDown();
  EXPECT_EQ(C().NameText(), "A.dci");
  C().FileClick(1);
  EXPECT_EQ(C().NameText(), "b.DCI");
  EXPECT_EQ(C().FileIndex(), 1);
  // A click on the entry already selected runs Click again.
  C().SetNameText("typed again");
  C().FileMouseDown();
  C().FileClick(1);
  EXPECT_EQ(C().NameText(), "b.DCI");
  // A press that ends on no entry leaves the name box as it was.
  C().SetNameText("typed.dci");
  C().FileMouseDown();
  // The press has already replaced the typed name with A.dci, so the window must remember the text
  // from before the press to put it back here.
  C().FileReleasedOffEntry();
  EXPECT_EQ(C().NameText(), "typed.dci");
  // A selection moved by keys is a Click.
  C().FileClick(0);
  EXPECT_EQ(C().NameText(), "A.dci");
}

// --- OK and Cancel --------------------------------------------------------

TEST_F(ChooserTest, DoubleClickIsOkWithThatFile) {
  int reads = 0;
  std::string readName;
  app.hooks.readDCO = [&] {
    ++reads;
    readName = app.s.files.DCOFileName;
    return true;
  };
  // Added before the window is built, because that is when /work is first read. It is the only
  // .dco file there, hence index 0 for the double click.
  fake->folders["/work"].files.push_back("fit.dco");
  vm::CustomDCOClick(app);
  EXPECT_EQ(app.s.CustomDCO, -1);
  C().FileDblClick(0);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(readName, "fit.dco");
  EXPECT_FALSE(C().Shown());
  EXPECT_EQ(app.s.files.WorkDir, "/work");
}

// What OK stores and calls for the purposes whose readers are hooks.
TEST_F(ChooserTest, OkDispatchOfTheOutputDataAndContourPurposes) {
  app.designs["frmPlotLC"] = [](vm::FormModel& f) { f.AddLabel("Label25", ""); };
  app.designs["frmPlotRV"] = [](vm::FormModel&) {};
  app.s.mp.MPAGE = 1;  // as start-up leaves it
  Strings calls;
  // Each call notes whether the chooser was still shown; the plot calls
  // also the plot window's caption as it stood.
  auto shown = [&] { return std::string(C().Shown() ? " shown" : " hidden"); };
  auto plotCaption = [&] {
    return app.FormExists("frmPlotLC") ? " [" + app.Form("frmPlotLC").Caption() + "]" : std::string(" []");
  };
  app.hooks.readLCO = [&] {
    calls.push_back("readLCO" + shown());
    // Purpose 4 joins this name with the data file's name in the plot caption, so purpose 3 has to
    // stay ahead of purpose 4 in the table. Both names are chosen.x, which gives "chosen.x  +
    // chosen.x".
    app.s.lcoLC.FileName = app.s.files.LCOFileName;  // as a kept light-curve read
    return vm::LCOReadResult::Kept;
  };
  app.hooks.readDCO = [&] {
    calls.push_back("readDCO" + shown());
    return true;
  };
  app.hooks.loadLCDataFile = [&] {
    calls.push_back("loadLCDataFile" + shown() + plotCaption());
    return true;
  };
  app.hooks.plotLC = [&] { calls.push_back("plotLC" + shown() + plotCaption()); };
  app.hooks.loadContourFile = [&] {
    calls.push_back("loadContourFile" + shown());
    return true;
  };
  app.hooks.loadRVDataFile = [&] {
    calls.push_back("loadRVDataFile " + std::to_string(app.s.RVDataSet) + shown());
    return true;
  };
  app.hooks.setContourOutputName = [&](const std::string& n) { calls.push_back("contourOutput " + n + shown()); };

  // stored is a function because the name has to be read after OK has run. For purpose 10 it
  // returns a constant: there the name is checked through the argument the hook receives. The
  // calls also fix the order of hiding: purpose 3 reads with the chooser still shown, the others
  // after it is hidden. For purpose 4 the caption changes between the load and the plot.
  struct Case {
    int purpose;
    std::function<std::string()> stored;
    Strings calls;
  };
  auto& f = app.s.files;
  const std::vector<Case> cases = {
      {3, [&] { return f.LCOFileName; }, {"readLCO shown"}},
      {4, [&] { return f.LCDataFileName; },
       {"loadLCDataFile hidden [chosen.x]", "plotLC hidden [chosen.x  +  chosen.x]"}},
      {7, [&] { return f.DCOFileName; }, {"readDCO hidden"}},
      {9, [&] { return f.ContourDataFileName; }, {"loadContourFile hidden"}},
      {10, [&] { return std::string("chosen.x"); }, {"contourOutput chosen.x hidden"}},
      {11, [&] { return f.RVDataFileName[1]; }, {"loadRVDataFile 1 hidden"}},
      {12, [&] { return f.RVDataFileName[2]; }, {"loadRVDataFile 2 hidden"}},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE("purpose " + std::to_string(k.purpose));
    calls.clear();
    // Cleared so that the folder expected below must come from this case's OK and not from the one
    // before.
    f.WorkDir.clear();
    OpenChooser(app, k.purpose);
    C().DirOpen(DirIndexOf("/work/obs"));
    // Typed only after the folder is opened, since opening a folder writes its first match, or
    // nothing, into the name box.
    C().SetNameText("chosen.x");
    vm::ChooserOk(app);
    EXPECT_EQ(f.WorkDir, "/work/obs");
    EXPECT_EQ(k.stored(), "chosen.x");
    EXPECT_EQ(calls, k.calls);
    EXPECT_FALSE(C().Shown());
    // The window is kept from case to case. Without this step obs would already be open in the
    // next case, and DirOpen on it would do nothing.
    C().SetDirPath("/work");
  }
  EXPECT_EQ(app.Form("frmPlotLC").Caption(), "chosen.x  +  chosen.x");
  EXPECT_EQ(app.Form("frmPlotLC").Label("Label25").caption, "chosen.x");
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(ChooserTest, LcOutputCaptionGoesToThePlotThatMpageNames) {
  app.designs["frmPlotLC"] = [](vm::FormModel&) {};
  app.designs["frmPlotRV"] = [](vm::FormModel&) {};
  // The hook reads this by reference, so each part of the test decides what the next read finds: 2
  // puts the name on frmPlotRV, 1 on frmPlotLC, and 3 is refused with a message. The last OK types
  // no name and relies on the preset.
  int mpageFromFile = 2;
  // A kept read sets MPAGE; a refused one leaves it.
  app.hooks.readLCO = [&] {
    if (mpageFromFile != 1 && mpageFromFile != 2) return vm::LCOReadResult::MpageRefused;
    app.s.mp.MPAGE = static_cast<vm::int16>(mpageFromFile);
    return vm::LCOReadResult::Kept;
  };
  vm::CustomClick(app);
  C().SetNameText("rv.lco");
  vm::ChooserOk(app);
  EXPECT_EQ(app.Form("frmPlotRV").Caption(), "rv.lco");
  EXPECT_EQ(app.Form("frmPlotLC").Caption(), "");
  mpageFromFile = 1;
  vm::CustomClick(app);
  EXPECT_EQ(C().NameText(), "rv.lco");  // the preset: the current LC output name
  C().SetNameText("lc.lco");
  vm::ChooserOk(app);
  EXPECT_EQ(app.Form("frmPlotLC").Caption(), "lc.lco");
  mpageFromFile = 3;
  vm::CustomClick(app);
  vm::ChooserOk(app);
  EXPECT_EQ(messages.shown, (Strings{"Sorry, mpage must be 1 (light curve) or 2 (RV curves).  Please try again."}));
}

TEST_F(ChooserTest, OkWithAnEmptyNameBoxShowsAMessageAndChangesNothing) {
  int reads = 0;
  app.hooks.readDCO = [&] {
    ++reads;
    return true;
  };
  // Old values are set first to show that OK tests for an empty name before it stores the folder
  // or the name, and before it calls the reader.
  app.s.files.WorkDir = "/before";
  app.s.files.DCOFileName = "old.dco";
  vm::CustomDCOClick(app);
  C().DirOpen(DirIndexOf("/work/alpha"));  // no file: the name box is emptied
  ASSERT_EQ(C().NameText(), "");
  vm::ChooserOk(app);
  EXPECT_EQ(messages.shown, (Strings{"Oops!  Please type or choose a file name first."}));
  EXPECT_EQ(app.s.files.WorkDir, "/before");
  EXPECT_EQ(app.s.files.DCOFileName, "old.dco");
  EXPECT_EQ(reads, 0);
  EXPECT_TRUE(C().Shown());
}

// Cancel only hides the window, so the folder obs is still open for the next opener, unlike after
// the close box. WorkDir follows the folder at OK, not while browsing.
TEST_F(ChooserTest, CancelChangesNoNameAndKeepsWhatTheOpenerStored) {
  app.s.files.WorkDir = "/before";
  vm::CustomDCOClick(app);
  C().DirOpen(DirIndexOf("/work/obs"));
  ChooserCancel(app);
  EXPECT_FALSE(C().Shown());
  EXPECT_EQ(app.s.files.WorkDir, "/before");
  EXPECT_EQ(app.s.CustomDCO, -1);
  EXPECT_EQ(app.s.FileDialogPurpose, 7);
  // The window keeps its folder for the next opener.
  OpenChooser(app, purpose::LoadContour);
  EXPECT_EQ(C().DirPath(), "/work/obs");
  EXPECT_EQ(C().FolderLabel(), "/work/obs");
}

// OK acts on the purpose of the last opener: the second one replaces the first, so only the
// contour reader may run.
TEST_F(ChooserTest, AnOpenerUsedWhileOpenRepurposesTheWindow) {
  int dco = 0, contour = 0;
  app.hooks.readDCO = [&] {
    ++dco;
    return true;
  };
  app.hooks.loadContourFile = [&] {
    ++contour;
    return true;
  };
  vm::CustomDCOClick(app);
  OpenChooser(app, purpose::LoadContour);
  C().SetNameText("grid.txt");
  vm::ChooserOk(app);
  EXPECT_EQ(dco, 0);
  EXPECT_EQ(contour, 1);
}

// --- The size rule -------------------------------------------------------

TEST_F(ChooserTest, SizeRule) {
  // Each size is first raised to the minimum, 6525 by 3540, separately for width and height. The
  // columns then share the width difference from the design size equally, and both lists take the
  // whole height difference. For 9830 by 7000 that is 2150 / 2 = 1075, so 2940 + 1075 = 4015 and
  // 2580 + 1075 = 3655, and 1030 more height, so 3870 + 1030 = 4900. The case 8000 after the
  // minimum gives 2940 + 160 = 3100, so sizes are worked out from the design and not from the
  // previous size.
  struct Case {
    double w, h;            // asked
    double W, H;            // kept
    double leftW, rightW;   // column widths
    double file1H, dir1H;
  };
  const std::vector<Case> cases = {
      {7680, 5970, 7680, 5970, 2940, 2580, 3870, 4080},   // design size
      {9830, 7000, 9830, 7000, 4015, 3655, 4900, 5110},   // larger
      {6000, 3000, 6525, 3540, 2362.5, 2002.5, 1440, 1650},  // below the minimum
      {8000, 3000, 8000, 3540, 3100, 2740, 1440, 1650},   // only too low
      {6000, 7000, 6525, 7000, 2362.5, 2002.5, 4900, 5110},  // only too narrow
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.w) + " x " + std::to_string(k.h));
    C().Resize(k.w, k.h);
    EXPECT_DOUBLE_EQ(C().Width(), k.W);
    EXPECT_DOUBLE_EQ(C().Height(), k.H);
    for (const char* c : {"Text1", "File1", "Combo1"}) EXPECT_DOUBLE_EQ(C().Rect(c).width, k.leftW) << c;
    for (const char* c : {"Dir1", "Drive1"}) EXPECT_DOUBLE_EQ(C().Rect(c).width, k.rightW) << c;
    EXPECT_DOUBLE_EQ(C().Rect("File1").height, k.file1H);
    // The offsets keep the lower rows of both columns level: at the design size 3870 + 990 and
    // 4080 + 780 are both 4860. Sideways, the right column starts at the left margin 120, plus the
    // left width, plus a gap of 225, which makes the 345 used below.
    EXPECT_DOUBLE_EQ(C().Rect("Label2").top, k.file1H + 990);
    EXPECT_DOUBLE_EQ(C().Rect("Combo1").top, k.file1H + 1230);
    EXPECT_DOUBLE_EQ(C().Rect("Dir1").height, k.dir1H);
    EXPECT_DOUBLE_EQ(C().Rect("Label5").top, k.dir1H + 780);
    EXPECT_DOUBLE_EQ(C().Rect("Drive1").top, k.dir1H + 1020);
    for (const char* c : {"Label3", "Label4", "Dir1", "Label5", "Drive1"})
      EXPECT_DOUBLE_EQ(C().Rect(c).left, k.leftW + 345) << c;
    for (const char* c : {"Command1", "Command2"}) EXPECT_DOUBLE_EQ(C().Rect(c).left, k.leftW + k.rightW + 570) << c;
    // Nothing else moves.
    EXPECT_EQ(C().Rect("Text1"), (vm::TwipRect{120, 360, k.leftW, 315}));
    EXPECT_EQ(C().Rect("Label4"), (vm::TwipRect{k.leftW + 345, 360, 4335, 255}));
    EXPECT_EQ(C().Rect("Command2"), (vm::TwipRect{k.leftW + k.rightW + 570, 1200, 1335, 375}));
    EXPECT_EQ(C().Rect("Label1"), (vm::TwipRect{120, 120, 975, 255}));
  }
}

// --- The Linux listing ---------------------------------------------------

TEST(ChooserFs, DrivesAreRootHomeAndRealVolumesOnce) {
  const std::string mounts =
      "proc /proc proc rw 0 0\n"
      "sysfs /sys sysfs rw 0 0\n"
      "devtmpfs /dev devtmpfs rw 0 0\n"
      "devpts /dev/pts devpts rw 0 0\n"
      "/dev/sda2 / ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "tmpfs /run/user/1000 tmpfs rw 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 rw 0 0\n"
      "/dev/sda1 /boot/efi vfat rw 0 0\n"
      "/dev/sdb1 /run/media/ann/MY\\040STICK vfat rw 0 0\n"
      "gvfsd-fuse /run/user/1000/gvfs fuse.gvfsd-fuse rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "server:/x /mnt/net nfs4 rw 0 0\n"
      "garbage\n";
  // The home folder is given with a trailing slash and must come back without it. The result
  // starts with the root and home, then follows the table: system mounts, tmpfs, the snap image
  // and the malformed line drop out, /home appears once though mounted twice, and \040 becomes a
  // space.
  const auto drives = vm::DrivesFromMounts(mounts, "/home/ann/");
  Strings roots, labels;
  for (const auto& d : drives) {
    roots.push_back(d.root);
    labels.push_back(d.label);
  }
  EXPECT_EQ(roots, (Strings{"/", "/home/ann", "/boot/efi", "/run/media/ann/MY STICK", "/home", "/mnt/net"}));
  EXPECT_EQ(labels[1], "/home/ann [home]");
}

TEST(ChooserFs, PatternsMatchWithoutRegardToCase) {
  // A pattern may list alternatives separated by semicolons. "*.*" also takes names without a dot
  // and an empty pattern takes any name, but "*.lci" still needs the dot, so plain "lci" does not
  // match.
  struct Case { const char* name; const char* pattern; bool match; };
  const std::vector<Case> cases = {
      {"a.lci", "*.lci", true},   {"A.LCI", "*.lci", true},  {"a.lcix", "*.lci", false},
      {"a.lci", "*.dci", false},  {"noext", "*.*", true},    {"a.b.c", "*.*", true},
      {"x.csv", "*.csv;*.txt", true}, {"x.TXT", "*.csv;*.txt", true}, {"x.dat", "*.csv;*.txt", false},
      {"ab", "a?", true},         {"abc", "a?", false},      {"any", "", true},
      {"lci", "*.lci", false},
  };
  for (const auto& k : cases) EXPECT_EQ(vm::MatchesPattern(k.name, k.pattern), k.match) << k.name << " " << k.pattern;
}

TEST(ChooserFs, FolderPathsAndAncestry) {
  EXPECT_EQ(vm::NormalFolder("/a/b/../c/"), "/a/c");
  EXPECT_EQ(vm::NormalFolder("/"), "/");
  // The list runs from the root down to the folder itself; the root alone gives one entry, not
  // two.
  EXPECT_EQ(vm::FolderAncestry("/a/b"), (Strings{"/", "/a", "/a/b"}));
  EXPECT_EQ(vm::FolderAncestry("/"), (Strings{"/"}));
}

TEST(ChooserFs, RealFolderListing) {
  vmtest::TempDir dir("chooserfs");
  fs::create_directories(dir.file("Sub"));
  fs::create_directories(dir.file(".hid"));
  dir.write("b.dci", "x");
  dir.write("A.DCI", "x");
  dir.write(".h.dci", "x");
  fs::create_symlink(dir.file("b.dci"), dir.file("link.dci"));
  fs::create_symlink(dir.file("missing"), dir.file("dangling.dci"));
  vm::LinuxChooserFileSystem lfs;
  vm::ChooserFileSystem::Listing l;
  int errNo = 0;
  ASSERT_TRUE(lfs.List(dir.path(), l, errNo));
  // Sorted here because a directory is read in no fixed order. List also returns the dot names, so
  // hiding them is left to the chooser. A link to a file counts as a file, while a link whose
  // target does not exist is left out.
  vm::SortNoCase(l.files);
  vm::SortNoCase(l.folders);
  EXPECT_EQ(l.files, (Strings{".h.dci", "A.DCI", "b.dci", "link.dci"}));
  EXPECT_EQ(l.folders, (Strings{".hid", "Sub"}));
  EXPECT_FALSE(lfs.List(dir.file("nope"), l, errNo));
  EXPECT_EQ(errNo, 76);
  EXPECT_FALSE(lfs.List(dir.file("b.dci"), l, errNo));  // a file is no folder
  EXPECT_EQ(errNo, 76);
  EXPECT_EQ(lfs.Drives().front().root, "/");
}

TEST(ChooserFs, AFolderRemovedAfterListingCannotBeOpened) {
  vmtest::TempDir dir("chooserrm");
  fs::create_directories(dir.file("gone"));
  dir.write("one.lci", "x");
  App app;
  vm::RecordingMessages messages;
  app.messages = &messages;
  // No chooserFs is set here, so the window reads the real disk. The folder has to exist when the
  // window opens and be removed only afterwards: its entry then stays in the list and opening it
  // fails.
  app.s.files.StartDir = dir.path();
  vm::OpenChooser(app, purpose::LoadLCI);
  FileChooser& c = vm::Chooser(app);
  EXPECT_EQ(c.Files(), (Strings{"one.lci"}));
  fs::remove(dir.file("gone"));
  const auto& e = c.DirEntries();
  int idx = -1;
  for (size_t i = 0; i < e.size(); ++i)
    if (e[i].name == "gone") idx = static_cast<int>(i);
  ASSERT_GE(idx, 0);
  c.DirOpen(idx);
  EXPECT_EQ(messages.shown, (Strings{"Error 76: Path not found."}));
  EXPECT_EQ(c.DirPath(), vm::NormalFolder(dir.path()));
}

}  // namespace

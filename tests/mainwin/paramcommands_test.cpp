/*
 * Runs the parameter file commands as a user would and checks what each one changes: the stored
 * file names, the work folder, the caption, the edit marks, the load-failed flag and the file on
 * disk. Input files are built from fixed-column lines or read from fixtures and written to the
 * test's own folder. A menu action then sets the chooser's purpose, and OK runs the reader or
 * writer for it. Text39, the inclination, serves as the harmless edit that can be found again in a
 * saved file, while 2.7 in Text46 makes a MODE 2 save fail. Messages pile up within a test unless
 * it clears them, so some counts include earlier steps.
 */
#include "mainwin/paramcommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include "common/app.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "params/dcifile.h"
#include "params/fieldmap.h"
#include "params/lcifile.h"
#include "support/mainfixture.h"

namespace fs = std::filesystem;
using vm::FileChooser;

namespace {

using Strings = std::vector<std::string>;

// A fixed-column line from (text, width) pairs, each right-justified.
std::string Line(const std::vector<std::pair<std::string, int>>& fields) {
  std::string out;
  for (const auto& [text, width] : fields) {
    // A text wider than its field would push every later column to the right, and the reader would
    // then fail far from the cause. The check also keeps the subtraction below from going under
    // zero, which as a size_t would ask for a huge string.
    if (static_cast<int>(text.size()) > width) throw std::logic_error("field too wide: " + text);
    // Example: {"0.01", 12} adds eight blanks and then the four characters.
    out += std::string(static_cast<size_t>(width) - text.size(), ' ') + text;
  }
  return out;
}

// Every line, the last one included, ends with CR LF; LinesOf takes these ends off again.
std::string Join(const Strings& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// An LC input file of the current layout, MODE 2 (detached), written by
// hand from the layout's column table.
std::string CurrentLCI(const std::string& incl = "85.", const std::string& pot1 = "5.") {
  return Join({
      "1 1 1 0 0 1 1 2 ",
      Line({{"2", 1}, {"0.", 15}, {"1.", 15}, {"0.", 13}, {"0.", 10}, {"0.", 10}, {"0", 2}, {"138472375", 10}}),
      Line({{"0.", 14}, {"1.", 15}, {"0.1", 13}, {"0.", 12}, {"1.", 12}, {"0.01", 12}, {"0.25", 12}}),
      Line({{"2", 2}, {"0", 2}, {"1", 2}, {"1", 2}, {"30", 3}, {"30", 3}, {"0.", 13}, {"0.", 12}, {"0.", 7},
            {"100.", 8}}),
      Line({{"0.", 6}, {"10.", 13}, {"1.", 10}, {"1.", 10}, {"0.", 10}, {incl, 9}, {"0.32", 7}, {"0.32", 7},
            {"0.", 7}}),
      Line({{"0.6", 7}, {"0.5", 8}, {"0.5", 8}, {"0.5", 7}, {pot1, 13}, {"5.", 13}, {"0.5", 13}, {"0.6", 7},
            {"0.6", 7}, {"0.2", 7}, {"0.2", 7}}),
      Line({{"7", 3}, {"10.", 10}, {"5.", 10}, {"0.6", 7}, {"0.6", 7}, {"0.2", 7}, {"0.2", 7}, {"0.", 8},
            {"0.", 10}, {"8.", 8}, {"1.", 8}, {"0.55", 9}}),
      "300.", "300.", "150.", "9",
  });
}

// The same model in the old layout: no mpage, narrower phase fields, no
// [M/H], and the wavelength first on line 7 without a band number.
std::string OldLCI() {
  return Join({
      "1 1 1 0 0 1 1 2 ",
      Line({{"2", 1}, {"0.", 15}, {"1.", 15}, {"0.", 13}, {"0.", 10}, {"0.", 10}, {"0", 2}, {"138472375", 10}}),
      Line({{"0.", 14}, {"1.", 15}, {"0.1", 13}, {"0.", 10}, {"1.", 10}, {"0.01", 10}, {"0.25", 10}}),
      Line({{"2", 2}, {"0", 2}, {"1", 2}, {"1", 2}, {"30", 3}, {"30", 3}, {"0.", 13}, {"0.", 12}, {"0.", 7},
            {"100.", 8}}),
      Line({{"0.", 6}, {"10.", 10}, {"1.", 10}, {"1.", 10}, {"0.", 10}, {"82.", 9}, {"0.32", 7}, {"0.32", 7}}),
      Line({{"0.6", 7}, {"0.5", 8}, {"0.5", 7}, {"0.5", 7}, {"5.", 12}, {"5.", 12}, {"0.5", 10}, {"0.6", 7},
            {"0.6", 7}, {"0.2", 7}, {"0.2", 7}}),
      Line({{"0.55", 9}, {"10.", 10}, {"5.", 10}, {"0.6", 7}, {"0.6", 7}, {"0.2", 7}, {"0.2", 7}, {"0.", 8},
            {"0.", 10}, {"8.", 8}, {"1.", 8}}),
      "300.", "300.", "150.", "9",
  });
}

// Splits at LF and drops one CR before it. A text that ends with a line end gives no extra empty
// item, and a last line without one is still returned.
Strings LinesOf(const std::string& text) {
  Strings out;
  std::istringstream in(text);
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    out.push_back(l);
  }
  return out;
}

// Reads the fixture in binary mode, so its line ends stay as they are on disk. An empty result
// throws, because a test fed with an empty text could pass or fail for the wrong reason; for the
// same reason a fixture must never be an empty file.
std::string Fixture(const std::string& rel) {
  std::ifstream in(vmtest::FixtureDir() + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  if (ss.str().empty()) throw std::runtime_error("missing fixture " + rel);
  return ss.str();
}

// Each test gets its own main window and folder from the fixture. Only the chooser is installed
// here, so tests that need the output, contour or velocity readers put their own functions into
// the hooks.
struct ParamCommands : MainFixture, ::testing::Test {
  ParamCommands() { vm::InstallChooser(app); }
  FileChooser& C() { return vm::Chooser(app); }
  // The test folder in the form NormalFolder gives, the form in which WorkDir is compared
  // throughout.
  std::string Folder() const { return vm::NormalFolder(dir.path()); }
  // Fields and lists that carry the edit mark.
  Strings Marked() {
    // Fields come first and lists second, each in the order of its map. Two results can therefore
    // be compared as they are, and equal results mean the very same controls are marked.
    Strings out;
    for (const auto& f : vm::MainFieldMap())
      if (app.main.Box(f.control).color == vm::kBlue) out.push_back(f.control);
    for (const auto& l : vm::MainListMap())
      if (app.main.List(l.control).color == vm::kBlue) out.push_back(l.control);
    return out;
  }
  // The user picks `name` in the chooser's current folder and presses OK.
  void Choose(const std::string& name) {
    // Setting the name works for files that do not exist yet, which the save tests need; a click
    // in the file list could not pick them.
    C().SetNameText(name);
    vm::ChooserOk(app);
  }
};

TEST_F(ParamCommands, LoadingACurrentLayoutFileNamesItAndClearsTheMarks) {
  dir.write("cur.lci", CurrentLCI());
  app.Act("frmMain.LoadLCI");
  EXPECT_EQ(C().Caption(), "Load LCI File");
  EXPECT_EQ(C().Files(), (Strings{"cur.lci"}));
  // This test takes the way through the file list, mouse press and then click, where the others
  // set the name with Choose.
  C().FileMouseDown();
  C().FileClick(0);
  vm::ChooserOk(app);
  // The text after << is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_FALSE(C().Shown());
  EXPECT_EQ(app.main.Caption(), "Velmora - cur.lci");
  EXPECT_EQ(app.s.files.LCIFileName, "cur.lci");
  EXPECT_EQ(app.s.files.WorkDir, Folder());
  EXPECT_DOUBLE_EQ(app.s.mp.XINCL, 85.0);
  EXPECT_EQ(app.s.LoadFailed, 0);
  // The load wrote new texts into the fields, and such writes set marks; after a load that
  // succeeded none may be left.
  EXPECT_TRUE(Marked().empty());
}

TEST_F(ParamCommands, OldLayoutCaptionHasAStarUntilTheNextSave) {
  dir.write("old.lci", OldLCI());
  app.Act("frmMain.LoadLCI");
  Choose("old.lci");
  EXPECT_EQ(app.main.Caption(), "Velmora - old.lci*");
  EXPECT_DOUBLE_EQ(app.s.mp.XINCL, 82.0);
  EXPECT_TRUE(Marked().empty());
  // Save File writes it at once in the current layout; the star goes.
  app.main.SetText("Text39", "83.000");
  // The load stored a file name, so Save writes to that file without opening the chooser.
  app.Act("frmMain.Save");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(app.main.Caption(), "Velmora - old.lci");
  EXPECT_TRUE(Marked().empty());
  const Strings lines = LinesOf(dir.read("old.lci"));
  ASSERT_GE(lines.size(), 5u);
  // 79 columns belong to the current layout; the same line had 69 in the file that was loaded.
  EXPECT_EQ(lines[4].size(), 79u);  // line 5 of the current layout
  EXPECT_NE(lines[4].find("83.000"), std::string::npos);
}

TEST_F(ParamCommands, OldLayoutStarIsDroppedBySavingThroughTheChooser) {
  dir.write("old.lci", OldLCI());
  app.Act("frmMain.LoadLCI");
  Choose("old.lci");
  ASSERT_EQ(app.main.Caption(), "Velmora - old.lci*");
  app.Act("frmMain.SaveLCI");
  EXPECT_EQ(C().Caption(), "Save LCI File");
  EXPECT_EQ(C().NameText(), "old.lci");  // a save keeps the name box
  // A name other than the proposed one: the star has to go and the new name has to become the
  // current one.
  Choose("new.lci");
  EXPECT_EQ(app.main.Caption(), "Velmora - new.lci");
  EXPECT_EQ(app.s.files.LCIFileName, "new.lci");
  EXPECT_TRUE(fs::exists(dir.file("new.lci")));
}

TEST_F(ParamCommands, AFailedLoadChangesNoNameCaptionFolderOrMark) {
  dir.write("cur.lci", CurrentLCI());
  fs::create_directories(dir.file("other"));
  std::string broken = CurrentLCI();
  // The cut falls at the first closing line of the spot lists, so all seven parameter lines before
  // it are whole. The reader fails late, after it has seen valid values, and a value stored too
  // early would show up below.
  broken.resize(broken.find("300."));  // ends before the spot lists end
  // The bad file lies in a folder of its own, so a work folder moved by the failed load would be
  // noticed.
  dir.write("other/broken.lci", broken);
  app.Act("frmMain.LoadLCI");
  Choose("cur.lci");
  app.main.SetText("Text39", "80.000");  // an edit, marked
  const Strings marked = Marked();
  ASSERT_FALSE(marked.empty());
  // The value goes with the edited text: neither the number in the model nor the text in the box
  // may fall back to what was loaded.
  const double xincl = app.s.mp.XINCL;

  app.Act("frmMain.LoadLCI");
  // Changing the folder puts its one matching file in the name box, so OK can follow without a
  // name being set.
  C().SetDirPath(dir.file("other"));
  EXPECT_EQ(C().NameText(), "broken.lci");
  vm::ChooserOk(app);
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.files.LCIFileName, "cur.lci");
  EXPECT_EQ(app.s.files.WorkDir, Folder());
  EXPECT_EQ(app.main.Caption(), "Velmora - cur.lci");
  EXPECT_EQ(Marked(), marked);
  EXPECT_EQ(app.main.Text("Text39"), "80.000");
  EXPECT_DOUBLE_EQ(app.s.mp.XINCL, xincl);
}

TEST_F(ParamCommands, ARefusedSaveChangesNoNameCaptionFolderOrMark) {
  dir.write("cur.lci", CurrentLCI());
  app.Act("frmMain.LoadLCI");
  Choose("cur.lci");
  // Taken before the edit, for the last check: a refused Save File must not have touched the file
  // at all.
  const std::string before = dir.read("cur.lci");
  // MODE 2 (detached) with star 1 overfilling its Roche lobe: refused.
  app.main.SetText("Text46", "2.7");  // between the outer and the inner limit
  const Strings marked = Marked();
  fs::create_directories(dir.file("elsewhere"));

  app.Act("frmMain.SaveLCI");
  // Only the chooser moves to the other folder. WorkDir would follow after a save that succeeds,
  // and here it must not.
  C().SetDirPath(dir.file("elsewhere"));
  Choose("refused.lci");
  ASSERT_EQ(msgs.shown.size(), 1u);
  EXPECT_NE(msgs.shown[0].find("mode 2"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir.file("elsewhere/refused.lci")));
  EXPECT_EQ(app.s.files.LCIFileName, "cur.lci");
  EXPECT_EQ(app.s.files.WorkDir, Folder());
  EXPECT_EQ(app.main.Caption(), "Velmora - cur.lci");
  EXPECT_EQ(Marked(), marked);

  // Save File refused the same way: the marks stay, the file is as it was.
  app.Act("frmMain.Save");
  // Two messages in all: one from the refused chooser save and one from this Save.
  EXPECT_EQ(msgs.shown.size(), 2u);
  EXPECT_EQ(Marked(), marked);
  EXPECT_EQ(dir.read("cur.lci"), before);
}

TEST_F(ParamCommands, SaveFileInLcModeWithoutANameOpensTheChooserForSaving) {
  // Entry 3 of the list is MODE 2.
  app.main.SetListIndex("Combo3", 3);  // MODE 2: the design potentials pass
  app.main.SetText("Text39", "80.000");
  const Strings marked = Marked();
  Strings windowSteps;
  // The name is put in the box before the command, to show that opening the chooser for a save
  // does not clear it.
  C().SetNameText("kept.lci");
  // Records whether the chooser is shown at each update of its window and ignores updates of its
  // other parts. The expected record is shown, hidden, shown again.
  C().onUpdate = [&](FileChooser::Part p) {
    if (p == FileChooser::Part::Window) windowSteps.push_back(C().Shown() ? "show" : "hide");
  };
  app.Act("frmMain.Save");
  EXPECT_EQ(app.s.FileDialogPurpose, 2);
  EXPECT_EQ(C().Caption(), "Save LCI File");
  EXPECT_EQ(C().FilterEntries(), (Strings{"*.lci", "*.*"}));
  EXPECT_EQ(C().FilePattern(), "*.lci");
  EXPECT_EQ(C().NameText(), "kept.lci");
  EXPECT_EQ(windowSteps, (Strings{"show", "hide", "show"}));
  EXPECT_EQ(Marked(), marked);  // no marks cleared
  // The callback holds a reference to windowSteps, a local of this test, while the chooser belongs
  // to the fixture and lives longer. It is taken off before OK, which would update the window once
  // more.
  C().onUpdate = nullptr;
  // OK then saves under the chosen name.
  vm::ChooserOk(app);
  EXPECT_EQ(app.s.files.LCIFileName, "kept.lci");
  EXPECT_EQ(app.main.Caption(), "Velmora - kept.lci");
  EXPECT_TRUE(Marked().empty());
  EXPECT_TRUE(fs::exists(dir.file("kept.lci")));
}

TEST_F(ParamCommands, SaveFileInLcModeWithANameWritesAtOnce) {
  dir.write("cur.lci", CurrentLCI());
  app.Act("frmMain.LoadLCI");
  Choose("cur.lci");
  app.main.SetText("Text39", "79.500");
  ASSERT_FALSE(Marked().empty());
  app.Act("frmMain.Save");
  EXPECT_FALSE(C().Shown());
  EXPECT_TRUE(Marked().empty());
  EXPECT_NE(LinesOf(dir.read("cur.lci"))[4].find("79.500"), std::string::npos);
  EXPECT_EQ(app.main.Caption(), "Velmora - cur.lci");
}

TEST_F(ParamCommands, LoadAndSaveMenusPrepareTheChooser) {
  struct Case { const char* action; int purpose; const char* caption; const char* pattern; const char* name; };
  app.s.files.LCIFileName = "a.lci";
  app.s.files.DCIFileName = "";
  const std::vector<Case> cases = {
      {"frmMain.LoadLCI", 1, "Load LCI File", "*.lci", "a.lci"},
      {"frmMain.SaveDCI", 6, "Save DCI", "*.dci", "a.lci"},  // a save keeps the name box
      {"frmMain.LoadDCI", 5, "Load DCI", "*.dci", ""},       // no DC file: emptied
      {"frmMain.SaveLCI", 2, "Save LCI File", "*.lci", ""},
  };
  // The order of the cases matters, as the name box carries over from one to the next. Load LCI
  // puts a.lci in it, Save DCI keeps that, Load DCI empties it because no DC input file is set,
  // and Save LCI keeps it empty although LCIFileName is still a.lci.
  for (const auto& k : cases) {
    SCOPED_TRACE(k.action);
    app.Act(k.action);
    EXPECT_EQ(app.s.FileDialogPurpose, k.purpose);
    EXPECT_EQ(C().Caption(), k.caption);
    EXPECT_EQ(C().FilePattern(), k.pattern);
    EXPECT_EQ(C().FilterIndex(), 0);
    EXPECT_EQ(C().NameText(), k.name);
    EXPECT_EQ(C().FolderLabel(), C().DirPath());
    EXPECT_TRUE(C().Shown());
  }
}


// --- DC input files --------------------------------------------------------

TEST_F(ParamCommands, LoadingADcInputFileSwitchesToDcAndNamesIt) {
  dir.write("full.dci", Fixture("dci/full.dci"));
  app.Act("frmMain.LoadDCI");
  EXPECT_EQ(C().Files(), (Strings{"full.dci"}));
  Choose("full.dci");
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  // DCMode is -1 in DC mode and 0 in LC mode.
  EXPECT_EQ(app.s.DCMode, -1);
  EXPECT_EQ(app.main.Caption(), "Velmora - full.dci");
  EXPECT_EQ(app.s.files.DCIFileName, "full.dci");
  EXPECT_EQ(app.s.files.LCIFileName, "");
  EXPECT_EQ(app.s.files.WorkDir, Folder());
  // The fixture's inclination is 85.25, so it cannot be mistaken for the 85 of the LC text built
  // above.
  EXPECT_DOUBLE_EQ(app.s.mp.XINCL, 85.25);
  EXPECT_TRUE(Marked().empty());
}

TEST_F(ParamCommands, OldLayoutDcFileGetsItsStarUntilSaved) {
  dir.write("old.dci", Fixture("dci/old.dci"));
  app.Act("frmMain.LoadDCI");
  Choose("old.dci");
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_EQ(app.main.Caption(), "Velmora - old.dci*");
  app.Act("frmMain.Save");
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_EQ(app.main.Caption(), "Velmora - old.dci");
  // CheckDCIFormat returns true for the old layout, so false means that the save rewrote the file
  // in the current one.
  EXPECT_FALSE(vm::CheckDCIFormat(dir.read("old.dci")));  // now the current layout
}

TEST_F(ParamCommands, SaveFileInDcModeWritesTheEditedFieldAtOnce) {
  dir.write("full.dci", Fixture("dci/full.dci"));
  app.Act("frmMain.LoadDCI");
  Choose("full.dci");
  app.main.SetText("Text39", "86.125");
  ASSERT_FALSE(Marked().empty());
  app.Act("frmMain.Save");
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_TRUE(Marked().empty());
  EXPECT_FALSE(C().Shown());
  EXPECT_EQ(app.main.Caption(), "Velmora - full.dci");
  // Read back through the chooser: the file holds the edit.
  app.main.SetText("Text39", "1.000");
  // The field was just set to 1.000, so 86.125 can only come back from the saved file. The chooser
  // proposes the current DC input file, and OK is enough to load it.
  app.Act("frmMain.LoadDCI");
  EXPECT_EQ(C().NameText(), "full.dci");
  vm::ChooserOk(app);
  EXPECT_DOUBLE_EQ(app.s.mp.XINCL, 86.125);
}

TEST_F(ParamCommands, SaveFileInDcModeWithoutANameOpensSaveDci) {
  app.main.SelectOption("Option2");  // DC mode with no DC input file
  ASSERT_EQ(app.s.DCMode, -1);
  app.Act("frmMain.Save");
  EXPECT_EQ(app.s.FileDialogPurpose, 6);
  EXPECT_EQ(C().Caption(), "Save DCI");
  EXPECT_EQ(C().FilePattern(), "*.dci");
  EXPECT_TRUE(C().Shown());
}

TEST_F(ParamCommands, SaveFileInLcModeAfterADcLoadOpensSaveLci) {
  dir.write("full.dci", Fixture("dci/full.dci"));
  app.Act("frmMain.LoadDCI");
  Choose("full.dci");
  // Leaving DC mode asks whether to transfer the model, so the answer has to be queued before
  // Option1 is selected.
  questions.answers = {vm::TransferAnswer::No};
  app.main.SelectOption("Option1");
  ASSERT_EQ(app.s.DCMode, 0);
  // The name Save looks for is that of the current mode. A DC input file is known, but LC mode has
  // no file yet, so the chooser opens to save an LC input file.
  app.Act("frmMain.Save");
  EXPECT_EQ(app.s.FileDialogPurpose, 2);
  EXPECT_EQ(C().Caption(), "Save LCI File");
}

TEST_F(ParamCommands, FailedDcLoadAndRefusedDcSaveChangeNothing) {
  dir.write("full.dci", Fixture("dci/full.dci"));
  std::string broken = Fixture("dci/full.dci");
  // Half of a good file: it starts like a DC input file and ends too early.
  broken.resize(broken.size() / 2);
  dir.write("broken.dci", broken);
  app.Act("frmMain.LoadDCI");
  Choose("full.dci");
  app.main.SetText("Text46", "2.7");  // MODE 2, star 1 inside the inner limit: refused
  const Strings marked = Marked();
  app.Act("frmMain.LoadDCI");
  // The failed load must leave 2.7 in Text46. The next step counts on it, since that value is what
  // gets the save refused.
  Choose("broken.dci");
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.files.DCIFileName, "full.dci");
  EXPECT_EQ(app.main.Caption(), "Velmora - full.dci");
  EXPECT_EQ(Marked(), marked);
  EXPECT_EQ(app.main.Text("Text46"), "2.7");

  app.Act("frmMain.SaveDCI");
  Choose("refused.dci");
  // The count includes the message of the failed load.
  EXPECT_EQ(msgs.shown.size(), 2u);
  EXPECT_FALSE(fs::exists(dir.file("refused.dci")));
  EXPECT_EQ(app.s.files.DCIFileName, "full.dci");
  EXPECT_EQ(app.main.Caption(), "Velmora - full.dci");
  EXPECT_EQ(Marked(), marked);
}

// The name box keeps its text between uses: after a DC load, Save LCI
// proposes the DC input file, and the mirror case. A save refuses an existing
// file of another kind with the chooser open and nothing changed; a file of
// its own kind (either layout) or a free name is written as before.
TEST_F(ParamCommands, ASaveRefusesAnExistingFileOfAnotherKindWithTheChooserOpen) {
  const std::string contour = "\"This is a datafile of DC output of Wres = Sum (wr^2) in a grid of values.'\"\r\n";
  // The kinds are told apart by content as well as by name. FIT2.DCO holds a single x and can only
  // be known by its ending, in capitals too; grid.txt and notes.txt share an ending and differ
  // only in their text. older.lci and older.dci are spare copies that the successful saves may
  // replace.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"full.dci", Fixture("dci/full.dci")}, {"old.dci", Fixture("dci/old.dci")},
      {"cur.lci", CurrentLCI()},             {"old.lci", OldLCI()},
      {"older.lci", OldLCI()},               {"older.dci", Fixture("dci/old.dci")},
      {"run.lco", " Light curve output\r\n"}, {"fit.dco", Fixture("dco/sample.dco")},
      {"FIT2.DCO", "x\r\n"},                {"grid.txt", contour},
      {"rv1.csv", "JD,rv\r\n2452000.1,-35.2\r\n2452000.2,12.5\r\n"},
      {"notes.txt", "Period from the 2003 season\r\n"},
      {"empty.dci", ""},                   {"blank.lci", "\r\n"},
  };
  for (const auto& [name, text] : files) dir.write(name, text);
  const std::string tail = ", and saving the LC input file would write over it.  Please choose another name.";
  const std::string dcTail = ", and saving the DC input file would write over it.  Please choose another name.";
  struct Row {
    bool lc;           // Save LCI after a DC load, else Save DCI after an LC load
    const char* name;  // "" keeps the name the chooser proposes
    std::string refusal;
  };
  const std::vector<Row> rows = {
      {true, "", "Sorry, full.dci is a DC input file" + tail},
      {true, "old.dci", "Sorry, old.dci is a DC input file" + tail},
      {true, "run.lco", "Sorry, run.lco is an LC output file" + tail},
      {true, "fit.dco", "Sorry, fit.dco is a DC output file" + tail},
      {true, "grid.txt", "Sorry, grid.txt is a contour data file" + tail},
      {false, "", "Sorry, cur.lci is an LC input file" + dcTail},
      {false, "old.lci", "Sorry, old.lci is an LC input file" + dcTail},
      {false, "FIT2.DCO", "Sorry, FIT2.DCO is a DC output file" + dcTail},
      {false, "grid.txt", "Sorry, grid.txt is a contour data file" + dcTail},
      {false, "rv1.csv", "Sorry, rv1.csv is an observation data file" + dcTail},
      {true, "rv1.csv", "Sorry, rv1.csv is an observation data file" + tail},
      {false, "notes.txt", "Sorry, notes.txt is a file of another kind" + dcTail},
      {true, "notes.txt", "Sorry, notes.txt is a file of another kind" + tail},
      {false, "empty.dci", ""},  // an empty file holds nothing to lose
      {true, "blank.lci", ""},
      {true, "older.lci", ""},  // an older LC input file: replaced
      {true, "new.lci", ""},
      {false, "older.dci", ""},
      {false, "new.dci", ""},
  };
  // The rows share one folder and one main window. Each row first loads full.dci or cur.lci, which
  // resets the mode, names and fields left by the row before; both files stay intact because the
  // saves over them are refused.
  for (const Row& r : rows) {
    SCOPED_TRACE(std::string(r.lc ? "Save LCI over " : "Save DCI over ") + (*r.name ? r.name : "the proposed name"));
    msgs.shown.clear();
    // Assigned, not added, so that answers left unused by the row before do not count in this one.
    questions.answers = {vm::TransferAnswer::No, vm::TransferAnswer::No};
    const char* loaded = r.lc ? "full.dci" : "cur.lci";
    app.Act(r.lc ? "frmMain.LoadDCI" : "frmMain.LoadLCI");
    Choose(loaded);
    ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
    if (r.lc) {
      questions.answers = {vm::TransferAnswer::No};
      app.main.SelectOption("Option1");  // back to LC, keeping the DC model
    }
    app.main.SetText("Text39", "84.500");  // an edit, marked
    const Strings marked = Marked();
    // From here to the opening of the chooser, everything a refusal must preserve is noted or set
    // to a telling value.
    const std::string caption = app.main.Caption();
    const auto names = std::make_pair(app.s.files.LCIFileName, app.s.files.DCIFileName);
    app.s.LoadFailed = vm::kTrue;  // the DC save would clear it
    const vm::int16 mode = app.s.DCMode;
    // A folder that differs from the test's own, so both outcomes can be seen: a refusal leaves it
    // alone, and a save that succeeds replaces it with the chooser's folder.
    app.s.files.WorkDir = "/before";
    app.Act(r.lc ? "frmMain.SaveLCI" : "frmMain.SaveDCI");
    EXPECT_EQ(C().NameText(), loaded);  // the fault's way in: the name box kept
    if (*r.name) C().SetNameText(r.name);
    // Read back from the box, so that a row without a name uses the proposed one.
    const std::string target = C().NameText();
    // A name that is still free counts as an empty text. That does no harm, as the comparison is
    // made only for refusals, and those rows all name files that exist.
    const std::string before = fs::exists(dir.file(target)) ? dir.read(target) : "";
    vm::ChooserOk(app);
    if (!r.refusal.empty()) {
      EXPECT_EQ(msgs.shown, (Strings{r.refusal}));
      EXPECT_EQ(dir.read(target), before);  // byte for byte
      EXPECT_TRUE(C().Shown());
      EXPECT_EQ(C().NameText(), target);
      EXPECT_EQ(app.main.Caption(), caption);
      EXPECT_EQ(std::make_pair(app.s.files.LCIFileName, app.s.files.DCIFileName), names);
      EXPECT_EQ(app.s.files.WorkDir, "/before");
      EXPECT_EQ(app.s.DCMode, mode);
      EXPECT_EQ(app.s.LoadFailed, vm::kTrue);
      EXPECT_EQ(Marked(), marked);
      // A refusal leaves the chooser open, so it is closed by hand before the next row.
      C().Cancel();
    } else {
      EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
      const std::string after = dir.read(target);
      // The kind is judged by the text, not the name. For older.lci this would hold even if
      // nothing had been written, so the edited 84.500 is looked for as well.
      EXPECT_TRUE(r.lc ? vm::LooksLikeLCIText(after) : vm::LooksLikeDCIText(after));
      EXPECT_NE(after.find("84.500"), std::string::npos);
      EXPECT_FALSE(C().Shown());
      EXPECT_EQ(r.lc ? app.s.files.LCIFileName : app.s.files.DCIFileName, target);
      EXPECT_EQ(app.main.Caption(), "Velmora - " + target);
      EXPECT_EQ(app.s.files.WorkDir, Folder());
      EXPECT_TRUE(Marked().empty());
    }
  }
}

// The load-failed flag left by a failed DC output read: the chooser's loads
// and its DC save clear it whatever happens; its LC save and Save File keep it.
TEST_F(ParamCommands, WhichCommandsClearTheLoadFailedFlag) {
  dir.write("cur.lci", CurrentLCI());
  dir.write("full.dci", Fixture("dci/full.dci"));
  dir.write("broken.lci", "1 1 1\r\n");
  dir.write("broken.dci", "not a parameter file\r\n");
  struct Case {
    const char* what;
    std::function<void()> prepare;  // a file of the mode made current first
    std::function<void()> act;
    // The flag expected after the command: -1 means it was kept, 0 that it was cleared.
    vm::int16 after;
  };
  // Both loaders also clear the flag themselves, which is why the loop sets it only after
  // `prepare` has run.
  auto loadLci = [&] { app.Act("frmMain.LoadLCI"); Choose("cur.lci"); };
  auto loadDci = [&] { app.Act("frmMain.LoadDCI"); Choose("full.dci"); };
  const std::vector<Case> cases = {
      {"LC load", [] {}, [&] { app.Act("frmMain.LoadLCI"); Choose("cur.lci"); }, 0},
      {"failed LC load", [] {}, [&] { app.Act("frmMain.LoadLCI"); Choose("broken.lci"); }, 0},
      {"DC load", [] {}, [&] { app.Act("frmMain.LoadDCI"); Choose("full.dci"); }, 0},
      {"failed DC load", [] {}, [&] { app.Act("frmMain.LoadDCI"); Choose("broken.dci"); }, 0},
      {"LC save", loadLci, [&] { app.Act("frmMain.SaveLCI"); Choose("s.lci"); }, -1},
      {"DC save", loadDci, [&] { app.Act("frmMain.SaveDCI"); Choose("s.dci"); }, 0},
      {"refused DC save", loadDci,
       [&] {
         // The potential that gets a MODE 2 save refused. The flag is cleared all the same, so the
         // DC save must clear it before the model is checked or whatever the result.
         app.main.SetText("Text46", "2.7");
         app.Act("frmMain.SaveDCI");
         Choose("r.dci");
       },
       0},
      {"Save File, LC", loadLci, [&] { app.Act("frmMain.Save"); }, -1},
      {"Save File, DC", loadDci, [&] { app.Act("frmMain.Save"); }, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.what);
    questions.answers = {vm::TransferAnswer::No, vm::TransferAnswer::No};
    k.prepare();
    // Set after `prepare` and before the command under test; the other way round, the load in
    // `prepare` would have cleared it already.
    app.s.LoadFailed = vm::kTrue;
    k.act();
    EXPECT_EQ(app.s.LoadFailed, k.after);
  }
  // The messages are not cleared between cases, so this also proves that the other seven cases
  // showed none.
  EXPECT_EQ(msgs.shown.size(), 3u);  // the two failed loads and the refusal
  EXPECT_TRUE(fs::exists(dir.file("s.lci")));
  EXPECT_TRUE(fs::exists(dir.file("s.dci")));
  EXPECT_FALSE(fs::exists(dir.file("r.dci")));
}

// --- Data-set observation files (purpose 8) -------------------------------

TEST_F(ParamCommands, DataSetFileIsStoredAndMovesTheFolderOnlyWhenRead) {
  fs::create_directories(dir.file("obs"));
  dir.write("obs/lc.csv", Fixture("obs/header_crlf.csv"));
  // A value that no step here would choose, so a change of the folder by the failed read would be
  // seen.
  app.s.files.WorkDir = "/before";
  // The last argument is the number of the data set. It picks the entries of CurveFile and NPoints
  // that the read fills, here entry 3 of both.
  vm::OpenChooser(app, vm::purpose::DataSetFile, 3);
  C().SetDirPath(dir.file("obs"));
  EXPECT_EQ(C().NameText(), "lc.csv");
  // A name that does not exist: the read fails with one message and neither the file name, the
  // points nor the folder change.
  C().SetNameText("missing.csv");
  vm::ChooserOk(app);
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.curves.CurveFile[3], "");
  EXPECT_EQ(app.s.files.WorkDir, "/before");
  EXPECT_EQ(app.s.obs.NPoints[3], 0);

  vm::OpenChooser(app, vm::purpose::DataSetFile, 3);
  // No folder is set this time: the chooser is still in `obs`, where the failed try left it,
  // although WorkDir never moved there.
  Choose("lc.csv");
  // Still the one message from the failed try; the second choice adds none.
  EXPECT_EQ(msgs.shown.size(), 1u);
  EXPECT_EQ(app.s.curves.CurveFile[3], "lc.csv");
  EXPECT_EQ(app.s.files.WorkDir, vm::NormalFolder(dir.file("obs")));
  EXPECT_GT(app.s.obs.NPoints[3], 0);
  EXPECT_FALSE(C().Shown());
}

// --- Every purpose through one OK -------------------------------------------

TEST_F(ParamCommands, OkDispatchOfEveryPurpose) {
  dir.write("cur.lci", CurrentLCI());
  dir.write("full.dci", Fixture("dci/full.dci"));
  dir.write("lc.csv", Fixture("obs/header_crlf.csv"));
  Strings ran;
  // The hooks only note that they were called and report success. The names chosen for these
  // purposes, such as out.lco or pts.csv, therefore need no file on disk.
  app.hooks.readLCO = [&] {
    ran.push_back("ReadLCO");
    return vm::LCOReadResult::Kept;
  };
  app.hooks.loadLCDataFile = [&] {
    ran.push_back("LoadLCDataFile");
    return true;
  };
  app.hooks.plotLC = [&] { ran.push_back("PlotLC"); };
  app.hooks.readDCO = [&] {
    ran.push_back("ReadDCO");
    return true;
  };
  app.hooks.loadContourFile = [&] {
    ran.push_back("LoadContourFile");
    return true;
  };
  app.hooks.setContourOutputName = [&](const std::string& n) { ran.push_back("ContourOutput " + n); };
  app.hooks.loadRVDataFile = [&] {
    // The number in the record shows that RVDataSet is set before the hook runs: 1 for purpose 11
    // and 2 for purpose 12.
    ran.push_back("LoadRVDataFile " + std::to_string(app.s.RVDataSet));
    return true;
  };
  auto& f = app.s.files;
  struct Row {
    int purpose;
    const char* name;
    std::function<std::string()> stored;
    std::function<std::string()> ran;  // which reader or writer ran
    const char* caption;               // main window caption afterwards
  };
  // Joins the recorded calls in the order they were made, so purpose 4 must load its data before
  // it plots.
  auto hook = [&] { std::string r = ran.empty() ? "" : ran.front(); for (size_t i = 1; i < ran.size(); ++i) r += ", " + ran[i]; return r; };
  // The rows run in order on one main window, so a caption stays until a later parameter file
  // replaces it: saved.lci remains through purposes 3 and 4. Purposes 1, 2, 5, 6 and 8 have no
  // hook and are recognised by their effect, such as an inclination of 85 or 85.25 or a new file.
  // Purpose 10 stores no name that is checked here; its name is seen in the call to the hook.
  const std::vector<Row> rows = {
      {1, "cur.lci", [&] { return f.LCIFileName; },
       [&] { return app.s.mp.XINCL == 85.0 ? std::string("LC input reader") : hook(); }, "Velmora - cur.lci"},
      {2, "saved.lci", [&] { return f.LCIFileName; },
       [&] { return fs::exists(dir.file("saved.lci")) ? std::string("LC input writer") : hook(); },
       "Velmora - saved.lci"},
      {3, "out.lco", [&] { return f.LCOFileName; }, hook, "Velmora - saved.lci"},
      {4, "pts.csv", [&] { return f.LCDataFileName; }, hook, "Velmora - saved.lci"},
      {5, "full.dci", [&] { return f.DCIFileName; },
       [&] { return app.s.DCMode == -1 && app.s.mp.XINCL == 85.25 ? std::string("DC input reader") : hook(); },
       "Velmora - full.dci"},
      {6, "saved.dci", [&] { return f.DCIFileName; },
       [&] { return fs::exists(dir.file("saved.dci")) ? std::string("DC input writer") : hook(); },
       "Velmora - saved.dci"},
      {7, "fit.dco", [&] { return f.DCOFileName; }, hook, "Velmora - saved.dci"},
      {8, "lc.csv", [&] { return app.s.curves.CurveFile[4]; },
       [&] { return app.s.obs.NPoints[4] > 0 ? std::string("observation loader") : hook(); }, "Velmora - saved.dci"},
      {9, "grid.txt", [&] { return f.ContourDataFileName; }, hook, "Velmora - saved.dci"},
      {10, "next.txt", [&] { return std::string("next.txt"); }, hook, "Velmora - saved.dci"},
      {11, "rv1.csv", [&] { return f.RVDataFileName[1]; }, hook, "Velmora - saved.dci"},
      {12, "rv2.csv", [&] { return f.RVDataFileName[2]; }, hook, "Velmora - saved.dci"},
  };
  // Matched to the rows by index, so a row added or moved needs the same change here.
  const Strings expectedRan = {"LC input reader", "LC input writer", "ReadLCO", "LoadLCDataFile, PlotLC",
                               "DC input reader", "DC input writer", "ReadDCO", "observation loader",
                               "LoadContourFile", "ContourOutput next.txt", "LoadRVDataFile 1",
                               "LoadRVDataFile 2"};
  app.s.mp.MPAGE = 1;
  for (size_t i = 0; i < rows.size(); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE("purpose " + std::to_string(r.purpose));
    ran.clear();
    // Emptied each time, so that every purpose has to set the folder itself and cannot pass on the
    // one left by the row before.
    app.s.files.WorkDir.clear();
    // Every purpose gets data set 4, but of the rows here only purpose 8 looks at entry 4
    // afterwards.
    vm::OpenChooser(app, r.purpose, 4);
    Choose(r.name);
    EXPECT_EQ(r.stored(), r.name);
    EXPECT_EQ(r.ran(), expectedRan[i]);
    EXPECT_EQ(app.main.Caption(), r.caption);
    EXPECT_EQ(app.s.files.WorkDir, Folder());
    EXPECT_FALSE(C().Shown());
  }
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
}

}  // namespace

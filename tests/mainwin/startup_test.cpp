// The idle state that start-up leaves, and File > Exit with its settings file.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "mainwin/mainwindow.h"
#include "params/fieldmap.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Boxes expected to be invisible at idle. The loop over the field map expects each box not named
// here to be visible, so a field that start-up newly hides must be added to this set.
const std::set<std::string> kHiddenAtIdle = {"Text1", "Text2", "Text3", "Text32", "Text02",
                                            "Text06", "Text07", "Text14", "Text16"};
// No name is in both this set and the hidden one, so these boxes are expected to be visible but
// not enabled.
const std::set<std::string> kDisabledAtIdle = {"Text10", "Text12", "Text17", "Text18", "Text19"};

TEST(StartUp, IdleStateOfTheWindow) {
  MainFixture f;
  const FormModel& m = f.app.main;
  EXPECT_EQ(m.Caption(), "Velmora");
  EXPECT_EQ(m.Menu("RunSolvora").caption, "Run LC");
  EXPECT_TRUE(m.Option("Option1").value);
  EXPECT_FALSE(m.Option("Option2").value);

  for (const FieldSpec& spec : MainFieldMap()) {
    SCOPED_TRACE(spec.control);
    const TextBox& b = m.Box(spec.control);
    EXPECT_EQ(b.text, spec.designText);
    EXPECT_EQ(b.color, kWindowText);
    EXPECT_EQ(b.visible, kHiddenAtIdle.count(spec.control) == 0);
    EXPECT_EQ(b.enabled, kDisabledAtIdle.count(spec.control) == 0);
  }
  // The loop sees only boxes that the map names; the total also catches a box added to or dropped
  // from the window outside the map.
  EXPECT_EQ(m.Texts().size(), 61u);

  const std::pair<const char*, const char*> shown[] = {
      {"Combo1", "2: phase"}, {"Combo2", "2: Log"}, {"Combo3", "3:overcon,adj T2"}, {"Combo4", "6: B"},
      {"Combo5", "1:LC"},     {"Combo6", "1: simple"}, {"Combo7", "0: no"}};
  for (const auto& [list, text] : shown) {
    SCOPED_TRACE(list);
    EXPECT_EQ(m.List(list).text, text);
    EXPECT_EQ(m.List(list).color, kWindowText);
    EXPECT_TRUE(m.List(list).visible);
    EXPECT_EQ(m.List(list).items, ListEntries(list));
  }
  EXPECT_EQ(m.List("Combo4").items.size(), 25u);
  EXPECT_EQ(f.app.s.mp.LD, 0);  // although the list shows "2: Log"

  EXPECT_EQ(m.List("Combo3").items.size(), 8u);

  EXPECT_FALSE(m.Menu("Star1Rad").checked);
  EXPECT_TRUE(m.Menu("Star1Conv").checked);
  EXPECT_FALSE(m.Menu("Star2Rad").checked);
  EXPECT_TRUE(m.Menu("Star2Conv").checked);
  for (const char* menu : {"Adjust", "Data", "MiscParms", "LoadtheDCO", "DisplayDCO"})
    EXPECT_FALSE(m.Menu(menu).enabled) << menu;
  EXPECT_TRUE(m.Menu("Display").enabled);

  EXPECT_EQ(m.Labels().size(), 68u);
  for (const LabelSpec& l : MainLabelTable()) {
    SCOPED_TRACE(l.name);
    EXPECT_EQ(m.Label(l.name).color, kBlack);
    EXPECT_TRUE(m.Label(l.name).crosshair);
    EXPECT_TRUE(m.Label(l.name).visible);
    EXPECT_EQ(m.Label(l.name).caption, l.caption);
  }

  // Only the spots window exists besides the main window, hidden.
  EXPECT_TRUE(f.app.FormExists("frmSpots"));
  EXPECT_FALSE(f.app.Form("frmSpots").Shown());
  // The main window is app.main and has no entry in forms, so the single entry is frmSpots. Other
  // windows, such as frmAbout, must not exist until they are asked for.
  EXPECT_EQ(f.app.forms.size(), 1u);
  EXPECT_TRUE(f.msgs.shown.empty());
  EXPECT_EQ(f.questions.asked, 0);
}

TEST(StartUp, StartValuesOfTheStore) {
  MainFixture f;
  const Store& s = f.app.s;
  EXPECT_EQ(s.DCMode, 0);
  EXPECT_EQ(s.FormLoading, 0);
  EXPECT_EQ(s.TransferDCToLC, 0);
  EXPECT_EQ(s.TransferCancelled, 0);
  // LD stays 0 although the list shows "2: Log"; the y fields are shown.
  EXPECT_EQ(s.mp.LD, 0);
  EXPECT_TRUE(f.app.main.Box("Text51").visible);
  EXPECT_TRUE(f.app.main.Box("Text59").visible);
  EXPECT_EQ(s.mp.JDPHS, 2);
  EXPECT_EQ(s.mp.MODE, 3);
  EXPECT_EQ(s.mp.MPAGE, 1);
  EXPECT_EQ(s.mp.MREF, 1);
  EXPECT_EQ(s.mp.BandNumber, 6);
  EXPECT_EQ(s.mp.TAVH, 0.0);  // model values stay 0 until a load, save or edit
  EXPECT_EQ(s.files.WorkDir, "");
  EXPECT_EQ(s.files.LCIFileName, "");
  EXPECT_EQ(s.files.DCIFileName, "");

  EXPECT_EQ(s.contour.ContourDataPresent, 0);
  EXPECT_EQ(s.contour.ContourZoom, 15);
  EXPECT_EQ(s.contour.ContourIterations, 1);
  EXPECT_EQ(s.contour.ContourParamNames[1], "Mass ratio");
  EXPECT_EQ(s.contour.ContourParamNames[2], "Inclination");
  EXPECT_EQ(s.contour.ContourParamNames[3], "Temp, T2");
  EXPECT_EQ(s.contour.ContourParamNames[4], "Omega1");
  EXPECT_EQ(s.help.IndivHelpBaseHeight, 500);
  EXPECT_EQ(s.help.IndivHelpLineHeight, 210);
  EXPECT_EQ(s.plot.PlotContent, 1);
  // White: 255 + 255 * 256 + 255 * 65536 = 16777215.
  EXPECT_EQ(s.plot.PlotBackColour, 16777215u);
  EXPECT_EQ(s.plot.PlotColour, 0u);
  EXPECT_EQ(s.plot.JoinPoints, 0);
  EXPECT_DOUBLE_EQ(s.DegPerRad, 57.29577951);

  const int16 widths[19] = {0, 8, 8, 8, 5, 3, 1, 1, 1, 2, 6, 7, 3, 3, 3, 3, 3, 3, 3};
  for (int i = 0; i <= 18; ++i) {
    EXPECT_EQ(s.DCIFirstFieldWidth[i], widths[i]) << i;
    // The two layouts agree up to index 11 and part from 12 on: at i = 12 the present width is 3
    // and the old one 9.
    EXPECT_EQ(s.OldDCIFirstFieldWidth[i], i >= 12 ? 9 : widths[i]) << i;
  }
  // A key of "1" is an unticked box in the Adjust dialog and "0" a ticked one, so nothing is
  // chosen for adjustment at the start.
  for (int k = 1; k <= 35; ++k) EXPECT_EQ(s.adjust.AdjustKeys[k], "1") << k;
  EXPECT_EQ(s.adjust.AdjustKeyNames[1], "SpLat A");
  EXPECT_EQ(s.adjust.AdjustKeyNames[14], "PfShift");
  EXPECT_EQ(s.adjust.AdjustKeyNames[25], "M2 / M1");
  EXPECT_EQ(s.adjust.AdjustKeyNames[30], "       ");
  EXPECT_EQ(s.adjust.AdjustKeyNames[35], "EL3");

  const double del[] = {5.0, 5.0, 3.0, 0.03, 5.0, 5.0, 3.0, 0.03, 0.01, 0.1, 0.1, 0.1, 0.002, -1.0};
  // DEL counts from 1 and del from 0, hence the shift: DEL[13] is del[12], 0.002, and DEL[14] is
  // del[13], -1.0.
  for (int i = 1; i <= 14; ++i) EXPECT_EQ(s.inc.DEL[i], del[i - 1]) << "DEL" << i;
  for (int i = 15; i <= 27; ++i) EXPECT_EQ(s.inc.DEL[i], 0.01) << "DEL" << i;

  EXPECT_EQ(s.spots.SpotAStar, 1);
  EXPECT_EQ(s.spots.SpotANumber, 1);
  EXPECT_EQ(s.spots.SpotBStar, 1);
  EXPECT_EQ(s.spots.SpotBNumber, 2);
  EXPECT_EQ(s.dc.IFDER, 1);
  EXPECT_EQ(s.dc.IFM, 1);
  EXPECT_EQ(s.dc.IFR, 1);
  EXPECT_EQ(s.dc.XLAMDA, 0.001);
  EXPECT_EQ(s.dc.KDISK, 0);
  EXPECT_EQ(s.dc.KO, 0);
  EXPECT_EQ(s.dc.NPPL, 1);
}

TEST(StartUp, SpotChoiceFieldsColouredAndWindowHidden) {
  MainFixture f;
  FormModel& spots = f.app.Form("frmSpots");
  EXPECT_EQ(spots.Box("Text9").color, kWindowText);
  EXPECT_EQ(spots.Box("Text10").color, kBlack);
  EXPECT_EQ(spots.Box("Text11").color, kWindowText);
  EXPECT_EQ(spots.Box("Text12").color, kWindowText);
  // Saving while the spots window is open closes it.
  spots.Show();
  // Called directly, without a save, to check the closing of the window on its own.
  ClearEditMarks(f.app);
  EXPECT_FALSE(spots.Shown());
}

std::string ReadBytes(const vmtest::TempDir& d) { return d.read("Brannock2.ini"); }

TEST(Exit, SettingsFileRightAfterStartUp) {
  MainFixture f;
  f.app.Act("frmMain.Exit");
  // Four CRLF-ended lines in a fixed order: WorkDir in quotes, JoinPoints, GridLines, PlotColour.
  // The start values are an empty folder name and three zeros.
  EXPECT_EQ(ReadBytes(f.dir), "\"\"\r\n0\r\n0\r\n0\r\n");
  // The fixture counts the request to end instead of ending the process, which is why the test can
  // go on after Exit.
  EXPECT_EQ(f.ended, 1);
  EXPECT_TRUE(f.msgs.shown.empty());
}

TEST(Exit, SettingsFileAfterChangedSettingsGoesToTheStartFolder) {
  MainFixture f;
  vmtest::TempDir work("work");
  // WorkDir differs from the start folder f.dir, so a file written to the wrong one of the two
  // would show.
  f.app.s.files.WorkDir = work.path();
  f.app.s.plot.JoinPoints = kTrue;
  f.app.s.plot.GridLines = kFalse;
  f.app.s.plot.PlotColour = RGB(255, 0, 0);
  // Edited, unsaved fields: no question, no parameter file.
  f.app.main.SetText("Text39", "85.0");
  f.dir.write("Brannock2.ini", "old contents that must go\r\n");
  f.app.Act("frmMain.Exit");
  // kTrue is written as -1 and kFalse as 0. RGB keeps red in the lowest byte, so RGB(255, 0, 0) is
  // written as 255.
  EXPECT_EQ(ReadBytes(f.dir), "\"" + work.path() + "\"\r\n-1\r\n0\r\n255\r\n");
  EXPECT_EQ(work.read("Brannock2.ini"), "");
  EXPECT_EQ(f.questions.asked, 0);
  EXPECT_EQ(f.ended, 1);

  f.app.s.plot.GridLines = kTrue;
  f.app.s.plot.PlotColour = RGB(0, 0, 255);
  // Writes without going through Exit, over the file from the first half. Blue sits in the third
  // byte: 255 * 65536 = 16711680.
  EXPECT_TRUE(WriteSettingsFile(f.app));
  EXPECT_EQ(ReadBytes(f.dir), "\"" + work.path() + "\"\r\n-1\r\n-1\r\n16711680\r\n");
}

// A link planted as the settings file in a shared start folder is replaced,
// not followed: Exit never overwrites the file it points to.
TEST(Exit, SettingsFileLinkIsReplacedNotFollowed) {
  MainFixture f;
  vmtest::TempDir elsewhere("victim");
  elsewhere.write("important.txt", "not yours\n");
  // An ASSERT, because without the link in place the checks below would pass without testing
  // anything.
  ASSERT_EQ(symlink(elsewhere.file("important.txt").c_str(), f.dir.file("Brannock2.ini").c_str()), 0);
  f.app.Act("frmMain.Exit");
  EXPECT_EQ(elsewhere.read("important.txt"), "not yours\n");
  struct stat st {};
  // lstat looks at the name itself. stat would follow a link that was still there and report its
  // regular target, so the check would pass wrongly.
  ASSERT_EQ(lstat(f.dir.file("Brannock2.ini").c_str(), &st), 0);
  EXPECT_TRUE(S_ISREG(st.st_mode));
  EXPECT_EQ(ReadBytes(f.dir), "\"\"\r\n0\r\n0\r\n0\r\n");
  EXPECT_TRUE(f.msgs.shown.empty());
}

TEST(Exit, UnwritableSettingsFileIsReportedAndTheProcessStillEnds) {
  MainFixture f;
  // The folder is never created, so the file cannot be opened for writing there.
  f.app.s.files.StartDir = f.dir.file("no-such-folder");
  f.app.Act("frmMain.Exit");
  ASSERT_EQ(f.msgs.shown.size(), 1u);
  // Only the file's name is required in the message, so its wording may change.
  EXPECT_NE(f.msgs.shown[0].find("Brannock2.ini"), std::string::npos);
  EXPECT_EQ(f.ended, 1);
}

TEST(Windows, AboutIsOneWindowAndTheErrorWindowHidesOnOk) {
  MainFixture f;
  f.app.Act("frmMain.About");
  f.app.Act("frmMain.About");
  EXPECT_TRUE(f.app.Form("frmAbout").Shown());
  EXPECT_EQ(f.app.Form("frmAbout").Caption(), "About");
  EXPECT_EQ(f.app.forms.count("frmAbout"), 1u);
  const std::string contact = f.app.Form("frmAbout").Label("Contact").caption;
  EXPECT_NE(contact.find("README"), std::string::npos);

  FormModel& msg = f.app.Form("frmMessage");
  EXPECT_EQ(msg.Caption(), "Form1");
  EXPECT_EQ(msg.Label("Label1").caption, "Error!");
  msg.SetLabelCaption("Label2", "*ERR* something");
  msg.Show();
  f.app.Act("frmMessage.Command1");
  EXPECT_FALSE(msg.Shown());
  // OK hides the window but keeps its model, so the reference msg stays valid and the text set
  // before remains.
  EXPECT_EQ(msg.Label("Label2").caption, "*ERR* something");
}

}  // namespace

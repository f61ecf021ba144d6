// One case per dialog from the menu to the bytes of the DC input file:
// open, change, OK, Save File, and the changed line as written.
#include <gtest/gtest.h>

#include <algorithm>

#include "mainwin/adjustdialog.h"
#include "mainwin/datafiles.h"
#include "mainwin/incremdialog.h"
#include "mainwin/paramcommands.h"
#include "mainwin/spots.h"
#include "params/dcifile.h"
#include "params/paramfiles.h"
#include "support/mainfixture.h"

using namespace vm;
using vmtest::DCIFixture;
using vmtest::Lines;

namespace {

struct DialogsToFile : MainFixture, ::testing::Test {
  std::vector<std::string> original = Lines(DCIFixture("full.dci"));
  DialogsToFile() {
    InstallAdjustDialog(app);
    InstallIncremDialogs(app);
    dir.write("full.dci", DCIFixture("full.dci"));
    EXPECT_TRUE(LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  }
  // Saves and returns the written lines; every line but `changed` (1-based)
  // must be as loaded.
  std::vector<std::string> SaveExpectingOnly(std::initializer_list<int> changed) {
    SaveFileClick(app);
    EXPECT_TRUE(msgs.shown.empty()) << (msgs.shown.empty() ? "" : msgs.shown[0]);
    std::vector<std::string> l = Lines(dir.read("full.dci"));
    EXPECT_EQ(l.size(), original.size());
    for (size_t i = 0; i < std::min(l.size(), original.size()); ++i) {
      if (std::find(changed.begin(), changed.end(), static_cast<int>(i + 1)) == changed.end()) {
        EXPECT_EQ(l[i], original[i]) << "line " << i + 1;
      }
    }
    return l;
  }
};

TEST_F(DialogsToFile, AdjustTicksBecomeTheKeysOfLineFour) {
  ASSERT_EQ(original[3], " 1111 1111 1111111 01110 11011 11111 01111 1 1 1  .100D-02");
  app.Act("frmMain.Adjust");
  FormModel& f = app.Form(kAdjustForm);
  EXPECT_TRUE(f.Ticked("Check16") && f.Ticked("Check20") && f.Ticked("Check23") && f.Ticked("Check31"));
  f.SetCheckValue("Check10", kTicked);
  f.SetCheckValue("Check31", kUnticked);
  f.Press("Command1");
  const auto l = SaveExpectingOnly({4});
  EXPECT_EQ(l[3], " 1111 1111 1011111 01110 11011 11111 11111 1 1 1  .100D-02");
}

TEST_F(DialogsToFile, IncrementsBecomeLinesOneToThree) {
  app.Act("frmMain.Adjust");
  app.Act("frmAdjust.Command3");
  FormModel& f = app.Form(kIncremForm);
  EXPECT_EQ(f.Text("Text1"), "0.01");
  f.SetText("Text2", "0.5");
  f.SetText("Text27", "2.5D-06");  // held as its text, written as its number
  f.Press("Command1");
  const auto l = SaveExpectingOnly({1, 3});
  EXPECT_EQ(l[0], " .10D-01 .50D+00 .10D-02 .50D-01 .10D-01 .20D-01 .10D-02 .50D-01");
  EXPECT_EQ(l[2], " .10D-01 .10D-01 .10D-01 .10D-01 .20D-01 .20D-01 .10D-02 .10D-03 .25D-05");
  // A load holds the file's number again, not the typed text.
  ASSERT_TRUE(LoadDCIFile(app, dir.path(), "full.dci", nullptr));
  EXPECT_FALSE(app.s.inc.DEL27IsText);
  app.Act("frmAdjust.Command3");
  EXPECT_EQ(f.Text("Text27"), "0.0000025");
}

TEST_F(DialogsToFile, DcSwitchesBecomeLinesFourAndSix) {
  ASSERT_EQ(original[5], "1 1  5 2 0 1 3");
  app.Act("frmMain.MiscParms");
  FormModel& f = app.Form(kMiscParmForm);
  EXPECT_EQ(f.Text("Text11"), "3");
  f.SetText("Text5", "0");
  f.SetText("Text8", "0.05");
  f.SetText("Text9", "1");
  f.SetText("Text10", "1");  // nppl stays: it would re-cut every observation block
  f.Press("Command1");
  const auto l = SaveExpectingOnly({4, 6});
  EXPECT_EQ(l[3], " 1111 1111 1111111 01110 11011 11111 01111 0 1 1  .500D-01");
  EXPECT_EQ(l[5], "1 1  5 1 1 1 3");
}

// The data-files and spots windows show their values rounded (L1 8.12345 as
// 8.123, a longitude of .5 radians as 28.65 degrees): opened and closed with
// OK they leave every digit of the file as it was.
TEST_F(DialogsToFile, DataFilesAndSpotsOpenedAndOkedChangeNoLine) {
  ASSERT_EQ(original[13].substr(0, 25), "  5   8.12345   2.54321  ");
  ASSERT_EQ(original[18], "  1.57080   .50000   .26180   .90000");
  struct Dialog {
    const char *action, *form, *ok;
  };
  for (const Dialog& d : {Dialog{"frmMain.Data", "frmDataFile", "Command8"}, Dialog{"frmMain.Spots", "frmSpots", "Command1"}}) {
    app.Act(d.action);
    app.Form(d.form).Press(d.ok);
    EXPECT_FALSE(app.Form(d.form).Shown()) << d.form;
  }
  EXPECT_EQ(app.s.curves.CurveL1[3], 8.12345);
  EXPECT_EQ(app.s.spots.SpotLongitude[1][1], 0.5);
  SaveExpectingOnly({});
}

}  // namespace

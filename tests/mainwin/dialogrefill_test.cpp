// Open parameter dialogs follow the variables they show: after a command
// that rewrites them, a shown dialog shows what its opener would fill in
// now, and its OK without an edit leaves the store as the command left it;
// a dialog the command found hidden (or hid) is not shown.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <sstream>

#include "contours/contourfixture.h"
#include "mainwin/adjustdialog.h"
#include "mainwin/chooser.h"
#include "mainwin/incremdialog.h"
#include "mainwin/paramcommands.h"
#include "mainwin/runcommands.h"
#include "platform/launcher.h"
#include "platform/textfile.h"
#include "results/corrections.h"

namespace {

using vm::FormModel;

struct DialogSpec {
  const char* form;
  const char* opener;  // the action that opens it
  const char* ok;
};
const DialogSpec kDataFiles{"frmDataFile", "frmMain.Data", "Command8"};
const DialogSpec kSpots{"frmSpots", "frmMain.Spots", "Command1"};
const DialogSpec kAdjust{"frmAdjust", "frmMain.Adjust", "Command1"};
const DialogSpec kIncrements{"frmIncrem", "frmAdjust.Command3", "Command1"};
const DialogSpec kMisc{"frmMiscParm", "frmMain.MiscParms", "Command1"};

std::string Fixture(const std::string& path) { return vm::ReadWholeFile(vmtest::FixtureDir() + "/" + path); }

std::string Replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t k = text.find(from);
  EXPECT_NE(k, std::string::npos) << from;
  if (k != std::string::npos) text.replace(k, from.size(), to);
  return text;
}

// The full DC input file with other values in every part a dialog shows:
// an increment, keys 10 and 31, IFDER and X Lamda, a file name, a band and
// L1 of light curve 1, the latitude of star 1's first spot.
std::string SecondDCI() {
  std::string t = Fixture("dci/full.dci");
  t = Replaced(t, " .10D-01 .20D-01", " .30D-01 .20D-01");
  t = Replaced(t, " 1111 1111 1111111 01110 11011 11111 01111 1 1 1  .100D-02",
               " 1111 1111 1011111 01110 11011 11111 11111 0 1 1  .200D-02");
  t = Replaced(t, "rv1.csv", "rv9.csv");
  t = Replaced(t, "  5   8.12345", "  6   7.12345");
  t = Replaced(t, "  1.57080   .50000", "  1.47080   .50000");
  return t;
}

// What the dialogs store: the data sets with their counts and switches, the
// DC switches, the increments' values, the keys, the spots within the counts
// with spots A and B.
std::string Stored(const vm::Store& s) {
  std::ostringstream o;
  o.precision(17);
  const vm::CurveSettings& c = s.curves;
  o << "counts " << c.NumRVCurves << ' ' << c.NumLCCurves << '\n';
  for (int r = 1; r <= 7; ++r)
    o << "row " << r << ' ' << c.CurveFile[r] << ' ' << c.CurveBand[r] << ' ' << c.CurveWavelength[r] << ' '
      << c.CurveL1[r] << ' ' << c.CurveL2[r] << ' ' << c.CurveX1[r] << ' ' << c.CurveX2[r] << ' ' << c.CurveY1[r]
      << ' ' << c.CurveY2[r] << ' ' << c.CurveSigma[r] << ' ' << c.CurveNoise[r] << ' ' << c.CurveEL3[r] << '\n';
  const vm::DCSwitches& d = s.dc;
  o << "dc " << d.IFDER << ' ' << d.IFM << ' ' << d.IFR << ' ' << d.XLAMDA << ' ' << d.KDISK << ' ' << d.KO << ' '
    << d.NPPL << ' ' << d.IFVC1 << ' ' << d.IFVC2 << ' ' << d.NLC << '\n';
  o << "del";
  for (int k = 1; k <= 27; ++k) o << ' ' << s.inc.DEL[k];
  o << "\nkeys";
  for (int k = 1; k <= 35; ++k) o << s.adjust.AdjustKeys[k];
  const vm::SpotTable& t = s.spots;
  o << "\nspots " << t.NumSpots1 << ' ' << t.NumSpots2 << ' ' << t.SpotCount << " A " << t.SpotAStar << ' '
    << t.SpotANumber << " B " << t.SpotBStar << ' ' << t.SpotBNumber << '\n';
  for (int star = 1; star <= 2; ++star)
    for (int n = 1; n <= (star == 1 ? t.NumSpots1 : t.NumSpots2); ++n)
      o << star << '.' << n << ' ' << t.SpotLatitude[star][n] << ' ' << t.SpotLongitude[star][n] << ' '
        << t.SpotRadius[star][n] << ' ' << t.SpotTempFactor[star][n] << '\n';
  return o.str();
}

// What a window shows: every box's text and visibility, every tick, every
// list's entries and selection.
std::string Shows(const FormModel& f) {
  std::ostringstream o;
  for (const auto& [name, box] : f.Texts()) o << name << "=[" << box.text << "]" << (box.visible ? "" : " hidden") << '\n';
  for (const auto& [name, check] : f.Checks()) o << name << '=' << check.value << '\n';
  for (const auto& [name, list] : f.Lists()) {
    o << name << " @" << list.index << " [" << list.text << "]";
    for (const std::string& item : list.items) o << ' ' << item;
    o << '\n';
  }
  return o.str();
}

struct Refill : vmtest::ContourFixture {
  vm::PosixLauncher posix;
  Refill() {
    vm::InstallAdjustDialog(app);
    vm::InstallIncremDialogs(app);
    vm::InstallRunCommands(app);
    vm::InstallResultWindows(app);
    dir.write("second.dci", SecondDCI());
    // MODE 1: light curve 2 with x1 = x2 and y1 = y2, which the window's
    // opener would otherwise make equal.
    dir.write("old.dci", Replaced(Fixture("dci/old.dci"), "  .520  .510  .270  .260", "  .510  .510  .260  .260"));
    dir.write("current.lci", Fixture("lci/current.lci"));
    dir.write("old.lci", Fixture("lci/old.lci"));
    dir.write("model.dco", Fixture("dco/sample.dco"));
  }
  void Load(int purpose, const std::string& name) {
    questions.answers = {vm::TransferAnswer::No};
    vm::LoadParameterFile(app, purpose, dir.path(), name);
  }
  // One correction row, applied by its Update.
  void Update(int number, int curve, double correction) {
    vm::DCResults& d = app.s.dcres;
    d.DCParamNumbers[1] = static_cast<vm::int16>(number);
    d.DCCurveNumbers[1] = static_cast<vm::int16>(curve);
    d.DCCorrections[1] = correction;
    d.CorrectionApplied[1] = 0;
    vm::ApplyCorrection(app, 1);
  }
  // The contour Test: one timed run of the stand-in DC program.
  void Test(const char* m, const char* n) {
    app.launcher = &posix;
    app.s.files.StartDir = vmtest::StandinDir();
    setenv("VELMORA_FIXORA_SURFACE", "1", 1);
    FormModel& f = SetupForm();
    f.SetText("Text3", m);
    f.SetText("Text6", n);
    app.Act("frmCalcContourData.Command1");
    unsetenv("VELMORA_FIXORA_SURFACE");
  }
  // A one-point grid of one iteration against the stand-in DC program:
  // its reads, the reload of Contour0.dci and the fits of the light levels.
  void Grid() {
    FormModel& f = SetupForm();
    const char* boxes[] = {"Text1", "Text2", "Text4", "Text5", "Text9"};
    const char* texts[] = {"0.40", "0.42", "60", "70", "1"};
    for (int k = 0; k < 5; ++k) f.SetText(boxes[k], texts[k]);
    Test("1", "1");
    app.hooks.setContourOutputName("grid.txt");
    setenv("VELMORA_FIXORA_SURFACE", "1", 1);
    app.Act("frmCalcContourData.Command3");
    unsetenv("VELMORA_FIXORA_SURFACE");
  }
};

struct Case {
  const char* command;
  DialogSpec dialog;
  std::function<void(Refill&)> before;  // after the load of full.dci, before the opening
  std::function<void(Refill&)> run;
  bool shownAfter;
};

void Nothing(Refill&) {}

TEST(DialogRefill, AShownDialogShowsWhatTheCommandLeftAndItsOkKeepsIt) {
  const auto dciLoad = [](Refill& t) { t.Load(vm::purpose::LoadDCI, "second.dci"); };
  const auto oldDciLoad = [](Refill& t) { t.Load(vm::purpose::LoadDCI, "old.dci"); };
  const auto lciLoad = [](Refill& t) { t.Load(vm::purpose::LoadLCI, "current.lci"); };
  const auto oldLciLoad = [](Refill& t) { t.Load(vm::purpose::LoadLCI, "old.lci"); };
  const auto readDCO = [](Refill& t) { t.app.Act("frmMain.StandardDCO"); };
  // As two applied corrections would leave them: the revert brings back the load.
  const auto corrected = [](Refill& t) {
    t.app.s.spots.SpotLatitude[1][1] += 0.2;
    t.app.s.curves.CurveL1[3] += 1;
    t.app.s.curves.CurveL2[1] += 0.01;
  };
  const auto revert = [](Refill& t) { t.app.Act("frmMain.revert"); };
  const std::vector<Case> cases = {
      {"DC load", kDataFiles, Nothing, dciLoad, true},
      {"DC load", kAdjust, Nothing, dciLoad, true},
      {"DC load", kIncrements, Nothing, dciLoad, true},
      {"DC load", kMisc, Nothing, dciLoad, true},
      // The chooser's load clears the marks, which hides the spots window.
      {"DC load", kSpots, Nothing, dciLoad, false},
      {"old-layout DC load", kDataFiles, Nothing, oldDciLoad, true},
      {"old-layout DC load", kMisc, Nothing, oldDciLoad, true},
      // The switch to LC mode leaves the DC dialogs open; an LC load
      // rewrites nothing they show.
      {"LC load", kDataFiles, Nothing, lciLoad, true},
      {"LC load", kSpots, Nothing, lciLoad, false},
      {"old-layout LC load", kMisc, Nothing, oldLciLoad, true},
      {"old-layout LC load", kSpots, Nothing, oldLciLoad, false},
      {"Load DCO > Standard", kDataFiles, Nothing, readDCO, true},
      {"Update of spot A's latitude", kSpots, Nothing, [](Refill& t) { t.Update(1, 0, 0.1); }, true},
      {"Update of L1 of light curve 1", kDataFiles, Nothing, [](Refill& t) { t.Update(31, 1, 0.5); }, true},
      {"Revert to Previous Parms", kSpots, corrected, revert, true},
      {"Revert to Previous Parms", kDataFiles, corrected, revert, true},
      {"contour Test", kAdjust, Nothing, [](Refill& t) { t.Test("5", "4"); }, true},
      {"contour grid", kDataFiles, Nothing, [](Refill& t) { t.Grid(); }, true},
      {"contour grid", kAdjust, Nothing, [](Refill& t) { t.Grid(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.command) + " with " + c.dialog.form + " open");
    Refill t;
    t.LoadModel();
    c.before(t);
    t.app.Act(c.dialog.opener);
    FormModel& w = t.app.Form(c.dialog.form);
    const int activations = w.Activations();
    c.run(t);
    const std::string messages = t.msgs.shown.empty() ? "" : t.msgs.shown.back();
    const bool grid = std::string(c.command) == "contour grid";
    // The grid ends with its report; nothing else has anything to say.
    EXPECT_EQ(t.msgs.shown.size(), grid ? 1u : 0u) << messages;
    t.msgs.shown.clear();
    ASSERT_EQ(w.Shown(), c.shownAfter);
    // Refilled where it stands: not brought to the front.
    EXPECT_EQ(w.Activations(), activations);
    if (!c.shownAfter) continue;
    const std::string shown = Shows(w);
    const std::string stored = Stored(t.app.s);
    w.Press(c.dialog.ok);
    EXPECT_TRUE(t.msgs.shown.empty()) << t.msgs.shown.front();
    EXPECT_FALSE(w.Shown());
    EXPECT_EQ(Stored(t.app.s), stored);
    // What the opener fills in from the variables is what the window showed.
    t.app.Act(c.dialog.opener);
    EXPECT_EQ(Shows(w), shown);
  }
}

// The refill never shows a dialog the user had closed.
TEST(DialogRefill, AHiddenDialogStaysHidden) {
  Refill t;
  t.LoadModel();
  for (const DialogSpec& d : {kDataFiles, kAdjust, kIncrements, kMisc}) {
    t.app.Act(d.opener);
    t.app.Form(d.form).Press(d.form == std::string("frmDataFile") ? "Command9" : "Command2");
  }
  t.Load(vm::purpose::LoadDCI, "second.dci");
  t.app.Act("frmMain.StandardDCO");
  t.Update(31, 1, 0.5);
  t.app.Act("frmMain.revert");
  for (const DialogSpec& d : {kDataFiles, kAdjust, kIncrements, kMisc}) EXPECT_FALSE(t.app.Form(d.form).Shown()) << d.form;
}

}  // namespace

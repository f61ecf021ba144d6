// The spots window: the opener's formats and rows, the counts, the spot A/B
// boxes and their marks, OK's checks (before anything is stored), Cancel,
// more spots than rows, the help table; one save through the DC writer.
#include "mainwin/spots.h"

#include <gtest/gtest.h>

#include <optional>

#include "params/dcifile.h"
#include "params/paramfiles.h"
#include "params/readparms.h"
#include "support/mainfixture.h"

namespace {

using vm::FormModel;
using vm::SpotCell;
using Strings = std::vector<std::string>;

constexpr uint32_t kPink = vm::RGB(255, 192, 192);
constexpr uint32_t kLightBlue = vm::RGB(192, 192, 255);

struct Spots : MainFixture, ::testing::Test {
  Spots() { app.main.SelectOption("Option2"); }
  FormModel& W() { return app.Form("frmSpots"); }
  vm::SpotTable& T() { return app.s.spots; }
  void Open() { app.Act("frmMain.Spots"); }
  void Ok() { W().Press("Command1"); }
  void Cancel() { W().Press("Command2"); }
  void SetSpot(int star, int n, double lat, double lng, double rad, double tf) {
    T().SpotLatitude[star][n] = lat;
    T().SpotLongitude[star][n] = lng;
    T().SpotRadius[star][n] = rad;
    T().SpotTempFactor[star][n] = tf;
  }
  void Choose(int aStar, int aNum, int bStar, int bNum) {
    W().SetText("Text9", std::to_string(aStar));
    W().SetText("Text10", std::to_string(aNum));
    W().SetText("Text11", std::to_string(bStar));
    W().SetText("Text12", std::to_string(bNum));
  }
  std::vector<bool> Shown(int star) {
    std::vector<bool> v;
    for (int n = 1; n <= 6; ++n) v.push_back(W().Box(SpotCell(star, 1, n)).visible);
    return v;
  }
};

TEST_F(Spots, StartUpLoadsTheWindowHiddenWithItsHelpTable) {
  EXPECT_FALSE(W().Shown());
  EXPECT_EQ(W().Caption(), "Spots2");
  const vm::SpotHelpTable& h = app.s.spotHelp;
  EXPECT_EQ(h.SpotHelpLineCount, (std::array<vm::int16, 9>{0, 3, 3, 3, 7, 3, 3, 3, 7}));
  EXPECT_EQ(h.SpotHelpText[8][1], "TEMSP# ");
  EXPECT_EQ(h.SpotHelpText[8][2], "  The 'temperature factor' of the spot, star 2, that specifies the local spot");
  EXPECT_EQ(h.SpotHelpText[2][2], "  The longitude of a star spot centre, star 1, measured counter-clockwise (as ");
  EXPECT_EQ(h.SpotHelpText[4][7], "  a spot if the unspotted temperature varies.");
  EXPECT_EQ(h.SpotHelpText[4][8], "");
  for (const std::string& l : vm::SpotRowLabels()) EXPECT_TRUE(W().Label(l).crosshair) << l;
}

TEST_F(Spots, RowLabelsShowTheirHelpLines) {
  Open();
  app.Act("frmSpots.Label11");  // star 2, temperature factor
  FormModel& h = app.Form("frmIndivHlp");
  EXPECT_TRUE(h.Shown());
  EXPECT_EQ(h.Frame().height, 7 * 210 + 500);
  ASSERT_EQ(h.Printed().size(), 7u);
  EXPECT_EQ(h.Printed()[0], "TEMSP# ");
  EXPECT_EQ(h.Printed()[1], "  The 'temperature factor' of the spot, star 2, that specifies the local spot");
  app.Act("frmSpots.Label13");  // star 1, latitude
  EXPECT_EQ(h.Frame().height, 3 * 210 + 500);
  EXPECT_EQ(h.Printed(), (Strings{"XLAT# ", "  The 'latitude' of a star spot centre, star 1, measured from 0 degrees at the",
                                  "  'north' (+z) pole to 180 degrees at the 'south' pole."}));
}

TEST_F(Spots, HelpPageLaysOutItsFourParagraphs) {
  app.Act("frmSpots.spotsHelp");
  FormModel& h = app.Form("frmHelp");
  EXPECT_TRUE(h.Shown());
  EXPECT_EQ(h.Label("Label0").caption, "Help - Spots");
  EXPECT_EQ(h.Label("Label1(2)").caption, "Spots A and B (used in DC mode only):");
  EXPECT_EQ(app.s.helpPage.HelpParaCount, 4);
  EXPECT_EQ(app.s.helpPage.HelpParaLength, (std::array<vm::int16, 11>{0, 408, 37, 563, 388}));
  EXPECT_FALSE(h.Label("Label1(5)").visible);
  EXPECT_TRUE(h.Label("Label1(4)").visible);
  // In a window 9585 twips wide (outer): labels 9085 wide.
  h.SetWindowWidth(9585);
  const std::vector<int> tops = {500, 1574, 2035, 3365};
  for (int i = 1; i <= 4; ++i) {
    EXPECT_EQ(h.Label(vm::ArrayName("Label1", i)).top, tops[static_cast<size_t>(i - 1)]) << i;
    EXPECT_EQ(h.Label(vm::ArrayName("Label1", i)).width, 9085) << i;
  }
  EXPECT_EQ(h.Frame().height, 4784);
  const std::string& p1 = h.Label("Label1(1)").caption;
  EXPECT_EQ(p1.substr(0, 73), "The Harrowmede code (in both LC and DC) will allow for many star spots.  ");
  EXPECT_EQ(h.Label("Label1(4)").caption.substr(h.Label("Label1(4)").caption.size() - 16), "the output file.");
}

TEST_F(Spots, OpenerFormatsInDegreesAndShowsTheCountsRows) {
  T().NumSpots1 = 1;
  SetSpot(1, 1, 0.5, 0, 0.2, 0.9);
  T().SpotLatitude[1][2] = 1.0;  // beyond the count: not shown
  Open();
  EXPECT_TRUE(W().Shown());
  EXPECT_EQ(W().Text(SpotCell(1, 1, 1)), "  28.65");
  EXPECT_EQ(W().Text(SpotCell(1, 2, 1)), "   0.00");
  EXPECT_EQ(W().Text(SpotCell(1, 3, 1)), "  11.46");
  EXPECT_EQ(W().Text(SpotCell(1, 4, 1)), "  .9000");
  EXPECT_EQ(W().Text(SpotCell(1, 1, 2)), "");
  EXPECT_EQ(Shown(1), (std::vector<bool>{true, false, false, false, false, false}));
  EXPECT_EQ(Shown(2), std::vector<bool>(6, false));
  EXPECT_EQ(W().List("Combo1").items, (Strings{"0", "1", "2", "3", "4", "5", "6"}));
  EXPECT_EQ(W().ListIndex("Combo1"), 1);
  EXPECT_EQ(W().ListIndex("Combo2"), 0);
  EXPECT_EQ(W().Text("Text9"), "1");
  EXPECT_EQ(W().Text("Text12"), "2");
  EXPECT_TRUE(W().Box("Text9").visible);
  EXPECT_TRUE(W().Label("Label16").visible);

  // Reopening in LC mode: the lists keep seven entries, spot A/B is hidden,
  // the cells show the stored values, not what was typed before Cancel.
  W().SetText(SpotCell(1, 1, 1), "12");
  Cancel();
  app.main.SelectOption("Option1");
  Open();
  EXPECT_EQ(W().Text(SpotCell(1, 1, 1)), "  28.65");
  EXPECT_EQ(W().List("Combo2").items.size(), 7u);
  for (const char* c : {"Text9", "Text10", "Text11", "Text12"}) EXPECT_FALSE(W().Box(c).visible) << c;
  for (const char* l : {"Label14", "Label15", "Label16", "Label17", "Label18"}) EXPECT_FALSE(W().Label(l).visible) << l;
}

TEST_F(Spots, DegreesRoundTripAndRowsBeyondTheCountAreZeroed) {
  T().NumSpots1 = 3;
  for (int n = 1; n <= 3; ++n) SetSpot(1, n, 0.1 * n, 0.2, 0.3, 1.1);
  Open();
  W().SetText(SpotCell(1, 1, 1), "90");
  W().SetText(SpotCell(1, 4, 1), "0.85");
  W().SetListIndex("Combo1", 2);
  EXPECT_EQ(T().NumSpots1, 2);  // stored at once
  EXPECT_EQ(Shown(1), (std::vector<bool>{true, true, false, false, false, false}));
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(W().Shown());
  EXPECT_DOUBLE_EQ(T().SpotLatitude[1][1], 90 / 57.29577951);
  EXPECT_DOUBLE_EQ(T().SpotTempFactor[1][1], 0.85);
  EXPECT_EQ(T().SpotLatitude[1][3], 0.0);
  EXPECT_EQ(T().SpotTempFactor[1][3], 0.0);
  EXPECT_EQ(T().SpotCount, 2);
  Open();
  EXPECT_EQ(W().Text(SpotCell(1, 1, 1)), "  90.00");
}

// The cells show two decimals of a degree: OK must store only what the user
// edited, and an unedited cell keeps its value to the last bit.
TEST_F(Spots, OkStoresOnlyTheEditedCells) {
  app.main.SelectOption("Option1");  // LC: no spot A/B checks in the way
  T().NumSpots1 = 2;
  T().NumSpots2 = 1;
  struct Case {
    int star, param, spot;
    double stored;
    const char* shown;
    const char* typed;
    double afterTyping;
  };
  const double d = app.s.DegPerRad;
  const std::vector<Case> cases = {
      {1, 2, 1, 0.5, "  28.65", "28.65", 28.65 / d},
      {1, 1, 1, 1.5708, "     90", "90", 90 / d},
      {1, 3, 2, 0.2618, "     15", "20", 20 / d},
      {1, 4, 2, 0.912345, "  .9123", "0.9123", 0.9123},
      {2, 2, 1, 3.14159, "    180", "-10", -10 / d},
      {2, 4, 1, 1.1, " 1.1000", "1.1", 1.1},
  };
  auto value = [this](const Case& k) -> double& {
    vm::SpotTable& t = T();
    double(*a)[11] = k.param == 1 ? t.SpotLatitude : k.param == 2 ? t.SpotLongitude : k.param == 3 ? t.SpotRadius : t.SpotTempFactor;
    return a[k.star][k.spot];
  };
  for (const Case& k : cases) value(k) = k.stored;
  Open();
  for (const Case& k : cases) EXPECT_EQ(W().Text(SpotCell(k.star, k.param, k.spot)), k.shown) << k.shown;
  Ok();
  EXPECT_FALSE(W().Shown());
  for (const Case& k : cases) EXPECT_EQ(value(k), k.stored) << "unedited " << k.shown;

  Open();
  for (const Case& k : cases) W().SetText(SpotCell(k.star, k.param, k.spot), k.typed);
  Ok();
  for (const Case& k : cases) EXPECT_DOUBLE_EQ(value(k), k.afterTyping) << "edited " << k.typed;
}

TEST_F(Spots, CountChangesKeepUneditedSpotsAndZeroTheHiddenOnes) {
  app.main.SelectOption("Option1");
  T().NumSpots1 = 3;
  SetSpot(1, 2, 0.5, 0.50001, 0.26, 0.95);
  SetSpot(1, 3, 0.7, 0.7, 0.3, 0.9);
  Open();
  // Spot 2 hidden and shown again: as the opener wrote it. Spot 3 hidden by
  // the count: zeroed.
  W().SetListIndex("Combo1", 1);
  W().SetListIndex("Combo1", 2);
  Ok();
  EXPECT_EQ(T().SpotLongitude[1][2], 0.50001);
  EXPECT_EQ(T().SpotRadius[1][2], 0.26);
  EXPECT_EQ(T().SpotLatitude[1][3], 0.0);
  // Spot 4 lies beyond the count at the opening and shows empty: shown by a
  // raised count, it is stored as it shows.
  T().SpotLatitude[1][4] = 0.4;
  Open();
  W().SetListIndex("Combo1", 4);
  Ok();
  EXPECT_EQ(T().NumSpots1, 4);
  EXPECT_EQ(T().SpotLongitude[1][2], 0.50001);
  EXPECT_EQ(T().SpotLatitude[1][4], 0.0);
  EXPECT_EQ(T().SpotTempFactor[1][4], 0.0);
}

TEST_F(Spots, OkChecksSpotsAAndBBeforeStoring) {
  struct Case {
    int n1, n2, aStar, aNum, bStar, bNum;
    const char* message;  // nullptr: accepted
  };
  const std::vector<Case> cases = {
      {2, 0, 1, 1, 1, 2, nullptr},
      {2, 0, 1, 1, 1, 1, vm::kSpotBSameAsA},
      {1, 0, 1, 1, 1, 1, nullptr},  // one spot: B is not tested
      {1, 0, 1, 2, 1, 1, vm::kSpotANotThere},
      {1, 1, 2, 1, 1, 1, nullptr},
      {1, 1, 2, 2, 1, 1, vm::kSpotANotThere},
      {1, 1, 2, 1, 1, 2, vm::kSpotBNotThere},
      {2, 0, 3, 1, 1, 2, vm::kSpotANotThere},  // a star other than 1 or 2
      {2, 0, 1, 1, 3, 1, vm::kSpotBNotThere},
      {2, 0, 1, 0, 1, 2, vm::kSpotANotThere},  // a number below 1
      {2, 0, 1, 1, 1, -1, vm::kSpotBNotThere},
      {0, 0, 7, 9, 7, 9, nullptr},  // no spots: nothing is tested
  };
  for (const Case& k : cases) {
    T() = vm::SpotTable{};
    T().SpotAStar = 1;
    T().SpotANumber = 1;
    T().SpotBStar = 1;
    T().SpotBNumber = 2;
    T().NumSpots1 = 2;
    SetSpot(1, 1, 0.25, 0.5, 0.1, 0.8);
    msgs.shown.clear();
    Open();
    W().SetListIndex("Combo1", k.n1);
    W().SetListIndex("Combo2", k.n2);
    Choose(k.aStar, k.aNum, k.bStar, k.bNum);
    W().SetText(SpotCell(1, 1, 1), "45");
    Ok();
    const std::string where = std::to_string(k.n1) + "," + std::to_string(k.n2) + " A " + std::to_string(k.aStar) +
                              "/" + std::to_string(k.aNum) + " B " + std::to_string(k.bStar) + "/" +
                              std::to_string(k.bNum);
    if (!k.message) {
      EXPECT_TRUE(msgs.shown.empty()) << where;
      EXPECT_FALSE(W().Shown()) << where;
      EXPECT_EQ(T().SpotCount, k.n1 + k.n2) << where;
      continue;
    }
    EXPECT_EQ(msgs.shown, (Strings{k.message})) << where;
    EXPECT_TRUE(W().Shown()) << where;
    // Nothing that OK stores has been stored.
    EXPECT_EQ(T().SpotLatitude[1][1], 0.25) << where;
    EXPECT_EQ(T().SpotLatitude[1][2], 0.0) << where;
    EXPECT_EQ(T().SpotCount, 0) << where;
    // Cancel puts back the counts and spots A and B as the window found them.
    Cancel();
    EXPECT_EQ(T().NumSpots1, 2) << where;
    EXPECT_EQ(T().NumSpots2, 0) << where;
    EXPECT_EQ(T().SpotBNumber, 2) << where;
    EXPECT_EQ(T().SpotAStar, 1) << where;
  }
}

TEST_F(Spots, LcModeSkipsTheSpotChecks) {
  app.main.SelectOption("Option1");
  T().NumSpots1 = 1;
  T().SpotANumber = 4;
  Open();
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_FALSE(W().Shown());
  EXPECT_EQ(T().SpotANumber, 4);
}

// A cell or box OK reads that holds no number it can take is refused,
// naming it, and nothing is stored; a spot box stores no such text at once.
TEST_F(Spots, CellsAndSpotBoxesThatAreNoNumbersAreRefused) {
  struct Case {
    const char* control;
    const char* text;
    const char* message;
  };
  const std::vector<Case> cases = {
      {"Text10", "70000", "Sorry, the Spot A number must be a whole number from -32768 to 32767.  Please make changes."},
      {"Text10", "2o", "Sorry, the value of Spot A number (\"2o\") is not a number.  Please correct it."},
      {"Text11", "abc", "Sorry, the value of Spot B star (\"abc\") is not a number.  Please correct it."},
      {"Text1(2)", "abc", "Sorry, the value of Latitude (deg) of spot 2 of star 1 (\"abc\") is not a number.  Please correct it."},
      {"Text4(1)", ",5", "Sorry, the value of Temp. factor of spot 1 of star 1 (\",5\") is not a number.  Please correct it."},
      {"Text7(1)", "1e999",
       "Sorry, the value of Radius (deg) of spot 1 of star 2 is beyond the range of numbers this program holds.  "
       "Please correct it."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.control) + " " + k.text);
    T() = vm::SpotTable{};
    T().SpotAStar = T().SpotBStar = 1;
    T().SpotANumber = 1;
    T().SpotBNumber = 2;
    T().NumSpots1 = 2;
    T().NumSpots2 = 1;
    SetSpot(1, 1, 0.25, 0.5, 0.1, 0.8);
    const vm::SpotTable before = T();
    msgs.shown.clear();
    Open();
    W().SetText(SpotCell(1, 2, 1), "30");  // a good edit, which a partial store would keep
    W().SetText(k.control, k.text);
    EXPECT_EQ(T().SpotANumber, 1);
    EXPECT_EQ(T().SpotBStar, 1);
    Ok();
    EXPECT_EQ(msgs.shown, (Strings{k.message}));
    EXPECT_TRUE(W().Shown());
    EXPECT_EQ(T().SpotLongitude[1][1], before.SpotLongitude[1][1]);
    EXPECT_EQ(T().SpotCount, 0);
    Cancel();
  }
  // Blanks around a number, a sign, ".5", "5." and exponents are taken.
  msgs.shown.clear();
  Open();
  W().SetText(SpotCell(1, 4, 1), " .5 ");
  W().SetText(SpotCell(1, 4, 2), "5.");
  W().SetText(SpotCell(2, 4, 1), "+1D-1");
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(T().SpotTempFactor[1][1], 0.5);
  EXPECT_EQ(T().SpotTempFactor[1][2], 5.0);
  EXPECT_EQ(T().SpotTempFactor[2][1], 0.1);
}

TEST_F(Spots, AdjustMarksFollowTheKeysAndTheSpotBoxes) {
  T().NumSpots1 = 3;
  T().NumSpots2 = 2;
  app.s.adjust.AdjustKeys[1] = "0";  // latitude of A
  app.s.adjust.AdjustKeys[8] = "0";  // temperature factor of B
  Open();
  auto back = [this](int star, int k, int n) { return W().Box(SpotCell(star, k, n)).backColor; };
  EXPECT_EQ(back(1, 1, 1), kPink);
  EXPECT_EQ(back(1, 4, 2), kLightBlue);
  EXPECT_EQ(back(1, 2, 1), vm::kWhite);
  // Typing a spot number moves the mark at once.
  W().SetText("Text10", "3");
  EXPECT_EQ(back(1, 1, 1), vm::kWhite);
  EXPECT_EQ(back(1, 1, 3), kPink);
  W().SetText("Text9", "2");
  EXPECT_EQ(back(1, 1, 3), vm::kWhite);
  EXPECT_EQ(back(2, 1, 3), kPink);
  // Spot B over spot A: B's colour shows.
  app.s.adjust.AdjustKeys[5] = "0";
  Choose(1, 1, 1, 1);
  EXPECT_EQ(back(1, 1, 1), kLightBlue);
  // Numbers beyond the cells and other stars colour nothing.
  Choose(1, 9, 4, 1);
  int coloured = 0;
  for (int star = 1; star <= 2; ++star)
    for (int k = 1; k <= 4; ++k)
      for (int n = 1; n <= 6; ++n) coloured += back(star, k, n) != vm::kWhite;
  EXPECT_EQ(coloured, 0);
}

TEST_F(Spots, MoreSpotsThanRowsStayUntilTheCountIsChanged) {
  T().NumSpots1 = 8;
  for (int n = 1; n <= 8; ++n) SetSpot(1, n, 0.01 * n, 0.5, 0.1, 0.9);
  Open();
  EXPECT_EQ(W().ListIndex("Combo1"), -1);
  EXPECT_EQ(W().List("Combo1").text, "8");
  EXPECT_EQ(Shown(1), std::vector<bool>(6, true));
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  EXPECT_EQ(T().NumSpots1, 8);
  EXPECT_EQ(T().SpotCount, 8);
  EXPECT_EQ(T().SpotLatitude[1][8], 0.08);
  EXPECT_EQ(T().SpotLatitude[1][7], 0.07);
  // Spot A may name spot 8: it exists, though it has no cell.
  Open();
  Choose(1, 8, 1, 2);
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  Open();
  W().SetListIndex("Combo1", 3);
  EXPECT_EQ(T().NumSpots1, 3);
  Cancel();
  EXPECT_EQ(T().NumSpots1, 8);
}

TEST_F(Spots, EditedSpotReachesTheWrittenFile) {
  dir.write("full.dci", vmtest::DCIFixture("full.dci"));
  bool old = false;
  ASSERT_TRUE(vm::LoadDCIFile(app, dir.path(), "full.dci", &old));
  Open();
  // 1.5708 radians: the rounding to two decimals drops the zeros.
  EXPECT_EQ(W().Text(SpotCell(1, 1, 1)), "     90");
  W().SetText(SpotCell(1, 1, 1), "45");
  W().SetText("Text11", "1");
  W().SetText("Text12", "2");
  Ok();
  EXPECT_TRUE(msgs.shown.empty());
  ASSERT_TRUE(vm::ReadParmsFromForm(app));
  ASSERT_TRUE(vm::WriteDCIFile(app, dir.path(), "out.dci"));
  const Strings lines = vmtest::Lines(dir.read("out.dci"));
  ASSERT_GT(lines.size(), 19u);
  EXPECT_EQ(lines[4], "  1  1  1  2");
  // Only the edited latitude changes: the longitude and radius, shown as
  // 28.65 and 15 degrees, keep their radians.
  EXPECT_EQ(lines[18], "    .7854   .50000   .26180   .90000");
}

}  // namespace

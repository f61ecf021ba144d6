// The contour plot window as recorded calls: the tick steps held in single
// precision, the frame with its ticks, values and control places, the red
// dots of the levels, the colour map, the mouse read-out and "Plot Contours".
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "common/drawsurface.h"
#include "contourfixture.h"
#include "contours/contourplot.h"

namespace {

using Op = vm::RecordingSurface::Op;

// A test must call Surface() before it draws, or set rec itself, because Lines() and the checks
// read rec directly and it starts out null. Axes() fills only the set-up values; the grid values
// and levels are left to each test.
struct ContourPlot : vmtest::ContourFixture, ::testing::Test {
  ContourPlot() { vm::InstallContourPlot(app); }
  // Inner 9000 x 7000 twips, outer 9120 x 7420.
  vm::RecordingSurface& Surface() {
    vm::FormModel& f = app.Form(vm::kContourPlotForm);
    // The surface is made once and attached to the form, so a later call returns the same recorder
    // with its calls still in it.
    if (!rec) {
      rec = std::make_shared<vm::RecordingSurface>(9000, 7000, 9120, 7420);
      f.surface = rec;
    }
    return *rec;
  }
  vm::FormModel& Plot() { return app.Form(vm::kContourPlotForm); }
  // Keeps the drawing order, which lets the tests address the sides and tick marks by index.
  std::vector<vm::RecordingSurface::Call> Lines() const {
    std::vector<vm::RecordingSurface::Call> out;
    for (const auto& c : rec->calls)
      if (c.op == Op::Line) out.push_back(c);
    return out;
  }
  // X q 0.40..0.42, Y i 60..70.
  void Axes() {
    vm::ContourSetup& c = app.s.contour;
    c.ContourXParam = 1, c.ContourXMin = 0.40, c.ContourXMax = 0.42;
    c.ContourYParam = 2, c.ContourYMin = 60, c.ContourYMax = 70;
    // The names are indexed by parameter number counted from 1, so entry 0 is an empty filler and
    // X = 1 finds "Mass ratio".
    c.ContourParamNames = {"", "Mass ratio", "Inclination", "Temp, T2", "Omega1"};
  }
  std::shared_ptr<vm::RecordingSurface> rec;
};

TEST(ContourTickStep, StepsAreHeldInSinglePrecision) {
  struct Row { double range; float step; };
  // The positive ranges get 4 to 10 steps: 0.02 / 0.005 is 4, 7 / 1 is 7, 0.5 / 0.05 is 10. Zero,
  // negative and NaN ranges give step 0, which the frame must take as "no ticks".
  const Row rows[] = {
      {0.02, 0.005f}, {10, 2.0f}, {1, 0.2f}, {1000, 200.0f}, {3, 0.5f}, {7, 1.0f},
      // 0.5 / 0.1 in single precision is a little below 5.
      {0.5, 0.05f},
      {0, 0.0f},      {-1, 0.0f}, {NAN, 0.0f},
  };
  // The comparison is exact on purpose: the double 0.005 differs from 0.005f and would fail here.
  for (const Row& r : rows) EXPECT_EQ(vm::ContourTickStep(r.range), r.step) << r.range;
}

TEST(ContourMapColour, RunsFromBlackThroughBlueAndGreenToRed) {
  struct Row { double r; int red, green, blue; };
  // Values outside 0 to 1 take the colour of the nearer end. At 0.2 the blue share is full, but f
  // = 1 - exp(-2.3) = 0.90 dims it to 229.
  const Row rows[] = {
      {-0.1, 0, 0, 0}, {0, 0, 0, 0}, {0.2, 0, 0, 229}, {0.6, 0, 255, 0},
      {0.8, 128, 128, 0},  // 127.5 each: halves go to the even neighbour
      {1, 255, 0, 0}, {1.5, 255, 0, 0},
  };
  for (const Row& r : rows) EXPECT_EQ(vm::ContourMapColour(r.r), vm::RGB(r.red, r.green, r.blue)) << r.r;
  // Within the first band: f (0.5 - 2.5 r) red and f (0.5 + 2.5 r) blue.
  const double f = 1 - std::exp(-11.5 * 0.1);
  // Here f is about 0.683, so red is 0.683 * 0.25 * 255 = 44 and blue is 0.683 * 0.75 * 255 = 131,
  // both rounded.
  EXPECT_EQ(vm::ContourMapColour(0.1), vm::RGB(static_cast<int>(std::nearbyint(f * 0.25 * 255)), 0,
                                               static_cast<int>(std::nearbyint(f * 0.75 * 255))));
}

TEST_F(ContourPlot, TheFrameDrawsTheBoxTicksValuesAndPlacesTheControls) {
  Axes();
  app.s.contourGrid.MaxContour = 22.68;
  app.s.contourGrid.MinContour = 5.67;
  Surface();
  vm::DrawContourFrame(app);
  const auto& g = app.s.contourGrid;
  // The box edges are kept in the grid state as fixed margins from the inner size 9000 x 7000,
  // giving right 8585 and bottom 5850.
  EXPECT_EQ(g.ContourPlotLeft, 700);
  EXPECT_EQ(g.ContourPlotRight, 9000 - 415);
  EXPECT_EQ(g.ContourPlotTop, 342);
  EXPECT_EQ(g.ContourPlotBottom, 7000 - 1150);
  ASSERT_EQ(rec->calls.front().op, Op::Fore);
  EXPECT_EQ(vm::RecordingSurface::Count(rec->calls, Op::Clear), 1u);

  const auto lines = Lines();
  // Four sides, then X ticks at 0.405, 0.41, 0.415, 0.42 (0.40 falls a
  // fraction of a twip left of the box), two marks each; then Y 60..70 by 2.
  ASSERT_EQ(lines.size(), 4u + 4 * 2 + 6 * 2);
  EXPECT_EQ(lines[0].Text(), "Line 700,342-8585,342 #000000");
  const double L = 700, R = 8585, T = 342, B = 5850;
  const double xs[] = {0.405, 0.41, 0.415, 0.42};
  for (int k = 0; k < 4; ++k) {
    const auto& up = lines[static_cast<size_t>(4 + 2 * k)];
    // For 0.405 this is 700 + 7885 * 0.25 = 2671.25. The tolerance leaves room for the single
    // precision step.
    EXPECT_NEAR(up.x1, L + (R - L) * (xs[k] - 0.40) / 0.02, 0.01);
    EXPECT_EQ(up.y1, T);
    EXPECT_EQ(up.y2, T - 180);
    EXPECT_EQ(lines[static_cast<size_t>(5 + 2 * k)].y1, B + 180);
  }
  // The lowest Y tick on the bottom edge, the highest on the top edge.
  EXPECT_EQ(lines[12].y1, B);
  EXPECT_EQ(lines[12].x2, L - 200);
  EXPECT_EQ(lines[22].y1, T);

  vm::FormModel& f = Plot();
  // These captions are five characters wide: the X minimum and step here, then the Y maximum and
  // step.
  EXPECT_EQ(f.Label("Label1").caption, "  .40");
  EXPECT_EQ(f.Label("Label2").caption, " .005");
  EXPECT_EQ(f.Label("Label4").caption, "70.00");
  EXPECT_EQ(f.Label("Label5").caption, "2.000");  // one character too long: cut
  EXPECT_EQ(f.Label("Label19").caption, "Mass ratio");
  EXPECT_EQ(f.Label("Label18").caption, "Inclination");
  const auto& places = rec->LabelPlaces();
  EXPECT_EQ(places.at("Label3").left, R - 400);
  // Places measured from the bottom use the outer height 7420, while the box itself uses the inner
  // 7000.
  EXPECT_EQ(places.at("Label1").top, 7420 - 1500);
  EXPECT_FALSE(places.at("Label2").leftSet);
  EXPECT_EQ(places.at("Label5").top, 7420 / 2.0);
  EXPECT_EQ(places.at("Command1").top, 7420 - 1260);
  // The level boxes take 4 decimals, and their Change sets the levels.
  EXPECT_EQ(f.Text("Text1"), "22.6800");
  EXPECT_EQ(f.Text("Text2"), "5.6700");
  f.SetText("Text1", "30.5");
  EXPECT_EQ(g.MaxContour, 30.5);
}

TEST_F(ContourPlot, AnEmptyOrReversedRangeGetsNoTicks) {
  Axes();
  // X is now empty (0.40 to 0.40) and Y reversed (60 to 50), so only the four sides of the box
  // remain.
  app.s.contour.ContourXMax = 0.40;
  app.s.contour.ContourYMax = 50;
  Surface();
  vm::DrawContourFrame(app);
  EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(ContourPlot, ARangeTinyBesideItsValuesEndsItsTickLoop) {
  struct Row { double xMin, xMax, yMin, yMax; };
  // Each tiny range is a single spacing between neighbouring doubles. A quarter of that added to
  // 5000 rounds back to 5000, so a loop that only adds the step until it passes the maximum would
  // never end.
  const Row rows[] = {
      {5000, 5000.000000000001, 60, 70},
      {0.4, 0.40000000000000008, 60, 70},
      {0.40, 0.42, 5000, 5000.000000000001},
      {5000, 5000.000000000001, 0.4, 0.40000000000000008},
      {1e30, std::nextafter(1e30, 2e30), 60, 70},
  };
  Axes();
  Surface();
  for (const Row& r : rows) {
    vm::ContourSetup& c = app.s.contour;
    c.ContourXMin = r.xMin, c.ContourXMax = r.xMax, c.ContourYMin = r.yMin, c.ContourYMax = r.yMax;
    rec->calls.clear();
    vm::DrawContourFrame(app);
    const auto lines = Lines();
    // The box, and at most one pair of marks per tick that fits, each within the box.
    ASSERT_GE(lines.size(), 4u) << r.xMin;
    // Ten steps at most make 11 ticks of two marks on each axis, so 4 + 22 + 22 = 48 lines is the
    // ceiling.
    EXPECT_LE(lines.size(), 4u + 2 * 11 + 2 * 11) << r.xMin;
    const double L = 700, R = 8585, T = 342, B = 5850;
    for (size_t k = 4; k < lines.size(); ++k) {
      const auto& l = lines[k];
      // X marks are vertical and are checked by their x; Y marks are horizontal and are checked by
      // their y. The outward end of a mark may lie outside the box.
      const bool vertical = l.x1 == l.x2;
      if (vertical) {
        EXPECT_TRUE(L <= l.x1 && l.x1 <= R) << l.Text();
      } else {
        EXPECT_TRUE(T <= l.y1 && l.y1 <= B) << l.Text();
      }
    }
  }
}

TEST_F(ContourPlot, DotsMarkWhereALevelCrossesStrictlyBetweenNeighbours) {
  Axes();
  vm::ContourSetup& c = app.s.contour;
  vm::ContourGrid& g = app.s.contourGrid;
  c.ContourM = 2, c.ContourN = 2, c.ContourZoom = 1;
  // The value equals u, so it rises from 0 to 1 along X and is constant along Y.
  g.Zoom(0, 0) = 0, g.Zoom(1, 0) = 1, g.Zoom(0, 1) = 0, g.Zoom(1, 1) = 1;
  g.MinContour = 0, g.MaxContour = 1, g.ContourDecimals = 2, g.ContourLineCount = 3;
  Surface();
  vm::DrawContourFrame(app);
  // Drops the frame's calls so that only those of the levels are counted.
  rec->calls.clear();
  vm::DrawContourLines(app);
  EXPECT_EQ(Plot().Text("Text1"), " 1.00");
  EXPECT_EQ(Plot().Text("Text2"), " 0.00");
  EXPECT_EQ(g.ZoomCountX, 1);
  // Levels 0, 0.5 and 1: only 0.5 lies strictly between, along the two
  // rows; the columns join equal values and give none.
  std::vector<vm::RecordingSurface::Call> circles;
  for (const auto& call : rec->calls)
    if (call.op == Op::Circle) circles.push_back(call);
  ASSERT_EQ(circles.size(), 10u);
  const double L = 700, R = 8585, T = 342, B = 5850;
  for (int r = 0; r < 5; ++r) {
    // One dot is five circles of radius 1 to 5, and a circle's x2 holds its radius. The first five
    // belong to the bottom row, the next five to the top row, all at x = 700 + 7885 * 0.5 =
    // 4642.5.
    EXPECT_EQ(circles[static_cast<size_t>(r)].x2, r + 1);
    EXPECT_FLOAT_EQ(circles[static_cast<size_t>(r)].x1, static_cast<float>(L + (R - L) * 0.5));
    EXPECT_FLOAT_EQ(circles[static_cast<size_t>(r)].y1, static_cast<float>(B));
    EXPECT_FLOAT_EQ(circles[static_cast<size_t>(5 + r)].y1, static_cast<float>(T));
    EXPECT_EQ(circles[static_cast<size_t>(r)].colour, vm::RGB(255, 0, 0));
  }
}

TEST_F(ContourPlot, LevelBoxesNeverCutALevelTheirWidthCannotHold) {
  vm::ContourGrid& g = app.s.contourGrid;
  // The Change of a level box writes its text back to the level, so a cut text would also alter
  // MaxContour; hence the check of the number after the text.
  g.MinContour = 150, g.MaxContour = 600, g.ContourDecimals = 0, g.ContourLineCount = 10;
  Surface();
  vm::DrawContourLines(app);
  EXPECT_EQ(Plot().Text("Text1"), "600");
  EXPECT_EQ(g.MaxContour, 600);
  // With one decimal, 25.3 shows without padding, and 101.2 needs one character more yet must
  // appear whole.
  g.MinContour = 25.3, g.MaxContour = 101.2, g.ContourDecimals = 1;
  vm::DrawContourLines(app);
  EXPECT_EQ(Plot().Text("Text1"), "101.2");
  EXPECT_EQ(Plot().Text("Text2"), "25.3");
}

TEST_F(ContourPlot, TheColourMapPaintsEveryFinePointInTheLoopOrder) {
  Axes();
  vm::ContourSetup& c = app.s.contour;
  vm::ContourGrid& g = app.s.contourGrid;
  c.ContourM = 2, c.ContourN = 3, c.ContourZoom = 1;
  // Set by hand because the colours are drawn here without the contour lines: (2 - 1) * 1 and (3 -
  // 1) * 1 intervals, hence six fine points.
  g.ZoomCountX = 1, g.ZoomCountY = 2;
  g.MinContour = 0, g.MaxContour = 10;
  for (int u = 0; u <= 1; ++u)
    for (int v = 0; v <= 2; ++v) g.Zoom(u, v) = u * 10 + v * 2;  // 0, 2, 4, 10, 12, 14
  g.Zoom(0, 2) = NAN;  // a failed point: no value, no paint
  Surface();
  vm::DrawContourFrame(app);
  rec->calls.clear();
  vm::DrawContourColours(app);
  std::vector<vm::RecordingSurface::Call> rings;
  for (const auto& call : rec->calls)
    if (call.op == Op::Rings) rings.push_back(call);
  ASSERT_EQ(rings.size(), 5u);
  EXPECT_EQ(rings[0].Text(), "Rings 700,5850 r1-100 #000000");
  // The value 2 between the levels 0 and 10 gives the ratio 0.2.
  EXPECT_EQ(rings[1].colour, vm::ContourMapColour(0.2));
  EXPECT_EQ(rings[2].x1, 8585);  // u = 1 after the column of u = 0
  // Value 10 is the ratio 1, full red. It is the third ring because the NaN at (0, 2) was skipped.
  EXPECT_EQ(rings[2].colour, vm::RGB(255, 0, 0));
  EXPECT_EQ(rings[4].y1, 342);
}

TEST_F(ContourPlot, TheReadOutShowsValuesInsideTheBoxOnly) {
  Axes();
  vm::ContourSetup& c = app.s.contour;
  vm::ContourGrid& g = app.s.contourGrid;
  c.ContourM = 3, c.ContourN = 3, c.ContourZoom = 2;
  g.ZoomCountX = 4, g.ZoomCountY = 4;
  g.Zoom(2, 1) = 1.23456789;
  Surface();
  vm::DrawContourFrame(app);
  const double L = 700, R = 8585, T = 342, B = 5850;
  // Half way across is u = 2 of 4 and q 0.41. A quarter of the way up is v = 1 and i 62.5; y is
  // subtracted from the bottom edge because twips grow downwards.
  const double x = L + (R - L) * 0.5, y = B - (B - T) * 0.25;
  EXPECT_TRUE(vm::ContourPlotMouseMove(app, x, y));
  EXPECT_EQ(Plot().Label("Label12").caption, "    .410");
  EXPECT_EQ(Plot().Label("Label13").caption, "  62.500");
  EXPECT_EQ(Plot().Label("Label15").caption, "  1.23456789");
  // On the edge: the arrow, and the values stay.
  EXPECT_FALSE(vm::ContourPlotMouseMove(app, L, y));
  EXPECT_FALSE(vm::ContourPlotMouseMove(app, x, B));
  EXPECT_EQ(Plot().Label("Label12").caption, "    .410");
}

TEST_F(ContourPlot, PlotContoursRefusesAZoomBelowTwoAndTakesTheIntegerPart) {
  Axes();
  vm::ContourSetup& c = app.s.contour;
  // Without this flag the click would be refused for want of a grid.
  c.ContourM = 3, c.ContourN = 3, c.ContourDataPresent = vm::kTrue;
  for (size_t i = 0; i < 3; ++i)
    for (size_t j = 0; j < 3; ++j) {
      app.s.contourGrid.ContourWres[i][j] = 1.0 + static_cast<double>(i * j);
      app.s.contourGrid.ContourFlag[i][j] = 0;
    }
  app.s.contourGrid.MinContour = 1, app.s.contourGrid.MaxContour = 4;
  app.s.files.ContourDataFileName = "grid.txt";
  vm::FormModel& setup = SetupForm();
  // The limit applies to the integer part, so 1.9 counts as 1 and is refused. An empty box is
  // refused too, and no plot window may come into being.
  for (const char* z : {"1", "1.9", ""}) {
    setup.SetText("Text8", z);
    vm::PlotContoursClick(app);
    EXPECT_EQ(msgs.shown.back(), "Zoom factor must be >= 2.") << z;
    EXPECT_FALSE(app.FormExists(vm::kContourPlotForm));
  }
  setup.SetText("Text8", "2.7");
  vm::PlotContoursClick(app);
  EXPECT_EQ(c.ContourZoom, 2);
  ASSERT_TRUE(app.FormExists(vm::kContourPlotForm));
  EXPECT_TRUE(Plot().Shown());
  EXPECT_EQ(Plot().Caption(), "Plot Contours - grid.txt");
  // Its first display drew frame and dots with 10 levels over the 5 x 5 fine grid.
  EXPECT_EQ(app.s.contourGrid.ContourLineCount, 10);
  EXPECT_EQ(app.s.contourGrid.ZoomCountX, 4);
  // With zoom 2 the fine point (2, 2) falls on the grid point (1, 1), whose value 1 + 1 * 1 must
  // come through unchanged.
  EXPECT_DOUBLE_EQ(app.s.contourGrid.Zoom(2, 2), 2.0);
}

TEST_F(ContourPlot, ContoursWithFewerThanOneLevelStillTakeTheZoomCounts) {
  Axes();
  vm::ContourSetup& c = app.s.contour;
  c.ContourM = 3, c.ContourN = 2, c.ContourDataPresent = vm::kTrue;
  app.s.contourGrid.MinContour = 1, app.s.contourGrid.MaxContour = 4;
  vm::FormModel& setup = SetupForm();
  setup.SetText("Text8", "2");
  vm::PlotContoursClick(app);
  ASSERT_EQ(app.s.contourGrid.ZoomCountX, 4);
  // The window's first display has already given it a surface, so the test takes that one over;
  // calling Surface() would replace it.
  rec = std::dynamic_pointer_cast<vm::RecordingSurface>(Plot().surface);
  ASSERT_TRUE(rec);
  struct Row { const char* zoom; const char* levels; };
  // Each zoom differs from the one before, starting from 2, so a count left over from the previous
  // row cannot pass.
  const Row rows[] = {{"3", "0"}, {"5", "0.5"}, {"4", "-3"}, {"6", "abc"}};
  for (const Row& r : rows) {
    // A second "Plot Contours" with the window open keeps the old counts...
    setup.SetText("Text8", r.zoom);
    vm::PlotContoursClick(app);
    Plot().SetText("Text3", r.levels);
    rec->calls.clear();
    // ...until "Contours", which takes them whether or not it draws a level.
    Plot().Press("Command1");
    const int z = std::atoi(r.zoom);
    // The grid is 3 x 2, so there are (3 - 1) * z intervals in X and (2 - 1) * z in Y: zoom 3
    // gives 6 and 3.
    EXPECT_EQ(app.s.contourGrid.ZoomCountX, z * 2) << r.levels;
    EXPECT_EQ(app.s.contourGrid.ZoomCountY, z * 1) << r.levels;
    EXPECT_EQ(vm::RecordingSurface::Count(rec->calls, Op::Circle), 0u) << r.levels;
  }
}

TEST_F(ContourPlot, PlotContoursWithoutAGridSaysSo) {
  // A valid zoom, so that the missing grid is the only ground for refusal.
  SetupForm().SetText("Text8", "10");
  vm::PlotContoursClick(app);
  ASSERT_FALSE(msgs.shown.empty());
  EXPECT_NE(msgs.shown.back().find("no contour grid"), std::string::npos);
  EXPECT_FALSE(app.FormExists(vm::kContourPlotForm));
}

}  // namespace

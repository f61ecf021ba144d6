#include "results/plotdraw.h"

#include <gtest/gtest.h>

#include <cmath>

#include "results/lcofiles.h"

using Call = vm::RecordingSurface::Call;
using Op = vm::RecordingSurface::Op;
using vm::RecordingSurface;

namespace {

constexpr uint32_t kRedPen = 0x0000FF, kBluePen = 0xFF0000, kGrey = 0xC0C0C0;

struct PlotDraw : vmtest::ResultsFixture {
  // A computed light curve (phase, light) and observed points.
  void SetCurve(std::vector<std::pair<double, double>> rows) {
    vm::LCOResults& o = app.s.lcoLC;
    o.LCOPointCount = static_cast<vm::int16>(rows.size());
    o.LCOLightMax = -999;
    for (size_t k = 0; k < rows.size(); ++k) {
      o.LCOPhase[k + 1] = rows[k].first;
      o.LCOLight[k + 1] = rows[k].second;
      o.LCOLightMax = std::max(o.LCOLightMax, rows[k].second);
    }
    o.PlotXMin = rows.front().first;
    o.PlotXMax = rows.back().first;
  }
  void SetPoints(std::vector<std::pair<double, double>> pts) {
    auto& p = app.s.plotData;
    p.LCPointCount = static_cast<vm::int16>(pts.size());
    for (size_t k = 0; k < pts.size(); ++k) {
      p.LCDataX[k + 1] = pts[k].first;
      p.LCDataY[k + 1] = pts[k].second;
    }
  }
  std::vector<Call> Of(const std::vector<Call>& cs, Op op, uint32_t colour) {
    std::vector<Call> out;
    for (const Call& c : cs)
      if (c.op == op && c.colour == colour) out.push_back(c);
    return out;
  }
  // The frame's edges and the phase position on the surface as drawn.
  struct Geometry {
    double L, R, T, B, xMin, xMax;
    double X(double p) const { return L + (R - L) * (p - xMin) / (xMax - xMin); }
  };
  Geometry Frame(const char* window, double left) {
    RecordingSurface& s = Surface(window);
    const vm::LCOResults& o = vm::PlotOutput(app.s, window);
    return {left, s.ScaleWidth() - 415, 342, s.ScaleHeight() - 1150, o.PlotXMin, o.PlotXMax};
  }
  double Top(const char* window, const char* label) { return Surface(window).LabelPlaces().at(label).top; }
  double Left(const char* window, const char* label) { return Surface(window).LabelPlaces().at(label).left; }
  bool Visible(const char* window, const char* label) { return app.Form(window).Label(label).visible; }
};

}  // namespace

// One light curve with observed points, as calls: ticks and frame, the
// joined curve, ten-circle dots and their copies one cycle later and earlier.
TEST_F(PlotDraw, LightCurveWithObservedPoints) {
  SetCurve({{-0.25, 0.5}, {0.5, 0.2}, {1.25, 0.5}});
  SetPoints({{0.1, 0.9}, {0.5, 0.8}, {0.75, 0.3}});
  app.s.mp.LCL1Saved = 0.25;
  app.s.plot.PlotContent = 3;
  app.s.plot.JoinPoints = 0;
  app.s.plot.PlotColour = 0x00FF00;
  vm::RedrawLC(app);
  EXPECT_EQ(app.s.plot.JoinPoints, vm::kTrue);  // curve and data join the curve
  EXPECT_TRUE(app.Form(vm::kPlotLC).Shown());
  const auto pic = Picture(vm::kPlotLC);
  ASSERT_FALSE(pic.empty());
  EXPECT_EQ(pic.front().op, Op::Clear);
  EXPECT_EQ(pic.front().colour, 0xFFFFFFu);
  const Geometry g = Frame(vm::kPlotLC, 500);
  // Light ticks (18), phase ticks at -0.2 .. 1.2 (15 positions, two each), frame (4).
  const auto black = Of(pic, Op::Line, 0);
  EXPECT_EQ(black.size(), 18u + 30u + 4u);
  EXPECT_EQ(RecordingSurface::Count(pic, Op::Line), black.size());  // no grid
  EXPECT_FLOAT_EQ(black[18].x1, static_cast<float>(g.X(-0.2)));
  EXPECT_FLOAT_EQ(black[18].y2, 342 + 120);
  EXPECT_FLOAT_EQ(black.back().x1, 500);  // the frame's left edge closes it
  // The curve: a point, then lines from the last point, in the curve colour.
  const auto curve = Of(pic, Op::LineTo, 0x00FF00);
  ASSERT_EQ(curve.size(), 2u);
  ASSERT_EQ(Of(pic, Op::Point, 0x00FF00).size(), 1u);
  EXPECT_FLOAT_EQ(curve[0].x1, static_cast<float>(g.X(-0.25)));
  EXPECT_FLOAT_EQ(curve[0].y1, static_cast<float>(g.B - (g.B - g.T) * 0.5));
  EXPECT_FLOAT_EQ(curve[1].x2, static_cast<float>(g.R));
  // Dots: 3 points, then 0.1 again at 1.1 and 0.75 again at -0.25; 0.5 once.
  const auto circles = Of(pic, Op::Circle, kRedPen);
  ASSERT_EQ(circles.size(), 50u);
  EXPECT_EQ(RecordingSurface::Count(pic, Op::Circle), 50u);
  for (int r = 0; r < 10; ++r) EXPECT_FLOAT_EQ(circles[r].x2, static_cast<float>(r + 1));
  EXPECT_FLOAT_EQ(circles[30].x1, static_cast<float>(g.X(1.1)));
  EXPECT_FLOAT_EQ(circles[40].x1, static_cast<float>(g.X(-0.25)));
  EXPECT_FLOAT_EQ(circles[40].y1, static_cast<float>(g.B - (g.B - g.T) * 0.3));
  // Labels: all three phase labels, placed by the outer size.
  const double h = Surface(vm::kPlotLC).Height(), w = Surface(vm::kPlotLC).Width();
  for (const char* l : {"Label1", "Label2", "Label3"}) {
    EXPECT_TRUE(Visible(vm::kPlotLC, l)) << l;
    EXPECT_EQ(Top(vm::kPlotLC, l), h - 1815) << l;
  }
  EXPECT_DOUBLE_EQ(Left(vm::kPlotLC, "Label2"), g.X(0.5) - 150);
  EXPECT_EQ(Label(vm::kPlotLC, "Label3"), "1.0");
  EXPECT_EQ(Left(vm::kPlotLC, "Label4"), w - 900);
  EXPECT_EQ(Top(vm::kPlotLC, "Label4"), h - 1575);
  EXPECT_EQ(Top(vm::kPlotLC, "Label9"), h - 1515);
  EXPECT_EQ(Top(vm::kPlotLC, "Label23"), h - 1275);
  EXPECT_EQ(Top(vm::kPlotLC, "Label25"), h - 1035);
  EXPECT_EQ(Top(vm::kPlotLC, "Label5"), 342 - 80);
  EXPECT_EQ(Top(vm::kPlotLC, "Label7"), g.B - 180);
  EXPECT_EQ(Left(vm::kPlotLC, "Label26"), w - 2000);
  EXPECT_EQ(Label(vm::kPlotLC, "Label26"), "   .5000");  // L1 / largest light
}

TEST_F(PlotDraw, GridLinesAndTheAxisColour) {
  SetCurve({{-0.25, 0.5}, {1.25, 0.5}});
  app.s.plot.PlotContent = 1;
  app.s.plot.JoinPoints = 0;
  app.s.plot.GridLines = vm::kTrue;
  uint32_t red = kRedPen, white = 0xFFFFFF;
  auto& p = app.s.plot;
  vm::PlotLC(app, p.PlotColour, red, white, p.JoinPoints, p.GridLines);
  auto pic = Picture(vm::kPlotLC);
  // Nine horizontal and 15 vertical grey lines, then frame and ticks in black.
  EXPECT_EQ(Of(pic, Op::Line, kGrey).size(), 9u + 15u);
  EXPECT_EQ(Of(pic, Op::Line, 0).size(), 18u + 30u + 4u);
  EXPECT_EQ(Of(pic, Op::Point, 0).size(), 2u);  // curve only: separate points
  EXPECT_EQ(app.s.plot.JoinPoints, 0);
  p.GridLines = 0;
  vm::PlotLC(app, p.PlotColour, red, white, p.JoinPoints, p.GridLines);
  pic = Picture(vm::kPlotLC);
  EXPECT_TRUE(Of(pic, Op::Line, kGrey).empty());
  EXPECT_EQ(Of(pic, Op::Line, kRedPen).size(), 18u + 30u + 4u);  // frame and ticks in the axis colour
}

// The phase labels and ticks follow the phase range.
TEST_F(PlotDraw, PhaseLabelsAndTicksByRange) {
  struct Case {
    double from, to;
    bool l1, l2, l3;
    size_t ticks;
    double firstTick;
    size_t circles;  // with copies one cycle later (beyond 1) or earlier (below 0)
  };
  const Case cases[] = {
      {0, 1, true, true, true, 11, 0, 20},
      {1, 2, false, false, false, 11, 1, 40},
      {-1, 0, false, false, false, 11, -1, 40},
      {0.25, 1, false, true, true, 9, 0.2, 20},
  };
  app.s.plot.PlotContent = 3;
  SetPoints({{0.1, 0.5}, {0.9, 0.5}});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " .. " + std::to_string(c.to));
    SetCurve({{c.from, 0.5}, {c.to, 0.5}});
    vm::RedrawLC(app);
    const auto pic = Picture(vm::kPlotLC);
    const Geometry g = Frame(vm::kPlotLC, 500);
    EXPECT_EQ(Visible(vm::kPlotLC, "Label1"), c.l1);
    EXPECT_EQ(Visible(vm::kPlotLC, "Label2"), c.l2);
    EXPECT_EQ(Visible(vm::kPlotLC, "Label3"), c.l3);
    const auto black = Of(pic, Op::Line, 0);
    EXPECT_EQ(black.size(), 18 + 2 * c.ticks + 4);
    EXPECT_FLOAT_EQ(black[18].x1, static_cast<float>(g.X(c.firstTick)));
    EXPECT_EQ(RecordingSurface::Count(pic, Op::Circle), c.circles);
  }
  SetCurve({{0, 0.5}, {1, 0.5}});
  vm::RedrawLC(app);
  EXPECT_EQ(Left(vm::kPlotLC, "Label1"), 350);
}

TEST_F(PlotDraw, PlotContentChoosesCurveOrPoints) {
  SetCurve({{0, 0.5}, {1, 0.5}});
  SetPoints({{0.5, 0.5}});
  for (int content : {1, 2}) {
    app.s.plot.PlotContent = static_cast<vm::int16>(content);
    app.s.plot.JoinPoints = vm::kTrue;
    vm::RedrawLC(app);
    const auto pic = Picture(vm::kPlotLC);
    EXPECT_EQ(RecordingSurface::Count(pic, Op::LineTo), content == 1 ? 1u : 0u);
    EXPECT_EQ(RecordingSurface::Count(pic, Op::Circle), content == 2 ? 10u : 0u);
  }
}

// Degenerate data draws frame, ticks and labels and never divides by zero.
TEST_F(PlotDraw, DegenerateLightCurveDrawsTheFrameOnly) {
  SetCurve({{0.5, 0.5}});
  app.s.lcoLC.LCOLightMax = 0;
  app.s.plot.PlotContent = 3;
  vm::RedrawLC(app);
  const auto pic = Picture(vm::kPlotLC);
  EXPECT_EQ(RecordingSurface::Count(pic, Op::Line), 18u + 4u);
  EXPECT_EQ(RecordingSurface::Count(pic, Op::LineTo) + RecordingSurface::Count(pic, Op::Circle), 0u);
  EXPECT_EQ(Label(vm::kPlotLC, "Label26"), "");
  EXPECT_FALSE(Visible(vm::kPlotLC, "Label2"));
  // A refused table leaves the reader's start values 999 and -999.
  SetCurve({{0, 0.5}, {1, 0.5}});
  app.s.lcoLC.PlotXMin = 999;
  app.s.lcoLC.PlotXMax = -999;
  vm::RedrawLC(app);
  EXPECT_EQ(RecordingSurface::Count(Picture(vm::kPlotLC), Op::Line), 18u + 4u);
  EXPECT_EQ(RecordingSurface::Count(Picture(vm::kPlotLC), Op::LineTo), 0u);
}

// The velocity scale step. Its constant 2.302585 is a double: just below a
// power of ten the exponent stays below it (single precision would double the step).
TEST(RVScale, StepByRange) {
  struct Case {
    double lo, hi;
    float s;
    int kmin, kmax;
  };
  const Case cases[] = {
      {-110, 110, 50, -2, 2}, {0, 100, 20, 0, 5},  {0, 1000, 200, 0, 5}, {0, 60, 10, 0, 6},
      {0, 150, 20, 0, 7},     {0, 300, 50, 0, 6},  {0, 0.5, 0.05f, 0, 9}, {20, 80, 10, 2, 8},
      {0, 9.9999985, 1, 0, 9}, {0, 99.99997, 10, 0, 9}, {0, 999.9997, 100, 0, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    const vm::RVScale sc = vm::ComputeRVScale(c.lo, c.hi);
    ASSERT_TRUE(sc.ok);
    EXPECT_FLOAT_EQ(sc.s, c.s);
    EXPECT_EQ(sc.kmin, c.kmin);
    EXPECT_EQ(sc.kmax, c.kmax);
  }
  EXPECT_EQ(vm::ComputeRVScale(0, 100).e, 2);  // Log(100) / 2.302585 is just above 2
  EXPECT_EQ(vm::ComputeRVScale(0, 0.5).m, 5);  // u is a little above 0.1 in single precision
  // Ranges it cannot scale.
  for (auto [lo, hi] : std::vector<std::pair<double, double>>{
           {5, 5}, {999, -999}, {0, NAN}, {1e9, 1e9 + 1e-3}, {-INFINITY, 1}}) {
    EXPECT_FALSE(vm::ComputeRVScale(lo, hi).ok) << lo << " " << hi;
  }
}

// One RV plot with rings: scale labels, grey lines at the multiples of the
// step, the seven-line zero line, both curves, and rings of one star only.
TEST_F(PlotDraw, RadialVelocitiesWithRings) {
  vm::LCOResults& o = app.s.lcoRV;
  o.LCOPointCount = 3;
  const double ph[] = {0, 0.5, 1}, v1[] = {-100, 100, -100}, v2[] = {100, -100, 100};
  for (int k = 0; k < 3; ++k) {
    o.LCOPhase[k + 1] = ph[k];
    o.LCORV1[k + 1] = v1[k];
    o.LCORV2[k + 1] = v2[k];
  }
  o.PlotXMin = 0;
  o.PlotXMax = 1;
  o.PlotYMin = -110;
  o.PlotYMax = 110;
  auto& d = app.s.plotData;
  d.RVPointCount = {0, 2, 1};
  d.RVDataX[1][1] = 0.25;
  d.RVDataY[1][1] = 50;
  d.RVDataX[1][2] = 0.75;
  d.RVDataY[1][2] = -50;
  d.RVDataLoaded = {0, vm::kTrue, 0};  // star 2's point is held, not drawn
  app.s.plot.GridLines = vm::kTrue;
  app.s.plot.PlotContent = 1;
  vm::RedrawRV(app);
  const auto pic = Picture(vm::kPlotRV);
  const Geometry g = Frame(vm::kPlotRV, 800);
  auto Y = [&g](double v) { return static_cast<float>(g.B - (g.B - g.T) * (v + 110) / 220); };
  EXPECT_EQ(Label(vm::kPlotRV, "Label5"), " 100.0");
  EXPECT_EQ(Label(vm::kPlotRV, "Label7"), "-100.0");
  EXPECT_EQ(Label(vm::kPlotRV, "Label6"), "0");
  EXPECT_FLOAT_EQ(static_cast<float>(Top(vm::kPlotRV, "Label5")), Y(100) - 100);
  EXPECT_EQ(Left(vm::kPlotRV, "Label7"), 0);
  const auto grey = Of(pic, Op::Line, kGrey);
  ASSERT_EQ(grey.size(), 5u + 11u);  // -100, -50, 0, 50, 100, then 11 tenths of phase
  EXPECT_FLOAT_EQ(grey[0].y1, Y(-100));
  EXPECT_FLOAT_EQ(grey[4].y1, Y(100));
  EXPECT_FLOAT_EQ(grey[0].x1, 800);
  const auto black = Of(pic, Op::Line, 0);
  ASSERT_EQ(black.size(), 7u + 22u + 4u);  // zero line, phase ticks, frame; no velocity ticks
  for (int i = 0; i < 7; ++i) EXPECT_FLOAT_EQ(black[i].y1, static_cast<float>(Y(0) + (i - 3)));
  EXPECT_EQ(Of(pic, Op::LineTo, 0xB34353).size(), 2u);
  EXPECT_EQ(Of(pic, Op::LineTo, 0x3317B6).size(), 2u);
  const auto rings = Of(pic, Op::Circle, kBluePen);
  ASSERT_EQ(rings.size(), 28u);
  EXPECT_EQ(RecordingSurface::Count(pic, Op::Circle), 28u);
  EXPECT_FLOAT_EQ(rings[0].x2, 27);
  EXPECT_FLOAT_EQ(rings[13].x2, 40);
  EXPECT_FLOAT_EQ(rings[14].y1, Y(-50));
  EXPECT_EQ(Label(vm::kPlotRV, "Label26"), "");
}

// After a light-curve output the velocity range is 999 .. -999: frame,
// ticks and labels, no scale and no curves.
TEST_F(PlotDraw, DegenerateVelocityRangeDrawsNoScale) {
  vm::LCOResults& o = app.s.lcoRV;
  o.LCOPointCount = 2;
  o.LCOPhase[1] = 0;
  o.LCOPhase[2] = 1;
  o.PlotXMin = 0;
  o.PlotXMax = 1;
  for (auto [lo, hi] : std::vector<std::pair<double, double>>{{999, -999}, {5, 5}}) {
    o.PlotYMin = lo;
    o.PlotYMax = hi;
    app.s.plotData.RVDataLoaded = {0, vm::kTrue, vm::kTrue};
    app.s.plot.GridLines = vm::kTrue;
    vm::RedrawRV(app);
    const auto pic = Picture(vm::kPlotRV);
    EXPECT_EQ(Of(pic, Op::Line, 0).size(), 22u + 4u);
    EXPECT_EQ(Of(pic, Op::Line, kGrey).size(), 11u);
    EXPECT_EQ(RecordingSurface::Count(pic, Op::LineTo) + RecordingSurface::Count(pic, Op::Circle), 0u);
    EXPECT_EQ(Label(vm::kPlotRV, "Label5"), "");
    EXPECT_EQ(Label(vm::kPlotRV, "Label6"), "");
  }
}

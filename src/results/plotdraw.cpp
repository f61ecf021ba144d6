#include "results/plotdraw.h"

#include <cmath>
#include <limits>

#include "common/app.h"
#include "common/drawsurface.h"
#include "common/numtext.h"
#include "results/plotwindows.h"

namespace vm {

namespace {

constexpr uint32_t kGrey = 0xC0C0C0;
constexpr uint32_t kRedPen = RGB(255, 0, 0);
constexpr uint32_t kBluePen = RGB(0, 0, 255);
constexpr uint32_t kStar1Curve = 0xB34353;
constexpr uint32_t kStar2Curve = 0x3317B6;

// Tested before a double is cast to an integer, since casting a value out of range is undefined.
// NaN and infinities fail as well.
bool FitsInt16(double v) { return std::isfinite(v) && v >= -32768 && v <= 32767; }

// The frame and the phase axis, shared by both drawings.
struct Frame {
  double L, R, T, B, W, H;
  double xMin, xMax;
  bool phaseOk;  // a phase range that can be scaled and ticked
  // Divides by the phase range, so call it only when phaseOk holds. With L 500, W 10000 and phases
  // -0.25 to 1.25, phase 0.5 is halfway and gives 5500.
  double X(double p) const { return L + W * (p - xMin) / (xMax - xMin); }
};

// Y grows downwards, so B is larger than T and heights are subtracted from B. A ScaleHeight of
// 6000 gives B 4850 and H 4508. The left margin is passed in because the two windows use different
// ones.
Frame MakeFrame(const DrawSurface& d, const LCOResults& o, double left) {
  Frame f{};
  f.L = left;
  f.R = d.ScaleWidth() - 415;
  f.T = 342;
  f.B = d.ScaleHeight() - 550 - 600;
  f.W = f.R - f.L;
  f.H = f.B - f.T;
  f.xMin = o.PlotXMin;
  f.xMax = o.PlotXMax;
  // Equal first and last phases (or none read yet) give no phase scale, and
  // neither do the reader's start values 999 and -999 that a refused table
  // leaves: the reader takes phases within -1 .. 2 only (which also keeps the
  // 16-bit tick counter in range).
  auto inRange = [](double p) { return p >= -1 && p <= 2; };
  f.phaseOk = inRange(f.xMin) && inRange(f.xMax) && f.xMax != f.xMin;
  return f;
}

float F(double v) { return static_cast<float>(v); }

// Step 1 of both drawings: colours, clear. Showing is the commands' own: a
// redraw from the focus or a menu would bring back a window just hidden, or
// raise it over the chooser just opened from its menu.
DrawSurface& Start(FormModel& w, uint32_t axis, uint32_t back) {
  DrawSurface& d = PlotSurface(w);
  d.SetForeColour(axis);
  d.SetBackColour(back);
  d.Clear();
  return d;
}

// Vertical grid lines at every tenth of phase, the counter growing by
// repeated addition.
void PhaseGrid(DrawSurface& d, const Frame& f) {
  if (!f.phaseOk) return;
  // Repeated adding of 0.1 gathers rounding error, so the end gets 0.01 of slack: for xMax 1.2 the
  // limit is 1.21, and a counter slightly above 1.2 still draws its line. Truncation goes towards
  // zero, so xMin -0.25 starts at -0.2, inside the frame.
  const double last = std::trunc(10 * f.xMax + 0.01) / 10 + 0.01;
  for (double p = std::trunc(10 * f.xMin) / 10; p <= last; p += 0.1) d.Line(F(f.X(p)), F(f.T), F(f.X(p)), F(f.B));
}

void PhaseTicksAndFrame(DrawSurface& d, const Frame& f) {
  if (f.phaseOk) {
    // Counts whole tenths, so unlike the grid no error builds up: phases -0.2 to 1.2 give k from
    // -2 to 12. The 0.0001 keeps the last tick when 10 * xMax comes out just under a whole number.
    const auto first = static_cast<int16>(std::trunc(10 * f.xMin));
    const auto last = static_cast<int16>(std::floor(10 * f.xMax + 0.0001));
    for (int k = first; k <= last; ++k) {
      const double x = f.X(static_cast<int16>(k) / 10.0);
      d.Line(F(x), F(f.T), F(x), F(f.T + 120));
      d.Line(F(x), F(f.B), F(x), F(f.B - 120));
    }
  }
  // The frame needs no phase scale, so it is drawn even when the ticks are left out.
  d.Line(F(f.L), F(f.T), F(f.R), F(f.T));
  d.Line(F(f.R), F(f.T), F(f.R), F(f.B));
  d.Line(F(f.R), F(f.B), F(f.L), F(f.B));
  d.Line(F(f.L), F(f.B), F(f.L), F(f.T));
}

// Header rows, phase labels, "Phase" title and the place of Label26.
void PlaceLabels(FormModel& w, DrawSurface& d, const Frame& f) {
  const double h = d.Height(), outerWidth = d.Width();
  for (const char* l : {"Label8", "Label9", "Label10", "Label11", "Label12", "Label13"}) d.SetLabelTop(l, h - 1515);
  for (const char* l : {"Label14", "Label15", "Label18", "Label19", "Label22", "Label23"}) d.SetLabelTop(l, h - 1275);
  for (const char* l : {"Label16", "Label17", "Label20", "Label21", "Label24", "Label25"}) d.SetLabelTop(l, h - 1035);
  // An earlier drawing may have hidden these, so all three are shown first and the loop below
  // hides those outside the range.
  for (const char* l : {"Label1", "Label2", "Label3"}) w.SetLabelVisible(l, true);
  struct PhaseLabel {
    const char* name;
    bool shown;
    const char* caption;
    double at;
  };
  // For phases 0.6 to 1.2 only "1.0" qualifies. The strict comparisons leave out "0.0" when the
  // range ends at 0, and "1.0" when it starts there.
  const PhaseLabel labels[] = {
      {"Label1", f.xMin <= 0 && f.xMax > 0, "0.0", 0.0},
      {"Label2", f.xMin <= 0.5 && f.xMax > 0.5, "0.5", 0.5},
      {"Label3", f.xMin < 1 && f.xMax >= 1, "1.0", 1.0},
  };
  for (const PhaseLabel& p : labels) {
    if (p.shown && f.phaseOk) {
      w.SetLabelCaption(p.name, p.caption);
      d.SetLabelLeft(p.name, f.X(p.at) - 150);
    } else {
      w.SetLabelVisible(p.name, false);
    }
  }
  d.SetLabelLeft("Label4", outerWidth - 900);
  d.SetLabelTop("Label4", h - 975 - 600);
  for (const char* l : {"Label1", "Label2", "Label3"}) d.SetLabelTop(l, h - 1215 - 600);
  d.SetLabelTop("Label26", 0);
  d.SetLabelLeft("Label26", outerWidth - 2000);
}

// Ten circle outlines with radii 1 .. 10 twips.
void Dot(DrawSurface& d, double x, double y) {
  // The outlines lie so close together that they look like one filled dot.
  for (int r = 1; r <= 10; ++r) d.Circle(F(x), F(y), static_cast<float>(r));
}

}  // namespace

void PlotLC(App& app, uint32_t& CurveColour, uint32_t& AxisColour, uint32_t& BackColour, int16& JoinPoints,
            int16& GridLines) {
  const Store& s = app.s;
  FormModel& w = PlotWindow(app, kPlotLC);
  // 1-3
  DrawSurface& d = Start(w, AxisColour, BackColour);
  const LCOResults& o = PlotOutput(s, kPlotLC);  // the last light-curve output
  const Frame f = MakeFrame(d, o, 500);
  const int16 content = s.plot.PlotContent;
  if (content == 3) JoinPoints = kTrue;
  // 4
  if (GridLines != 0) {
    d.SetForeColour(kGrey);
    for (int i = 1; i <= 9; ++i) {
      const double y = f.T + f.H * i / 10;
      d.Line(F(f.L), F(y), F(f.R), F(y));
    }
    PhaseGrid(d, f);
    d.SetForeColour(kBlack);
  }
  // 5
  for (int i = 1; i <= 9; ++i) {
    const double y = f.T + f.H * i / 10;
    d.Line(F(f.L), F(y), F(f.L + 120), F(y));
    d.Line(F(f.R), F(y), F(f.R - 120), F(y));
  }
  // 6-7
  PhaseTicksAndFrame(d, f);
  // 8-10, 12
  PlaceLabels(w, d, f);
  // 11
  d.SetLabelTop("Label5", f.T - 80);
  d.SetLabelTop("Label6", (f.T + f.B) / 2 - 80);
  d.SetLabelTop("Label7", f.B - 180);
  // 12: L1 of the band over the largest computed light; no quotient
  // without a light read.
  w.SetLabelCaption("Label26", o.LCOLightMax > 0 ? FormatFixed(s.mp.LCL1Saved / o.LCOLightMax, 8, 4) : std::string());
  if (!f.phaseOk) return;  // no phase scale: frame, ticks and labels only
  auto Y = [&f](double v) { return f.B - f.H * v; };
  // 13
  if ((content == 1 || content == 3) && o.LCOPointCount >= 1) {
    d.SetForeColour(CurveColour);
    const auto n = static_cast<size_t>(o.LCOPointCount);
    if (JoinPoints != 0) {
      d.Point(F(f.X(o.LCOPhase[1])), F(Y(o.LCOLight[1])));
      for (size_t k = 2; k <= n; ++k) d.LineTo(F(f.X(o.LCOPhase[k])), F(Y(o.LCOLight[k])));
    } else {
      for (size_t k = 1; k <= n; ++k) d.Point(F(f.X(o.LCOPhase[k])), F(Y(o.LCOLight[k])));
    }
  }
  // 14
  if (content == 2 || content == 3) {
    const PlotObservedData& p = s.plotData;
    const int n = p.LCPointCount;
    d.SetForeColour(kRedPen);
    for (int k = 1; k <= n; ++k) Dot(d, f.X(p.LCDataX[k]), Y(p.LCDataY[k]));
    if (f.xMax > 1)
      for (int k = 1; k <= n; ++k) {
        if (p.LCDataX[k] + 1 > f.xMax) break;
        Dot(d, f.X(p.LCDataX[k] + 1), Y(p.LCDataY[k]));
      }
    if (f.xMin < 0)
      for (int k = n; k >= 1; --k) {
        if (p.LCDataX[k] - 1 < f.xMin) break;
        Dot(d, f.X(p.LCDataX[k] - 1), Y(p.LCDataY[k]));
      }
  }
}

RVScale ComputeRVScale(double yMin, double yMax) {
  RVScale sc;
  const double D = yMax - yMin;
  if (!(D > 0) || !std::isfinite(D) || !std::isfinite(yMin) || !std::isfinite(yMax)) return sc;
  sc.e = std::floor(std::log(D) / 2.302585);
  sc.u = static_cast<float>(std::pow(10.0, sc.e));
  if (!(sc.u > 0) || !std::isfinite(sc.u)) return sc;
  const double r = D / sc.u;
  sc.m = 10;
  if (r < 5) sc.m = 5;
  if (r < 2) sc.m = 2;
  sc.s = static_cast<float>(static_cast<double>(sc.u) * sc.m / 10);
  if (!(sc.s > 0) || !std::isfinite(sc.s)) return sc;
  const double lo = std::floor(yMin / sc.s), hi = std::floor(yMax / sc.s);
  if (!FitsInt16(lo) || !FitsInt16(hi)) return sc;
  int kmin = static_cast<int>(lo), kmax = static_cast<int>(hi);
  // A grid value is k times s in single precision.
  while (static_cast<float>(kmin * sc.s) < yMin) {
    if (++kmin > 32767) return sc;
  }
  while (static_cast<float>(kmax * sc.s) > yMax) {
    if (--kmax < -32768) return sc;
  }
  sc.kmin = static_cast<int16>(kmin);
  sc.kmax = static_cast<int16>(kmax);
  sc.ok = true;
  return sc;
}

void PlotRV(App& app, uint32_t& CurveColour, uint32_t& AxisColour, uint32_t& BackColour, int16& JoinPoints,
            int16& GridLines) {
  (void)CurveColour;  // the curves have fixed colours
  const Store& s = app.s;
  FormModel& w = PlotWindow(app, kPlotRV);
  // 1
  DrawSurface& d = Start(w, AxisColour, BackColour);
  const LCOResults& o = PlotOutput(s, kPlotRV);  // the last radial-velocity output
  const Frame f = MakeFrame(d, o, 800);
  if (s.plot.PlotContent == 3) JoinPoints = kTrue;
  // 2-3: a range that cannot be scaled (as after a light-curve output)
  // draws frame, ticks and labels without a scale or curves.
  const RVScale sc = ComputeRVScale(o.PlotYMin, o.PlotYMax);
  const double D = o.PlotYMax - o.PlotYMin;
  auto Y = [&f, &o, D](double v) { return f.B - f.H * (v - o.PlotYMin) / D; };
  const float top = static_cast<float>(sc.kmax * sc.s), bottom = static_cast<float>(sc.kmin * sc.s);
  // 4
  for (const char* l : {"Label5", "Label6", "Label7"}) d.SetLabelLeft(l, 0);
  if (sc.ok) {
    w.SetLabelCaption("Label5", FormatFixed(top, 6, 1));
    d.SetLabelTop("Label5", Y(top) - 100);
    w.SetLabelCaption("Label6", "0");
    d.SetLabelTop("Label6", Y(0) - 100);
    w.SetLabelCaption("Label7", FormatFixed(bottom, 6, 1));
    d.SetLabelTop("Label7", Y(bottom) - 100);
  } else {
    for (const char* l : {"Label5", "Label6", "Label7"}) w.SetLabelCaption(l, "");
  }
  // 5
  if (GridLines != 0) {
    d.SetForeColour(kGrey);
    if (sc.ok)
      for (int k = sc.kmin; k <= sc.kmax; ++k) {
        const double y = Y(static_cast<float>(k * sc.s));
        if (f.T <= y && y <= f.B) d.Line(F(f.L), F(y), F(f.R), F(y));
      }
    PhaseGrid(d, f);
    d.SetForeColour(kBlack);
    if (sc.ok)
      for (int dy = -3; dy <= 3; ++dy) d.Line(F(f.L), F(Y(0) + dy), F(f.R), F(Y(0) + dy));
  }
  // 6
  PhaseTicksAndFrame(d, f);
  // 7: the light quotient of the other window has no meaning here.
  PlaceLabels(w, d, f);
  w.SetLabelCaption("Label26", "");
  if (!sc.ok || !f.phaseOk) return;
  // 8
  const auto n = static_cast<size_t>(std::max<int16>(o.LCOPointCount, 0));
  const std::vector<double>* curves[2] = {&o.LCORV1, &o.LCORV2};
  const uint32_t colours[2] = {kStar1Curve, kStar2Curve};
  for (int j = 0; j < 2 && n >= 1; ++j) {
    const std::vector<double>& v = *curves[j];
    d.SetForeColour(colours[j]);
    d.Point(F(f.X(o.LCOPhase[1])), F(Y(v[1])));
    for (size_t k = 2; k <= n; ++k) d.LineTo(F(f.X(o.LCOPhase[k])), F(Y(v[k])));
  }
  // 9
  const PlotObservedData& p = s.plotData;
  for (size_t j = 1; j <= 2; ++j) {
    if (p.RVDataLoaded[j] != kTrue) continue;
    d.SetForeColour(j == 1 ? kBluePen : kRedPen);
    for (int k = 1; k <= p.RVPointCount[j]; ++k) {
      const double x = f.X(p.RVDataX[j][static_cast<size_t>(k)]), y = Y(p.RVDataY[j][static_cast<size_t>(k)]);
      for (int r = 27; r <= 40; ++r) d.Circle(F(x), F(y), static_cast<float>(r));
    }
  }
}

}  // namespace vm

#include "contours/contourplot.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "common/drawsurface.h"
#include "common/numtext.h"
#include "contours/interpolate.h"
#include "contours/setup.h"

namespace vm {

namespace {

// The borders, title and button row around the drawing area, in twips.
constexpr double kDesignWidth = kContourPlotWidth, kDesignHeight = kContourPlotHeight;
constexpr double kBorderWidth = 120, kBorderHeight = 405;
// Fewer levels than this are drawn as one; more would only repeat dots
// (and a typed 1E9 must not hold the program).
constexpr int kMostLevels = 1000;

double RoundEven(double x) { return std::nearbyint(x); }  // the default rounding mode: halves to even

DrawSurface& Surface(FormModel& f) {
  if (!f.surface)
    f.surface = std::make_shared<RecordingSurface>(kDesignWidth - kBorderWidth, kDesignHeight - kBorderHeight,
                                                   kDesignWidth, kDesignHeight);
  return *f.surface;
}

FormModel& PlotForm(App& app) { return app.Form(kContourPlotForm); }

// Fine position to twips: fx along the box from Left, fy up from Bottom. A
// fine grid without an interval along an axis (one grid point) stands at
// the box's left or bottom edge.
double FineX(const ContourGrid& g, double fx) {
  // The count is one of intervals: point 0 lies on the left edge and point nx on the right. With a
  // box from 700 to 11630 and 20 intervals, fx 10 gives 700 + 10930 * 10 / 20 = 6165.
  const double nx = g.ZoomCountX;
  return g.ContourPlotLeft + (nx > 0 ? (g.ContourPlotRight - g.ContourPlotLeft) * fx / nx : 0);
}
double FineY(const ContourGrid& g, double fy) {
  // Twips grow downwards and Y grows upwards, so the offset is taken off the bottom edge: fy 0
  // lies on Bottom, fy = ny on Top.
  const double ny = g.ZoomCountY;
  return g.ContourPlotBottom - (ny > 0 ? (g.ContourPlotBottom - g.ContourPlotTop) * fy / ny : 0);
}

// Text of a level box: d decimals, in d + 3 characters where that holds the
// value, else as wide as its fixed-point text needs (never cut, never an
// exponent form that would read back as another level).
std::string LevelText(double v, int d) {
  const int16 dec = static_cast<int16>(std::clamp(d, 0, 15));
  const int16 width = static_cast<int16>(dec + 3);
  std::string t = FormatFixed(v, width, dec);
  const std::string wide = Trim(FormatFixed(v, 40, dec));
  if (std::isfinite(v) && Trim(t) != wide) t = wide;
  return t;
}

// Calls tick(step * k) for k = Int(lo / step) .. Int(hi / step). The count is
// an integer bounded by the ticks of the step that fit the range: where the
// range is tiny beside its values, k is so large that adding one to it as a
// double leaves it unchanged, and a k that stays the same is not drawn twice.
template <class Tick>
void ForEachTick(double lo, double hi, float step, const Tick& tick) {
  if (!(step > 0)) return;
  const double k0 = std::floor(lo / step), k1 = std::floor(hi / step);
  if (!std::isfinite(k0) || !std::isfinite(k1) || !(k1 >= k0)) return;
  // Fewer than ten steps fit the range by the step's rule; +1 for the rounding of the floors.
  const double fit = std::floor((hi - lo) / step) + 1;
  const int last = static_cast<int>(std::clamp(std::min(k1 - k0, fit), 0.0, 100.0));
  double previous = std::numeric_limits<double>::quiet_NaN();
  for (int i = 0; i <= last; ++i) {
    const double k = k0 + i;
    if (k == previous) continue;
    previous = k;
    tick(static_cast<double>(step) * k);
  }
}

}  // namespace

// Works from c, a power of ten not above the range, and q, how often it fits. Range 30 gives c =
// 10 and q = 3, so the step is 10 * 5 / 10 = 5; range 1.5 gives c = 1, q = 1.5 and a step of 0.2;
// range 70 keeps the full 10.
float ContourTickStep(double range) {
  if (!(range > 0) || !std::isfinite(range)) return 0;
  const double p = std::floor(std::log(range) / 2.302585);
  const float c = static_cast<float>(std::pow(10.0, p));
  if (!(c > 0) || !std::isfinite(c)) return 0;
  const double q = range / c;
  int divider = 10;
  if (q < 5) divider = 5;
  if (q < 2) divider = 2;
  return static_cast<float>(static_cast<double>(c) * divider / 10);
}

uint32_t ContourMapColour(double r) {
  // Every ordered comparison with NaN is false, so without this test NaN would fall through to the
  // last branch and come out pure red.
  if (std::isnan(r)) return RGB(0, 0, 0);
  double red = 0, green = 0, blue = 0;
  if (r < 0) {
  } else if (r < 0.2) {
    // The factor f is 0 at r = 0 and about 0.9 at 0.2, so the map rises out of black. At r = 0.1 f
    // is 0.683, red 43.6 and blue 130.7, which comp rounds to 44 and 131.
    const double f = 1 - std::exp(-11.5 * r);
    red = f * (0.5 - 2.5 * r) * 255;
    blue = f * (0.5 + 2.5 * r) * 255;
  } else if (r <= 0.6) {
    const double f = 1 - std::exp(-11.5 * r);
    green = f * (2.5 * r - 0.5) * 255;
    blue = f * (1.5 - 2.5 * r) * 255;
  } else if (r <= 1) {
    red = (2.5 * r - 1.5) * 255;
    green = (2.5 - 2.5 * r) * 255;
  } else {
    red = 255;
  }
  auto comp = [](double x) { return static_cast<int>(std::clamp(RoundEven(x), 0.0, 255.0)); };
  return RGB(comp(red), comp(green), comp(blue));
}

void DeclareContourPlotControls(FormModel& f) {
  f.SetCaption("Plot Contours");
  f.AddLabel("Label1", "Xmin");
  f.AddLabel("Label2", "Xint");
  f.AddLabel("Label3", "Xmax");
  f.AddLabel("Label4", "Ymax");
  f.AddLabel("Label5", "Yint");
  f.AddLabel("Label6", "Ymin");
  f.AddLabel("Label7", "Max Contour");
  f.AddText("Text1", "");
  f.AddLabel("Label8", "Min Contour");
  f.AddText("Text2", "");
  f.AddLabel("Label9", "# Contour Lines");
  f.AddText("Text3", "15");
  f.AddButton("Command1", "Contours");
  f.AddButton("Command2", "Clear ");
  f.AddButton("Command3", "Colours");
  f.AddLabel("Label19", "");
  f.AddLabel("Label10", "X");
  f.AddLabel("Label12", "");
  f.AddLabel("Label18", "");
  f.AddLabel("Label11", "Y");
  f.AddLabel("Label13", "");
  f.AddLabel("Label14", "Wres");
  f.AddLabel("Label15", "");
  f.AddMenu("Print", "&Print");
}

void InstallContourPlot(App& app) {
  app.designs[kContourPlotForm] = [&app](FormModel& f) {
    DeclareContourPlotControls(f);
    // A typed value goes into the store at once, but nothing is redrawn here: the picture follows
    // when Command1 draws the lines or Command3 the colours.
    f.onChange = [&app](const std::string& box) {
      ContourGrid& g = app.s.contourGrid;
      const std::string& text = app.Form(kContourPlotForm).Text(box);
      if (box == "Text1") g.MaxContour = NumberValue(text);
      else if (box == "Text2") g.MinContour = NumberValue(text);
      else if (box == "Text3") g.ContourLineCount = NumberValue(text);
    };
    f.onClick = [&app](const std::string& control) {
      if (control == "Command1") DrawContourLines(app);
      else if (control == "Command2") DrawContourFrame(app);
      else if (control == "Command3") DrawContourColours(app);
    };
  };
  app.actions["frmCalcContourData.Command5"] = [&app] { PlotContoursClick(app); };
  app.actions["frmPlotContours.Print"] = [&app] { app.PrintWindow(kContourPlotForm); };
  app.actions["frmPlotContours.Form.Resize"] = [&app] { ContourPlotResize(app); };
}

void PlotContoursClick(App& app) {
  Store& s = app.s;
  const std::string zoomText =
      app.FormExists(kContourSetupForm) ? app.Form(kContourSetupForm).Text("Text8") : NumberText(s.contour.ContourZoom);
  const double zoom = std::floor(NumberValue(zoomText));
  // The negated comparison refuses a NaN too. The floor has been taken already: 2.9 counts as 2,
  // while 1.9 counts as 1 and is refused.
  if (!(zoom >= 2)) {
    app.Message("Zoom factor must be >= 2.");
    return;
  }
  if (s.contour.ContourDataPresent == kFalse) {
    app.Message("Sorry, there is no contour grid yet.  Press 'Start Calcs' or 'Load Data from File' first.");
    return;
  }
  // Stored only after both refusals, so a refused click leaves the zoom as it was. The minimum
  // keeps the value within int16 before the cast.
  s.contour.ContourZoom = static_cast<int16>(std::min(zoom, 32767.0));
  if (!InterpolateContourGrid(app)) return;
  const bool existed = app.FormExists(kContourPlotForm);
  FormModel& f = PlotForm(app);
  f.Show();
  // The first display raises Resize, which draws; an open window keeps its
  // picture until a button or a size change redraws it.
  if (!existed) ContourPlotResize(app);
  f.SetCaption("Plot Contours - " + s.files.ContourDataFileName);
}

void ContourPlotResize(App& app) {
  Store& s = app.s;
  s.contourGrid.ContourLineCount = 10;
  PlotForm(app).SetCaption("Plot Contours - " + s.files.ContourDataFileName);
  DrawContourFrame(app);
  DrawContourLines(app);
}

void DrawContourFrame(App& app) {
  Store& s = app.s;
  const ContourSetup& c = s.contour;
  ContourGrid& g = s.contourGrid;
  FormModel& f = PlotForm(app);
  DrawSurface& d = Surface(f);

  d.SetForeColour(RGB(0, 0, 0));
  d.SetBackColour(RGB(255, 255, 255));
  f.Show();
  d.Clear();

  g.ContourPlotLeft = 700;
  g.ContourPlotRight = d.ScaleWidth() - 415;
  g.ContourPlotTop = 342;
  g.ContourPlotBottom = d.ScaleHeight() - 1150;
  const double L = g.ContourPlotLeft, R = g.ContourPlotRight, T = g.ContourPlotTop, B = g.ContourPlotBottom;
  d.Line(L, T, R, T);
  d.Line(R, T, R, B);
  d.Line(R, B, L, B);
  d.Line(L, B, L, T);

  const float xStep = ContourTickStep(c.ContourXMax - c.ContourXMin);
  const float yStep = ContourTickStep(c.ContourYMax - c.ContourYMin);
  ForEachTick(c.ContourXMin, c.ContourXMax, xStep, [&](double t) {
    const double x = L + (R - L) * (t - c.ContourXMin) / (c.ContourXMax - c.ContourXMin);
    if (L <= x && x <= R) {
      d.Line(static_cast<float>(x), static_cast<float>(T), static_cast<float>(x), static_cast<float>(T - 180));
      d.Line(static_cast<float>(x), static_cast<float>(B + 180), static_cast<float>(x), static_cast<float>(B));
    }
  });
  ForEachTick(c.ContourYMin, c.ContourYMax, yStep, [&](double t) {
    const double y = B - (B - T) * (t - c.ContourYMin) / (c.ContourYMax - c.ContourYMin);
    if (T <= y && y <= B) {
      d.Line(static_cast<float>(L), static_cast<float>(y), static_cast<float>(L - 200), static_cast<float>(y));
      d.Line(static_cast<float>(R + 200), static_cast<float>(y), static_cast<float>(R), static_cast<float>(y));
    }
  });

  const double H = d.Height();
  auto place = [&](const char* name, double left, double top, bool setLeft = true) {
    if (setLeft) d.SetLabelLeft(name, left);
    d.SetLabelTop(name, top);
  };
  f.SetLabelCaption("Label1", FormatFixed(c.ContourXMin, 5, 2));
  place("Label1", 400, H - 1500);
  f.SetLabelCaption("Label2", FormatFixed(xStep, 5, 4));
  place("Label2", 0, H - 1500, false);
  f.SetLabelCaption("Label3", FormatFixed(c.ContourXMax, 5, 2));
  place("Label3", R - 400, H - 1500);
  f.SetLabelCaption("Label4", FormatFixed(c.ContourYMax, 5, 2));
  place("Label4", 0, 250);
  f.SetLabelCaption("Label5", FormatFixed(yStep, 5, 4));
  place("Label5", 0, H / 2, false);
  f.SetLabelCaption("Label6", FormatFixed(c.ContourYMin, 5, 2));
  place("Label6", 0, H - 1800);
  place("Label7", 120, H - 1200);
  f.SetText("Text1", LTrim(FormatFixed(g.MaxContour, 7, 4)));
  place("Text1", 1320, H - 1200);
  place("Label8", 120, H - 840);
  f.SetText("Text2", LTrim(FormatFixed(g.MinContour, 7, 4)));
  place("Text2", 1320, H - 840);
  place("Label9", 2400, H - 1200);
  place("Text3", 2400, H - 900);
  place("Command2", 3000, H - 900);
  place("Command1", 3840, H - 1260);
  place("Command3", 3840, H - 900);
  auto name = [&](int code) { return code >= 1 && code <= 4 ? c.ContourParamNames[static_cast<size_t>(code)] : std::string(); };
  f.SetLabelCaption("Label19", name(c.ContourXParam));
  place("Label19", 5160, H - 1200);
  place("Label10", 5160, H - 900);
  place("Label12", 5400, H - 900);
  f.SetLabelCaption("Label18", name(c.ContourYParam));
  place("Label18", 6480, H - 1200);
  place("Label11", 6480, H - 900);
  place("Label13", 6720, H - 900);
  place("Label14", 7800, H - 1200);
  place("Label15", 7800, H - 900);
}

void DrawContourLines(App& app) {
  Store& s = app.s;
  const ContourSetup& c = s.contour;
  ContourGrid& g = s.contourGrid;
  FormModel& f = PlotForm(app);
  DrawSurface& d = Surface(f);
  d.SetForeColour(RGB(255, 0, 0));

  const int dec = g.ContourDecimals;
  f.SetText("Text1", LevelText(g.MaxContour, dec));
  f.SetText("Text2", LevelText(g.MinContour, dec));

  // Also when no level is drawn: the colour map and the read-out take the
  // fine grid's size from here.
  const int z = c.ContourZoom;
  g.ZoomCountX = static_cast<int16>(std::clamp(z * (c.ContourM - 1), 0, ContourGrid::kZoomSize - 1));
  g.ZoomCountY = static_cast<int16>(std::clamp(z * (c.ContourN - 1), 0, ContourGrid::kZoomSize - 1));
  const int NX = g.ZoomCountX, NY = g.ZoomCountY;

  // One level for fewer than two; none for a count that is not a number.
  const double lines = g.ContourLineCount;
  if (!(lines >= 1) || !std::isfinite(g.MinContour) || !std::isfinite(g.MaxContour)) return;
  const int K = static_cast<int>(std::min(RoundEven(lines - 1), static_cast<double>(kMostLevels - 1)));
  const double step = K > 0 ? (g.MaxContour - g.MinContour) / (lines - 1) : 0;

  auto dot = [&](double fx, double fy) {
    const float x = static_cast<float>(FineX(g, fx)), y = static_cast<float>(FineY(g, fy));
    for (int r = 1; r <= 5; ++r) d.Circle(x, y, static_cast<float>(r));
  };
  auto crosses = [](double lambda, double a, double b) {
    return (lambda > a && lambda < b) || (lambda < a && lambda > b);
  };
  for (int v = 0; v <= NY; ++v)
    for (int k = 0; k <= K; ++k) {
      const double lambda = g.MinContour + step * k;
      for (int u = 0; u < NX; ++u) {
        const double a = g.Zoom(u, v), b = g.Zoom(u + 1, v);
        if (crosses(lambda, a, b)) dot(u + (lambda - a) / (b - a), v);
      }
    }
  for (int u = 0; u <= NX; ++u)
    for (int k = 0; k <= K; ++k) {
      const double lambda = g.MinContour + step * k;
      for (int v = 0; v < NY; ++v) {
        const double a = g.Zoom(u, v), b = g.Zoom(u, v + 1);
        if (crosses(lambda, a, b)) dot(u, v + (lambda - a) / (b - a));
      }
    }
}

void DrawContourColours(App& app) {
  Store& s = app.s;
  ContourGrid& g = s.contourGrid;
  DrawSurface& d = Surface(PlotForm(app));
  // The fraction comes from the two levels, not from the grid's own range: with 5.67 and 22.68 a
  // value of 14.175 gives r = 0.5, a value of 5 comes out black and one of 30 pure red.
  const double lo = g.MinContour, span = g.MaxContour - g.MinContour;
  for (int u = 0; u <= g.ZoomCountX; ++u)
    for (int v = 0; v <= g.ZoomCountY; ++v) {
      const double z = g.Zoom(u, v);
      if (std::isnan(z)) continue;  // a failed point has no value to paint
      // Equal levels: below, at and above the one level.
      const double r = span != 0 ? (z - lo) / span : (z < lo ? -1.0 : z > lo ? 2.0 : 0.0);
      d.SetForeColour(ContourMapColour(r));
      d.Rings(static_cast<float>(FineX(g, u)), static_cast<float>(FineY(g, v)), 1, 100);
    }
}

bool ContourPlotMouseMove(App& app, double x, double y) {
  Store& s = app.s;
  const ContourSetup& c = s.contour;
  const ContourGrid& g = s.contourGrid;
  const double L = g.ContourPlotLeft, R = g.ContourPlotRight, T = g.ContourPlotTop, B = g.ContourPlotBottom;
  // Strictly inside also means R > L and B > T, so the divisions below are never by zero, even
  // when no frame has set the edges.
  if (!(L < x && x < R && T < y && y < B)) return false;
  FormModel& f = PlotForm(app);
  // The residual sum shown is that of the nearest fine-grid point, while X and Y are worked out
  // from the pointer's own position.
  const int ix = static_cast<int>(RoundEven(g.ZoomCountX * (x - L) / (R - L)));
  const int iy = static_cast<int>(RoundEven(g.ZoomCountY * (B - y) / (B - T)));
  const double X = c.ContourXMin + (c.ContourXMax - c.ContourXMin) * (x - L) / (R - L);
  const double Y = c.ContourYMin + (c.ContourYMax - c.ContourYMin) * (B - y) / (B - T);
  f.SetLabelCaption("Label12", FormatFixed(X, 8, 3));
  f.SetLabelCaption("Label13", FormatFixed(Y, 8, 3));
  const double z = g.Zoom(std::clamp(ix, 0, ContourGrid::kZoomSize - 1), std::clamp(iy, 0, ContourGrid::kZoomSize - 1));
  f.SetLabelCaption("Label15", std::isnan(z) ? std::string() : FormatFixed(z, 12, 8));
  return true;
}

}  // namespace vm

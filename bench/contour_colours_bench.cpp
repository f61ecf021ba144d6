// Interpolates a 50 by 50 residual grid at zoom 15 and paints the colour map
// of the 736 by 736 fine points on the contour plot window's screen surface
// (offscreen), and prints the time both take together.
#include <QApplication>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/app.h"
#include "contours/contourplot.h"
#include "contours/interpolate.h"
#include "contours/ui/contourplotwindow.h"
#include "platform/ui/qtdrawsurface.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  vm::App app;
  vm::InstallContourPlot(app);
  const auto detach = vm::AttachContourPlotWindow(app, nullptr);
  vm::ContourSetup& c = app.s.contour;
  c.ContourXParam = 1, c.ContourXMin = 0.3, c.ContourXMax = 0.5, c.ContourM = 50;
  c.ContourYParam = 2, c.ContourYMin = 60, c.ContourYMax = 80, c.ContourN = 50;
  c.ContourZoom = 15;
  c.ContourParamNames = {"", "Mass ratio", "Inclination", "Temp, T2", "Omega1"};
  vm::ContourGrid& g = app.s.contourGrid;
  for (size_t i = 0; i < 50; ++i)
    for (size_t j = 0; j < 50; ++j) {
      g.ContourWres[i][j] = 1 + std::pow((i - 20.0) / 10, 2) + std::pow((j - 30.0) / 8, 2) + 0.3 * std::sin(i * 0.7 + j);
      g.ContourFlag[i][j] = 0;
    }
  g.MinContour = 1, g.MaxContour = 4;
  vm::FormModel& f = app.Form(vm::kContourPlotForm);
  f.Show();
  QApplication::processEvents();
  vm::DrawContourFrame(app);
  // The counts the colour map paints by.
  g.ZoomCountX = static_cast<int16_t>(c.ContourZoom * (c.ContourM - 1));
  g.ZoomCountY = static_cast<int16_t>(c.ContourZoom * (c.ContourN - 1));
  auto* surface = dynamic_cast<vm::QtDrawSurface*>(f.surface.get());
  double best = 1e9, total = 0;
  const int rounds = 10;
  for (int r = 0; r < rounds; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    vm::InterpolateContourGrid(c, g);
    vm::DrawContourColours(app);
    if (surface) (void)surface->Image();  // every disc is in the kept picture
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("interpolation and colour map, 50 x 50 grid at zoom 15 (%d x %d fine points, window %.0f x %.0f twips): "
              "best %.2f ms, mean %.2f ms over %d rounds\n",
              g.ZoomCountX + 1, g.ZoomCountY + 1, surface ? surface->ScaleWidth() : 0.0,
              surface ? surface->ScaleHeight() : 0.0, best, total / rounds, rounds);
  detach();
  return 0;
}

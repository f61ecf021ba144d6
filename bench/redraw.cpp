// Redraw time of the light-curve plot: 9000 computed and 5000 observed
// points (ten circles each, with their copies one cycle later and earlier)
// drawn into the window's kept image, as a resize or a menu click redraws
// it. Prints the time per redraw; the goal is under 16 ms.
#include <QApplication>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/app.h"
#include "platform/services.h"
#include "platform/ui/qtdrawsurface.h"
#include "results/plotwindows.h"
#include "results/ui/plotwindow.h"

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication qapp(argc, argv);
  vm::App app;
  vm::RecordingMessages messages;
  app.messages = &messages;
  vm::InstallResults(app);
  auto detach = vm::AttachPlotWindows(app, nullptr);
  app.s.plot.PlotBackColour = vm::kWhite;

  vm::LCOResults& o = app.s.lcoLC;
  const int n = 9000, m = 5000;
  for (int k = 1; k <= n; ++k) {
    const double p = -0.25 + 1.5 * (k - 1) / (n - 1);
    const double d = p - std::floor(p + 0.5);
    o.LCOPhase[k] = p;
    o.LCOLight[k] = 1 - 0.5 * std::exp(-d * d / 0.0025);
  }
  o.LCOPointCount = n;
  o.PlotXMin = -0.25;
  o.PlotXMax = 1.25;
  o.LCOLightMax = 1;
  vm::PlotObservedData& d = app.s.plotData;
  for (int k = 1; k <= m; ++k) {
    const double p = (k - 0.5) / m;  // sorted by phase, so both copy runs are long
    const double e = p - std::floor(p + 0.5);
    d.LCDataX[k] = p;
    d.LCDataY[k] = 1 - 0.5 * std::exp(-e * e / 0.0025) + 0.01 * std::sin(k);
  }
  d.LCPointCount = m;
  app.s.plot.PlotContent = 3;
  app.s.plot.GridLines = vm::kTrue;

  vm::RedrawLC(app);  // creates and shows the window
  qapp.processEvents();
  // Optionally a larger window: redraw_bench RUNS WIDTH HEIGHT (pixels).
  if (argc > 3)
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == vm::kPlotLC) w->resize(std::atoi(argv[2]), std::atoi(argv[3]));
  qapp.processEvents();
  auto* surface = dynamic_cast<vm::QtDrawSurface*>(app.Form(vm::kPlotLC).surface.get());
  if (!surface) {
    std::fprintf(stderr, "no screen surface\n");
    return 1;
  }
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
  double best = 1e9, total = 0;
  for (int r = 0; r < runs; ++r) {
    const auto t0 = std::chrono::steady_clock::now();
    vm::RedrawLC(app);
    surface->Image();  // every call painted into the kept image
    const auto t1 = std::chrono::steady_clock::now();
    const double ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
    best = std::min(best, ms);
    total += ms;
  }
  std::printf("light-curve redraw, %d computed and %d observed points, %dx%d pixels: %.2f ms per redraw "
              "(mean of %d), best %.2f ms\n",
              n, m, surface->Image().width(), surface->Image().height(), total / runs, runs, best);
  detach();
  return 0;
}

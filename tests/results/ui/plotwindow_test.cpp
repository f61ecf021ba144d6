// The plot windows on the screen: menus with their access keys and marks,
// the picture kept in the window, and a screenshot of each when
// VELMORA_SHOTS names a folder (for looking at them; nothing is compared).
#include "results/ui/plotwindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPrinterInfo>
#include <QTest>
#include <cstdlib>

#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
#include "mainwin/ui/frmio_all.h"
#include "platform/ui/qtdrawsurface.h"
#include "platform/ui/qtservices.h"
#include "results/lcofiles.h"
#include "results/lcoread.h"
#include "results/plotdata.h"

namespace {

struct PlotWindowUi : vmtest::ResultsFixture {
  std::function<void()> detach = vm::AttachPlotWindows(app, nullptr);
  ~PlotWindowUi() override {
    // The views go before the App they serve.
    std::vector<QPointer<QWidget>> views;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<vm::PlotWindowView*>(w)) views.emplace_back(w);
    for (const auto& w : views) delete w.data();
    detach();
  }
  vm::PlotWindowView* View(const char* window) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->objectName() == window)
        if (auto* v = dynamic_cast<vm::PlotWindowView*>(w); v && v->model()) return v;
    return nullptr;
  }
  void Shot(const char* window, const char* file) {
    const char* folder = std::getenv("VELMORA_SHOTS");
    if (!folder) return;
    QApplication::processEvents();
    View(window)->grab().save(QString(folder) + "/" + file);
  }
  void ReadLightCurve() {
    std::string t = vmtest::LcoHeader(1);
    for (int k = 0; k <= 150; ++k) {
      const double p = -0.25 + k * 0.01;
      double d = p - std::floor(p + 0.5), e = p - 0.5 - std::floor(p);
      const double light = 1 - 0.5 * std::exp(-d * d / 0.0025) - 0.25 * std::exp(-e * e / 0.0025);
      t += vmtest::LightRow(2450000 + p, p, light) + "\n";
    }
    dir.write("model.lco", t + vmtest::LcoTail());
    app.s.files.LCOFileName = "model.lco";
    vm::ReadLCO(app);
  }
  void ReadVelocities() {
    std::string t = vmtest::LcoHeader(2);
    for (int k = 0; k <= 100; ++k) {
      const double p = k * 0.01, s = std::sin(2 * M_PI * p);
      t += vmtest::RVRow(2450000 + p, p, -20 + 80 * s, -20 - 120 * s) + "\n";
    }
    dir.write("rv.lco", t + vmtest::LcoTail());
    app.s.files.LCOFileName = "rv.lco";
    vm::ReadLCO(app);
  }
};

}  // namespace

TEST_F(PlotWindowUi, LightCurveWindowShowsItsPictureAndMenus) {
  ReadLightCurve();
  dir.write("obs.csv", "0.02,0.62\n0.1,0.97\n0.25,1.0\n0.48,0.8\n0.52,0.78\n0.75,1.01\n0.98,0.55\n");
  app.s.files.LCDataFileName = "obs.csv";
  ASSERT_TRUE(vm::LoadLCDataFile(app));
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0];
  vm::PlotWindowView* v = View(vm::kPlotLC);
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->windowTitle(), "model.lco");
  // The menu bar: captions with their access keys, the colour submenu.
  QStringList top;
  for (QAction* a : v->menuBar()->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"&File", "&Plot", "&Options", "&Print", "&Help"}));
  ASSERT_NE(v->action("Black"), nullptr);
  EXPECT_EQ(v->action("Black")->text(), "Blac&k");
  EXPECT_EQ(v->action("Exit")->text(), "E&xit");
  EXPECT_TRUE(v->action("CurveandData")->isChecked() || app.s.plot.PlotContent == 3);
  // The model's marks reach the menu: choosing Green marks it only.
  v->action("Green")->trigger();
  EXPECT_TRUE(v->action("Green")->isChecked());
  EXPECT_FALSE(v->action("Black")->isChecked());
  v->action("GridLines")->trigger();
  EXPECT_TRUE(v->action("GridLines")->isChecked());
  // The picture is the window's: red dots over a green curve.
  QApplication::processEvents();
  const QImage img = v->canvas()->grab().toImage();
  bool red = false, green = false;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      red = red || img.pixel(x, y) == qRgb(255, 0, 0);
      green = green || img.pixel(x, y) == qRgb(0, 255, 0);
    }
  EXPECT_TRUE(red);
  EXPECT_TRUE(green);
  // Labels placed by code, in the canvas.
  auto* phase = v->canvas()->findChild<QLabel*>("Label4");
  ASSERT_NE(phase, nullptr);
  EXPECT_EQ(phase->text(), "Phase");
  EXPECT_EQ(v->canvas()->findChild<QLabel*>("Label9")->text(), "model.lco");
  Shot(vm::kPlotLC, "plotlc.png");
}

TEST_F(PlotWindowUi, RadialVelocityWindowWithRings) {
  ReadVelocities();
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown[0];
  dir.write("rv1.csv", "0.1,30\n0.3,55\n0.6,-70\n0.85,-95\n");
  dir.write("rv2.csv", "0.15,-95\n0.4,50\n0.7,95\n");
  app.s.files.RVDataFileName = {"", "rv1.csv", "rv2.csv"};
  for (vm::int16 j : {1, 2}) {
    app.s.RVDataSet = j;
    ASSERT_TRUE(vm::LoadRVDataFile(app));
  }
  app.Act("frmPlotRV.GridLines");
  vm::PlotWindowView* v = View(vm::kPlotRV);
  ASSERT_NE(v, nullptr);
  EXPECT_EQ(v->action("PlotColour"), nullptr);
  EXPECT_EQ(v->action("LoadRV2Data")->text(), "Load RV2 Data Points ...");
  EXPECT_EQ(v->canvas()->findChild<QLabel*>("Label5")->text(), " 100.0");
  EXPECT_EQ(v->canvas()->findChild<QLabel*>("Label6")->text(), "0");
  Shot(vm::kPlotRV, "plotrv.png");
  // A resize keeps the window drawn at its new size.
  v->resize(v->width() + 100, v->height() + 60);
  QApplication::processEvents();
  auto* s = dynamic_cast<vm::QtDrawSurface*>(app.Form(vm::kPlotRV).surface.get());
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Image().size(), v->canvas()->size());
}

// With no printer the window says so and goes on.
TEST_F(PlotWindowUi, PrintWithoutAPrinterSaysSo) {
  ReadLightCurve();
  vm::QtPrintService printService(msgs);
  app.printer = &printService;
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed here";
  msgs.shown.clear();
  View(vm::kPlotLC)->action("Print")->trigger();
  EXPECT_EQ(msgs.shown, (std::vector<std::string>{"Sorry, no printer is available, so the window cannot be printed."}));
}

namespace {

// Counts the raises of a window (each sends it a z-order change).
struct RaiseCounter : QObject {
  int raises = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::ZOrderChange) ++raises;
    return false;
  }
};

}  // namespace

// Exit hides the window, and the activation that follows the hide (as
// without a window manager) does not show it again.
TEST_F(PlotWindowUi, ExitHidesTheWindow) {
  ReadLightCurve();
  vm::PlotWindowView* v = View(vm::kPlotLC);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  v->action("Exit")->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(v->isVisible());
  app.Act("frmPlotLC.Form.GotFocus");
  QApplication::processEvents();
  EXPECT_FALSE(v->isVisible());
  // Until the user reads an output again.
  ReadLightCurve();
  QApplication::processEvents();
  EXPECT_TRUE(v->isVisible());
}

// The chooser opened from the plot window's menu stays in front: the plot
// window's activation when its menu closes redraws it without raising it.
TEST_F(PlotWindowUi, ChooserOpenedFromTheMenuStaysInFront) {
  vm::AttachChooserView(app);
  struct CloseChooser {
    vm::App& app;
    ~CloseChooser() {
      vm::CloseChooser(app);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
  } closeChooser{app};
  ReadLightCurve();
  vm::PlotWindowView* v = View(vm::kPlotLC);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(v));
  RaiseCounter counter;
  v->installEventFilter(&counter);
  v->action("LoadLCData")->trigger();
  vm::FrmIOAll* c = vm::ChooserView(app);
  ASSERT_NE(c, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(c));
  app.s.plot.JoinPoints = 0;
  v->activateWindow();
  if (!QTest::qWaitForWindowActive(v, 2000)) GTEST_SKIP() << "this platform does not activate windows";
  QApplication::processEvents();
  EXPECT_EQ(app.s.plot.JoinPoints, vm::kTrue);  // its GotFocus ran and redrew
  EXPECT_EQ(counter.raises, 0);
  EXPECT_TRUE(c->isVisible());
  v->removeEventFilter(&counter);
}

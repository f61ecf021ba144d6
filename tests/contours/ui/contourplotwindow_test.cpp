// The contour plot window on screen (offscreen platform): its first display
// draws into the kept picture, the mouse read-out and pointer follow the
// box, a size change redraws, Print goes to the print service.
#include "contours/ui/contourplotwindow.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMenuBar>
#include <QTest>
#include <cstdlib>

#include "../contourfixture.h"
#include "contours/contourplot.h"
#include "platform/ui/qtdrawsurface.h"
#include "platform/ui/qtservices.h"

using namespace vm;

namespace {

struct ContourPlotWindow : vmtest::ContourFixture, ::testing::Test {
  std::function<void()> detach;
  ContourPlotWindow() {
    InstallContourPlot(app);
    detach = AttachContourPlotWindow(app, nullptr);
    ContourSetup& c = app.s.contour;
    c.ContourParamNames = {"", "Mass ratio", "Inclination", "Temp, T2", "Omega1"};
    c.ContourXParam = 1, c.ContourXMin = 0.3, c.ContourXMax = 0.5, c.ContourM = 5;
    c.ContourYParam = 2, c.ContourYMin = 60, c.ContourYMax = 80, c.ContourN = 5;
    c.ContourDataPresent = kTrue;
    // A bowl with its floor at (0.4, 70).
    for (int i = 0; i < 5; ++i)
      for (int j = 0; j < 5; ++j) {
        const double x = 0.3 + 0.05 * i, y = 60 + 5.0 * j;
        app.s.contourGrid.ContourWres[static_cast<size_t>(i)][static_cast<size_t>(j)] =
            1 + 400 * (x - 0.4) * (x - 0.4) + 0.01 * (y - 70) * (y - 70);
        app.s.contourGrid.ContourFlag[static_cast<size_t>(i)][static_cast<size_t>(j)] = 0;
      }
    app.s.contourGrid.MinContour = 1, app.s.contourGrid.MaxContour = 4, app.s.contourGrid.ContourDecimals = 2;
    app.s.files.ContourDataFileName = "bowl.txt";
    SetupForm().SetText("Text8", "15");
  }
  ~ContourPlotWindow() override {
    detach();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<ContourPlotView*>(w)) delete w;
  }
  ContourPlotView* View() {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* v = qobject_cast<ContourPlotView*>(w); v && v->model()) return v;
    return nullptr;
  }
};

TEST_F(ContourPlotWindow, TheFirstDisplayDrawsAndTheReadOutFollowsTheMouse) {
  PlotContoursClick(app);
  ContourPlotView* v = View();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_EQ(v->windowTitle().toStdString(), "Plot Contours - bowl.txt");
  // The frame's corner is black and the box is white inside, in the kept picture.
  const QImage& img = v->canvas()->surface()->Image();
  const auto& g = app.s.contourGrid;
  const int left = ScreenTwipsToPixels(static_cast<int>(g.ContourPlotLeft));
  const int top = ScreenTwipsToPixels(static_cast<int>(g.ContourPlotTop));
  EXPECT_EQ(QColor(img.pixel(left, top)), QColor(Qt::black));
  // Colours, then a point inside the box under the mouse.
  app.Form(kContourPlotForm).Press("Command3");
  const QPoint mid((left + ScreenTwipsToPixels(static_cast<int>(g.ContourPlotRight))) / 2,
                   (top + ScreenTwipsToPixels(static_cast<int>(g.ContourPlotBottom))) / 2);
  QTest::mouseMove(v->canvas(), mid);
  QMouseEvent move(QEvent::MouseMove, QPointF(mid), QPointF(v->canvas()->mapToGlobal(mid)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(v->canvas(), &move);
  EXPECT_EQ(v->canvas()->cursor().shape(), Qt::CrossCursor);
  EXPECT_NE(app.Form(kContourPlotForm).Label("Label15").caption, "");
  EXPECT_EQ(v->label("Label19")->text().toStdString(), "Mass ratio");
  EXPECT_EQ(v->label("Label15")->text().toStdString(), app.Form(kContourPlotForm).Label("Label15").caption);
  // The outer height the frame places the bottom rows from is the drawing
  // area and the window's frame only: the Print bar, which the design does
  // not have, is left out, so the rows keep their room above the bottom edge.
  const auto* qs = v->canvas()->surface().get();
  EXPECT_NEAR(qs->Height() / TwipsPerPixel() - v->canvas()->height(), qs->FrameExtra().height(), 1);
  EXPECT_NEAR(v->canvas()->height() - v->textBox("Text2")->geometry().y(),
              ScreenTwipsToPixels(840) - qs->FrameExtra().height(), 1);
  if (const char* dir = std::getenv("VELMORA_SHOTS")) v->grab().save(QString(dir) + "/contourplot.png");
}

TEST_F(ContourPlotWindow, ASizeChangeRedrawsWithTenLevelsAndPrintGoesToThePrinter) {
  PlotContoursClick(app);
  ContourPlotView* v = View();
  ASSERT_NE(v, nullptr);
  app.s.contourGrid.ContourLineCount = 3;
  v->resize(v->width() - 100, v->height() - 60);
  QApplication::processEvents();
  EXPECT_EQ(app.s.contourGrid.ContourLineCount, 10);
  EXPECT_NEAR(app.s.contourGrid.ContourPlotRight,
              ScreenPixelsToTwips(v->canvas()->width()) - 415, 1);
  QAction* print = v->findChild<QMenuBar*>()->actions().at(0);
  print->trigger();
  ASSERT_EQ(printer.printed.size(), 1u);
  EXPECT_EQ(printer.printed[0], kContourPlotForm);
}

TEST_F(ContourPlotWindow, TheRowsBelowTheBoxStandWhollyInsideTheDrawingAreaBelowTheMenu) {
  PlotContoursClick(app);
  ContourPlotView* v = View();
  ASSERT_NE(v, nullptr);
  QApplication::processEvents();
  // The frame places them from the window's outer height; the Print menu
  // bar takes its room from above the drawing area, not from these rows.
  const int bottom = v->canvas()->height();
  // The outer height exceeds the drawing area by the title bar and borders
  // alone (where the window system tells them).
  const auto& surface = *v->canvas()->surface();
  if (const int frame = v->frameGeometry().height() - v->height(); frame > 0) {
    EXPECT_NEAR(surface.Height() - surface.ScaleHeight(), ScreenPixelsToTwips(frame), 1);
  }
  for (const char* name : {"Label1", "Label3", "Label6", "Label7", "Text1", "Label8", "Text2", "Label9", "Text3",
                           "Command1", "Command2", "Command3", "Label19", "Label10", "Label12", "Label18",
                           "Label11", "Label13", "Label14", "Label15"}) {
    const QWidget* w = v->canvas()->findChild<QWidget*>(name);
    ASSERT_NE(w, nullptr) << name;
    EXPECT_LE(w->geometry().bottom(), bottom - 1) << name;
  }
  // Nor do they reach into the box.
  EXPECT_GT(v->canvas()->findChild<QWidget*>("Text1")->y(),
            ScreenTwipsToPixels(static_cast<int>(app.s.contourGrid.ContourPlotBottom)));
}

}  // namespace

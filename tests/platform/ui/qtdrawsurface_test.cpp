#include "platform/ui/qtdrawsurface.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>

#include "platform/ui/qtservices.h"

using vm::QtDrawSurface;
using vm::SurfaceCanvas;

namespace {

struct Window {
  QWidget top;
  std::shared_ptr<QtDrawSurface> surface = std::make_shared<QtDrawSurface>(&top);
  SurfaceCanvas* canvas;
  Window() {
    auto* lay = new QVBoxLayout(&top);
    lay->setContentsMargins(0, 0, 0, 0);
    canvas = new SurfaceCanvas(surface, &top);
    lay->addWidget(canvas);
    top.resize(200, 150);
    top.show();
    QApplication::processEvents();
  }
  QRgb At(double xTwips, double yTwips) {
    const double t = vm::TwipsPerPixel();
    return surface->Image().pixel(static_cast<int>(std::floor(xTwips / t + 0.5)),
                                  static_cast<int>(std::floor(yTwips / t + 0.5)));
  }
};

constexpr QRgb kWhitePx = 0xFFFFFFFF;

}  // namespace

// The picture is kept: what was drawn stays through repaints and size
// changes until the next Clear; colours take red from the low byte.
TEST(QtDrawSurface, KeepsItsPictureAndUsesTheLowByteForRed) {
  Window w;
  vm::QtDrawSurface& s = *w.surface;
  const double t = vm::TwipsPerPixel();
  EXPECT_NEAR(s.ScaleWidth(), w.canvas->width() * t, 1e-9);
  EXPECT_GE(s.Width(), s.ScaleWidth());
  s.SetBackColour(0xFFFFFF);
  s.Clear();
  s.SetForeColour(0x0000FF);  // red
  s.Line(10 * t, 10 * t, 60 * t, 10 * t);
  s.SetForeColour(0xFF0000);  // blue
  s.Point(20 * t, 30 * t);
  s.LineTo(20 * t, 60 * t);
  EXPECT_EQ(w.At(30 * t, 10 * t), qRgb(255, 0, 0));
  EXPECT_EQ(w.At(20 * t, 45 * t), qRgb(0, 0, 255));
  EXPECT_EQ(w.At(100 * t, 100 * t), kWhitePx);
  // A repaint shows the image and draws nothing anew.
  w.canvas->repaint();
  QApplication::processEvents();
  EXPECT_EQ(w.At(30 * t, 10 * t), qRgb(255, 0, 0));
  const QImage shown = w.canvas->grab().toImage();
  EXPECT_EQ(shown.pixel(30, 10), qRgb(255, 0, 0));
  // A larger window keeps the picture; the new part is in the back colour.
  w.top.resize(300, 250);
  QApplication::processEvents();
  EXPECT_EQ(w.surface->Image().width(), w.canvas->width());
  EXPECT_EQ(w.At(30 * t, 10 * t), qRgb(255, 0, 0));
  EXPECT_EQ(w.At(280 * t, 200 * t), kWhitePx);
  s.Clear();
  EXPECT_EQ(w.At(30 * t, 10 * t), kWhitePx);
}

// Circles are outlines; one smaller than a pixel still leaves its pixel.
TEST(QtDrawSurface, CirclesAreOutlinesAndTinyOnesLeaveAPixel) {
  Window w;
  vm::QtDrawSurface& s = *w.surface;
  const double t = vm::TwipsPerPixel();
  s.Clear();
  s.SetForeColour(0x000000);
  s.Circle(50 * t, 50 * t, 10 * t);
  EXPECT_EQ(w.At(60 * t, 50 * t), qRgb(0, 0, 0));
  EXPECT_EQ(w.At(50 * t, 50 * t), kWhitePx);  // not filled
  s.Circle(100 * t, 40 * t, 0.2f * t);
  EXPECT_EQ(w.At(100 * t, 40 * t), qRgb(0, 0, 0));
}

// Labels placed by code move in twips and keep the other coordinate.
TEST(QtDrawSurface, LabelsArePlacedInTwips) {
  Window w;
  auto* l = new QLabel("0.5", w.canvas);
  const double t = vm::TwipsPerPixel();
  w.surface->AddLabel("Label2", l, 10 * t, 20 * t);
  EXPECT_EQ(l->pos(), QPoint(10, 20));
  w.surface->SetLabelTop("Label2", 70 * t);
  EXPECT_EQ(l->pos(), QPoint(10, 70));
  w.surface->SetLabelLeft("Label2", 33 * t);
  EXPECT_EQ(l->pos(), QPoint(33, 70));
  // The outer width set in twips.
  w.surface->SetWidth(250 * t);
  EXPECT_NEAR(w.surface->Width(), 250 * t, t);
}

// Rings are discs out to the largest radius; held back and filled from the
// last, they give the picture of painting each in turn over the others, and
// a line drawn after them lies over them.
TEST(QtDrawSurface, RingsPaintDiscsWhereTheLastOneWins) {
  Window w;
  vm::QtDrawSurface& s = *w.surface;
  const double t = vm::TwipsPerPixel();
  s.SetBackColour(0xFFFFFF);
  s.Clear();
  struct D { double x, y; uint32_t c; };
  const D discs[] = {{600, 600, 0x0000FF}, {700, 600, 0x00FF00}, {650, 700, 0xFF0000}, {1500, 900, 0x000000}};
  for (const D& d : discs) {
    s.SetForeColour(d.c);
    s.Rings(static_cast<float>(d.x), static_cast<float>(d.y), 1, 100);
  }
  s.SetForeColour(0x00FFFF);
  s.Line(0, 1500, 2000, 1500);
  // The expected picture: each disc painted over the ones before it.
  QImage want(s.Image().size(), QImage::Format_RGB32);
  want.fill(Qt::white);
  const int r = static_cast<int>(std::floor(100 / t + 0.5));
  for (const D& d : discs) {
    const int cx = static_cast<int>(std::floor(d.x / t + 0.5)), cy = static_cast<int>(std::floor(d.y / t + 0.5));
    for (int dy = -r; dy <= r; ++dy) {
      const int hw = static_cast<int>(std::floor(std::sqrt(double(r * r - dy * dy)) + 0.5));
      for (int x = cx - hw; x <= cx + hw; ++x)
        if (x >= 0 && x < want.width() && cy + dy >= 0 && cy + dy < want.height())
          want.setPixel(x, cy + dy, vm::ToQColor(d.c).rgb());
    }
  }
  const QImage& got = s.Image();
  int differing = 0;
  for (int y = 0; y < got.height(); ++y)
    for (int x = 0; x < got.width(); ++x) {
      if (y == static_cast<int>(std::floor(1500 / t + 0.5))) continue;  // the line's row
      if (got.pixel(x, y) != want.pixel(x, y)) ++differing;
    }
  EXPECT_EQ(differing, 0);
  EXPECT_EQ(w.At(650, 700), 0xFF0000FFu);  // blue, painted last over red and green
  EXPECT_EQ(w.At(1000, 1500), 0xFFFFFF00u);  // the line
  // A clear drops discs not yet painted.
  s.SetForeColour(0x0000FF);
  s.Rings(300, 300, 1, 100);
  s.Clear();
  EXPECT_EQ(w.At(300, 300), kWhitePx);
}

// The drawing surface on the screen: a widget that keeps its picture in an
// image. Drawing calls paint into the image at once; a repaint of the widget
// only shows the image, so an uncovered window shows what was drawn last.
#pragma once
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/drawsurface.h"

class QLabel;

namespace vm {

class QtDrawSurface;

// The inner area of a window that draws. Labels placed by code are its
// children and stand over the picture.
class SurfaceCanvas : public QWidget {
 public:
  SurfaceCanvas(std::shared_ptr<QtDrawSurface> surface, QWidget* parent);
  const std::shared_ptr<QtDrawSurface>& surface() const { return surface_; }
  // After the canvas took a new size (the image is already resized).
  std::function<void()> onResized;

 protected:
  void paintEvent(QPaintEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  std::shared_ptr<QtDrawSurface> surface_;
};

class QtDrawSurface : public DrawSurface {
 public:
  // window: the top-level window whose outer size Width and Height report.
  explicit QtDrawSurface(QWidget* window);
  ~QtDrawSurface() override;
  void AttachCanvas(SurfaceCanvas* canvas);

  double ScaleWidth() const override;
  double ScaleHeight() const override;
  double Width() const override;
  double Height() const override;
  void SetWidth(double twips) override;
  // The window's title bar and borders, in pixels.
  QSize FrameExtra() const;
  // A bar the window's design does not have (a menu bar added for Print):
  // its height is left out of Height, so what code places from the outer
  // height stands where the design puts it.
  void ExcludeFromHeight(QWidget* bar) { excluded_ = bar; }

  // A label of the window that code places; its design place in twips.
  void AddLabel(const std::string& name, QLabel* label, double left, double top);
  QLabel* label(const std::string& name) const;
  // Any other control that code places (boxes, buttons), likewise.
  void AddControl(const std::string& name, QWidget* control, double left, double top);

  // The kept picture, with every drawing call so far painted into it.
  const QImage& Image();
  // The canvas took a new size: the picture keeps what fits, the rest is
  // the back colour.
  void ResizeImage(const QSize& px);

 protected:
  void DoClear(uint32_t back) override;
  void DoLine(float x1, float y1, float x2, float y2, bool fromLast, uint32_t colour) override;
  void DoPoint(float x, float y, uint32_t colour) override;
  void DoCircle(float x, float y, float radius, uint32_t colour) override;
  void DoRings(float x, float y, int r1, int r2, uint32_t colour) override;
  void DoPlaceLabel(const std::string& name, const LabelPlace& place, bool left) override;

 private:
  QPainter& Painter(uint32_t colour);
  QPointer<QWidget> excluded_;
  void EndPainting();
  int Px(double twips) const;
  void Changed();

  QPointer<QWidget> window_;
  QPointer<SurfaceCanvas> canvas_;
  QImage image_;
  std::optional<QPainter> painter_;
  uint32_t penColour_ = 0xFFFFFFFF;
  double twipsPerPixel_;
  bool updatePending_ = false;
  // The last circle drawn, in pixels: a circle that would cover the same
  // pixels again right after it is skipped.
  struct CircleKey {
    int x, y, r;
    uint32_t colour;
    bool operator==(const CircleKey&) const = default;
  };
  std::optional<CircleKey> lastCircle_;
  // Discs of Rings not yet in the image (see DoRings).
  struct Disc {
    int x, y, r;
    QRgb rgb;
  };
  std::vector<Disc> pendingDiscs_;
  void FlushDiscs();
  std::map<std::string, QPointer<QWidget>> labels_;
};

}  // namespace vm

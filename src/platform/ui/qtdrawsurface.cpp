#include "platform/ui/qtdrawsurface.h"

#include <QLabel>
#include <QPaintEvent>
#include <QResizeEvent>
#include <QStyle>
#include <cmath>

#include "platform/ui/qtservices.h"

namespace vm {

SurfaceCanvas::SurfaceCanvas(std::shared_ptr<QtDrawSurface> surface, QWidget* parent)
    : QWidget(parent), surface_(std::move(surface)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  surface_->AttachCanvas(this);
}

void SurfaceCanvas::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  p.drawImage(e->rect().topLeft(), surface_->Image(), e->rect());
}

void SurfaceCanvas::resizeEvent(QResizeEvent* e) {
  surface_->ResizeImage(e->size());
  QWidget::resizeEvent(e);
  if (onResized) onResized();
}

// ---------------------------------------------------------------------------

QtDrawSurface::QtDrawSurface(QWidget* window) : window_(window), twipsPerPixel_(TwipsPerPixel()) {
  image_ = QImage(1, 1, QImage::Format_RGB32);
  image_.fill(ToQColor(BackColour()));
}

QtDrawSurface::~QtDrawSurface() { EndPainting(); }

void QtDrawSurface::AttachCanvas(SurfaceCanvas* canvas) { canvas_ = canvas; }

int QtDrawSurface::Px(double twips) const {
  // Far outside any window (or not a number): kept to a range that the
  // toolkit draws and converts safely.
  const double px = std::floor(twips / twipsPerPixel_ + 0.5);
  if (!(px > -1e6)) return -1000000;
  if (px > 1e6) return 1000000;
  return static_cast<int>(px);
}

double QtDrawSurface::ScaleWidth() const { return canvas_ ? canvas_->width() * twipsPerPixel_ : image_.width() * twipsPerPixel_; }
double QtDrawSurface::ScaleHeight() const {
  return canvas_ ? canvas_->height() * twipsPerPixel_ : image_.height() * twipsPerPixel_;
}
QSize QtDrawSurface::FrameExtra() const {
  if (!window_) return {0, 0};
  QSize extra = window_->frameGeometry().size() - window_->size();
  // Before the window system has framed the window (or without a window
  // manager) the frame is not known: the style's title bar and border stand in.
  if (extra.height() <= 0) {
    const int border = window_->style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    extra = QSize(2 * border, window_->style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * border);
  }
  return extra;
}

double QtDrawSurface::Width() const {
  return window_ ? (window_->width() + FrameExtra().width()) * twipsPerPixel_ : ScaleWidth();
}
double QtDrawSurface::Height() const {
  return window_ ? (window_->height() + FrameExtra().height()) * twipsPerPixel_ : ScaleHeight();
}

void QtDrawSurface::SetWidth(double twips) {
  if (!window_) return;
  window_->resize(std::max(1, Px(twips) - FrameExtra().width()), window_->height());
}

void QtDrawSurface::AddLabel(const std::string& name, QLabel* label, double left, double top) {
  labels_[name] = label;
  label->move(Px(left), Px(top));
}

QLabel* QtDrawSurface::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second.data();
}

void QtDrawSurface::DoPlaceLabel(const std::string& name, const LabelPlace& place, bool left) {
  QLabel* l = label(name);
  if (!l) return;
  if (left) l->move(Px(place.left), l->y());
  else l->move(l->x(), Px(place.top));
}

QPainter& QtDrawSurface::Painter(uint32_t colour) {
  if (!painter_) {
    painter_.emplace(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setBrush(Qt::NoBrush);
    penColour_ = 0xFFFFFFFF;
  }
  if (colour != penColour_) {
    // A solid pen one pixel wide.
    QPen pen(ToQColor(colour));
    pen.setWidth(0);
    painter_->setPen(pen);
    penColour_ = colour;
  }
  return *painter_;
}

void QtDrawSurface::EndPainting() {
  if (painter_) painter_.reset();
}

const QImage& QtDrawSurface::Image() {
  EndPainting();
  updatePending_ = false;
  return image_;
}

void QtDrawSurface::Changed() {
  if (updatePending_ || !canvas_) return;
  updatePending_ = true;
  canvas_->update();
}

void QtDrawSurface::ResizeImage(const QSize& px) {
  const QSize size(std::max(1, px.width()), std::max(1, px.height()));
  if (size == image_.size()) return;
  EndPainting();
  QImage next(size, QImage::Format_RGB32);
  next.fill(ToQColor(BackColour()));
  {
    QPainter p(&next);
    p.drawImage(0, 0, image_);
  }
  image_ = std::move(next);
  lastCircle_.reset();
}

void QtDrawSurface::DoClear(uint32_t back) {
  QPainter& p = Painter(back);
  p.setCompositionMode(QPainter::CompositionMode_Source);
  p.fillRect(image_.rect(), ToQColor(back));
  p.setCompositionMode(QPainter::CompositionMode_SourceOver);
  lastCircle_.reset();
  Changed();
}

void QtDrawSurface::DoLine(float x1, float y1, float x2, float y2, bool fromLast, uint32_t colour) {
  (void)fromLast;
  Painter(colour).drawLine(QPoint(Px(x1), Px(y1)), QPoint(Px(x2), Px(y2)));
  lastCircle_.reset();
  Changed();
}

void QtDrawSurface::DoPoint(float x, float y, uint32_t colour) {
  Painter(colour).drawPoint(Px(x), Px(y));
  lastCircle_.reset();
  Changed();
}

void QtDrawSurface::DoCircle(float x, float y, float radius, uint32_t colour) {
  const CircleKey key{Px(x), Px(y), Px(std::fabs(radius)), colour};
  if (lastCircle_ && *lastCircle_ == key) return;  // the same pixels again
  lastCircle_ = key;
  QPainter& p = Painter(colour);
  // A circle smaller than a pixel still leaves its pixel.
  if (key.r < 1) p.drawPoint(key.x, key.y);
  else p.drawEllipse(QPoint(key.x, key.y), key.r, key.r);
  Changed();
}

}  // namespace vm

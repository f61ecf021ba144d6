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
  if (!window_) return ScaleHeight();
  const int bar = excluded_ ? excluded_->height() : 0;
  return (window_->height() + FrameExtra().height() - bar) * twipsPerPixel_;
}

void QtDrawSurface::SetWidth(double twips) {
  if (!window_) return;
  window_->resize(std::max(1, Px(twips) - FrameExtra().width()), window_->height());
}

void QtDrawSurface::AddLabel(const std::string& name, QLabel* label, double left, double top) {
  AddControl(name, label, left, top);
}

void QtDrawSurface::AddControl(const std::string& name, QWidget* control, double left, double top) {
  labels_[name] = control;
  control->move(Px(left), Px(top));
}

QLabel* QtDrawSurface::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : qobject_cast<QLabel*>(it->second.data());
}

void QtDrawSurface::DoPlaceLabel(const std::string& name, const LabelPlace& place, bool left) {
  auto it = labels_.find(name);
  QWidget* l = it == labels_.end() ? nullptr : it->second.data();
  if (!l) return;
  if (left) l->move(Px(place.left), l->y());
  else l->move(l->x(), Px(place.top));
}

QPainter& QtDrawSurface::Painter(uint32_t colour) {
  FlushDiscs();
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
  FlushDiscs();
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
  FlushDiscs();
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
  pendingDiscs_.clear();  // the clear covers them all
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

// Outlines one twip apart are closer than a pixel, so together they cover
// the disc out to the largest radius (the smallest ring's hole is below a
// pixel). The colour map paints hundreds of thousands of such discs, each
// over most of the one before, so they are kept until something else is
// drawn or the picture is shown, and then filled from the last to the first,
// each only where no later disc has painted: the same picture, with every
// pixel written once.
void QtDrawSurface::DoRings(float x, float y, int r1, int r2, uint32_t colour) {
  if (r2 < r1) return;
  lastCircle_.reset();
  pendingDiscs_.push_back({Px(x), Px(y), std::max(0, Px(std::abs(r2))), ToQColor(colour).rgb()});
  Changed();
}

void QtDrawSurface::FlushDiscs() {
  if (pendingDiscs_.empty()) return;
  EndPainting();
  const int w = image_.width(), h = image_.height();
  // Per row of the image, the sorted disjoint runs [from, to] already painted.
  std::vector<std::vector<std::pair<int, int>>> done(static_cast<size_t>(h));
  for (auto& runs : done) runs.reserve(4);
  std::vector<int> half;
  int halfFor = -1;
  for (auto it = pendingDiscs_.rbegin(); it != pendingDiscs_.rend(); ++it) {
    const Disc& d = *it;
    if (d.r != halfFor) {
      half.assign(static_cast<size_t>(d.r) + 1, 0);
      for (int dy = 0; dy <= d.r; ++dy)
        half[static_cast<size_t>(dy)] = static_cast<int>(
            std::floor(std::sqrt(static_cast<double>(d.r) * d.r - static_cast<double>(dy) * dy) + 0.5));
      halfFor = d.r;
    }
    for (int dy = -d.r; dy <= d.r; ++dy) {
      const int row = d.y + dy;
      if (row < 0 || row >= h) continue;
      const int hw = half[static_cast<size_t>(std::abs(dy))];
      const int from = std::max(0, d.x - hw), to = std::min(w - 1, d.x + hw);
      if (from > to) continue;
      auto& runs = done[static_cast<size_t>(row)];
      // Mostly a later disc has painted the whole row already.
      if (!runs.empty() && runs.front().first <= from && runs.front().second >= to) continue;
      auto* line = reinterpret_cast<QRgb*>(image_.scanLine(row));
      // Paint the gaps of [from, to] between the runs, then merge it in.
      int at = from;
      size_t first = runs.size(), last = 0;
      for (size_t k = 0; k < runs.size() && runs[k].first <= to + 1; ++k) {
        if (runs[k].second < from - 1) continue;
        if (first == runs.size()) first = k;
        last = k;
        if (runs[k].first > at) std::fill(line + at, line + runs[k].first, d.rgb);
        at = std::max(at, runs[k].second + 1);
      }
      if (at <= to) std::fill(line + at, line + to + 1, d.rgb);
      if (first == runs.size()) {
        auto pos = std::lower_bound(runs.begin(), runs.end(), std::make_pair(from, to));
        runs.insert(pos, {from, to});
      } else {
        const int a = std::min(from, runs[first].first), b = std::max(to, runs[last].second);
        runs.erase(runs.begin() + static_cast<long>(first) + 1, runs.begin() + static_cast<long>(last) + 1);
        runs[first] = {a, b};
      }
    }
  }
  pendingDiscs_.clear();
}

}  // namespace vm

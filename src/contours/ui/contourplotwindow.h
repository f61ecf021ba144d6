// The contour plot window on the screen: a view of frmPlotContours whose
// whole inner area is a drawing surface over a kept image, with its boxes,
// buttons and labels standing on the picture where the frame places them.
#pragma once
#include <QSize>
#include <functional>
#include <memory>

#include "mainwin/ui/formwindows.h"

namespace vm {

class QtDrawSurface;
class SurfaceCanvas;

class ContourPlotView : public FormWindow {
  Q_OBJECT
 public:
  ContourPlotView(App& app, FormModel& model, QWidget* owner);
  SurfaceCanvas* canvas() const { return canvas_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::shared_ptr<QtDrawSurface> surface_;
  SurfaceCanvas* canvas_ = nullptr;
  QSize drawnSize_;
};

// Creates the view whenever frmPlotContours's model is created. Returns
// what stops that again.
std::function<void()> AttachContourPlotWindow(App& app, QWidget* owner);

}  // namespace vm

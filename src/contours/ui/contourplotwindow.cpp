/*
 * Puts the contour plot form on the screen as a canvas that shares one drawing surface with the
 * model, with the controls laid over the picture. The constructor builds surface, canvas and
 * controls in that order and then fills them from the model; afterwards canvas resizes and mouse
 * moves are handed to the contour code. A listener on form creation makes the view, and it holds
 * the app and owner without owning them, so it has to be removed while both still exist.
 */
#include "contours/ui/contourplotwindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "contours/contourplot.h"
#include "platform/ui/qtdrawsurface.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

// The controls' first places are where the frame puts them in a window of
// the design height.
constexpr int kWidth = kContourPlotWidth, kHeight = kContourPlotHeight;

struct Place {
  const char* name;
  char kind;  // 'L' label, 'B' bordered label, 'T' text box, 'C' button
  int left, top, width, height;
};
// Places are in twips from the canvas's top left. Those written from kHeight are distances up from
// the bottom of the design height, so Text1 starts 1200 twips above it.
const Place kPlaces[] = {
    {"Label1", 'L', 400, kHeight - 1500, 615, 255},   {"Label2", 'L', 4800, kHeight - 1500, 615, 255},
    {"Label3", 'L', 10900, kHeight - 1500, 615, 255}, {"Label4", 'L', 0, 250, 615, 255},
    {"Label5", 'L', 0, kHeight / 2, 615, 255},        {"Label6", 'L', 0, kHeight - 1800, 615, 255},
    {"Label7", 'L', 120, kHeight - 1200, 1155, 255},  {"Text1", 'T', 1320, kHeight - 1200, 975, 285},
    {"Label8", 'L', 120, kHeight - 840, 1155, 255},   {"Text2", 'T', 1320, kHeight - 840, 975, 285},
    {"Label9", 'L', 2400, kHeight - 1200, 1455, 255}, {"Text3", 'T', 2400, kHeight - 900, 495, 285},
    {"Command2", 'C', 3000, kHeight - 900, 735, 315}, {"Command1", 'C', 3840, kHeight - 1260, 1095, 315},
    {"Command3", 'C', 3840, kHeight - 900, 1095, 315}, {"Label19", 'L', 5160, kHeight - 1200, 1215, 255},
    {"Label10", 'L', 5160, kHeight - 900, 195, 255},  {"Label12", 'B', 5400, kHeight - 900, 975, 255},
    {"Label18", 'L', 6480, kHeight - 1200, 1215, 255}, {"Label11", 'L', 6480, kHeight - 900, 195, 255},
    {"Label13", 'B', 6720, kHeight - 900, 975, 255},  {"Label14", 'L', 7800, kHeight - 1200, 1335, 255},
    {"Label15", 'B', 7800, kHeight - 900, 1335, 255},
};


}  // namespace

ContourPlotView::ContourPlotView(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  // A sizable border, no minimize and no maximize button.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  addMenuBar(lay, {"Print"});

  surface_ = std::make_shared<QtDrawSurface>(this);
  canvas_ = new SurfaceCanvas(surface_, this);
  canvas_->setObjectName("canvas");
  // Without tracking, Qt reports moves only while a button is held, and eventFilter would miss a
  // pointer that is merely passing over.
  canvas_->setMouseTracking(true);
  canvas_->installEventFilter(this);
  lay->addWidget(canvas_);
  model.surface = surface_;
  // The menu bar is looked up among the window's children, so addMenuBar has to come before this.
  surface_->ExcludeFromHeight(findChild<QMenuBar*>());

  for (const Place& p : kPlaces) {
    QWidget* w = nullptr;
    if (p.kind == 'T') w = addText(p.name);
    else if (p.kind == 'C') w = addButton(p.name);
    else {
      QLabel* l = addLabel(p.name);
      if (p.kind == 'B') {
        l->setFrameStyle(QFrame::Box | QFrame::Plain);
        l->setAlignment(Qt::AlignCenter);
      }
      w = l;
    }
    // Reparenting moves a widget to (0, 0) of its new parent, so it has to happen before
    // AddControl is given the place.
    w->setParent(canvas_);
    w->setFixedSize(ScreenTwipsToPixels(p.width), ScreenTwipsToPixels(p.height));
    surface_->AddControl(p.name, w, p.left, p.top);
  }
  resize(ScreenTwipsToPixels(kWidth), ScreenTwipsToPixels(kHeight));
  drawnSize_ = canvas_->size();
  // A real change of the drawing area's size is the window's Resize; the
  // first display draws through "Plot Contours" itself.
  canvas_->onResized = [this] {
    // Three cases are dropped: the model is gone, the window is hidden, or the size is the one
    // already drawn. Storing the new size before the redraw makes a repeated event of the same
    // size end here.
    if (!this->model() || !isVisible() || canvas_->size() == drawnSize_) return;
    drawnSize_ = canvas_->size();
    ContourPlotResize(app_);
  };
  refreshAll();
  if (model.Shown()) show();
}

bool ContourPlotView::eventFilter(QObject* watched, QEvent* e) {
  if (watched == canvas_ && e->type() == QEvent::MouseMove && model()) {
    const auto* m = static_cast<QMouseEvent*>(e);
    const double tpp = TwipsPerPixel();
    // Qt gives the position in pixels and the plot code expects twips: at 15 twips to a pixel, x =
    // 100 is passed on as 1500.
    const bool inside = ContourPlotMouseMove(app_, m->position().x() * tpp, m->position().y() * tpp);
    canvas_->setCursor(inside ? Qt::CrossCursor : Qt::ArrowCursor);
    // False lets the canvas receive the move as well; the filter only looks on.
    return false;
  }
  return FormWindow::eventFilter(watched, e);
}

// The returned function stops further views from being made but leaves an open one alone, as no
// pointer to it is kept here.
std::function<void()> AttachContourPlotWindow(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == kContourPlotForm) new ContourPlotView(app, f, owner);
  });
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

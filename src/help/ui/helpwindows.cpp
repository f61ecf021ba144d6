/*
 * Shows the two help forms as Qt windows and keeps each one in step with its form model.
 * AttachHelpWindows listens for new forms and creates the matching view. Changes in the model
 * arrive through onUpdate and refresh, while the user's moves, drags, keys and closing go back to
 * the model or the application. Models measure the outer frame in twips and widgets the inner area
 * in pixels, so both directions convert. A view must detach from its model before either of them
 * goes away.
 */
#include "help/ui/helpwindows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QPointer>
#include <memory>

#include "help/help.h"
#include "mainwin/ui/formwindows.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

int Px(int twips) { return ScreenTwipsToPixels(twips); }
int Twips(int px) { return ScreenPixelsToTwips(px); }

constexpr Qt::WindowFlags kSizableWithCloseBox =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The windows' font (8.25 point bold), narrowed to the given line height
// where the family at hand is taller.
QFont HelpFont(int maxLinePx = 0) {
  // The loop takes off 0.25 point at a time and stops at 5 points even if the line is still too
  // tall, so at most 13 steps from 8.25. A limit of 0 means no narrowing.
  QFont f = WindowFont(8.25, true, true);
  if (maxLinePx > 0) {
    while (QFontMetrics(f).lineSpacing() > maxLinePx && f.pointSizeF() > 5.0) f.setPointSizeF(f.pointSizeF() - 0.25);
  }
  return f;
}

void PaintWindowColour(QWidget* w) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, p.color(QPalette::Base));
  p.setColor(QPalette::WindowText, p.color(QPalette::Text));
  w->setPalette(p);
}

}  // namespace

// The callback captures this, so detach must clear it before the view dies. The name is copied so
// that the form can still be looked up once the model may be gone.
HelpFormView::HelpFormView(App& app, FormModel& model)
    : QWidget(nullptr, kSizableWithCloseBox), app_(app), model_(&model), formName_(model.name()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(Q(formName_));
  PaintWindowColour(this);
  model_->onUpdate = [this](FormModel::Kind k, const std::string& n) { refresh(k, n); };
  // Already-raised activations belong to the past.
  activations_ = model_->Activations();
}

HelpFormView::~HelpFormView() { detach(); }

void HelpFormView::detach() {
  if (!model_) return;
  // The model may have been destroyed already, so its address is compared with the form registered
  // under the name before it is touched. A second call returns at once, as when the destructor
  // follows closeEvent.
  auto it = app_.forms.find(formName_);
  if (it != app_.forms.end() && it->second.get() == model_) model_->onUpdate = nullptr;
  model_ = nullptr;
}

void HelpFormView::closeEvent(QCloseEvent* e) {
  // The close box destroys the window; the next use creates it from its design.
  detach();
  // Detaching comes first, so no update reaches this view while its form is destroyed.
  app_.DestroyForm(formName_);
  e->accept();
}

// With a border of 60 twips, for example, a frame 6000 wide leaves 5880 inside. The handlers below
// add the same amounts back, so change them together.
QRect HelpFormView::innerRect() const {
  const WindowFrame& f = model_->Frame();
  return QRect(Px(f.left + kBorderTwips), Px(f.top + kBorderTwips + kTitleBarTwips), Px(f.width - 2 * kBorderTwips),
               Px(f.height - 2 * kBorderTwips - kTitleBarTwips));
}

void HelpFormView::refreshWindow() {
  if (!model_) return;
  // setGeometry can call the move and resize handlers at once; the flag keeps them from reporting
  // the model's own change back to it.
  applying_ = true;
  const QRect r = innerRect();
  if (geometry() != r) setGeometry(r);
  applying_ = false;
  if (model_->Shown() != isVisible()) setVisible(model_->Shown());
  // A counter, so an update for another reason doesn't raise the window again.
  if (model_->Activations() != activations_) {
    activations_ = model_->Activations();
    raise();
    activateWindow();
  }
}

void HelpFormView::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  // The comparison is in pixels, so rounding between twips and pixels isn't taken for a drag.
  if (applying_ || !model_ || size() == innerRect().size()) return;
  // The user's drag: the model's Resize runs the window's own rule, which
  // may put the size back.
  model_->Resize(Twips(width()) + 2 * kBorderTwips, Twips(height()) + 2 * kBorderTwips + kTitleBarTwips);
}

void HelpFormView::moveEvent(QMoveEvent* e) {
  QWidget::moveEvent(e);
  if (applying_ || !model_ || geometry().topLeft() == innerRect().topLeft()) return;
  // Start from the current frame so that width and height keep their values.
  WindowFrame f = model_->Frame();
  f.left = Twips(geometry().left()) - kBorderTwips;
  f.top = Twips(geometry().top()) - kBorderTwips - kTitleBarTwips;
  model_->SetFrame(f);
}

void HelpFormView::refresh(FormModel::Kind kind, const std::string& name) {
  (void)name;
  if (!model_) return;
  if (kind == FormModel::Kind::Caption) setWindowTitle(Q(model_->Caption()));
  if (kind == FormModel::Kind::Window) refreshWindow();
}

HelpWindow::HelpWindow(App& app, FormModel& model) : HelpFormView(app, model) {
  const QFont text = HelpFont();
  // Widgets are made only for the labels the model has now; refreshLabel skips a name without one.
  for (const auto& [name, ctl] : model.Labels()) {
    auto* l = new QLabel(this);
    l->setObjectName(Q(name));
    // Plain text keeps Qt from reading a caption as markup.
    l->setTextFormat(Qt::PlainText);
    if (name == "Label0") {
      l->setFont(WindowFont(15.75, true));
      l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    } else {
      l->setFont(text);
      l->setWordWrap(true);
      l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    }
    labels_.emplace_back(name, l);
  }
  setWindowTitle(Q(model.Caption()));
  // The page's rule holds the window at its smallest width; the toolkit
  // need not offer a narrower one.
  setMinimumWidth(Px(HelpPageLayoutConstants().smallestWidth - 2 * kBorderTwips));
  for (const auto& [name, l] : labels_) refreshLabel(name);
  refreshWindow();
}

QLabel* HelpWindow::label(const std::string& name) const {
  for (const auto& [n, l] : labels_)
    if (n == name) return l;
  return nullptr;
}

void HelpWindow::refresh(FormModel::Kind kind, const std::string& name) {
  if (kind == FormModel::Kind::Label)
    refreshLabel(name);
  else
    HelpFormView::refresh(kind, name);
}

void HelpWindow::refreshLabel(const std::string& name) {
  QLabel* l = label(name);
  if (!l || !model_) return;
  const LabelCtl& c = model_->Label(name);
  l->setText(Q(c.caption));
  // The label shows only what fits within its own height.
  l->setGeometry(Px(c.left), Px(c.top), Px(c.width), Px(c.height));
  if (name == "Label0") {
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, ToQColor(0x0000C0));
    l->setPalette(p);
  }
  l->setVisible(c.visible);
}

IndivHelpWindow::IndivHelpWindow(App& app, FormModel& model) : HelpFormView(app, model) {
  // At least 1 pixel, because HelpFont takes 0 as no limit. The fallback of 210 twips is 14 pixels
  // at 96 dpi.
  const int linePx = std::max(1, Px(app.s.help.IndivHelpLineHeight > 0 ? app.s.help.IndivHelpLineHeight : 210));
  setFont(HelpFont(linePx));
  setFocusPolicy(Qt::StrongFocus);
  setWindowTitle(Q(model.Caption()));
  refreshWindow();
}

int IndivHelpWindow::lineSpacing() const { return fontMetrics().lineSpacing(); }

void IndivHelpWindow::refresh(FormModel::Kind kind, const std::string& name) {
  HelpFormView::refresh(kind, name);
  // The printed lines live in the model: every paint draws them again.
  if (kind == FormModel::Kind::Window) update();
}

void IndivHelpWindow::paintEvent(QPaintEvent* e) {
  (void)e;
  if (!model_) return;
  QPainter p(this);
  p.setFont(font());
  p.setPen(palette().color(QPalette::WindowText));
  const QFontMetrics m = fontMetrics();
  // drawText takes the baseline, so the first line starts one ascent down. With an ascent of 11
  // and a spacing of 14, the baselines are 11, 25, 39.
  int y = m.ascent();
  // One line each from the left edge, never wrapped: what is wider than the
  // window is cut off at its right edge.
  for (const std::string& line : model_->Printed()) {
    p.drawText(0, y, Q(line));
    y += m.lineSpacing();
  }
}

void IndivHelpWindow::keyPressEvent(QKeyEvent* e) {
  int code = KeyPressCode(*e);
  if (code == 0) {
    QWidget::keyPressEvent(e);
    return;
  }
  IndivHelpKeyPress(app_, code);
}

std::function<void()> AttachHelpWindows(App& app) {
  // Both lambdas share the list. Its QPointers turn null when a closed window deletes itself, so
  // the cleanup never deletes one twice.
  auto open = std::make_shared<std::vector<QPointer<QWidget>>>();
  const int handle = app.AddFormCreatedListener([&app, open](FormModel& f) {
    if (f.name() == "frmHelp")
      open->push_back(new HelpWindow(app, f));
    else if (f.name() == "frmIndivHlp")
      open->push_back(new IndivHelpWindow(app, f));
  });
  // The caller must run this while app still exists. The listener goes first, so no new window can
  // join the list.
  return [&app, handle, open] {
    app.RemoveFormCreatedListener(handle);
    for (const QPointer<QWidget>& w : *open) delete w.data();
    open->clear();
  };
}

}  // namespace vm

/*
 * Shows the contour set-up form at its twips geometry and opens the view of the contour help form.
 * The constructor builds the controls from a table, fills them from the model and then takes over
 * the model's update callback. From then on geometry flows both ways: a change of the model's
 * frame is applied by showFrame, and a user's drag comes back through resizeEvent and moveEvent.
 * The flag applying_ and the comparisons with frameRect keep the two directions from answering
 * each other. AttachContourWindows creates the views and remembers them, so that they can be
 * closed together.
 */
#include "contours/ui/contourwindows.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <memory>
#include <vector>

#include "contours/helpcontours.h"
#include "contours/setup.h"
#include "contours/setupwindow.h"
#include "help/ui/helpwindows.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

int Px(int twips) { return ScreenTwipsToPixels(twips); }
int Twips(int px) { return ScreenPixelsToTwips(px); }

// Position and size are converted separately, so a right or bottom edge can differ by a rounding
// pixel from the converted twips edge.
QRect TwipsRect(int left, int top, int width, int height) { return QRect(Px(left), Px(top), Px(width), Px(height)); }

enum class Ctl { Option, Text, Label, BorderedLabel, CentredLabel, BoldLabel, Button };

// A control and its place in twips within its container: 0 the window,
// 1 Frame1, 2 Frame2.
struct Place {
  int container;
  const char* name;
  Ctl kind;
  int left, top, width, height;
};

// The first number is an index into the containers array of the constructor, and the place is
// relative to that container: Option1 at (240, 360) lies inside Frame1, which itself stands at
// (960, 720) on the canvas.
const Place kPlaces[] = {
    {1, "Option1", Ctl::Option, 240, 360, 2175, 255},
    {1, "Option2", Ctl::Option, 240, 720, 1335, 255},
    {1, "Option3", Ctl::Option, 240, 1080, 1575, 255},
    {1, "Option4", Ctl::Option, 240, 1440, 1695, 255},
    {1, "Text1", Ctl::Text, 240, 1800, 855, 285},
    {1, "Text2", Ctl::Text, 240, 2160, 855, 285},
    {1, "Text3", Ctl::Text, 240, 2520, 375, 285},
    {1, "Label1", Ctl::Label, 1200, 1800, 1215, 255},
    {1, "Label2", Ctl::Label, 1200, 2160, 1215, 255},
    {1, "Label3", Ctl::Label, 720, 2520, 1695, 255},
    {2, "Option5", Ctl::Option, 120, 360, 2175, 255},
    {2, "Option6", Ctl::Option, 120, 720, 1335, 255},
    {2, "Option7", Ctl::Option, 120, 1080, 1695, 255},
    {2, "Option8", Ctl::Option, 120, 1440, 1695, 255},
    {2, "Text4", Ctl::Text, 240, 1800, 855, 285},
    {2, "Text5", Ctl::Text, 240, 2160, 855, 285},
    {2, "Text6", Ctl::Text, 240, 2520, 375, 285},
    {2, "Label4", Ctl::Label, 1200, 1800, 1215, 255},
    {2, "Label5", Ctl::Label, 1200, 2160, 1095, 255},
    {2, "Label6", Ctl::Label, 720, 2520, 1575, 255},
    {0, "Command1", Ctl::Button, 120, 3960, 615, 495},
    {0, "Label29", Ctl::Label, 840, 3960, 735, 255},
    {0, "Text7", Ctl::Text, 840, 4200, 615, 285},
    {0, "Label15", Ctl::Label, 1920, 3960, 1215, 255},
    {0, "Label20", Ctl::BorderedLabel, 2040, 4200, 855, 255},
    {0, "Label30", Ctl::Label, 3480, 3960, 1815, 255},
    {0, "Label16", Ctl::BorderedLabel, 3480, 4200, 855, 255},
    {0, "Label17", Ctl::Label, 4440, 4200, 855, 255},
    {0, "Label23", Ctl::CentredLabel, 5640, 3960, 1095, 255},
    {0, "Label25", Ctl::BorderedLabel, 5640, 4200, 1095, 255},
    {0, "Label24", Ctl::CentredLabel, 6960, 3960, 1095, 255},
    {0, "Label26", Ctl::BorderedLabel, 6960, 4200, 1095, 255},
    {0, "Command2", Ctl::Button, 120, 4680, 1455, 495},
    {0, "Label18", Ctl::BorderedLabel, 1680, 4800, 3735, 255},
    {0, "Label32", Ctl::Label, 5520, 4800, 975, 255},
    {0, "Text9", Ctl::Text, 6600, 4800, 375, 285},
    {0, "Command3", Ctl::Button, 7080, 4680, 1095, 495},
    {0, "Label21", Ctl::BoldLabel, 120, 5640, 615, 255},
    {0, "Command4", Ctl::Button, 720, 5520, 1695, 495},
    {0, "Label27", Ctl::BoldLabel, 2760, 5640, 855, 255},
    {0, "Command5", Ctl::Button, 3600, 5520, 1455, 495},
    {0, "Label31", Ctl::Label, 5280, 5520, 975, 255},
    {0, "Text8", Ctl::Text, 5400, 5760, 615, 285},
};

// CustomizeWindowHint switches off Qt's default title bar buttons, so only the hints named here
// remain and there is no minimize or maximize button.
constexpr Qt::WindowFlags kSizableWithCloseBox =
    Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;

// The window's own type, 8.25 point, condensed: the captions were measured
// for a narrow type.
QFont SetupFont(bool bold) { return WindowFont(8.25, bold, true); }

// The title, 18 point bold, made smaller where the type at hand is wider
// than the label's design width.
QFont TitleFont(const QString& text, int widthPx) {
  // Goes down from 18 in half points, 17.5, 17 and so on, until the text fits or the size reaches
  // 8. At 8 it stops even if the text is still too wide, which also ends the loop for any width,
  // zero included.
  QFont f = WindowFont(18, true);
  while (QFontMetrics(f).horizontalAdvance(text) > widthPx && f.pointSizeF() > 8) f.setPointSizeF(f.pointSizeF() - 0.5);
  return f;
}

}  // namespace

ContourSetupWindow::ContourSetupWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  setWindowFlags(kSizableWithCloseBox);
  setFont(SetupFont(false));
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  // The controls keep their twips places whatever size the user drags the
  // window to, and the window may be made smaller than they need.
  lay->setSizeConstraint(QLayout::SetNoConstraint);
  addMenuBar(lay, {"HelpContours"});
  canvas_ = new QWidget(this);
  canvas_->setObjectName("canvas");
  // The canvas keeps its full size when the window shrinks, so controls beyond the edge are cut
  // off instead of being squeezed; the stretch added below takes up the spare height of a larger
  // window.
  canvas_->setFixedSize(Px(kContourSetupWidth), Px(kContourSetupHeight));
  lay->addWidget(canvas_, 0, Qt::AlignLeft | Qt::AlignTop);
  lay->addStretch(1);

  frame1_ = new QGroupBox("X-variable", canvas_);
  frame1_->setObjectName("Frame1");
  frame1_->setGeometry(TwipsRect(960, 720, 2535, 3015));
  frame2_ = new QGroupBox("Y-variable", canvas_);
  frame2_->setObjectName("Frame2");
  frame2_->setGeometry(TwipsRect(4920, 720, 2535, 3015));
  // The order is the meaning of Place::container: 0, 1, 2. A new container needs both an entry
  // here and its number in the table.
  QWidget* containers[] = {canvas_, frame1_, frame2_};

  for (const Place& p : kPlaces) {
    QWidget* w = nullptr;
    switch (p.kind) {
      case Ctl::Option: w = addOption(p.name); break;
      case Ctl::Button: w = addButton(p.name); break;
      case Ctl::Text: {
        QLineEdit* e = addText(p.name);
        e->setAlignment(Qt::AlignCenter);
        w = e;
        break;
      }
      // The four label kinds meet here and differ only in frame, alignment and font; a plain Label
      // passes through with none of them changed. A new kind of Ctl without a case of its own
      // would also become a label.
      default: {
        QLabel* l = addLabel(p.name);
        if (p.kind == Ctl::BorderedLabel) {
          l->setFrameShape(QFrame::Box);
          l->setFrameShadow(QFrame::Plain);
        }
        if (p.kind == Ctl::BorderedLabel || p.kind == Ctl::CentredLabel) l->setAlignment(Qt::AlignCenter);
        if (p.kind == Ctl::BoldLabel) l->setFont(SetupFont(true));
        w = l;
      }
    }
    // The parent comes first because setParent moves the widget to (0, 0) of its new parent;
    // geometry set earlier would lose its position.
    w->setParent(containers[p.container]);
    w->setGeometry(TwipsRect(p.left, p.top, p.width, p.height));
  }
  textBox("Text7")->setToolTip(
      "Seconds added to the time of one run in the estimate only: every run of the grid is waited for "
      "until the DC program has ended.");

  QLabel* title = addLabel("Label7");
  title->setParent(canvas_);
  title->setGeometry(TwipsRect(1200, 120, 6135, 375));
  // The label's width limits the font, so the geometry has to be set before this. The fit is made
  // once, for the caption the model holds now.
  title->setFont(TitleFont(QString::fromStdString(model.Label("Label7").caption), title->width()));

  // Line1, 2 pixels wide, from (120, 5400) to (8160, 5400).
  auto* line = new QFrame(canvas_);
  line->setObjectName("Line1");
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Plain);
  line->setLineWidth(2);
  // One pixel up centres the 2-pixel line on its twips position: at 15 twips to a pixel, 5400 is
  // row 360 and the line covers rows 359 and 360. The width is the difference of the converted
  // ends, 544 - 8 = 536, so the right end falls exactly on its converted place.
  line->setGeometry(Px(120), Px(5400) - 1, Px(8160) - Px(120), 2);

  refreshAll();
  // Place and size follow the model's frame; visibility follows Show.
  model.onUpdate = [this](FormModel::Kind k, const std::string& n) {
    // Window updates take the way through showFrame, which puts the geometry right before it
    // refreshes the window itself; anything else concerns a single control.
    if (k == FormModel::Kind::Window) showFrame();
    else refresh(k, n);
  };
  // The frame was set before this callback existed, so it is applied once by hand.
  showFrame();
}

// The size hint is used because it is known before the layout has given the bar its actual height.
int ContourSetupWindow::menuHeight() const {
  const QMenuBar* bar = findChild<QMenuBar*>();
  return bar ? bar->sizeHint().height() : 0;
}

// The model's frame is the outer window, with border and title bar, while Qt's geometry is the
// area inside them; hence the offsets. The model does not count the menu bar in its height, so its
// pixels are added here and taken off again in resizeEvent.
QRect ContourSetupWindow::frameRect() const {
  const WindowFrame& f = model()->Frame();
  return QRect(Px(f.left + kBorderTwips), Px(f.top + kBorderTwips + kTitleBarTwips), Px(f.width - 2 * kBorderTwips),
               Px(f.height - 2 * kBorderTwips - kTitleBarTwips) + menuHeight());
}

void ContourSetupWindow::showFrame() {
  if (!model()) return;
  // setGeometry can call resizeEvent and moveEvent before it returns. Without the flag they would
  // write the pixel-rounded geometry back into the model as if the user had dragged the window.
  applying_ = true;
  const QRect r = frameRect();
  if (geometry() != r) setGeometry(r);
  applying_ = false;
  refresh(FormModel::Kind::Window, model()->name());
}

void ContourSetupWindow::resizeEvent(QResizeEvent* e) {
  FormWindow::resizeEvent(e);
  // Comparing in pixels also catches an event that arrives after applying_ is cleared: if the
  // window already has the size the model asks for, there is nothing to report.
  if (applying_ || !model() || size() == frameRect().size()) return;
  // The user's drag: a real change of size raises the window's Resize.
  model()->Resize(Twips(width()) + 2 * kBorderTwips,
                  Twips(height() - menuHeight()) + 2 * kBorderTwips + kTitleBarTwips);
}

void ContourSetupWindow::moveEvent(QMoveEvent* e) {
  FormWindow::moveEvent(e);
  if (applying_ || !model() || geometry().topLeft() == frameRect().topLeft()) return;
  // A copy of the whole frame is changed and set back, so width and height keep their exact twips
  // and a move cannot alter the size through rounding. The two sums below undo the offsets of
  // frameRect.
  WindowFrame f = model()->Frame();
  f.left = Twips(geometry().left()) - kBorderTwips;
  f.top = Twips(geometry().top()) - kBorderTwips - kTitleBarTwips;
  model()->SetFrame(f);
}

std::function<void()> AttachContourWindows(App& app, QWidget* owner) {
  // The list is shared by the listener and the returned function and lives as long as either of
  // them. QPointer turns null when its widget is destroyed elsewhere, for instance by the owner.
  auto open = std::make_shared<std::vector<QPointer<QWidget>>>();
  const int handle = app.AddFormCreatedListener([&app, owner, open](FormModel& f) {
    if (f.name() == kContourSetupForm) open->push_back(new ContourSetupWindow(app, f, owner));
    else if (f.name() == kHelpContoursForm) open->push_back(new HelpWindow(app, f));
  });
  // The listener goes first, so no new view can be added while the list is being emptied. Deleting
  // a null pointer does nothing, so views already closed and destroyed are simply passed over.
  return [&app, handle, open] {
    app.RemoveFormCreatedListener(handle);
    for (const QPointer<QWidget>& w : *open) delete w.data();
    open->clear();
  };
}

}  // namespace vm

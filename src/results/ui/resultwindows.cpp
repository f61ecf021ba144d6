#include "results/ui/resultwindows.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QVBoxLayout>

#include "mainwin/ui/setopfilewindow.h"
#include "platform/ui/qtservices.h"
#include "results/corrections.h"

namespace vm {

namespace {

constexpr int kBoxHeight = 315;

// The window's controls live on a page below its menu bar, at their design
// places; the page has the window's inner design size.
QWidget* MenuAndPage(FormWindow* w, int pageWidth, int pageHeight, const std::function<void(QLayout*)>& addMenu) {
  // The menu is added by the caller's function because the windows choose their own print items.
  // The fixed size constraint makes the window follow the page plus the menu bar, so the user
  // cannot resize it.
  auto* lay = new QVBoxLayout(w);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  auto* page = new QWidget(w);
  page->setFixedSize(ScreenTwipsToPixels(pageWidth), ScreenTwipsToPixels(pageHeight));
  lay->addWidget(page);
  addMenu(lay);
  lay->setSizeConstraint(QLayout::SetFixedSize);
  return page;
}

// Sizes and places are in twips. The parent must be set first: setParent moves a widget to the
// corner of its new parent and would undo an earlier placing.
void OnPage(QWidget* page, QWidget* control, int left, int top, int width, int height) {
  control->setParent(page);
  PlaceTwips(control, left, top, width, height);
}

// The room a box gives its text: its contents within the frame, less the
// two pixels a line edit keeps free on each side.
int TextRoom(const QLineEdit* e) {
  constexpr int kSideMargin = 2;
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
  const QRect r = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins());
  return r.width() - 2 * kSideMargin;
}

// The boxes keep their design sizes and the design's 8.25 point condensed
// type; only a text too wide for its box (" -1.00000", a D form of a huge
// correction) is set smaller, until it fits, so that no box scrolls part of
// its text out of view.
void FitText(QLineEdit* e) {
  QFont f = WindowFont(8.25, false, true);
  const int room = TextRoom(e);
  while (QFontMetrics(f).horizontalAdvance(e->text()) > room && f.pointSizeF() > 5)
    f.setPointSizeF(f.pointSizeF() - 0.25);
  if (e->font() != f) e->setFont(f);
}

// A box shows the start of the text that the model writes into it (a
// line edit would put the cursor, and so the view, at its end), whole.
void Centred(QLineEdit* e) {
  e->setAlignment(Qt::AlignCenter);
  QObject::connect(e, &QLineEdit::textChanged, e, [e] {
    FitText(e);
    if (!e->hasFocus()) e->setCursorPosition(0);
  });
}

}  // namespace

IOparmsWindow::IOparmsWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetWindowBackColour(this, 0xC0EF90);
  // Design size 8940 x 5295 with its frame; the page is the inner part.
  QWidget* page = MenuAndPage(this, 8820, 5235, [this](QLayout* l) { addMenuBar(l, {"Print"}); });
  OnPage(page, addTitle("Label3", 1.6), 0, 0, 8820, 420);

  // Columns of a row: number, curve, input, correction, standard deviation, output.
  struct Column { int left, width; };
  const Column cols[6] = {{1080, 495}, {1680, 375}, {2160, 1815}, {4080, 975}, {5160, 1215}, {6480, 1335}};
  for (int k = 1; k <= 6; ++k) {
    QLabel* h = addLabel(ArrayName("Label1", k));
    h->setAlignment(Qt::AlignHCenter);
    // A heading reaches 120 twips beyond its column on both sides: the first column, 1080 with
    // width 495, gets a heading at 960 with width 735.
    OnPage(page, h, cols[k - 1].left - 120, 480, cols[k - 1].width + 240, 255);
  }
  for (int i = 1; i <= kCorrectionRows; ++i) {
    // Rows are 480 apart: 840, 1320 and so on. Eight rows fit above the sums at 4800, the eighth
    // ending at 4515; a ninth would start at 4680 and run into them.
    const int top = 840 + 480 * (i - 1);
    OnPage(page, addLabel(ArrayName("Label2", i)), 120, top + 30, 960, 255);
    for (int k = 1; k <= 6; ++k) {
      QLineEdit* e = addText(ArrayName("Text" + std::to_string(k), i));
      Centred(e);
      OnPage(page, e, cols[k - 1].left, top, cols[k - 1].width, kBoxHeight);
    }
    // Starting 15 higher and standing 30 taller than the boxes keeps the button centred on its
    // row.
    OnPage(page, addButton(ArrayName("Command1", i)), 7920, top - 15, 855, 345);
  }
  OnPage(page, addLabel("Label4"), 120, 4830, 2835, 255);
  QLineEdit* sum = addText("Text9");
  Centred(sum);
  OnPage(page, sum, 3000, 4800, 1215, kBoxHeight);
  OnPage(page, addLabel("Label5"), 4320, 4830, 2475, 255);
  QLineEdit* predicted = addText("Text10");
  Centred(predicted);
  OnPage(page, predicted, 6840, 4800, 1215, kBoxHeight);
  refreshAll();
}

CorrelWindow::CorrelWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetWindowBackColour(this, 0x80C0FF);
  QWidget* page = MenuAndPage(this, 10650, 5595, [this](QLayout* l) { addMenuBar(l, {"Print"}); });
  OnPage(page, addTitle("Label3", 1.4), 0, 60, 10650, 360);
  for (int k = 1; k <= kCorrelationCells; ++k) {
    QLabel* head = addLabel(ArrayName("Label1", k));
    head->setAlignment(Qt::AlignHCenter);
    // Headings use the same left edge and width as the cells below, so both formulas must change
    // together.
    OnPage(page, head, 1080 + 960 * (k - 1), 480, 855, 255);
    QLabel* row = addLabel(ArrayName("Label2", k));
    row->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    OnPage(page, row, 0, 840 + 480 * (k - 1), 975, kBoxHeight);
  }
  for (int k = 1; k <= kCorrelationCells; ++k)
    for (int i = 1; i <= kCorrelationCells; ++i) {
      // The number in the name is the column and the array index the row. Cells step by 960 across
      // and 480 down: column 2, row 3 lies at 2040, 1800. Ten of each fit the page, the last
      // ending at 10575 and 5475.
      QLineEdit* e = addText(ArrayName("Text" + std::to_string(k), i));
      Centred(e);
      OnPage(page, e, 1080 + 960 * (k - 1), 840 + 480 * (i - 1), 855, kBoxHeight);
    }
  refreshAll();
}

std::function<void()> AttachResultWindows(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == "frmIOparms") new IOparmsWindow(app, f, owner);
    else if (f.name() == "frmCorrel") new CorrelWindow(app, f, owner);
    else if (f.name() == "frmSetOPfile") new SetOPfileWindow(app, f, owner);
  });
  // Removes the listener only; windows already created stay.
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

/*
 * Builds the widgets of three DC settings dialogs on top of their form models. Each constructor
 * asks the FormWindow base for controls by model name and arranges them in grids, then calls
 * refreshAll and shows itself if the model is already shown. AttachDCDialogWindows ties this to
 * the creation of the models, so it has to be called before a model is created for that model to
 * get its window.
 */
#include "mainwin/ui/dcdialogs.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <string>
#include <vector>

#include "mainwin/adjustdialog.h"
#include "mainwin/incremdialog.h"

namespace vm {

namespace {

// A narrow number box: room for "-0.0000" and a little more.
void NarrowBox(QLineEdit* e) {
  // Measured in the box's own font rather than given as a fixed pixel count, so the sample text
  // fits whatever font is in use. It is measured once, when the box is built.
  e->setFixedWidth(e->fontMetrics().horizontalAdvance("-0.00000") + 12);
  e->setAlignment(Qt::AlignRight);
}

std::string Check(int key) { return "Check" + std::to_string(key); }
std::string Text(int k) { return "Text" + std::to_string(k); }

}  // namespace

AdjustWindow::AdjustWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  addMenuBar(lay);
  auto* top = new QHBoxLayout;
  auto* titles = new QVBoxLayout;
  titles->addWidget(addTitle("Label1", 1.6));
  titles->addWidget(addLabel("Label2"));
  top->addLayout(titles, 1);
  auto* okCancel = new QVBoxLayout;
  okCancel->addWidget(addButton("Command1"));
  okCancel->addWidget(addButton("Command2"));
  top->addLayout(okCancel);
  lay->addLayout(top);

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(18);
  grid->setVerticalSpacing(2);
  // Stacks the check boxes downwards and returns the first free row, which lets the caller put the
  // next heading directly below. The keys only pick the controls; their order in the list decides
  // the position.
  auto column = [&](int col, int firstRow, const std::vector<int>& keys) {
    int row = firstRow;
    for (int key : keys) grid->addWidget(addCheck(Check(key)), row++, col);
    return row;
  };
  grid->addWidget(addLabel("Label3"), 0, 0);
  // Four keys from row 1 fill rows 1 to 4 and return 5, so the Label4 heading goes in row 5 and
  // its boxes in rows 6 to 9.
  int row = column(0, 1, {1, 2, 3, 4});
  grid->addWidget(addLabel("Label4"), row, 0);
  column(0, row + 1, {5, 6, 7, 8});

  grid->addWidget(addLabel("Label5"), 0, 1);
  // Seven keys from row 1 return 8: the shared period row takes row 8, and its row++ leaves row 9
  // for key 14.
  row = column(1, 1, {9, 10, 11, 29, 15, 16, 26});
  auto* period = new QHBoxLayout;  // dP/dt beside Period
  period->addWidget(addCheck(Check(27)));
  period->addWidget(addCheck(Check(28)));
  period->addStretch(1);
  grid->addLayout(period, row++, 1);
  column(1, row, {14});

  // Spans two grid columns, as this one heading covers both check box columns below it.
  grid->addWidget(addLabel("Label6"), 0, 2, 1, 2);
  column(2, 1, {12, 13, 17, 18, 19, 20, 21, 22});
  column(3, 1, {23, 24, 25, 31, 32, 33, 34, 35});
  lay->addLayout(grid);

  auto* bottom = new QHBoxLayout;
  bottom->addStretch(1);
  bottom->addWidget(addButton("Command3"));
  lay->addLayout(bottom);
  // Comes after all controls have been added, so that the refresh covers the complete window.
  refreshAll();
  if (model.Shown()) show();
}

IncremWindow::IncremWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  addMenuBar(lay);
  lay->addWidget(addTitle("Label1", 1.6));
  for (const char* l : {"Label2", "Label3", "Label4"}) lay->addWidget(addLabel(l));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(2);
  // Each box with its label to the right; a column is two grid columns.
  auto column = [&](int col, int firstRow, const std::vector<int>& ks) {
    int row = firstRow;
    for (int k : ks) {
      QLineEdit* e = addText(Text(k));
      NarrowBox(e);
      // Logical column 3 uses grid column 6 for the box and 7 for its label. Headings therefore
      // span two grid columns for each logical column they cover.
      grid->addWidget(e, row, 2 * col);
      grid->addWidget(addLabel(IncrementLabelName(k)), row, 2 * col + 1);
      ++row;
    }
    return row;
  };
  grid->addWidget(addLabel("Label5"), 0, 0, 1, 2);
  const int row = column(0, 1, {1, 2, 3, 4});
  grid->addWidget(addLabel("Label6"), row, 0, 1, 2);
  column(0, row + 1, {5, 6, 7, 8});
  grid->addWidget(addLabel("Label7"), 0, 2, 1, 2);
  column(1, 1, {9, 10, 14, 13});
  // Covers logical columns 2 and 3, which are grid columns 4 to 7.
  grid->addWidget(addLabel("Label8"), 0, 4, 1, 4);
  column(2, 1, {11, 12, 15, 16, 17, 18, 19, 20});
  column(3, 1, {23, 21, 22, 24, 25, 26, 27});
  for (int c : {1, 3, 5}) grid->setColumnMinimumWidth(c, 130);
  lay->addLayout(grid);

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (const char* b : {"Command1", "Command2", "Command3"}) buttons->addWidget(addButton(b));
  lay->addLayout(buttons);
  refreshAll();
  if (model.Shown()) show();
}

MiscParmWindow::MiscParmWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  addMenuBar(lay);
  lay->addWidget(addTitle("Label1", 1.6));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(8);
  grid->setVerticalSpacing(3);
  int row = 0;
  for (const MiscParmSpec& m : MiscParmTable()) {
    QLineEdit* e = addText(m.box);
    NarrowBox(e);
    grid->addWidget(e, row, 0);
    // The box sits beside its first label and further labels continue below it. Only the labels
    // advance the row, so each table entry needs at least one, or the next box would land in the
    // same grid cell.
    for (const char* l : m.labels) grid->addWidget(addLabel(l), row++, 1);
  }
  lay->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  for (const char* b : {"Command1", "Command2"}) buttons->addWidget(addButton(b));
  lay->addLayout(buttons);
  refreshAll();
  if (model.Shown()) show();
}

std::function<void()> AttachDCDialogWindows(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == kAdjustForm) new AdjustWindow(app, f, owner);
    else if (f.name() == kIncremForm) new IncremWindow(app, f, owner);
    else if (f.name() == kMiscParmForm) new MiscParmWindow(app, f, owner);
  });
  // Calling the result stops the creation of further windows and leaves existing ones alone. It
  // holds app by reference, so it must not be called after app is gone.
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

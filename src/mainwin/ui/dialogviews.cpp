/*
 * Lays out the data file and spots windows over their form models and turns mouse presses on
 * chosen widgets into program actions. ClickActionWindow keeps a map from widget to action name,
 * filled by runOnClick during construction and looked up in eventFilter at each left press. Both
 * windows take control names from the same helpers or literals as the models, so the names must
 * agree. AttachDialogViews creates the matching window when a model is created.
 */
#include "mainwin/ui/dialogviews.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwin/datafiles.h"
#include "mainwin/spots.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

// Makes the layout reserve a hidden widget's room. Without it the grid would shift whenever a
// lower count hides cells.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

void Bold(QWidget* w) {
  QFont f = w->font();
  f.setBold(true);
  w->setFont(f);
}

// Width of that many zeros in the widget's own font, plus 12 pixels.
int CharWidth(QWidget* w, int chars) { return w->fontMetrics().horizontalAdvance(QString(chars, '0')) + 12; }

}  // namespace

// Serves widgets such as labels and text boxes that have no clicked signal. A second call for the
// same widget replaces its action.
void ClickActionWindow::runOnClick(QWidget* w, const std::string& action) {
  w->installEventFilter(this);
  clickActions_[w] = action;
}

QHBoxLayout* ClickActionWindow::addButtonRow(const char* ok, const char* cancel) {
  auto* row = new QHBoxLayout;
  // This stretch and the one after the buttons keep the pair centred at any window width.
  row->addStretch(1);
  for (const char* b : {ok, cancel}) {
    QPushButton* p = addButton(b);
    p->setMinimumWidth(90);
    row->addWidget(p);
  }
  row->addStretch(1);
  return row;
}

// The press is passed on to the base class after the action, so a text box with an action can
// still receive it as usual.
bool ClickActionWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
    auto it = clickActions_.find(watched);
    // A copy: the action may close the window.
    if (it != clickActions_.end()) app_.Act(std::string(it->second));
  }
  return FormWindow::eventFilter(watched, e);
}

// ---------------------------------------------------------------------------

DataFileWindow::DataFileWindow(App& app, FormModel& model, QWidget* owner) : ClickActionWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(12, 10, 12, 10);
  lay->addWidget(addTitle("Title", 1.5));
  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  lay->addLayout(grid);

  const auto& cols = DataFileColumns();
  // Shared by both calls of section through the reference capture: the second block starts in the
  // grid row where the first one stopped.
  int line = 0;
  auto section = [&](bool phot) {
    QLabel* heading = addLabel(phot ? "PhotSection" : "RVSection");
    Bold(heading);
    grid->addWidget(heading, line, 0, 1, 6);
    auto* count = new QHBoxLayout;
    count->addWidget(addLabel(phot ? "PhotCountLabel" : "RVCountLabel"));
    count->addWidget(addList(phot ? "Combo2" : "Combo1"));
    count->addStretch(1);
    grid->addLayout(count, line, 8, 1, 5);
    ++line;
    for (size_t c = 0; c < cols.size(); ++c) {
      const std::string name = DataFileHeading(phot, static_cast<int>(c));
      // Some columns have no heading in the model for this section. Their place stays empty, so
      // later headings keep their column.
      if (!model.Labels().count(name)) continue;
      QLabel* h = addLabel(name);
      h->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
      grid->addWidget(h, line, static_cast<int>(c) + 1);
    }
    ++line;
    // The row number is also the index of the row's controls, so the first section uses indices 1
    // and 2 and the second continues with 3 to 7.
    const int first = phot ? 3 : 1, last = phot ? 7 : 2;
    for (int row = first; row <= last; ++row) {
      grid->addWidget(addLabel(DataFileRowLabel(row)), line, 0);
      for (size_t c = 0; c < cols.size(); ++c) {
        const std::string array = cols[c].array;
        // The radial-velocity rows have no noise and third-light cells in view.
        if (cols[c].lightOnly && !phot) continue;
        const std::string name = ArrayName(array, row);
        QWidget* w = nullptr;
        if (array == "CommandF") {
          w = addButton(name);
        } else {
          QLineEdit* e = addText(name);
          e->setFixedWidth(array == "Text1" ? CharWidth(e, 12) : CharWidth(e, 7));
          // For row 3 the action is "frmDataFile.Text2(3).Click", so each row's box has an action
          // of its own.
          if (array == "Text2") runOnClick(e, "frmDataFile." + name + ".Click");
          w = e;
        }
        KeepPlaceWhenHidden(w);
        // Column 0 holds the row label, hence the + 1. Using the table index rather than a running
        // counter keeps both sections aligned when cells are skipped.
        grid->addWidget(w, line, static_cast<int>(c) + 1);
      }
      ++line;
    }
    grid->setRowMinimumHeight(line++, 10);
  };
  section(false);
  section(true);

  lay->addLayout(addButtonRow("Command8", "Command9"));
  refreshAll();
}

// ---------------------------------------------------------------------------

SpotsWindow::SpotsWindow(App& app, FormModel& model, QWidget* owner) : ClickActionWindow(app, model, owner) {
  // Lets Qt paint the background from the palette's Window colour, which is set to white just
  // below.
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(kWhite));
  setPalette(p);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(12, 6, 12, 10);
  addMenuBar(lay, {"spotsHelp"});
  lay->addWidget(addTitle("Title", 1.5));

  auto* grid = new QGridLayout;
  grid->setHorizontalSpacing(4);
  grid->setVerticalSpacing(3);
  lay->addLayout(grid);
  int line = 0;
  const auto& rowLabels = SpotRowLabels();
  for (int star = 1; star <= 2; ++star) {
    QLabel* heading = addLabel(star == 1 ? "Star1Heading" : "Star2Heading");
    Bold(heading);
    grid->addWidget(heading, line, 0, 1, 5);
    auto* count = new QHBoxLayout;
    count->addWidget(addLabel(star == 1 ? "Count1Label" : "Count2Label"));
    count->addWidget(addList(star == 1 ? "Combo1" : "Combo2"));
    count->addStretch(1);
    grid->addLayout(count, line, 5, 1, 3);
    ++line;
    for (int n = 1; n <= 6; ++n) {
      QLabel* h = addLabel(ArrayName(star == 1 ? "Head1" : "Head2", n));
      h->setAlignment(Qt::AlignHCenter);
      grid->addWidget(h, line, n);
    }
    ++line;
    for (int k = 1; k <= 4; ++k) {
      // Star 2 with k = 1 gives index 4, "Label8", and a press runs "frmSpots.Label8", which
      // InstallSpots registers as help item 5.
      const std::string labelName = rowLabels[static_cast<size_t>((star - 1) * 4 + k - 1)];
      QLabel* l = addLabel(labelName);
      l->setCursor(Qt::CrossCursor);
      runOnClick(l, "frmSpots." + labelName);
      grid->addWidget(l, line, 0);
      for (int n = 1; n <= 6; ++n) {
        QLineEdit* e = addText(SpotCell(star, k, n));
        e->setFixedWidth(CharWidth(e, 8));
        // ShowSpotRows hides the cells beyond the count; the kept room leaves the remaining cells
        // under their column numbers.
        KeepPlaceWhenHidden(e);
        grid->addWidget(e, line, n);
      }
      ++line;
    }
    grid->setRowMinimumHeight(line++, 10);
  }

  // Spots A and B (shown in DC mode only).
  QLabel* adjust = addLabel("Label16");
  Bold(adjust);
  grid->addWidget(adjust, line++, 0, 1, 3);
  for (const char* h : {"Label17", "Label18"}) {
    QLabel* l = addLabel(h);
    Bold(l);
    l->setAlignment(Qt::AlignHCenter);
    // Spot A goes in column 1 and spot B in column 2, matching the boxes placed below.
    grid->addWidget(l, line, std::string(h) == "Label17" ? 1 : 2);
  }
  ++line;
  // Each row pairs the box of spot A with that of spot B: the star numbers first, then the spot
  // numbers.
  const std::pair<const char*, std::pair<const char*, const char*>> choiceRows[] = {
      {"Label14", {"Text9", "Text11"}}, {"Label15", {"Text10", "Text12"}}};
  for (const auto& [label, boxes] : choiceRows) {
    grid->addWidget(addLabel(label), line, 0);
    for (const char* b : {boxes.first, boxes.second}) {
      QLineEdit* e = addText(b);
      e->setFixedWidth(CharWidth(e, 8));
      e->setAlignment(Qt::AlignHCenter);
      KeepPlaceWhenHidden(e);
      // The comparison tells which of the pair is being placed: "Text9" equals boxes.first and
      // goes to column 1, "Text11" to column 2.
      grid->addWidget(e, line, std::string(b) == boxes.first ? 1 : 2);
    }
    ++line;
  }

  // In LC mode the spot A/B labels are hidden: the room they leave goes
  // above the buttons, not between the rows.
  lay->addStretch(1);
  // Keeps a gap of 8 pixels above the buttons even when the stretch has no room left to give.
  lay->addSpacing(8);
  lay->addLayout(addButtonRow("Command1", "Command2"));
  refreshAll();
}

std::function<void()> AttachDialogViews(App& app, QWidget* owner) {
  // Forms with other names are ignored here, so several such listeners can be registered side by
  // side.
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == "frmDataFile") new DataFileWindow(app, f, owner);
    else if (f.name() == "frmSpots") new SpotsWindow(app, f, owner);
  });
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

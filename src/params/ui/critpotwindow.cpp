/*
 * Shows the critical-potentials form as a window of labels, read-only boxes and one button. The
 * constructor builds the widgets, registers itself for model changes and then fills everything
 * once from the model. Later changes arrive through update, which handles the boxes itself and
 * passes other kinds to the base class. A click goes back to the application as an action.
 */
#include "params/ui/critpotwindow.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "params/critpot.h"

namespace vm {

CritPotWindow::CritPotWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(addTitle("Label1", 1.6));
  lay->addWidget(addLabel("Label2"));
  lay->addWidget(addLabel("Label3"));

  auto* grid = new QGridLayout;
  auto makeBox = [this](const char* name) {
    auto* e = new QLineEdit(this);
    e->setObjectName(name);
    // Nothing reads the boxes back: they only show what the refresh wrote.
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    // The name is the key by which update finds the box, so it must equal the model's name for it.
    boxes_[name] = e;
    return e;
  };
  grid->addWidget(addLabel("Label4"), 0, 0);
  grid->addWidget(makeBox("Text1"), 0, 1);
  grid->addWidget(addLabel("Label5"), 1, 0);
  grid->addWidget(makeBox("Text2"), 1, 1);
  // "Star 1" and "Star 2" head the two fill-factor boxes only.
  grid->addWidget(addLabel("Label7"), 2, 1, Qt::AlignHCenter);
  grid->addWidget(addLabel("Label8"), 2, 2, Qt::AlignHCenter);
  grid->addWidget(addLabel("Label6"), 3, 0);
  grid->addWidget(makeBox("Text3"), 3, 1);
  grid->addWidget(makeBox("Text4"), 3, 2);
  lay->addLayout(grid);
  lay->addWidget(addLabel("Label9"));

  // The constructor parameter hides the accessor of the same name, hence this->.
  const FormModel* m = this->model();
  ok_ = new QPushButton(QString::fromStdString(m->Labels().count("Command1") ? m->Label("Command1").caption : "OK"),
                        this);
  ok_->setObjectName("Command1");
  lay->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, [this] { app_.Act("frmCritPots.Command1"); });

  model.onUpdate = [this](FormModel::Kind k, const std::string& n) { update(k, n); };
  refreshAll();
  // Goes through update, so the first fill and later changes set text and visibility alike.
  for (const auto& [name, e] : boxes_) update(FormModel::Kind::Text, name);
  // The model may already be shown before this view exists.
  if (model.Shown()) show();
}

QLineEdit* CritPotWindow::box(const std::string& name) const {
  auto it = boxes_.find(name);
  return it == boxes_.end() ? nullptr : it->second;
}

void CritPotWindow::update(FormModel::Kind kind, const std::string& name) {
  const FormModel* m = model();
  if (!m) return;
  if (kind == FormModel::Kind::Text) {
    // Text changes for names without a box here are ignored.
    if (QLineEdit* e = box(name)) {
      const TextBox& b = m->Box(name);
      e->setText(QString::fromStdString(b.text));
      e->setHidden(!b.visible);
    }
    return;
  }
  refresh(kind, name);
}

// The listener keeps references to app and owner, so both must stay alive until the returned
// function has been called.
std::function<void()> AttachCritPotWindow(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == kCritPotForm) new CritPotWindow(app, f, owner);
  });
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

#include "mainwin/ui/formwindows.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/qtservices.h"

namespace vm {

FormWindow::FormWindow(App& app, FormModel& model, QWidget* owner)
    : QWidget(owner, Qt::Window), app_(app), model_(&model), formName_(model.name()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromStdString(formName_));
  model_->onUpdate = [this](FormModel::Kind k, const std::string& n) { refresh(k, n); };
}

FormWindow::~FormWindow() { detach(); }

void FormWindow::detach() {
  if (!model_) return;
  // The model may already be gone (destroyed with the App or replaced).
  auto it = app_.forms.find(formName_);
  if (it != app_.forms.end() && it->second.get() == model_) model_->onUpdate = nullptr;
  model_ = nullptr;
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The user's close box destroys the window; its next use creates it anew.
  detach();
  app_.DestroyForm(formName_);
  e->accept();
}

QLabel* FormWindow::addLabel(const std::string& name) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromStdString(name));
  l->setTextFormat(Qt::PlainText);
  labels_[name] = l;
  return l;
}

QLabel* FormWindow::addTitle(const std::string& name, double scale) {
  QLabel* l = addLabel(name);
  QFont f = l->font();
  f.setPointSizeF(f.pointSizeF() * scale);
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(Qt::AlignHCenter);
  return l;
}

QLabel* FormWindow::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}

void FormWindow::refresh(FormModel::Kind kind, const std::string& name) {
  if (!model_) return;
  switch (kind) {
    case FormModel::Kind::Caption: setWindowTitle(QString::fromStdString(model_->Caption())); break;
    case FormModel::Kind::Window: setVisible(model_->Shown()); break;
    case FormModel::Kind::Label:
      if (QLabel* l = label(name)) {
        const LabelCtl& c = model_->Label(name);
        l->setText(QString::fromStdString(c.caption));
        l->setHidden(!c.visible);
        QPalette p = l->palette();
        p.setColor(QPalette::WindowText, ToQColor(c.color));
        l->setPalette(p);
      }
      break;
    default: break;
  }
}

void FormWindow::refreshAll() {
  if (!model_) return;
  refresh(FormModel::Kind::Caption, formName_);
  for (const auto& [name, l] : labels_)
    if (model_->Labels().count(name)) refresh(FormModel::Kind::Label, name);
}

AboutWindow::AboutWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 18, 24, 18);
  for (const char* n : {"Title", "Version", "Atmospheres", "Line", "Freeware", "Request", "Contact"}) {
    if (std::string(n) == "Line") {
      auto* line = new QFrame(this);
      line->setFrameShape(QFrame::HLine);
      line->setFrameShadow(QFrame::Sunken);
      lay->addWidget(line);
      continue;
    }
    QLabel* l = std::string(n) == "Title" ? addTitle(n, 2.5) : addLabel(n);
    l->setAlignment(Qt::AlignHCenter);
    l->setWordWrap(true);
    lay->addWidget(l);
  }
  refreshAll();
  setMinimumWidth(420);
}

MessageWindow::MessageWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, ToQColor(0xC0C0FF));
  setPalette(p);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(addTitle("Label1", 2.0));
  for (const char* n : {"Label2", "Label3", "Label4"}) {
    QLabel* l = addLabel(n);
    l->setWordWrap(true);
    lay->addWidget(l);
  }
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("Command1");
  lay->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, [this] { app_.Act("frmMessage.Command1"); });
  refreshAll();
  setMinimumWidth(420);
}

std::function<void()> AttachFormWindows(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == "frmAbout") new AboutWindow(app, f, owner);
    else if (f.name() == "frmMessage") new MessageWindow(app, f, owner);
  });
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

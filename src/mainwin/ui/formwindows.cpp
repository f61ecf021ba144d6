/*
 * Mirrors a FormModel into Qt widgets and sends the user's input back to it, with controls matched
 * by name. A window's constructor makes its widgets through the add methods, which enter them in
 * one map per kind, and refreshAll then fills them. After that the model's onUpdate calls refresh
 * for the one control that changed. Input takes the opposite way, through each widget's signal or
 * the key event filter. Both ways end when detach clears model_, so slots that use the model test
 * that pointer first.
 */
#include "mainwin/ui/formwindows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "platform/ui/qtservices.h"

namespace vm {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A check box whose click goes unticked -> ticked -> unticked; greyed is
// set by code only, and a click on it ticks.
class ModelCheckBox : public QCheckBox {
 public:
  using QCheckBox::QCheckBox;
 protected:
  // Qt calls this on a click before it emits clicked, so the slot in addCheck already reads the
  // new state.
  void nextCheckState() override { setCheckState(checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked); }
};

// The widget of control `name`; null when the window has none.
template <class Map>
auto Widget(const Map& widgets, const std::string& name) -> typename Map::mapped_type {
  auto it = widgets.find(name);
  return it == widgets.end() ? nullptr : it->second;
}

// Leaves the Disabled group alone, so the palette's own greyed look survives any colour the model
// sets.
void SetColour(QPalette& p, QPalette::ColorRole role, const QColor& c) {
  p.setColor(QPalette::Active, role, c);
  p.setColor(QPalette::Inactive, role, c);
}

}  // namespace

int KeyPressCode(const QKeyEvent& e) {
  switch (e.key()) {
    case Qt::Key_Escape: return kKeyEscape;
    case Qt::Key_Return:
    case Qt::Key_Enter: return kKeyEnter;
    case Qt::Key_Backspace: return 8;
    default: break;
  }
  const QString t = e.text();
  // Only a single UTF-16 unit from 32 to 255 counts: é gives 233, while € (8364), Tab (9) and
  // longer text give 0 and stay with the toolkit.
  if (t.size() == 1 && t[0].unicode() >= 32 && t[0].unicode() < 256) return t[0].unicode();
  return 0;
}

void ShowListBox(QComboBox* c, const ListBox& l) {
  QSignalBlocker block(c);
  // The entries are rebuilt only if the count or a text differs. Comparing the counts first also
  // keeps i inside l.items.
  bool same = c->count() == static_cast<int>(l.items.size());
  for (int i = 0; same && i < c->count(); ++i) same = c->itemText(i) == Q(l.items[static_cast<size_t>(i)]);
  if (!same) {
    c->clear();
    for (const std::string& s : l.items) c->addItem(Q(s));
  }
  // Qt shows the placeholder only while no entry is current, so l.text appears when the index is
  // -1.
  c->setPlaceholderText(Q(l.text));
  // Adding entries to an empty box can make the first one current, so the index is set after the
  // rebuild, -1 included.
  if (c->currentIndex() != l.index) c->setCurrentIndex(l.index);
  c->setHidden(!l.visible);
  c->setEnabled(l.enabled);
  // Text colour for the enabled look only, so that a disabled list still looks disabled.
  QPalette p = c->palette();
  SetColour(p, QPalette::Text, ToQColor(l.color));
  SetColour(p, QPalette::ButtonText, ToQColor(l.color));
  c->setPalette(p);
}

void ShowTextBoxColours(QWidget* w, const TextBox& b) {
  QPalette p = w->palette();
  SetColour(p, QPalette::Text, ToQColor(b.color));
  // The application's palette for this kind of widget, without the colours earlier calls put on w.
  // Read from w itself, the base colour would still be the last custom one when the model goes
  // back to white.
  const QPalette standard = QApplication::palette(w);
  for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
    p.setColor(g, QPalette::Base, b.backColor == kWhite ? standard.color(g, QPalette::Base) : ToQColor(b.backColor));
  w->setPalette(p);
}

FormWindow::FormWindow(App& app, FormModel& model, QWidget* owner)
    : QWidget(owner, Qt::Window), app_(app), model_(&model), formName_(model.name()) {
  setAttribute(Qt::WA_DeleteOnClose);
  setObjectName(QString::fromStdString(formName_));
  // Activations from before this window existed count as handled; only a later one raises it in
  // refresh.
  activations_ = model_->Activations();
  // The model holds a bare pointer to this window from here on, so detach has to remove it before
  // the window goes.
  model_->onUpdate = [this](FormModel::Kind k, const std::string& n) { refresh(k, n); };
}

// Covers a window deleted without being closed, for instance together with its owner.
FormWindow::~FormWindow() { detach(); }

void FormWindow::detach() {
  if (!model_) return;
  // The model may already be gone (destroyed with the App or replaced).
  auto it = app_.forms.find(formName_);
  // Only addresses are compared until the model is known to be alive. If the name now belongs to a
  // newer model, its onUpdate is not this window's to clear.
  if (it != app_.forms.end() && it->second.get() == model_) model_->onUpdate = nullptr;
  model_ = nullptr;
}

void FormWindow::closeEvent(QCloseEvent* e) {
  // The user's close box destroys the window; its next use creates it anew.
  detach();
  // Done after detach, so nothing that happens while the model is destroyed comes back to this
  // window. The name is the window's own copy and does not depend on the model.
  app_.DestroyForm(formName_);
  e->accept();
}

void FormWindow::keyPressEvent(QKeyEvent* e) {
  const int code = KeyPressCode(*e);
  if (code == 0 || !model_) {
    QWidget::keyPressEvent(e);
    return;
  }
  // The empty name stands for the window itself, where eventFilter passes a control's name.
  model_->KeyPress("", code);
}

bool FormWindow::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() != QEvent::KeyPress || !model_) return QWidget::eventFilter(watched, e);
  auto it = keyNames_.find(watched);
  if (it == keyNames_.end()) return QWidget::eventFilter(watched, e);
  auto* k = static_cast<QKeyEvent*>(e);
  const int code = KeyPressCode(*k);
  if (code == 0) return false;  // Tab, arrows: the toolkit's own
  const std::string name = it->second;
  model_->KeyPress(name, code);
  // Escape and Enter belong to the control's KeyPress alone (they must not
  // reach the window as a second press); typing and Space do their usual work.
  if (code == kKeyEscape || code == kKeyEnter) return true;
  // False lets the widget act on the key as well: a text box inserts the letter, Space ticks or
  // presses. Elsewhere the key ends here, so typing "a" in a list reaches the model but does not
  // make Qt jump to an entry starting with it.
  if (qobject_cast<QLineEdit*>(watched) || k->key() == Qt::Key_Space) return false;
  return true;
}

void FormWindow::bindKeys(QWidget* w, const std::string& name) {
  // Entries are not removed again; the widgets are children of this window and stay with it.
  keyNames_[w] = name;
  w->installEventFilter(this);
}

QLineEdit* FormWindow::addText(const std::string& name) {
  auto* e = new QLineEdit(this);
  e->setObjectName(Q(name));
  // Only the user's edits come back; the model's own writes are mirrored.
  connect(e, &QLineEdit::textEdited, this, [this, name](const QString& t) {
    if (model_) model_->SetText(name, t.toStdString());
  });
  texts_[name] = e;
  bindKeys(e, name);
  return e;
}

QCheckBox* FormWindow::addCheck(const std::string& name) {
  auto* c = new ModelCheckBox(this);
  c->setObjectName(Q(name));
  connect(c, &QCheckBox::clicked, this, [this, name, c] {
    if (!model_) return;
    model_->SetCheckValue(name, c->checkState() == Qt::Checked ? kTicked : kUnticked);
    // The click has already changed the box, so the model's value is shown again in case it
    // differs from what was clicked.
    refresh(FormModel::Kind::Check, name);
  });
  checks_[name] = c;
  bindKeys(c, name);
  return c;
}

QPushButton* FormWindow::addButton(const std::string& name) {
  auto* b = new QPushButton(this);
  b->setObjectName(Q(name));
  b->setAutoDefault(false);  // Enter goes through the model's default button
  connect(b, &QPushButton::clicked, this, [this, name] {
    if (model_) model_->Press(name);
  });
  buttons_[name] = b;
  bindKeys(b, name);
  return b;
}

QComboBox* FormWindow::addList(const std::string& name) {
  auto* c = new QComboBox(this);
  c->setObjectName(Q(name));
  c->setEditable(false);
  connect(c, &QComboBox::activated, this, [this, name](int index) {
    if (!model_) return;
    // A re-pick of the shown entry is a choice too, as in the main window.
    model_->UserPickListIndex(name, index);
    // Qt has already moved to the picked entry; this returns the list to the model's index if the
    // two differ.
    refresh(FormModel::Kind::List, name);
  });
  lists_[name] = c;
  bindKeys(c, name);
  return c;
}

QRadioButton* FormWindow::addOption(const std::string& name) {
  auto* o = new QRadioButton(this);
  o->setObjectName(Q(name));
  // The group is the model's: the toolkit's own exclusion would never let
  // a group be all unselected.
  o->setAutoExclusive(false);
  connect(o, &QRadioButton::clicked, this, [this, name] {
    if (!model_) return;
    model_->SelectOption(name);
    // With exclusion off, clicking the selected button would untick it. Showing the model's value
    // again puts the mark back.
    refresh(FormModel::Kind::Option, name);
  });
  options_[name] = o;
  bindKeys(o, name);
  return o;
}

void FormWindow::addMenuBar(QLayout* layout, const std::vector<std::string>& order) {
  auto* bar = new QMenuBar(this);
  std::vector<std::string> names = order;
  if (names.empty())
    for (const auto& [n, m] : model_->Menus()) names.push_back(n);
  for (const std::string& n : names) {
    QAction* a = bar->addAction(Q(model_->Menu(n).caption));
    // refresh finds the entry again by this object name, as actions are kept in no map.
    a->setObjectName(Q(n));
    a->setEnabled(model_->Menu(n).enabled);
    // The action name joins window and entry with a dot, in the same form as
    // "frmMessage.Command1". It needs only formName_, not the model.
    connect(a, &QAction::triggered, this, [this, n] { app_.Act(formName_ + "." + n); });
  }
  layout->setMenuBar(bar);
}

// These lookups give null for a name without a widget, which refresh relies on to pass over
// controls the window does not show.
QRadioButton* FormWindow::option(const std::string& name) const { return Widget(options_, name); }
QLineEdit* FormWindow::textBox(const std::string& name) const { return Widget(texts_, name); }
QCheckBox* FormWindow::checkBox(const std::string& name) const { return Widget(checks_, name); }
QPushButton* FormWindow::button(const std::string& name) const { return Widget(buttons_, name); }
QComboBox* FormWindow::listBox(const std::string& name) const { return Widget(lists_, name); }

QLabel* FormWindow::addLabel(const std::string& name) {
  auto* l = new QLabel(this);
  l->setObjectName(QString::fromStdString(name));
  // By default a label guesses the format, and a caption that looks like markup would be rendered
  // instead of shown as written.
  l->setTextFormat(Qt::PlainText);
  labels_[name] = l;
  return l;
}

QLabel* FormWindow::addTitle(const std::string& name, double scale) {
  QLabel* l = addLabel(name);
  QFont f = l->font();
  // A 9 point font with scale 2.5 becomes 22.5 points. The font must be sized in points, since
  // pointSizeF is -1 for one sized in pixels.
  f.setPointSizeF(f.pointSizeF() * scale);
  f.setBold(true);
  l->setFont(f);
  l->setAlignment(Qt::AlignHCenter);
  return l;
}

QLabel* FormWindow::label(const std::string& name) const { return Widget(labels_, name); }

// Copies the whole state of one control from the model, whatever part of it changed, so repeating
// a call does no harm.
void FormWindow::refresh(FormModel::Kind kind, const std::string& name) {
  if (!model_) return;
  switch (kind) {
    case FormModel::Kind::Caption: setWindowTitle(QString::fromStdString(model_->Caption())); break;
    case FormModel::Kind::Window:
      setVisible(model_->Shown());
      // A changed count is a fresh request to bring the window to the front, even if it was
      // visible already. Without one, an update leaves the stacking order and the focus alone. The
      // count is stored for a hidden window too, so an old request does not raise it later.
      if (model_->Activations() != activations_) {
        activations_ = model_->Activations();
        if (model_->Shown()) {
          raise();
          activateWindow();
        }
      }
      break;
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
    case FormModel::Kind::Text:
      if (QLineEdit* e = textBox(name)) {
        const TextBox& b = model_->Box(name);
        const QString t = Q(b.text);
        if (e->text() != t) e->setText(t);  // the user's own typing keeps its cursor
        e->setHidden(!b.visible);
        e->setEnabled(b.enabled);
        ShowTextBoxColours(e, b);
      }
      break;
    case FormModel::Kind::Check:
      if (QCheckBox* c = checkBox(name)) {
        const CheckBox& m = model_->Check(name);
        QSignalBlocker block(c);
        c->setText(Q(m.caption));
        // Setting PartiallyChecked makes a Qt check box tristate by itself; clicks still move
        // between two states because of nextCheckState above.
        c->setCheckState(m.value == kTicked ? Qt::Checked : m.value == kGreyed ? Qt::PartiallyChecked : Qt::Unchecked);
        c->setHidden(!m.visible);
        c->setEnabled(m.enabled);
      }
      break;
    case FormModel::Kind::Button:
      if (QPushButton* b = button(name)) {
        const CommandButton& m = model_->Button(name);
        b->setText(Q(m.caption));
        b->setHidden(!m.visible);
        b->setEnabled(m.enabled);
        // Marks the button on screen only. Enter does not depend on it, because eventFilter takes
        // that key before the button sees it.
        b->setDefault(m.isDefault);
      }
      break;
    case FormModel::Kind::List:
      if (QComboBox* c = listBox(name)) ShowListBox(c, model_->List(name));
      break;
    case FormModel::Kind::Option:
      if (QRadioButton* o = option(name)) {
        const OptionButton& m = model_->Option(name);
        QSignalBlocker block(o);
        o->setText(Q(m.caption));
        o->setChecked(m.value);
        o->setHidden(!m.visible);
        o->setEnabled(m.enabled);
      }
      break;
    case FormModel::Kind::Menu:
      if (QMenuBar* bar = findChild<QMenuBar*>()) {
        for (QAction* a : bar->actions())
          if (a->objectName() == Q(name)) {
            const MenuEntry& m = model_->Menu(name);
            a->setText(Q(m.caption));
            a->setEnabled(m.enabled);
            a->setVisible(m.visible);
          }
      }
      break;
    default: break;
  }
}

// Fills every widget that also has a control in the model, so it must run after the last add call.
// Visibility of the window waits for a Kind::Window update, and addMenuBar gives its entries their
// first captions itself.
void FormWindow::refreshAll() {
  if (!model_) return;
  refresh(FormModel::Kind::Caption, formName_);
  for (const auto& [name, l] : labels_)
    if (model_->Labels().count(name)) refresh(FormModel::Kind::Label, name);
  for (const auto& [name, w] : texts_)
    if (model_->HasText(name)) refresh(FormModel::Kind::Text, name);
  for (const auto& [name, w] : checks_)
    if (model_->Checks().count(name)) refresh(FormModel::Kind::Check, name);
  for (const auto& [name, w] : buttons_)
    if (model_->Buttons().count(name)) refresh(FormModel::Kind::Button, name);
  for (const auto& [name, w] : lists_)
    if (model_->HasList(name)) refresh(FormModel::Kind::List, name);
  for (const auto& [name, w] : options_)
    if (model_->Options().count(name)) refresh(FormModel::Kind::Option, name);
}

AboutWindow::AboutWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(24, 18, 24, 18);
  for (const char* n : {"Title", "Version", "Atmospheres", "Line", "Freeware", "Request", "Contact"}) {
    // "Line" is no control of the model; it only marks where the separator goes among the labels.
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
  SetWindowBackColour(this, 0xC0C0FF);
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(addTitle("Label1", 2.0));
  for (const char* n : {"Label2", "Label3", "Label4"}) {
    QLabel* l = addLabel(n);
    l->setWordWrap(true);
    lay->addWidget(l);
  }
  // Made without addButton, so it is in none of the maps: its text and state stay fixed, and a
  // press runs an action instead of the model's Press. Keys it does not use itself pass up to the
  // window's keyPressEvent.
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("Command1");
  lay->addWidget(ok_, 0, Qt::AlignHCenter);
  connect(ok_, &QPushButton::clicked, this, [this] { app_.Act("frmMessage.Command1"); });
  refreshAll();
  setMinimumWidth(420);
}

std::function<void()> AttachFormWindows(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    // No pointer is kept. The window is deleted by its owner or, through WA_DeleteOnClose, when it
    // is closed.
    if (f.name() == "frmAbout") new AboutWindow(app, f, owner);
    else if (f.name() == "frmMessage") new MessageWindow(app, f, owner);
  });
  // Stops new views only; open windows stay. It holds app by reference, so it must be called while
  // app exists, and before owner goes, since the listener keeps using that pointer.
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

/*
 * Builds the main window's widgets from name tables and keeps them equal to the model app.main.
 * User input goes one way: a widget signal calls the model or app_.Act, and the handlers for
 * lists, options and menu commands then redraw from the model, so a choice it turned down is
 * undone on screen. Model changes come back through onUpdate to refresh, which finds the widget by
 * name in one of the maps. Those maps are filled while the menus and fields are built, so building
 * must come before the first refresh.
 */
#include "mainwin/ui/mainview.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QRadioButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <vector>

#include "mainwin/mainwindow.h"
#include "mainwin/ui/formwindows.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

// A hidden widget normally gives up its cell and the grid closes up. Keeping the size means that a
// field the model hides leaves a gap and the other rows stay put. sizePolicy returns a copy, so
// the changed policy has to be set back.
void KeepPlaceWhenHidden(QWidget* w) {
  QSizePolicy p = w->sizePolicy();
  p.setRetainSizeWhenHidden(true);
  w->setSizePolicy(p);
}

// Text colour for the enabled look only, so that a disabled field still
// looks disabled.
void SetTextColour(QWidget* w, uint32_t colour, std::initializer_list<QPalette::ColorRole> roles) {
  QPalette p = w->palette();
  const QColor c = ToQColor(colour);
  for (QPalette::ColorRole r : roles) {
    p.setColor(QPalette::Active, r, c);
    p.setColor(QPalette::Inactive, r, c);
  }
  w->setPalette(p);
}

struct Group {
  const char* title;
  std::vector<const char*> controls;
};

// The order of the names is the order of the rows on screen. Each name must be a control of
// app.main, since makeControl asks the model what kind of widget it needs.
const std::vector<Group>& SingleColumnGroups() {
  static const std::vector<Group> g = {
      {"Switches",
       {"Combo5", "Combo6", "Text02", "Combo2", "Combo1", "Combo3", "Text25", "Text04", "Text05", "Text06",
        "Text07", "Combo7", "Text14", "Text16", "Text1"}},
      {"Ephemeris",
       {"Text10", "Text11", "Text12", "Text13", "Text17", "Text18", "Text19", "Text20", "Text21", "Text22",
        "Text23"}},
      {"Orbit", {"Text30", "Text31", "Text32", "Text34", "Text35", "Text33", "Text38", "Text39", "Text48", "Text4"}},
  };
  return g;
}

// The first name of a pair goes under Star 1, the second under Star 2, on the same row. Text36 and
// Text37, for example, are the fields that UpdateCritPotentials reads as F1 and F2.
const std::vector<std::pair<const char*, const char*>>& StarRows() {
  static const std::vector<std::pair<const char*, const char*>> r = {
      {"Text26", "Text27"}, {"Text28", "Text29"}, {"Text2", "Text3"},   {"Text36", "Text37"},
      {"Text40", "Text41"}, {"Text42", "Text43"}, {"Text44", "Text45"}, {"Text46", "Text47"},
      {"Text49", "Text50"}, {"Text51", "Text52"},
  };
  return r;
}

const std::vector<const char*>& BandControls() {
  static const std::vector<const char*> b = {"Combo4", "Text53", "Text54", "Text55", "Text56", "Text57",
                                             "Text58", "Text59", "Text60", "Text61", "Text62", "Text63"};
  return b;
}

// A scroll area that asks for room for all of its contents, so the window
// opens at its design size and scrolls only when the user makes it smaller.
class FullScrollArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    if (!widget()) return QScrollArea::sizeHint();
    const int f = 2 * frameWidth();
    return widget()->sizeHint() + QSize(f, f);
  }
  // QScrollArea installs itself as event filter on the widget given to setWidget, so the events of
  // the contents arrive here with no extra set-up. The base call must stay: the scroll area uses
  // the same events to adjust its scroll bars.
  bool eventFilter(QObject* o, QEvent* e) override {
    // The contents' size hint changes with its layout (fonts, shown
    // fields): the window's layout must ask again.
    if (o == widget() && e->type() == QEvent::LayoutRequest) updateGeometry();
    return QScrollArea::eventFilter(o, e);
  }
};

// Hands the new grid back through the reference parameter. The box owns the grid and the parent
// owns the box, so callers delete neither.
QGroupBox* MakeGroup(const char* title, QWidget* parent, QGridLayout*& grid) {
  auto* box = new QGroupBox(QString::fromUtf8(title), parent);
  grid = new QGridLayout(box);
  grid->setHorizontalSpacing(6);
  grid->setVerticalSpacing(3);
  grid->setContentsMargins(8, 6, 8, 6);
  return box;
}

}  // namespace

// Reacts to the press, not the release, and only for the left button.
void ClickLabel::mousePressEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) emit clicked();
  QLabel::mousePressEvent(e);
}

// The model must already hold its controls here, because makeControl and the option buttons query
// it. The update callback is connected only after all widgets exist, and the closing refreshAll
// copies in whatever the model held before that.
MainView::MainView(App& app, QWidget* parent) : QMainWindow(parent), app_(app) {
  setObjectName("frmMain");
  buildMenus();
  scroll_ = new FullScrollArea;
  scroll_->setObjectName("fieldsScroll");
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setWidget(buildFields());
  setCentralWidget(scroll_);
  // Smaller than the design size down to about 800 by 500 pixels; the
  // scroll bars then reach every control.
  QSize floor(kMinimumWidth, kMinimumHeight);
  // The minimum never exceeds the free screen area: with 1024 by 460 pixels available, the floor
  // of 800 by 500 becomes 800 by 460.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) floor = floor.boundedTo(screen->availableSize());
  setMinimumSize(floor);
  app_.main.onUpdate = [this](FormModel::Kind k, const std::string& n) { refresh(k, n); };
  detachFormWindows_ = AttachFormWindows(app_, this);
  // Printing needs the window itself, so the view supplies it.
  if (!app_.actions.count("frmMain.Print"))
    app_.actions["frmMain.Print"] = [this] {
      if (app_.messages) PrintWindowImage(this, *app_.messages);
    };
  refreshAll();
}

MainView::~MainView() {
  // The callback captures this window, so it is cleared first; a model update after destruction
  // would otherwise call into a dead object.
  app_.main.onUpdate = nullptr;
  if (detachFormWindows_) detachFormWindows_();
}

void MainView::showEvent(QShowEvent* e) {
  // The first show opens at the design size where the screen has room.
  if (!sized_) {
    sized_ = true;
    // From the contents themselves: the window's own hint may still be the
    // one from before the fields were polished.
    QWidget* contents = scroll_->widget();
    // The order matters: polishing applies the final fonts and style, activating the layout
    // recomputes it with them, and only then is the size hint right.
    contents->ensurePolished();
    if (contents->layout()) contents->layout()->activate();
    const QSize c = contents->sizeHint();
    // The contents know nothing of the menu bar, so its height is added: contents of 1500 by 900
    // with a bar of 25 ask for 1500 by 925. On a screen with 1280 by 1000 free this is cut to 1280
    // by 925, and the minimum size is applied last.
    QSize room(c.width(), c.height() + menuBar()->sizeHint().height());
    if (const QScreen* screen = QGuiApplication::primaryScreen()) room = room.boundedTo(screen->availableSize());
    resize(room.expandedTo(minimumSize()));
  }
  QMainWindow::showEvent(e);
}

void MainView::closeEvent(QCloseEvent* e) {
  // The close box ends the process at once; the settings file is not written.
  e->accept();
  // Calling an empty std::function throws, hence the test. Without a hook the window just closes.
  if (app_.hooks.endProcess) app_.hooks.endProcess();
}

// Relies on the table listing a parent before its children, since a child looks its parent up in
// menus_. Only top-level entries get a QMenu, so the table can be two levels deep; a child of a
// child would make menus_.at throw.
void MainView::buildMenus() {
  const auto& table = MainMenuTable();
  auto hasChildren = [&table](const std::string& name) {
    for (const MenuSpec& s : table)
      if (name == s.parent) return true;
    return false;
  };
  for (const MenuSpec& s : table) {
    const std::string name = s.name;
    QAction* a = nullptr;
    if (std::string(s.parent).empty()) {
      if (hasChildren(name)) {
        QMenu* m = menuBar()->addMenu(QString::fromUtf8(s.caption));
        m->setObjectName(Q(name));
        menus_[name] = m;
        a = m->menuAction();
      } else {
        a = menuBar()->addAction(QString::fromUtf8(s.caption));
      }
    } else {
      QMenu* parent = menus_.at(s.parent);
      if (s.separatorBefore) parent->addSeparator();
      a = parent->addAction(QString::fromUtf8(s.caption));
    }
    a->setObjectName(Q(name));
    if (*s.shortcut) a->setShortcut(QKeySequence(QString::fromUtf8(s.shortcut)));
    a->setCheckable(s.checkable);
    actions_[name] = a;
    // An entry that opens a menu has no command of its own; only the others are connected. The
    // registry key is the form name plus the entry name, so an entry critpotls runs
    // frmMain.critpotls, which InstallCritPot registers.
    if (!menus_.count(name)) {
      connect(a, &QAction::triggered, this, [this, name] {
        app_.Act("frmMain." + name);
        // The toolkit toggles a check on its own; the model decides.
        refreshMenu(name);
      });
    }
  }
}

// The model, not the control's name, decides the widget: a control with a list becomes a combo
// box, anything else a line edit. Both handlers capture the name by value, because they outlive
// the reference passed in.
QWidget* MainView::makeControl(const std::string& control) {
  QWidget* w = nullptr;
  if (app_.main.HasList(control)) {
    auto* c = new QComboBox;
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMaxVisibleItems(25);
    // activated is emitted for user choices only, so filling the list from the model does not come
    // back here. The redraw afterwards shows the model's selection, even if it differs from the
    // pick.
    connect(c, &QComboBox::activated, this, [this, control](int index) {
      // A re-pick of the shown entry is a choice too.
      app_.main.UserPickListIndex(control, index);
      refreshList(control);
    });
    lists_[control] = c;
    w = c;
  } else {
    auto* e = new QLineEdit;
    // Room for the longest design text ("0.334425e-09") and a little more.
    e->setFixedWidth(e->fontMetrics().horizontalAdvance("0.334425e-0900") + 10);
    // Only the user's edits come back; the model's own writes are mirrored.
    connect(e, &QLineEdit::textEdited, this,
            [this, control](const QString& t) { app_.main.SetText(control, t.toStdString()); });
    fields_[control] = e;
    w = e;
  }
  w->setObjectName(Q(control));
  KeepPlaceWhenHidden(w);
  return w;
}

// Fills two grid columns, the label at col and its control at col + 1. The star table therefore
// calls it with 0 and 2, giving label, box, label, box.
void MainView::addRow(QGridLayout* g, int row, int col, const std::string& control) {
  const LabelSpec* spec = FindLabelFor(control);
  auto* l = new ClickLabel;
  l->setTextFormat(Qt::PlainText);
  // A control without a label entry still gets an empty label in its cell, but it is not entered
  // in labels_ and a click on it runs no action.
  if (spec) {
    const std::string name = spec->name;
    l->setObjectName(Q(name));
    labels_[name] = l;
    connect(l, &ClickLabel::clicked, this, [this, name] { app_.Act("frmMain." + name); });
  }
  QWidget* w = makeControl(control);
  l->setBuddy(w);
  g->addWidget(l, row, col, Qt::AlignRight | Qt::AlignVCenter);
  g->addWidget(w, row, col + 1, Qt::AlignLeft | Qt::AlignVCenter);
}

QWidget* MainView::buildFields() {
  auto* central = new QWidget;
  auto* columns = new QHBoxLayout(central);
  // Always the design size: a smaller window scrolls instead of squeezing.
  columns->setSizeConstraint(QLayout::SetFixedSize);
  columns->setContentsMargins(8, 6, 8, 6);
  columns->setSpacing(8);

  for (const Group& gr : SingleColumnGroups()) {
    QGridLayout* g = nullptr;
    QGroupBox* box = MakeGroup(gr.title, central, g);
    int row = 0;
    for (const char* c : gr.controls) addRow(g, row++, 0, c);
    // After the loop row is one past the last control. That empty row takes all spare height, so
    // the filled rows stay together at the top.
    g->setRowStretch(row, 1);
    columns->addWidget(box, 0, Qt::AlignTop);
  }

  {
    QGridLayout* g = nullptr;
    QGroupBox* box = MakeGroup("Star 1 / Star 2", central, g);
    auto* h1 = new QLabel("Star 1");
    auto* h2 = new QLabel("Star 2");
    for (QLabel* h : {h1, h2}) {
      QFont f = h->font();
      f.setBold(true);
      h->setFont(f);
    }
    // The headings stand over the boxes in columns 1 and 3, not over the labels, and the pairs
    // start in row 1 below them.
    g->addWidget(h1, 0, 1);
    g->addWidget(h2, 0, 3);
    int row = 1;
    for (const auto& [a, b] : StarRows()) {
      addRow(g, row, 0, a);
      addRow(g, row, 2, b);
      ++row;
    }
    g->setColumnMinimumWidth(2, 50);
    g->setRowStretch(row, 1);
    columns->addWidget(box, 0, Qt::AlignTop);
  }

  auto* right = new QVBoxLayout;
  {
    auto* box = new QGroupBox("Mode", central);
    auto* v = new QVBoxLayout(box);
    v->setContentsMargins(8, 6, 8, 6);
    for (const char* o : {"Option1", "Option2"}) {
      const std::string name = o;
      auto* r = new QRadioButton(Q(app_.main.Option(name).caption), box);
      r->setObjectName(Q(name));
      // The model keeps the two exclusive, also when it puts one back.
      r->setAutoExclusive(false);
      // With auto-exclusion off a click merely flips the button, so clicking the checked one would
      // clear it. Redrawing both from the model restores a valid pair.
      connect(r, &QRadioButton::clicked, this, [this, name] {
        app_.main.SelectOption(name);
        refreshOption("Option1");
        refreshOption("Option2");
      });
      options_[name] = r;
      v->addWidget(r);
    }
    right->addWidget(box);
  }
  {
    QGridLayout* g = nullptr;
    QGroupBox* box = MakeGroup("LC band", central, g);
    int row = 0;
    for (const char* c : BandControls()) addRow(g, row++, 0, c);
    g->setRowStretch(row, 1);
    right->addWidget(box);
  }
  right->addStretch(1);
  columns->addLayout(right);
  columns->addStretch(1);
  return central;
}

// Receives every update the model reports. The name is not used for Caption and Window, which
// concern the form as a whole.
void MainView::refresh(FormModel::Kind kind, const std::string& name) {
  switch (kind) {
    case FormModel::Kind::Text: refreshText(name); break;
    case FormModel::Kind::List: refreshList(name); break;
    case FormModel::Kind::Option: refreshOption(name); break;
    case FormModel::Kind::Menu: refreshMenu(name); break;
    case FormModel::Kind::Label: refreshLabel(name); break;
    case FormModel::Kind::Caption: setWindowTitle(Q(app_.main.Caption())); break;
    case FormModel::Kind::Window: setVisible(app_.main.Shown()); break;
    case FormModel::Kind::Check:
    case FormModel::Kind::Button: break;  // the main window has none
  }
}

// Names without a line edit here are ignored. setText does not emit textEdited, so a write from
// the model is not sent back to it.
void MainView::refreshText(const std::string& name) {
  auto it = fields_.find(name);
  if (it == fields_.end()) return;
  QLineEdit* e = it->second;
  const TextBox& b = app_.main.Box(name);
  const QString t = Q(b.text);
  // Never while the user's own typing already shows the model's text: the
  // cursor stays where it is.
  if (e->text() != t) e->setText(t);
  e->setHidden(!b.visible);
  e->setEnabled(b.enabled);
  // White is the design background; a colour set once must also go again.
  ShowTextBoxColours(e, b);
}

void MainView::refreshList(const std::string& name) {
  auto it = lists_.find(name);
  if (it != lists_.end()) ShowListBox(it->second, app_.main.List(name));
}

void MainView::refreshOption(const std::string& name) {
  auto it = options_.find(name);
  if (it == options_.end()) return;
  const OptionButton& o = app_.main.Option(name);
  // setChecked would emit toggled; blocking keeps a mirrored state from looking like a change made
  // on screen.
  QSignalBlocker block(it->second);
  it->second->setText(Q(o.caption));
  it->second->setChecked(o.value);
  it->second->setHidden(!o.visible);
  it->second->setEnabled(o.enabled);
}

void MainView::refreshMenu(const std::string& name) {
  auto it = actions_.find(name);
  if (it == actions_.end()) return;
  const MenuEntry& m = app_.main.Menu(name);
  QAction* a = it->second;
  QSignalBlocker block(a);
  auto menu = menus_.find(name);
  if (menu != menus_.end()) menu->second->setTitle(Q(m.caption));
  else a->setText(Q(m.caption));
  a->setEnabled(m.enabled);
  a->setVisible(m.visible);
  // Whether an entry can be checked is fixed by the menu table when the menus are built; for other
  // entries the model's check state is not shown.
  if (a->isCheckable()) a->setChecked(m.checked);
}

void MainView::refreshLabel(const std::string& name) {
  auto it = labels_.find(name);
  if (it == labels_.end()) return;
  const LabelCtl& l = app_.main.Label(name);
  ClickLabel* w = it->second;
  w->setText(Q(l.caption));
  w->setHidden(!l.visible);
  SetTextColour(w, l.color, {QPalette::WindowText});
  // Without the crosshair flag the label drops its own cursor and takes that of its parent again.
  if (l.crosshair) w->setCursor(Qt::CrossCursor);
  else w->unsetCursor();
}

// Walks the widget maps rather than the model, so model controls that have no widget are skipped.
// It does not show or hide the window itself; that follows only from a Window update.
void MainView::refreshAll() {
  setWindowTitle(Q(app_.main.Caption()));
  for (const auto& [n, w] : fields_) refreshText(n);
  for (const auto& [n, w] : lists_) refreshList(n);
  for (const auto& [n, w] : options_) refreshOption(n);
  for (const auto& [n, w] : actions_) refreshMenu(n);
  for (const auto& [n, w] : labels_) refreshLabel(n);
}

// This and the lookups below return nullptr for an unknown name, and the widget stays owned by the
// window.
QLineEdit* MainView::field(const std::string& name) const {
  auto it = fields_.find(name);
  return it == fields_.end() ? nullptr : it->second;
}
QComboBox* MainView::list(const std::string& name) const {
  auto it = lists_.find(name);
  return it == lists_.end() ? nullptr : it->second;
}
QRadioButton* MainView::option(const std::string& name) const {
  auto it = options_.find(name);
  return it == options_.end() ? nullptr : it->second;
}
// Takes the label's own name, not that of the control beside it.
QLabel* MainView::label(const std::string& name) const {
  auto it = labels_.find(name);
  return it == labels_.end() ? nullptr : it->second;
}
// Finds every entry of the menu table, including top-level ones that open a menu; menu() finds
// only the latter.
QAction* MainView::action(const std::string& name) const {
  auto it = actions_.find(name);
  return it == actions_.end() ? nullptr : it->second;
}
QMenu* MainView::menu(const std::string& name) const {
  auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

}  // namespace vm

/*
 * Puts a plot window's model on the screen with a menu bar, a canvas and labels that lie on it.
 * Clicks, canvas resizes and activation are passed to app as named actions, whose handlers change
 * the model; the model's updates then come back through onUpdate and refresh the widgets.
 * AttachPlotWindows creates a view when a plot model is created, so the view's surface can be in
 * place before the window's start-up asks for one.
 */
#include "results/ui/plotwindow.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QVBoxLayout>

#include "platform/ui/qtdrawsurface.h"
#include "platform/ui/qtservices.h"
#include "results/plotwindows.h"

namespace vm {

namespace {
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

PlotWindowView::PlotWindowView(App& app, FormModel& model, QWidget* owner)
    : FormWindow(app, model, owner), window_(model.name()) {
  // No minimize and no maximize button; the border can be dragged.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont f("Sans Serif");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);

  auto* lay = new QVBoxLayout(this);
  lay->setContentsMargins(0, 0, 0, 0);
  lay->setSpacing(0);
  menuBar_ = new QMenuBar(this);
  lay->setMenuBar(menuBar_);
  buildMenus();

  surface_ = std::make_shared<QtDrawSurface>(this);
  canvas_ = new SurfaceCanvas(surface_, this);
  canvas_->setObjectName("canvas");
  lay->addWidget(canvas_);
  // From here PlotSurface returns the screen surface. Without this it would make a recording one,
  // and the drawing would not reach the canvas.
  model.surface = surface_;
  for (const PlotLabelSpec& s : PlotLabels(window_)) {
    QLabel* l = addLabel(s.name);
    // The labels belong to the canvas because their places are measured from its corner, not from
    // that of the window with its menu bar.
    l->setParent(canvas_);
    l->setFixedWidth(ScreenTwipsToPixels(static_cast<int>(s.width)));
    l->setAlignment(s.alignRight ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
    surface_->AddLabel(s.name, l, s.left, s.top);
  }
  const PlotDesignSize d = PlotDesign(window_);
  move(ScreenTwipsToPixels(285), ScreenTwipsToPixels(1245));  // the design place
  // The menu bar's height is added so that the canvas keeps the full design height below it.
  resize(ScreenTwipsToPixels(static_cast<int>(d.width)),
         ScreenTwipsToPixels(static_cast<int>(d.height)) + menuBar_->sizeHint().height());

  // Size changes of the inner area are the window's Resize.
  const std::string w = window_;
  // The model can be gone while the widget still exists, so it is checked before an action is
  // sent.
  canvas_->onResized = [this, w] {
    if (this->model()) app_.Act(w + ".Form.Resize");
  };
  model.onUpdate = [this](FormModel::Kind k, const std::string& n) { update(k, n); };
  refreshAll();
  // Brings the menu items to the state the model already has; onUpdate reports only later changes.
  for (const auto& [item, a] : actions_) refreshMenu(item);
  if (model.Shown()) show();
}

// Builds the menus in one pass over the table. A row whose parent has not come before it makes
// menus.at throw.
void PlotWindowView::buildMenus() {
  const auto& table = PlotMenus(window_);
  auto hasChildren = [&table](const std::string& name) {
    for (const MenuSpec& s : table)
      if (name == s.parent) return true;
    return false;
  };
  std::map<std::string, QMenu*> menus;
  for (const MenuSpec& s : table) {
    const std::string name = s.name;
    const std::string parent = s.parent;
    if (std::string(s.caption) == "-") {
      menus.at(parent)->addSeparator();
      continue;
    }
    QAction* a = nullptr;
    if (hasChildren(name)) {
      QMenu* m = parent.empty() ? menuBar_->addMenu(Q(s.caption)) : menus.at(parent)->addMenu(Q(s.caption));
      m->setObjectName(Q(name));
      menus[name] = m;
      // A submenu is stored by its action too, so refreshMenu can rename, enable or hide it like a
      // plain item.
      a = m->menuAction();
    } else {
      a = parent.empty() ? menuBar_->addAction(Q(s.caption)) : menus.at(parent)->addAction(Q(s.caption));
      a->setCheckable(s.checkable);
      connect(a, &QAction::triggered, this, [this, name] {
        app_.Act(window_ + "." + name);
        // The toolkit toggles a check on its own; the model decides.
        if (model()) refreshMenu(name);
      });
    }
    a->setObjectName(Q(name));
    actions_[name] = a;
  }
}

QAction* PlotWindowView::action(const std::string& item) const {
  auto it = actions_.find(item);
  return it == actions_.end() ? nullptr : it->second;
}

void PlotWindowView::refreshMenu(const std::string& item) {
  const FormModel* m = model();
  QAction* a = action(item);
  // Does nothing for an item the model does not hold.
  if (!m || !a || !m->Menus().count(item)) return;
  const MenuEntry& e = m->Menu(item);
  a->setText(Q(e.caption));
  a->setEnabled(e.enabled);
  a->setVisible(e.visible);
  if (a->isCheckable()) a->setChecked(e.checked);
}

void PlotWindowView::update(FormModel::Kind kind, const std::string& name) {
  if (kind == FormModel::Kind::Menu) refreshMenu(name);
  else refresh(kind, name);
}

void PlotWindowView::changeEvent(QEvent* e) {
  FormWindow::changeEvent(e);
  // The window takes the focus itself (it holds only labels and menus).
  if (e->type() == QEvent::ActivationChange && isActiveWindow() && model()) app_.Act(window_ + ".Form.GotFocus");
}

std::function<void()> AttachPlotWindows(App& app, QWidget* owner) {
  const int handle = app.AddFormCreatedListener([&app, owner](FormModel& f) {
    if (f.name() == kPlotLC || f.name() == kPlotRV) new PlotWindowView(app, f, owner);
  });
  // Stops new views from being made but leaves existing ones alone. It uses app by reference, so
  // it must be called while app exists.
  return [&app, handle] { app.RemoveFormCreatedListener(handle); };
}

}  // namespace vm

// The light-curve and radial-velocity plot windows on the screen: views of
// their FormModels, with the menu bar and a drawing surface over a kept
// image as their inner area.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "mainwin/ui/formwindows.h"

class QAction;
class QMenuBar;

namespace vm {

class QtDrawSurface;
class SurfaceCanvas;

class PlotWindowView : public FormWindow {
  Q_OBJECT
 public:
  PlotWindowView(App& app, FormModel& model, QWidget* owner);
  QAction* action(const std::string& item) const;
  SurfaceCanvas* canvas() const { return canvas_; }
  QMenuBar* menuBar() const { return menuBar_; }

 protected:
  void changeEvent(QEvent* e) override;

 private:
  void buildMenus();
  void update(FormModel::Kind kind, const std::string& name);
  void refreshMenu(const std::string& item);
  std::string window_;
  std::shared_ptr<QtDrawSurface> surface_;
  SurfaceCanvas* canvas_ = nullptr;
  QMenuBar* menuBar_ = nullptr;
  std::map<std::string, QAction*> actions_;
};

// Creates the view whenever a plot window's model is created. Returns what
// stops that again.
std::function<void()> AttachPlotWindows(App& app, QWidget* owner);

}  // namespace vm

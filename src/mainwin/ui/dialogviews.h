// Views of the data-files window frmDataFile and the spots window frmSpots.
// Each mirrors its FormModel through the shared dialog base; the band boxes'
// clicks and the spots window's row labels reach the handlers through
// app.actions.
#pragma once
#include <QWidget>
#include <functional>
#include <string>

#include "common/app.h"
#include "mainwin/ui/formwindows.h"

class QHBoxLayout;

namespace vm {

// A dialog view whose chosen widgets run an action when clicked with the
// left button (labels and text boxes have no click of their own).
class ClickActionWindow : public FormWindow {
  Q_OBJECT
 public:
  using FormWindow::FormWindow;
 protected:
  void runOnClick(QWidget* w, const std::string& action);
  // OK and Cancel side by side, centred.
  QHBoxLayout* addButtonRow(const char* ok, const char* cancel);
  bool eventFilter(QObject* watched, QEvent* e) override;
 private:
  std::map<QObject*, std::string> clickActions_;
};

class DataFileWindow : public ClickActionWindow {
  Q_OBJECT
 public:
  DataFileWindow(App& app, FormModel& model, QWidget* owner);
};

class SpotsWindow : public ClickActionWindow {
  Q_OBJECT
 public:
  SpotsWindow(App& app, FormModel& model, QWidget* owner);
};

// Creates the views of frmDataFile and frmSpots whenever their models are
// created. Returns what stops that again.
std::function<void()> AttachDialogViews(App& app, QWidget* owner);

}  // namespace vm

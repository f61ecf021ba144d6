// The critical-potentials window on screen: a view of its FormModel.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "mainwin/ui/formwindows.h"

class QLineEdit;
class QPushButton;

namespace vm {

class CritPotWindow : public FormWindow {
  Q_OBJECT
 public:
  CritPotWindow(App& app, FormModel& model, QWidget* owner);
  QLineEdit* box(const std::string& name) const;
  QPushButton* okButton() const { return ok_; }

 private:
  void update(FormModel::Kind kind, const std::string& name);
  std::map<std::string, QLineEdit*> boxes_;
  QPushButton* ok_;
};

// Creates the view whenever the window's model is created. Returns what
// stops that again.
std::function<void()> AttachCritPotWindow(App& app, QWidget* owner);

}  // namespace vm

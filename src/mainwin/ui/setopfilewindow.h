// View of the custom run window frmSetOPfile: the output name to run with.
#pragma once
#include <functional>

#include "mainwin/ui/formwindows.h"

namespace vm {

class SetOPfileWindow : public FormWindow {
  Q_OBJECT
 public:
  SetOPfileWindow(App& app, FormModel& model, QWidget* owner);
};

// Creates the view whenever its model is created; returns what stops that.
std::function<void()> AttachSetOPfileWindow(App& app, QWidget* owner);

}  // namespace vm

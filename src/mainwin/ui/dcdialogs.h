// The DC settings dialogs on screen: frmAdjust, frmIncrem and frmMiscParm,
// views of their FormModels (see mainwin/adjustdialog.h, incremdialog.h).
#pragma once
#include <functional>

#include "mainwin/ui/formwindows.h"

namespace vm {

class AdjustWindow : public FormWindow {
  Q_OBJECT
 public:
  AdjustWindow(App& app, FormModel& model, QWidget* owner);
};

class IncremWindow : public FormWindow {
  Q_OBJECT
 public:
  IncremWindow(App& app, FormModel& model, QWidget* owner);
};

class MiscParmWindow : public FormWindow {
  Q_OBJECT
 public:
  MiscParmWindow(App& app, FormModel& model, QWidget* owner);
};

// Creates the views whenever their models are created. Returns what stops
// that again.
std::function<void()> AttachDCDialogWindows(App& app, QWidget* owner);

}  // namespace vm

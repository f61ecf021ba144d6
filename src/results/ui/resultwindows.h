// Views of the corrections window frmIOparms and the correlations window
// frmCorrel: controls at their design places in twips, bound to the models
// that results/corrections.h fills; the Print menu prints the window.
#pragma once
#include <functional>

#include "mainwin/ui/formwindows.h"

namespace vm {

class IOparmsWindow : public FormWindow {
  Q_OBJECT
 public:
  IOparmsWindow(App& app, FormModel& model, QWidget* owner);
};

class CorrelWindow : public FormWindow {
  Q_OBJECT
 public:
  CorrelWindow(App& app, FormModel& model, QWidget* owner);
};

// Creates the views of these two windows and of the custom run window
// (frmSetOPfile) whenever their models are created; returns what stops that.
std::function<void()> AttachResultWindows(App& app, QWidget* owner);

}  // namespace vm

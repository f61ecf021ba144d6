// View of the custom run window frmSetOPfile: the output name to run with.
#pragma once
#include "mainwin/ui/formwindows.h"

namespace vm {

class SetOPfileWindow : public FormWindow {
  Q_OBJECT
 public:
  SetOPfileWindow(App& app, FormModel& model, QWidget* owner);
};

}  // namespace vm

// The contour windows on screen: the set-up window frmCalcContourData at its
// twips geometry, a view of the model that DeclareContourSetupControls
// declares, and the contour help window frmHelpContours (a help window view).
#pragma once
#include <functional>

#include "mainwin/ui/formwindows.h"

class QGroupBox;

namespace vm {

class ContourSetupWindow : public FormWindow {
  Q_OBJECT
 public:
  ContourSetupWindow(App& app, FormModel& model, QWidget* owner);
  // Frame1 "X-variable" and Frame2 "Y-variable".
  QGroupBox* frame(int k) const { return k == 1 ? frame1_ : frame2_; }
  // Where the controls lie: the area below the menu bar.
  QWidget* canvas() const { return canvas_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;

 private:
  // The model's frame on the screen: place, size, visibility.
  void showFrame();
  QRect frameRect() const;
  int menuHeight() const;
  QWidget* canvas_;
  QGroupBox* frame1_;
  QGroupBox* frame2_;
  bool applying_ = false;
};

// Creates the views of frmCalcContourData and frmHelpContours whenever their
// models are created. Returns what stops that and closes the views still open.
std::function<void()> AttachContourWindows(App& app, QWidget* owner);

}  // namespace vm

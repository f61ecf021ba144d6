// The help windows on screen: frmHelp (a title and eight word-wrapping
// paragraph labels placed by the model) and frmIndivHlp (the lines printed
// onto the window, drawn from the model's list at every paint). Both mirror
// their FormModel; the user's close box destroys window and model.
#pragma once
#include <QLabel>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "common/app.h"

namespace vm {

// Shared by the two windows: the model link, the frame in twips and the
// close box.
class HelpFormView : public QWidget {
  Q_OBJECT
 public:
  HelpFormView(App& app, FormModel& model);
  ~HelpFormView() override;
  FormModel* model() const { return model_; }

 protected:
  void closeEvent(QCloseEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  virtual void refresh(FormModel::Kind kind, const std::string& name);
  // Window state: visibility, frame, activation.
  void refreshWindow();
  App& app_;
  FormModel* model_;

 private:
  void detach();
  QRect innerRect() const;  // of the model's frame, in pixels
  std::string formName_;
  bool applying_ = false;
  int activations_ = 0;
};

class HelpWindow : public HelpFormView {
  Q_OBJECT
 public:
  HelpWindow(App& app, FormModel& model);
  QLabel* label(const std::string& name) const;  // "Label0", "Label1(1)".."Label1(8)"

 protected:
  void refresh(FormModel::Kind kind, const std::string& name) override;

 private:
  void refreshLabel(const std::string& name);
  std::vector<std::pair<std::string, QLabel*>> labels_;
};

class IndivHelpWindow : public HelpFormView {
  Q_OBJECT
 public:
  IndivHelpWindow(App& app, FormModel& model);
  int lineSpacing() const;  // pixels per printed line

 protected:
  void paintEvent(QPaintEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void refresh(FormModel::Kind kind, const std::string& name) override;
};

// Creates the views of frmHelp and frmIndivHlp whenever their models are
// created. Returns what stops that and closes the views still open.
std::function<void()> AttachHelpWindows(App& app);

}  // namespace vm

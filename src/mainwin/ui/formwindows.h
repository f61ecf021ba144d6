// Views of the small windows of the main window: the About box and the DC
// error window. Each mirrors its FormModel; the user's close box destroys
// the window and its model, so the next use starts from the design.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "common/app.h"

class QLabel;
class QPushButton;

namespace vm {

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  FormWindow(App& app, FormModel& model, QWidget* owner);
  ~FormWindow() override;
  FormModel* model() const { return model_; }
  QLabel* label(const std::string& name) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Adds a label control of the model to the window.
  QLabel* addLabel(const std::string& name);
  // A label in bold type `scale` times the normal size, centred: a window's title.
  QLabel* addTitle(const std::string& name, double scale);
  void refresh(FormModel::Kind kind, const std::string& name);
  void refreshAll();
  App& app_;

 private:
  void detach();
  FormModel* model_;
  std::string formName_;
  std::map<std::string, QLabel*> labels_;
};

class AboutWindow : public FormWindow {
  Q_OBJECT
 public:
  AboutWindow(App& app, FormModel& model, QWidget* owner);
};

class MessageWindow : public FormWindow {
  Q_OBJECT
 public:
  MessageWindow(App& app, FormModel& model, QWidget* owner);
  QPushButton* okButton() const { return ok_; }
 private:
  QPushButton* ok_;
};

// Creates the views of frmAbout and frmMessage whenever their models are
// created. Returns what stops that again.
std::function<void()> AttachFormWindows(App& app, QWidget* owner);

}  // namespace vm

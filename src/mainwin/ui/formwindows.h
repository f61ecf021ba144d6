// Views of the small windows of the main window: the About box and the DC
// error window. Each mirrors its FormModel; the user's close box destroys
// the window and its model, so the next use starts from the design.
#pragma once
#include <QWidget>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "common/app.h"

class QCheckBox;
class QKeyEvent;
class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace vm {

class FormWindow : public QWidget {
  Q_OBJECT
 public:
  FormWindow(App& app, FormModel& model, QWidget* owner);
  ~FormWindow() override;
  FormModel* model() const { return model_; }
  QLabel* label(const std::string& name) const;
  QLineEdit* textBox(const std::string& name) const;
  QCheckBox* checkBox(const std::string& name) const;
  QPushButton* button(const std::string& name) const;
  QComboBox* listBox(const std::string& name) const;
  QRadioButton* option(const std::string& name) const;

 protected:
  void closeEvent(QCloseEvent* e) override;
  // Keys the window itself receives go to the model as the window's KeyPress.
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  // Adds a label control of the model to the window.
  QLabel* addLabel(const std::string& name);
  // A label in bold type `scale` times the normal size, centred: a window's title.
  QLabel* addTitle(const std::string& name, double scale);
  // Controls bound to the model's control of the same name: each mirrors
  // the model and feeds the user's input back into it (typing, ticking,
  // pressing, choosing), and sends its key presses to the model's KeyPress.
  QLineEdit* addText(const std::string& name);
  QCheckBox* addCheck(const std::string& name);
  QPushButton* addButton(const std::string& name);
  QComboBox* addList(const std::string& name);  // choose only, never typed into
  // An option button: a click selects it in the model (which clears the
  // others of its group); only the model's selection is shown, so code can
  // leave a whole group unselected.
  QRadioButton* addOption(const std::string& name);
  // A menu bar with one command per model menu entry, in name order unless
  // `order` is given; a click runs the action "window.menu".
  void addMenuBar(QLayout* layout, const std::vector<std::string>& order = {});
  void refresh(FormModel::Kind kind, const std::string& name);
  void refreshAll();
  App& app_;

 private:
  void detach();
  FormModel* model_;
  std::string formName_;
  int activations_ = 0;  // the model's activations already brought to the front
  void bindKeys(QWidget* w, const std::string& name);
  std::map<std::string, QLabel*> labels_;
  std::map<std::string, QLineEdit*> texts_;
  std::map<std::string, QCheckBox*> checks_;
  std::map<std::string, QPushButton*> buttons_;
  std::map<std::string, QComboBox*> lists_;
  std::map<std::string, QRadioButton*> options_;
  std::map<QObject*, std::string> keyNames_;
};

// The character code a KeyPress handler receives for a key (27 Escape,
// 13 Enter, 8 Backspace, else the typed character); 0 for keys without one.
int KeyPressCode(const QKeyEvent& e);
// A list's entries, selection, text part, visibility and colour.
void ShowListBox(QComboBox* c, const ListBox& l);
// Text and back colour of a text box, with the design white shown as the
// palette's own base colour.
void ShowTextBoxColours(QWidget* w, const TextBox& b);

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

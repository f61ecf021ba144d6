// frmMain on screen: a view of app.main. It mirrors every control's state
// through the model's update events and feeds the user's typing, list
// choices, option clicks, menu commands and label clicks back into the
// model and the action registry.
#pragma once
#include <QLabel>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>

#include "common/app.h"

class QAction;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QMenu;
class QRadioButton;
class QScrollArea;

namespace vm {

// A parameter label: a click shows its help.
class ClickLabel : public QLabel {
  Q_OBJECT
 public:
  using QLabel::QLabel;
 signals:
  void clicked();
 protected:
  void mousePressEvent(QMouseEvent* e) override;
};

class MainView : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainView(App& app, QWidget* parent = nullptr);
  ~MainView() override;

  QLineEdit* field(const std::string& name) const;
  QComboBox* list(const std::string& name) const;
  QRadioButton* option(const std::string& name) const;
  QLabel* label(const std::string& name) const;
  QAction* action(const std::string& name) const;  // menu item or top-level entry
  QMenu* menu(const std::string& name) const;      // top-level menu with items
  // The fields sit in a scroll area, so the window can be made smaller than
  // its design size (down to kMinimumSize) without losing a control.
  QScrollArea* scrollArea() const { return scroll_; }
  static constexpr int kMinimumWidth = 800, kMinimumHeight = 500;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  void buildMenus();
  QWidget* buildFields();
  void addRow(QGridLayout* g, int row, int col, const std::string& control);
  QWidget* makeControl(const std::string& control);
  void refresh(FormModel::Kind kind, const std::string& name);
  void refreshText(const std::string& name);
  void refreshList(const std::string& name);
  void refreshOption(const std::string& name);
  void refreshMenu(const std::string& name);
  void refreshLabel(const std::string& name);
  void refreshAll();

  App& app_;
  std::map<std::string, QLineEdit*> fields_;
  std::map<std::string, QComboBox*> lists_;
  std::map<std::string, QRadioButton*> options_;
  std::map<std::string, ClickLabel*> labels_;
  std::map<std::string, QAction*> actions_;
  std::map<std::string, QMenu*> menus_;
  std::function<void()> detachFormWindows_;
  QScrollArea* scroll_ = nullptr;
  bool sized_ = false;
};

}  // namespace vm

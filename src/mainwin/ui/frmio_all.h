// The Qt window of the shared file chooser frmIO_all: a view of the
// FileChooser model (mainwin/chooser.h). It mirrors the model and feeds the
// user's typing, clicks and keys back into it; every rule lives in the model.
#pragma once
#include <QWidget>
#include <memory>

#include "mainwin/chooser.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vm {

struct App;

class FrmIOAll : public QWidget {
  Q_OBJECT
 public:
  FrmIOAll(App& app, const std::shared_ptr<FileChooser>& chooser);
  ~FrmIOAll() override;

  std::shared_ptr<FileChooser> model() const { return model_.lock(); }

  QLineEdit* nameBox() const { return text1_; }
  QListWidget* fileList() const { return file1_; }
  QComboBox* typeList() const { return combo1_; }
  QLabel* folderLabel() const { return label4_; }
  QListWidget* folderList() const { return dir1_; }
  QComboBox* driveList() const { return drive1_; }
  QPushButton* okButton() const { return ok_; }
  QPushButton* cancelButton() const { return cancel_; }

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void closeEvent(QCloseEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void Sync(FileChooser::Part p);
  void SyncAll();
  void SyncFiles(FileChooser& m);
  void SyncFolders(FileChooser& m);
  void SyncDrives(FileChooser& m);
  void SyncFilter(FileChooser& m);
  void Place(FileChooser& m);
  int Px(double twips) const;
  double Twips(int px) const;

  App& app_;
  std::weak_ptr<FileChooser> model_;
  bool syncing_ = false;
  bool filePressed_ = false;
  bool resizing_ = false;
  QLabel* label1_ = nullptr;
  QLineEdit* text1_ = nullptr;
  QListWidget* file1_ = nullptr;
  QLabel* label2_ = nullptr;
  QComboBox* combo1_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* label4_ = nullptr;
  QListWidget* dir1_ = nullptr;
  QLabel* label5_ = nullptr;
  QComboBox* drive1_ = nullptr;
  QPushButton* ok_ = nullptr;
  QPushButton* cancel_ = nullptr;
};

// Gives every chooser of this App a Qt window, now and whenever it is
// created anew.
void AttachChooserView(App& app);
// The window of the App's current chooser, or nullptr.
FrmIOAll* ChooserView(App& app);

}  // namespace vm

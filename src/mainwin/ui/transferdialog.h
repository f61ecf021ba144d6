// frmTransfer: the modal question of the switch to LC mode.
#pragma once
#include <QDialog>

#include "common/app.h"

class QPushButton;

namespace vm {

class TransferDialog : public QDialog, public QuestionService {
  Q_OBJECT
 public:
  explicit TransferDialog(QWidget* parent = nullptr);
  // Waits for Yes, No or Cancel; the close box and Escape count as Cancel.
  TransferAnswer AskTransfer() override;
  QPushButton* button(int n) const;  // 1 Yes, 2 No, 3 Cancel

 private:
  QPushButton* buttons_[3];
};

}  // namespace vm

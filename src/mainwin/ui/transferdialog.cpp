/*
 * Asks a question with three buttons and turns the way the dialog closes into a TransferAnswer.
 * Each button passes its number to done(), which ends the exec() loop started by AskTransfer and
 * becomes its return value.
 */
#include "mainwin/ui/transferdialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "mainwin/mainwindow.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {
constexpr int kYes = 1, kNo = 2;  // Cancel is 3
}

TransferDialog::TransferDialog(QWidget* parent) : QDialog(parent) {
  setObjectName("frmTransfer");
  setWindowTitle("Form1");
  setModal(true);
  auto* lay = new QVBoxLayout(this);
  auto* text = new QLabel(QString::fromUtf8(kTransferQuestion), this);
  text->setObjectName("Label1");
  text->setAlignment(Qt::AlignCenter);
  text->setWordWrap(true);
  QFont f = text->font();
  f.setPointSize(12);
  f.setBold(true);
  text->setFont(f);
  QPalette p = text->palette();
  p.setColor(QPalette::WindowText, ToQColor(0x000080));
  text->setPalette(p);
  lay->addWidget(text);
  auto* row = new QHBoxLayout;
  const char* captions[3] = {"Yes", "No", "Cancel"};
  for (int i = 0; i < 3; ++i) {
    buttons_[i] = new QPushButton(captions[i], this);
    buttons_[i]->setObjectName(QString("Command%1").arg(i + 1));
    // Buttons in a dialog are auto-default unless told otherwise; with that off, Enter does not
    // answer the question by itself.
    buttons_[i]->setAutoDefault(false);
    const int code = i + 1;
    connect(buttons_[i], &QPushButton::clicked, this, [this, code] { done(code); });
    row->addWidget(buttons_[i]);
  }
  lay->addLayout(row);
  setMinimumWidth(460);
}

QPushButton* TransferDialog::button(int n) const { return n >= 1 && n <= 3 ? buttons_[n - 1] : nullptr; }

// The No button calls done(2), so exec() returns 2. Escape rejects the dialog with 0, which falls
// to the default just like 3.
TransferAnswer TransferDialog::AskTransfer() {
  switch (exec()) {
    case kYes: return TransferAnswer::Yes;
    case kNo: return TransferAnswer::No;
    default: return TransferAnswer::Cancel;  // Cancel, close box, Escape
  }
}

}  // namespace vm

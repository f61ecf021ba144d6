/*
 * Shows the app's FileChooser as a file dialog and hands the user's actions to it. The model
 * reports a changed part through onUpdate, and Sync writes that part into the widgets with
 * syncing_ set, so that the signals this raises are not taken for input. Input reaches the model
 * through signals and eventFilter; OK, Cancel and the close box go to functions that work on the
 * whole app. Handlers ask model() for the chooser each time and do nothing when it is gone. The
 * model measures in twips, the widgets in pixels.
 */
#include "mainwin/ui/frmio_all.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>

#include "common/app.h"
#include "platform/ui/qtservices.h"

namespace vm {

namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

QStringList ToList(const std::vector<std::string>& v) {
  QStringList l;
  for (const auto& s : v) l << Q(s);
  return l;
}

QStringList ItemsOf(const QListWidget* w) {
  QStringList l;
  for (int i = 0; i < w->count(); ++i) l << w->item(i)->text();
  return l;
}

QStringList ItemsOf(const QComboBox* w) {
  QStringList l;
  for (int i = 0; i < w->count(); ++i) l << w->itemText(i);
  return l;
}

}  // namespace

FrmIOAll::FrmIOAll(App& app, const std::shared_ptr<FileChooser>& chooser)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      app_(app),
      model_(chooser) {
  setObjectName("frmIO_all");
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(FileChooser::kBackColour));
  setPalette(pal);
  setFont(WindowFont(8.25, true));

  label1_ = new QLabel("File Name:", this);
  text1_ = new QLineEdit(this);
  file1_ = new QListWidget(this);
  label2_ = new QLabel("List Files of Type:", this);
  combo1_ = new QComboBox(this);
  label3_ = new QLabel("Directories:", this);
  label4_ = new QLabel(this);
  dir1_ = new QListWidget(this);
  label5_ = new QLabel("Drives:", this);
  drive1_ = new QComboBox(this);
  ok_ = new QPushButton("OK", this);
  cancel_ = new QPushButton("Cancel", this);
  for (auto [w, n] : {std::pair<QWidget*, const char*>{label1_, "Label1"}, {text1_, "Text1"}, {file1_, "File1"},
                      {label2_, "Label2"}, {combo1_, "Combo1"}, {label3_, "Label3"}, {label4_, "Label4"},
                      {dir1_, "Dir1"}, {label5_, "Label5"}, {drive1_, "Drive1"}, {ok_, "Command1"},
                      {cancel_, "Command2"}})
    w->setObjectName(n);

  // Only a choice from the list sets the pattern, so the type list's text
  // part shows the entry but takes no typing.
  combo1_->setEditable(true);
  combo1_->lineEdit()->setReadOnly(true);
  combo1_->setInsertPolicy(QComboBox::NoInsert);
  file1_->setSelectionMode(QAbstractItemView::SingleSelection);
  dir1_->setSelectionMode(QAbstractItemView::SingleSelection);
  // A list gets its mouse events through the viewport but its key events itself, so dir1_ needs a
  // filter on both.
  file1_->viewport()->installEventFilter(this);
  dir1_->viewport()->installEventFilter(this);
  dir1_->installEventFilter(this);

  connect(text1_, &QLineEdit::textEdited, this, [this](const QString& t) {
    if (auto m = model(); m && !syncing_) m->SetNameText(t.toStdString());
  });
  connect(file1_, &QListWidget::itemSelectionChanged, this, [this] {
    // A selection moved by keys; mouse clicks are taken on release. Only a
    // selection counts: moving into the list with Tab makes its first entry
    // current without selecting it, which is no Click.
    auto m = model();
    if (!m || syncing_ || filePressed_) return;
    const QList<QListWidgetItem*> sel = file1_->selectedItems();
    if (sel.size() == 1) m->FileClick(file1_->row(sel.front()));
  });
  connect(combo1_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (auto m = model(); m && !syncing_) {
      m->UserSelectFilter(i);
      // Shows the model's filter and text again, whatever the box made of the pick.
      SyncFilter(*m);
    }
  });
  // Comes for keys and single clicks alike, and with row -1 when no entry is current. It only
  // highlights a folder for the model; opening one is left to eventFilter.
  connect(dir1_, &QListWidget::currentRowChanged, this, [this](int row) {
    if (auto m = model(); m && !syncing_ && row >= 0) m->DirClick(row);
  });
  connect(drive1_, qOverload<int>(&QComboBox::activated), this, [this](int i) {
    if (auto m = model(); m && !syncing_) {
      m->SelectDrive(i);
      SyncDrives(*m);
    }
  });
  // Enter in the name box is OK, as in any file dialog.
  connect(text1_, &QLineEdit::returnPressed, this, [this] {
    if (model()) ChooserOk(app_);
  });
  connect(ok_, &QPushButton::clicked, this, [this] {
    if (model()) ChooserOk(app_);
  });
  connect(cancel_, &QPushButton::clicked, this, [this] {
    if (model()) ChooserCancel(app_);
  });

  // The callbacks live in the model, so they hold a pointer that turns null when the window is
  // deleted.
  QPointer<FrmIOAll> self(this);
  chooser->onUpdate = [self](FileChooser::Part p) {
    if (self) self->Sync(p);
  };
  // Destroying the chooser can start in one of this window's own slots, such as the OK click.
  // Hiding at once but deleting later keeps the window alive until that slot has returned.
  chooser->onDestroyed = [self] {
    if (!self) return;
    self->hide();
    self->deleteLater();
  };

  setMinimumSize(Px(FileChooser::kMinWidth), Px(FileChooser::kMinHeight));
  move(Px(FileChooser::kDesignLeft), Px(FileChooser::kDesignTop));
  resize(Px(chooser->Width()), Px(chooser->Height()));
  SyncAll();
}

FrmIOAll::~FrmIOAll() {
  if (auto m = model()) {
    m->onUpdate = nullptr;
    m->onDestroyed = nullptr;
  }
}

// At 15 twips to the pixel, 1000 twips give 67 pixels, and Twips(67) gives 1005, so going there
// and back is not exact.
int FrmIOAll::Px(double twips) const { return qRound(twips / TwipsPerPixel()); }
double FrmIOAll::Twips(int px) const { return px * TwipsPerPixel(); }

void FrmIOAll::SyncAll() {
  // Window comes last, so the dialog is filled and laid out before it can appear.
  for (auto p : {FileChooser::Part::Caption, FileChooser::Part::Name, FileChooser::Part::Filter,
                 FileChooser::Part::Files, FileChooser::Part::Folders, FileChooser::Part::Drives,
                 FileChooser::Part::FolderLabel, FileChooser::Part::Geometry, FileChooser::Part::Window})
    Sync(p);
}

void FrmIOAll::Sync(FileChooser::Part p) {
  auto m = model();
  if (!m) return;
  // The former value is put back instead of false, so a Sync inside another one does not end the
  // outer one's protection early.
  const bool was = syncing_;
  syncing_ = true;
  switch (p) {
    case FileChooser::Part::Window:
      if (m->Shown() != isVisible()) {
        setVisible(m->Shown());
        if (m->Shown()) {
          raise();
          activateWindow();
        }
      }
      break;
    case FileChooser::Part::Caption: setWindowTitle(Q(m->Caption())); break;
    case FileChooser::Part::Name:
      // Equal text is not written again, as setText would move the cursor to the end while the
      // user types.
      if (text1_->text() != Q(m->NameText())) text1_->setText(Q(m->NameText()));
      break;
    case FileChooser::Part::Filter: SyncFilter(*m); break;
    case FileChooser::Part::Files: SyncFiles(*m); break;
    case FileChooser::Part::Folders: SyncFolders(*m); break;
    case FileChooser::Part::Drives: SyncDrives(*m); break;
    case FileChooser::Part::FolderLabel: label4_->setText(Q(m->FolderLabel())); break;
    case FileChooser::Part::Geometry: Place(*m); break;
  }
  syncing_ = was;
}

void FrmIOAll::SyncFilter(FileChooser& m) {
  // The slot of combo1_ calls this directly, without syncing_ set, so the signals are blocked here
  // too.
  const QSignalBlocker block(combo1_);
  const QStringList items = ToList(m.FilterEntries());
  if (ItemsOf(combo1_) != items) {
    combo1_->clear();
    combo1_->addItems(items);
  }
  combo1_->setCurrentIndex(m.FilterIndex());
  // Set last, because choosing an index writes that entry's own text into the edit part.
  combo1_->setEditText(Q(m.FilterText()));
}

void FrmIOAll::SyncFiles(FileChooser& m) {
  const QSignalBlocker block(file1_);
  const QStringList items = ToList(m.Files());
  if (ItemsOf(file1_) != items) {
    file1_->clear();
    file1_->addItems(items);
  }
  // With no file chosen in the model the list's current row is cleared, but not between press and
  // release: until then the pressed entry stays, and the release decides.
  if (m.FileIndex() >= 0) file1_->setCurrentRow(m.FileIndex());
  else if (!filePressed_) file1_->setCurrentRow(-1);
}

void FrmIOAll::SyncFolders(FileChooser& m) {
  const QSignalBlocker block(dir1_);
  QStringList items;
  // Depth shows as indentation, two spaces a level: an entry at depth 2 starts with four spaces.
  for (const auto& e : m.DirEntries()) items << QString(e.depth * 2, ' ') + Q(e.name);
  if (ItemsOf(dir1_) != items) {
    dir1_->clear();
    const auto& entries = m.DirEntries();
    for (size_t i = 0; i < entries.size(); ++i) {
      // Passing dir1_ as parent appends the entry and makes the list its owner, so clear deletes
      // it.
      auto* it = new QListWidgetItem(style()->standardIcon(entries[i].open ? QStyle::SP_DirOpenIcon
                                                                           : QStyle::SP_DirClosedIcon),
                                     items[static_cast<int>(i)], dir1_);
      it->setToolTip(Q(entries[i].path));
    }
  }
  dir1_->setCurrentRow(m.DirHighlight());
}

void FrmIOAll::SyncDrives(FileChooser& m) {
  const QSignalBlocker block(drive1_);
  QStringList items;
  for (const auto& d : m.Drives()) items << Q(d.label);
  if (ItemsOf(drive1_) != items) {
    drive1_->clear();
    drive1_->addItems(items);
  }
  drive1_->setCurrentIndex(m.DriveIndex());
}

void FrmIOAll::Place(FileChooser& m) {
  const std::pair<QWidget*, const char*> controls[] = {
      {label1_, "Label1"}, {text1_, "Text1"},   {file1_, "File1"},   {label2_, "Label2"},
      {combo1_, "Combo1"}, {label3_, "Label3"}, {label4_, "Label4"}, {dir1_, "Dir1"},
      {label5_, "Label5"}, {drive1_, "Drive1"}, {ok_, "Command1"},   {cancel_, "Command2"}};
  // There is no Qt layout: the model computes each rectangle, looked up by the same names the
  // widgets carry as object names.
  for (auto [w, name] : controls) {
    const TwipRect& r = m.Rect(name);
    w->setGeometry(Px(r.left), Px(r.top), Px(r.width), Px(r.height));
  }
}

void FrmIOAll::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  auto m = model();
  if (!m || resizing_) return;
  // The size rule works on the window's outer size.
  const QSize frame = frameGeometry().size() - size();
  // The minimum applies to the window with its frame, Qt's to the inside. With a frame 16 pixels
  // wide and a minimum of 400, the inside may shrink to 384.
  const QSize minClient(Px(FileChooser::kMinWidth) - frame.width(), Px(FileChooser::kMinHeight) - frame.height());
  if (minimumSize() != minClient) setMinimumSize(minClient);
  const double w = Twips(width() + frame.width()), h = Twips(height() + frame.height());
  m->Resize(w, h);
  // The model may keep a larger size than it was given, and the window then grows to match. The
  // slack of half a twip hides tiny differences between the numbers.
  if (m->Width() > w + 0.5 || m->Height() > h + 0.5) {
    // The resize below can bring a nested resizeEvent, which must not go to the model as another
    // size from the user.
    resizing_ = true;
    resize(Px(m->Width()) - frame.width(), Px(m->Height()) - frame.height());
    resizing_ = false;
  }
}

void FrmIOAll::closeEvent(QCloseEvent* e) {
  e->accept();
  if (model()) CloseChooser(app_);
}

bool FrmIOAll::eventFilter(QObject* watched, QEvent* e) {
  auto m = model();
  if (!m) return QWidget::eventFilter(watched, e);
  if (watched == file1_->viewport()) {
    auto* me = dynamic_cast<QMouseEvent*>(e);
    if (!me) return QWidget::eventFilter(watched, e);
    switch (e->type()) {
      case QEvent::MouseButtonPress:
        // Set before the model is told and before the list handles the press, so the selection
        // change this causes is not taken for a click by keys.
        filePressed_ = true;
        m->FileMouseDown();
        break;
      case QEvent::MouseButtonRelease: {
        // A double click arrives as press, release, double click, release. The second release
        // finds no press and is dropped, so it adds no further FileClick.
        if (!filePressed_) break;
        filePressed_ = false;
        QListWidgetItem* it = file1_->itemAt(me->position().toPoint());
        if (it && me->button() == Qt::LeftButton) {
          // The entry under the pointer at release counts: pressing on row 2 and letting go on row
          // 5 clicks row 5.
          m->FileClick(file1_->row(it));
        } else {
          m->FileReleasedOffEntry();
          // The list may have selected the pressed entry itself: show the
          // model's selection again.
          const bool was = syncing_;
          syncing_ = true;
          SyncFiles(*m);
          syncing_ = was;
        }
        break;
      }
      case QEvent::MouseButtonDblClick: {
        QListWidgetItem* it = file1_->itemAt(me->position().toPoint());
        if (it && me->button() == Qt::LeftButton) {
          filePressed_ = false;
          m->FileDblClick(file1_->row(it));
          // The event ends here, so the list does not react to the double click as well.
          return true;
        }
        break;
      }
      default: break;
    }
  } else if (watched == dir1_->viewport() && e->type() == QEvent::MouseButtonDblClick) {
    auto* me = static_cast<QMouseEvent*>(e);
    if (QListWidgetItem* it = dir1_->itemAt(me->position().toPoint()); it && me->button() == Qt::LeftButton) {
      m->DirOpen(dir1_->row(it));
      return true;
    }
  } else if (watched == dir1_ && e->type() == QEvent::KeyPress) {
    auto* ke = static_cast<QKeyEvent*>(e);
    if (ke->key() == Qt::Key_Return || ke->key() == Qt::Key_Enter) {
      // Enter opens the highlighted folder, as a double click does, and goes no further.
      m->DirOpen(m->DirHighlight());
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void AttachChooserView(App& app) {
  // The view needs the shared pointer, so it is taken from app.chooser instead of the reference
  // passed in.
  app.onChooserCreated = [&app](FileChooser&) { new FrmIOAll(app, app.chooser); };
  // A chooser may exist before this call. It gets a view only if it has none, since a second one
  // would take over its callbacks.
  if (app.chooser && !ChooserView(app)) new FrmIOAll(app, app.chooser);
}

FrmIOAll* ChooserView(App& app) {
  if (!app.chooser) return nullptr;
  // No pointer to the view is kept, so it is searched for among the open windows. Comparing the
  // models passes over a window of an earlier chooser that still waits for deletion.
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<FrmIOAll*>(w); v && v->model() == app.chooser) return v;
  return nullptr;
}

}  // namespace vm

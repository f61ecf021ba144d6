/*
 * Drives the file chooser's window through its real Qt widgets and checks that the widgets and the
 * model behind them stay in step. The fixture builds a small folder tree and attaches the view; a
 * test then opens the chooser for a purpose, works a widget with events or signals, and reads the
 * result from vm::Chooser(app), from app.s or from a hook. Events are delivered synchronously, so
 * a check can stand between a press and its release. The window has to be closed and its deferred
 * deletion run while the App still exists, which the fixture's destructor sees to.
 */
#include "mainwin/ui/frmio_all.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <fstream>

#include "common/app.h"
#include "platform/ui/qtservices.h"
#include "support/testsupport.h"

namespace fs = std::filesystem;

namespace {

// Blanks around an entry are dropped, so a comparison covers the names and their order but not any
// padding. The combo box overload below compares the text exactly.
QStringList Items(const QListWidget* w) {
  QStringList l;
  for (int i = 0; i < w->count(); ++i) l << w->item(i)->text().trimmed();
  return l;
}

QStringList Items(const QComboBox* w) {
  QStringList l;
  for (int i = 0; i < w->count(); ++i) l << w->itemText(i);
  return l;
}

// sendEvent() returns after the handlers have run, so the caller sees the effect of this one event
// at once. The position is in the target's own coordinates.
void Mouse(QWidget* target, QEvent::Type type, QPoint pos, Qt::MouseButton button = Qt::LeftButton) {
  // Qt reports in the buttons state what is still held after the event: nothing after a release,
  // the button itself after a press or double-click.
  QMouseEvent e(type, QPointF(pos), QPointF(target->mapToGlobal(pos)), button,
                type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// The rectangle is in viewport coordinates, so the point must be sent to w->viewport() and not to
// the list itself. The row must exist.
QPoint RowCentre(QListWidget* w, int row) { return w->visualItemRect(w->item(row)).center(); }

// deleteLater() only posts an event. Naming DeferredDelete here delivers it at once for all
// receivers, without returning to an event loop.
void FlushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The tests count on this tree: two DCI files whose extensions differ in case, one LCI file, and
// obs as the one subfolder, which makes it the last row of the folder list.
struct ChooserWindow : ::testing::Test {
  vm::App app;
  vm::RecordingMessages messages;
  vmtest::TempDir dir{"frmio"};
  ChooserWindow() {
    app.messages = &messages;
    app.s.files.StartDir = dir.path();
    dir.write("b.dci", "x");
    dir.write("A.DCI", "x");
    dir.write("c.lci", "x");
    // Matches *.dci by its ending but must not be listed; the exact list comparisons would fail if
    // it were.
    dir.write(".hidden.dci", "x");
    fs::create_directories(dir.file("obs"));
    fs::create_directories(dir.file("obs/deeper"));
    dir.write("obs/v.csv", "1,2\n");
    vm::AttachChooserView(app);
  }
  // The destructor body runs before the members are destroyed, so the window closes while app and
  // messages are alive, and no pending deletion is left for the next test.
  ~ChooserWindow() override {
    vm::CloseChooser(app);
    FlushDeletes();
  }
  vm::FrmIOAll* View() { return vm::ChooserView(app); }
};

TEST_F(ChooserWindow, OpensAsOneModelessWindowShowingTheModel) {
  app.s.files.DCIFileName = "b.dci";
  vm::OpenChooser(app, vm::purpose::LoadDCI);
  vm::FrmIOAll* v = View();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->isVisible());
  EXPECT_FALSE(v->isModal());
  EXPECT_EQ(v->windowTitle(), "Load DCI");
  EXPECT_FALSE(v->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_FALSE(v->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_EQ(v->nameBox()->text(), "b.dci");
  // A.DCI is found by the pattern *.dci, so matching ignores case; c.lci and the hidden file stay
  // out.
  EXPECT_EQ(Items(v->fileList()), (QStringList{"A.DCI", "b.dci"}));
  EXPECT_EQ(Items(v->typeList()), (QStringList{"*.dci", "*.*"}));
  EXPECT_EQ(v->typeList()->currentText(), "*.dci");
  EXPECT_EQ(v->folderLabel()->text(), QString::fromStdString(vm::NormalFolder(dir.path())));
  EXPECT_EQ(Items(v->folderList()).last(), "obs");
  EXPECT_EQ(v->driveList()->itemText(0), "/");
  // Opening again reuses the window.
  vm::OpenChooser(app, vm::purpose::SaveLCI);
  // The same pointer shows that the window was kept, while its title and lists were refilled for
  // the new purpose.
  EXPECT_EQ(View(), v);
  EXPECT_EQ(v->windowTitle(), "Save LCI File");
  EXPECT_EQ(Items(v->fileList()), (QStringList{"c.lci"}));
}

TEST_F(ChooserWindow, ClicksOnTheFileListFillTheNameBox) {
  vm::OpenChooser(app, vm::purpose::SaveDCI);
  vm::FrmIOAll* v = View();
  v->nameBox()->setText("");
  // Typing goes into the model.
  v->nameBox()->setFocus();
  v->nameBox()->insert("typed.dci");
  EXPECT_EQ(vm::Chooser(app).NameText(), "typed.dci");
  QWidget* vp = v->fileList()->viewport();
  // Row 1 is b.dci. The press on it first puts row 0, A.DCI, in the name box, and the release then
  // replaces that with the entry under the pointer.
  const QPoint second = RowCentre(v->fileList(), 1);
  Mouse(vp, QEvent::MouseButtonPress, second);
  EXPECT_EQ(v->nameBox()->text(), "A.DCI");  // the press: the first entry
  Mouse(vp, QEvent::MouseButtonRelease, second);
  EXPECT_EQ(v->nameBox()->text(), "b.dci");  // the click: the clicked entry
  // A press released away from every entry leaves the name as it was.
  v->nameBox()->clear();
  v->nameBox()->insert("mine.dci");
  // Three pixels above the viewport's lower edge. The assertion after it makes sure that the two
  // entries do not reach down that far; otherwise the test would click an entry.
  const QPoint below(5, vp->height() - 3);
  ASSERT_EQ(v->fileList()->itemAt(below), nullptr);
  Mouse(vp, QEvent::MouseButtonPress, below);
  Mouse(vp, QEvent::MouseButtonRelease, below);
  EXPECT_EQ(vm::Chooser(app).NameText(), "mine.dci");
  EXPECT_EQ(v->nameBox()->text(), "mine.dci");
}

TEST_F(ChooserWindow, FocusAndOtherButtonsOnTheFileListLeaveTheNameBox) {
  vm::OpenChooser(app, vm::purpose::SaveDCI);
  vm::FrmIOAll* v = View();
  v->nameBox()->clear();
  v->nameBox()->insert("mine.dci");
  // Moving into the list with the keyboard selects nothing.
  QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
  QApplication::sendEvent(v->fileList(), &in);
  EXPECT_EQ(vm::Chooser(app).NameText(), "mine.dci");
  // -1 means that the model has no file selected.
  EXPECT_EQ(vm::Chooser(app).FileIndex(), -1);
  // A right-button click on an entry is no Click: the name stays, and the
  // list shows no entry as chosen.
  QWidget* vp = v->fileList()->viewport();
  const QPoint second = RowCentre(v->fileList(), 1);
  Mouse(vp, QEvent::MouseButtonPress, second, Qt::RightButton);
  Mouse(vp, QEvent::MouseButtonRelease, second, Qt::RightButton);
  EXPECT_EQ(vm::Chooser(app).NameText(), "mine.dci");
  EXPECT_EQ(v->nameBox()->text(), "mine.dci");
  // Qt may move its own current row on a right-button press, so the view has to set it back to the
  // model's index, still -1 here.
  EXPECT_EQ(v->fileList()->currentRow(), vm::Chooser(app).FileIndex());
  // A key moving the selection then starts from the model's selection.
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(v->fileList(), &down);
  ASSERT_NE(v->fileList()->currentItem(), nullptr);
  EXPECT_EQ(vm::Chooser(app).FileIndex(), v->fileList()->currentRow());
  // The test leaves open which row the key reaches, and asks only that the list, the model's index
  // and the name agree on it.
  EXPECT_EQ(vm::Chooser(app).NameText(), v->fileList()->currentItem()->text().toStdString());
  EXPECT_NE(vm::Chooser(app).NameText(), "mine.dci");
}

TEST_F(ChooserWindow, DoubleClickOnAFileIsOk) {
  int reads = 0;
  app.hooks.loadContourFile = [&] {
    ++reads;
    return true;
  };
  // The fixture has no .txt file, so this one is row 0 and the whole list.
  dir.write("grid.txt", "x");
  vm::OpenChooser(app, vm::purpose::LoadContour);
  vm::FrmIOAll* v = View();
  ASSERT_EQ(Items(v->fileList()), (QStringList{"grid.txt"}));
  QWidget* vp = v->fileList()->viewport();
  const QPoint p = RowCentre(v->fileList(), 0);
  Mouse(vp, QEvent::MouseButtonPress, p);
  Mouse(vp, QEvent::MouseButtonRelease, p);
  // Qt delivers a double-click as press, release, double-click, release. The count of one read
  // below means that neither the first click nor the last release runs OK a second time.
  Mouse(vp, QEvent::MouseButtonDblClick, p);
  Mouse(vp, QEvent::MouseButtonRelease, p);
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(app.s.files.ContourDataFileName, "grid.txt");
  EXPECT_EQ(app.s.files.WorkDir, vm::NormalFolder(dir.path()));
  EXPECT_FALSE(v->isVisible());
}

TEST_F(ChooserWindow, EnterInTheNameBoxIsOk) {
  std::vector<std::string> chosen;
  app.hooks.setContourOutputName = [&](const std::string& n) { chosen.push_back(n); };
  vm::OpenChooser(app, vm::purpose::ContourOutput);
  vm::FrmIOAll* v = View();
  v->nameBox()->clear();
  v->nameBox()->setFocus();
  v->nameBox()->insert("grid out.txt");
  QTest::keyClick(v->nameBox(), Qt::Key_Return);
  EXPECT_EQ(chosen, std::vector<std::string>{"grid out.txt"});
  EXPECT_FALSE(v->isVisible());
  // Enter elsewhere in the window is no OK.
  vm::OpenChooser(app, vm::purpose::ContourOutput);
  // OK hid the window, so it was opened again for this. The size staying 1 shows that the hook did
  // not run.
  QTest::keyClick(v->typeList(), Qt::Key_Return);
  EXPECT_EQ(chosen.size(), 1u);
}

// A message raised while the chooser is the window in use belongs to the
// chooser, so closing it brings the chooser, not the main window, to the front.
TEST_F(ChooserWindow, MessageBoxBelongsToTheWindowThatRaisedIt) {
  QWidget mainWindow;
  mainWindow.resize(300, 200);
  mainWindow.show();
  vm::QtMessageService boxes(&mainWindow);
  vm::OpenChooser(app, vm::purpose::LoadDCI);
  vm::FrmIOAll* v = View();
  v->activateWindow();
  // Owner() depends on the active window, so a platform that never activates one cannot decide
  // this test.
  if (!QTest::qWaitForWindowActive(v, 2000)) GTEST_SKIP() << "this platform does not activate windows";
  EXPECT_EQ(boxes.Owner(), v);
  mainWindow.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&mainWindow, 2000));
  EXPECT_EQ(boxes.Owner(), &mainWindow);
  // A hidden chooser owns nothing.
  vm::ChooserCancel(app);
  EXPECT_EQ(boxes.Owner(), &mainWindow);
}

TEST_F(ChooserWindow, FolderListOpensOnDoubleClickOrEnterOnly) {
  vm::OpenChooser(app, vm::purpose::RV1Data);
  vm::FrmIOAll* v = View();
  QListWidget* d = v->folderList();
  // obs is the last row because it is the only subfolder. The row is worked out again after the
  // folder opens, since the list is refilled.
  const int obs = d->count() - 1;
  d->setCurrentRow(obs);  // a single click or a key only highlights
  EXPECT_EQ(vm::Chooser(app).DirHighlight(), obs);
  EXPECT_EQ(vm::Chooser(app).DirPath(), vm::NormalFolder(dir.path()));
  Mouse(d->viewport(), QEvent::MouseButtonDblClick, RowCentre(d, obs));
  EXPECT_EQ(vm::Chooser(app).DirPath(), vm::NormalFolder(dir.file("obs")));
  EXPECT_EQ(v->nameBox()->text(), "v.csv");
  EXPECT_EQ(v->folderLabel()->text().toStdString(), vm::NormalFolder(dir.file("obs")));
  EXPECT_EQ(Items(d).last(), "deeper");
  d->setCurrentRow(d->count() - 1);
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QApplication::sendEvent(d, &enter);
  EXPECT_EQ(vm::Chooser(app).DirPath(), vm::NormalFolder(dir.file("obs/deeper")));
  // Opening obs put its one matching file, v.csv, in the name box; deeper holds no file, so the
  // box must be emptied and not keep the old name.
  EXPECT_EQ(v->nameBox()->text(), "");
}

TEST_F(ChooserWindow, TypeChoiceAndCancelKeepTheLightCurveType) {
  vm::OpenChooser(app, vm::purpose::LCData);
  vm::FrmIOAll* v = View();
  EXPECT_EQ(Items(v->typeList()), (QStringList{"*.csv", "*.txt", "*.dat", "*.*"}));
  // Emitting the signal does not move the combo box's index, so the text checked below must have
  // been set by the handler.
  v->typeList()->activated(2);
  EXPECT_EQ(app.s.LCDataFilter, 2);
  EXPECT_EQ(vm::Chooser(app).FilePattern(), "*.dat");
  EXPECT_EQ(v->typeList()->currentText(), "*.dat");
  EXPECT_TRUE(v->typeList()->lineEdit()->isReadOnly());
  v->cancelButton()->click();
  EXPECT_FALSE(v->isVisible());
  vm::OpenChooser(app, vm::purpose::LCData);
  EXPECT_EQ(v->typeList()->currentIndex(), 2);
}

TEST_F(ChooserWindow, CloseBoxRecordsTheTypeAndDestroysTheWindow) {
  vm::OpenChooser(app, vm::purpose::LCData);
  vm::FrmIOAll* v = View();
  v->typeList()->activated(3);
  // Cleared by hand, so that the 3 found after close() can only have been recorded by closing.
  app.s.LCDataFilter = 0;
  v->close();
  EXPECT_EQ(app.s.LCDataFilter, 3);
  EXPECT_FALSE(vm::ChooserExists(app));
  FlushDeletes();
  vm::OpenChooser(app, vm::purpose::LoadLCI);
  // The view must be fetched again, as v points to a destroyed window. The two pointers are not
  // compared, because a new window may get the old address.
  vm::FrmIOAll* again = View();
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(Items(again->typeList()), (QStringList{"*.lci", "*.*"}));
}

TEST_F(ChooserWindow, ResizingLaysTheControlsOutAndKeepsTheMinimum) {
  vm::OpenChooser(app, vm::purpose::LoadLCI);
  vm::FrmIOAll* v = View();
  // Converts units of 1/1440 inch to pixels. At 96 dpi a pixel is 15 units, so 9830 becomes 655
  // pixels, which read back as 9825; hence the tolerance of 15 below.
  auto px = [&](double tw) { return qRound(tw / (1440.0 / vm::LogicalDpi())); };
  // The rule works on the outer size, frame included.
  const QSize frame = v->frameGeometry().size() - v->size();
  v->resize(px(9830) - frame.width(), px(7000) - frame.height());
  const vm::FileChooser& m = vm::Chooser(app);
  EXPECT_NEAR(m.Width(), 9830, 15);
  EXPECT_NEAR(m.Height(), 7000, 15);
  EXPECT_EQ(v->fileList()->geometry(), QRect(px(120), px(840), px(m.Rect("File1").width), px(m.Rect("File1").height)));
  EXPECT_EQ(v->okButton()->x(), px(m.Rect("Command1").left));
  EXPECT_EQ(v->folderList()->x(), px(m.Rect("Dir1").left));
  v->resize(10, 10);
  EXPECT_EQ(v->frameGeometry().width(), px(6525));
  EXPECT_EQ(v->frameGeometry().height(), px(3540));
  // The model holds the minimum itself and not a value converted back from pixels, so the
  // comparison needs no tolerance.
  EXPECT_DOUBLE_EQ(m.Width(), 6525);
  EXPECT_DOUBLE_EQ(m.Height(), 3540);
}

}  // namespace

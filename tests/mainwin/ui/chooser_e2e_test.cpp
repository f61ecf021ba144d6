// End to end on the offscreen platform: the main window and the chooser's
// window, driven by mouse and keys as a user would.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTest>
#include <fstream>
#include <sstream>

#include "mainwin/chooser.h"
#include "mainwin/ui/frmio_all.h"
#include "mainwin/ui/mainview.h"
#include "params/dcifile.h"
#include "support/mainfixture.h"

namespace {

// Binary mode keeps the fixture's line ends as they are, so the test starts from the fixture's
// exact bytes.
std::string Fixture(const std::string& rel) {
  std::ifstream in(vmtest::FixtureDir() + "/" + rel, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Sends the press, release, double-click, release sequence that Qt delivers for a real
// double-click. The events go to the viewport because item views take mouse input there, in its
// coordinates. The row must exist, since item(row) is null otherwise.
void DoubleClick(QListWidget* list, int row) {
  QWidget* vp = list->viewport();
  const QPoint p = list->visualItemRect(list->item(row)).center();
  for (auto type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                    QEvent::MouseButtonRelease}) {
    QMouseEvent e(type, QPointF(p), QPointF(vp->mapToGlobal(p)), Qt::LeftButton,
                  type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &e);
  }
}

struct EndToEnd : MainFixture, ::testing::Test {
  // Built after the MainFixture base and destroyed before it, so app outlives the view that refers
  // to it.
  vm::MainView view{app};
  EndToEnd() {
    vm::InstallChooser(app);
    vm::AttachChooserView(app);
    app.main.Show();
    QApplication::processEvents();
  }
  ~EndToEnd() override {
    vm::CloseChooser(app);
    // Carries out deletions still pending from deleteLater now, while the view and app exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(EndToEnd, LoadADcInputFileEditAFieldAndSaveWithCtrlS) {
  dir.write("other.dci", "not a parameter file\r\n");
  dir.write("star.dci", Fixture("dci/full.dci"));

  view.action("LoadDCI")->trigger();
  vm::FrmIOAll* chooser = vm::ChooserView(app);
  ASSERT_NE(chooser, nullptr);
  ASSERT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->windowTitle(), "Load DCI");
  QListWidget* files = chooser->fileList();
  ASSERT_EQ(files->count(), 2);
  // The list holds both files whatever their contents; other.dci takes row 0 and star.dci row 1.
  ASSERT_EQ(files->item(1)->text(), "star.dci");
  DoubleClick(files, 1);
  // The streamed front() is evaluated only when the assertion fails, so it is never called on an
  // empty list.
  ASSERT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_FALSE(chooser->isVisible());
  EXPECT_EQ(view.windowTitle(), "Velmora - star.dci");

  // The user retypes the inclination.
  QLineEdit* incl = view.field("Text39");
  ASSERT_NE(incl, nullptr);
  ASSERT_TRUE(incl->isVisible());
  view.activateWindow();
  QApplication::setActiveWindow(&view);
  incl->setFocus();
  // With the old text selected, the typed characters replace it.
  incl->selectAll();
  QTest::keyClicks(incl, "86.125");
  EXPECT_EQ(app.main.Text("Text39"), "86.125");
  EXPECT_EQ(app.main.Box("Text39").color, vm::kBlue);

  QTest::keyClick(incl, Qt::Key_S, Qt::ControlModifier);
  EXPECT_TRUE(msgs.shown.empty()) << msgs.shown.front();
  EXPECT_EQ(app.main.Box("Text39").color, vm::kWindowText);
  EXPECT_FALSE(chooser->isVisible());  // a named file is saved without the chooser

  // The file on disk holds the edit.
  vm::DCIContents c;
  // The reader is given the same field widths and key 30 as the app that wrote the file.
  vm::DCIReadSetup setup;
  setup.firstFieldWidth = app.s.DCIFirstFieldWidth;
  setup.key30 = app.s.adjust.AdjustKeys[30];
  const std::string text = dir.read("star.dci");
  ASSERT_FALSE(vm::CheckDCIFormat(text));
  vm::ReadDCIFile(text, setup, c);
  EXPECT_DOUBLE_EQ(c.mp.XINCL, 86.125);
  EXPECT_DOUBLE_EQ(c.mp.RM, 0.5);  // the rest as loaded
}

}  // namespace

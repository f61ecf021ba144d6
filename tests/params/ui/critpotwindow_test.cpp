// The critical-potentials window on screen (offscreen platform).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRect>
#include <utility>

#include "params/critpot.h"
#include "params/ui/critpotwindow.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Drives the critical-potentials window through the menu action, the main window's q field and the
// window's own controls, and checks what it shows. AttachCritPotWindow comes before the first menu
// action, and detach runs last, after the window is closed. FindWindow searches the application's
// top-level widgets and skips a window without a model; the test calls it again after reopening,
// because a pointer to a closed window is no longer usable.
CritPotWindow* FindWindow() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* c = qobject_cast<CritPotWindow*>(w); c && c->model()) return c;
  return nullptr;
}

TEST(CritPotView, MenuShowsTheRefreshedWindowAndOkHidesIt) {
  MainFixture f;
  auto detach = AttachCritPotWindow(f.app, nullptr);
  f.app.Act("frmMain.critpotls");
  QApplication::processEvents();
  CritPotWindow* w = FindWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Critical Potentials");
  EXPECT_EQ(w->box("Text1")->text(), " 3.3501");
  EXPECT_EQ(w->box("Text2")->text(), " 2.9185");
  EXPECT_EQ(w->label("Label9")->text(), "*based on Potentials entered on main sheet");
  // "Star 1" and "Star 2" head the fill-factor boxes, below the outer limit's row.
  for (const auto& [label, box] : {std::pair{"Label7", "Text3"}, std::pair{"Label8", "Text4"}}) {
    SCOPED_TRACE(label);
    const QRect l = w->label(label)->geometry(), b = w->box(box)->geometry();
    EXPECT_TRUE(l.center().x() >= b.left() && l.center().x() <= b.right());
    EXPECT_LT(l.bottom(), b.top());
    EXPECT_GT(l.top(), w->box("Text2")->geometry().bottom());
  }

  // Edits of q refresh the open window.
  f.app.main.SetText("Text48", "1");
  // With equal masses the inner point lies halfway between the stars, and the potential there is 2
  // + (2 - 0.5) + 0.25 = 3.75.
  EXPECT_EQ(w->box("Text1")->text(), " 3.7500");

  w->okButton()->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_FALSE(f.app.Form(kCritPotForm).Shown());

  // The close box destroys the window; the next use builds it again.
  f.app.Act("frmMain.critpotls");
  w = FindWindow();
  ASSERT_NE(w, nullptr);
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(f.app.FormExists(kCritPotForm));
  f.app.Act("frmMain.critpotls");
  QApplication::processEvents();
  w = FindWindow();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  // The rebuilt window takes q from the main window, where it is still 1.
  EXPECT_EQ(w->box("Text1")->text(), " 3.7500");
  w->close();
  QApplication::processEvents();
  detach();
}

}  // namespace

// The DC settings dialogs on screen (offscreen platform): what the user
// sees, ticks, types and presses reaches the handlers.
#include "mainwin/ui/dcdialogs.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>

#include "mainwin/adjustdialog.h"
#include "mainwin/incremdialog.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Windows are found through Qt's top-level list, since the tests hold no handle to them. One
// without a model is passed over; the result is null when no window of class W is left.
template <class W>
W* Find() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<W*>(w); v && v->model()) return v;
  return nullptr;
}

struct DialogViews : MainFixture, ::testing::Test {
  std::function<void()> detach;
  DialogViews() {
    InstallAdjustDialog(app);
    InstallIncremDialogs(app);
    detach = AttachDCDialogWindows(app, nullptr);
    app.main.SelectOption("Option2");
  }
  ~DialogViews() override {
    // Detaching comes before the windows are deleted, and both before app goes with the
    // MainFixture base. topLevelWidgets returns a list of its own, so deleting in the loop does
    // not disturb it.
    detach();
    for (QWidget* w : QApplication::topLevelWidgets())
      if (qobject_cast<FormWindow*>(w)) delete w;
  }
};

TEST_F(DialogViews, AdjustShowsItsBoxesAndOkStoresTheTicks) {
  // A key of "0" is a ticked box, so only a box with key 16 starts ticked.
  app.s.adjust.AdjustKeys[16] = "0";
  app.Act("frmMain.Adjust");
  auto* w = Find<AdjustWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Adjust");
  for (const AdjustBox& b : AdjustBoxTable()) {
    QCheckBox* c = w->checkBox(b.name);
    ASSERT_NE(c, nullptr) << b.name;
    EXPECT_EQ(c->text().toStdString(), b.caption);
    EXPECT_EQ(c->isChecked(), b.key == 16) << b.name;
  }
  EXPECT_EQ(w->label("Label3")->text(), "Spot  A ---------");
  EXPECT_EQ(w->button("Command3")->text(), "Increments");
  w->checkBox("Check10")->click();
  // Clicking toggles: box 10 goes from "1" to "0" and box 16 from "0" back to "1", once OK stores
  // them.
  w->checkBox("Check16")->click();
  w->button("Command1")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(app.s.adjust.AdjustKeys[10], "0");
  EXPECT_EQ(app.s.adjust.AdjustKeys[16], "1");

  // Escape on the OK button hides without storing; Print prints the window.
  app.Act("frmMain.Adjust");
  w->checkBox("Check9")->click();
  QTest::keyClick(w->button("Command1"), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(app.s.adjust.AdjustKeys[9], "1");
  QMenuBar* bar = w->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  // Print is the first entry on the menu bar and works here though the window is hidden; the
  // fixture's printer records the form's name.
  bar->actions().at(0)->trigger();
  EXPECT_EQ(printer.printed, std::vector<std::string>{"frmAdjust"});
}

TEST_F(DialogViews, EscapeInTheFirstIncrementBoxClosesOnlyTheIncrementsWindow) {
  app.Act("frmMain.Adjust");
  Find<AdjustWindow>()->button("Command3")->click();
  auto* w = Find<IncremWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->textBox("Text14")->text(), "-1");
  EXPECT_EQ(w->label(IncrementLabelName(8))->text(), "Temp. Factor");
  QTest::keyClick(w->textBox("Text2"), Qt::Key_Escape);
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w->textBox("Text1"), Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(Find<AdjustWindow>()->isVisible());

  // Typing, Default and OK.
  app.Act("frmAdjust.Command3");
  // The pointer w is still good, because Escape hid the window and did not destroy it.
  QLineEdit* e = w->textBox("Text13");
  e->selectAll();
  QTest::keyClicks(e, "0.004");
  w->button("Command3")->click();  // Default
  EXPECT_EQ(e->text(), "0.002");
  EXPECT_EQ(w->textBox("Text10")->text(), "0.10");
  w->button("Command1")->click();
  EXPECT_FALSE(w->isVisible());
  // DEL[11] is 0.1 after start-up, so 0.01 shows that OK stored the values Default filled in, not
  // the ones there before.
  EXPECT_EQ(app.s.inc.DEL[11], 0.01);
}

TEST_F(DialogViews, MiscStoresWhatIsTypedAndTheCloseBoxDestroysIt) {
  app.Act("frmMain.MiscParms");
  auto* w = Find<MiscParmWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Misc. Parms2");
  EXPECT_EQ(w->textBox("Text11")->text(), "1");
  EXPECT_EQ(w->label("Label12")->text(),
            "    1 = Read derivatives etc. which were written in a previous run (CRASHES)");
  QLineEdit* e = w->textBox("Text11");
  e->selectAll();
  QTest::keyClicks(e, "4");
  w->button("Command1")->click();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(app.s.dc.NPPL, 4);

  app.Act("frmMain.MiscParms");
  // Unlike Command1, which only hides the window, closing destroys the form, so the old w must not
  // be used again and is looked up afresh below.
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(app.FormExists(kMiscParmForm));
  app.Act("frmMain.MiscParms");
  w = Find<MiscParmWindow>();
  ASSERT_NE(w, nullptr);
  // The new window takes its 4 from the stored NPPL, as the box it was typed into is gone.
  EXPECT_EQ(w->textBox("Text11")->text(), "4");
}

}  // namespace

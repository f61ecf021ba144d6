// The contour windows on screen (offscreen platform): the set-up window at
// its twips places, what the user clicks, types and drags reaching the
// handlers, the close box, and the contour help window from its Help menu.
#include "contours/ui/contourwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "../contourfixture.h"
#include "contours/helpcontours.h"
#include "contours/setupwindow.h"
#include "help/ui/helpwindows.h"
#include "platform/ui/qtservices.h"

using namespace vm;

namespace {

// Searches the application's top-level widgets for a visible one of class W and gives the first
// match, or null when there is none. A window that still exists but is hidden does not count, so
// callers check the result with ASSERT_NE before using it.
template <class W>
W* Find() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* v = qobject_cast<W*>(w); v && v->isVisible()) return v;
  return nullptr;
}

// Each of the four values is turned into pixels by itself, so an expected width is the rounded
// width, not the difference of two rounded edges.
QRect Twips(int left, int top, int width, int height) {
  return QRect(ScreenTwipsToPixels(left), ScreenTwipsToPixels(top), ScreenTwipsToPixels(width),
               ScreenTwipsToPixels(height));
}

// The destructor body calls detach before the ContourFixture base is destroyed, so app is still
// alive at that moment.
struct ContourViews : vmtest::ContourFixture, ::testing::Test {
  std::function<void()> detach;
  ContourViews() { detach = AttachContourWindows(app, nullptr); }
  ~ContourViews() override { detach(); }
  // Goes through the main window's menu action, as a user would, and then looks the window up on
  // screen. The result is null if no visible set-up window came of it.
  ContourSetupWindow* Open() {
    app.Act("frmMain.Contour");
    return Find<ContourSetupWindow>();
  }
};

TEST_F(ContourViews, TheSetUpWindowStandsAtItsTwipsPlaces) {
  ContourSetupWindow* w = Open();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->windowTitle(), "Calculate Contour Data");
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(w->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(w->canvas()->size(), Twips(0, 0, 8385, 6225).size());
  EXPECT_EQ(w->frame(1)->title(), "X-variable");
  EXPECT_EQ(w->frame(1)->geometry(), Twips(960, 720, 2535, 3015));
  EXPECT_EQ(w->frame(2)->geometry(), Twips(4920, 720, 2535, 3015));
  // Inside a frame the places are the frame's own.
  EXPECT_EQ(w->option("Option5")->parentWidget(), w->frame(2));
  // Qt counts geometry from the parent widget: (120, 360) inside a frame at (4920, 720) is (5040,
  // 1080) twips in the frame's own parent.
  EXPECT_EQ(w->option("Option5")->geometry(), Twips(120, 360, 2175, 255));
  EXPECT_EQ(w->option("Option3")->geometry(), Twips(240, 1080, 1575, 255));
  EXPECT_EQ(w->textBox("Text3")->geometry(), Twips(240, 2520, 375, 285));
  EXPECT_EQ(w->label("Label6")->text(), "Number of points, N");
  EXPECT_EQ(w->button("Command3")->geometry(), Twips(7080, 4680, 1095, 495));
  EXPECT_EQ(w->label("Label18")->geometry(), Twips(1680, 4800, 3735, 255));
  EXPECT_EQ(w->label("Label18")->frameShape(), QFrame::Box);
  EXPECT_EQ(w->textBox("Text8")->geometry(), Twips(5400, 5760, 615, 285));
  EXPECT_TRUE(w->textBox("Text8")->alignment() & Qt::AlignHCenter);
  QLabel* title = w->label("Label7");
  EXPECT_EQ(title->text(), "Calculate Data for the Contour Plot");
  EXPECT_TRUE(title->font().bold());
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 255));
  // A bold font runs wider, and a QLabel without word wrap cuts off what does not fit, so the text
  // is measured against the label's width.
  EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
  EXPECT_TRUE(w->label("Label21")->font().bold());
  EXPECT_NE(w->textBox("Text7")->toolTip().indexOf("estimate only"), -1);
  EXPECT_NE(w->canvas()->findChild<QFrame*>("Line1"), nullptr);
  // The set-up rule's first display.
  EXPECT_TRUE(w->option("Option1")->isChecked());
  EXPECT_TRUE(w->option("Option6")->isChecked());
  // The leading blank shows that the set-up rule has written this text and that the change has
  // reached the widget.
  EXPECT_EQ(w->textBox("Text7")->text(), " .7");
  EXPECT_TRUE(w->button("Command1")->isEnabled());
  EXPECT_FALSE(w->button("Command2")->isEnabled());
  EXPECT_FALSE(w->button("Command3")->isEnabled());
}

TEST_F(ContourViews, ClicksTypingAndARealResizeReachTheHandlers) {
  ContourSetupWindow* w = Open();
  ASSERT_NE(w, nullptr);
  w->option("Option7")->click();
  // Option5 to Option8 stand for Y parameters 1 to 4, so Option7 gives 3; Option1 to Option4 give
  // X parameters 1 to 4 directly.
  EXPECT_EQ(app.s.contour.ContourYParam, 3);
  EXPECT_FALSE(w->option("Option6")->isChecked());
  w->option("Option7")->click();  // a click on the selected option keeps it selected
  EXPECT_TRUE(w->option("Option7")->isChecked());
  w->option("Option4")->click();
  EXPECT_EQ(app.s.contour.ContourXParam, 4);

  QLineEdit* n = w->textBox("Text6");
  // Typed keys go in at the cursor, so the old text is selected first and the typing replaces it.
  n->selectAll();
  QTest::keyClicks(n, "10");
  QLineEdit* m = w->textBox("Text3");
  m->selectAll();
  QTest::keyClicks(m, "20");
  EXPECT_EQ(app.s.contour.ContourM, 20);
  // The two boxes give 10 x 20 = 200 points; 0.7 x 200 x 7 = 980 seconds, which is 16 minutes and
  // 20 seconds. The estimate needs both boxes, so it is read after the second one is typed.
  EXPECT_EQ(w->label("Label16")->text(), "0:16:20");  // 0.7 x 200 x 7
  EXPECT_EQ(m->palette().color(QPalette::Text), QColor(0, 0, 255));

  const QSize before = w->size();
  w->resize(before);  // the same size: no Resize
  EXPECT_TRUE(w->option("Option4")->isChecked());
  // No grid is present here, so a real change of size puts X and Y back to Option1 and Option6,
  // undoing the two clicks above.
  w->resize(before + QSize(40, 20));  // the user drags the border
  EXPECT_TRUE(w->option("Option1")->isChecked());
  EXPECT_TRUE(w->option("Option6")->isChecked());
  EXPECT_FALSE(w->option("Option4")->isChecked());
  EXPECT_EQ(app.s.contour.ContourXParam, 1);
  EXPECT_EQ(w->textBox("Text3")->text(), "20");  // the defaults read no box
}

TEST_F(ContourViews, TheCloseBoxDestroysItAndTheNextOpeningShowsTheDesign) {
  ContourSetupWindow* w = Open();
  ASSERT_NE(w, nullptr);
  QLineEdit* e = w->textBox("Text1");
  e->selectAll();
  QTest::keyClicks(e, "0.5");
  // After the close the old pointer must not be used again; w gets a new value from Open before
  // the next access.
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(app.FormExists(kContourSetupForm));
  EXPECT_EQ(app.s.contour.ContourXMin, 0.5);
  w = Open();
  ASSERT_NE(w, nullptr);
  // The store kept the typed 0.5, yet the new window shows its design text: opening does not copy
  // the stored range into the box.
  EXPECT_EQ(w->textBox("Text1")->text(), "0.40");
}

TEST_F(ContourViews, HelpOpensOneContourHelpWindowWithItsParagraphs) {
  ContourSetupWindow* w = Open();
  ASSERT_NE(w, nullptr);
  QMenuBar* bar = w->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions().at(0)->text(), "Help");
  bar->actions().at(0)->trigger();
  auto* h = Find<HelpWindow>();
  ASSERT_NE(h, nullptr);
  EXPECT_EQ(h->windowTitle(), "Help Contours");
  EXPECT_EQ(h->label("Label0")->text(), "Help - Contours");
  // Label numbers start at 1 and the paragraph list at 0, so Label1(4) shows element 3.
  EXPECT_EQ(h->label("Label1(4)")->text().toStdString(), HelpContoursParagraphs()[3]);
  // The expected place is taken from the form model, since top and height come out of the
  // paragraph layout; the check is that the widget follows the model.
  const LabelCtl& third = app.Form(kHelpContoursForm).Label("Label1(3)");
  EXPECT_EQ(h->label("Label1(3)")->geometry(), Twips(240, third.top, third.width, third.height));
  // Choosing Help a second time must reuse the open window, so the count of visible help windows
  // stays at one.
  bar->actions().at(0)->trigger();
  int helpWindows = 0;
  for (QWidget* t : QApplication::topLevelWidgets())
    if (qobject_cast<HelpWindow*>(t) && t->isVisible()) ++helpWindows;
  EXPECT_EQ(helpWindows, 1);
}

}  // namespace

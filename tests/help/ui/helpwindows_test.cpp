// The help windows on screen (offscreen platform): frmHelp mirrors its
// model's labels and frame and gives the user's resize back to the re-flow;
// frmIndivHlp draws the printed lines and takes Escape.
#include "help/ui/helpwindows.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QTest>

#include "help/help.h"
#include "mainwin/ui/mainview.h"
#include "platform/ui/qtservices.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// The order matters here. MainFixture is built first, so app exists when the main view and the
// help windows attach to it. The destructor body runs before any member or base is destroyed, so
// detach is called while the view and app are still alive.
struct Views : MainFixture {
  MainView main{app};
  std::function<void()> detach = AttachHelpWindows(app);
  Views() {
    app.main.Show();
    QApplication::processEvents();
  }
  ~Views() { detach(); }
};

// Finds a window by object name and class together, or returns nullptr. The pointer holds until
// the window is destroyed, so search again after a close.
template <class W>
W* Find(const char* name) {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == name)
      if (auto* v = qobject_cast<W*>(w)) return v;
  return nullptr;
}

int Px(int twips) { return ScreenTwipsToPixels(twips); }
// Qt's height() leaves out the window frame while the model's frame includes it, so the borders
// and the title bar come off before the conversion to pixels.
int InnerHeightPx(const FormModel& f) { return Px(f.Frame().height - 2 * kBorderTwips - kTitleBarTwips); }

TEST(HelpWindowView, ShowsThePageWhereTheModelPlacesIt) {
  Views f;
  // The window already holds another page when Display DCO is chosen, so labels the new page does
  // not use have to be hidden again.
  f.app.Act("frmMain.HelpModes");
  f.app.Act("frmMain.HelpDisplayDCO");
  QApplication::processEvents();
  auto* w = Find<HelpWindow>("frmHelp");
  ASSERT_NE(w, nullptr);
  const FormModel& m = *f.app.forms.at("frmHelp");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Help");
  EXPECT_EQ(w->label("Label0")->text(), "Help - Display DCO");
  EXPECT_EQ(w->height(), InnerHeightPx(m));
  for (int i = 1; i <= 8; ++i) {
    const std::string name = "Label1(" + std::to_string(i) + ")";
    SCOPED_TRACE(name);
    QLabel* l = w->label(name);
    ASSERT_NE(l, nullptr);
    // This page fills two of the eight text labels.
    EXPECT_EQ(l->isVisible(), i <= 2);
    const LabelCtl& c = m.Label(name);
    EXPECT_EQ(l->geometry(), QRect(Px(c.left), Px(c.top), Px(c.width), Px(c.height)));
    EXPECT_TRUE(l->wordWrap());
  }
}

TEST(HelpWindowView, TheUsersResizeReflowsTheWidthAndPutsTheHeightBack) {
  Views f;
  f.app.Act("frmMain.HelpIntro");
  QApplication::processEvents();
  auto* w = Find<HelpWindow>("frmHelp");
  ASSERT_NE(w, nullptr);
  const FormModel& m = *f.app.forms.at("frmHelp");
  // Height and label position are kept as plain numbers, because m and w change with each resize
  // below.
  const int height = w->height();
  const int top2 = m.Label("Label1(2)").top;
  // The width stays the same, so the text wraps as before and the re-flow has to restore the old
  // height.
  w->resize(w->width(), height + 200);  // the bottom edge
  QApplication::processEvents();
  EXPECT_EQ(w->height(), height);
  EXPECT_EQ(m.Label("Label1(2)").top, top2);
  w->resize(w->width() / 2, height);  // a side edge: narrower means taller
  QApplication::processEvents();
  EXPECT_GT(m.Label("Label1(2)").top, top2);
  EXPECT_GT(w->height(), height);
  EXPECT_EQ(w->height(), InnerHeightPx(m));
  EXPECT_EQ(w->label("Label1(1)")->width(), Px(m.Label("Label1(1)").width));
}

TEST(HelpWindowView, TheCloseBoxDestroysTheWindowAndTheNextPageBringsItBackAtItsDesignPlace) {
  Views f;
  f.app.Act("frmMain.HelpReferences");
  QApplication::processEvents();
  auto* w = Find<HelpWindow>("frmHelp");
  ASSERT_NE(w, nullptr);
  // geometry() is the inner area without the frame, and is compared with the new window's after
  // the close.
  const QRect design = w->geometry();
  w->move(design.topLeft() + QPoint(40, 30));
  w->resize(design.width() + 50, design.height());
  QApplication::processEvents();
  w->close();
  QApplication::processEvents();
  EXPECT_FALSE(f.app.FormExists("frmHelp"));
  f.app.Act("frmMain.HelpReferences");
  QApplication::processEvents();
  // Searched for anew, because w belongs to the window that was closed and must not be used any
  // more.
  auto* again = Find<HelpWindow>("frmHelp");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->geometry(), design);
  EXPECT_EQ(again->label("Label0")->text(), "Help - References");
}

TEST(IndivHelpWindowView, ALabelClickPrintsTheEntryThatEscapeWipes) {
  Views f;
  QLabel* label = f.main.label("Label10");
  ASSERT_NE(label, nullptr);
  EXPECT_EQ(label->cursor().shape(), Qt::CrossCursor);
  // Clicks the real label widget instead of calling Act, so the path from the view to the model is
  // tested too.
  QTest::mouseClick(label, Qt::LeftButton);
  QApplication::processEvents();
  auto* w = Find<IndivHelpWindow>("frmIndivHlp");
  ASSERT_NE(w, nullptr);
  const FormModel& m = *f.app.forms.at("frmIndivHlp");
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Individual Help");
  EXPECT_EQ(m.Printed().size(), 3u);
  EXPECT_EQ(w->height(), InnerHeightPx(m));
  EXPECT_EQ(w->width(), Px(9945));
  // Every line fits the height rule's 210 twips.
  EXPECT_LE(w->lineSpacing(), Px(210));
  // The lines are drawn from the model at every paint: the first line's band
  // holds text pixels, the band below the last line none.
  const QImage img = w->grab().toImage();
  // Tells whether rows y0 up to but not including y1 hold a pixel unlike the bottom right corner,
  // which is taken as the background colour. Rows past the end of the image are skipped.
  auto inked = [&img](int y0, int y1) {
    const QRgb bg = img.pixel(img.width() - 1, img.height() - 1);
    for (int y = y0; y < y1 && y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (img.pixel(x, y) != bg) return true;
    return false;
  };
  EXPECT_TRUE(inked(0, w->lineSpacing()));
  // Three lines are printed, so the blank area starts after three line spacings, with 2 pixels of
  // tolerance.
  EXPECT_FALSE(inked(3 * w->lineSpacing() + 2, img.height()));
  QTest::keyClick(w, Qt::Key_A);
  EXPECT_TRUE(w->isVisible());
  QTest::keyClick(w, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(m.Printed().empty());
  // Escape hides the window and keeps the form, unlike the close box of frmHelp, which destroys
  // it.
  EXPECT_TRUE(f.app.FormExists("frmIndivHlp"));
}

}  // namespace

// The views of the data-files and spots windows: rows follow the counts,
// typing and clicks reach the handlers, Escape on a count list cancels,
// cell colours show the spot marks, row labels run their help.
#include "mainwin/ui/dialogviews.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <cstdlib>

#include "mainwin/datafiles.h"
#include "mainwin/spots.h"
#include "platform/ui/qtservices.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Saves the window's picture when VELMORA_SHOTS names a folder (for looking at it).
void Shot(QWidget* w, const char* name) {
  if (const char* dir = std::getenv("VELMORA_SHOTS")) w->grab().save(QString(dir) + "/" + name);
}

struct Views : MainFixture {
  std::function<void()> detach;
  Views() {
    app.main.SelectOption("Option2");
    detach = AttachDialogViews(app, nullptr);
  }
  ~Views() {
    detach();
    for (const char* n : {"frmDataFile", "frmSpots"}) delete FindWindow(n);
  }
  FormWindow* FindWindow(const char* name) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = qobject_cast<FormWindow*>(w); f && w->objectName() == name) return f;
    return nullptr;
  }
};

TEST(DataAndSpotsViews, DataFilesRowsTypingAndEscape) {
  Views v;
  v.app.s.curves.NumLCCurves = 1;
  v.app.s.curves.CurveBand[3] = 7;
  v.app.s.curves.CurveWavelength[3] = 0.55;
  v.app.Act("frmMain.Data");
  FormWindow* w = v.FindWindow("frmDataFile");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  QLineEdit* band4 = w->textBox(ArrayName("Text2", 4));
  ASSERT_NE(band4, nullptr);
  EXPECT_TRUE(band4->isHidden());
  EXPECT_TRUE(w->button(ArrayName("CommandF", 4))->isHidden());
  QComboBox* count = w->listBox("Combo2");
  ASSERT_NE(count, nullptr);
  EXPECT_FALSE(count->isEditable());
  EXPECT_EQ(count->currentIndex(), 1);
  count->setCurrentIndex(2);
  emit count->activated(2);
  EXPECT_FALSE(band4->isHidden());
  EXPECT_FALSE(w->button(ArrayName("CommandF", 4))->isHidden());
  EXPECT_EQ(w->button(ArrayName("CommandF", 4))->text(), "Load");
  // No cells of noise or third light in the velocity rows.
  EXPECT_EQ(w->textBox(ArrayName("Text64", 1)), nullptr);

  QLineEdit* band3 = w->textBox(ArrayName("Text2", 3));
  QLineEdit* wave3 = w->textBox(ArrayName("Text8", 3));
  EXPECT_EQ(wave3->text(), "   .5500");
  band3->selectAll();
  QTest::keyClicks(band3, "15");
  EXPECT_EQ(wave3->text(), "0.653");
  EXPECT_EQ(v.app.s.curves.CurveBand[3], 15);
  QTest::keyClicks(wave3, "9");
  QTest::mouseClick(band3, Qt::LeftButton);
  EXPECT_EQ(wave3->text(), "0.653");
  Shot(w, "h11b-datafiles.png");

  QTest::keyClick(count, Qt::Key_Escape);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(v.app.s.curves.NumLCCurves, 1);
}

TEST(DataAndSpotsViews, SpotsMarksLabelsAndButtons) {
  Views v;
  // Start-up created the window before the view was attached: start afresh.
  v.app.DestroyForm("frmSpots");
  v.app.s.spots.NumSpots1 = 2;
  v.app.s.adjust.AdjustKeys[2] = "0";
  std::vector<std::string> acted;
  for (const std::string& l : SpotRowLabels()) v.app.actions["frmSpots." + l] = [&acted, l] { acted.push_back(l); };
  v.app.Act("frmMain.Spots");
  FormWindow* w = v.FindWindow("frmSpots");
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Spots2");
  QLineEdit* lng1 = w->textBox(SpotCell(1, 2, 1));
  QLineEdit* lng2 = w->textBox(SpotCell(1, 2, 2));
  EXPECT_EQ(lng1->palette().color(QPalette::Base), ToQColor(RGB(255, 192, 192)));
  w->textBox("Text10")->selectAll();
  QTest::keyClicks(w->textBox("Text10"), "2");
  EXPECT_EQ(lng2->palette().color(QPalette::Base), ToQColor(RGB(255, 192, 192)));
  EXPECT_NE(lng1->palette().color(QPalette::Base), ToQColor(RGB(255, 192, 192)));
  EXPECT_TRUE(w->textBox(SpotCell(1, 1, 3))->isHidden());
  EXPECT_FALSE(w->textBox(SpotCell(1, 1, 2))->isHidden());

  QLabel* temp2 = w->label("Label11");
  ASSERT_NE(temp2, nullptr);
  EXPECT_EQ(temp2->text(), "Temp. factor");
  EXPECT_EQ(temp2->cursor().shape(), Qt::CrossCursor);
  QTest::mouseClick(temp2, Qt::LeftButton);
  EXPECT_EQ(acted, (std::vector<std::string>{"Label11"}));
  Shot(w, "h11b-spots.png");

  // A refused OK keeps the window; Cancel puts spot A back.
  v.app.s.spots.NumSpots1 = 1;
  w->listBox("Combo1")->setCurrentIndex(1);
  emit w->listBox("Combo1")->activated(1);
  QTest::mouseClick(w->button("Command1"), Qt::LeftButton);
  EXPECT_EQ(v.msgs.shown, (std::vector<std::string>{kSpotANotThere}));
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->button("Command2"), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(v.app.s.spots.SpotANumber, 1);
  EXPECT_EQ(v.app.s.spots.NumSpots1, 2);
}

TEST(DataAndSpotsViews, SpotsOpenedInLcModeKeepTheirRowsUnderTheTitle) {
  Views v;
  v.app.DestroyForm("frmSpots");
  v.app.s.spots.NumSpots1 = 1;
  v.app.Act("frmMain.Spots");  // DC mode: the spot A/B block is shown
  FormWindow* w = v.FindWindow("frmSpots");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  const int headingTop = w->label("Star1Heading")->y();
  const int star2Top = w->label("Star2Heading")->y();
  w->button("Command2")->click();
  v.app.main.SelectOption("Option1");
  v.app.Act("frmMain.Spots");  // LC mode: the block is hidden, the window keeps its size
  QApplication::processEvents();
  EXPECT_TRUE(w->label("Label16")->isHidden());
  // The room the hidden block leaves goes below the rows, not between them.
  EXPECT_EQ(w->label("Star1Heading")->y(), headingTop);
  EXPECT_EQ(w->label("Star2Heading")->y(), star2Top);
  Shot(w, "r11-spots-lc.png");
}

}  // namespace

// The corrections, correlations, custom run and DC error windows on screen
// (offscreen platform): design places, mirroring of the models, Update and
// OK through the buttons. With VELMORA_SHOTS set to a folder, each window's
// picture is saved there to be looked at.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>
#include <cstdlib>

#include "mainwin/runcommands.h"
#include "mainwin/ui/formwindows.h"
#include "mainwin/ui/setopfilewindow.h"
#include "platform/textfile.h"
#include "platform/ui/qtservices.h"
#include "results/corrections.h"
#include "results/dcoreader.h"
#include "results/ui/resultwindows.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// Built as a local object in each test here. The constructor installs the commands and window
// models, hangs the views under owner, then points the settings at a temporary folder. Members go
// before the base, so owner deletes its views while the fixture's app still exists.
struct Windows : MainFixture {
  QWidget owner;
  // What the two Attach calls return; the destructor runs both while owner and its views are still
  // alive.
  std::function<void()> stop1, stop2;
  vmtest::TempDir work{"work"};
  Windows() {
    InstallRunCommands(app);
    InstallResultWindows(app);
    stop1 = AttachResultWindows(app, &owner);
    stop2 = AttachFormWindows(app, &owner);
    app.s.files.WorkDir = work.path();
    app.s.files.DCIFileName = "algol.dci";
    app.s.files.DCOFileName = "algol.dco";
    // StandardDCO reads this copy of the sample, so a test may overwrite it before that command to
    // get another result.
    work.write("algol.dco", ReadWholeFile(vmtest::FixtureDir() + "/dco/sample.dco"));
  }
  ~Windows() {
    stop1();
    stop2();
  }
  // Finds a view by its object name, at any depth under owner, and by its class. Null means no
  // such view exists, so callers assert on the result before using it.
  template <class W>
  W* View(const std::string& form) {
    for (QWidget* w : owner.findChildren<QWidget*>(QString::fromStdString(form)))
      if (auto* v = dynamic_cast<W*>(w)) return v;
    return nullptr;
  }
  static void Shot(QWidget* w, const char* name) {
    // Pending events are handled even when no folder is set, so a test takes the same course with
    // or without pictures.
    QApplication::processEvents();
    if (const char* dir = std::getenv("VELMORA_SHOTS")) w->grab().save(QString(dir) + "/" + name + ".png");
  }
};

TEST(ResultWindows, CorrectionsWindowShowsTheRowsAndUpdates) {
  Windows t;
  // The read comes first: it supplies the results that the Corrections command then shows.
  t.app.Act("frmMain.StandardDCO");
  ASSERT_TRUE(t.msgs.shown.empty());
  t.app.Act("frmMain.Corrections");
  auto* w = t.View<IOparmsWindow>("frmIOparms");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "I/O Parms - algol.dco");
  EXPECT_EQ(w->label("Label1(3)")->text(), "Input Parm.");
  EXPECT_EQ(w->label("Label2(1)")->text(), "Inclin.");
  EXPECT_EQ(w->textBox("Text3(1)")->text(), "85.2500000");
  // The mask leaves out the vertical flags, which may be set as well.
  EXPECT_EQ(w->textBox("Text3(1)")->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  EXPECT_EQ(w->textBox("Text3(2)")->text(), "6500.00000");  // T1 in kelvin
  // Row 5 is the last one in use for this sample; the button and input box of row 6 must be
  // hidden, not just blank.
  EXPECT_TRUE(w->button("Command1(5)")->isVisible());
  EXPECT_FALSE(w->button("Command1(6)")->isVisible());
  EXPECT_FALSE(w->textBox("Text1(6)")->isVisible());
  // Design places: row 2's Update button and the first row's input box.
  EXPECT_EQ(w->button("Command1(2)")->x(), ScreenTwipsToPixels(7920));
  EXPECT_EQ(w->textBox("Text3(1)")->geometry().topLeft(), QPoint(ScreenTwipsToPixels(2160), ScreenTwipsToPixels(840)));
  EXPECT_EQ(w->textBox("Text9")->text(), "  .01235");
  Windows::Shot(w, "h12-frmIOparms");

  // The starting value is kept because Update adds the correction to it. The first click gives
  // xincl + 0.1234567 and turns the button to "Done"; a second click must change nothing, or the
  // sum would reach xincl + 0.2469134.
  const double xincl = t.app.s.mp.XINCL;
  QTest::mouseClick(w->button("Command1(1)"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(t.app.s.mp.XINCL, xincl + 0.1234567);
  EXPECT_EQ(w->button("Command1(1)")->text(), "Done");
  QTest::mouseClick(w->button("Command1(1)"), Qt::LeftButton);
  EXPECT_DOUBLE_EQ(t.app.s.mp.XINCL, xincl + 0.1234567);
}

TEST(ResultWindows, CorrelationsWindowShowsCellsAndHeads) {
  Windows t;
  t.app.Act("frmMain.StandardDCO");
  t.app.Act("frmMain.correlations");
  auto* w = t.View<CorrelWindow>("frmCorrel");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Correlations - algol.dco");
  EXPECT_EQ(w->label("Label3")->text(), "Correlation Matrix");
  EXPECT_EQ(w->label("Label1(2)")->text(), "T1");
  EXPECT_EQ(w->label("Label2(4)")->text(), "L1");
  // Unlike the corrections rows, an unused position is checked for being blank: head 5 and cell 5
  // of column box 5 hold empty text.
  EXPECT_EQ(w->label("Label1(5)")->text(), "");
  EXPECT_EQ(w->textBox("Text2(1)")->text(), "  -.12345");
  EXPECT_EQ(w->textBox("Text5(5)")->text(), "");
  // The far corner of the grid lies nine steps from the first cell: 1080 + 960 * 9 = 9720 twips
  // across and 840 + 480 * 9 = 5160 down. An error in either step shows most here.
  EXPECT_EQ(w->textBox("Text10(10)")->geometry(),
            QRect(ScreenTwipsToPixels(1080 + 960 * 9), ScreenTwipsToPixels(840 + 480 * 9), ScreenTwipsToPixels(855),
                  ScreenTwipsToPixels(315)));
  Windows::Shot(w, "h12-frmCorrel");
}

// A box shows its whole text: the text is no wider than the room within
// the frame (a line edit keeps two pixels free on each side) and the view
// starts at its first character.
void ExpectWholeText(QLineEdit* e) {
  QStyleOptionFrame opt;
  opt.initFrom(e);
  opt.rect = e->rect();
  // The option's line width starts at 0; without the style's own frame width the frame would be
  // counted as room for text.
  opt.lineWidth = e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e);
  const QRect inside = e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e);
  EXPECT_LE(QFontMetrics(e->font()).horizontalAdvance(e->text()), inside.width() - 4)
      << e->objectName().toStdString() << " \"" << e->text().toStdString() << "\"";
  // Setting a line edit's text leaves the cursor at the end, which scrolls a long text to its
  // tail; position 0 keeps the beginning in view.
  EXPECT_EQ(e->cursorPosition(), 0) << e->objectName().toStdString();
  // Only a text too wide for the design's type is set smaller.
  const QFont design = vm::WindowFont(8.25, false, true);
  // Measured in the design's type, not the box's present one, so a box that was shrunk without
  // need fails here.
  if (QFontMetrics(design).horizontalAdvance(e->text()) <= inside.width() - 4)
    EXPECT_EQ(e->font().pointSizeF(), design.pointSizeF()) << e->objectName().toStdString();
}

TEST(ResultWindows, EveryBoxShowsItsWholeTextAtTheDesignSizes) {
  Windows t;
  t.app.Act("frmMain.StandardDCO");
  vm::Store& s = t.app.s;
  // The widest texts: a perfect anti-correlation, the largest magnitudes.
  for (int i = 1; i <= 10; ++i)
    for (int k = 1; k <= 10; ++k) s.dcres.Correlation[i][k] = (i + k) % 2 ? " -1.00000" : "  1.00000";
  // Fills all eight rows, after the read and before the windows open, so that these values are
  // what they show.
  for (int i = 1; i <= 8; ++i) {
    s.dcres.DCParamNumbers[i] = static_cast<vm::int16>(26 + i);
    s.dcres.DCCurveNumbers[i] = 5;
    s.dcres.DCInputValues[i] = s.dcres.DCNewValues[i] = -1.7e308;
    s.dcres.DCCorrections[i] = -1.7e308;
    // Odd rows get a long positive number, even rows a small negative one.
    s.dcres.DCStdDevs[i] = i % 2 ? 123456.7 : -0.0012;
  }
  s.dcres.DCWres = s.dcres.DCWresPredicted = -1.7e308;
  t.app.Act("frmMain.correlations");
  t.app.Act("frmMain.Corrections");
  auto* correl = t.View<CorrelWindow>("frmCorrel");
  auto* io = t.View<IOparmsWindow>("frmIOparms");
  ASSERT_NE(correl, nullptr);
  ASSERT_NE(io, nullptr);
  QApplication::processEvents();
  // Text2(1) shows Correlation[1][2]; 1 + 2 is odd, so it holds the negative text.
  EXPECT_EQ(correl->textBox("Text2(1)")->text(), " -1.00000");
  // The mantissa is written below 1, so -1.7e308 becomes -.17 with exponent 309, which needs three
  // digits.
  EXPECT_EQ(io->textBox("Text4(1)")->text(), "-.17D+309");
  for (int k = 1; k <= 10; ++k)
    for (int i = 1; i <= 10; ++i) {
      QLineEdit* e = correl->textBox(ArrayName("Text" + std::to_string(k), i));
      // The box must keep its size; a long text is fitted by smaller type, not by a wider cell.
      EXPECT_EQ(e->size(), QSize(ScreenTwipsToPixels(855), ScreenTwipsToPixels(315)));  // the design size
      ExpectWholeText(e);
    }
  for (int i = 1; i <= 8; ++i)
    for (int c = 1; c <= 6; ++c) ExpectWholeText(io->textBox(ArrayName("Text" + std::to_string(c), i)));
  ExpectWholeText(io->textBox("Text9"));
  ExpectWholeText(io->textBox("Text10"));
  Windows::Shot(correl, "e-frmCorrel-widest");
  Windows::Shot(io, "e-frmIOparms-widest");
}

// A cell's type is set smaller for its own text only: a text longer than
// any the design counted on is shown whole, its neighbours keep the type.
TEST(ResultWindows, OnlyATextTooWideForItsBoxIsSetSmaller) {
  Windows t;
  t.app.Act("frmMain.StandardDCO");
  for (int i = 1; i <= 10; ++i)
    for (int k = 1; k <= 10; ++k) t.app.s.dcres.Correlation[i][k] = "  1.00000";
  // Fifteen characters, against nine in the other cells.
  t.app.s.dcres.Correlation[1][2] = "-0.999999999999";  // Text2(1)
  t.app.Act("frmMain.correlations");
  auto* correl = t.View<CorrelWindow>("frmCorrel");
  ASSERT_NE(correl, nullptr);
  QApplication::processEvents();
  QLineEdit* wide = correl->textBox("Text2(1)");
  ASSERT_EQ(wide->text(), "-0.999999999999");
  ExpectWholeText(wide);
  const QFont design = vm::WindowFont(8.25, false, true);
  // ExpectWholeText compares type sizes only for texts that fit the design's type, so the
  // shrinking itself is checked here.
  EXPECT_LT(wide->font().pointSizeF(), design.pointSizeF());
  EXPECT_EQ(correl->textBox("Text1(1)")->font().pointSizeF(), design.pointSizeF());
  EXPECT_EQ(correl->textBox("Text3(1)")->font().pointSizeF(), design.pointSizeF());
}

TEST(ResultWindows, CustomRunWindowTakesTheName) {
  Windows t;
  t.app.main.SelectOption("Option2");
  t.app.s.files.DCIFileName = "algol.dci";
  t.app.Act("frmMain.RunCustom");
  auto* w = t.View<SetOPfileWindow>("frmSetOPfile");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), "Custom");
  EXPECT_EQ(w->label("Label1")->text(), "Enter Output Filename");
  EXPECT_EQ(w->textBox("Text1")->text(), "algol.dco");
  EXPECT_EQ(w->button("Command2")->text(), "Cancel");
  Windows::Shot(w, "h12-frmSetOPfile");
  // Cancel must hide the window and leave the launcher without a detached run.
  QTest::mouseClick(w->button("Command2"), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(t.launcher.detached.empty());
}

TEST(ResultWindows, ErrorWindowShowsTheLineAsPlainText) {
  Windows t;
  // Replaces the sample before the read. The tags and the entity must reach the label as typed: a
  // QLabel left to detect the format could take <b> for markup and show bold text without the
  // tags.
  t.work.write("algol.dco", " DC run\n*ERR* <b>singular</b> matrix &amp; no fit\n");
  t.app.Act("frmMain.StandardDCO");
  // No second command is needed: reading an output with this error line opens the message window
  // itself.
  auto* w = t.View<MessageWindow>("frmMessage");
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->label("Label2")->text(), "*ERR* <b>singular</b> matrix &amp; no fit");
  EXPECT_EQ(w->label("Label2")->textFormat(), Qt::PlainText);
  Windows::Shot(w, "h12-frmMessage");
  QTest::mouseClick(w->okButton(), Qt::LeftButton);
  EXPECT_FALSE(w->isVisible());
}

}  // namespace

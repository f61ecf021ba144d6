// The main window on screen (offscreen platform): mirroring of the model,
// user input fed back, the layout, and the small windows.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

#include "mainwin/mainwindow.h"
#include "mainwin/ui/formwindows.h"
#include "mainwin/ui/mainview.h"
#include "mainwin/ui/transferdialog.h"
#include "params/fieldmap.h"
#include "platform/ui/qtservices.h"
#include "support/mainfixture.h"

using namespace vm;

namespace {

// The view is a member, so it is built on the fixture's app before the constructor body shows the
// main model, and is destroyed before that app. The event round lets the first layout settle,
// which the tests on positions and visibility need.
struct Shown : MainFixture {
  MainView view{app};
  Shown() {
    app.main.Show();
    QApplication::processEvents();
  }
};

// Sends one key press per character straight to the widget. The key code is 0 because a line edit
// inserts the event's text; separate events make the change handlers run after each character, as
// with real typing.
void Type(QWidget* w, const QString& s) {
  for (QChar ch : s) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
    QApplication::sendEvent(w, &press);
  }
}

TEST(MainView, MirrorsTheIdleState) {
  Shown f;
  EXPECT_EQ(f.view.windowTitle(), "Velmora");
  EXPECT_TRUE(f.view.isVisible());
  for (const FieldSpec& s : MainFieldMap()) {
    SCOPED_TRACE(s.control);
    QLineEdit* e = f.view.field(s.control);
    ASSERT_NE(e, nullptr);
    const TextBox& b = f.app.main.Box(s.control);
    EXPECT_EQ(e->text().toStdString(), b.text);
    // isHidden() tells only whether the field itself was hidden, so the check does not depend on
    // the state of its parents.
    EXPECT_EQ(e->isHidden(), !b.visible);
    EXPECT_EQ(e->isEnabled(), b.enabled);
    // A hidden field must go on taking up its room, otherwise the fields around it would move when
    // the mode changes.
    EXPECT_TRUE(e->sizePolicy().retainSizeWhenHidden());
  }
  for (const LabelSpec& l : MainLabelTable()) {
    SCOPED_TRACE(l.name);
    QLabel* w = f.view.label(l.name);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->text(), QString::fromUtf8(l.caption));
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->cursor().shape(), Qt::CrossCursor);
  }
  QComboBox* band = f.view.list("Combo4");
  EXPECT_EQ(band->count(), 25);
  EXPECT_EQ(band->currentText(), "6: B");
  EXPECT_EQ(f.view.list("Combo3")->currentText(), "3:overcon,adj T2");
  // The program starts in LC mode: Option1 is on, the run menu says LC and Adjust is disabled.
  // ListChoiceOptionClickAndMenuCommand checks the opposite state.
  EXPECT_TRUE(f.view.option("Option1")->isChecked());
  EXPECT_FALSE(f.view.option("Option2")->isChecked());
  EXPECT_EQ(f.view.menu("RunSolvora")->title(), "Run LC");
  EXPECT_TRUE(f.view.action("Star1Conv")->isChecked());
  EXPECT_FALSE(f.view.action("Star1Rad")->isChecked());
  EXPECT_FALSE(f.view.action("Adjust")->isEnabled());
  EXPECT_TRUE(f.view.action("Display")->isEnabled());
  EXPECT_EQ(f.view.action("Save")->shortcut(), QKeySequence("Ctrl+S"));
  EXPECT_EQ(f.view.action("Save")->text(), "&Save File");
  EXPECT_EQ(f.view.action("Exit")->text(), "E&xit");
}

TEST(MainView, MenuBarInOrderWithEveryItem) {
  Shown f;
  QStringList top;
  for (QAction* a : f.view.menuBar()->actions()) top << a->text();
  EXPECT_EQ(top, (QStringList{"&File", "Rad/Conv", "Crit.Pot'ls", "Spots", "Adjust", "Datafiles", "Misc.",
                              "Run LC", "Display LCO", "Load DCO", "Display DCO", "Contours", "&Help"}));
  QStringList help;
  // Separators have no text worth comparing, so a dash marks their place in the order.
  for (QAction* a : f.view.menu("Help")->actions()) help << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(help, (QStringList{"Intro", "Modes", "Edit LCI files", "Edit DCI Files", "Run Solvora", "Display LCO",
                               "Load DCO", "Display DCO", "References", "-", "&About"}));
  // Covers the entries outside the two lists above as well, such as those inside the other menus.
  for (const MenuSpec& s : MainMenuTable()) EXPECT_NE(f.view.action(s.name), nullptr) << s.name;
}

TEST(MainView, TypingFeedsTheModelWithoutMovingTheCursor) {
  Shown f;
  QLineEdit* t40 = f.view.field("Text40");
  t40->setFocus();
  t40->setCursorPosition(1);  // "0|.320"
  Type(t40, "9");
  EXPECT_EQ(f.app.main.Text("Text40"), "09.320");
  // Writing the text back with setText() would send the cursor to the end, position 6. At 2 it
  // stands right behind the typed 9, so the next key continues there: 8 gives 098.320.
  EXPECT_EQ(t40->cursorPosition(), 2);
  EXPECT_EQ(f.app.main.Box("Text40").color, kBlue);
  // MODE 3 copies into the partner, which the view mirrors.
  EXPECT_EQ(f.view.field("Text41")->text(), "09.320");
  EXPECT_EQ(f.view.field("Text41")->palette().color(QPalette::Active, QPalette::Text), ToQColor(kBlue));
  Type(t40, "8");
  EXPECT_EQ(f.app.main.Text("Text41"), "098.320");
  EXPECT_EQ(t40->cursorPosition(), 3);
}

TEST(MainView, BackColourGoesBackToTheStandardBase) {
  Shown f;
  QLineEdit* e = f.view.field("Text35");
  // Read before any change, because the standard colour depends on the platform's palette.
  const QColor standard = e->palette().color(QPalette::Active, QPalette::Base);
  f.app.main.SetBackColor("Text35", 0xC0C0FF);
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), ToQColor(0xC0C0FF));
  // kWhite stands for the standard background: the box returns to the palette's own base colour,
  // even where that is not white.
  f.app.main.SetBackColor("Text35", kWhite);
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), standard);
}

TEST(MainView, ListChoiceOptionClickAndMenuCommand) {
  Shown f;
  QComboBox* mode = f.view.list("Combo3");
  mode->setCurrentIndex(0);
  // setCurrentIndex() does not raise activated(), which Qt keeps for choices by the user, so the
  // test raises it itself.
  emit mode->activated(0);
  // MODE is the entry's index less one: index 0 gives -1, and the entry shown at the start, index
  // 4, reads 3.
  EXPECT_EQ(f.app.s.mp.MODE, -1);
  EXPECT_FALSE(f.view.field("Text32")->isHidden());

  f.view.option("Option2")->click();
  // Flags in the state are -1 for on and 0 for off.
  EXPECT_EQ(f.app.s.DCMode, -1);
  EXPECT_TRUE(f.view.option("Option2")->isChecked());
  EXPECT_FALSE(f.view.option("Option1")->isChecked());
  EXPECT_EQ(f.view.menu("RunSolvora")->title(), "Run DC");
  EXPECT_TRUE(f.view.list("Combo4")->isHidden());
  EXPECT_TRUE(f.view.label("Label5")->isVisible());  // the label stays over the empty place
  EXPECT_TRUE(f.view.action("Adjust")->isEnabled());
  // Clicking the selected option again changes nothing and keeps it checked.
  f.view.option("Option2")->click();
  EXPECT_TRUE(f.view.option("Option2")->isChecked());

  f.view.action("Star2Rad")->trigger();
  EXPECT_TRUE(f.view.action("Star2Rad")->isChecked());
  EXPECT_FALSE(f.view.action("Star2Conv")->isChecked());
  // The menu command also changes a field, so its effect has to come back through the model to be
  // seen here.
  EXPECT_EQ(f.view.field("Text45")->text(), "1.000");
  // A trigger of the checked item leaves the model's check.
  f.view.action("Star2Rad")->trigger();
  EXPECT_TRUE(f.view.action("Star2Rad")->isChecked());
}

TEST(MainView, CancelledTransferShowsTheDcOptionAgain) {
  Shown f;
  f.view.option("Option2")->click();
  f.app.s.files.DCIFileName = "b.dci";
  // The fixture's question service answers from this list, so the switch back to LC meets a Cancel
  // without a dialog.
  f.questions.answers = {TransferAnswer::Cancel};
  f.view.option("Option1")->click();
  EXPECT_EQ(f.app.s.DCMode, -1);
  // A radio button checks itself on the click, before the question is answered. After a Cancel the
  // view must therefore set both options back to the model's state.
  EXPECT_TRUE(f.view.option("Option2")->isChecked());
  EXPECT_FALSE(f.view.option("Option1")->isChecked());
}

TEST(MainView, LabelClickRunsItsAction) {
  Shown f;
  int clicks = 0;
  f.app.actions["frmMain.Label10"] = [&clicks] { ++clicks; };
  QLabel* l = f.view.label("Label10");
  // Only a press is sent: the label's action must run on it without waiting for the release.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), l->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(l, &press);
  EXPECT_EQ(clicks, 1);
}

TEST(MainView, FitsA1366x768ScreenAndLabelsSitBesideTheirFields) {
  Shown f;
  const QSize hint = f.view.sizeHint();
  // The room left is 1346 by 698 pixels.
  EXPECT_LE(hint.width(), 1366 - 20);
  EXPECT_LE(hint.height(), 768 - 40 - 30);  // taskbar and title bar
  f.view.resize(hint);
  QApplication::processEvents();
  for (const LabelSpec& l : MainLabelTable()) {
    SCOPED_TRACE(l.name);
    QWidget* lab = f.view.label(l.name);
    // A label belongs either to a text field or to a list; field() gives null for a list's name,
    // and then list() is asked. The casts give both branches one type.
    QWidget* ctl = f.view.field(l.control) ? static_cast<QWidget*>(f.view.field(l.control))
                                           : static_cast<QWidget*>(f.view.list(l.control));
    ASSERT_NE(ctl, nullptr);
    // Both rectangles are brought into the window's coordinates, as label and control may have
    // different parents.
    const QRect lr(lab->mapTo(&f.view, QPoint(0, 0)), lab->size());
    const QRect cr(ctl->mapTo(&f.view, QPoint(0, 0)), ctl->size());
    EXPECT_LE(lr.right(), cr.left());
    EXPECT_NEAR(lr.center().y(), cr.center().y(), 3);
    EXPECT_TRUE(f.view.rect().contains(cr)) << cr.x() << "," << cr.y();
  }
}

// Smaller than its design size, the window scrolls: every field, list and
// option keeps its size and can be scrolled into view.
TEST(MainView, SmallWindowScrollsToEveryControl) {
  Shown f;
  // At this size no scroll bar may show, and the control sizes taken here are the measure for the
  // smaller windows below.
  const QSize design = f.view.sizeHint();
  f.view.resize(design);
  QApplication::processEvents();
  QScrollArea* area = f.view.scrollArea();
  ASSERT_NE(area, nullptr);
  EXPECT_FALSE(area->horizontalScrollBar()->isVisible());
  EXPECT_FALSE(area->verticalScrollBar()->isVisible());
  std::vector<std::pair<QWidget*, QSize>> controls;
  for (const LabelSpec& l : MainLabelTable()) {
    QWidget* ctl = f.view.field(l.control) ? static_cast<QWidget*>(f.view.field(l.control))
                                           : static_cast<QWidget*>(f.view.list(l.control));
    controls.emplace_back(ctl, ctl->size());
  }
  for (const char* o : {"Option1", "Option2"}) controls.emplace_back(f.view.option(o), f.view.option(o)->size());

  EXPECT_LE(f.view.minimumSize().width(), MainView::kMinimumWidth);
  EXPECT_LE(f.view.minimumSize().height(), MainView::kMinimumHeight);
  for (QSize small : {QSize(MainView::kMinimumWidth, MainView::kMinimumHeight), QSize(1024, 420)}) {
    SCOPED_TRACE(small.width());
    // resize() cannot go below the minimum size, so the minimum is lowered in each direction where
    // the wanted size is smaller; boundedTo() never raises it.
    f.view.setMinimumSize(small.boundedTo(f.view.minimumSize()));
    f.view.resize(small);
    QApplication::processEvents();
    EXPECT_EQ(f.view.size(), small);
    EXPECT_TRUE(area->horizontalScrollBar()->isVisible());
    // Both sizes are too narrow for the design, so the horizontal bar is expected each time, the
    // vertical one only when the height falls short as well.
    EXPECT_EQ(area->verticalScrollBar()->isVisible(), small.height() < design.height());
    // The fields keep their design layout: nothing is squeezed.
    EXPECT_EQ(area->widget()->size(), area->widget()->sizeHint());
    for (const auto& [ctl, size] : controls) {
      SCOPED_TRACE(ctl->objectName().toStdString());
      EXPECT_EQ(ctl->height(), size.height());
      const QPoint centre = ctl->mapTo(area->widget(), ctl->rect().center());
      // The margins reach from the centre past the edges, so the whole control is scrolled in and
      // not just its middle: a width of 61 gives 31 pixels on either side.
      area->ensureVisible(centre.x(), centre.y(), ctl->width() / 2 + 1, ctl->height() / 2 + 1);
      QApplication::processEvents();
      const QRect r(ctl->mapTo(area->viewport(), QPoint(0, 0)), ctl->size());
      EXPECT_TRUE(area->viewport()->rect().contains(r)) << r.x() << "," << r.y();
    }
  }
}

// The user's re-pick of the shown entry runs the list's handler.
TEST(MainView, RePickOfTheShownEntryMarksTheList) {
  Shown f;
  QComboBox* mode = f.view.list("Combo3");
  // The signal below must carry the index already shown, otherwise this would be an ordinary
  // change of entry.
  ASSERT_EQ(mode->currentIndex(), 4);
  emit mode->activated(4);
  EXPECT_EQ(f.app.main.List("Combo3").color, kBlue);
  EXPECT_EQ(mode->currentIndex(), 4);
}

TEST(MainView, HiddenFieldKeepsItsPlace) {
  Shown f;
  f.view.resize(f.view.sizeHint());
  QApplication::processEvents();
  const QPoint before = f.view.field("Text54")->pos();
  const QPoint below = f.view.field("Text55")->pos();
  f.view.option("Option2")->click();
  QApplication::processEvents();
  // Made visible whatever the mode switch did to it. Had the layout closed the gap meanwhile, this
  // field or the one below would now stand elsewhere.
  f.app.main.SetVisible("Text54", true);
  QApplication::processEvents();
  EXPECT_EQ(f.view.field("Text54")->pos(), before);
  EXPECT_EQ(f.view.field("Text55")->pos(), below);
}

TEST(MainView, CloseBoxEndsWithoutSettingsFile) {
  Shown f;
  f.view.close();
  EXPECT_EQ(f.ended, 1);
  EXPECT_EQ(f.dir.read("Brannock2.ini"), "");
  // The fixture only counts the requests to end, so the window can still take the Exit command
  // after its close box was used. Exit writes the settings; the close box did not.
  f.view.action("Exit")->trigger();
  EXPECT_EQ(f.ended, 2);
  EXPECT_EQ(f.dir.read("Brannock2.ini"), "\"\"\r\n0\r\n0\r\n0\r\n");
}

TEST(AboutWindow, OneInstanceAndCloseBoxDestroysIt) {
  Shown f;
  f.view.action("About")->trigger();
  f.view.action("About")->trigger();
  QApplication::processEvents();
  auto windows = f.view.findChildren<AboutWindow*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_EQ(windows[0]->windowTitle(), "About");
  EXPECT_EQ(windows[0]->label("Title")->text(), "Velmora");
  windows[0]->close();
  QApplication::processEvents();
  // processEvents() need not carry out a deleteLater(), so the deferred deletes are sent
  // explicitly before the window is looked for.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(f.app.FormExists("frmAbout"));
  EXPECT_TRUE(f.view.findChildren<AboutWindow*>().isEmpty());
  // With the old form gone, the command has to build a new window.
  f.view.action("About")->trigger();
  EXPECT_EQ(f.view.findChildren<AboutWindow*>().size(), 1);
}

TEST(MessageWindow, OkHidesAndKeepsTheText) {
  Shown f;
  FormModel& m = f.app.Form("frmMessage");
  m.SetLabelCaption("Label2", "*ERR* bad input");
  m.Show();
  auto windows = f.view.findChildren<MessageWindow*>();
  ASSERT_EQ(windows.size(), 1);
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_EQ(windows[0]->windowTitle(), "Form1");
  EXPECT_EQ(windows[0]->label("Label1")->text(), "Error!");
  EXPECT_EQ(windows[0]->label("Label2")->text(), "*ERR* bad input");
  // OK hides the window and clears the model's shown state together but destroys neither, so the
  // pointer stays valid and the next Show() brings back the same window with its text.
  windows[0]->okButton()->click();
  EXPECT_FALSE(windows[0]->isVisible());
  EXPECT_FALSE(m.Shown());
  m.Show();
  EXPECT_TRUE(windows[0]->isVisible());
  EXPECT_EQ(windows[0]->label("Label2")->text(), "*ERR* bad input");
}

// Answers the modal question from the event loop: a button or the close box.
TransferAnswer AskAnd(TransferDialog& d, std::function<void()> act) {
  // AskTransfer() does not return until the dialog is answered, so the action is queued first and
  // runs once the dialog's event loop turns.
  QTimer::singleShot(0, &d, act);
  // Tied to the dialog, so a timer still waiting is dropped when the dialog is destroyed.
  QTimer::singleShot(5000, &d, [&d] { d.done(99); });  // never hang a test
  return d.AskTransfer();
}

TEST(TransferDialog, AnswersAndTheCloseBox) {
  TransferDialog d;
  EXPECT_EQ(d.windowTitle(), "Form1");
  EXPECT_TRUE(d.isModal());
  EXPECT_EQ(AskAnd(d, [&d] { d.button(1)->click(); }), TransferAnswer::Yes);
  EXPECT_EQ(AskAnd(d, [&d] { d.button(2)->click(); }), TransferAnswer::No);
  EXPECT_EQ(AskAnd(d, [&d] { d.button(3)->click(); }), TransferAnswer::Cancel);
  // The close box counts as the third button. One dialog serves all four questions, so an earlier
  // answer must not leak into a later one.
  EXPECT_EQ(AskAnd(d, [&d] { d.close(); }), TransferAnswer::Cancel);
  EXPECT_EQ(d.button(1)->text(), "Yes");
  EXPECT_EQ(d.button(3)->text(), "Cancel");
}

TEST(TransferDialog, DrivesTheSwitchToLc) {
  Shown f;
  TransferDialog d;
  // The real dialog takes the place of the fixture's prepared answers.
  f.app.questions = &d;
  f.view.option("Option2")->click();
  f.app.s.files.DCIFileName = "b.dci";
  f.app.s.curves.CurveBand[3] = 7;
  f.app.s.curves.NumLCCurves = 1;
  // Queued before the click on Option1, since that click stays inside the modal question until a
  // button is pressed.
  QTimer::singleShot(0, &d, [&d] { d.button(1)->click(); });
  f.view.option("Option1")->click();
  EXPECT_EQ(f.app.s.DCMode, 0);
  EXPECT_EQ(f.app.s.TransferDCToLC, -1);
  // Yes carries the curve's band over: with one light curve and band 7 at index 3, the list moves
  // from its starting entry 6: B to 7: V.
  EXPECT_EQ(f.view.list("Combo4")->currentText(), "7: V");
}

}  // namespace

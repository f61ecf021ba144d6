// The generic bindings of a window view to its model: text boxes with
// their colours, check boxes, command buttons, lists, key presses, menus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include "mainwin/ui/formwindows.h"
#include "platform/ui/qtservices.h"

using namespace vm;

namespace {

class BoundWindow : public FormWindow {
 public:
  BoundWindow(App& app, FormModel& m) : FormWindow(app, m, nullptr) {
    auto* lay = new QVBoxLayout(this);
    lay->addWidget(addText("Text1(2)"));
    lay->addWidget(addCheck("Check1"));
    lay->addWidget(addButton("Command1"));
    lay->addWidget(addList("Combo1"));
    addMenuBar(lay);
    refreshAll();
  }
};

struct Bound {
  App app;
  FormModel* m;
  BoundWindow* w;
  std::vector<std::string> events;
  Bound() {
    app.designs["frmBound"] = [](FormModel& f) {
      f.SetCaption("Bound");
      f.AddText("Text1(2)", "a");
      f.AddCheck("Check1", "Tick me");
      f.AddButton("Command1", "OK");
      f.AddList("Combo1");
      f.AddItem("Combo1", "0");
      f.AddItem("Combo1", "1");
      f.AddMenu("Print", "Print");
    };
    m = &app.Form("frmBound");
    m->onClick = [this](const std::string& n) { events.push_back("click " + n); };
    m->onChange = [this](const std::string& n) { events.push_back("change " + n + "=" + m->Text(n)); };
    m->onKeyPress = [this](const std::string& n, int k) { events.push_back("key " + n + " " + std::to_string(k)); };
    app.actions["frmBound.Print"] = [this] { events.push_back("print"); };
    w = new BoundWindow(app, *m);
    m->Show();
  }
  ~Bound() { delete w; }
};

TEST(FormWindowBinding, TextBoxMirrorsTextAndColoursAndFeedsTypingBack) {
  Bound b;
  QLineEdit* e = b.w->textBox("Text1(2)");
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->text(), "a");
  b.m->SetBackColor("Text1(2)", 0xC0C0FF);  // pink: red in the low byte
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base), QColor(0xFF, 0xC0, 0xC0));
  b.m->SetBackColor("Text1(2)", kWhite);
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Base),
            QApplication::palette(e).color(QPalette::Active, QPalette::Base));
  b.m->SetColor("Text1(2)", kBlue);
  EXPECT_EQ(e->palette().color(QPalette::Active, QPalette::Text), QColor(0, 0, 0xFF));
  b.m->SetVisible("Text1(2)", false);
  EXPECT_TRUE(e->isHidden());
  b.m->SetVisible("Text1(2)", true);
  e->setFocus();
  QTest::keyClick(e, Qt::Key_B);
  EXPECT_EQ(b.m->Text("Text1(2)"), "ab");
  EXPECT_EQ(b.events, (std::vector<std::string>{"key Text1(2) 98", "change Text1(2)=ab"}));
}

TEST(FormWindowBinding, CheckBoxTicksByClickAndShowsGreyed) {
  Bound b;
  QCheckBox* c = b.w->checkBox("Check1");
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->text(), "Tick me");
  c->click();
  EXPECT_EQ(b.m->Check("Check1").value, kTicked);
  c->click();
  EXPECT_EQ(b.m->Check("Check1").value, kUnticked);
  b.m->SetCheckValue("Check1", kGreyed);
  EXPECT_EQ(c->checkState(), Qt::PartiallyChecked);
  c->click();  // a greyed box ticks
  EXPECT_EQ(b.m->Check("Check1").value, kTicked);
  EXPECT_EQ(c->checkState(), Qt::Checked);
  EXPECT_EQ(b.events, (std::vector<std::string>(4, "click Check1")));
}

TEST(FormWindowBinding, ButtonsListsMenusAndEscapeReachTheModelOnce) {
  Bound b;
  QPushButton* ok = b.w->button("Command1");
  ASSERT_NE(ok, nullptr);
  EXPECT_EQ(ok->text(), "OK");
  ok->click();
  b.m->SetButtonEnabled("Command1", false);
  EXPECT_FALSE(ok->isEnabled());
  b.m->SetButtonEnabled("Command1", true);

  // Escape in a text box is that box's KeyPress only, not also the window's.
  b.w->textBox("Text1(2)")->setFocus();
  QTest::keyClick(b.w->textBox("Text1(2)"), Qt::Key_Escape);
  QTest::keyClick(b.w, Qt::Key_Escape);
  // With a cancel button Escape presses it.
  b.m->SetButtonCancel("Command1", true);
  QTest::keyClick(b.w->textBox("Text1(2)"), Qt::Key_Escape);

  QComboBox* c = b.w->listBox("Combo1");
  ASSERT_NE(c, nullptr);
  EXPECT_FALSE(c->isEditable());
  EXPECT_EQ(c->count(), 2);
  emit c->activated(1);
  EXPECT_EQ(b.m->ListIndex("Combo1"), 1);
  // The user's re-pick of the shown entry is a choice too; code setting the
  // same index raises nothing.
  emit c->activated(1);
  b.m->SetListIndex("Combo1", 1);

  QMenuBar* bar = b.w->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  EXPECT_EQ(bar->actions()[0]->text(), "Print");
  bar->actions()[0]->trigger();
  EXPECT_EQ(b.events, (std::vector<std::string>{"click Command1", "key Text1(2) 27", "key  27", "click Command1",
                                                "click Combo1", "click Combo1", "print"}));
}

TEST(FormWindowBinding, PrintServiceFindsTheWindowByItsModelsName) {
  Bound b;
  EXPECT_EQ(QtPrintService::FindWindow("frmBound"), b.w);
  EXPECT_EQ(QtPrintService::FindWindow("frmNone"), nullptr);
}

}  // namespace

// Choosing a window's menu item again while the window is open behind
// another brings it to the front and gives it the focus.
TEST(FormWindowBinding, ShowOfAnOpenWindowActivatesIt) {
  Bound b;
  ASSERT_TRUE(QTest::qWaitForWindowExposed(b.w));
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  b.m->Show();
  EXPECT_TRUE(QTest::qWaitForWindowActive(b.w, 2000));
}

#include "common/formmodel.h"

#include <gtest/gtest.h>

using vm::FormModel;

TEST(FormModel, TextChangeRaisedOnlyWhenTextChanges) {
  FormModel f("f");
  f.AddText("Text1", "a");
  std::vector<std::string> raised;
  // Reading the text back inside the handler shows that the new value is stored before the event
  // is raised.
  f.onChange = [&](const std::string& n) { raised.push_back(n + "=" + f.Text(n)); };
  f.SetText("Text1", "a");
  f.SetText("Text1", "b");
  f.SetText("Text1", "b");
  EXPECT_EQ(raised, std::vector<std::string>{"Text1=b"});
}

TEST(FormModel, ChainedCopiesEndWhenTextsAgree) {
  // Two-way partner copy as the MODE 1/3 rule does: ends because an
  // unchanged write raises nothing.
  FormModel f("f");
  f.AddText("A", "1");
  f.AddText("B", "2");
  int calls = 0;
  f.onChange = [&](const std::string& n) {
    ++calls;
    f.SetText(n == "A" ? "B" : "A", f.Text(n));
  };
  // Setting A to x raises one event, whose handler sets B to x and raises a second; that handler
  // writes x to A again, which changes nothing and ends the chain. Setting B to y does the same in
  // the other direction, hence four calls.
  f.SetText("A", "x");
  f.SetText("B", "y");
  EXPECT_EQ(f.Text("A"), "y");
  EXPECT_EQ(f.Text("B"), "y");
  EXPECT_EQ(calls, 4);
}

// A box that code wrote from a number holds that number while it shows the
// text written; another text is its own value; a partner copy carries the
// value with the text, or drops the partner's when the text was typed.
TEST(FormModel, RecordedNumbersHoldWhileTheirTextIsShown) {
  FormModel f("f");
  f.AddText("A", "");
  f.AddText("B", "");
  std::vector<double> seen;  // what the Change handler reads
  f.onChange = [&](const std::string& n) { seen.push_back(f.Number(n).value); };
  f.SetNumberText("A", " 3.1234", 3.1234567);
  EXPECT_EQ(f.Text("A"), " 3.1234");
  EXPECT_EQ(seen, std::vector<double>{3.1234567});
  f.SetNumberText("A", " 3.1234", 3.12344);  // the same text: a new value, no event
  EXPECT_EQ(f.Number("A").value, 3.12344);
  EXPECT_EQ(seen.size(), 1u);

  f.CopyText("A", "B");
  EXPECT_EQ(f.Text("B"), " 3.1234");
  EXPECT_EQ(f.Number("B").value, 3.12344);

  f.SetText("A", "3.5");  // typed: the text is the value
  EXPECT_EQ(f.Number("A").value, 3.5);
  EXPECT_FALSE(f.RecordedValue("A"));
  f.SetText("A", " 3.1234");  // typed back to the text written: no edit
  EXPECT_EQ(f.Number("A").value, 3.12344);

  f.SetNumberText("B", "5", 5.004);
  f.SetText("A", "5");
  f.CopyText("A", "B");  // a typed text copied onto the same text
  EXPECT_EQ(f.Number("B").value, 5);
  f.SetText("A", "9o");
  EXPECT_EQ(f.Number("A").kind, vm::BoxNumberKind::NotANumber);

  f.ForgetRecordedTexts();
  f.SetText("A", " 3.1234");
  EXPECT_EQ(f.Number("A").value, 3.1234);
}

TEST(FormModel, ListEntriesByIndexAndClickOnlyOnIndexChange) {
  FormModel f("f");
  f.AddList("Combo1");
  int clicks = 0;
  f.onClick = [&](const std::string&) { ++clicks; };
  f.SetListItem("Combo1", 0, "*.lci");   // appends
  f.SetListItem("Combo1", 1, "*.*");     // appends
  f.SetListItem("Combo1", 0, "*.dci");   // replaces
  EXPECT_EQ(f.List("Combo1").items, (std::vector<std::string>{"*.dci", "*.*"}));
  EXPECT_EQ(f.ListIndex("Combo1"), -1);  // filling never selects
  // With two entries, index 2 would still append; 3 would leave a gap and is refused.
  EXPECT_THROW(f.SetListItem("Combo1", 3, "x"), std::out_of_range);
  f.SetListIndex("Combo1", 1);
  f.SetListIndex("Combo1", 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.List("Combo1").text, "*.*");
  // Selecting is stricter than filling: an index equal to the entry count is already out of range.
  EXPECT_THROW(f.SetListIndex("Combo1", 2), std::out_of_range);
}

TEST(FormModel, OptionClickOnlyWhenNotSelectedAndClearRaisesNothing) {
  FormModel f("f");
  f.AddOption("Option1", "LC", "mode");
  f.AddOption("Option2", "DC", "mode");
  std::vector<std::string> clicks;
  f.onClick = [&](const std::string& n) { clicks.push_back(n); };
  f.SelectOption("Option1");
  f.SelectOption("Option1");
  f.SelectOption("Option2");
  // Both options share the group "mode", so selecting Option2 switches Option1 off, and Option1
  // gets no click for that.
  EXPECT_FALSE(f.Option("Option1").value);
  f.ClearOption("Option2");
  // Unlike SelectOption, this sets the value without a click, which is why Option2 appears only
  // once in the list.
  f.ShowOptionSelected("Option2");
  EXPECT_TRUE(f.Option("Option2").value);
  EXPECT_EQ(clicks, (std::vector<std::string>{"Option1", "Option2"}));
}

TEST(FormModel, MenuCheckFromCodeRaisesNothing) {
  FormModel f("f");
  f.AddMenu("Star1Rad", "Star1 Radiative");
  int events = 0;
  f.onClick = [&](const std::string&) { ++events; };
  f.onChange = [&](const std::string&) { ++events; };
  f.SetMenuChecked("Star1Rad", true);
  EXPECT_TRUE(f.Menu("Star1Rad").checked);
  EXPECT_EQ(events, 0);
}

TEST(FormModel, ArrayElementNames) {
  EXPECT_EQ(vm::ArrayName("Text1", 3), "Text1(3)");
  EXPECT_EQ(vm::ArrayIndex("Text1(3)", "Text1"), 3);
  EXPECT_EQ(vm::ArrayIndex("Text1(12)", "Text1"), 12);
  // Another array whose name starts alike, a plain control, junk indices.
  for (const char* other : {"Text12(3)", "Text1", "Text1()", "Text1(x)", "Text1(3", "Text1(-1)"}) {
    SCOPED_TRACE(other);
    // -1 means that the name is not an element of this array, so callers can tell it from index 0.
    EXPECT_EQ(vm::ArrayIndex(other, "Text1"), -1);
  }
  // Elements are plain controls of the maps.
  FormModel f("f");
  f.AddText(vm::ArrayName("Text1", 2), "");
  f.SetBackColor("Text1(2)", 0xC0C0FF);
  EXPECT_EQ(f.Box("Text1(2)").backColor, 0xC0C0FFu);
  // Writing to an unknown element throws instead of creating it.
  EXPECT_THROW(f.SetText("Text1(7)", "x"), std::logic_error);
}

TEST(FormModel, CheckBoxClickOnEveryValueChangeGreyedIsNotTicked) {
  FormModel f("f");
  f.AddCheck("Check1", "Spot Latitude");
  std::vector<std::string> clicks, updates;
  f.onClick = [&](const std::string& n) { clicks.push_back(n + "=" + std::to_string(f.Check(n).value)); };
  f.onUpdate = [&](FormModel::Kind k, const std::string& n) {
    if (k == FormModel::Kind::Check) updates.push_back(n);
  };
  f.SetCheckValue("Check1", vm::kUnticked);  // unchanged: nothing
  f.SetCheckValue("Check1", vm::kTicked);
  EXPECT_TRUE(f.Ticked("Check1"));
  f.SetCheckValue("Check1", vm::kTicked);
  f.SetCheckValue("Check1", vm::kGreyed);
  EXPECT_FALSE(f.Ticked("Check1"));
  EXPECT_EQ(clicks, (std::vector<std::string>{"Check1=1", "Check1=2"}));
  EXPECT_THROW(f.SetCheckValue("Check1", 3), std::out_of_range);
  // The refused value 3 leaves the previous state in place.
  EXPECT_EQ(f.Check("Check1").value, vm::kGreyed);
  // Properties raise no Click, only the view's update.
  f.SetCheckEnabled("Check1", false);
  f.SetCheckVisible("Check1", false);
  f.SetCheckCaption("Check1", "x");
  EXPECT_EQ(clicks.size(), 2u);
  // Two updates come from the value changes to ticked and greyed, three from the property setters;
  // the repeated values and the refused one add none.
  EXPECT_EQ(updates.size(), 5u);
}

TEST(FormModel, ButtonPressAndKeyRoles) {
  FormModel f("f");
  f.AddButton("Command1", "OK");
  f.AddButton("Command2", "Cancel");
  f.AddText("Text1", "");
  std::vector<std::string> events;
  f.onClick = [&](const std::string& n) { events.push_back("click " + n); };
  f.onKeyPress = [&](const std::string& n, int k) { events.push_back("key " + n + " " + std::to_string(k)); };

  // Without roles every key goes to the control's (or window's) KeyPress.
  f.KeyPress("Command1", vm::kKeyEscape);
  // An empty name stands for the window itself, which is why its recorded entry reads "key", two
  // blanks, 27.
  f.KeyPress("", vm::kKeyEscape);
  f.KeyPress("Text1", 'a');
  // Roles: Escape presses the cancel button, Enter the default one (unless
  // Enter went to a button, which presses nothing itself here).
  f.SetButtonCancel("Command2", true);
  f.SetButtonDefault("Command1", true);
  f.KeyPress("Text1", vm::kKeyEscape);
  f.KeyPress("Text1", vm::kKeyEnter);
  f.KeyPress("Command2", vm::kKeyEnter);
  f.KeyPress("Text1", 'a');
  // One default and one cancel button per window.
  f.SetButtonCancel("Command1", true);
  EXPECT_FALSE(f.Button("Command2").isCancel);
  f.KeyPress("", vm::kKeyEscape);
  // A disabled or hidden button takes no press, by click or by key.
  f.SetButtonEnabled("Command1", false);
  f.Press("Command1");
  // The cancel button is disabled, so Escape is not swallowed: it goes on to the window's KeyPress
  // as the second "key  27".
  f.KeyPress("", vm::kKeyEscape);
  f.SetButtonEnabled("Command1", true);
  f.SetButtonVisible("Command1", false);
  f.Press("Command1");
  f.Press("Command2");
  EXPECT_EQ(events, (std::vector<std::string>{"key Command1 27", "key  27", "key Text1 97", "click Command2",
                                              "click Command1", "key Command2 13", "key Text1 97",
                                              "click Command1", "key  27", "click Command2"}));
  EXPECT_THROW(f.Press("Command9"), std::logic_error);
}

#include "common/formmodel.h"

#include <gtest/gtest.h>

using vm::FormModel;

TEST(FormModel, TextChangeRaisedOnlyWhenTextChanges) {
  FormModel f("f");
  f.AddText("Text1", "a");
  std::vector<std::string> raised;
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
  f.SetText("A", "x");
  f.SetText("B", "y");
  EXPECT_EQ(f.Text("A"), "y");
  EXPECT_EQ(f.Text("B"), "y");
  EXPECT_EQ(calls, 4);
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
  EXPECT_THROW(f.SetListItem("Combo1", 3, "x"), std::out_of_range);
  f.SetListIndex("Combo1", 1);
  f.SetListIndex("Combo1", 1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(f.List("Combo1").text, "*.*");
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
  EXPECT_FALSE(f.Option("Option1").value);
  f.ClearOption("Option2");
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

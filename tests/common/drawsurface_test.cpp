#include "common/drawsurface.h"

#include <gtest/gtest.h>

using vm::RecordingSurface;
using Op = RecordingSurface::Op;

namespace {
std::vector<std::string> Texts(const std::vector<RecordingSurface::Call>& cs) {
  std::vector<std::string> out;
  for (const auto& c : cs) out.push_back(c.Text());
  return out;
}
}  // namespace

// The last point follows every drawing call and Clear puts it back at the
// corner; each call is drawn in the fore colour of its moment.
TEST(RecordingSurface, LastPointAndColoursFollowTheCalls) {
  RecordingSurface s(1000, 800, 1100, 1300);
  s.SetBackColour(0xFFFFFF);
  s.SetForeColour(0x0000FF);
  s.Clear();
  s.LineTo(10, 20);
  s.Point(30, 40);
  s.LineTo(50, 60);
  s.Line(1, 2, 3, 4);
  s.LineTo(5, 6);
  s.SetForeColour(0x1FF0000);  // only 24 bits count
  s.Circle(70, 80, 9);
  s.LineTo(90, 95);
  EXPECT_EQ(Texts(s.SinceClear()),
            (std::vector<std::string>{"Clear #FFFFFF", "LineTo 10,20 #0000FF", "Point 30,40 #0000FF",
                                      "LineTo 50,60 #0000FF", "Line 1,2-3,4 #0000FF", "LineTo 5,6 #0000FF",
                                      "Fore #FF0000", "Circle 70,80 r9 #FF0000", "LineTo 90,95 #FF0000"}));
  // A line from the last point starts where the previous call ended.
  const auto all = s.SinceClear();
  EXPECT_EQ(all[1].x1, 0);
  EXPECT_EQ(all[3].x1, 30);
  EXPECT_EQ(all[3].y1, 40);
  EXPECT_EQ(all[5].x1, 3);
  EXPECT_EQ(all[8].x1, 70);
  EXPECT_EQ(all[8].y1, 80);
  s.Clear();
  EXPECT_EQ(s.LastX(), 0);
  EXPECT_EQ(s.LastY(), 0);
  EXPECT_EQ(RecordingSurface::Count(s.calls, Op::LineTo), 4u);
}

TEST(RecordingSurface, SizesAndLabelPlaces) {
  RecordingSurface s(8655, 5115, 8775, 5955);
  s.SetWidth(10000);
  EXPECT_EQ(s.Width(), 10000);
  EXPECT_EQ(s.ScaleWidth(), 9880);  // the border width stays
  s.Resize(12000, 7000);
  EXPECT_EQ(s.ScaleWidth(), 11880);
  EXPECT_EQ(s.ScaleHeight(), 6160);
  s.SetLabelTop("Label4", 100);
  s.SetLabelLeft("Label4", 250);
  s.SetLabelTop("Label4", 120);
  const auto& p = s.LabelPlaces().at("Label4");
  EXPECT_EQ(p.left, 250);
  EXPECT_EQ(p.top, 120);
  EXPECT_TRUE(p.leftSet && p.topSet);
  EXPECT_EQ(Texts(s.calls), (std::vector<std::string>{"Width 10000", "Label4.Top 100", "Label4.Left 250", "Label4.Top 120"}));
}

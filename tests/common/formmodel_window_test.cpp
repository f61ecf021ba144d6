// The window side of the control model: the frame with its Resize event,
// label places, and the lines printed onto a window.
#include <gtest/gtest.h>

#include "common/formmodel.h"

using namespace vm;

TEST(FormModelWindow, ResizeIsRaisedByTheFirstShowAndBySizeChangesOnly) {
  FormModel f("f");
  f.SetFrame({10, 20, 3000, 2000});
  int resizes = 0;
  f.onResize = [&] { ++resizes; };
  f.Show();
  EXPECT_EQ(resizes, 1);
  f.Hide();
  f.Show();  // not the first display
  EXPECT_EQ(resizes, 1);
  f.SetWindowHeight(2000);
  f.Resize(3000, 2000);
  EXPECT_EQ(resizes, 1);
  f.SetWindowHeight(2500);
  f.SetWindowWidth(4000);
  EXPECT_EQ(resizes, 3);
  EXPECT_EQ(f.Frame().left, 10);
  EXPECT_EQ(f.Frame().width, 4000);
  EXPECT_EQ(f.Frame().height, 2500);
  // A handler that sets the size back ends its own chain.
  f.onResize = [&] {
    ++resizes;
    f.SetWindowHeight(1000);
  };
  f.Resize(4000, 9000);
  EXPECT_EQ(f.Frame().height, 1000);
  EXPECT_EQ(resizes, 5);
  constexpr WindowFrame around = FrameAroundInner(495, 450, 9585, 9135);
  EXPECT_EQ(around.left + kBorderTwips, 495);
  EXPECT_EQ(around.width, 9585 + 2 * kBorderTwips);
}

// A window reopened from a menu while it is open (behind another window)
// must come to the front; a first display or a display after Hide needs
// no extra activation.
TEST(FormModelWindow, ShowOfAShownWindowBringsItToTheFront) {
  FormModel f("f");
  int windowUpdates = 0;
  f.onUpdate = [&](FormModel::Kind k, const std::string&) { windowUpdates += k == FormModel::Kind::Window; };
  f.Show();
  EXPECT_EQ(f.Activations(), 0);
  f.Show();
  EXPECT_EQ(f.Activations(), 1);
  EXPECT_TRUE(f.Shown());
  f.Hide();
  f.Show();
  EXPECT_EQ(f.Activations(), 1);
  EXPECT_EQ(windowUpdates, 4);
}

TEST(FormModelWindow, PrintedLinesGoBelowEachOtherUntilCls) {
  FormModel f("f");
  int updates = 0;
  f.onUpdate = [&](FormModel::Kind k, const std::string&) { updates += k == FormModel::Kind::Window; };
  f.PrintLine("one");
  f.PrintLine(" two");
  EXPECT_EQ(f.Printed(), (std::vector<std::string>{"one", " two"}));
  f.Cls();
  EXPECT_TRUE(f.Printed().empty());
  f.Cls();  // nothing left to wipe: no update
  EXPECT_EQ(updates, 3);
  f.Activate();
  EXPECT_EQ(f.Activations(), 1);
}

TEST(FormModelWindow, LabelPlaces) {
  FormModel f("f");
  f.AddLabel("Label0", "Help - ");
  f.SetLabelPlace("Label0", 120, 0, 6615, 375);
  f.SetLabelTop("Label0", 40);
  f.SetLabelWidth("Label0", 9085);
  const LabelCtl& l = f.Label("Label0");
  EXPECT_EQ(l.left, 120);
  EXPECT_EQ(l.top, 40);
  EXPECT_EQ(l.width, 9085);
  EXPECT_EQ(l.height, 375);
  EXPECT_THROW(f.SetLabelTop("Label9", 1), std::logic_error);
}

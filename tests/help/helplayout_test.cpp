// The paragraph layout arithmetic of the help windows.
#include "help/helplayout.h"

#include <gtest/gtest.h>

using namespace vm;

// Tops divide by the label width, heights by the full window width. For 300 characters at 9585 the
// next top is 500 + 495 + 400 = 1395, while the height grows from 1000 by 469 + 400 to 1869. Sums
// are rounded after each paragraph: with lengths 3 and 1 the height goes 1404.29, 1404, 1805.43,
// 1805; rounding only at the end would give 1806.
TEST(HelpLayout, TheWorkedExamples) {
  struct Case {
    std::vector<int16_t> lengths;
    int width;
    HelpLayoutConstants constants;
    int labelWidth;
    std::vector<int> tops;
    int height;
  };
  HelpLayoutConstants contour;
  contour.perLength = 20000;
  contour.firstTop = 400;
  contour.gap = 300;
  contour.heightExtra = 400;
  const std::vector<Case> cases = {
      // Two paragraphs of 300 and 150 characters, 9585 twips wide.
      {{300, 150}, 9585, {}, 9085, {500, 1395}, 2504},
      {{300}, 9585, {}, 9085, {500}, 1869},  // the height after the first paragraph
      // 904.5 and 1305.5 go to their even neighbours.
      {{3, 1}, 10500, {}, 10000, {500, 904}, 1805},
      {{3, 1, 0}, 10500, {}, 10000, {500, 904, 1306}, 2205},
      // The contour help window's constants.
      {{300, 300, 300, 300, 300}, 11025, contour, 10525, {400, 1270, 2140, 3010, 3880}, 5620},
      {{}, 9585, {}, 9085, {}, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    const HelpLayout l = LayOutHelpParagraphs(c.lengths, c.width, c.constants);
    EXPECT_EQ(l.labelWidth, c.labelWidth);
    EXPECT_EQ(l.tops, c.tops);
    EXPECT_EQ(l.height, c.height);
  }
}

TEST(HelpLayout, HalvesGoToTheEvenNeighbour) {
  EXPECT_EQ(RoundHalfEven(904.5), 904);
  EXPECT_EQ(RoundHalfEven(1305.5), 1306);
  EXPECT_EQ(RoundHalfEven(2.5), 2);
  EXPECT_EQ(RoundHalfEven(-2.5), -2);
  EXPECT_EQ(RoundHalfEven(1869.49), 1869);
}

TEST(HelpLayout, SumsStopAtTheSixteenBitEndAndANarrowWindowIsLaidOutAtTheSmallestWidth) {
  const std::vector<int16_t> long8(8, 1500);
  const HelpLayout l = LayOutHelpParagraphs(long8, 1600);
  for (int t : l.tops) EXPECT_LE(t, 32767);
  // Equality shows that the limit was really reached; the loop above would also pass for short
  // sums.
  EXPECT_EQ(l.tops.back(), 32767);
  EXPECT_EQ(l.height, 32767);
  // Taking 500 from these widths would leave a label width of 0 or less, which cannot serve as a
  // divisor.
  for (int w : {500, 0, -200}) {
    SCOPED_TRACE(w);
    const HelpLayout n = LayOutHelpParagraphs({100}, w);
    EXPECT_EQ(n.labelWidth, HelpLayoutConstants{}.smallestWidth - 500);
    EXPECT_GT(n.labelWidth, 0);
    EXPECT_EQ(n.tops, (std::vector<int>{500}));
  }
}

// The paragraph layout of the help windows: the labels do not measure their
// text, so each paragraph's top and the window's height are estimated from
// the paragraphs' lengths in characters and the window's width. A plain
// function of (lengths, width, constants), shared by every help window.
#pragma once
#include <cstdint>
#include <vector>

namespace vm {

struct HelpLayoutConstants {
  int margin = 500;        // labels are the window's width less this
  int firstTop = 500;      // top of the first paragraph
  int perLength = 15000;   // len x perLength / width: the paragraph's height
  int gap = 400;           // between paragraphs (tops and height alike)
  int heightStart = 1000;  // the height's sum starts here
  int heightExtra = 0;     // added once at the end of the height
  // A window this narrow or narrower is laid out as this wide, so the
  // labels keep a positive width.
  int smallestWidth = 1500;
};

struct HelpLayout {
  int labelWidth = 0;     // of the title and of every paragraph label
  std::vector<int> tops;  // top of paragraph 1..n (element 0 = paragraph 1)
  int height = 0;         // the window's outer height
};

// Nearest integer, halves to the even neighbour.
double RoundHalfEven(double x);

// Tops: t = first; top(i) = t; t = R(t + len(i) x perLength / (W - margin) + gap).
// Height: h = heightStart; h = R(h + len(i) x perLength / W + gap); then + extra.
// Every step is rounded. Tops and height are 16-bit values: a sum that
// would pass 32767 stops at 32767.
HelpLayout LayOutHelpParagraphs(const std::vector<int16_t>& lengths, int windowWidth,
                                const HelpLayoutConstants& c = {});

}  // namespace vm

#include "help/helplayout.h"

#include <algorithm>
#include <cmath>

namespace vm {

namespace {
constexpr double kMax16 = 32767.0;
// One rounded step of a 16-bit sum, R(sum + part + gap) evaluated left to
// right; a sum past the 16-bit range stays at its end.
double Step(double sum, double part, int gap) { return std::min(RoundHalfEven(sum + part + gap), kMax16); }
}  // namespace

double RoundHalfEven(double x) { return std::nearbyint(x); }

HelpLayout LayOutHelpParagraphs(const std::vector<int16_t>& lengths, int windowWidth, const HelpLayoutConstants& c) {
  const int w = std::max(windowWidth, c.smallestWidth);
  HelpLayout out;
  out.labelWidth = w - c.margin;
  double t = c.firstTop;
  double h = c.heightStart;
  for (int16_t len : lengths) {
    out.tops.push_back(static_cast<int>(t));
    // The product is formed exactly (in 64 bits) and divided in double.
    const double product = static_cast<double>(static_cast<int64_t>(len) * c.perLength);
    t = Step(t, product / out.labelWidth, c.gap);
    h = Step(h, product / w, c.gap);
  }
  out.height = static_cast<int>(std::min(h + c.heightExtra, kMax16));
  return out;
}

}  // namespace vm

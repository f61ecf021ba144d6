/*
 * Splits drawing into state kept here and output left to the Do... hooks of a derived surface. The
 * public calls pass the current colour to a hook and then update the last point, which LineTo uses
 * to continue a path. RecordingSurface implements the hooks by appending to one list of calls, in
 * drawing order, and tracks its window size as plain numbers. SinceClear, Count and Text then read
 * that list.
 */
#include "common/drawsurface.h"

#include <cstdio>

namespace vm {

void DrawSurface::SetForeColour(uint32_t c) {
  // Drops the top byte, so 0x12FF8040 is kept and passed on as 0xFF8040.
  fore_ = c & 0xFFFFFF;
  DoForeColour(fore_);
}

void DrawSurface::SetBackColour(uint32_t c) {
  back_ = c & 0xFFFFFF;
  DoBackColour(back_);
}

void DrawSurface::Clear() {
  lastX_ = lastY_ = 0;
  DoClear(back_);
}

void DrawSurface::Line(float x1, float y1, float x2, float y2) {
  DoLine(x1, y1, x2, y2, false, fore_);
  lastX_ = x2;
  lastY_ = y2;
}

void DrawSurface::LineTo(float x, float y) {
  // The old last point is the start of the line, so it must be passed on before the two
  // assignments below replace it.
  DoLine(lastX_, lastY_, x, y, true, fore_);
  lastX_ = x;
  lastY_ = y;
}

void DrawSurface::Point(float x, float y) {
  DoPoint(x, y, fore_);
  lastX_ = x;
  lastY_ = y;
}

void DrawSurface::Circle(float x, float y, float radius) {
  DoCircle(x, y, radius, fore_);
  lastX_ = x;
  lastY_ = y;
}

void DrawSurface::Rings(float x, float y, int r1, int r2) {
  DoRings(x, y, r1, r2, fore_);
  lastX_ = x;
  lastY_ = y;
}

void DrawSurface::SetLabelLeft(const std::string& label, double twips) {
  LabelPlace& p = labels_[label];
  // p refers to the stored entry, which is created on first use, and the flag tells a label placed
  // at 0 from one never placed. The other coordinate is left as it was.
  p.left = twips;
  p.leftSet = true;
  DoPlaceLabel(label, p, true);
}

void DrawSurface::SetLabelTop(const std::string& label, double twips) {
  LabelPlace& p = labels_[label];
  p.top = twips;
  p.topSet = true;
  DoPlaceLabel(label, p, false);
}

// ---------------------------------------------------------------------------

RecordingSurface::RecordingSurface(double innerWidth, double innerHeight, double outerWidth, double outerHeight)
    : innerW_(innerWidth), innerH_(innerHeight), outerW_(outerWidth), outerH_(outerHeight) {}

void RecordingSurface::SetWidth(double twips) {
  // Resize itself records nothing, so a user's size change leaves no call, while a width set by
  // code adds one below.
  Resize(twips, outerH_);
  calls.push_back({Op::Width, 0, 0, 0, 0, 0, {}, twips});
}

void RecordingSurface::Resize(double outerWidth, double outerHeight) {
  // The inner size changes by the same amount as the outer, which keeps the borders constant:
  // inner 8000 and outer 8120 resized to 9120 gives inner 9000. The old outer size is needed here,
  // so it is replaced only afterwards.
  innerW_ += outerWidth - outerW_;
  innerH_ += outerHeight - outerH_;
  outerW_ = outerWidth;
  outerH_ = outerHeight;
}

void RecordingSurface::DoClear(uint32_t back) {
  calls.push_back({Op::Clear, 0, 0, 0, 0, back, {}, 0});
}

void RecordingSurface::DoLine(float x1, float y1, float x2, float y2, bool fromLast, uint32_t colour) {
  calls.push_back({fromLast ? Op::LineTo : Op::Line, x1, y1, x2, y2, colour, {}, 0});
}

void RecordingSurface::DoPoint(float x, float y, uint32_t colour) {
  calls.push_back({Op::Point, x, y, 0, 0, colour, {}, 0});
}

void RecordingSurface::DoCircle(float x, float y, float radius, uint32_t colour) {
  calls.push_back({Op::Circle, x, y, radius, 0, colour, {}, 0});
}

void RecordingSurface::DoRings(float x, float y, int r1, int r2, uint32_t colour) {
  // Recorded as one call, where the base class would make a circle for each radius: radii 1 to 3
  // give one entry, not three.
  calls.push_back({Op::Rings, x, y, static_cast<float>(r1), static_cast<float>(r2), colour, {}, 0});
}

void RecordingSurface::DoForeColour(uint32_t c) { calls.push_back({Op::Fore, 0, 0, 0, 0, c, {}, 0}); }
void RecordingSurface::DoBackColour(uint32_t c) { calls.push_back({Op::Back, 0, 0, 0, 0, c, {}, 0}); }

void RecordingSurface::DoPlaceLabel(const std::string& label, const LabelPlace& place, bool left) {
  calls.push_back({left ? Op::LabelLeft : Op::LabelTop, 0, 0, 0, 0, 0, label, left ? place.left : place.top});
}

std::vector<RecordingSurface::Call> RecordingSurface::SinceClear() const {
  size_t from = 0;
  // Keeps the last match, so Clear, Line, Clear, Point returns Clear, Point, with the Clear itself
  // included. Without a Clear, from stays 0 and the whole list is returned.
  for (size_t i = 0; i < calls.size(); ++i)
    if (calls[i].op == Op::Clear) from = i;
  return {calls.begin() + static_cast<std::ptrdiff_t>(from), calls.end()};
}

size_t RecordingSurface::Count(const std::vector<Call>& cs, Op op) {
  size_t n = 0;
  // The comparison adds 1 or 0.
  for (const Call& c : cs) n += c.op == op;
  return n;
}

std::string RecordingSurface::Call::Text() const {
  // snprintf never writes past this size; a text with a very long label is cut short.
  char buf[160];
  const unsigned col = colour;
  switch (op) {
    case Op::Clear: std::snprintf(buf, sizeof buf, "Clear #%06X", col); break;
    case Op::Line: std::snprintf(buf, sizeof buf, "Line %g,%g-%g,%g #%06X", x1, y1, x2, y2, col); break;
    // Only the end is printed, though the call also holds the start in x1 and y1.
    case Op::LineTo: std::snprintf(buf, sizeof buf, "LineTo %g,%g #%06X", x2, y2, col); break;
    case Op::Point: std::snprintf(buf, sizeof buf, "Point %g,%g #%06X", x1, y1, col); break;
    case Op::Circle: std::snprintf(buf, sizeof buf, "Circle %g,%g r%g #%06X", x1, y1, x2, col); break;
    case Op::Rings: std::snprintf(buf, sizeof buf, "Rings %g,%g r%g-%g #%06X", x1, y1, x2, y2, col); break;
    case Op::Fore: std::snprintf(buf, sizeof buf, "Fore #%06X", col); break;
    case Op::Back: std::snprintf(buf, sizeof buf, "Back #%06X", col); break;
    case Op::LabelLeft: std::snprintf(buf, sizeof buf, "%s.Left %g", label.c_str(), value); break;
    case Op::LabelTop: std::snprintf(buf, sizeof buf, "%s.Top %g", label.c_str(), value); break;
    case Op::Width: std::snprintf(buf, sizeof buf, "Width %g", value); break;
  }
  return buf;
}

}  // namespace vm

// Drawing on a window that keeps its picture: lines, points, a line from
// the last point drawn, unfilled circles, fore and back colours, clearing,
// and the places of the window's labels, all in twips from the top left
// corner of the window's inner area. A repaint of the window only shows the
// picture that was drawn; nothing is redrawn unless code draws again.
//
// The plot code draws through this interface only, so the same drawing runs
// on the screen (platform/ui/qtdrawsurface.h) and on the recording surface
// below, which tests read as a list of calls.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace vm {

class DrawSurface {
 public:
  virtual ~DrawSurface() = default;

  // Colours are 24-bit RGB with red in the low byte. Every line, point and
  // circle is drawn in the current fore colour; Clear fills with the back colour.
  void SetForeColour(uint32_t c);
  void SetBackColour(uint32_t c);
  uint32_t ForeColour() const { return fore_; }
  uint32_t BackColour() const { return back_; }

  // The whole inner area in the back colour; the last point becomes (0, 0).
  void Clear();
  // Each of these leaves the last point at its end (a circle at its centre).
  void Line(float x1, float y1, float x2, float y2);
  void LineTo(float x, float y);  // from the last point drawn
  void Point(float x, float y);
  void Circle(float x, float y, float radius);  // outline only
  // Circle outlines around (x, y) at every whole radius from r1 to r2, in
  // that order: a disc at screen resolution, as one call (the colour map
  // paints hundreds of thousands of them).
  void Rings(float x, float y, int r1, int r2);
  float LastX() const { return lastX_; }
  float LastY() const { return lastY_; }

  // Inner size (the drawing area) and outer size (borders, title and menu
  // bar included), in twips.
  virtual double ScaleWidth() const = 0;
  virtual double ScaleHeight() const = 0;
  virtual double Width() const = 0;
  virtual double Height() const = 0;
  // Sets the outer width; the inner width follows.
  virtual void SetWidth(double twips) = 0;

  // Labels of the window placed by code (their captions and visibility are
  // the window model's). A label never placed keeps its design place.
  void SetLabelLeft(const std::string& label, double twips);
  void SetLabelTop(const std::string& label, double twips);
  struct LabelPlace {
    double left = 0, top = 0;
    bool leftSet = false, topSet = false;
  };
  const std::map<std::string, LabelPlace>& LabelPlaces() const { return labels_; }

 protected:
  virtual void DoClear(uint32_t back) = 0;
  // fromLast: a line continued from the last point drawn (x1, y1 is that point).
  virtual void DoLine(float x1, float y1, float x2, float y2, bool fromLast, uint32_t colour) = 0;
  virtual void DoPoint(float x, float y, uint32_t colour) = 0;
  virtual void DoCircle(float x, float y, float radius, uint32_t colour) = 0;
  virtual void DoRings(float x, float y, int r1, int r2, uint32_t colour) {
    for (int r = r1; r <= r2; ++r) DoCircle(x, y, static_cast<float>(r), colour);
  }
  virtual void DoForeColour(uint32_t c) { (void)c; }
  virtual void DoBackColour(uint32_t c) { (void)c; }
  // left: the Left was set (else the Top); place holds both.
  virtual void DoPlaceLabel(const std::string& label, const LabelPlace& place, bool left) = 0;

 private:
  uint32_t fore_ = 0, back_ = 0xFFFFFF;
  float lastX_ = 0, lastY_ = 0;
  std::map<std::string, LabelPlace> labels_;
};

// Keeps every call, for tests: a drawing is checked as calls, not pixels.
class RecordingSurface : public DrawSurface {
 public:
  enum class Op { Clear, Line, LineTo, Point, Circle, Rings, Fore, Back, LabelLeft, LabelTop, Width };
  struct Call {
    Op op;
    // Line: both ends; LineTo: from, to; Point: x1, y1; Circle: x1, y1, r = x2;
    // Rings: x1, y1, radii x2 to y2.
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    uint32_t colour = 0;                   // the fore colour it was drawn in (Fore/Back: the new colour)
    std::string label;                     // LabelLeft / LabelTop
    double value = 0;                      // LabelLeft / LabelTop / Width
    std::string Text() const;              // e.g. "Line 500,342-8240,342 #000000"
  };

  // Inner and outer size in twips (the outer size adds the borders, title
  // and menu bar); SetWidth keeps the border width.
  RecordingSurface(double innerWidth, double innerHeight, double outerWidth, double outerHeight);

  double ScaleWidth() const override { return innerW_; }
  double ScaleHeight() const override { return innerH_; }
  double Width() const override { return outerW_; }
  double Height() const override { return outerH_; }
  void SetWidth(double twips) override;
  // A size change the user makes (by dragging the border).
  void Resize(double outerWidth, double outerHeight);

  std::vector<Call> calls;
  // The calls since the last Clear (what the picture shows now).
  std::vector<Call> SinceClear() const;
  static size_t Count(const std::vector<Call>& cs, Op op);

 protected:
  void DoClear(uint32_t back) override;
  void DoLine(float x1, float y1, float x2, float y2, bool fromLast, uint32_t colour) override;
  void DoPoint(float x, float y, uint32_t colour) override;
  void DoCircle(float x, float y, float radius, uint32_t colour) override;
  void DoRings(float x, float y, int r1, int r2, uint32_t colour) override;
  void DoForeColour(uint32_t c) override;
  void DoBackColour(uint32_t c) override;
  void DoPlaceLabel(const std::string& label, const LabelPlace& place, bool left) override;

 private:
  double innerW_, innerH_, outerW_, outerH_;
};

}  // namespace vm

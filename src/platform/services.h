// User-facing services behind interfaces, so tests can answer them.
#pragma once
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vm {

// Modal message box with one OK button.
class MessageService {
 public:
  virtual ~MessageService() = default;
  virtual void Show(const std::string& text, const std::string& title = "Velmora") = 0;
};

// Recording stand-in used by tests and by code that runs without a window.
class RecordingMessages : public MessageService {
 public:
  void Show(const std::string& text, const std::string& title) override { shown.push_back(text); (void)title; }
  std::vector<std::string> shown;
};

// Prints the image of a window, named as its model is ("frmAdjust"): the
// Qt one grabs the window's picture and offers the printer dialog; tests
// put a recording one in its place.
class PrintService {
 public:
  virtual ~PrintService() = default;
  virtual void PrintWindow(const std::string& window) = 0;
};

class RecordingPrinter : public PrintService {
 public:
  void PrintWindow(const std::string& window) override { printed.push_back(window); }
  std::vector<std::string> printed;
};

// Colours are 24-bit values with red in the low byte.
constexpr uint32_t RGB(int r, int g, int b) {
  return static_cast<uint32_t>(r) | (static_cast<uint32_t>(g) << 8) | (static_cast<uint32_t>(b) << 16);
}
constexpr uint32_t kBlue = 0xFF0000;   // edited mark
constexpr uint32_t kRed = 0x0000FF;    // adjusted parameter label
constexpr uint32_t kBlack = 0;
constexpr uint32_t kWhite = 0xFFFFFF;
// Marker for "the system's window-text colour" (not an RGB value).
constexpr uint32_t kWindowText = 0x80000008;

// Twips: 1440 per inch; 15 per pixel at 96 logical DPI. Rounded to the
// nearest (floor, not truncation, so negative positions round alike).
inline int TwipsToPixels(int twips, double dpi = 96.0) { return static_cast<int>(std::floor(twips * dpi / 1440.0 + 0.5)); }
inline int PixelsToTwips(int px, double dpi = 96.0) { return static_cast<int>(std::floor(px * 1440.0 / dpi + 0.5)); }

// Seconds since midnight (local time), with fractions; monotonic seconds.
double SecondsSinceMidnight();
double MonotonicSeconds();

}  // namespace vm

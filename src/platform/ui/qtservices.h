// The Qt side of the platform services: message boxes, printing a window's
// image, twips from the screen's logical DPI, and colours.
#pragma once
#include <QColor>
#include <QFont>
#include <QPointer>
#include <QWidget>
#include <cstdint>

#include "platform/services.h"

class QPrinter;
class QPixmap;

namespace vm {

// Modal message box with one OK button; the text is shown as given (plain
// text, never interpreted as markup). The box belongs to the window that
// raised it (the active window, else the given parent), which is in front
// again once the box is closed.
class QtMessageService : public MessageService {
 public:
  explicit QtMessageService(QWidget* parent = nullptr) : parent_(parent) {}
  void setParent(QWidget* parent) { parent_ = parent; }
  void Show(const std::string& text, const std::string& title = "Velmora") override;
  // The window the next box belongs to.
  QWidget* Owner() const;
 private:
  QPointer<QWidget> parent_;
};

struct App;

// The event processing of long commands: between a contour grid's runs and
// while a run is waited for, paint, timer and other posted events are
// processed, user input is not (no command can start meanwhile).
void ProcessEventsWithoutInput();
void InstallEventHooks(App& app);

// Prints the image of the window whose object name is the model's name
// (every window view carries it) through PrintWindowImage.
class QtPrintService : public PrintService {
 public:
  explicit QtPrintService(MessageService& msg) : msg_(msg) {}
  void PrintWindow(const std::string& window) override;
  // The window with that object name, preferring a visible one; null when none.
  static QWidget* FindWindow(const std::string& window);
 private:
  MessageService& msg_;
};

// Prints the window's image through the print dialog. With no printer, or
// when printing fails, the user is told through msg.
void PrintWindowImage(QWidget* w, MessageService& msg);
// Draws the image on the printer's page, scaled to fit and keeping its
// aspect ratio. False when the printer cannot be painted on.
bool PaintImageOnPrinter(QPrinter& printer, const QPixmap& image);

// The windows' type: the system's sans-serif family at the given size,
// optionally bold and condensed (the captions were measured for a narrow type).
QFont WindowFont(double points, bool bold = false, bool condensed = false);

// The primary screen's logical DPI (96 when there is no screen).
double LogicalDpi();
int ScreenTwipsToPixels(int twips);
int ScreenPixelsToTwips(int px);
double TwipsPerPixel();
// Places a child widget at a design position and size given in twips.
void PlaceTwips(QWidget* w, int left, int top, int width, int height);
// A window's back colour (24-bit, red in the low byte).
void SetWindowBackColour(QWidget* w, uint32_t colour);

// 24-bit colour with red in the low byte; kWindowText gives the palette's
// window-text colour.
QColor ToQColor(uint32_t colour);
uint32_t FromQColor(const QColor& c);

}  // namespace vm

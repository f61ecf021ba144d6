/*
 * Puts message boxes, window printing and twips and colour conversion on top of Qt widgets. A
 * print request runs from an object name through FindWindow to PrintWindowImage, which grabs the
 * widget, asks for a printer and hands the pixmap to PaintImageOnPrinter; failures come back as
 * text through the MessageService. The twips helpers read the screen's DPI at each call and keep
 * no copy, so widgets already placed do not follow a later change.
 */
#include "platform/ui/qtservices.h"

#include "common/app.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScreen>

namespace vm {

// Excluded key and mouse events are not dropped: Qt holds them back until events are next
// processed without this flag, so a click made during a long command takes effect after it.
void ProcessEventsWithoutInput() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

void InstallEventHooks(App& app) {
  app.hooks.processEvents = ProcessEventsWithoutInput;
  app.hooks.whileWaiting = ProcessEventsWithoutInput;
}

QWidget* QtMessageService::Owner() const {
  // The window the user works in raised the message: a box owned by the
  // main window would bring the main window in front of it when closed.
  QWidget* active = QApplication::activeWindow();
  // An active message box is passed over as owner in favour of parent_.
  if (active && active->isVisible() && !qobject_cast<QMessageBox*>(active)) return active;
  return parent_.data();
}

void QtMessageService::Show(const std::string& text, const std::string& title) {
  QPointer<QWidget> owner = Owner();
  QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text),
                  QMessageBox::Ok, owner.data());
  box.setTextFormat(Qt::PlainText);
  box.exec();
  // exec ran a nested event loop, so the owner's state is tested afresh: a window hidden meanwhile
  // is not brought back.
  if (owner && owner->isVisible()) {
    owner->raise();
    owner->activateWindow();
  }
}

bool PaintImageOnPrinter(QPrinter& printer, const QPixmap& image) {
  if (image.isNull()) return false;
  QPainter p;
  if (!p.begin(&printer)) return false;
  const QRect page = p.viewport();
  QSize size = image.size();
  // An 800 x 600 image on a 4000 x 6000 page becomes 4000 x 3000. With the window set to the
  // image's own pixels, each one covers 5 x 5 device dots and the lower half stays blank.
  size.scale(page.size(), Qt::KeepAspectRatio);
  p.setViewport(page.x(), page.y(), size.width(), size.height());
  p.setWindow(image.rect());
  p.drawPixmap(0, 0, image);
  return p.end();
}

void PrintWindowImage(QWidget* w, MessageService& msg) {
  if (!w) return;
  if (QPrinterInfo::availablePrinters().isEmpty()) {
    msg.Show("Sorry, no printer is available, so the window cannot be printed.", "Velmora");
    return;
  }
  // Grab before the dialog covers the window.
  const QPixmap image = w->grab();
  QPrinter printer(QPrinter::HighResolution);
  QPrintDialog dialog(&printer, w);
  if (dialog.exec() != QDialog::Accepted) return;
  if (!PaintImageOnPrinter(printer, image))
    msg.Show("Sorry, the window could not be printed.", "Velmora");
}

QWidget* QtPrintService::FindWindow(const std::string& window) {
  const QString name = QString::fromStdString(window);
  QWidget* found = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (w->objectName() != name) continue;
    if (w->isVisible()) return w;
    if (!found) found = w;
  }
  return found;
}

void QtPrintService::PrintWindow(const std::string& window) {
  if (QWidget* w = FindWindow(window)) PrintWindowImage(w, msg_);
}

double LogicalDpi() {
  const QScreen* s = QGuiApplication::primaryScreen();
  double dpi = s ? s->logicalDotsPerInch() : 96.0;
  // TwipsPerPixel divides by this value, so a zero reading must not get through. At 96 DPI a pixel
  // is 1440 / 96 = 15 twips.
  return dpi > 0 ? dpi : 96.0;
}

int ScreenTwipsToPixels(int twips) { return TwipsToPixels(twips, LogicalDpi()); }
int ScreenPixelsToTwips(int px) { return PixelsToTwips(px, LogicalDpi()); }
double TwipsPerPixel() { return 1440.0 / LogicalDpi(); }

void PlaceTwips(QWidget* w, int left, int top, int width, int height) {
  w->setGeometry(ScreenTwipsToPixels(left), ScreenTwipsToPixels(top), ScreenTwipsToPixels(width),
                 ScreenTwipsToPixels(height));
}

void SetWindowBackColour(QWidget* w, uint32_t colour) {
  w->setAutoFillBackground(true);
  QPalette p = w->palette();
  p.setColor(QPalette::Window, ToQColor(colour));
  w->setPalette(p);
}

QColor ToQColor(uint32_t colour) {
  // The marker is tested before the bytes are split, because it stands for a palette lookup. An
  // ordinary value such as 0x800000 gives red 0, green 0, blue 128.
  if (colour == kWindowText) return QApplication::palette().color(QPalette::WindowText);
  return QColor(static_cast<int>(colour & 0xFF), static_cast<int>((colour >> 8) & 0xFF),
                static_cast<int>((colour >> 16) & 0xFF));
}

uint32_t FromQColor(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

QFont WindowFont(double points, bool bold, bool condensed) {
  QFont f("Sans Serif");
  f.setStyleHint(QFont::SansSerif);
  f.setPointSizeF(points);
  f.setBold(bold);
  if (condensed) f.setStretch(QFont::Condensed);
  return f;
}

}  // namespace vm

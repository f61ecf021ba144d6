/*
 * Checks the colour, twips and printing helpers against the running Qt application, so a
 * QApplication must exist before these tests start. Screen conversions follow the display's own
 * DPI, while TwipsToPixels and PixelsToTwips with one argument are held to a fixed 96 DPI.
 * Printing is tested without a real device: one test writes a PDF and the other runs only where no
 * printer is installed.
 */
#include "platform/ui/qtservices.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPalette>
#include <QPixmap>
#include <QPrinter>
#include <QPrinterInfo>

#include "support/testsupport.h"

namespace {

TEST(QtColours, RedInTheLowByteAndWindowText) {
  // The value 0x123456 has a different byte in each place, so a swapped order would show: red is
  // 0x56, green 0x34 and blue 0x12.
  const struct { uint32_t value; int r, g, b; } cases[] = {
      {vm::kBlue, 0, 0, 255}, {vm::kRed, 255, 0, 0}, {vm::kWhite, 255, 255, 255},
      {vm::kBlack, 0, 0, 0},  {0x123456, 0x56, 0x34, 0x12},
  };
  for (const auto& c : cases) {
    QColor q = vm::ToQColor(c.value);
    EXPECT_EQ(q.red(), c.r) << std::hex << c.value;
    EXPECT_EQ(q.green(), c.g) << std::hex << c.value;
    EXPECT_EQ(q.blue(), c.b) << std::hex << c.value;
    EXPECT_EQ(vm::FromQColor(q), c.value);
  }
  QPalette pal = QApplication::palette();
  QPalette odd = pal;
  odd.setColor(QPalette::WindowText, QColor(1, 2, 3));
  QApplication::setPalette(odd);
  EXPECT_EQ(vm::ToQColor(vm::kWindowText), QColor(1, 2, 3));
  // The palette belongs to the whole application, so it is put back for later tests.
  QApplication::setPalette(pal);
}

TEST(QtTwips, FromTheScreensLogicalDpi) {
  const double dpi = vm::LogicalDpi();
  ASSERT_GT(dpi, 0);
  EXPECT_DOUBLE_EQ(vm::TwipsPerPixel(), 1440.0 / dpi);
  EXPECT_EQ(vm::ScreenTwipsToPixels(1440), static_cast<int>(dpi + 0.5));
  EXPECT_EQ(vm::ScreenPixelsToTwips(vm::ScreenTwipsToPixels(14400)), 14400);
  // The 96 DPI forms: 15 twips a pixel, negative positions rounded alike.
  EXPECT_EQ(vm::TwipsToPixels(15), 1);
  EXPECT_EQ(vm::TwipsToPixels(-15), -1);
  EXPECT_EQ(vm::TwipsToPixels(-22), -1);
  // -23 / 15 is about -1.53 and goes to -2, while -22 / 15, about -1.47, goes to -1; truncation
  // would give -1 for both.
  EXPECT_EQ(vm::TwipsToPixels(-23), -2);
  EXPECT_EQ(vm::TwipsToPixels(22), 1);
  EXPECT_EQ(vm::TwipsToPixels(23), 2);
  EXPECT_EQ(vm::PixelsToTwips(-3), -45);
  EXPECT_EQ(vm::TwipsToPixels(1440, 120.0), 120);
}

TEST(QtPrinting, WindowImageOnAPdfPage) {
  vmtest::TempDir d("print");
  QLabel w("print me");
  w.resize(200, 100);
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const QString file = QString::fromStdString(d.file("w.pdf"));
  printer.setOutputFileName(file);
  EXPECT_TRUE(vm::PaintImageOnPrinter(printer, w.grab()));
  EXPECT_GT(QFileInfo(file).size(), 0);
  EXPECT_FALSE(vm::PaintImageOnPrinter(printer, QPixmap()));
}

TEST(QtPrinting, NoPrinterGivesAClearMessage) {
  if (!QPrinterInfo::availablePrinters().isEmpty()) GTEST_SKIP() << "a printer is installed: the dialog would block";
  QLabel w("print me");
  vm::RecordingMessages msgs;
  vm::PrintWindowImage(&w, msgs);
  EXPECT_EQ(msgs.shown, std::vector<std::string>{"Sorry, no printer is available, so the window cannot be printed."});
  // A null window adds no message, so the count stays at 1.
  vm::PrintWindowImage(nullptr, msgs);
  EXPECT_EQ(msgs.shown.size(), 1u);
}

}  // namespace

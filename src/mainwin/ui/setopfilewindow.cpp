#include "mainwin/ui/setopfilewindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/qtservices.h"

namespace vm {

SetOPfileWindow::SetOPfileWindow(App& app, FormModel& model, QWidget* owner) : FormWindow(app, model, owner) {
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  SetWindowBackColour(this, 0xFFFFC0);
  QFont f = font();
  f.setPointSizeF(8.25);
  f.setBold(true);
  setFont(f);
  QLabel* title = addLabel("Label1");
  title->setFont(WindowFont(15.75, true));
  title->setAlignment(Qt::AlignHCenter);
  // The design's 3855 twips are too narrow for the title in this system's
  // fonts: it takes the window's width, still centred over the design place.
  PlaceTwips(title, 0, 0, 5115, 420);
  PlaceTwips(addLabel("Label2"), 240, 600, 1300, 255);
  PlaceTwips(addLabel("Label3"), 1560, 600, 1815, 255);
  PlaceTwips(addLabel("Label4"), 240, 960, 1300, 255);
  PlaceTwips(addText("Text1"), 1560, 960, 1575, 315);
  PlaceTwips(addButton("Command1"), 3600, 480, 1455, 375);
  PlaceTwips(addButton("Command2"), 3600, 960, 1455, 375);
  // Design size 5235 x 1530 with its frame and title bar.
  setFixedSize(ScreenTwipsToPixels(5115), ScreenTwipsToPixels(1425));
  move(ScreenTwipsToPixels(4125), ScreenTwipsToPixels(1905));
  refreshAll();
}

}  // namespace vm

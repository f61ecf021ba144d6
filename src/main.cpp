/*
 * Wires the program together and runs it. The services are plugged into the App object as
 * pointers, the Install calls register what the windows do, and the Attach calls connect the views
 * that show them. FormLoad runs after all of that, then the main window appears and the event loop
 * has control until exit.
 */
#include <QApplication>

#include "common/app.h"
#include "contours/contourplot.h"
#include "contours/contours.h"
#include "contours/setupwindow.h"
#include "contours/ui/contourplotwindow.h"
#include "contours/ui/contourwindows.h"
#include "help/help.h"
#include "help/ui/helpwindows.h"
#include "mainwin/adjustdialog.h"
#include "mainwin/chooser.h"
#include "mainwin/datafiles.h"
#include "mainwin/incremdialog.h"
#include "mainwin/mainwindow.h"
#include "mainwin/spots.h"
#include "mainwin/ui/dcdialogs.h"
#include "mainwin/ui/dialogviews.h"
#include "mainwin/ui/frmio_all.h"
#include "mainwin/ui/mainview.h"
#include "mainwin/ui/transferdialog.h"
#include "params/critpot.h"
#include "params/history.h"
#include "params/ui/critpotwindow.h"
#include "platform/launcher.h"
#include "platform/ui/qtservices.h"
#include "mainwin/runcommands.h"
#include "results/corrections.h"
#include "results/plotwindows.h"
#include "results/ui/plotwindow.h"
#include "results/ui/resultwindows.h"

int main(int argc, char** argv) {
  // Comes first because Qt allows no widget before the application object exists.
  QApplication qapp(argc, argv);
  vm::App app;
  vm::QtMessageService messages;
  vm::TransferDialog transfer;
  vm::PosixLauncher launcher;
  vm::QtPrintService printer(messages);
  // App keeps bare addresses of these locals, so they have to live as long as it calls them.
  app.messages = &messages;
  app.questions = &transfer;
  app.launcher = &launcher;
  app.printer = &printer;
  // File > Exit and the close box end the process at once; programs started
  // by runs are detached and keep running.
  app.hooks.endProcess = [] { QCoreApplication::exit(0); };
  // Between a contour grid's runs and while a run is waited for the windows
  // repaint; user input waits.
  vm::InstallEventHooks(app);

  vm::InstallMainWindow(app);
  vm::InstallChooser(app);
  vm::InstallSpots(app);
  vm::InstallDataFiles(app);
  vm::AttachChooserView(app);
  vm::InstallCritPot(app);
  vm::InstallHistory(app);
  vm::InstallAdjustDialog(app);
  vm::InstallIncremDialogs(app);
  vm::InstallRunCommands(app);
  vm::InstallResultWindows(app);
  vm::InstallResults(app);
  vm::InstallHelp(app);
  vm::InstallContours(app);
  vm::InstallContourWindows(app);
  vm::InstallContourPlot(app);
  vm::MainView view(app);
  messages.setParent(&view);
  vm::AttachCritPotWindow(app, &view);
  vm::AttachDCDialogWindows(app, &view);
  vm::AttachResultWindows(app, &view);
  vm::AttachPlotWindows(app, &view);
  vm::AttachDialogViews(app, &view);
  vm::AttachContourPlotWindow(app, &view);
  // Attached before FormLoad, because a help view is made when its model is created.
  const auto detachHelp = vm::AttachHelpWindows(app);
  const auto detachContours = vm::AttachContourWindows(app, &view);
  vm::FormLoad(app);
  app.main.Show();
  // The endProcess hook makes this loop return 0 instead of leaving main, so the two detach calls
  // still run, while app exists.
  const int rc = qapp.exec();
  detachContours();
  detachHelp();
  return rc;
}

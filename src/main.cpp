#include <QApplication>

#include "common/app.h"
#include "mainwin/chooser.h"
#include "mainwin/mainwindow.h"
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
  QApplication qapp(argc, argv);
  vm::App app;
  vm::QtMessageService messages;
  vm::TransferDialog transfer;
  vm::PosixLauncher launcher;
  vm::QtPrintService printer(messages);
  app.messages = &messages;
  app.questions = &transfer;
  app.launcher = &launcher;
  app.printer = &printer;
  // File > Exit and the close box end the process at once; programs started
  // by runs are detached and keep running.
  app.hooks.endProcess = [] { QCoreApplication::exit(0); };

  vm::InstallMainWindow(app);
  vm::InstallChooser(app);
  vm::AttachChooserView(app);
  vm::InstallCritPot(app);
  vm::InstallHistory(app);
  vm::InstallRunCommands(app);
  vm::InstallResultWindows(app);
  vm::InstallResults(app);
  vm::MainView view(app);
  messages.setParent(&view);
  vm::AttachCritPotWindow(app, &view);
  vm::AttachResultWindows(app, &view);
  vm::AttachPlotWindows(app, &view);
  vm::FormLoad(app);
  app.main.Show();
  return qapp.exec();
}

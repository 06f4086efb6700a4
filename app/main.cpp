// Plotan: installs the Qt desktop and runs the application object.
#include <QApplication>

#include <clocale>

#include "platform/qt/windows.h"
#include "shell/application.h"

#include "platform/qt/helpwindow.h"
#include "shell/mainwindow.h"

int main(int argc, char **argv) {
  QApplication qt(argc, argv);
  // QApplication takes the user's locale for the C library too; the program's numbers always
  // have a decimal point (field reading, scale numbers, export file), whatever the desktop's
  // language.
  std::setlocale(LC_NUMERIC, "C");
  QApplication::setApplicationName(QStringLiteral("Plotan"));
  QApplication::setDesktopFileName(QStringLiteral("plotan"));
  pmqt::QtDesktop desktop;
  pmqt::ScopedQtHelpViewer help;
  TPlotApplication app(PROGRAM_TITLE);
  app.Run();
  int status = app.Status;
  app.Done();
  return status == 0 ? 0 : 1;
}

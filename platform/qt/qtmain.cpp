#include "platform/qt/qtmain.h"

#include <QApplication>

#include <clocale>

#include "platform/qt/helpwindow.h"
#include "platform/qt/windows.h"

int pmqt::RunOnQtDesktop(
    int argc, char **argv, const char *applicationName, const std::function<int()> &run)
{
    QApplication qt(argc, argv);
    // QApplication takes the user's locale for the C library too; the program's numbers always
    // have a decimal point (field reading, scale numbers, export file).
    std::setlocale(LC_NUMERIC, "C");
    const QString name = QString::fromUtf8(applicationName);
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name.toLower());
    pmqt::QtDesktop desktop;
    pmqt::ScopedQtHelpViewer help;
    return run();
}

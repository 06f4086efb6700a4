/*
 * Holds the application, desktop and help viewer as locals around one call of run, so they are
 * destroyed in reverse order, the application last.
 */
#include "platform/qt/qtmain.h"

#include <QApplication>

#include "platform/qt/helpwindow.h"
#include "platform/qt/windows.h"

int pmqt::RunOnQtDesktop(
    int argc, char **argv, const char *applicationName, const std::function<int()> &run)
{
    QApplication qt(argc, argv);
    const QString name = QString::fromUtf8(applicationName);
    QApplication::setApplicationName(name);
    QApplication::setDesktopFileName(name.toLower());
    pmqt::QtDesktop desktop;
    pmqt::ScopedQtHelpViewer help;
    return run();
}

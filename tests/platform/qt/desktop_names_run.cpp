// A run of the program's start-up that prints the names the desktop knows its windows by and
// ends: the application name (the class of WM_CLASS on X11) and the desktop file name (the app
// id on Wayland), one a line. For desktop_names_tests.
#include <QGuiApplication>

#include <cstdio>

#include "platform/qt/qtmain.h"

int main(int argc, char **argv)
{
    return pmqt::RunOnQtDesktop(argc, argv, "Plotan", [] {
        std::printf("%s\n%s\n", QGuiApplication::applicationName().toUtf8().constData(),
            QGuiApplication::desktopFileName().toUtf8().constData());
        return 0;
    });
}

// Plotan: runs the application object on the Qt desktop.
#include "platform/qt/qtmain.h"
#include "shell/application.h"
#include "shell/mainwindow.h"

int main(int argc, char **argv)
{
    return pmqt::RunOnQtDesktop(argc, argv, "Plotan", [] {
        TPlotApplication app(PROGRAM_TITLE);
        app.Run();
        const int status = app.Status;
        app.Done();
        return status == 0 ? 0 : 1;
    });
}

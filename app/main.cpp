// Plotan: runs the application object on the Qt desktop. The first argument that is no option
// names a plot file to open at the start.
#include "platform/qt/qtmain.h"
#include "shell/application.h"
#include "shell/mainwindow.h"

#include <cstring>

int main(int argc, char **argv)
{
    return pmqt::RunOnQtDesktop(argc, argv, "Plotan", [argv] {
        TPlotApplication app(PROGRAM_TITLE);
        // Qt has taken its own options out of argv by now; "--" ends the options.
        for (char **arg = argv + 1; *arg; ++arg) {
            if (std::strcmp(*arg, "--") == 0) {
                if (arg[1])
                    app.SetStartFile(arg[1]);
                break;
            }
            if (**arg != '-') {
                app.SetStartFile(*arg);
                break;
            }
        }
        app.Run();
        const int status = app.Status;
        app.Done();
        return status == 0 ? 0 : 1;
    });
}

// Plotan: reads its command line, then runs the application object on the Qt desktop. The one
// operand the command line may hold names a plot file to open at the start.
#include "app/arguments.h"
#include "platform/qt/qtmain.h"
#include "shell/application.h"
#include "shell/mainwindow.h"

#include <cstdio>
#include <string>
#include <vector>

#ifndef PLOTAN_VERSION
#error "PLOTAN_VERSION must name the project's version"
#endif

namespace {

int UsageError(const std::string &error)
{
    std::fprintf(stderr, "Plotan: %s\n%s", error.c_str(), kProgramUsageHint);
    return 2;
}

} // namespace

int main(int argc, char **argv)
{
    // Help, the version and the usage errors come before Qt starts: they need no display.
    TProgramArguments arguments = ReadProgramArguments(argc, argv);
    switch (arguments.Action) {
    case TProgramArguments::Help: std::fputs(kProgramUsage, stdout); return 0;
    case TProgramArguments::Version: std::printf("plotan %s\n", PLOTAN_VERSION); return 0;
    case TProgramArguments::Refused: return UsageError(arguments.Error);
    case TProgramArguments::Run: break;
    }
    // One plot file at most; a second operand is refused rather than passed over.
    if (arguments.Operands.size() > 1)
        return UsageError("unerwartetes Argument: " + arguments.Operands[1]);
    const std::string startFile = arguments.Operands.empty() ? "" : arguments.Operands.front();
    std::vector<char *> qtArgv;
    for (std::string &a : arguments.QtArguments)
        qtArgv.push_back(a.data());
    qtArgv.push_back(nullptr);
    return pmqt::RunOnQtDesktop(
        static_cast<int>(qtArgv.size()) - 1, qtArgv.data(), "Plotan", [&startFile] {
            TPlotApplication app(PROGRAM_TITLE);
            if (!startFile.empty())
                app.SetStartFile(startFile);
            app.Run();
            const int status = app.Status;
            app.Done();
            return status == 0 ? 0 : 1;
        });
}

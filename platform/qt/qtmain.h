#pragma once
// Start-up of a program on the Qt desktop, without Qt types in the caller.
#include <functional>

namespace pmqt {

// Creates the Qt application for argc/argv, keeps the C library's numbers in the "C" locale
// (a decimal point whatever the desktop's language), installs the Qt desktop and the help viewer,
// then calls run and returns its result. Everything is torn down again before returning. When
// Qt cannot open its platform (no display to reach), the process prints one line on standard
// error, naming QT_QPA_PLATFORM's platform or DISPLAY, and ends with 1 before run is called.
int RunOnQtDesktop(
    int argc, char **argv, const char *applicationName, const std::function<int()> &run);

} // namespace pmqt

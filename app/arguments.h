#pragma once
// The command line of plotan: its own options, the options of Qt (handed on to Qt as given) and
// the operands. Plain C++: it is read before Qt starts, so that --help and --version need no
// display.
#include <string>
#include <vector>

struct TProgramArguments {
    enum TAction {
        Run,     // start the program
        Help,    // -h, --help
        Version, // --version
        Refused, // a usage error: Error says which
    };
    TAction Action = Run;
    std::string Error; // UTF-8, without the program's name
    // The program's name and the Qt options with their values, as given, in their order.
    std::vector<std::string> QtArguments;
    // The arguments that are no options, and every argument after "--".
    std::vector<std::string> Operands;
};

// Reads argv. The first of -h, --help and --version decides, unless a usage error comes before
// it: an option that is neither the program's nor one of Qt's (Qt's take one dash or two:
// -platform NAME, --style=NAME, -reverse, ...), or a Qt option whose value is missing.
TProgramArguments ReadProgramArguments(int argc, char **argv);

// The text of --help (UTF-8, German as the program), and the line that follows a usage error.
extern const char *const kProgramUsage;
extern const char *const kProgramUsageHint;

// plotan-cli help-library: where the help library is found, by the search of the help manager.
// plotan-cli is installed beside plotan, so an installed copy reports what the program opens.
#include "cli/command.h"
#include "cli/options.h"
#include "platform/helplibrary.h"
#include "resources/resids.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The library found is read as the help manager reads it at F1. Exit codes: 0 found and
// readable (its path is printed), 1 not found (the folders searched are listed on standard
// error) or found but damaged (its path is printed, what is wrong with it on standard error),
// 2 a usage error.
int HelpLibrary(const std::vector<std::string> &args)
{
    if (!CliOperands(args).empty())
        return CliUsageError("help-library", "no arguments expected");
    const std::string path = pm::FindHelpLibrary(HELP_LIBRARY);
    if (path.empty()) {
        std::fprintf(stderr, "plotan-cli help-library: %s is in none of:\n", HELP_LIBRARY);
        for (const std::string &dir : pm::HelpLibrarySearchPath())
            std::fprintf(stderr, "  %s\n", dir.c_str());
        return 1;
    }
    std::printf("%s\n", path.c_str());
    std::string error;
    if (!pm::HelpLibrary::Load(path, &error)) {
        std::fflush(stdout);
        std::fprintf(stderr, "plotan-cli help-library: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

const CliCommand HelpLibraryCommand("help-library",
    "help-library\n      print where the help library Plotan.HLP is found (exit 1 when nowhere"
    " or damaged)",
    HelpLibrary);

} // namespace

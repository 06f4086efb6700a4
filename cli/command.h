#pragma once
// Sub-command registry of plotan-cli. Each command file defines a static CliCommand;
// main() dispatches on the first argument.
#include <string>
#include <vector>

struct CliCommand {
    using Fn = int (*)(const std::vector<std::string> &args); // args after the command name
    CliCommand(const char *name, const char *usage, Fn fn);
    const char *name;
    const char *usage; // one or more lines, without the program name
    Fn fn;
};

// Exit code for a usage error; prints the command's usage to standard error.
int CliUsageError(const char *command, const std::string &message);

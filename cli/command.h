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

// A text of the command line (UTF-8) as the program holds texts, in code page 850. False when it
// holds a character the code page lacks (or is not UTF-8) or a control character (below 0x20, or
// 0x7F), or is longer than a function text may be (FUNCTION_TEXT_MAX characters); why then names
// the cause, to follow the text's name.
bool CliTextToCp850(const std::string &utf8, std::string &cp850, std::string &why);

/*
 * Dispatches the command line to a table of commands that fills itself. Each CliCommand object
 * enters its own address in one shared list as it is constructed, and main compares its first
 * argument with the names in that list and returns what the chosen function returns. The usage
 * texts come from the same list, so a new command needs no change here. The helpers for usage
 * errors and for converting text to code page 850 serve the commands themselves.
 */
#include "cli/command.h"

#include "definition/definition.h"
#include "platform/cp850.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
// The list is a local static, built on the first call, so a CliCommand in another source file can
// register during start-up whatever order the files are initialised in.
std::vector<const CliCommand *> &Commands()
{
    static std::vector<const CliCommand *> commands;
    return commands;
}

void PrintUsage(FILE *out)
{
    std::fprintf(out, "Plotan command-line tool: the plotting engine without windows.\n\nUsage:\n");
    for (const CliCommand *c : Commands())
        std::fprintf(out, "  plotan-cli %s\n", c->usage);
    std::fprintf(out, "  plotan-cli --help\n  plotan-cli --version\n\n");
    std::fprintf(out,
        "An option's value may follow it (--xmin -1) or be joined to it with \"=\" (--xmin=-1;\n"
        "-oFILE for -o); \"--\" ends the options, every argument after it is an operand\n"
        "(plotan-cli parse -- -X).\n"
        "\n"
        "--plot FILE (every command with function options) takes the function, its settings and\n"
        "the kept functions from a plot file (save-plot writes one) where it stands: the options\n"
        "after it change what it set, --also adds to its kept functions, and what the options\n"
        "before it set the file replaces. A file it refuses ends with exit code 2.\n");
}
} // namespace

// Only the address is stored, so a command must be an object that stays in place until main has
// finished, such as one at namespace scope.
CliCommand::CliCommand(const char *n, const char *u, Fn f) : name(n), usage(u), fn(f)
{
    Commands().push_back(this);
}

// Returns 2, so a caller can pass the result on as its exit code. With an empty message only the
// usage line is printed; command must equal a registered name for that line to be found.
int CliUsageError(const char *command, const std::string &message)
{
    if (!message.empty())
        std::fprintf(stderr, "plotan-cli %s: %s\n", command, message.c_str());
    for (const CliCommand *c : Commands())
        if (std::strcmp(c->name, command) == 0)
            std::fprintf(stderr, "Usage: plotan-cli %s\n", c->usage);
    return 2;
}

bool CliTextToCp850(const std::string &utf8, std::string &cp850, std::string &why)
{
    // No argument holds a NUL, so a NUL marks what the code page cannot take.
    cp850 = pm::Utf8ToCp850(utf8, '\0');
    // One byte stands for one character here, so the offset plus one is the position the user
    // counts: in "x€" the NUL is at index 1 and character 2 is reported.
    if (const std::size_t bad = cp850.find('\0'); bad != std::string::npos) {
        why = "holds a character outside code page 850 (character " + std::to_string(bad + 1) + ")";
        return false;
    }
    // A line break, tab or other control byte would end up in a file or a message as it is: in
    // the export's header it breaks the lines of the file.
    for (std::size_t i = 0; i < cp850.size(); ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed and would
        // count as control characters.
        const auto byte = static_cast<unsigned char>(cp850[i]);
        if (byte < 0x20 || byte == 0x7F) {
            why = "holds a control character (character " + std::to_string(i + 1) + ")";
            return false;
        }
    }
    if (cp850.size() > FUNCTION_TEXT_MAX) {
        why = "is longer than " + std::to_string(FUNCTION_TEXT_MAX) + " characters (" +
            std::to_string(cp850.size()) + ")";
        return false;
    }
    return true;
}

int main(int argc, char **argv)
{
    if (argc < 2) {
        PrintUsage(stderr);
        return 2;
    }
    std::string cmd = argv[1];
    if (cmd == "--help" || cmd == "-h" || cmd == "help") {
        PrintUsage(stdout);
        return 0;
    }
    if (cmd == "--version") {
        std::printf("plotan-cli %s\n", PLOTAN_VERSION);
        return 0;
    }
    // argc is at least 2 here, so the range is valid, and empty when the command stands alone.
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const CliCommand *c : Commands())
        if (cmd == c->name)
            return c->fn(args);
    std::fprintf(stderr, "plotan-cli: unknown command '%s'\n", cmd.c_str());
    PrintUsage(stderr);
    return 2;
}

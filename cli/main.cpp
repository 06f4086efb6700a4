#include "cli/command.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {
std::vector<const CliCommand *> &Registry()
{
    static std::vector<const CliCommand *> commands;
    return commands;
}

void PrintUsage(FILE *out)
{
    std::fprintf(out, "Plotan command-line tool: the plotting engine without windows.\n\nUsage:\n");
    for (const CliCommand *c : Registry())
        std::fprintf(out, "  plotan-cli %s\n", c->usage);
    std::fprintf(out, "  plotan-cli --help\n");
}
} // namespace

CliCommand::CliCommand(const char *n, const char *u, Fn f) : name(n), usage(u), fn(f)
{
    Registry().push_back(this);
}

int CliUsageError(const char *command, const std::string &message)
{
    if (!message.empty())
        std::fprintf(stderr, "plotan-cli %s: %s\n", command, message.c_str());
    for (const CliCommand *c : Registry())
        if (std::strcmp(c->name, command) == 0)
            std::fprintf(stderr, "Usage: plotan-cli %s\n", c->usage);
    return 2;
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
    std::vector<std::string> args(argv + 2, argv + argc);
    for (const CliCommand *c : Registry())
        if (cmd == c->name)
            return c->fn(args);
    std::fprintf(stderr, "plotan-cli: unknown command '%s'\n", cmd.c_str());
    PrintUsage(stderr);
    return 2;
}

// plotan without a display to reach: one line on standard error and exit code 1, not Qt's abort;
// its command line, read before Qt starts: --help and --version, Qt's options, usage errors.
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef PLOTAN_PROGRAM_PATH
#error "PLOTAN_PROGRAM_PATH must name the plotan executable"
#endif
#ifndef PLOTAN_VERSION
#error "PLOTAN_VERSION must name the project's version"
#endif

namespace {

// An X display number that no server on this machine serves: no socket and no lock file.
std::string UnservedDisplay()
{
    int n = 99;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(n)) ||
        std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock"))
        ++n;
    return ":" + std::to_string(n);
}

// Runs plotan with args in the environment (NAME=VALUE sets a variable, NAME alone unsets it).
testutil::CliResult RunPlotan(
    const std::vector<std::string> &environment, const std::vector<std::string> &programArgs = {})
{
    // env(1) takes its options before the assignments.
    std::vector<std::string> args, assignments;
    for (const std::string &v : environment)
        if (v.find('=') == std::string::npos)
            args.insert(args.end(), {"-u", v});
        else
            assignments.push_back(v);
    args.insert(args.end(), assignments.begin(), assignments.end());
    args.push_back(PLOTAN_PROGRAM_PATH);
    args.insert(args.end(), programArgs.begin(), programArgs.end());
    return testutil::RunCli("/usr/bin/env", args);
}

// No X display and no Wayland compositor: an empty runtime folder, no session type.
std::vector<std::string> NoDisplay(const std::string &runtime)
{
    return {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE",
        "XDG_RUNTIME_DIR=" + runtime};
}

struct StartCase {
    const char *name;
    std::vector<std::string> environment; // NAME=VALUE sets a variable, NAME alone unsets it
    std::string expectErr;
};

TEST(PlotanStart, WithoutADisplayOneLineAndExitCodeOne)
{
    // No Wayland compositor to fall back on either: an empty runtime folder, no session type.
    const std::string runtime = testutil::MakeTempDir("plotan-start-runtime");
    ASSERT_FALSE(runtime.empty());
    const std::string display = UnservedDisplay();
    const StartCase cases[] = {
        {"DISPLAY unset", {"DISPLAY"}, "Plotan: keine Anzeige: DISPLAY ist nicht gesetzt\n"},
        {"DISPLAY names a display nobody serves", {"DISPLAY=" + display},
            "Plotan: keine Anzeige: keine Verbindung zu DISPLAY=" + display + "\n"},
        {"QT_QPA_PLATFORM names xcb", {"DISPLAY=" + display, "QT_QPA_PLATFORM=xcb"},
            "Plotan: keine Anzeige: keine Verbindung zu DISPLAY=" + display + "\n"},
        {"QT_QPA_PLATFORM names Wayland, no compositor runs",
            {"DISPLAY", "QT_QPA_PLATFORM=wayland"},
            "Plotan: keine Anzeige: die Qt-Plattform \"wayland\" (QT_QPA_PLATFORM) startet "
            "nicht\n"},
    };
    for (const StartCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> environment = {
            "QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_RUNTIME_DIR=" + runtime};
        environment.insert(environment.end(), c.environment.begin(), c.environment.end());
        const testutil::CliResult r = RunPlotan(environment);
        EXPECT_EQ(r.err, c.expectErr);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
    std::filesystem::remove_all(runtime);
}

const char *const kUsage =
    "Aufruf: plotan [OPTION]... [Qt-OPTION]...\n"
    "Funktionen zeichnen und Kurven diskutieren.\n"
    "\n"
    "  -h, --help     diese Hilfe zeigen und beenden\n"
    "      --version  die Versionsnummer zeigen und beenden\n"
    "\n"
    "Die Optionen von Qt gehen an Qt, zum Beispiel -platform NAME, -style NAME und -reverse;\n"
    "siehe plotan(1).\n";
const char *const kHint = "Aufruf: plotan [OPTION]... [Qt-OPTION]...; mehr mit plotan --help\n";

struct ArgumentsCase {
    const char *name;
    std::vector<std::string> args;
    int status;
    std::string out, err;
};

// The program's command line is read before Qt starts: help, version and every usage error
// need no display. Qt's options are left to Qt, which then finds no display.
TEST(PlotanStart, CommandLineWithoutADisplay)
{
    const std::string runtime = testutil::MakeTempDir("plotan-start-runtime");
    ASSERT_FALSE(runtime.empty());
    const std::string version = std::string("plotan ") + PLOTAN_VERSION + "\n";
    const std::string noDisplay = "Plotan: keine Anzeige: DISPLAY ist nicht gesetzt\n";
    const ArgumentsCase cases[] = {
        {"--help", {"--help"}, 0, kUsage, ""},
        {"-h", {"-h"}, 0, kUsage, ""},
        {"--version", {"--version"}, 0, version, ""},
        {"--version after Qt's options", {"-style", "fusion", "--reverse", "--version"}, 0, version,
            ""},
        {"an unknown option", {"--bogus"}, 2, "",
            "Plotan: unbekannte Option: --bogus\n" + std::string(kHint)},
        {"a value joined to --help", {"--help=1"}, 2, "",
            "Plotan: unbekannte Option: --help=1\n" + std::string(kHint)},
        {"the usage error first", {"--bogus", "--help"}, 2, "",
            "Plotan: unbekannte Option: --bogus\n" + std::string(kHint)},
        {"a Qt option without its value", {"-platform"}, 2, "",
            "Plotan: die Option -platform verlangt einen Wert\n" + std::string(kHint)},
        {"a form Qt does not take", {"-platform=xcb"}, 2, "",
            "Plotan: unbekannte Option: -platform=xcb\n" + std::string(kHint)},
        // One operand names the plot file to open: the start goes on to the display.
        {"a plot file", {"kurve.plotan"}, 1, "", noDisplay},
        {"a second operand", {"kurve.plotan", "zwei.plotan"}, 2, "",
            "Plotan: unerwartetes Argument: zwei.plotan\n" + std::string(kHint)},
        {"after \"--\" every argument is an operand", {"--", "--help", "x"}, 2, "",
            "Plotan: unerwartetes Argument: x\n" + std::string(kHint)},
        {"Qt's options reach Qt",
            {"-style", "fusion", "--style=fusion", "-stylesheet=", "-reverse", "--nograb",
                "-session", "s1", "--qwindowtitle", "Plotan"},
            1, "", noDisplay},
    };
    for (const ArgumentsCase &c : cases) {
        SCOPED_TRACE(c.name);
        const testutil::CliResult r = RunPlotan(NoDisplay(runtime), c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, c.err);
    }
    std::filesystem::remove_all(runtime);
}

} // namespace

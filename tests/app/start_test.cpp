// plotan without a display to reach: one line on standard error and exit code 1, not Qt's abort.
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef PLOTAN_PROGRAM_PATH
#error "PLOTAN_PROGRAM_PATH must name the plotan executable"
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
        // env(1) takes its options before the assignments.
        std::vector<std::string> args, assignments;
        for (const std::string &v : environment)
            if (v.find('=') == std::string::npos)
                args.insert(args.end(), {"-u", v});
            else
                assignments.push_back(v);
        args.insert(args.end(), assignments.begin(), assignments.end());
        args.push_back(PLOTAN_PROGRAM_PATH);
        const testutil::CliResult r = testutil::RunCli("/usr/bin/env", args);
        EXPECT_EQ(r.err, c.expectErr);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.status, 1);
    }
    std::filesystem::remove_all(runtime);
}

} // namespace

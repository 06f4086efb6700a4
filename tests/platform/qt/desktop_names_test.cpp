// The program's windows belong to its desktop entry: the start-up names the application as the
// entry's StartupWMClass (the class of WM_CLASS on X11) and gives the entry's id as the desktop
// file name (the app id on Wayland).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/common/run_cli.h"

#ifndef DESKTOP_NAMES_RUN_PATH
#error "DESKTOP_NAMES_RUN_PATH must name the desktop_names_run executable"
#endif
#ifndef PLOTAN_DESKTOP_ENTRY
#error "PLOTAN_DESKTOP_ENTRY must name the program's desktop entry"
#endif

namespace {

// The value of key in the desktop entry at path, or "(none)".
std::string EntryValue(const std::string &path, const std::string &key)
{
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
        if (line.rfind(key + "=", 0) == 0)
            return line.substr(key.size() + 1);
    return "(none)";
}

TEST(DesktopNames, TheStartUpNamesTheWindowsAsTheDesktopEntryDoes)
{
    const std::filesystem::path entry = PLOTAN_DESKTOP_ENTRY;
    const testutil::CliResult r = testutil::RunCli(DESKTOP_NAMES_RUN_PATH, {});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, EntryValue(entry, "StartupWMClass") + "\n" + entry.stem().string() + "\n");
}

} // namespace

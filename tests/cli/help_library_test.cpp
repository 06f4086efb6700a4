// plotan-cli help-library: the path of the help library it finds, or the folders it searched.
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

// The XDG data folders for the child processes, restored afterwards.
class HelpLibraryCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-cli-help");
        ASSERT_FALSE(dir_.empty());
        const char *saved = std::getenv("XDG_DATA_DIRS");
        // Copied before setenv, which may invalidate the pointer from getenv. The optional keeps
        // an unset variable apart from an empty one.
        saved_ = saved ? std::optional<std::string>(saved) : std::nullopt;
        // The child inherits this environment, so dir_ is the only XDG data folder it sees.
        setenv("XDG_DATA_DIRS", dir_.c_str(), 1);
    }
    void TearDown() override
    {
        if (saved_)
            setenv("XDG_DATA_DIRS", saved_->c_str(), 1);
        else
            unsetenv("XDG_DATA_DIRS");
        std::filesystem::remove_all(dir_);
    }
    std::string dir_;
    std::optional<std::string> saved_;
};

TEST_F(HelpLibraryCli, PrintsWhereTheLibraryIsFound)
{
    // The library is expected in the subfolder plotan of a data folder, not in the data folder
    // itself.
    std::filesystem::create_directory(dir_ + "/plotan");
    std::ofstream(dir_ + "/plotan/Plotan.HLP") << "@panel 8 1 Programm\n";
    const testutil::CliResult r = testutil::RunCli(PLOTAN_CLI_PATH, {"help-library"});
    EXPECT_EQ(r.out, dir_ + "/plotan/Plotan.HLP\n");
    EXPECT_EQ(r.status, 0);
}

TEST_F(HelpLibraryCli, NowhereListsTheFoldersSearched)
{
    // Needs the first two folders to hold no Plotan.HLP. The message lists them in order: the
    // program's own folder, share/plotan beside it, then the XDG folder. For a program in /b/bin
    // these are /b/bin and /b/share/plotan, followed by dir_/plotan.
    const testutil::CliResult r = testutil::RunCli(PLOTAN_CLI_PATH, {"help-library"});
    const std::string cliFolder = std::filesystem::path(PLOTAN_CLI_PATH).parent_path().string();
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err,
        "plotan-cli help-library: Plotan.HLP is in none of:\n  " + cliFolder + "\n  " +
            (std::filesystem::path(cliFolder).parent_path() / "share/plotan").string() + "\n  " +
            dir_ + "/plotan\n");
    EXPECT_EQ(r.status, 1);
    // The command takes no arguments, so an extra one is a usage error.
    EXPECT_EQ(testutil::RunCli(PLOTAN_CLI_PATH, {"help-library", "x"}).status, 2);
}

} // namespace

// plotan-cli export, run as a program: the files it writes and its exit codes.
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#ifndef PLOTAN_CLI_PATH
#error "PLOTAN_CLI_PATH must name the plotan-cli executable"
#endif

namespace {

using testutil::CrlfLines;
using testutil::ReadFile;

// A fixed time makes the header predictable. Its parts have no leading zeros except the
// hundredths, 07.
const char *const kTime = "7.3.1996 9:5:3.07";

// Gives each test a folder of its own, in which the program runs, so that output files of
// different tests cannot meet.
class ExportCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes googletest skip the test body, so nothing runs without a
        // folder.
        dir_ = testutil::MakeTempDir("plotan-cli-export");
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Runs plotan-cli export with args in dir_; returns the exit code.
    int Run(const std::vector<std::string> &args)
    {
        std::vector<std::string> all {"export"};
        all.insert(all.end(), args.begin(), args.end());
        // The child works in dir_, so a relative name such as F.DAT ends up there and is removed
        // with the folder.
        const testutil::CliResult r = testutil::RunCli(PLOTAN_CLI_PATH, all, dir_);
        stderr_ = r.err;
        return r.status;
    }
    // The header lines for kTime. file must be the full path, because the program writes that even
    // when -o was relative. The hundredths 07 appear padded with a blank, as "3, 7".
    std::string Header(const std::string &file) const
    {
        return CrlfLines({file, "erstellt von : ny Plotan - Plotan", "erstellt am  : 7.3.1996",
            "Zeit         : 9:5:3, 7", ""});
    }

    std::string dir_;
    // Standard error of the latest Run, overwritten by the next one; the tests add it to their
    // failure messages.
    std::string stderr_;
};

TEST_F(ExportCli, StandardWorkedExample)
{
    // Three points from -1 to 1 lie (1 - (-1)) / (3 - 1) = 1 apart, which gives the rows for -1, 0
    // and 1.
    const std::string file = dir_ + "/TEST.DAT";
    ASSERT_EQ(Run({"--f", "x*x", "--xmin", "-1", "--xmax", "1", "--count", "3", "--time", kTime,
                  "-o", file}),
        0)
        << stderr_;
    EXPECT_EQ(ReadFile(file),
        Header(file) +
            CrlfLines({"Funktion:", "f: x |---> f(x)", "f(x) = x*x", "", "x-Definitionsbereich",
                "-1.00000;1.00000", "", "x;f(x)", "-1.00000;1.00000", "0.00000;0.00000",
                "1.00000;1.00000"}));
}

TEST_F(ExportCli, FamilyWithChangedSeparatorAndRelativeName)
{
    // The family has one column per t value: 1 to 2 in steps of 1 gives two. The separator also
    // replaces the semicolon in the line of the definition range, not just in the table.
    ASSERT_EQ(Run({"--f", "t*x", "--xmin", "0", "--xmax", "1", "--tmin", "1", "--tmax", "2",
                  "--tstep", "1", "--count", "2", "--sep", ",", "--time", kTime, "-o", "F.DAT"}),
        0)
        << stderr_;
    // canonical resolves symbolic links in the temporary folder's path, since the header shows the
    // resolved folder in front of the relative name.
    const std::string full = std::filesystem::canonical(dir_).string() + "/F.DAT";
    EXPECT_EQ(ReadFile(dir_ + "/F.DAT"),
        Header(full) +
            CrlfLines({"Funktion:", "f: x |---> f(x)", "f(x) = t*x", "", "x-Definitionsbereich",
                "0.00000,1.00000", "", "x,f(x,t = 1.00000),f(x,t = 2.00000)",
                "0.00000,0.00000,0.00000", "1.00000,1.00000,2.00000"}));
}

TEST_F(ExportCli, ParametricWorkedExample)
{
    // The rows follow --tstep, so no --count is needed: 0 to 1 in steps of 0.5 gives t = 0, 0.5
    // and 1.
    const std::string file = dir_ + "/P.DAT";
    ASSERT_EQ(Run({"--param", "--f", "cos(t)", "--yt", "sin(t)", "--tmin", "0", "--tmax", "1",
                  "--tstep", "0.5", "--time", kTime, "-o", file}),
        0)
        << stderr_;
    EXPECT_EQ(ReadFile(file),
        Header(file) +
            CrlfLines({"Funktion:", "x: t |---> x(t)", "y: t |---> y(t)", "x(t) = cos(t)",
                "y(t) = sin(t)", "", "t-Definitionsbereich", "0.00000;1.00000",
                "Schrittweite:", "0.50000", "", "t;x(t);y(t)", "0.00000;1.00000;0.00000",
                "0.50000;0.87758;0.47943", "1.00000;0.54030;0.84147"}));
}

TEST_F(ExportCli, ParametricPointErrorRow)
{
    // A fault at one point does not end a parametric export. The message takes the place of both
    // ordinates in that row, the row for t = 1 still follows, and the exit code stays 0.
    const std::string file = dir_ + "/E.DAT";
    ASSERT_EQ(Run({"--param", "--f", "1/t", "--yt", "t", "--tmin", "-1", "--tmax", "1", "--tstep",
                  "1", "--time", kTime, "-o", file}),
        0)
        << stderr_;
    std::string text = ReadFile(file);
    std::string tail = CrlfLines({"t;x(t);y(t)", "-1.00000;-1.00000;-1.00000",
        "0.00000;Fehler 107: Teilen durch 0 (Zeichen 3)", "1.00000;1.00000;1.00000"});
    // Must be fatal: with a text shorter than tail the unsigned difference below would wrap around
    // and substr would throw.
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

// Each failed point's row names the position of its own fault: x(t) fails at t = -1, y(t) at 1.
TEST_F(ExportCli, ParametricErrorRowsAtTheirOwnPositions)
{
    // At t = -1 the root fails, so the valid y(t) = 1/(-2) is not written either. At t = 0 both
    // work, giving 0 and 1/(-1) = -1. At t = 1 the root is fine but the divisor is 0, and position
    // 3 counts within the text of y(t).
    const std::string file = dir_ + "/P.DAT";
    ASSERT_EQ(Run({"--param", "--f", "sqrt(t)", "--yt", "1/(t-1)", "--tmin", "-1", "--tmax", "1",
                  "--tstep", "1", "--time", kTime, "-o", file}),
        0)
        << stderr_;
    std::string text = ReadFile(file);
    std::string tail =
        CrlfLines({"t;x(t);y(t)", "-1.00000;Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)",
            "0.00000;0.00000;-1.00000", "1.00000;Fehler 107: Teilen durch 0 (Zeichen 3)"});
    ASSERT_GE(text.size(), tail.size());
    EXPECT_EQ(text.substr(text.size() - tail.size()), tail);
}

TEST_F(ExportCli, CalculationErrorEndsTheFileAndExitsOne)
{
    // Unlike a fault at a single point, an unknown variable stops the calculation. The file still
    // exists with its header and range, and the message stands where the table would begin.
    // Without --xmin and --xmax the range is -6 to 6. The message names the variable in upper
    // case, while the formula line keeps the text as typed.
    const std::string file = dir_ + "/C.DAT";
    EXPECT_EQ(Run({"--f", "x+y", "--time", kTime, "-o", file}), 1);
    EXPECT_EQ(ReadFile(file),
        Header(file) +
            CrlfLines({"Funktion:", "f: x |---> f(x)", "f(x) = x+y", "", "x-Definitionsbereich",
                "-6.00000;6.00000", "", "Fehler 101: Variable nicht gefunden: \"Y\""}));
}

// Arguments after "export" that must be refused before an output file is created.
struct BadCase {
    const char *name;
    std::vector<std::string> args;
};

class ExportCliBad : public ExportCli, public ::testing::WithParamInterface<BadCase> { };

TEST_P(ExportCliBad, ExitsTwoAndWritesNothing)
{
    std::vector<std::string> args = GetParam().args;
    EXPECT_EQ(Run(args), 2);
    // The rows that name an output use OUT.DAT, relative to dir_, so this path would show a file
    // created too early. The NoOutput row names none and is about the exit code and the message.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/OUT.DAT"));
    EXPECT_NE(stderr_, "");
}

// Each row has one fault and is otherwise usable, so that the refusal can only come from that
// fault. A new row with an output must also call it OUT.DAT, or the check for a missing file loses
// its meaning.
INSTANTIATE_TEST_SUITE_P(Table, ExportCliBad,
    ::testing::Values(BadCase {"CountBelowTwo", {"--count", "1", "-o", "OUT.DAT"}},
        BadCase {"CountAboveRange", {"--count", "32769", "-o", "OUT.DAT"}},
        BadCase {"CountNotANumber", {"--count", "12a", "-o", "OUT.DAT"}},
        BadCase {"EmptySeparator", {"--sep", "", "-o", "OUT.DAT"}},
        BadCase {"TwoCharacterSeparator", {"--sep", ";;", "-o", "OUT.DAT"}},
        BadCase {"TimeWithoutHundredths", {"--time", "7.3.1996 9:5:3", "-o", "OUT.DAT"}},
        BadCase {"MonthOutOfRange", {"--time", "7.13.1996 9:5:3.07", "-o", "OUT.DAT"}},
        BadCase {"NoOutput", {"--f", "x"}},
        BadCase {"UnknownOption", {"--colour", "red", "-o", "OUT.DAT"}},
        BadCase {"BadRangeNumber", {"--xmin", "1,5", "-o", "OUT.DAT"}},
        BadCase {"RangeOutOfOrder", {"--xmin", "2", "--xmax", "1", "-o", "OUT.DAT"}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST_F(ExportCli, FullDeviceIsReportedAndExitsOne)
{
    // On Linux /dev/full can be opened, but writing to it fails as on a full disk. This reaches
    // the error of the writing, not that of the creation.
    EXPECT_EQ(Run({"--time", kTime, "-o", "/dev/full"}), 1);
    EXPECT_NE(stderr_.find("Datei kann nicht vollständig geschrieben werden: /dev/full."),
        std::string::npos)
        << stderr_;
}

TEST_F(ExportCli, FolderThatIsAFileLeavesTheFileAlone)
{
    // The temporary stream closes at the end of this statement, so "keep" is on disk before the
    // program starts.
    std::ofstream(dir_ + "/plain", std::ios::binary) << "keep";
    // A regular file stands where the path needs a folder, so creating the output fails with
    // status 1.
    EXPECT_EQ(Run({"--time", kTime, "-o", "plain/OUT.DAT"}), 1);
    EXPECT_EQ(ReadFile(dir_ + "/plain"), "keep");
    EXPECT_NE(stderr_.find("Daten auslagern - Fehler: Datei kann nicht angelegt werden: "),
        std::string::npos)
        << stderr_;
}

} // namespace

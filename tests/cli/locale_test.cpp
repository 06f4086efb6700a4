// plotan-cli under the German locale of the program's users: every command writes the same bytes
// as under the C locale, a point as the decimal separator included.
#include "tests/common/files.h"
#include "tests/common/locale.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// Runs each command twice, under the C locale and under the German one, and demands the same
// standard output and the same file bytes. A helper performs one run under a given locale and
// collects the result with the file it wrote. The test first makes sure that the German locale can
// be had and saves a plot file that one case reads back. Each case also names a text that the C
// run must contain, so that two empty or unrelated outputs cannot pass as equal.
struct Output {
    testutil::CliResult run;
    std::string file; // the bytes of the file the command wrote, if any
};

Output RunUnder(const char *locale, std::vector<std::string> args, const std::string &file)
{
    // A named object, so it lasts until the function returns and covers the run below.
    const testutil::ScopedLocaleEnvironment environment(locale);
    // A file left by the previous run must not be taken for this one's. With an empty name the
    // call fails, and its result is ignored.
    std::remove(file.c_str());
    if (!file.empty()) {
        args.push_back("-o");
        args.push_back(file);
    }
    // Braced initializers are evaluated from left to right, so the command has ended before its
    // file is read.
    Output o {
        testutil::RunCli(PLOTAN_CLI_PATH, args), file.empty() ? "" : testutil::ReadFile(file)};
    if (!file.empty())
        std::remove(file.c_str());
    return o;
}

struct LocaleCase {
    const char *name;
    std::vector<std::string> args;
    const char *file;  // output file name in the temporary folder, or "" for standard output
    const char *shown; // a number text the output holds
};

TEST(CliLocale, EveryCommandKeepsThePointUnderTheGermanLocale)
{
    ASSERT_TRUE(testutil::ScopedGermanLocale().Active()) << testutil::kGermanLocaleMissing;
    const std::string dir = testutil::MakeTempDir("plotan-cli-locale") + "/";
    // The slash is already appended, so a folder that could not be made shows up as "/" and not as
    // an empty string.
    ASSERT_NE(dir, "/");
    const std::string plot = dir + "k.plotan";
    ASSERT_EQ(testutil::RunCli(PLOTAN_CLI_PATH,
                  {"save-plot", "--xmin", "-0.5", "--set", "ScaleMode=1", "--set", "StepX=0.25",
                      "-o", plot})
                  .status,
        0);
    const LocaleCase cases[] = {
        {"eval", {"eval", "x/4", "x=1.5"}, "", "0.375\n"},
        {"zeros", {"zeros", "--f", "x-0.25", "--xmin", "-1.5", "--xmax", "1.5"}, "", "x = 0.25"},
        {"errors", {"errors", "--f", "1/(x+6)"}, "", "x = -6.00"},
        {"intersections", {"intersections", "--f", "x*x", "--also", "0.25", "--refine"}, "",
            "x = 0.5; y = 0.25"},
        {"integral", {"integral", "--f", "x", "--from", "0", "--to", "0.5"}, "",
            "Integral = 0.125\n"},
        {"render svg", {"render", "--size", "400x300"}, "g.svg", ">-6.00<"},
        {"render png", {"render", "--size", "400x300", "--set", "Decimals=3"}, "g.png", "PNG"},
        {"export",
            {"export", "--f", "x/3", "--xmin", "-0.5", "--count", "3", "--time",
                "7.3.1996 9:5:3.07"},
            "e.dat", "-0.50000"},
        {"save-plot", {"save-plot", "--xmin", "-0.5", "--set", "StepY=0.25"}, "p.plotan",
            "\"stepY\": 0.25,"},
        {"render --plot", {"render", "--plot", plot, "--size", "400x300"}, "g.svg", ">-0.50<"},
    };
    for (const LocaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = *c.file ? dir + c.file : "";
        const Output plain = RunUnder("C", c.args, file);
        const Output german = RunUnder(testutil::kGermanLocale, c.args, file);
        EXPECT_EQ(plain.run.status, 0) << plain.run.err;
        EXPECT_EQ(german.run.status, 0) << german.run.err;
        const std::string &shown = file.empty() ? plain.run.out : plain.file;
        EXPECT_NE(shown.find(c.shown), std::string::npos) << shown;
        EXPECT_EQ(german.run.out, plain.run.out);
        // Compares inside EXPECT_TRUE so that a mismatch does not print whole pictures.
        EXPECT_TRUE(german.file == plain.file) << "the files differ";
    }
    std::filesystem::remove_all(dir);
}

} // namespace

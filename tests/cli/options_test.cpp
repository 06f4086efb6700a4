// plotan-cli's command line: --version, the forms of an option's value, "--", the usage errors of
// the option reader, and "-o -", which writes the bytes of the file to standard output.
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#ifndef PLOTAN_CLI_PATH
#error "PLOTAN_CLI_PATH must name the plotan-cli executable"
#endif
#ifndef PLOTAN_VERSION
#error "PLOTAN_VERSION must name the project's version"
#endif

namespace {

using testutil::CliResult;

// Checks how plotan-cli reads its command line by running the executable and comparing exit
// status, standard output and standard error. Most tests walk a local table of cases, and where
// files are involved they work in a temporary folder that serves as the program's working
// directory, so cases can use bare file names. Two tests compare pairs of runs that must agree:
// separate against joined option values, and a file against standard output. Failing writes need a
// shell, which redirects the program's output while its exit code travels on another descriptor.
CliResult RunCli(const std::vector<std::string> &args, const std::string &dir = std::string())
{
    return testutil::RunCli(PLOTAN_CLI_PATH, args, dir);
}

// Runs plotan-cli with args through the shell, its standard output redirected as redirect says
// ("> /dev/full", "| true"); the result's standard output holds its exit code.
CliResult RunRedirected(const std::vector<std::string> &args, const std::string &redirect)
{
    // Descriptor 3 is a copy of the captured standard output, made before the redirection. The
    // redirection applies to the braces only, so the program writes to the device or pipe while
    // echo sends its exit code through descriptor 3. The executable's path becomes $0 and the
    // arguments "$@", whose quotes keep a text such as X*X from being split or expanded by the
    // shell.
    std::vector<std::string> all {
        "-c", "exec 3>&1; { \"$0\" \"$@\"; echo $? >&3; } " + redirect, PLOTAN_CLI_PATH};
    all.insert(all.end(), args.begin(), args.end());
    return testutil::RunCli("/bin/sh", all);
}

TEST(CliCommandLine, VersionOnStandardOutput)
{
    const CliResult r = RunCli({"--version"});
    EXPECT_EQ(r.status, 0);
    // The number comes from the build's PLOTAN_VERSION, so a new version needs no change here.
    EXPECT_EQ(r.out, std::string("plotan-cli ") + PLOTAN_VERSION + "\n");
    EXPECT_EQ(r.err, "");
}

// A value joined to its option by "=" (or to -o) is the same option as one that follows it.
TEST(CliCommandLine, JoinedValuesAreTheSameOptions)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-joined");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char *name;
        std::vector<std::string> apart, joined;
        const char *picture; // the file both write, "" for none
    };
    // Only the first "=" separates name and value: --set=AxesColor=Rot hands over AxesColor=Rot.
    // Joined to -o, "-" still means standard output, and a negative number needs no special form
    // in either spelling.
    const Case cases[] = {
        {"a negative number", {"zeros", "--f", "X*X-1", "--xmin", "-2", "--xmax", "3"},
            {"zeros", "--f=X*X-1", "--xmin=-2", "--xmax=3"}, ""},
        {"a setting holds its own \"=\"",
            {"render", "--set", "AxesColor=Rot", "--size", "30x20", "-o", "a.png"},
            {"render", "--set=AxesColor=Rot", "--size=30x20", "-oa.png"}, "a.png"},
        {"the export's options",
            {"export", "--sep", ",", "--count", "3", "--time", "7.3.1996 9:5:3.07", "-o", "-"},
            {"export", "--sep=,", "--count=3", "--time=7.3.1996 9:5:3.07", "-o-"}, ""},
        {"the integral's bounds", {"integral", "--f", "X", "--from", "0", "--to", "2"},
            {"integral", "--f=X", "--from=0", "--to=2"}, ""},
        {"a kept function", {"intersections", "--f", "X*X", "--also", "X+2", "--refine"},
            {"intersections", "--f=X*X", "--also=X+2", "--refine"}, ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult apart = RunCli(c.apart, dir);
        std::string apartFile;
        if (*c.picture) {
            apartFile = testutil::ReadFile(dir + "/" + c.picture);
            // Both runs write the same name, so the first file is read and removed. The second run
            // then has to create its own.
            std::filesystem::remove(dir + "/" + c.picture);
        }
        const CliResult joined = RunCli(c.joined, dir);
        EXPECT_EQ(apart.status, 0) << apart.err;
        EXPECT_EQ(joined.status, 0) << joined.err;
        EXPECT_EQ(joined.out, apart.out);
        // Without a picture, standard output is all there is to compare, and it must not be empty
        // in both runs.
        EXPECT_FALSE(apart.out.empty() && !*c.picture);
        EXPECT_EQ(joined.err, apart.err);
        if (*c.picture) {
            EXPECT_GT(apartFile.size(), 100u);
            EXPECT_EQ(testutil::ReadFile(dir + "/" + c.picture), apartFile);
        }
    }
    std::filesystem::remove_all(dir);
}

// After "--" every argument is an operand, also one that looks like an option; the plot
// commands take no operand.
TEST(CliCommandLine, DoubleDashEndsTheOptions)
{
    struct Case {
        const char *name;
        std::vector<std::string> args;
        int status;
        const char *out;
        const char *err; // the first line of standard error
    };
    // Only the first "--" ends the options; a second one is an operand, here a text that fails at
    // character 2. Straight after --f it is that option's value, so the run fails with 1 for a bad
    // function and not with 2 for bad usage. eval also takes -X as its text without "--", and X=2
    // then gives -2.
    const Case cases[] = {
        {"parse a text that starts with a dash", {"parse", "--", "-X"}, 0,
            "Fehler 0: Kein Fehler\n", ""},
        {"parse the text \"--\"", {"parse", "--", "--"}, 1,
            "Fehler 108: Zahlenwert erwartet (Zeichen 2)\n", ""},
        {"eval", {"eval", "--", "-X", "X=2"}, 0, "-2\n", ""},
        {"a negative text without \"--\"", {"eval", "-X", "X=2"}, 0, "-2\n", ""},
        {"an option after \"--\"", {"zeros", "--", "--f", "X"}, 2, "",
            "plotan-cli zeros: unexpected argument: --f"},
        {"the options before it are read", {"zeros", "--f", "X*X-1", "--"}, 0,
            "2 Nullstellen\nNr. 1: x = -1.00;\nNr. 2: x = 1.00;\n", ""},
        {"\"--\" as a value", {"zeros", "--f", "--"}, 1, "", "Fehler: Fehler 108"},
        {"help-library takes no operand", {"help-library", "--", "x"}, 2, "",
            "plotan-cli help-library: no arguments expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, c.out);
        // Compares only as many characters as err holds, so "Fehler: Fehler 108" matches the start
        // of a longer message.
        EXPECT_EQ(r.err.substr(0, std::string(c.err).size()), c.err) << r.err;
    }
}

// Every usage error: the message, the command's usage, exit code 2, nothing written.
TEST(CliCommandLine, BadOptions)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-bad-options");
    ASSERT_FALSE(dir.empty());
    struct Case {
        const char *name;
        std::vector<std::string> args;
        std::string err; // the first line of standard error
    };
    // The wording depends on what follows the option. "--xmi 1" and "--xmi=1" are called unknown,
    // while an unknown name in last place gets the message that also covers a missing value.
    // "--sep=" does carry a value, an empty one, so it fails the check for exactly one character
    // and not the check for a missing value.
    const Case cases[] = {
        {"an abbreviated name", {"zeros", "--xmi", "1"}, "plotan-cli zeros: unknown option: --xmi"},
        {"an abbreviated name with its value", {"zeros", "--xmi=1"},
            "plotan-cli zeros: unknown option: --xmi"},
        {"an unknown option last", {"zeros", "--bogus"},
            "plotan-cli zeros: missing value or unknown option: --bogus"},
        {"an unknown letter", {"render", "-x", "1"}, "plotan-cli render: unknown option: -x"},
        {"a value for a flag", {"zeros", "--param=1"},
            "plotan-cli zeros: option --param takes no value"},
        {"an operand", {"zeros", "X*X"}, "plotan-cli zeros: unexpected argument: X*X"},
        {"-o without its value", {"render", "--size", "20x20", "-o"},
            "plotan-cli render: missing value or unknown option: -o"},
        {"an export option without its value", {"export", "--sep"},
            "plotan-cli export: option --sep needs a value"},
        {"an empty joined value", {"export", "--sep=", "-o", "x.dat"},
            "plotan-cli export: --sep takes exactly one character"},
        {"a refused option with a joined value", {"integral", "--samples=5"},
            "plotan-cli integral: the integral takes no sample count"},
        {"render to standard output needs its format", {"render", "--size", "20x20", "-o", "-"},
            "plotan-cli render: -o - needs --format png or --format svg"},
        {"an unknown format", {"render", "--size", "20x20", "--format", "gif", "-o", "-"},
            "plotan-cli render: --format takes png or svg"},
        {"a format the file name contradicts",
            {"render", "--size", "20x20", "--format", "svg", "-o", "a.png"},
            "plotan-cli render: --format svg does not match a.png"},
        {"a plot file without its name", {"save-plot", "--also", "X"},
            "plotan-cli save-plot: -o FILE is required"},
        {"an unknown output target", {"save-plot", "--output", "printer", "-o", "p.plotan"},
            "plotan-cli save-plot: --output takes window or fullscreen"},
        {"a plot file holds no sample count", {"save-plot", "--samples", "10", "-o", "p.plotan"},
            "plotan-cli save-plot: a plot file holds no sample count"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = RunCli(c.args, dir);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), c.err);
        // The leading newline demands that the usage starts on a line of its own after the
        // message.
        EXPECT_NE(r.err.find("\nUsage: plotan-cli "), std::string::npos);
    }
    // Several refused commands name an output file, such as a.png or p.plotan. One look after the
    // loop covers them all.
    EXPECT_EQ(testutil::FolderEntries(dir), "");
    std::filesystem::remove_all(dir);
}

// -o - writes exactly the bytes of the file -o FILE writes; the export names "-" in its first
// line, where the file holds its full path.
TEST(CliCommandLine, StandardOutputHoldsTheFilesBytes)
{
    const std::string dir = testutil::MakeTempDir("plotan-cli-stdout");
    ASSERT_FALSE(dir.empty());
    // Links in the folder's path are resolved here, because the export writes the full path into
    // its first line and the expectation has to match it byte for byte.
    const std::string full = std::filesystem::canonical(dir).string();
    // Combines a family, a derivative and a kept function, so both picture formats are compared on
    // more than a single curve.
    const std::vector<std::string> picture {"render", "--f", "SIN(T*X)", "--tmin", "1", "--tmax",
        "3", "--deriv", "1", "--also", "X/2", "--size", "160x120"};
    struct Case {
        const char *name;
        std::vector<std::string> args; // before "-o"
        const char *file;
        // Only the run to standard output needs it, since a file's format follows from its name.
        std::vector<std::string> format; // after "-o -"
        std::string firstLineOfFile;     // "" for a picture
    };
    // The fixed time keeps the two exports from differing by the moment they ran. On a range
    // symmetric about 0, an odd count puts the middle sample on the pole of 1/X, which gives the
    // error line.
    const std::vector<std::string> data {
        "export", "--f", "1/X", "--count", "7", "--sep", ";", "--time", "24.12.2026 18:00:00.00"};
    const Case cases[] = {
        {"render PNG", picture, "g.png", {"--format", "png"}, ""},
        {"render SVG", picture, "g.svg", {"--format", "svg"}, ""},
        {"export, the error line included", data, "w.dat", {}, full + "/w.dat\r\n"},
        {"parametric export", {"export", "--param", "--count", "5", "--time", "1.1.2000 0:0:0.00"},
            "p.dat", {}, full + "/p.dat\r\n"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> toFile = c.args, toOutput = c.args;
        toFile.insert(toFile.end(), {"-o", c.file});
        toOutput.insert(toOutput.end(), {"-o", "-"});
        toOutput.insert(toOutput.end(), c.format.begin(), c.format.end());
        const CliResult written = RunCli(toFile, dir);
        const CliResult shown = RunCli(toOutput, dir);
        EXPECT_EQ(shown.status, written.status);
        EXPECT_EQ(shown.err, written.err);
        EXPECT_EQ(written.out, "");
        std::string bytes = testutil::ReadFile(dir + "/" + c.file);
        // Stops the case when the file is missing or nearly empty, before its first line is
        // examined.
        ASSERT_GT(bytes.size(), 100u);
        if (!c.firstLineOfFile.empty()) {
            // Fatal, because the replacement below cuts off exactly this many characters and would
            // damage the data if the line were different.
            ASSERT_EQ(bytes.substr(0, c.firstLineOfFile.size()), c.firstLineOfFile);
            // Turns the file's bytes into what standard output must hold: the path in the first
            // line becomes "-", and the line end stays \r\n.
            bytes.replace(0, c.firstLineOfFile.size(), "-\r\n");
        }
        EXPECT_EQ(shown.out, bytes);
        std::filesystem::remove(dir + "/" + c.file);
    }
    // The named files are already removed, so anything left is a stray, for example a file
    // actually called "-".
    EXPECT_EQ(testutil::FolderEntries(dir), "");
    std::filesystem::remove_all(dir);
}

// A write to standard output that fails (a full device, a reader that is gone before the file
// is written: it is larger than a pipe holds) prints the writer's message and exits 1.
TEST(CliCommandLine, AFailingStandardOutputIsReported)
{
    // The two escaped bytes are the UTF-8 form of "ä". The "n" after them is no hexadecimal digit,
    // so the escape ends there. The "-" before the full stop is the output name as given to -o;
    // the text in front of the message depends on the command and is added in each case.
    const std::string incomplete = "Datei kann nicht vollst\xC3\xA4ndig geschrieben werden: -.\n";
    struct Case {
        const char *name;
        std::vector<std::string> args;
        // Becomes part of the shell's command text unquoted, so it can be a redirection or a pipe.
        const char *redirect;
        std::string err;
    };
    // Writing to /dev/full fails for lack of space, so even the small 40x30 picture triggers the
    // error there. The pipe case asks for 30000 points so that the output cannot simply wait in
    // the pipe's buffer.
    const Case cases[] = {
        {"render to a full device", {"render", "--size", "40x30", "--format", "png", "-o", "-"},
            "> /dev/full", "Fehler: " + incomplete},
        {"export to a full device", {"export", "-o", "-"}, "> /dev/full",
            "Daten auslagern - Fehler: " + incomplete},
        {"save-plot to a full device", {"save-plot", "-o", "-"}, "> /dev/full",
            "Fehler: " + incomplete},
        {"export to a reader that is gone",
            {"export", "--f", "SIN(X)", "--count", "30000", "-o", "-"}, "| true",
            "Daten auslagern - Fehler: " + incomplete},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = RunRedirected(c.args, c.redirect);
        // An ordinary exit is required in the pipe case as well: had the broken pipe's signal
        // ended the program, the shell would report a number above 128.
        EXPECT_EQ(r.out, "1\n"); // the program's exit code
        EXPECT_EQ(r.err, c.err);
    }
}

} // namespace

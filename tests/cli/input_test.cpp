// plotan-cli's arguments, the same in every command: texts the program cannot hold, the settings
// by the settings notebook's rules, the cause the point budget names, ranges wider than the
// largest double, and nothing printed but the command's own output.
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#ifndef PLOTAN_CLI_PATH
#error "PLOTAN_CLI_PATH must name the plotan-cli executable"
#endif

namespace {

using testutil::CliResult;

// Each test gets its own temporary folder and runs plotan-cli with that folder as the third
// argument of RunCli. Output names such as out.dat are relative, and the tests look for the files
// under dir_, so the two must stay the same folder.
class CliInput : public ::testing::Test {
protected:
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-cli-input");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no command runs without
        // a folder; TearDown still follows.
        ASSERT_FALSE(dir_.empty());
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }
    CliResult Run(const std::vector<std::string> &args)
    {
        return testutil::RunCli(PLOTAN_CLI_PATH, args, dir_);
    }
    // The arguments of command with the function text option set to text; render and export
    // get an output file.
    static std::vector<std::string> With(
        const std::string &command, const std::string &option, const std::string &text)
    {
        // parse and eval take the text as a plain argument, so option is dropped for them. Callers
        // that check messages must expect TEXT there instead of the option's name.
        if (command == "parse" || command == "eval")
            return {command, text};
        std::vector<std::string> args {command, option, text};
        // --yt is a text of a parametric curve, so --param goes in right behind the command:
        // render, --param, --yt, text.
        if (option == "--yt")
            args.insert(args.begin() + 1, "--param");
        // The output arguments come last, so the option under test keeps its place behind the
        // command. The picture is tiny to keep the many runs short.
        if (command == "render")
            args.insert(args.end(), {"--size", "20x20", "-o", "out.png"});
        if (command == "export")
            args.insert(args.end(), {"-o", "out.dat"});
        return args;
    }
    std::string dir_;
};

const char *const kCommands[] = {"parse", "eval", "zeros", "extrema", "inflection", "errors",
    "intersections", "render", "integral", "export"};

// The commands that keep functions (--also).
const char *const kKeepingCommands[] = {"intersections", "render"};

// A sum of length characters that parses: "x+x+...+x", or "-x+x+...+x" for an even length.
std::string Sum(std::size_t length)
{
    // The start has the same parity as length and every round adds two characters, so the loop
    // ends exactly on length: Sum(5) is "x+x+x", Sum(4) is "-x+x". length must be at least 1,
    // since 0 would still give "-x".
    std::string s = length % 2 ? "x" : "-x";
    while (s.size() < length)
        s += "+x";
    return s;
}

// Every command has to refuse the same texts with the same words, exit code 2 and an empty
// standard output. A command that takes a function text belongs in kCommands to be covered here.
TEST_F(CliInput, TextsTheProgramCannotHoldAreUsageErrors)
{
    struct Case {
        const char *name;
        std::string text;
        const char *why;
    };
    // Positions and lengths count characters, not UTF-8 bytes: in "\xC3\xA4+\t1" the tab is the
    // fourth byte but character 3. Likewise the umlaut before Sum(254) makes 255 characters out of
    // 256 bytes. Where a text holds two control characters, the first one is reported.
    const Case cases[] = {
        {"outside the code page", "x+\xCF\x80",
            " holds a character outside code page 850 (character 3)"},
        {"not UTF-8", "x+\xFF", " holds a character outside code page 850 (character 3)"},
        {"a line break", "X\n+1", " holds a control character (character 2)"},
        {"a tab after an umlaut", "\xC3\xA4+\t1", " holds a control character (character 3)"},
        {"a carriage return at the end", "x\r", " holds a control character (character 2)"},
        {"the first control character", "x+\x01+\x1F", " holds a control character (character 3)"},
        {"delete", "x\x7F", " holds a control character (character 2)"},
        {"escape", "\x1B[31mx", " holds a control character (character 1)"},
        {"255 characters", Sum(255), " is longer than 254 characters (255)"},
        {"an umlaut counts once", "\xC3\xA4" + Sum(254), " is longer than 254 characters (255)"},
    };
    for (const char *command : kCommands) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(command) + ": " + c.name);
            // These two commands name their argument TEXT in the message, because With passes them
            // no option.
            const bool engine = std::string(command) == "parse" || std::string(command) == "eval";
            const CliResult r = Run(With(command, "--f", c.text));
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            // Only the first line of standard error is compared; what follows the message is left
            // open here.
            const std::string first = r.err.substr(0, r.err.find('\n'));
            EXPECT_EQ(first,
                "plotan-cli " + std::string(command) + ": " + (engine ? "TEXT" : "--f") + c.why);
        }
    }
    for (const char *command : kKeepingCommands) {
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(command) + " --also: " + c.name);
            std::vector<std::string> args = With(command, "--also", "x");
            // The text under test is a second --also behind a valid first one, so the check has to
            // reach repeated options and not just the first.
            args.insert(args.end(), {"--also", c.text});
            const CliResult r = Run(args);
            EXPECT_EQ(r.status, 2);
            EXPECT_EQ(r.out, "");
            EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
                "plotan-cli " + std::string(command) + ": --also" + c.why);
        }
    }
    // The euro sign is three bytes in UTF-8 but one character, and code page 850 has none, hence
    // character 1.
    for (const char *command : {"render", "export"}) {
        SCOPED_TRACE(command);
        const CliResult r = Run(With(command, "--yt", "\xE2\x82\xAC"));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "plotan-cli " + std::string(command) +
                ": --yt holds a character outside code page 850 (character 1)");
    }
    for (const char *command : {"render", "export"}) {
        SCOPED_TRACE(command);
        // A valid "t" stands before the line break, so the reported position must be 2.
        const CliResult r = Run(With(command, "--yt", "t\n"));
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "plotan-cli " + std::string(command) +
                ": --yt holds a control character (character 2)");
    }
    const CliResult sep = Run({"export", "--sep", "\xE2\x82\xAC", "-o", "out.dat"});
    EXPECT_EQ(sep.status, 2);
    EXPECT_EQ(sep.err.substr(0, sep.err.find('\n')),
        "plotan-cli export: --sep holds a character outside code page 850 (character 1)");
    // The separator follows the rule of the function texts, so even a tab is refused as a control
    // character.
    for (const char *separator : {"\t", "\n", "\x7F"}) {
        // PrintToString writes the control character as an escape, which keeps the trace of a
        // failed case readable.
        SCOPED_TRACE(testing::PrintToString(separator));
        const CliResult r = Run({"export", "--sep", separator, "-o", "out.dat"});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            "plotan-cli export: --sep holds a control character (character 1)");
    }
    // The refusals above must come before an output file is opened. This check has to stay behind
    // all of those runs, as they share the folder and these two file names.
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.png"));
    EXPECT_FALSE(std::filesystem::exists(dir_ + "/out.dat"));
}

// The name of an eval assignment is a text too; the value is a number.
TEST_F(CliInput, AssignmentNamesTheProgramCannotHoldAreUsageErrors)
{
    // The messages say NAME since an assignment has no option of its own. The Greek letter is two
    // bytes but counts as one character, so it fails for the code page and not for its length;
    // "XY" fails for its length.
    const std::pair<const char *, const char *> cases[] = {
        {"\x01=1", "NAME holds a control character (character 1)"},
        {"\t=1", "NAME holds a control character (character 1)"},
        {"\xCF\x80=1", "NAME holds a character outside code page 850 (character 1)"},
        {"XY=1", "expected NAME=VALUE with a one-character NAME: XY=1"},
    };
    for (const auto &[assignment, why] : cases) {
        SCOPED_TRACE(testing::PrintToString(assignment));
        const CliResult r = Run({"eval", "X", assignment});
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')), std::string("plotan-cli eval: ") + why);
    }
}

// This is the other side of the limit: the umlaut and Sum(253) make 254 characters in 255 bytes,
// so a limit counted in bytes would show up here.
TEST_F(CliInput, TextsOfTheLongestLengthAreTaken)
{
    for (const char *command : kCommands) {
        SCOPED_TRACE(command);
        const CliResult r = Run(With(command, "--f", "\xC3\xA4" + Sum(253)));
        // Only exit code 2 is ruled out. The text may still fail to parse or evaluate, because an
        // umlaut stands directly before the first x.
        EXPECT_NE(r.status, 2) << r.err;
    }
    for (const char *command : kKeepingCommands) {
        SCOPED_TRACE(std::string(command) + " --also");
        const CliResult r = Run(With(command, "--also", "\xC3\xA4" + Sum(253)));
        EXPECT_NE(r.status, 2) << r.err;
    }
    // Sum(254) is a valid expression of the full length, so here the parse itself must succeed.
    EXPECT_EQ(Run({"parse", Sum(254)}).out, "Fehler 0: Kein Fehler\n");
}

TEST_F(CliInput, SettingsTakeWhatTheNotebookTakes)
{
    struct Case {
        const char *setting;
        const char *why; // nullptr: taken
    };
    // The cases stand on both sides of each limit, such as 9 and 10 for Decimals or 999 and 1000
    // for CountY. A step may be any size above 0 but needs a decimal point, so "1,5" is refused,
    // while a count may also be written with a dollar sign.
    const Case cases[] = {
        {"Decimals=0", nullptr},
        {"Decimals=9", nullptr},
        {"Decimals=10", "Decimals takes a whole number from 0 to 9"},
        {"Decimals=255", "Decimals takes a whole number from 0 to 9"},
        {"Decimals=1.5", "Decimals takes a whole number from 0 to 9"},
        {"StepX=0.001", nullptr},
        {"StepY=1e300", nullptr},
        {"StepX=0", "StepX takes a number greater than 0"},
        {"StepY=-1", "StepY takes a number greater than 0"},
        {"StepX=1,5", "StepX takes a number greater than 0"},
        {"CountX=1", nullptr},
        {"CountY=999", nullptr},
        {"CountX=$1F", nullptr},
        {"CountX=0", "CountX takes a whole number from 1 to 999"},
        {"CountY=1000", "CountY takes a whole number from 1 to 999"},
        {"ScaleMode=1", nullptr},
        {"ScaleMode=3", nullptr},
        {"ScaleMode=0", "ScaleMode takes 1 (fixed step), 2 (fixed count) or 3 (automatic)"},
        {"ScaleMode=4", "ScaleMode takes 1 (fixed step), 2 (fixed count) or 3 (automatic)"},
        {"ShowLabels=2", "ShowLabels takes 0 or 1"},
        {"AxesColor=7", "AxesColor takes a colour of the colour table, by name or number"},
        {"GridTypeY=99", "GridTypeY takes a line type of the line type table, by name or number"},
        {"Colour=1", "unknown field Colour"},
        {"Decimals", "FIELD=VALUE expected"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting);
        // zeros serves as the example command; without --f it runs on its default function, so a
        // setting that is taken ends with exit code 0.
        const CliResult r = Run({"zeros", "--set", c.setting});
        if (!c.why) {
            EXPECT_EQ(r.status, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.err.substr(0, r.err.find('\n')),
            std::string("plotan-cli zeros: --set ") + c.setting + ": " + c.why);
        EXPECT_EQ(r.out, "");
    }
}

// The message of a run stopped by the point budget names what made it too long: the family's t
// range with its step, or an x range too narrow for its steps to move x.
TEST_F(CliInput, PointBudgetNamesItsCause)
{
    // The literals are split before "ern" because a hex escape runs on over every hex digit behind
    // it: joined, the e would become part of \x9F.
    const std::string byT = "Rechenfehler: Zu viele Punkte: die Berechnung wurde abgebrochen. "
                            "Bitte 'Delta t' vergr\xC3\xB6\xC3\x9F"
                            "ern oder den Bereich verkleinern.\n";
    const std::string byX =
        "Rechenfehler: Zu viele Punkte: die Berechnung wurde abgebrochen. Der x-Bereich ist "
        "f\xC3\xBC"
        "r die Genauigkeit seiner Zahlen zu schmal. Bitte den x-Bereich vergr\xC3\xB6\xC3\x9F"
        "ern.\n";
    // Doubles near 1e20 lie 16384 apart, and this upper end is the next double above the lower
    // one. A step of a small part of that width rounds back to the same x, so a walk along the
    // range never gets on.
    const std::vector<std::string> narrowX {"--xmin", "1e20", "--xmax", "1.0000000000000002e20"};
    struct Case {
        const char *name;
        std::vector<std::string> args;
        // This refers to byT or byX above, and its text also decides below which cases get the
        // narrow x range.
        const std::string &err;
    };
    const Case cases[] = {
        {"family with a tiny step", {"zeros", "--f", "x*t", "--tstep", "1e-9"}, byT},
        {"parametric with a tiny step", {"errors", "--param", "--tstep", "1e-9"}, byT},
        {"x range too narrow", {"zeros", "--f", "x"}, byX},
        {"x range too narrow, rendered", {"render", "--size", "20x20", "-o", "out.png"}, byX},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = c.args;
        // Only the byX cases get the narrow range. The cases with a tiny t step keep the default x
        // range, so that the step alone uses up the budget.
        if (c.err == byX)
            args.insert(args.end(), narrowX.begin(), narrowX.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, "");
    }
    std::vector<std::string> exportArgs {"export", "-o", "out.dat"};
    exportArgs.insert(exportArgs.end(), narrowX.begin(), narrowX.end());
    // export also writes the message to its file, so the exit code alone does not show everything;
    // the end of the file is checked next.
    EXPECT_EQ(Run(exportArgs).status, 1);
    const std::string file = testutil::ReadFile(dir_ + "/out.dat");
    // The file is in code page 850 with CR LF line ends, while standard error is UTF-8: the u
    // umlaut is the single byte \x81 here and \xC3\xBC above.
    const std::string last =
        "Zu viele Punkte: die Berechnung wurde abgebrochen. Der x-Bereich ist f\x81"
        "r die Genauigkeit seiner Zahlen zu schmal. Bitte den x-Bereich vergr\x94\xE1"
        "ern.\r\n";
    // Without this stop a shorter file would make the unsigned subtraction below wrap round, and
    // substr would throw.
    ASSERT_GE(file.size(), last.size());
    EXPECT_EQ(file.substr(file.size() - last.size()), last);
}

// Ranges whose width is beyond the largest double: the samples still cross them.
TEST_F(CliInput, RangesWiderThanTheLargestDouble)
{
    // The width, 1e308 - (-1e308) = 2e308, is infinite as a double, and so is the y range's
    // 3.4e308. A step taken from such a width would be useless, yet the zero at 0 must be found.
    const CliResult zeros = Run({"zeros", "--f", "x", "--xmin", "-1e308", "--xmax", "1e308",
        "--ymin", "-1.7e308", "--ymax", "1.7e308", "--samples", "3"});
    EXPECT_EQ(zeros.status, 0) << zeros.err;
    EXPECT_EQ(zeros.out, "1 Nullstellen\nNr. 1: x = 0.00\n");
    const CliResult exported = Run({"export", "--f", "x", "--xmin", "-1e308", "--xmax", "1e308",
        "--count", "3", "--sep", ";", "-o", "out.dat"});
    EXPECT_EQ(exported.status, 0) << exported.err;
    const std::string file = testutil::ReadFile(dir_ + "/out.dat");
    // Three points give -1e308, 0 and 1e308, so the middle row shows that the halfway point stays
    // finite. The positive values carry a blank where the negative ones have their sign. The text
    // is searched for, not compared with the whole file.
    EXPECT_NE(
        file.find("x;f(x)\r\n-1.00000000000000001E+0308;-1.00000000000000001E+0308\r\n"
                  "0.00000;0.00000\r\n 1.00000000000000001E+0308; 1.00000000000000001E+0308\r\n"),
        std::string::npos)
        << file;
    // One axis at a time gets the wide range and the other keeps its default, so a failure points
    // to the axis concerned.
    for (const std::vector<std::string> &ranges :
        {std::vector<std::string> {"--xmin", "-1e308", "--xmax", "1e308"},
            std::vector<std::string> {"--ymin", "-1e308", "--ymax", "1e308"}}) {
        std::vector<std::string> args {"render", "--size", "64x48", "-o", "out.svg"};
        args.insert(args.end(), ranges.begin(), ranges.end());
        const CliResult r = Run(args);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
    }
}

// The toolkit behind render has its own diagnostics (such as a missing runtime folder); none of
// them reaches standard error.
TEST_F(CliInput, RenderPrintsNothingButItsOwnOutput)
{
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    // The value is copied before unsetenv, since the pointer from getenv may no longer hold it
    // afterwards. From then on the pointer only tells whether the variable was set.
    const std::string saved = runtime ? runtime : "";
    ::unsetenv("XDG_RUNTIME_DIR");
    // The child process inherits the changed environment. The checks wait until the variable is
    // back, so the tests that follow in this process find it as it was.
    const CliResult r = Run({"render", "--size", "40x30", "-o", "out.png"});
    if (runtime)
        ::setenv("XDG_RUNTIME_DIR", saved.c_str(), 1);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
}

} // namespace

// plotan-cli with kept functions (--also): the intersection list byte for byte, the limits and
// checks of --also, and the pictures render draws with them.
#include "tests/common/files.h"
#include "tests/common/run_cli.h"
#include "tests/common/tempdir.h"
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testutil::CliResult;

// Starts the plotan-cli executable as a separate process and compares its exit status and both
// output streams with literal texts. Two case tables feed the plain tests: one of lists that must
// succeed with status 0, one of failures with status 1 or 2 and an empty standard output. The
// picture tests share a fixture that owns a temporary folder, renders into it and hands back the
// file's bytes, so pictures are compared with one another and not with stored images. Expected
// texts are matched exactly, so a changed message, digit or order in the program has to be changed
// here too.
CliResult RunCli(const std::vector<std::string> &args, const std::string &dir = std::string())
{
    return testutil::RunCli(PLOTAN_CLI_PATH, args, dir);
}

// Stands for a run that must succeed: the test adds status 0 and an empty standard error itself.
// The count line, the order of the points and the line ends in out all matter, since it is
// compared as a whole.
struct ListCase {
    const char *name;
    std::vector<std::string> args;
    const char *out;
};

TEST(CliKept, IntersectionLists)
{
    // The points can be checked by hand. X*X = X+2 gives (x+1)(x-2) = 0, hence -1 and 2. X+T = 1-X
    // gives x = (1-t)/2, hence 1, 0.5 and 0 for t = -1, 0, 1. X*T against T-X, with t for the
    // first and s for the second, gives x = s/(t+1): 0.5 and 1 for t = 1, then 0.33 and 0.67 for t
    // = 2.
    const ListCase cases[] = {
        {"X*X and X+2 meet at -1 and 2", {"intersections", "--f", "X*X", "--also", "X+2"},
            "2 Schnittpunkte\nNr. 1: x = -1.00; mit g1\nNr. 2: x = 2.00; mit g1\n"},
        {"refined", {"intersections", "--f", "X*X", "--also", "X+2", "--refine"},
            "2 Schnittpunkte\nNr. 1: x = -1.00; mit g1\n  x = -1; y = 1\n"
            "Nr. 2: x = 2.00; mit g1\n  x = 2; y = 4\n"},
        {"the flag before the options", {"intersections", "--refine", "--f", "X*X", "--also", "4"},
            "2 Schnittpunkte\nNr. 1: x = -2.00; mit g1\n  x = -2; y = 4\n"
            "Nr. 2: x = 2.00; mit g1\n  x = 2; y = 4\n"},
        {"each kept function in turn, numbered on",
            {"intersections", "--f", "X*X", "--also", "X+2", "--also", "4"},
            "4 Schnittpunkte\nNr. 1: x = -1.00; mit g1\nNr. 2: x = 2.00; mit g1\n"
            "Nr. 3: x = -2.00; mit g2\nNr. 4: x = 2.00; mit g2\n"},
        {"a family of lines against a line",
            {"intersections", "--f", "X+T", "--also", "1-X", "--refine"},
            "3 Schnittpunkte\nNr. 1: x = 1.00; t = -1.00; mit g1\n  x = 1; y = 0\n"
            "Nr. 2: x = 0.50; t = 0.00; mit g1\n  x = 0.5; y = 0.5\n"
            "Nr. 3: x = 0.00; t = 1.00; mit g1\n  x = -7.6747276243033e-19; y = 1\n"},
        {"a line against a family of lines", {"intersections", "--f", "1-X", "--also", "X+T"},
            "3 Schnittpunkte\nNr. 1: x = 1.00; mit g1 (t = -1.00)\n"
            "Nr. 2: x = 0.50; mit g1 (t = 0.00)\nNr. 3: x = 0.00; mit g1 (t = 1.00)\n"},
        {"every member against every member, f's members outer",
            {"intersections", "--f", "X*T", "--tmin", "1", "--tmax", "2", "--also", "T-X", "--tmin",
                "1", "--tmax", "2"},
            "4 Schnittpunkte\nNr. 1: x = 0.50; t = 1.00; mit g1 (t = 1.00)\n"
            "Nr. 2: x = 1.00; t = 1.00; mit g1 (t = 2.00)\n"
            "Nr. 3: x = 0.33; t = 2.00; mit g1 (t = 1.00)\n"
            "Nr. 4: x = 0.67; t = 2.00; mit g1 (t = 2.00)\n"},
        {"an exact hit on a sample",
            {"intersections", "--f", "X", "--also", "-X", "--samples", "13", "--refine"},
            "1 Schnittpunkte\nNr. 1: x = 0.00; mit g1\n  x = 0; y = 0\n"},
        {"1/X and 0: the pole is no intersection", {"intersections", "--f", "1/X", "--also", "0"},
            "0 Schnittpunkte\n"},
        {"nine kept functions are taken",
            {"intersections", "--also", "X+1", "--also", "X+2", "--also", "X+3", "--also", "X+4",
                "--also", "X+5", "--also", "X+6", "--also", "X+7", "--also", "X+8", "--also",
                "X+9"},
            "0 Schnittpunkte\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 0) << r.err;
        // The refined lines print unrounded values, so a residue such as -7.6747276243033e-19,
        // listed as 0.00 one line earlier, is part of the expectation. A change in the order of
        // floating-point steps can alter it.
        EXPECT_EQ(r.out, c.out);
        EXPECT_EQ(r.err, "");
    }
}

struct FailCase {
    const char *name;
    std::vector<std::string> args;
    // In the table, 1 goes with functions that cannot be used or evaluated, 2 with a refused
    // command line, a number in the wrong format included.
    int status;
    std::string err; // the whole of standard error, or its first line for a usage error
};

TEST(CliKept, IntersectionFailuresAndBadAlso)
{
    // Expected with and without a kept function. The case without one fixes the order of the
    // checks: the parametric curve is reported before the missing partner.
    const std::string parametric =
        "Schnittpunkte: Die aktuelle Funktion ist eine Parameterkurve. Schnittpunkte werden nur "
        "zwischen Funktionen f(x) bestimmt.\n";
    const std::string noPartner =
        "Schnittpunkte: Keine sichtbare behaltene Funktion f(x). Schnittpunkte werden mit den "
        "sichtbaren behaltenen Funktionen f(x) bestimmt; Parameterkurven nehmen nicht teil.\n";
    // Ends up as the command word followed by --also X+1 to --also X+10, one function above the
    // limit of nine that the list test still accepts.
    std::vector<std::string> ten {"intersections"};
    for (int i = 1; i <= 10; ++i)
        ten.insert(ten.end(), {"--also", "X+" + std::to_string(i)});
    // Character positions count from 1: in "X)" the unmatched parenthesis is character 2. "X+Y"
    // does parse and only stops when it is evaluated, so its message has another prefix and no
    // position.
    const FailCase cases[] = {
        {"nothing kept", {"intersections", "--f", "X*X"}, 1, noPartner},
        {"a parametric current function", {"intersections", "--param"}, 1, parametric},
        {"a parametric current function with a kept one",
            {"intersections", "--param", "--also", "X"}, 1, parametric},
        {"a kept text that does not parse", {"intersections", "--also", "X)"}, 1,
            "Fehler: Fehler 105: \"(\" erwartet (Zeichen 2)\n"},
        {"a current text that does not parse", {"intersections", "--f", "X)", "--also", "X"}, 1,
            "Fehler: Fehler 105: \"(\" erwartet (Zeichen 2)\n"},
        {"a kept text that stops", {"intersections", "--also", "X+Y"}, 1,
            "Rechenfehler: Fehler 101: Variable nicht gefunden: \"Y\"\n"},
        {"a tenth kept function", ten, 2,
            "plotan-cli intersections: --also keeps at most 9 functions"},
        {"render: a tenth kept function",
            [&] {
                std::vector<std::string> args = ten;
                // Element 0 is the command word, so replacing it turns the same ten functions into
                // a render call. Size and output file are added so that the number of functions is
                // what gets refused.
                args[0] = "render";
                args.insert(args.end(), {"--size", "20x20", "-o", "out.png"});
                return args;
            }(),
            2, "plotan-cli render: --also keeps at most 9 functions"},
        {"a bad number", {"intersections", "--also", "X", "--ymax", "1,5"}, 2,
            "Eingabefehler: Falsches Zahlenformat im Feld 'Y-Max'\n"},
        {"--also without its text", {"intersections", "--also"}, 2,
            "plotan-cli intersections: missing value or unknown option: --also"},
        {"the lists keep no function", {"zeros", "--also", "X"}, 2,
            "plotan-cli zeros: unknown option: --also"},
        {"nor does the export", {"export", "--also", "X", "-o", "out.dat"}, 2,
            "plotan-cli export: unknown option: --also"},
    };
    const std::string dir = testutil::MakeTempDir("plotan-cli-kept");
    ASSERT_FALSE(dir.empty());
    for (const FailCase &c : cases) {
        SCOPED_TRACE(c.name);
        const CliResult r = RunCli(c.args, dir);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out, "");
        // The form of err picks the comparison. Status 2 without a final newline means that only
        // the first line counts and the usage text after it is ignored; "Eingabefehler: ..." ends
        // in a newline and is compared whole. Because of back(), err must not be empty in any
        // case.
        EXPECT_EQ(c.status == 2 && c.err.back() != '\n' ? r.err.substr(0, r.err.find('\n')) : r.err,
            c.err);
    }
    // Some of the refused commands name an output file, out.png or out.dat, and none of them may
    // leave it behind.
    EXPECT_EQ(testutil::FolderEntries(dir), "");
    std::filesystem::remove_all(dir);
}

class CliKeptRender : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no picture is rendered without
    // a folder.
    void SetUp() override
    {
        dir_ = testutil::MakeTempDir("plotan-cli-kept-render");
        ASSERT_FALSE(dir_.empty());
    }
    // Runs even when an ASSERT has left the test body early, so the folder is removed then too.
    void TearDown() override { std::filesystem::remove_all(dir_); }
    // The bytes render writes for the options, "" when it fails.
    std::string Render(const std::vector<std::string> &options, const char *file = "out.png")
    {
        const std::string path = dir_ + "/" + file;
        // Calls in one test reuse the same name. Without the removal, a run that writes nothing
        // would return the previous picture, and comparisons for equality would pass.
        std::filesystem::remove(path);
        std::vector<std::string> args {"render", "--size", "160x120", "-o", path};
        args.insert(args.end(), options.begin(), options.end());
        const CliResult r = RunCli(args);
        // EXPECT and not ASSERT, because a fatal assertion can only be used in a function that
        // returns void. The failure is recorded and the read still takes place.
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err, "");
        return testutil::ReadFile(path);
    }
    std::string dir_;
};

// The kept functions lie under the current one and change nothing else: a kept function that
// draws nothing leaves the picture as it is, one that the current function covers too.
TEST_F(CliKeptRender, KeptFunctionsAreDrawnUnderTheCurrentOne)
{
    for (const std::vector<std::string> &current : {std::vector<std::string> {"--f", "X"},
             std::vector<std::string> {"--f", "X*T", "--deriv", "3"}}) {
        SCOPED_TRACE(current[1]);
        const std::string alone = Render(current);
        // Two failed renders would both give "" and compare equal, so the reference must hold a
        // real picture first.
        ASSERT_GT(alone.size(), 100u);
        auto with = [&](const std::vector<std::string> &also) {
            std::vector<std::string> options = current;
            options.insert(options.end(), also.begin(), also.end());
            return Render(options);
        };
        // The divisor is 0 at every x, so this function has no point to draw.
        EXPECT_EQ(with({"--also", "1/(X-X)"}), alone);
        // Element 1 is the text after --f, so the kept function has the same curve as the current
        // one. Drawn on top, it would show in its own colour.
        EXPECT_EQ(with({"--also", current[1]}), alone);
        // The counterpart to the two equalities, which would also hold if --also were ignored.
        EXPECT_NE(with({"--also", "X+1"}), alone);
    }
}

// The groups of an SVG picture, each from one "<g " to the next.
std::vector<std::string> Groups(const std::string &svg)
{
    std::vector<std::string> groups;
    for (std::size_t at = svg.find("<g "); at != std::string::npos;) {
        // Searching from at + 1 skips the group just found; otherwise the loop would never move
        // on.
        const std::size_t next = svg.find("<g ", at + 1);
        // The last group runs to the end of the text, closing tags included. What precedes the
        // first group is dropped, and a text without groups gives an empty list.
        groups.push_back(svg.substr(at, next == std::string::npos ? next : next - at));
        at = next;
    }
    return groups;
}

// Each kept function in the colour of its place (white, pink, ...), drawn after the frame and
// before the current function and its derivative; the rest of the picture is as without them.
TEST_F(CliKeptRender, KeptFunctionsInTheirColoursBetweenFrameAndCurrent)
{
    const std::vector<std::string> alone =
        Groups(Render({"--f", "X", "--deriv", "1"}, "alone.svg"));
    const std::vector<std::string> kept = Groups(
        Render({"--f", "X", "--deriv", "1", "--also", "X*X-2", "--also", "2-X*X"}, "kept.svg"));
    // Keeps the unsigned subtraction below from wrapping and leaves at least one group in front of
    // the function.
    ASSERT_GT(alone.size(), 2u);
    // Fatal, because the loop and the colour checks index kept up to alone.size() + 1.
    ASSERT_EQ(kept.size(), alone.size() + 2);
    const std::size_t at = alone.size() - 2; // the function, then its derivative
    // With five groups in alone, at is 3: groups 0 to 2 keep their index, 3 and 4 are found at 5
    // and 6, and kept[3] and kept[4] are the two new ones.
    for (std::size_t i = 0; i < alone.size(); ++i)
        EXPECT_EQ(kept[i < at ? i : i + 2], alone[i]) << i;
    EXPECT_NE(kept[at].find("stroke=\"#ffffff\""), std::string::npos);
    EXPECT_NE(kept[at + 1].find("stroke=\"#ff00ff\""), std::string::npos);
    // Confirms that the place counted from the end really holds the current function, on which the
    // checks above rely.
    EXPECT_NE(alone[at].find("stroke=\"#00ff00\""), std::string::npos);
}

// The first kept function is valid, so one bad text among several is enough to prevent the
// picture. Position 3 lies just past the two characters of "(X", where the closing parenthesis is
// missing.
TEST_F(CliKeptRender, AKeptTextThatDoesNotParseDrawsNothing)
{
    const std::string path = dir_ + "/out.png";
    const CliResult r =
        RunCli({"render", "--size", "20x20", "-o", path, "--also", "X", "--also", "(X"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Fehler: Fehler 106: \")\" erwartet (Zeichen 3)\n");
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace

// plotan-cli integral: the blocks of each member on standard output, the boxes of the failures on
// standard error, byte for byte, and the exit codes.
#include "tests/common/run_cli.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testutil::CliResult;

// args is taken by value, so putting the command's name in front changes only this copy and not
// the caller's table.
CliResult RunIntegral(std::vector<std::string> args)
{
    args.insert(args.begin(), "integral");
    return testutil::RunCli(PLOTAN_CLI_PATH, args);
}

// The tables of the first three tests share this type. out and err are the complete expected
// texts, so an empty string means that nothing may be printed there.
struct Case {
    const char *name;
    std::vector<std::string> args;
    int status;
    const char *out;
    const char *err;
};

// The EXPECT macros do not stop the test, so one failing case still lets the rest of its table
// run; the trace names the case.
void Check(const Case &c)
{
    SCOPED_TRACE(c.name);
    const CliResult r = RunIntegral(c.args);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.err, c.err);
}

// "Fehlerschätzung = ", "Fläche = " in UTF-8.
#define ERROR_LINE "Fehlersch\xC3\xA4tzung = "
// The literal is split because "c" is a hex digit and would be read into \xA4. Both names are
// macros so that they join with the literals next to them in the tables.
#define AREA_LINE                                                                                  \
    "Fl\xC3\xA4"                                                                                   \
    "che = "

// The integral carries a sign, while the area adds up the size of each part and ignores the
// direction of the bounds.
TEST(CliIntegral, ValueErrorEstimateAndArea)
{
    // The default x range is -6 to 6. With only b = 2 given, the integral of x is (4 - 36) / 2 =
    // -16 and the area 18 + 2 = 20. For X*T+1 over [0, 2] the integral is 2t + 2, so the members t
    // = -1, 0 and 1 give 0, 2 and 4.
    const Case cases[] = {
        {"sin over [0, pi]", {"--f", "SIN(X)", "--from", "0", "--to", "3.141592653589793"}, 0,
            "Integral = 2\n" ERROR_LINE "8.88e-16\n" AREA_LINE "2\n", ""},
        {"the bounds default to the x range", {"--f", "X", "--xmin", "1", "--xmax", "3"}, 0,
            "Integral = 4\n" ERROR_LINE "1.78e-15\n" AREA_LINE "4\n", ""},
        {"b given, a from the x range", {"--f", "X", "--to", "2"}, 0,
            "Integral = -16\n" ERROR_LINE "8.88e-15\n" AREA_LINE "20\n", ""},
        {"a given, b from the x range", {"--f", "X", "--from", "-2"}, 0,
            "Integral = 16\n" ERROR_LINE "8.88e-15\n" AREA_LINE "20\n", ""},
        {"b below a", {"--f", "X", "--from", "2", "--to", "0"}, 0,
            "Integral = -2\n" ERROR_LINE "8.88e-16\n" AREA_LINE "2\n", ""},
        {"x over a symmetric range: the area is not the integral",
            {"--f", "X", "--from", "-1", "--to", "1"}, 0,
            "Integral = 0\n" ERROR_LINE "4.44e-16\n" AREA_LINE "1\n", ""},
        {"leading blanks, as the panel reads numbers", {"--f", "X", "--from", " 0", "--to", "2"}, 0,
            "Integral = 2\n" ERROR_LINE "8.88e-16\n" AREA_LINE "2\n", ""},
        {"a family of lines, one block per member", {"--f", "X*T+1", "--from", "0", "--to", "2"}, 0,
            "t = -1.00\nIntegral = 0\n" ERROR_LINE "4.44e-16\n" AREA_LINE "1\n"
            "t = 0.00\nIntegral = 2\n" ERROR_LINE "8.88e-16\n" AREA_LINE "2\n"
            "t = 1.00\nIntegral = 4\n" ERROR_LINE "1.78e-15\n" AREA_LINE "4\n",
            ""},
    };
    for (const Case &c : cases)
        Check(c);
}

// A failure of a single function leaves standard output empty. In a family, the members that
// succeed are still listed, but one failing member is enough for exit code 1.
TEST(CliIntegral, FailuresAreTheGermanTextAndExitOne)
{
    // The places can be worked out: TAN(X) has its pole at pi/2 = 1.57, TAN(X*T) with t = 2 at
    // pi/4 = 0.79, and EXP(1000*X) leaves the doubles near x = 0.71. X+Y stops at -6.00, the start
    // of the default range. A t step of 0.001 from -1 to 1 makes about 2000 members, far above the
    // 100 allowed.
    const Case cases[] = {
        {"1/X over [-1, 1]: refused at the pole", {"--f", "1/X", "--from", "-1", "--to", "1"}, 1,
            "", "Rechenfehler: Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 0.00\n"},
        {"a pole between the samples", {"--f", "TAN(X)", "--from", "0", "--to", "3"}, 1, "",
            "Rechenfehler: Das Integral konvergiert nicht: Polstelle bei x = 1.57\n"},
        {"a domain gap", {"--f", "SQRT(X)", "--from", "-1", "--to", "1"}, 1, "",
            "Rechenfehler: Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6) bei x = -1.00\n"},
        {"no finite value", {"--f", "EXP(1000*X)", "--from", "0", "--to", "1"}, 1, "",
            "Rechenfehler: Das Integral kann nicht berechnet werden: kein endlicher "
            "Funktionswert bei x = 0.71\n"},
        {"a jump that does not converge", {"--f", "INT(X)", "--from", "-1.5", "--to", "1.5"}, 1, "",
            "Rechenfehler: Das Integral konvergiert nicht.\n"},
        {"a text that does not parse", {"--f", "X)"}, 1, "",
            "Fehler: Fehler 105: \"(\" erwartet (Zeichen 2)\n"},
        {"a family whose text does not parse: one box", {"--f", "X*T)"}, 1, "",
            "Fehler: Fehler 105: \"(\" erwartet (Zeichen 4)\n"},
        {"an evaluation that stops", {"--f", "X+Y"}, 1, "",
            "Rechenfehler: Fehler 101: Variable nicht gefunden: \"Y\" bei x = -6.00\n"},
        {"a family that stops: one box", {"--f", "X*T+Y"}, 1, "",
            "Rechenfehler: Fehler 101: Variable nicht gefunden: \"Y\" bei x = -6.00\n"},
        {"parametric", {"--param"}, 1, "",
            "Fehler: Das Integral wird nur f\xC3\xBCr Funktionen f(x) berechnet, nicht f\xC3\xBCr "
            "Parameterkurven.\n"},
        {"too many members", {"--f", "X*T", "--tstep", "0.001"}, 1, "",
            "Rechenfehler: Zu viele Scharkurven f\xC3\xBCr das Integral (h\xC3\xB6"
            "chstens 100). Bitte 'Delta t' vergr\xC3\xB6\xC3\x9F"
            "ern.\n"},
        // The list keeps every member; each failure is a box naming its member as well.
        {"a family with a failing member",
            {"--f", "TAN(X*T)", "--tmin", "1", "--tmax", "2", "--from", "0", "--to", "1"}, 1,
            "t = 1.00\nIntegral = 0.615626470386014\n" ERROR_LINE "2.73e-16\n" AREA_LINE
            "0.615626470386014\n"
            "t = 2.00\nDas Integral konvergiert nicht: Polstelle bei x = 0.79\n",
            "Rechenfehler: Das Integral konvergiert nicht: Polstelle bei x = 0.79 (t = 2.00)\n"},
        {"a family with two failing members",
            {"--f", "1/(X-T)", "--tmin", "1", "--tmax", "3", "--from", "0.5", "--to", "2.5"}, 1,
            "t = 1.00\nFehler 107: Teilen durch 0 (Zeichen 3) bei x = 1.00\n"
            "t = 2.00\nFehler 107: Teilen durch 0 (Zeichen 3) bei x = 2.00\n"
            "t = 3.00\nIntegral = -1.6094379124341\n" ERROR_LINE "7.15e-16\n" AREA_LINE
            "1.6094379124341\n",
            "Rechenfehler: Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 1.00 (t = 1.00)\n"
            "Rechenfehler: Fehler 107: Teilen durch 0 (Zeichen 3) bei x = 2.00 (t = 2.00)\n"},
    };
    for (const Case &c : cases)
        Check(c);
}

// Both groups end with exit code 2 but read differently: a number that cannot be read gives the
// panel's German text, an argument out of place gives an English message and the usage.
TEST(CliIntegral, BadInputIsAUsageError)
{
    const std::string usage = "Usage: plotan-cli integral ";
    // Errors come in the order of the fields, not of the arguments: --to stands first, yet 'a' is
    // reported before 'b'. An unreadable panel field such as X-Min hides those of the bounds. A
    // trailing blank is refused although a leading one is accepted above, and 1e999 is beyond the
    // largest double.
    const Case cases[] = {
        {"decimal comma in a", {"--from", "1,5"}, 2, "",
            "Eingabefehler: Falsches Zahlenformat im Feld 'a'\n"},
        {"both bounds, in order", {"--to", "x", "--from", "1e999"}, 2, "",
            "Eingabefehler: Falsches Zahlenformat im Feld 'a'\n"
            "Eingabefehler: Falsches Zahlenformat im Feld 'b'\n"},
        {"trailing blank in b", {"--to", "1 "}, 2, "",
            "Eingabefehler: Falsches Zahlenformat im Feld 'b'\n"},
        {"the panel's fields first", {"--xmin", "a", "--from", "b"}, 2, "",
            "Eingabefehler: Falsches Zahlenformat im Feld 'X-Min'\n"},
    };
    for (const Case &c : cases)
        Check(c);
    struct Usage {
        std::vector<std::string> args;
        const char *message;
    } const usages[] = {
        {{"--from"}, "plotan-cli integral: option --from needs a value\n"},
        {{"--samples", "10"}, "plotan-cli integral: the integral takes no sample count\n"},
        {{"--also", "X"}, "plotan-cli integral: unknown option: --also\n"},
        {{"--f", "\x01"}, "plotan-cli integral: --f holds a control character (character 1)\n"},
    };
    for (const Usage &u : usages) {
        SCOPED_TRACE(u.message);
        const CliResult r = RunIntegral(u.args);
        EXPECT_EQ(r.status, 2);
        EXPECT_EQ(r.out, "");
        // The + 1 keeps the line break in the comparison. Were there none, npos + 1 would be 0 and
        // the empty text would fail the check.
        EXPECT_EQ(r.err.substr(0, r.err.find('\n') + 1), u.message);
        EXPECT_NE(r.err.find(usage), std::string::npos);
    }
}

// A value of another option is no bound, however it looks.
TEST(CliIntegral, BoundsAreOptionsOfTheirOwn)
{
    // The first --from is the value of --f and so the function's text; the second one sets the
    // bound. Were the first read as a bound, its value would be no number and the exit code 2
    // instead of 1.
    const CliResult r = RunIntegral({"--f", "--from", "--from", "0", "--to", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    // The 20 characters are the length of the expected start, so the rest of the parser's message
    // stays open.
    EXPECT_EQ(r.err.substr(0, 20), "Fehler: Fehler 108: ");
}

} // namespace

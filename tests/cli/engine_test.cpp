// plotan-cli parse and eval: standard output byte for byte, and the exit code.
#include "tests/common/run_cli.h"
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Result = testutil::CliResult;

// Runs plotan-cli with args; standard error is not looked at.
Result RunCli(const std::vector<std::string> &args)
{
    // The macro must be defined at compile time. No folder is passed, as parse and eval are given
    // no file names here.
    return testutil::RunCli(PLOTAN_CLI_PATH, args);
}

// One run and what it must give. The status sorts the rows: 0 for a result, 1 for an error of the
// engine, whose message goes to standard output, and 2 for unusable arguments, where standard
// output stays empty.
struct CliCase {
    const char *name;
    std::vector<std::string> args;
    const char *out;
    int status;
};

// Positions count characters after the blanks are removed: "x + )" is read as "x+)", so the fault
// is at 3 and not 5. Powers group from the left, 2^3^2 = 8^2 = 64 and not 2^9 = 512, and a leading
// sign applies after the power, so -X^2 at X=3 is -9. A result of nan or inf is still a value with
// status 0, while a division by zero is an error with status 1.
const std::vector<CliCase> Cases = {
    {"ParseOk", {"parse", "2*X^2-SIN(T*X)"}, "Fehler 0: Kein Fehler\n", 0},
    {"ParseBlanksRemoved", {"parse", "x + )"}, "Fehler 105: \"(\" erwartet (Zeichen 3)\n", 1},
    {"ParseUnknownFunction", {"parse", "foo(x)"},
        "Fehler 110: Unbekannte Funktion: \"FOO\" (Zeichen 1)\n", 1},
    {"ParseUmlautMessage", {"parse", "1E-3"}, "Fehler 113: Ungültiges Zahlenformat (Zeichen 1)\n",
        1},
    {"ParseUmlautIsOneCharacter", {"parse", "1+ä"},
        "Fehler 113: Ungültiges Zahlenformat (Zeichen 3)\n", 1},
    {"ParseEmpty", {"parse", ""}, "Fehler 108: Zahlenwert erwartet (Zeichen 1)\n", 1},
    {"ParseNameInMessageBackToUtf8", {"parse", "FÖÖ(X)"},
        "Fehler 110: Unbekannte Funktion: \"FÖÖ\" (Zeichen 1)\n", 1},
    {"ParseMissingText", {"parse"}, "", 2},
    {"ParseTwoTexts", {"parse", "X", "Y"}, "", 2},
    {"ParseOutsideCodePage", {"parse", "π*X"}, "", 2},
    {"EvalValue", {"eval", "2*X*X-SIN(T*X)", "X=1", "T=0.5"}, "1.520574461395797\n", 0},
    {"EvalPowerRule", {"eval", "2^3^2"}, "64\n", 0},
    {"EvalSignBeforePower", {"eval", "-X^2", "X=3"}, "-9\n", 0},
    {"EvalExactPower", {"eval", "X^0", "X=-5"}, "1\n", 0},
    {"EvalLowerCaseName", {"eval", "X/T", "x=1", "t=4"}, "0.25\n", 0},
    {"EvalNegativeValue", {"eval", "ABS(X)", "X=-2.5e1"}, "25\n", 0},
    {"EvalNan", {"eval", "LN(0)"}, "nan\n", 0},
    {"EvalInf", {"eval", "EXP(1000)"}, "inf\n", 0},
    {"EvalMinusInf", {"eval", "-EXP(1000)"}, "-inf\n", 0},
    {"EvalPi", {"eval", "ARCCOS(-1)"}, "3.1415926535897931\n", 0},
    {"EvalDivisionByZero", {"eval", "1/X", "X=0"}, "Fehler 107: Teilen durch 0 (Zeichen 3)\n", 1},
    {"EvalNegativeBase", {"eval", "(-2)^2"},
        "Fehler 116: Fehlerhafte Potenz (Basis kleiner als 0) (Zeichen 6)\n", 1},
    {"EvalMissingVariable", {"eval", "X*T", "X=1"}, "Fehler 101: Variable nicht gefunden: \"T\"\n",
        1},
    {"EvalSyntaxError", {"eval", "X)"}, "Fehler 105: \"(\" erwartet (Zeichen 2)\n", 1},
    {"EvalDefinedTwice", {"eval", "X", "X=1", "x=2"},
        "Fehler 104: Variable existiert bereits: \"X\"\n", 1},
    {"EvalNameNotALetter", {"eval", "X", "ß=1"}, "Fehler 102: unerlaubter Variablenname: \"ß\"\n",
        1},
    {"EvalMissingText", {"eval"}, "", 2},
    {"EvalNoEquals", {"eval", "X", "X"}, "", 2},
    {"EvalLongName", {"eval", "X", "XY=1"}, "", 2},
    {"EvalEmptyName", {"eval", "X", "=1"}, "", 2},
    {"EvalBadValue", {"eval", "X", "X=1,5"}, "", 2},
    {"EvalValueNotDecimal", {"eval", "X", "X=inf"}, "", 2},
    {"EvalValueOutOfRange", {"eval", "X", "X=1e999"}, "", 2},
};

class Cli : public testing::TestWithParam<CliCase> { };

TEST_P(Cli, OutputAndExitCode)
{
    // A reference is enough, as googletest keeps the parameter alive while the test runs.
    const CliCase &c = GetParam();
    Result r = RunCli(c.args);
    // Both checks are non-fatal, so a failing row shows its wrong text and its wrong status
    // together.
    EXPECT_EQ(r.out, c.out);
    EXPECT_EQ(r.status, c.status);
}

// The row's name becomes part of the test's name, so names must be unique and hold only letters
// and digits.
INSTANTIATE_TEST_SUITE_P(Engine, Cli, testing::ValuesIn(Cases),
    [](const testing::TestParamInfo<CliCase> &info) { return std::string(info.param.name); });

} // namespace

// plotan-cli parse and eval: the expression engine from the command line.
// Arguments arrive as UTF-8 and are handed to the engine in code page 850, so that an umlaut is
// one character and positions count as in the program; everything printed is UTF-8.
//
// Exit codes: 0 success, 1 an engine error (its message is printed), 2 a usage error.
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/command.h"
#include "cli/options.h"
#include "parser/parser.h"
#include "platform/cp850.h"
#include "platform/numtext.h"

namespace {

void PrintLine(const std::string &cp850)
{
    std::string line = pm::Cp850ToUtf8(cp850);
    line += '\n';
    // Written by length rather than as a C string, so a zero byte in the text would not cut the
    // line short.
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// A decimal number: optional sign, digits with an optional point, optional exponent.
bool ParseNumber(const std::string &text, double &value)
{
    // from_chars takes a leading minus but no plus, so a sign of either kind is stepped over here
    // and a minus is applied at the end.
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        start = 1;
    // The length test comes first: it catches an empty text and a lone sign before text[start] is
    // read. Because a digit or point must follow, a second sign as in "+-5" is refused too.
    if (start >= text.size() ||
        !(std::isdigit(static_cast<unsigned char>(text[start])) || text[start] == '.'))
        return false; // also excludes inf and nan
    const char *first = text.data() + start;
    const char *last = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    // The whole text must be used up: "1e" is read as 1 and stops before the e, so it fails. A
    // lone "." gives no number, and "1e999" is out of range for a double.
    if (ec != std::errc() || ptr != last)
        return false;
    // Reading text[0] is valid because an empty text has already returned. "-2.5" was read as 2.5
    // and becomes -2.5 here.
    if (text[0] == '-')
        value = -value;
    return true;
}

std::string FormatValue(double v)
{
    if (std::isnan(v))
        return "nan";
    if (std::isinf(v))
        return v > 0 ? "inf" : "-inf";
    // Seventeen significant digits are enough to read back exactly the same double, at the price
    // of output such as 0.10000000000000001 for 0.1.
    return pm::Format("%.17g", v);
}

int Parse(const std::vector<std::string> &given)
{
    const std::vector<std::string> args = CliOperands(given);
    if (args.size() != 1)
        return CliUsageError(
            "parse", args.empty() ? "missing TEXT" : "expected one TEXT (quote it)");
    std::string text, why;
    if (!CliTextToCp850(args[0], text, why))
        return CliUsageError("parse", "TEXT " + why);
    std::int32_t handle = 0;
    const std::uint8_t code = INITFUNCTION(text, handle);
    // Printed for code 0 as well, so a text that parses also produces a line; the exit code tells
    // the two cases apart.
    PrintLine(ERRORTEXT(code));
    RESETPARSER();
    return code == 0 ? 0 : 1;
}

struct Assignment {
    char name;
    double value;
};

// All arguments are checked before the engine is first called, so the usage errors can return
// without RESETPARSER. After INITFUNCTION every path runs on to the single reset at the end.
int Eval(const std::vector<std::string> &given)
{
    const std::vector<std::string> args = CliOperands(given);
    if (args.empty())
        return CliUsageError("eval", "missing TEXT");
    std::string text, why;
    if (!CliTextToCp850(args[0], text, why))
        return CliUsageError("eval", "TEXT " + why);
    std::vector<Assignment> assignments;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const std::string &a = args[i];
        // Splits at the first equals sign: "a=b=3" has the value "b=3", which ParseNumber then
        // refuses.
        const std::size_t eq = a.find('=');
        std::string name;
        Assignment as {};
        if (eq != std::string::npos && !CliTextToCp850(a.substr(0, eq), name, why))
            return CliUsageError("eval", "NAME " + why);
        // The length is taken after the conversion to code page 850, so an umlaut, two bytes in
        // UTF-8, counts as one character. "=5" and "ab=5" both end here.
        if (eq == std::string::npos || name.size() != 1)
            return CliUsageError("eval", "expected NAME=VALUE with a one-character NAME: " + a);
        if (!ParseNumber(a.substr(eq + 1), as.value))
            return CliUsageError("eval", "VALUE is not a decimal number: " + a);
        as.name = name[0];
        assignments.push_back(as);
    }

    int status = 0;
    std::int32_t handle = 0;
    std::uint8_t code = INITFUNCTION(text, handle);
    // Stops at the first assignment the engine refuses; its code then skips the evaluation and is
    // reported like a parse error.
    for (std::size_t i = 0; code == 0 && i < assignments.size(); ++i)
        code = DEFINEVAR(assignments[i].name, assignments[i].value);
    if (code == 0) {
        const double value = RENDERFUNCTION(handle);
        // The returned value alone does not show whether the evaluation failed, so the error code
        // is asked for straight afterwards and the value printed only when it is 0.
        code = LASTERROR();
        if (code == 0)
            PrintLine(FormatValue(value));
    }
    if (code != 0) {
        PrintLine(ERRORTEXT(code));
        status = 1;
    }
    RESETPARSER();
    return status;
}

const CliCommand ParseCommand("parse",
    "parse TEXT\n      print the parser's message for TEXT (exit 0 when it parses)", Parse);
const CliCommand EvalCommand("eval",
    "eval TEXT [NAME=VALUE ...]\n"
    "      define each NAME (one letter) with VALUE in order, evaluate TEXT once,\n"
    "      print the value (%.17g) or the error message",
    Eval);

} // namespace

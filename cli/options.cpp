/*
 * Translates a command's option table into the short string and long array that getopt_long reads,
 * then walks the arguments and passes each value to the take function of its option. Results of
 * getopt_long are checked against the word as typed, which is how abbreviations are refused and
 * the messages get their names. Reading stops at the first error or the first nonzero result of a
 * take; whatever earlier options have set by then stays set.
 */
#include "cli/options.h"

#include "cli/command.h"

#include <getopt.h>

#include <algorithm>
#include <cstddef>

namespace {

// getopt_long's value for the long option at index i of the command's options.
constexpr int kLongOption = 0x1000;

bool IsLong(const CliOption &o) { return o.name[0] == '-' && o.name[1] == '-'; }

int HasArg(CliOption::TValue value)
{
    switch (value) {
    case CliOption::NoValue: return no_argument;
    case CliOption::Value: return required_argument;
    case CliOption::AnyValue: return optional_argument;
    }
    return no_argument;
}

// The first entry of a name wins, so an option placed earlier in the table overrides a later one
// of the same name.
const CliOption *Find(const std::vector<CliOption> &options, const std::string &name)
{
    for (const CliOption &o : options)
        if (name == o.name)
            return &o;
    return nullptr;
}

} // namespace

int ReadCliOptions(const char *command, const std::vector<std::string> &args,
    const std::vector<CliOption> &options)
{
    // getopt_long skips element 0 as the program name, so args[i] is words[i + 1].
    std::vector<std::string> words {std::string("plotan-cli ") + command};
    words.insert(words.end(), args.begin(), args.end());
    std::vector<char *> argv;
    // These pointers lead into the strings of words, which must not grow or be reassigned from
    // here on.
    for (std::string &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    const int argc = static_cast<int>(words.size());

    // "+": the options end at the first operand; ":": a missing value is told from an unknown
    // option.
    std::string shortOptions = "+:";
    std::vector<option> longOptions;
    for (std::size_t i = 0; i < options.size(); ++i) {
        const CliOption &o = options[i];
        if (IsLong(o)) {
            // The name goes in without its dashes. The value starts at 0x1000, above any character
            // code, so it cannot be confused with an option letter, '?' or ':', and subtracting
            // the base gives back the index.
            longOptions.push_back(
                {o.name + 2, HasArg(o.value), nullptr, kLongOption + static_cast<int>(i)});
        } else {
            shortOptions += o.name[1];
            shortOptions += o.value == CliOption::Value ? ":"
                : o.value == CliOption::AnyValue        ? "::"
                                                        : "";
        }
    }
    longOptions.push_back({nullptr, 0, nullptr, 0});

    opterr = 0;
    optind = 0; // starts getopt afresh
    for (;;) {
        // The argument the next option begins in (every option ends its argument: the only
        // one-letter options take a value).
        const int at = std::max(optind, 1);
        const int c =
            getopt_long(argc, argv.data(), shortOptions.c_str(), longOptions.data(), nullptr);
        if (c == -1)
            break;
        const std::string &word = words[static_cast<std::size_t>(at)];
        const bool isLong = word.compare(0, 2, "--") == 0;
        const std::size_t eq = isLong ? word.find('=') : std::string::npos;
        const std::string name = word.substr(0, eq);
        const CliOption *o = nullptr;
        if (c >= kLongOption) {
            o = &options[static_cast<std::size_t>(c - kLongOption)];
            // getopt_long accepts a unique beginning such as "--sam=10" for "--samples"; name is
            // then "--sam", the comparison fails and the option is reported as unknown.
            if (name != o->name) // an abbreviation
                o = nullptr;
        } else if (c != '?' && c != ':') {
            o = Find(options, std::string {'-', static_cast<char>(c)});
        }
        if (c == ':') {
            // A long name is taken from the word itself; for a one-letter option getopt leaves the
            // letter in optopt.
            const std::string missing =
                isLong ? name : std::string {'-', static_cast<char>(optopt)};
            const CliOption *of = Find(options, missing);
            return CliUsageError(command,
                of && of->namesMissingValue ? "option " + missing + " needs a value"
                                            : "missing value or unknown option: " + missing);
        }
        if (!o) {
            // A flag written with a value, as in "--param=1", comes back as '?', although its name
            // is in the table.
            if (const CliOption *flag = Find(options, name);
                flag && isLong && eq != std::string::npos && flag->value == CliOption::NoValue)
                return CliUsageError(command, "option " + name + " takes no value");
            // As the last word, an unknown name might also have lacked a value, so the message
            // leaves both open. With "zeros --foo", argc is 2 and at is 1, so last is true; with
            // "zeros --foo 3", argc is 3 and the message is "unknown option: --foo".
            const bool last = at + 1 == argc && eq == std::string::npos;
            return CliUsageError(
                command, (last ? "missing value or unknown option: " : "unknown option: ") + name);
        }
        // optarg is null for an option without a value, and a std::string must not be built from
        // null.
        if (const int rc = o->take(optarg ? optarg : ""); rc != 0)
            return rc;
    }
    if (optind < argc)
        return CliUsageError(
            command, "unexpected argument: " + words[static_cast<std::size_t>(optind)]);
    return 0;
}

std::vector<std::string> CliOperands(const std::vector<std::string> &args)
{
    // Only a leading "--" is dropped; a later one stays an operand.
    if (!args.empty() && args.front() == "--")
        return {args.begin() + 1, args.end()};
    return args;
}

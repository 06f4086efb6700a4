#pragma once
// The options of a plotan-cli command, read by getopt_long: "--name VALUE" and "--name=VALUE",
// a one-letter option as "-o VALUE" or "-oVALUE", and "--" ending the options. Names are taken
// whole only, never abbreviated; the messages are plotan-cli's own (getopt prints none).
#include <functional>
#include <string>
#include <vector>

struct CliOption {
    enum TValue {
        NoValue,  // a flag: "--param"
        Value,    // takes one value
        AnyValue, // with or without a value ("--samples", "--samples=10"), for an option a
                  // command refuses: take reports it
    };
    const char *name; // as given on the command line: "--xmin", or "-o" for a one-letter option
    TValue value;
    // Takes the option's value ("" for none); returns 0 when taken, else the exit code after
    // printing the message.
    std::function<int(const std::string &value)> take;
    // A missing value is reported as "option NAME needs a value"; otherwise as "missing value or
    // unknown option: NAME".
    bool namesMissingValue = false;
};

// Reads args (the arguments after the command's name) in order, calling each option's take as it
// comes; returns the first exit code that is not 0. A usage error prints the command's usage
// (CliUsageError) and returns 2: an unknown option ("unknown option: NAME", or "missing value or
// unknown option: NAME" when it is the last argument), a missing value, a value given to a flag,
// and an operand ("unexpected argument: ARG"): the options end at the first argument that is no
// option, or after "--", and the commands that read options take no operands.
int ReadCliOptions(const char *command, const std::vector<std::string> &args,
    const std::vector<CliOption> &options);

// The arguments of a command that takes no options, with a first "--" left out: every other
// argument is an operand, also one that starts with "-" (a negative expression).
std::vector<std::string> CliOperands(const std::vector<std::string> &args);

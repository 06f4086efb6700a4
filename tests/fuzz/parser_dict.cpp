// Writes the engine's libFuzzer dictionary: the fixed tokens of the file FIXED, then one entry
// "NAME(" for each built-in function of the engine's table, in the table's order.
//   fuzz_parser_dict FIXED OUTPUT
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "parser/functions.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FIXED OUTPUT\n", argv[0]);
        return 2;
    }
    std::ifstream fixed(argv[1], std::ios::binary);
    const std::string tokens(
        (std::istreambuf_iterator<char>(fixed)), std::istreambuf_iterator<char>());
    if (!fixed.is_open() || fixed.bad()) {
        std::fprintf(stderr, "fuzz_parser_dict: cannot read %s\n", argv[1]);
        return 1;
    }
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << tokens;
    if (!tokens.empty() && tokens.back() != '\n')
        out << '\n';
    for (const parser_rules::BuiltinFunction &function : parser_rules::Builtins)
        out << '"' << function.name << "(\"\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "fuzz_parser_dict: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}

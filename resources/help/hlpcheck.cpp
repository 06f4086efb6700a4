// Builds the help library: checks the source (syntax, links, every panel the program refers
// to) and writes it to the library file, after the line with its length and check sum that
// tells a damaged library. Usage: hlpcheck <source> <library>
#include <cstdio>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "platform/help.h"
#include "resources/helprefs.h"

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: hlpcheck <source> <library>\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::ostringstream source;
    source << in.rdbuf();
    if (!in) {
        std::fprintf(stderr, "%s: cannot read\n", argv[1]);
        return 1;
    }
    std::string error;
    auto library = pm::HelpLibrary::Parse(source.str(), &error);
    if (!library) {
        std::fprintf(stderr, "%s: %s\n", argv[1], error.c_str());
        return 1;
    }
    int problems = 0;
    for (USHORT id : ReferencedHelpPanels()) {
        if (library->Find(id) == nullptr) {
            std::fprintf(stderr, "%s: panel %u is used by the program but missing\n", argv[1], id);
            ++problems;
        }
    }
    const std::regex link(R"(\[\[(\d+)\|[^\]]+\]\])");
    for (const pm::HelpPanel &panel : library->Panels()) {
        for (auto it = std::sregex_iterator(panel.text.begin(), panel.text.end(), link);
             it != std::sregex_iterator(); ++it) {
            int target = std::stoi((*it)[1].str());
            if (target > 0xFFFF || library->Find(static_cast<USHORT>(target)) == nullptr) {
                std::fprintf(
                    stderr, "%s: panel %u links to missing panel %d\n", argv[1], panel.id, target);
                ++problems;
            }
        }
    }
    if (problems != 0)
        return 1;
    std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
    out << pm::HelpLibraryFile(source.str());
    return out ? 0 : 1;
}

#pragma once
// Test helper: the code page 850 bytes of a UTF-8 literal holding ASCII and German letters only.
#include <string>
#include <string_view>

inline std::string Cp850(std::string_view utf8)
{
    static const struct {
        const char *utf8;
        char cp850;
    } letters[] = {{"ä", '\x84'}, {"ö", '\x94'}, {"ü", '\x81'}, {"Ä", '\x8E'}, {"Ö", '\x99'},
        {"Ü", '\x9A'}, {"ß", '\xE1'}};
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        bool replaced = false;
        for (const auto &l : letters) {
            std::string_view u(l.utf8);
            if (utf8.substr(i, u.size()) == u) {
                out += l.cp850;
                i += u.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            out += utf8[i++];
    }
    return out;
}

// The help-library reader: parses a help library, our own format, into its panels and finds the
// library file on disk. Nothing here shows anything; helppage.h renders a panel, help.h serves
// the requests of the program.
//
// A help library is a UTF-8 text file of panels:
//
//   # a comment line          only before the first panel; inside a panel it is text
//   @panel <id> <level> <title>
//                             starts panel <id> (1 to 65535); its level (1 to 3) places it in
//                             the contents, level n+1 below the last panel of level n
//   @index <term>             an index entry leading to the panel (any number of them)
//   text ...                  the panel's text, up to the next @panel
//
// In a panel's text a blank line separates paragraphs, "== " starts a heading, "- " a list
// item, a line indented by two blanks is shown as typed (formulas, examples), and
// [[<id>|<text>]] is a link to panel <id>.
//
// The library file hlpcheck writes is that text after one line of its own,
//
//   @library <bytes> <crc>    the length of the text that follows (decimal) and its CRC-32
//                             (that of zlib, eight lower-case hex digits)
//
// so that a file cut short or altered is known as damaged. A file without that line is read
// as the text alone, as libraries were written before it.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/pmtypes.h"

namespace pm {

// The largest help library Load reads.
constexpr std::size_t HELP_LIBRARY_MAX_BYTES = 16 * 1024 * 1024;

struct HelpPanel {
    USHORT id = 0;
    int level = 1;
    std::string title;              // UTF-8
    std::vector<std::string> index; // index terms, UTF-8
    std::string text;               // UTF-8, in the markup described above, without the
                                    // blank lines at its start and end
};

struct HelpIndexEntry {
    std::string term;
    USHORT panel;
};

class HelpLibrary {
public:
    // Parses a library; on a malformed line returns nullopt and, if given, sets *error to
    // "line N: ..." (German is not needed: only developers see it).
    static std::optional<HelpLibrary> Parse(std::string_view text, std::string *error = nullptr);
    // Reads a library file's bytes: the text after its @library line, which must match it, or
    // a file without the line as the text alone. Errors as Parse's, with the @library line
    // counted; a text that does not match its line gives "ends after N of M bytes", "has N bytes
    // after its end" or "does not match its check sum".
    static std::optional<HelpLibrary> ReadFile(
        std::string_view bytes, std::string *error = nullptr);
    // Reads and parses the library file at path (ReadFile); a damaged file's error is
    // "<path> is damaged: <what ReadFile found>". A file larger than HELP_LIBRARY_MAX_BYTES is
    // damaged too: it is read no further than one byte past the limit and refused.
    static std::optional<HelpLibrary> Load(const std::string &path, std::string *error = nullptr);

    const HelpPanel *Find(USHORT id) const;
    // Panels in file order, which is the order of the contents.
    const std::vector<HelpPanel> &Panels() const { return panels_; }
    // Every index term with its panel, sorted alphabetically (case-insensitive, umlauts as their
    // base letters, sharp s as "ss"); terms that sort alike stay in file order.
    std::vector<HelpIndexEntry> Index() const;

private:
    explicit HelpLibrary(std::vector<HelpPanel> panels);

    std::vector<HelpPanel> panels_;
    std::map<USHORT, std::size_t> byId_;
};

// The library file of a library text (which Parse takes): the text after its @library line.
std::string HelpLibraryFile(std::string_view text);

// A line of a library without the blanks and tabs around it (and the CR of a CRLF line end).
std::string_view TrimHelpLine(std::string_view line);

// Where the help library of that file name is found: beside the executable (the build tree),
// then in ../share/plotan relative to it (an installation under any prefix), then in plotan/ of
// each folder of $XDG_DATA_DIRS (default /usr/local/share:/usr/share); "" when in none.
std::string FindHelpLibrary(const std::string &fileName);
// Directories searched by FindHelpLibrary, in order, each once; for tests a directory can be put
// first.
std::vector<std::string> HelpLibrarySearchPath();
void SetHelpLibraryDirectoryForTests(const std::string &directory);

} // namespace pm

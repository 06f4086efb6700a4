/*
 * Turns the bytes of a help library into a HelpLibrary and looks for its file on disk. Load reads
 * a file and hands the bytes to ReadFile, which checks the @library line if there is one; ReadFile
 * and Parse both pass the text to ReadPanels, which feeds a LibraryReader line by line and takes
 * the panels from Finish. A failure gives nullopt, not a partial library, with the reason passed
 * back through the optional error pointer. FindHelpLibrary works apart from this: it tries the
 * folders of HelpLibrarySearchPath, which depend on the executable, the environment and the test
 * directory.
 */
#include "platform/helplibrary.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

namespace pm {

namespace {

// Reads the number at the start of rest (after blanks) and removes it; it must end there or at
// a blank.
bool ParseNumber(std::string_view &rest, int &value)
{
    rest = TrimHelpLine(rest);
    // from_chars reports a number too large for int as an error; "-3" is read, and the range
    // checks in StartPanel refuse it.
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end == rest.data())
        return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return rest.empty() || rest.front() == ' ' || rest.front() == '\t';
}

// Takes the panels of a library line by line. The first malformed line stops it: Fail keeps
// "line N: what" and every step answers false from then on.
class LibraryReader {
public:
    // linesBefore: the lines of the file before the text, counted in the line numbers.
    explicit LibraryReader(int linesBefore) : lineNo_(linesBefore) { }

    // Directives are tested first, so a line with "@" in its first column is never text, even
    // inside a panel; text can hold such a line only when it is indented.
    bool Line(std::string_view line)
    {
        ++lineNo_;
        if (line.starts_with("@panel"))
            return StartPanel(line.substr(6));
        if (line.starts_with("@index"))
            return AddIndexTerm(TrimHelpLine(line.substr(6)));
        if (line.starts_with("@"))
            return Fail("unknown directive");
        if (panels_.empty()) {
            bool comment = TrimHelpLine(line).empty() || line.starts_with("#");
            return comment || Fail("text before the first panel");
        }
        AddText(line);
        return true;
    }

    // The panels read, nullopt (with the error) when the library has none.
    std::optional<std::vector<HelpPanel>> Finish()
    {
        // The last panel has no following @panel to trim it, so that happens here.
        EndPanel();
        if (panels_.empty()) {
            Fail("no panels");
            return std::nullopt;
        }
        // Moves the panels out, so the reader is used up after this call.
        return std::move(panels_);
    }

    const std::string &Error() const { return error_; }

private:
    bool Fail(const std::string &what)
    {
        error_ = "line " + std::to_string(lineNo_) + ": " + what;
        return false;
    }

    // Each ParseNumber leaves rest at the next field, and what remains after the two numbers is
    // the title.
    bool StartPanel(std::string_view rest)
    {
        int id = 0;
        int level = 0;
        // The range is checked while id is still an int; cast to USHORT first, 65537 would become
        // panel 1.
        if (!ParseNumber(rest, id) || id <= 0 || id > 0xFFFF)
            return Fail("bad panel id");
        if (!ParseNumber(rest, level) || level < 1 || level > 3)
            return Fail("bad panel level");
        std::string_view title = TrimHelpLine(rest);
        if (title.empty())
            return Fail("panel without title");
        if (!ids_.insert(static_cast<USHORT>(id)).second)
            return Fail("duplicate panel id");
        // Must run before the push_back, because it trims panels_.back(), the panel that ends
        // here.
        EndPanel();
        panels_.push_back(HelpPanel {static_cast<USHORT>(id), level, std::string(title), {}, {}});
        return true;
    }

    // The term goes to the panel started last and leaves its text alone, so @index lines may stand
    // anywhere among the panel's lines.
    bool AddIndexTerm(std::string_view term)
    {
        if (panels_.empty())
            return Fail("index entry before the first panel");
        if (term.empty())
            return Fail("empty index entry");
        panels_.back().index.emplace_back(term);
        return true;
    }

    void AddText(std::string_view line)
    {
        std::string &text = panels_.back().text;
        if (text.empty() && TrimHelpLine(line).empty())
            return; // the blank lines before the text
        // Leading blanks are kept, because HelpPanelHtml knows an example by its two-blank indent.
        text.append(line);
        text.push_back('\n');
    }

    // The text of the panel read last loses its blank lines at the end, as it never took those
    // at its start.
    void EndPanel()
    {
        if (panels_.empty())
            return;
        std::string &text = panels_.back().text;
        // Works from the end, one line end or one blank line at a time: "a\n  \n" loses its "\n",
        // then the line of two blanks, then the "\n" after "a", and stops at "a". The stored text
        // therefore ends without a line end.
        while (!text.empty()) {
            if (text.back() == '\n') {
                text.pop_back();
                continue;
            }
            const std::size_t eol = text.rfind('\n');
            const std::size_t start = eol == std::string::npos ? 0 : eol + 1;
            if (!TrimHelpLine(std::string_view(text).substr(start)).empty())
                break;
            text.erase(start);
        }
    }

    // In file order; the last one is still open and takes the text and index terms.
    std::vector<HelpPanel> panels_;
    std::set<USHORT> ids_;
    int lineNo_;
    std::string error_;
};

// The panels of a library text; nullopt with the error (if asked for) when it is malformed.
std::optional<std::vector<HelpPanel>> ReadPanels(
    std::string_view text, int linesBefore, std::string *error)
{
    // A byte order mark left in place would hide the "@panel" or "#" of the first line, which
    // would then fail as text before the first panel.
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    LibraryReader reader(linesBefore);
    std::optional<std::vector<HelpPanel>> panels;
    bool good = true;
    while (good && !text.empty()) {
        // A last line without a line end is taken whole, and a line end that closes the text
        // starts no further line.
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        good = reader.Line(line);
    }
    // Finish is not called after a bad line: with no panel read yet it would replace that line's
    // error with "no panels".
    if (good)
        panels = reader.Finish();
    if (!panels && error != nullptr)
        *error = reader.Error();
    return panels;
}

// CRC-32 as zlib computes it (reflected, polynomial 0xEDB88320).
std::uint32_t Crc32(std::string_view bytes)
{
    // Built once, on the first call. Entry i is the byte value i after eight shift steps, so the
    // loop below needs one lookup per byte.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t {};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    // The nine bytes "123456789" give cbf43926; an empty text gives 00000000, as the start value
    // and the final inversion cancel out.
    std::uint32_t c = 0xFFFFFFFFu;
    for (const char b : bytes)
        c = table[(c ^ static_cast<unsigned char>(b)) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

constexpr std::string_view kLibraryTag = "@library";

// The length and check sum of a line "@library <bytes> <crc>" (without its line end).
bool ParseLibraryLine(std::string_view line, std::size_t &length, std::uint32_t &crc)
{
    if (!line.starts_with(kLibraryTag) || line.size() <= kLibraryTag.size() ||
        line[kLibraryTag.size()] != ' ')
        return false;
    line.remove_prefix(kLibraryTag.size() + 1);
    const std::size_t blank = line.find(' ');
    if (blank == std::string_view::npos)
        return false;
    const std::string_view digits = line.substr(0, blank);
    const std::string_view hex = line.substr(blank + 1);
    // Only one spelling is accepted: a second blank after the tag leaves digits empty, and a CR at
    // the end makes hex nine characters long, so both are refused.
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos ||
        hex.size() != 8 || hex.find_first_not_of("0123456789abcdef") != std::string_view::npos)
        return false;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // With digits only, this fails just for a length too large for size_t.
    if (ec != std::errc() || end != digits.data() + digits.size())
        return false;
    // Needs no check, since eight hex digits always fit in 32 bits.
    std::from_chars(hex.data(), hex.data() + hex.size(), crc, 16);
    return true;
}

// Sort key: ASCII letters lower case, umlauts as their base letters, sharp s (small or capital)
// as "ss".
std::string SortKey(std::string_view term)
{
    std::string key;
    for (std::size_t i = 0; i < term.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(term[i]);
        if (term.substr(i).starts_with("\xE1\xBA\x9E")) { // U+1E9E
            key += "ss";
            // Two bytes here and one by the loop step over the three bytes of the letter.
            i += 2;
            continue;
        }
        // The umlauts and the small sharp s are two bytes in UTF-8, the first 0xC3: "Öl" (C3 96
        // 6C) becomes "ol".
        if (c == 0xC3 && i + 1 < term.size()) {
            unsigned char d = static_cast<unsigned char>(term[i + 1]);
            const char *folded = nullptr;
            switch (d) {
            case 0xA4:
            case 0x84: folded = "a"; break;
            case 0xB6:
            case 0x96: folded = "o"; break;
            case 0xBC:
            case 0x9C: folded = "u"; break;
            case 0x9F: folded = "ss"; break;
            }
            if (folded != nullptr) {
                key += folded;
                ++i;
                continue;
            }
        }
        // Other bytes pass unchanged, so a letter not folded above sorts after the ASCII ones.
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return key;
}

// Empty when no test directory is set; read anew at each HelpLibrarySearchPath call.
std::string g_testDirectory;

std::string ExecutableDirectory()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

} // namespace

std::string_view TrimHelpLine(std::string_view line)
{
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
        line.remove_prefix(1);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t' || line.back() == '\r'))
        line.remove_suffix(1);
    return line;
}

HelpLibrary::HelpLibrary(std::vector<HelpPanel> panels) : panels_(std::move(panels))
{
    // Positions, not pointers, so the map stays right when the library is copied or moved.
    // LibraryReader has refused duplicate ids, so no entry is overwritten.
    for (std::size_t i = 0; i < panels_.size(); ++i)
        byId_[panels_[i].id] = i;
}

std::optional<HelpLibrary> HelpLibrary::Parse(std::string_view text, std::string *error)
{
    std::optional<std::vector<HelpPanel>> panels = ReadPanels(text, 0, error);
    if (!panels)
        return std::nullopt;
    return HelpLibrary(std::move(*panels));
}

std::optional<HelpLibrary> HelpLibrary::ReadFile(std::string_view bytes, std::string *error)
{
    // The tag alone decides: a file that begins with it is not read as plain text when the rest of
    // its line is bad.
    if (!bytes.starts_with(kLibraryTag))
        return Parse(bytes, error);
    auto fail = [error](const std::string &what) {
        if (error != nullptr)
            *error = what;
        return std::nullopt;
    };
    const std::size_t eol = bytes.find('\n');
    std::size_t length = 0;
    std::uint32_t crc = 0;
    if (eol == std::string_view::npos || !ParseLibraryLine(bytes.substr(0, eol), length, crc))
        return fail("line 1: bad @library line");
    const std::string_view text = bytes.substr(eol + 1);
    // The length is compared before the check sum, so that a cut or extended file gets the more
    // telling message.
    if (text.size() < length)
        return fail("ends after " + std::to_string(text.size()) + " of " + std::to_string(length) +
            " bytes");
    if (text.size() > length)
        return fail("has " + std::to_string(text.size() - length) +
            (text.size() - length == 1 ? " byte" : " bytes") + " after its end");
    // Taken over the raw bytes, before ReadPanels drops a byte order mark or a CR, so converting
    // the line ends is enough to break the match.
    if (Crc32(text) != crc)
        return fail("does not match its check sum");
    std::optional<std::vector<HelpPanel>> panels = ReadPanels(text, 1, error);
    if (!panels)
        return std::nullopt;
    return HelpLibrary(std::move(*panels));
}

std::string HelpLibraryFile(std::string_view text)
{
    // Eight digits and the terminating zero; "%08x" keeps the leading zeros ParseLibraryLine
    // insists on.
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08x", static_cast<unsigned>(Crc32(text)));
    std::string file =
        std::string(kLibraryTag) + " " + std::to_string(text.size()) + " " + crc + "\n";
    file.append(text);
    return file;
}

std::optional<HelpLibrary> HelpLibrary::Load(const std::string &path, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = "cannot open " + path;
        return std::nullopt;
    }
    std::string content;
    char block[65536];
    // A short last block sets the stream's fail state but still has its bytes counted by gcount,
    // so it is appended; the next read then gives 0. A file of exactly the limit ends the same way
    // and is accepted.
    while (content.size() <= HELP_LIBRARY_MAX_BYTES && in.read(block, sizeof block).gcount() > 0)
        content.append(block, static_cast<std::size_t>(in.gcount()));
    // Reaching the end sets only eof and fail, so bad means a real read error.
    if (in.bad()) {
        if (error != nullptr)
            *error = "cannot read " + path;
        return std::nullopt;
    }
    if (content.size() > HELP_LIBRARY_MAX_BYTES) {
        if (error != nullptr)
            *error = path + " is larger than 16 MiB";
        return std::nullopt;
    }
    std::string damage;
    std::optional<HelpLibrary> library = ReadFile(content, &damage);
    if (!library && error != nullptr)
        *error = path + " is damaged: " + damage;
    return library;
}

// The pointer leads into panels_ and must not outlive the library.
const HelpPanel *HelpLibrary::Find(USHORT id) const
{
    auto it = byId_.find(id);
    return it == byId_.end() ? nullptr : &panels_[it->second];
}

std::vector<HelpIndexEntry> HelpLibrary::Index() const
{
    std::vector<HelpIndexEntry> entries;
    for (const HelpPanel &panel : panels_) {
        for (const std::string &term : panel.index)
            entries.push_back({term, panel.id});
    }
    // Compares the folded keys only, so "Öl" and "ol" count as equal and stay in file order.
    std::stable_sort(
        entries.begin(), entries.end(), [](const HelpIndexEntry &a, const HelpIndexEntry &b) {
            return SortKey(a.term) < SortKey(b.term);
        });
    return entries;
}

std::vector<std::string> HelpLibrarySearchPath()
{
    std::vector<std::string> dirs;
    auto add = [&dirs](const std::filesystem::path &dir) {
        // Normalized before comparing, so that "/usr/bin/../share" and "/usr/share" are one folder
        // and keep the earlier place.
        const std::string d = dir.lexically_normal().string();
        if (std::find(dirs.begin(), dirs.end(), d) == dirs.end())
            dirs.push_back(d);
    };
    if (!g_testDirectory.empty())
        add(g_testDirectory);
    const std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty()) {
        add(exeDir);
        add(std::filesystem::path(exeDir) / ".." / "share" / "plotan");
    }
    // The XDG data folders; relative entries are ignored, as the XDG rules say.
    const char *xdg = std::getenv("XDG_DATA_DIRS");
    // An empty variable counts like an unset one.
    std::string_view list = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
    while (!list.empty()) {
        // Without a further colon this is the rest of the list, and the step below then empties
        // it. An empty entry, as in "/a::/b", is not absolute and is skipped.
        const std::size_t colon = std::min(list.find(':'), list.size());
        const std::filesystem::path dir(list.substr(0, colon));
        list.remove_prefix(std::min(colon + 1, list.size()));
        if (dir.is_absolute())
            add(dir / "plotan");
    }
    return dirs;
}

void SetHelpLibraryDirectoryForTests(const std::string &directory) { g_testDirectory = directory; }

// The first folder holding a regular file of that name wins. An error while looking counts as not
// found, and the content is left to Load.
std::string FindHelpLibrary(const std::string &fileName)
{
    for (const std::string &dir : HelpLibrarySearchPath()) {
        std::error_code ec;
        std::filesystem::path path = std::filesystem::path(dir) / fileName;
        if (std::filesystem::is_regular_file(path, ec))
            return path.string();
    }
    return {};
}

} // namespace pm

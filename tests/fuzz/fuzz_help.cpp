// libFuzzer target: reads arbitrary bytes as a help library and renders every panel it accepts.
// A refused library names the line at fault. An accepted one has unique panel ids that Find
// returns, levels 1 to 3, trimmed titles, texts without blank lines at their ends, an index of
// exactly its panels' terms, and reads the same with CR LF line ends. Every page holds only its
// own tags, in pairs, with the text escaped; links point to "panel:" targets. Its library file
// reads the same, and cut short is damaged.
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/helplibrary.h"
#include "platform/helppage.h"

namespace {

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

std::size_t Count(std::string_view text, std::string_view part)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + part.size()))
        ++n;
    return n;
}

bool BlankLine(std::string_view line) { return pm::TrimHelpLine(line).empty(); }

void CheckPanel(const pm::HelpLibrary &library, const pm::HelpPanel &panel)
{
    Check(panel.id >= 1 && library.Find(panel.id) == &panel);
    Check(panel.level >= 1 && panel.level <= 3);
    Check(!panel.title.empty() && pm::TrimHelpLine(panel.title) == panel.title);
    for (const std::string &term : panel.index)
        Check(!term.empty() && pm::TrimHelpLine(term) == term);
    const std::string_view text = panel.text;
    const std::size_t lastLine = text.rfind('\n');
    Check(text.empty() || !BlankLine(text.substr(0, text.find('\n'))));
    Check(text.empty() ||
        !BlankLine(text.substr(lastLine == std::string_view::npos ? 0 : lastLine + 1)));
}

// The page's markup: only the writer's tags, each closed, and entities only for the four
// characters the writer escapes.
void CheckPage(std::string_view html)
{
    static constexpr std::string_view Tags[] = {"<h2>", "</h2>", "<h3>", "</h3>", "<p>", "</p>",
        "<ul><li>", "</li><li>", "</li></ul>", "<pre>", "</pre>", "<a href=\"panel:", "\">",
        "</a>"};
    static constexpr std::string_view Entities[] = {"&lt;", "&gt;", "&amp;", "&quot;"};
    Check(html.starts_with("<h2>"));
    // The length of the markup at the start of rest that is one of list, 0 when none is.
    auto known = [](std::string_view rest, const auto &list) {
        for (std::string_view item : list)
            if (rest.starts_with(item))
                return item.size();
        return std::size_t {0};
    };
    for (std::size_t i = 0; i < html.size(); ++i) {
        const char c = html[i];
        if (c == '<' || c == '&') {
            const std::size_t n =
                c == '<' ? known(html.substr(i), Tags) : known(html.substr(i), Entities);
            Check(n > 0);
            i += n - 1;
        }
    }
    Check(Count(html, "<h2>") == 1 && Count(html, "</h2>") == 1);
    Check(Count(html, "<h3>") == Count(html, "</h3>"));
    Check(Count(html, "<p>") == Count(html, "</p>"));
    Check(Count(html, "<ul>") == Count(html, "</ul>"));
    Check(Count(html, "<pre>") == Count(html, "</pre>"));
    Check(Count(html, "<a href=\"panel:") == Count(html, "</a>"));
}

bool SamePanels(const pm::HelpLibrary &a, const pm::HelpLibrary &b)
{
    if (a.Panels().size() != b.Panels().size())
        return false;
    for (std::size_t i = 0; i < a.Panels().size(); ++i) {
        const pm::HelpPanel &p = a.Panels()[i], &q = b.Panels()[i];
        if (p.id != q.id || p.level != q.level || p.title != q.title || p.index != q.index ||
            p.text != q.text)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char *>(data), size);
    std::string error;
    // As a library file: a file with its @library line is refused unless it matches it.
    if (!pm::HelpLibrary::ReadFile(input, &error))
        Check(error.starts_with("line ") || error.starts_with("ends after ") ||
            error.starts_with("has ") || error == "does not match its check sum");
    const std::optional<pm::HelpLibrary> library = pm::HelpLibrary::Parse(input, &error);
    if (!library) {
        Check(error.starts_with("line ") && error.find(": ") != std::string::npos);
        return 0;
    }
    Check(!library->Panels().empty());

    std::set<USHORT> ids;
    std::multiset<std::pair<std::string, USHORT>> terms;
    for (const pm::HelpPanel &panel : library->Panels()) {
        Check(ids.insert(panel.id).second);
        CheckPanel(*library, panel);
        for (const std::string &term : panel.index)
            terms.emplace(term, panel.id);
        CheckPage(pm::HelpPanelHtml(panel));
    }
    std::multiset<std::pair<std::string, USHORT>> indexed;
    for (const pm::HelpIndexEntry &entry : library->Index())
        indexed.emplace(entry.term, entry.panel);
    Check(indexed == terms);

    // Its library file reads the same panels, and the file cut short is damaged.
    const std::string file = pm::HelpLibraryFile(input);
    const std::optional<pm::HelpLibrary> fromFile = pm::HelpLibrary::ReadFile(file);
    Check(fromFile && SamePanels(*library, *fromFile));
    Check(!pm::HelpLibrary::ReadFile(std::string_view(file).substr(0, file.size() - 1)));

    if (input.find('\r') == std::string_view::npos) {
        std::string crlf;
        for (char c : input)
            crlf += c == '\n' ? std::string_view("\r\n") : std::string_view(&c, 1);
        const std::optional<pm::HelpLibrary> again = pm::HelpLibrary::Parse(crlf);
        Check(again && SamePanels(*library, *again));
    }
    return 0;
}

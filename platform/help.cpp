#include "platform/help.h"

#include <algorithm>
#include <charconv>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/pmwin.h"
#include "resources/restypes.h"

#ifndef PLOTAN_HELP_DATADIR
#define PLOTAN_HELP_DATADIR ""
#endif

namespace pm {

namespace {

std::string_view Trim(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

bool ParseNumber(std::string_view &rest, int &value)
{
    rest = Trim(rest);
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), value);
    if (ec != std::errc() || end == rest.data())
        return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    return rest.empty() || rest.front() == ' ' || rest.front() == '\t';
}

// Sort key: ASCII letters lower case, umlauts and sharp s as their base letters.
std::string SortKey(std::string_view term)
{
    std::string key;
    for (std::size_t i = 0; i < term.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(term[i]);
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
        key += (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : static_cast<char>(c);
    }
    return key;
}

std::string g_testDirectory;

std::string ExecutableDirectory()
{
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

HelpViewer *g_viewer = nullptr;
HelpRequest g_lastRequest;
USHORT g_lastPanel = 0;

struct Instance {
    std::string title; // CP850
    std::string libraryName;
    ULONG helpTableId = 0;
    HWND frame = NULLHANDLE;
    USHORT keysPanel = 0;
    bool loaded = false;   // the library was looked for
    bool reported = false; // its absence was reported
    std::optional<HelpLibrary> library;
};

std::map<HWND, std::unique_ptr<Instance>> &Instances()
{
    static std::map<HWND, std::unique_ptr<Instance>> instances;
    return instances;
}

Instance *FindInstance(HWND handle)
{
    auto it = Instances().find(handle);
    return it == Instances().end() ? nullptr : it->second.get();
}

// Loads the library on first use; false (after one message box) when it cannot be read.
bool EnsureLibrary(Instance &instance)
{
    if (!instance.loaded) {
        instance.loaded = true;
        std::string path = FindHelpLibrary(instance.libraryName);
        if (!path.empty())
            instance.library = HelpLibrary::Load(path);
    }
    if (instance.library)
        return true;
    if (!instance.reported) {
        instance.reported = true;
        std::string text = "Die Hilfedatei \"" + instance.libraryName +
            "\" wurde nicht gefunden oder ist besch\x84"
            "digt. Die Online-Hilfe steht "
            "nicht zur Verf\x81gung.";
        WinMessageBox(HWND_DESKTOP, instance.frame != NULLHANDLE ? instance.frame : HWND_DESKTOP,
            text.c_str(), "Hilfe", 0, MB_OK | MB_ERROR | MB_MOVEABLE);
    }
    return false;
}

constexpr MRESULT kShown = nullptr;
MRESULT Failed() { return MRFROMLONG(1); }

MRESULT ShowPanel(HWND handle, Instance &instance, USHORT id)
{
    g_lastRequest = {id == 0 ? HelpRequestKind::HelpForHelp : HelpRequestKind::Panel, id};
    if (!EnsureLibrary(instance))
        return Failed();
    const HelpPanel *panel = id == 0 ? &HelpForHelpPanel() : instance.library->Find(id);
    if (panel == nullptr)
        return Failed();
    g_lastPanel = id;
    if (g_viewer != nullptr)
        g_viewer->ShowPanel(handle, instance.title, *instance.library, *panel);
    return kShown;
}

void AppendEscaped(std::string &out, std::string_view text)
{
    for (char c : text) {
        switch (c) {
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '&': out += "&amp;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
}

// Escapes text and turns [[id|text]] into links.
void AppendInline(std::string &out, std::string_view text)
{
    while (!text.empty()) {
        std::size_t open = text.find("[[");
        std::size_t bar = open == std::string_view::npos ? open : text.find('|', open);
        std::size_t close = bar == std::string_view::npos ? bar : text.find("]]", bar);
        if (close == std::string_view::npos) {
            AppendEscaped(out, text);
            return;
        }
        AppendEscaped(out, text.substr(0, open));
        out += "<a href=\"panel:";
        AppendEscaped(out, text.substr(open + 2, bar - open - 2));
        out += "\">";
        AppendEscaped(out, text.substr(bar + 1, close - bar - 1));
        out += "</a>";
        text.remove_prefix(close + 2);
    }
}

} // namespace

std::string HelpPanelHtml(const HelpPanel &panel)
{
    std::string html = "<h2>";
    AppendEscaped(html, panel.title);
    html += "</h2>\n";
    enum class Block { None, Paragraph, List, Pre } block = Block::None;
    auto close = [&]() {
        switch (block) {
        case Block::Paragraph: html += "</p>\n"; break;
        case Block::List: html += "</li></ul>\n"; break;
        case Block::Pre: html += "</pre>\n"; break;
        case Block::None: break;
        }
        block = Block::None;
    };
    std::string_view text = panel.text;
    while (!text.empty()) {
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (Trim(line).empty()) {
            close();
        } else if (line.starts_with("== ")) {
            close();
            html += "<h3>";
            AppendInline(html, Trim(line.substr(3)));
            html += "</h3>\n";
        } else if (line.starts_with("- ")) {
            if (block == Block::List) {
                html += "</li><li>";
            } else {
                close();
                html += "<ul><li>";
                block = Block::List;
            }
            AppendInline(html, Trim(line.substr(2)));
        } else if (line.starts_with("  ") && block != Block::List) {
            if (block != Block::Pre) {
                close();
                html += "<pre>";
                block = Block::Pre;
            } else {
                html += "\n";
            }
            AppendInline(html, line.substr(2));
        } else {
            if (block == Block::Pre)
                close(); // a plain line ends the example block
            if (block == Block::None) {
                html += "<p>";
                block = Block::Paragraph;
            } else {
                html += " "; // continuation of the paragraph or list item
            }
            AppendInline(html, Trim(line));
        }
    }
    close();
    return html;
}

std::optional<HelpLibrary> HelpLibrary::Parse(std::string_view text, std::string *error)
{
    HelpLibrary library;
    HelpPanel *current = nullptr;
    int lineNo = 0;
    auto fail = [&](const std::string &what) -> std::optional<HelpLibrary> {
        if (error != nullptr)
            *error = "line " + std::to_string(lineNo) + ": " + what;
        return std::nullopt;
    };
    // Text lines are gathered per panel; trailing blank lines are dropped at the end.
    auto finish = [&]() {
        if (current == nullptr)
            return;
        while (!current->text.empty() && (current->text.back() == '\n'))
            current->text.pop_back();
    };
    if (text.starts_with("\xEF\xBB\xBF"))
        text.remove_prefix(3);
    while (!text.empty()) {
        ++lineNo;
        std::size_t eol = text.find('\n');
        std::string_view line = text.substr(0, eol);
        text.remove_prefix(eol == std::string_view::npos ? text.size() : eol + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);

        if (line.starts_with("@panel")) {
            std::string_view rest = line.substr(6);
            int id = 0;
            int level = 0;
            if (!ParseNumber(rest, id) || id <= 0 || id > 0xFFFF)
                return fail("bad panel id");
            if (!ParseNumber(rest, level) || level < 1 || level > 3)
                return fail("bad panel level");
            std::string_view title = Trim(rest);
            if (title.empty())
                return fail("panel without title");
            if (library.byId_.count(static_cast<USHORT>(id)) != 0)
                return fail("duplicate panel id");
            finish();
            library.byId_[static_cast<USHORT>(id)] = library.panels_.size();
            library.panels_.push_back(
                HelpPanel {static_cast<USHORT>(id), level, std::string(title), {}, {}});
            current = &library.panels_.back();
        } else if (line.starts_with("@index")) {
            if (current == nullptr)
                return fail("index entry before the first panel");
            std::string_view term = Trim(line.substr(6));
            if (term.empty())
                return fail("empty index entry");
            current->index.emplace_back(term);
        } else if (line.starts_with("@")) {
            return fail("unknown directive");
        } else if (current == nullptr) {
            if (!Trim(line).empty() && !line.starts_with("#"))
                return fail("text before the first panel");
        } else {
            if (current->text.empty() && Trim(line).empty())
                continue; // leading blank lines
            current->text.append(line);
            current->text.push_back('\n');
        }
    }
    finish();
    if (library.panels_.empty())
        return fail("no panels");
    return library;
}

std::optional<HelpLibrary> HelpLibrary::Load(const std::string &path, std::string *error)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr)
            *error = "cannot open " + path;
        return std::nullopt;
    }
    std::ostringstream content;
    content << in.rdbuf();
    return Parse(content.str(), error);
}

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
    std::stable_sort(
        entries.begin(), entries.end(), [](const HelpIndexEntry &a, const HelpIndexEntry &b) {
            return SortKey(a.term) < SortKey(b.term);
        });
    return entries;
}

std::vector<std::string> HelpLibrarySearchPath()
{
    std::vector<std::string> dirs;
    if (!g_testDirectory.empty())
        dirs.push_back(g_testDirectory);
    std::string exeDir = ExecutableDirectory();
    if (!exeDir.empty())
        dirs.push_back(exeDir);
    if (std::string_view(PLOTAN_HELP_DATADIR).size() > 0)
        dirs.emplace_back(PLOTAN_HELP_DATADIR);
    return dirs;
}

void SetHelpLibraryDirectoryForTests(const std::string &directory) { g_testDirectory = directory; }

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

const HelpPanel &HelpForHelpPanel()
{
    static const HelpPanel panel {0, 1, "Hilfe verwenden", {},
        "Die Online-Hilfe zeigt zu jedem Menüpunkt, zu jedem Dialog und zu den Tasten einen "
        "Hilfetext.\n"
        "\n"
        "== So kommen Sie zur Hilfe\n"
        "- Im Menü \"Hilfe\" öffnet \"Inhalt\" (Strg+F1) das Inhaltsverzeichnis, \"Index\" die "
        "alphabetische Stichwortliste und \"Hotkeys\" die Übersicht der Tasten.\n"
        "- In jedem Dialog zeigt die Schaltfläche \"Hilfe\" die Beschreibung dieses Dialogs; der "
        "Dialog bleibt dabei offen.\n"
        "\n"
        "== So bewegen Sie sich im Hilfefenster\n"
        "- Links wählen Sie mit den Reitern \"Inhalt\" und \"Index\" ein Thema; ein Klick "
        "(oder die Eingabetaste) zeigt es rechts an.\n"
        "- Unterstrichene Verweise im Text führen zu verwandten Themen.\n"
        "- \"Zurück\" kehrt zum vorher gezeigten Thema zurück.\n"
        "- Mit Esc oder \"Schließen\" schließen Sie das Hilfefenster; Plotan läuft unverändert "
        "weiter.\n"};
    return panel;
}

HelpRequest LastHelpRequest() { return g_lastRequest; }
USHORT LastShownHelpPanel() { return g_lastPanel; }
void ResetHelpRecord()
{
    g_lastRequest = {};
    g_lastPanel = 0;
}

HelpViewer *InstallHelpViewer(HelpViewer *viewer)
{
    HelpViewer *previous = g_viewer;
    g_viewer = viewer;
    return previous;
}

HWND CreateHelpInstance(const HELPINIT &init)
{
    auto instance = std::make_unique<Instance>();
    instance->title = init.helpWindowTitle != nullptr ? init.helpWindowTitle : "";
    instance->libraryName = init.helpLibraryName != nullptr ? init.helpLibraryName : "";
    instance->helpTableId = init.helpTableId;
    // The object's address is the handle: no window handle can be equal to it.
    HWND handle = reinterpret_cast<HWND>(instance.get());
    Instances()[handle] = std::move(instance);
    return handle;
}

BOOL DestroyHelpInstance(HWND handle)
{
    if (FindInstance(handle) == nullptr)
        return FALSE;
    if (g_viewer != nullptr)
        g_viewer->Close(handle);
    Instances().erase(handle);
    return TRUE;
}

BOOL AssociateHelpInstance(HWND handle, HWND frame)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return FALSE;
    instance->frame = frame;
    return TRUE;
}

bool IsHelpInstance(HWND handle) { return FindInstance(handle) != nullptr; }

void SetKeysHelpPanel(HWND handle, USHORT panel)
{
    if (Instance *instance = FindInstance(handle))
        instance->keysPanel = panel;
}

HWND HelpInstanceOfFrame(HWND frame)
{
    if (frame == NULLHANDLE)
        return NULLHANDLE;
    for (const auto &[handle, instance] : Instances()) {
        if (instance->frame == frame)
            return handle;
    }
    return NULLHANDLE;
}

USHORT HelpPanelForItem(HWND handle, USHORT itemId)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return 0;
    const HelpTable *table = FindHelpTable(instance->helpTableId);
    if (table == nullptr)
        return 0;
    for (const HelpTableEntry &entry : table->entries) {
        const HelpSubtable *subtable = FindHelpSubtable(entry.subtableId);
        if (subtable == nullptr)
            continue;
        for (const HelpSubtableEntry &item : subtable->entries) {
            if (item.itemId == itemId)
                return item.panelId;
        }
    }
    return 0;
}

MRESULT HelpInstanceMessage(HWND handle, ULONG msg, MPARAM mp1, MPARAM)
{
    Instance *instance = FindInstance(handle);
    if (instance == nullptr)
        return Failed();
    switch (msg) {
    case HM_DISPLAY_HELP: return ShowPanel(handle, *instance, SHORT1FROMMP(mp1));
    case HM_KEYS_HELP:
        if (instance->keysPanel == 0)
            return Failed();
        return ShowPanel(handle, *instance, instance->keysPanel);
    case HM_HELP_CONTENTS:
        g_lastRequest = {HelpRequestKind::Contents, 0};
        if (!EnsureLibrary(*instance))
            return Failed();
        if (g_viewer != nullptr)
            g_viewer->ShowContents(handle, instance->title, *instance->library);
        return kShown;
    case HM_HELP_INDEX:
        g_lastRequest = {HelpRequestKind::Index, 0};
        if (!EnsureLibrary(*instance))
            return Failed();
        if (g_viewer != nullptr)
            g_viewer->ShowIndex(handle, instance->title, *instance->library);
        return kShown;
    case HM_DISMISS_WINDOW:
        if (g_viewer != nullptr)
            g_viewer->Close(handle);
        return kShown;
    case HM_SET_HELP_WINDOW_TITLE:
        if (PCSZ title = static_cast<PCSZ>(PVOIDFROMMP(mp1)))
            instance->title = title;
        return kShown;
    default: return Failed();
    }
}

} // namespace pm

// The help library format, the built Plotan.HLP, and the help instances.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "platform/help.h"
#include "platform/scripted_backend.h"
#include "resources/helprefs.h"
#include "resources/resids.h"

namespace {

TEST(HelpLibraryParse, ReadsPanelsIndexAndText)
{
    auto library = pm::HelpLibrary::Parse("# comment\n"
                                          "@panel 8 1 Menü Programm\n"
                                          "@index Programm\n"
                                          "\n"
                                          "Erste Zeile.\n"
                                          "\n"
                                          "@panel 9 2 About\r\n"
                                          "@index Info\n"
                                          "@index Ärger\n"
                                          "Text.\n");
    ASSERT_TRUE(library.has_value());
    ASSERT_EQ(library->Panels().size(), 2u);
    const pm::HelpPanel *first = library->Find(8);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->title, "Menü Programm");
    EXPECT_EQ(first->level, 1);
    EXPECT_EQ(first->text, "Erste Zeile.");
    EXPECT_EQ(library->Find(9)->level, 2);
    EXPECT_EQ(library->Find(9)->title, "About");
    EXPECT_EQ(library->Find(10), nullptr);

    std::vector<std::string> terms;
    for (const auto &entry : library->Index())
        terms.push_back(entry.term + "=" + std::to_string(entry.panel));
    EXPECT_EQ(terms, (std::vector<std::string> {"Ärger=9", "Info=9", "Programm=8"}));
}

TEST(HelpLibraryParse, RejectsMalformedSources)
{
    struct Case {
        const char *name;
        const char *source;
        const char *error;
    };
    const Case cases[] = {
        {"empty", "", "line 0: no panels"},
        {"text before panel", "Hallo\n", "line 1: text before the first panel"},
        {"index before panel", "@index X\n", "line 1: index entry before the first panel"},
        {"id not a number", "@panel x 1 T\n", "line 1: bad panel id"},
        {"id zero", "@panel 0 1 T\n", "line 1: bad panel id"},
        {"id too large", "@panel 65536 1 T\n", "line 1: bad panel id"},
        {"level 4", "@panel 5 4 T\n", "line 1: bad panel level"},
        {"no title", "@panel 5 1\n", "line 1: panel without title"},
        {"duplicate", "@panel 5 1 A\n@panel 5 1 B\n", "line 2: duplicate panel id"},
        {"empty index", "@panel 5 1 A\n@index   \n", "line 2: empty index entry"},
        {"unknown directive", "@panel 5 1 A\n@link 3\n", "line 2: unknown directive"},
    };
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(pm::HelpLibrary::Parse(c.source, &error).has_value()) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
}

TEST(HelpPanelHtml, Markup)
{
    struct Case {
        const char *name;
        const char *text;
        const char *html; // after the title heading
    };
    const Case cases[] = {
        {"paragraphs", "a\nb\n\nc", "<p>a b</p>\n<p>c</p>\n"},
        {"heading", "== Kopf\ntext", "<h3>Kopf</h3>\n<p>text</p>\n"},
        {"list with continuation", "- eins\n  weiter\n- zwei",
            "<ul><li>eins weiter</li><li>zwei</li></ul>\n"},
        {"preformatted", "  x^2\n  x*x", "<pre>x^2\nx*x</pre>\n"},
        {"plain line after example", "  x^2\nText", "<pre>x^2</pre>\n<p>Text</p>\n"},
        {"link", "siehe [[204|Fehler]].", "<p>siehe <a href=\"panel:204\">Fehler</a>.</p>\n"},
        {"escaping", "a<b & \"c\"", "<p>a&lt;b &amp; &quot;c&quot;</p>\n"},
        {"unclosed link stays text", "[[12|x", "<p>[[12|x</p>\n"},
    };
    for (const Case &c : cases) {
        pm::HelpPanel panel {1, 1, "T", {}, c.text};
        EXPECT_EQ(pm::HelpPanelHtml(panel), std::string("<h2>T</h2>\n") + c.html) << c.name;
    }
}

std::optional<pm::HelpLibrary> BuiltLibrary()
{
    std::string error;
    auto library = pm::HelpLibrary::Load(PLOTAN_HELP_LIBRARY, &error);
    EXPECT_TRUE(library.has_value()) << error;
    return library;
}

TEST(PlotanHelpLibrary, HasEveryPanelTheProgramRefersTo)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    std::set<std::uint16_t> referenced = ReferencedHelpPanels();
    for (std::uint16_t id :
        {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 29, 50, 103})
        EXPECT_EQ(referenced.count(id), 1u) << id << " is referred to";
    for (std::uint16_t id : referenced) {
        const pm::HelpPanel *panel = library->Find(id);
        ASSERT_NE(panel, nullptr) << "panel " << id;
        EXPECT_FALSE(panel->title.empty()) << id;
        EXPECT_GT(panel->text.size(), 100u) << "panel " << id << " says something";
        EXPECT_FALSE(panel->index.empty()) << "panel " << id << " is in the index";
    }
}

TEST(PlotanHelpLibrary, ExplainsEveryErrorCodeWithTheEngineWording)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    std::string all;
    for (const pm::HelpPanel &panel : library->Panels())
        all += panel.text + "\n";
    // The wording of each code up to its first placeholder.
    const char *wordings[] = {
        "Fehler 101: Variable nicht gefunden: \"",
        "Fehler 102: unerlaubter Variablenname: \"",
        "Fehler 103: Funktion nicht initialisiert / falsches Funktionshandle",
        "Fehler 104: Variable existiert bereits: \"",
        "Fehler 105: \"(\" erwartet (Zeichen ",
        "Fehler 106: \")\" erwartet (Zeichen ",
        "Fehler 107: Teilen durch 0 (Zeichen ",
        "Fehler 108: Zahlenwert erwartet (Zeichen ",
        "Fehler 109: Operator (+,-,etc.) erwartet (Zeichen ",
        "Fehler 110: Unbekannte Funktion: \"",
        "Fehler 111: Rechenfehler",
        "Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen ",
        "Fehler 113: Ungültiges Zahlenformat (Zeichen ",
        "Fehler 114: Zu langer Variablenname (Zeichen ",
        "Fehler 115: Initialisierungsfehler entdeckt.",
        "Fehler 116: Fehlerhafte Potenz (Basis kleiner als 0) (Zeichen ",
        "Fehler 117: Fließkomma-Überlauf (Zeichen ",
        "Fehler 118: Bereichsüberschreitung (Zeichen ",
    };
    for (const char *wording : wordings)
        EXPECT_NE(all.find(wording), std::string::npos) << wording;
}

TEST(PlotanHelpLibrary, TeachesTheLanguage)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    std::string all;
    for (const pm::HelpPanel &panel : library->Panels())
        all += panel.text + "\n";
    for (const char *name : {"sin(", "cos(", "tan(", "arcsin(", "arccos(", "arctan(", "abs(",
             "sqr(", "sqrt(", "ln(", "exp(", "int(", "frac("})
        EXPECT_NE(all.find(name), std::string::npos) << name;
    for (const char *fix : {"2*-3      →  2*(-3)", "(-2)^2    →  sqr(-2)", "x^2       →  x*x"})
        EXPECT_NE(all.find(fix), std::string::npos) << fix;
}

// The code of text evaluated at x (t = 1): a parse error, else the evaluation's code.
int CodeAt(const std::string &text, double x)
{
    RESETPARSER();
    std::int32_t handle = 0;
    int code = INITFUNCTION(text, handle);
    if (code == 0) {
        DEFINEVAR('X', x);
        DEFINEVAR('T', 1.0);
        RENDERFUNCTION(handle);
        code = LASTERROR();
    }
    RESETPARSER();
    return code;
}

std::string Trim(std::string s)
{
    s.erase(0, s.find_first_not_of(' '));
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

TEST(PlotanHelpLibrary, ExamplesToTypeWorkAlsoForNegativeX)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    const pm::HelpPanel *typing = library->Find(201);
    ASSERT_NE(typing, nullptr);
    std::string text = typing->text;
    std::size_t at = text.find("== Beispiele\n");
    ASSERT_NE(at, std::string::npos);
    std::vector<std::string> examples;
    for (std::size_t line = text.find('\n', at) + 1;
         line < text.size() && text.compare(line, 2, "  ") == 0;) {
        std::size_t end = text.find('\n', line);
        examples.push_back(Trim(text.substr(line, end - line)));
        line = end == std::string::npos ? text.size() : end + 1;
    }
    ASSERT_GE(examples.size(), 5u);
    examples.push_back("x*x*x-2*x"); // the overview's first example
    EXPECT_NE(library->Find(50)->text.find(examples.back()), std::string::npos);
    for (const std::string &example : examples)
        for (double x : {-2.5, 2.5})
            EXPECT_EQ(CodeAt(example, x), 0) << example << " at x = " << x;
}

TEST(PlotanHelpLibrary, CommonMistakesFailAndTheirFixesWork)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    const pm::HelpPanel *mistakes = library->Find(203);
    ASSERT_NE(mistakes, nullptr);
    const std::string arrow = "\u2192";
    std::istringstream lines(mistakes->text);
    int rows = 0;
    for (std::string line; std::getline(lines, line);) {
        std::size_t at = line.find(arrow);
        if (line.compare(0, 2, "  ") != 0 || at == std::string::npos)
            continue;
        ++rows;
        std::string wrong = Trim(line.substr(0, at));
        EXPECT_NE(CodeAt(wrong, -2.5), 0) << wrong << " is shown as a mistake";
        std::string right = line.substr(at + arrow.size());
        if (std::size_t note = right.find("   ("); note != std::string::npos)
            right.erase(note);
        for (std::size_t start = 0; start != std::string::npos;) {
            std::size_t oder = right.find(" oder ", start);
            std::string fix = Trim(
                right.substr(start, oder == std::string::npos ? std::string::npos : oder - start));
            EXPECT_EQ(CodeAt(fix, 2.5), 0) << fix << " is shown as the fix of " << wrong;
            start = oder == std::string::npos ? oder : oder + 6;
        }
    }
    EXPECT_GE(rows, 15);
}

TEST(PlotanHelpLibrary, LinksLeadToPanels)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    for (const pm::HelpPanel &panel : library->Panels()) {
        std::string html = pm::HelpPanelHtml(panel);
        for (std::size_t at = html.find("panel:"); at != std::string::npos;
             at = html.find("panel:", at + 1)) {
            int id = std::stoi(html.substr(at + 6));
            EXPECT_NE(library->Find(static_cast<USHORT>(id)), nullptr)
                << "panel " << panel.id << " -> " << id;
        }
        EXPECT_EQ(html.find("[["), std::string::npos)
            << "panel " << panel.id << " has a broken link";
    }
}

// Lines shown as typed are not wrapped: each fits the text pane of the help window at its
// usual size (64 characters, counted after the entities are undone).
TEST(PlotanHelpLibrary, LinesShownAsTypedFitTheHelpWindow)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    auto characters = [](std::string line) {
        for (const char *entity : {"&quot;", "&lt;", "&gt;", "&amp;"})
            for (std::size_t at = line.find(entity); at != std::string::npos;
                 at = line.find(entity, at + 1))
                line.replace(at, std::char_traits<char>::length(entity), "_");
        std::size_t count = 0;
        for (unsigned char c : line)
            count += (c & 0xC0) != 0x80;
        return count;
    };
    for (const pm::HelpPanel &panel : library->Panels()) {
        std::string html = pm::HelpPanelHtml(panel);
        for (std::size_t open = html.find("<pre>"); open != std::string::npos;
             open = html.find("<pre>", open + 1)) {
            std::size_t close = html.find("</pre>", open);
            std::istringstream block(html.substr(open + 5, close - open - 5));
            for (std::string line; std::getline(block, line);)
                EXPECT_LE(characters(line), 64u) << "panel " << panel.id << ": " << line;
        }
    }
}

// Help instances without a viewer: requests are checked and recorded.
class HelpInstanceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        pm::ResetHelpRecord();
        pm::SetHelpLibraryDirectoryForTests(
            std::filesystem::path(PLOTAN_HELP_LIBRARY).parent_path().string());
    }
    void TearDown() override { pm::SetHelpLibraryDirectoryForTests(""); }

    HWND Create(const char *library)
    {
        HELPINIT init {sizeof(HELPINIT), 1, "Hilfe zu Plotan", library};
        return pm::CreateHelpInstance(init);
    }
    static MRESULT Send(HWND h, ULONG msg, ULONG mp1 = 0)
    {
        return pm::HelpInstanceMessage(h, msg, MPFROMLONG(mp1), MPFROMSHORT(HM_RESOURCEID));
    }
    pm::ScriptedBackend desktop;
    pm::ScopedBackend scoped {desktop};
};

TEST_F(HelpInstanceTest, ShowsPanelsAndRecordsThem)
{
    HWND help = Create("Plotan.HLP");
    ASSERT_TRUE(pm::IsHelpInstance(help));
    EXPECT_EQ(Send(help, HM_DISPLAY_HELP, 103), nullptr);
    EXPECT_EQ(pm::LastShownHelpPanel(), 103);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Panel);

    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 4711), nullptr) << "unknown panel";
    EXPECT_EQ(pm::LastShownHelpPanel(), 103) << "only shown panels count";

    EXPECT_EQ(Send(help, HM_HELP_CONTENTS), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Contents);
    EXPECT_EQ(Send(help, HM_HELP_INDEX), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::Index);
    EXPECT_EQ(Send(help, HM_DISPLAY_HELP, 0), nullptr);
    EXPECT_EQ(pm::LastHelpRequest().kind, pm::HelpRequestKind::HelpForHelp);

    EXPECT_NE(Send(help, HM_KEYS_HELP), nullptr) << "no keys panel set";
    pm::SetKeysHelpPanel(help, PANEL_KEYS);
    EXPECT_EQ(Send(help, HM_KEYS_HELP), nullptr);
    EXPECT_EQ(pm::LastShownHelpPanel(), 29);

    EXPECT_TRUE(desktop.boxes().empty());
    EXPECT_TRUE(pm::DestroyHelpInstance(help));
    EXPECT_FALSE(pm::IsHelpInstance(help));
    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 103), nullptr);
}

TEST_F(HelpInstanceTest, MissingLibraryIsReportedOnceThenNoHelp)
{
    HWND help = Create("Fehlt.HLP");
    pm::AssociateHelpInstance(help, 77);
    EXPECT_TRUE(desktop.boxes().empty()) << "nothing is reported before help is asked for";
    EXPECT_NE(Send(help, HM_DISPLAY_HELP, 103), nullptr);
    EXPECT_NE(Send(help, HM_HELP_CONTENTS), nullptr);
    EXPECT_NE(Send(help, HM_HELP_INDEX), nullptr);
    ASSERT_EQ(desktop.boxes().size(), 1u);
    const pm::MessageBoxRecord expected {77, "Hilfe",
        "Die Hilfedatei \"Fehlt.HLP\" wurde nicht gefunden oder ist besch\x84"
        "digt. Die Online-Hilfe "
        "steht nicht zur Verf\x81gung.",
        MB_OK | MB_ERROR | MB_MOVEABLE};
    EXPECT_EQ(desktop.boxes()[0], expected);
    EXPECT_EQ(pm::LastShownHelpPanel(), 0);
    pm::DestroyHelpInstance(help);
}

TEST_F(HelpInstanceTest, FindsTheHelpTablePanelOfAMenuItem)
{
    HWND help = Create("Plotan.HLP");
    pm::AssociateHelpInstance(help, 42);
    EXPECT_EQ(pm::HelpInstanceOfFrame(42), help);
    EXPECT_EQ(pm::HelpInstanceOfFrame(43), NULLHANDLE);
    struct Case {
        std::uint16_t item, panel;
    };
    for (Case c : {Case {0x3064, 8}, Case {0x3073, 15}, Case {0x3016, 25}, Case {0x1234, 0}})
        EXPECT_EQ(pm::HelpPanelForItem(help, c.item), c.panel) << std::hex << c.item;
    pm::DestroyHelpInstance(help);
}

TEST(HelpLibrarySearch, ExecutableDirectoryThenDataFolder)
{
    pm::SetHelpLibraryDirectoryForTests("");
    std::vector<std::string> path = pm::HelpLibrarySearchPath();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(path[0], std::filesystem::read_symlink("/proc/self/exe").parent_path().string());
    EXPECT_TRUE(path.back().ends_with("/share/plotan")) << path.back();
    EXPECT_EQ(pm::FindHelpLibrary("Gibt-es-nicht.HLP"), "");
}

} // namespace

// The built Plotan.HLP: every panel the program refers to, the wording of the error codes,
// examples that work, links that lead somewhere, and pages that fit the help window.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "parser/parser.h"
#include "platform/helplibrary.h"
#include "platform/helppage.h"
#include "resources/helprefs.h"

namespace {

// Loads the built help library afresh for each test and holds its panels against the parser and
// the help window. Some tests search the panels' raw text, while the link and width tests render
// panels with HelpPanelHtml and inspect the markup. The example and mistake tests cut expressions
// out of panel text and run them through CodeAt, which uses the engine's shared state and
// therefore resets it before and after. BuiltLibrary reports a failed load without stopping, so a
// caller has to assert that it got a library before using it.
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
    // These ids are written out by hand so that the loop below cannot pass merely because
    // ReferencedHelpPanels() returned too little: an empty set would leave it nothing to check.
    for (std::uint16_t id : {8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
             29, 31, 32, 33, 50, 103})
        EXPECT_EQ(referenced.count(id), 1u) << id << " is referred to";
    for (std::uint16_t id : referenced) {
        const pm::HelpPanel *panel = library->Find(id);
        // A missing panel ends the test here, because the lines below read through the pointer.
        ASSERT_NE(panel, nullptr) << "panel " << id;
        EXPECT_FALSE(panel->title.empty()) << id;
        // The size is in bytes, so an umlaut in UTF-8 counts twice; at least 101 bytes are needed.
        EXPECT_GT(panel->text.size(), 100u) << "panel " << id << " says something";
        EXPECT_FALSE(panel->index.empty()) << "panel " << id << " is in the index";
    }
}

TEST(PlotanHelpLibrary, ExplainsEveryErrorCodeWithTheEngineWording)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    // Joining the panels lets a wording stand in any of them. The line break between two texts
    // keeps a match from running across a panel boundary.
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
    // The blanks around the arrow belong to the match, so realigning the columns of the help text
    // means changing these strings too.
    for (const char *fix : {"2*-3      →  2*(-3)", "(-2)^2    →  sqr(-2)", "x^2       →  x*x"})
        EXPECT_NE(all.find(fix), std::string::npos) << fix;
}

// The code of text evaluated at x (t = 1): a parse error, else the evaluation's code.
int CodeAt(const std::string &text, double x)
{
    // Functions and variables live in the engine, not in this helper. Resetting at both ends keeps
    // one example's X, T and parsed text away from the next.
    RESETPARSER();
    std::int32_t handle = 0;
    int code = INITFUNCTION(text, handle);
    if (code == 0) {
        DEFINEVAR('X', x);
        DEFINEVAR('T', 1.0);
        // The returned value is dropped; what counts is the code that LASTERROR() gives straight
        // after the call.
        RENDERFUNCTION(handle);
        code = LASTERROR();
    }
    RESETPARSER();
    return code;
}

// Strips blanks but not tabs. A string of blanks becomes empty: the first erase removes
// everything, and in the second npos + 1 wraps to 0, which is a valid start for an empty string.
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
    // Starts on the line after the heading and takes lines as long as they are indented by two
    // blanks. The first line without the indent, such as an empty one, ends the list.
    for (std::size_t line = text.find('\n', at) + 1;
         line < text.size() && text.compare(line, 2, "  ") == 0;) {
        std::size_t end = text.find('\n', line);
        examples.push_back(Trim(text.substr(line, end - line)));
        // A last line without a line break leaves end at npos, so the position is set to the
        // text's size to end the loop instead of wrapping round to 0.
        line = end == std::string::npos ? text.size() : end + 1;
    }
    // Guards against a changed layout: if no indented lines followed the heading, the loop below
    // would have almost nothing to test.
    ASSERT_GE(examples.size(), 5u);
    examples.push_back("x*x*x-2*x"); // the overview's first example
    EXPECT_NE(library->Find(50)->text.find(examples.back()), std::string::npos);
    // Both signs matter because a power with a negative base is error 116: x^2 would pass at 2.5
    // and fail at -2.5, whereas x*x passes at both.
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
        // A table row is an indented line holding an arrow; headings and running text are skipped.
        std::size_t at = line.find(arrow);
        if (line.compare(0, 2, "  ") != 0 || at == std::string::npos)
            continue;
        ++rows;
        std::string wrong = Trim(line.substr(0, at));
        // Evaluated at a negative x so that mistakes which parse well and fail just for negative
        // bases, such as x^2, still give a code.
        EXPECT_NE(CodeAt(wrong, -2.5), 0) << wrong << " is shown as a mistake";
        std::string right = line.substr(at + arrow.size());
        // Three blanks and a bracket begin a remark after the fix. It is cut off, as it is not
        // part of the expression.
        if (std::size_t note = right.find("   ("); note != std::string::npos)
            right.erase(note);
        // One row may offer several fixes separated by " oder ", which is six characters long. "a
        // oder b" is tested as "a" and then "b"; without the separator the whole rest is one fix.
        for (std::size_t start = 0; start != std::string::npos;) {
            std::size_t oder = right.find(" oder ", start);
            std::string fix = Trim(
                right.substr(start, oder == std::string::npos ? std::string::npos : oder - start));
            EXPECT_EQ(CodeAt(fix, 2.5), 0) << fix << " is shown as the fix of " << wrong;
            start = oder == std::string::npos ? oder : oder + 6;
        }
    }
    // Without a minimum, a changed indent or arrow would leave no rows and the test would pass
    // unseen.
    EXPECT_GE(rows, 15);
}

// The graph window's mouse, keys and context menu have one panel, found from the index by what a
// user looks for and from the panel of the output window.
TEST(PlotanHelpLibrary, TheGraphWindowsMouseIsFoundFromTheIndex)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    const pm::HelpPanel *mouse = nullptr;
    for (const pm::HelpPanel &panel : library->Panels())
        if (std::find(panel.index.begin(), panel.index.end(), "Zoomen") != panel.index.end())
            mouse = &panel;
    ASSERT_NE(mouse, nullptr);
    for (const char *term : {"Verschieben", "Koordinaten", "Bild speichern", "Drucken"})
        EXPECT_NE(std::find(mouse->index.begin(), mouse->index.end(), term), mouse->index.end())
            << term;
    for (const char *told : {"Mausrad", "Strg", "Umschalt", "linker Maustaste", "Pos1",
             "\"Bild speichern...\"", "\"Bild kopieren\"", "\"Drucken...\"",
             "\"Urspr\u00fcnglicher Ausschnitt\"", "PNG", "SVG", "sechs Nachkommastellen"})
        EXPECT_NE(mouse->text.find(told), std::string::npos) << told;
    const pm::HelpPanel *window = library->Find(20);
    ASSERT_NE(window, nullptr);
    // The bar closes the number, so a link to panel 201 is not taken for one to panel 20.
    EXPECT_NE(window->text.find("[[" + std::to_string(mouse->id) + "|"), std::string::npos);
}

TEST(PlotanHelpLibrary, LinksLeadToPanels)
{
    auto library = BuiltLibrary();
    ASSERT_TRUE(library.has_value());
    for (const pm::HelpPanel &panel : library->Panels()) {
        std::string html = pm::HelpPanelHtml(panel);
        for (std::size_t at = html.find("panel:"); at != std::string::npos;
             at = html.find("panel:", at + 1)) {
            // std::stoi stops at the first character that is not a digit, so the rest of the
            // markup does no harm; 6 is the length of "panel:".
            int id = std::stoi(html.substr(at + 6));
            EXPECT_NE(library->Find(static_cast<USHORT>(id)), nullptr)
                << "panel " << panel.id << " -> " << id;
        }
        // Brackets that survive into the HTML belong to a link that was not converted, which the
        // search for "panel:" above cannot see.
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
        // An entity shows as one character, so it is replaced by one: "a&lt;b" is six bytes and
        // counts as 3. The underscore cannot form a new entity with its neighbours.
        for (const char *entity : {"&quot;", "&lt;", "&gt;", "&amp;"})
            for (std::size_t at = line.find(entity); at != std::string::npos;
                 at = line.find(entity, at + 1))
                line.replace(at, std::char_traits<char>::length(entity), "_");
        std::size_t count = 0;
        // UTF-8 continuation bytes have the top bits 10 and are left out, so "ü", two bytes long,
        // counts once.
        for (unsigned char c : line)
            count += (c & 0xC0) != 0x80;
        return count;
    };
    for (const pm::HelpPanel &panel : library->Panels()) {
        std::string html = pm::HelpPanelHtml(panel);
        for (std::size_t open = html.find("<pre>"); open != std::string::npos;
             open = html.find("<pre>", open + 1)) {
            std::size_t close = html.find("</pre>", open);
            // Takes what lies between the tags, 5 being the length of "<pre>", and measures it
            // line by line.
            std::istringstream block(html.substr(open + 5, close - open - 5));
            for (std::string line; std::getline(block, line);)
                EXPECT_LE(characters(line), 64u) << "panel " << panel.id << ": " << line;
        }
    }
}

} // namespace

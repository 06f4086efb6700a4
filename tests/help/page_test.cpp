// The panel-to-page rendering: the HTML of each kind of markup.
#include <gtest/gtest.h>

#include <string>

#include "platform/helppage.h"

namespace {

// Renders one panel per case under the fixed title T and compares the whole page, so stray output
// after the expected markup fails too.
TEST(HelpPanelHtml, Markup)
{
    struct Case {
        const char *name;
        const char *text;
        const char *html; // after the title heading
    };
    // Two leading blanks mark preformatted text, whose line ends stay, but directly after a list
    // item they continue that item, and the line end becomes a blank.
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

} // namespace

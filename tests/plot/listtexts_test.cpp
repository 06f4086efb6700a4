/*
 * Checks the text lines that lists of zeros and failed samples show, and the titles above them.
 * Findings are written out by hand and passed straight to the formatting functions, so no curve is
 * computed.
 */
#include "plot_fixture.h"

#include "parser/parser.h"
#include "plot/listtexts.h"
#include "resources/strings.h"

namespace {

using ListTexts = PlotTest;

struct ZeroLineCase {
    const char *name;
    TZeroFinding finding;
    bool family;
    const char *line;
};

// Coordinates are rounded to two decimals, 0.0031 to 0.00. The closing semicolon marks a sign
// change only while no t follows; with t, both kinds of finding end alike.
TEST_F(ListTexts, ZeroLines)
{
    const ZeroLineCase cases[] = {
        {"exact", {1, 2, 0, true}, false, "Nr. 1: x = 2.00"},
        {"exact with t", {2, -1.5, 0.25, true}, true, "Nr. 2: x = -1.50; t = 0.25"},
        {"sign change ends in a semicolon", {1, 0.0031, 1, false}, false, "Nr. 1: x = 0.00;"},
        {"sign change with t", {3, 1.004, -1, false}, true, "Nr. 3: x = 1.00; t = -1.00"},
        {"large numbers", {12, 1234.5678, 0, false}, false, "Nr. 12: x = 1234.57;"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ZeroLine(c.finding, c.family), c.line) << c.name;
}

struct ErrorLineCase {
    const char *name;
    TErrorFinding finding;
    std::uint8_t mode;
    bool family;
    const char *first;
    const char *second;
};

// In parametric mode (2) t takes the place of x: the x of 7 does not appear, even with the family
// flag set.
TEST_F(ListTexts, ErrorLines)
{
    const ErrorLineCase cases[] = {
        {"standard", {1, -6, 1, 107, 3}, 1, false, "Nr. 1: x = -6.00",
            "  Fehler 107: Teilen durch 0 (Zeichen 3)"},
        {"family", {2, 0.5, -1, 112, 6}, 1, true, "Nr. 2: x = 0.50; t = -1.00",
            "  Fehler 112: Fehlerhafter Funktionsaufruf (Zeichen 6)"},
        {"parametric gives t", {3, 7, -3.14159, 116, 14}, 2, true, "Nr. 3: t = -3.14",
            "  Fehler 116: Fehlerhafte Potenz (Basis kleiner als 0) (Zeichen 14)"},
    };
    // The position is the sample's own, not the engine's last one.
    ERRORPOS = 99;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> lines = ErrorLines(c.finding, c.mode, c.family);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[0], c.first);
        EXPECT_EQ(lines[1], c.second);
    }
}

// The noun comes from the resources and does not change with the count.
TEST_F(ListTexts, Titles)
{
    EXPECT_EQ(ListTitle(2, IDS_ZEROS), "2 Nullstellen");
    EXPECT_EQ(ListTitle(0, IDS_EXTREMA), "0 Extrempunkte");
    EXPECT_EQ(ListTitle(1, IDS_INFLECTION), "1 Wendepunkte");
    EXPECT_EQ(ListTitle(3, IDS_ERROR), "3 Fehler");
}

} // namespace

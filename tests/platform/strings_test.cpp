/*
 * Checks the program's text resources from two sides: how one text is copied into a caller's
 * buffer, and whether the table as a whole can be shown. The parameterized cases give
 * WinLoadString an id and a buffer length and compare the bytes and the returned count. The table
 * tests walk StringTable() and take each UTF-8 text to CP850 and back, then compare it with what
 * FindString hands out. The last one pins the order of the ids behind the style names.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "platform/cp850.h"
#include "platform/pmwin.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

namespace {

struct LoadCase {
    const char *name;
    ULONG id;
    LONG bufferLength;
    const char *expected; // CP850 bytes
    // Counts bytes without the terminating NUL, so a cut text has at most bufferLength - 1.
    LONG expectedLength;
};

class WinLoadStringTest : public testing::TestWithParam<LoadCase> { };

TEST_P(WinLoadStringTest, CopiesCp850BytesUpToTheBufferLength)
{
    const LoadCase &c = GetParam();
    char buffer[300];
    std::memset(buffer, 'X', sizeof buffer);
    EXPECT_EQ(WinLoadString(NULLHANDLE, 0, c.id, c.bufferLength, buffer), c.expectedLength);
    EXPECT_EQ(std::string(buffer), std::string(c.expected));
    // The NUL sits at expectedLength, so the byte after it must still hold the fill. For "Rech"
    // with a length of 5 that is index 5, the first byte beyond the length passed in.
    EXPECT_EQ(buffer[c.expectedLength + 1], 'X') << "wrote past the terminating NUL";
}

INSTANTIATE_TEST_SUITE_P(Table, WinLoadStringTest,
    testing::Values(LoadCase {"Fehler", 24, 256, "Fehler", 6},
        LoadCase {"GruenUmlaut", 85, 256, "Gr\x81n", 4},
        LoadCase {"DunkelgruenUmlaut", 92, 256, "Dunkelgr\x81n", 10},
        LoadCase {"SharpSAndOUmlaut", 96, 256,
            "'Max t' mu\xE1 gr\x94\xE1"
            "er als 'Min t' sein !",
            37},
        LoadCase {"CapitalUUmlaut", 28, 256,
            "Datei existiert bereits. \x9A"
            "berschreiben ?",
            40},
        LoadCase {"TrailingBlank", 38, 256, "L\x94sche ", 7},
        LoadCase {"CutToBufferMinusOne", 36, 5, "Rech", 4},
        LoadCase {"CutInsideUmlautWord", 85, 3, "Gr", 2}, LoadCase {"ExactFit", 24, 7, "Fehler", 6},
        LoadCase {"BufferOfOneHoldsOnlyNul", 24, 1, "", 0},
        LoadCase {"UnknownId", 9999, 256, "", 0}, LoadCase {"IdZeroUnknown", 0, 256, "", 0}),
    [](const testing::TestParamInfo<LoadCase> &info) { return std::string(info.param.name); });

TEST(WinLoadString, RefusesMissingOrEmptyBuffers)
{
    char buffer[4] = {'X', 'X', 'X', 'X'};
    EXPECT_EQ(WinLoadString(NULLHANDLE, 0, 24, 0, buffer), 0);
    EXPECT_EQ(WinLoadString(NULLHANDLE, 0, 24, -5, buffer), 0);
    // A refused call leaves the buffer alone: with a length of 0 there is no room even for the
    // NUL.
    EXPECT_EQ(buffer[0], 'X');
    EXPECT_EQ(WinLoadString(NULLHANDLE, 0, 24, 256, nullptr), 0);
}

// Every text can be shown by the program: it converts to CP850 without loss, fits the
// 255-character limit of the program's strings, and the ids are declared once.
TEST(StringTable, EveryTextIsCp850AndFitsAProgramString)
{
    std::set<ULONG> ids;
    for (const auto &e : plotan::resources::StringTable()) {
        SCOPED_TRACE(e.id);
        EXPECT_TRUE(ids.insert(e.id).second);
        // The second argument stands in for a character CP850 lacks, so finding \x01 in the result
        // means a lossy conversion.
        const std::string cp850 = pm::Utf8ToCp850(e.text, '\x01');
        EXPECT_EQ(cp850.find('\x01'), std::string::npos) << "not in CP850: " << e.text;
        EXPECT_EQ(pm::Cp850ToUtf8(cp850), e.text);
        EXPECT_LE(cp850.size(), 255u);
        EXPECT_FALSE(cp850.empty());
        EXPECT_EQ(pm::FindString(e.id), std::string_view(cp850));
    }
}

// The style tables load their names from consecutive ids in row order.
TEST(StringTable, StyleNamesInRowOrder)
{
    const char *lineTypes[] = {"Gar nicht", "Durchgehend", "Punkt", "Kurzer Strich", "StrichPunkt",
        "PunktPunkt", "Langer Strich", "StrichPunktPunkt"};
    const char *colors[] = {"Weiss", "Schwarz", "Blau", "Rot", "Pink", "Grün", "Cyan", "Gelb",
        "Dunkelgrau", "Dunkelblau", "Dunkelrot", "Dunkelpink", "Dunkelgrün", "Dunkelcyan", "Braun",
        "Fahlgrau"};
    // The row is added to the first id, so an id inserted within the block would shift the names
    // after it.
    for (ULONG i = 0; i < 8; ++i)
        EXPECT_EQ(pm::Cp850ToUtf8(pm::LoadString(IDS_LINETYPE_FIRST + i)), lineTypes[i]) << i;
    for (ULONG i = 0; i < 16; ++i)
        EXPECT_EQ(pm::Cp850ToUtf8(pm::LoadString(IDS_COLOR_FIRST + i)), colors[i]) << i;
}

} // namespace

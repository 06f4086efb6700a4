/*
 * Checks the conversions between code page 850, Unicode and UTF-8 in both directions. One test
 * sends all 256 byte values through UTF-8 and back and demands a code point of its own for each
 * byte. Two parameterised tests then pin single characters and the replacement of input the code
 * page cannot hold. Their tables name each case and the closing lambdas turn those names into test
 * names, so a name must be unique in its table and made of letters and digits.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/cp850.h"

namespace {

TEST(Cp850, AllBytesSurviveTheRoundTripThroughUtf8)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string utf8 = pm::Cp850ToUtf8(all);
    EXPECT_EQ(pm::Utf8ToCp850(utf8, '\x01'), all);
    std::set<char32_t> codePoints;
    for (int b = 0; b < 256; ++b) {
        const char32_t c = pm::Cp850ToUnicode(static_cast<unsigned char>(b));
        // insert reports false for a code point already in the set, so a failure here names the
        // byte that breaks the one-to-one mapping the round trip relies on.
        EXPECT_TRUE(codePoints.insert(c).second)
            << "byte " << b << " shares U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_EQ(pm::UnicodeToCp850(c), b);
    }
}

struct MapCase {
    const char *name;
    unsigned char byte;
    char32_t codePoint;
};

class Cp850MapTest : public testing::TestWithParam<MapCase> { };

TEST_P(Cp850MapTest, MapsTheCodePagesCharacter)
{
    EXPECT_EQ(static_cast<unsigned>(pm::Cp850ToUnicode(GetParam().byte)),
        static_cast<unsigned>(GetParam().codePoint));
    EXPECT_EQ(pm::UnicodeToCp850(GetParam().codePoint), GetParam().byte);
}

INSTANTIATE_TEST_SUITE_P(Table, Cp850MapTest,
    testing::Values(MapCase {"Nul", 0x00, U'\0'}, MapCase {"Tab", 0x09, U'\t'},
        MapCase {"Del", 0x7F, U'\x7F'}, MapCase {"Tilde", 0x7E, U'~'},
        MapCase {"CCedilla", 0x80, U'Ç'}, MapCase {"ue", 0x81, U'ü'}, MapCase {"ae", 0x84, U'ä'},
        MapCase {"Ae", 0x8E, U'Ä'}, MapCase {"oe", 0x94, U'ö'}, MapCase {"Oe", 0x99, U'Ö'},
        MapCase {"Ue", 0x9A, U'Ü'}, MapCase {"SharpS", 0xE1, U'ß'}, MapCase {"Florin", 0x9F, U'ƒ'},
        MapCase {"LightShade", 0xB0, U'░'}, MapCase {"DotlessI", 0xD5, U'ı'},
        MapCase {"Micro", 0xE6, U'µ'}, MapCase {"DoubleLowLine", 0xF2, U'‗'},
        MapCase {"Degree", 0xF8, U'°'}, MapCase {"BlackSquare", 0xFE, U'■'},
        MapCase {"Nbsp", 0xFF, U'\u00A0'}),
    [](const testing::TestParamInfo<MapCase> &info) { return std::string(info.param.name); });

struct Utf8Case {
    const char *name;
    std::string utf8;
    std::string cp850;
};

class Utf8ToCp850Test : public testing::TestWithParam<Utf8Case> { };

TEST_P(Utf8ToCp850Test, ReplacesWhatTheCodePageLacks)
{
    EXPECT_EQ(pm::Utf8ToCp850(GetParam().utf8), GetParam().cp850);
}

// Literals are split after an escape because a hex escape swallows any hex digit behind it, such
// as the b or e here. The four-byte emoji and the three-byte surrogate give one question mark
// each, the overlong pair C0 AF gives two.
INSTANTIATE_TEST_SUITE_P(Table, Utf8ToCp850Test,
    testing::Values(Utf8Case {"Umlauts", "Grün größer",
                        "Gr\x81n gr\x94\xE1"
                        "er"},
        Utf8Case {"Euro", "5 €", "5 ?"},
        Utf8Case {"Emoji",
            "a\xF0\x9F\x98\x80"
            "b",
            "a?b"},
        Utf8Case {"LoneContinuation",
            "a\x80"
            "b",
            "a?b"},
        Utf8Case {"TruncatedSequence", "a\xC3", "a?"}, Utf8Case {"Overlong", "\xC0\xAF", "??"},
        Utf8Case {"Surrogate", "\xED\xA0\x80", "?"}, Utf8Case {"Empty", "", ""}),
    [](const testing::TestParamInfo<Utf8Case> &info) { return std::string(info.param.name); });

} // namespace

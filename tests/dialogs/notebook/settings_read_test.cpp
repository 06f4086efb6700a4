// The reading and showing rules of the notebook's number fields.
#include <gtest/gtest.h>

#include <clocale>
#include <cstdint>
#include <string>

#include "dialogs/settingsread.h"

namespace {

// Pins down the text rules behind the notebook's number fields without opening a window. Tables of
// texts go through ReadIntegerField and ReadRealField, which report success and write the value
// through a reference; a third table goes through FormatStepField. One more test repeats a few of
// these calls under a German locale.
struct IntegerCase {
    const char *name;
    std::string text;
    bool number;
    std::int32_t value;
};

class IntegerReading : public testing::TestWithParam<IntegerCase> { };

TEST_P(IntegerReading, ReadsOrRejects)
{
    const IntegerCase &c = GetParam();
    // A marker that no case uses as its value: a refused text must leave the caller's variable
    // untouched.
    std::int32_t value = 4711;
    EXPECT_EQ(ReadIntegerField(c.text, value), c.number);
    EXPECT_EQ(value, c.number ? c.value : 4711);
}

// An empty text counts as 0, but a blank alone is refused. The limits are those of 32 bits with
// sign, so -2147483648 is read while 2147483648 is not.
INSTANTIATE_TEST_SUITE_P(Rules, IntegerReading,
    testing::Values(IntegerCase {"Empty", "", true, 0}, IntegerCase {"Digit", "7", true, 7},
        IntegerCase {"BlanksAround", "  12 ", true, 12}, IntegerCase {"Negative", "-5", true, -5},
        IntegerCase {"Hex", "$1F", true, 31}, IntegerCase {"HexLowerCase", "$ff", true, 255},
        IntegerCase {"NegativeHex", "-$10", true, -16},
        IntegerCase {"Largest", "2147483647", true, 2147483647},
        IntegerCase {"Smallest", "-2147483648", true, INT32_MIN},
        IntegerCase {"Blank", " ", false, 0}, IntegerCase {"MinusOnly", "-", false, 0},
        IntegerCase {"DollarOnly", "$", false, 0}, IntegerCase {"Plus", "+5", false, 0},
        IntegerCase {"HexDigitWithoutDollar", "1F", false, 0},
        IntegerCase {"Fraction", "1.5", false, 0}, IntegerCase {"InnerBlank", "1 2", false, 0},
        IntegerCase {"BlankAfterSign", "- 5", false, 0},
        IntegerCase {"TooLarge", "2147483648", false, 0},
        IntegerCase {"HexTooLarge", "$100000000", false, 0}),
    [](const testing::TestParamInfo<IntegerCase> &info) { return info.param.name; });

struct RealCase {
    const char *name;
    std::string text;
    bool number;
    double value;
};

class RealReading : public testing::TestWithParam<RealCase> { };

TEST_P(RealReading, ReadsOrRejects)
{
    const RealCase &c = GetParam();
    // Marker for refused texts, as in the integer test.
    double value = 47.11;
    EXPECT_EQ(ReadRealField(c.text, value), c.number);
    EXPECT_EQ(value, c.number ? c.value : 47.11);
}

// Stricter than the integers in places: empty texts and trailing blanks are refused, and a point
// needs digits on both sides. Too small a number becomes 0, too large a one is refused.
INSTANTIATE_TEST_SUITE_P(Rules, RealReading,
    testing::Values(RealCase {"Integer", "2", true, 2.0}, RealCase {"Fraction", "0.5", true, 0.5},
        RealCase {"LeadingBlanks", "  1.5", true, 1.5}, RealCase {"Plus", "+3", true, 3.0},
        RealCase {"Minus", "-2.5", true, -2.5}, RealCase {"Exponent", "1e2", true, 100.0},
        RealCase {"SignedExponent", "25E-1", true, 2.5},
        RealCase {"Underflow", "1e-999", true, 0.0}, RealCase {"Empty", "", false, 0},
        RealCase {"Blank", " ", false, 0}, RealCase {"TrailingBlank", "1.5 ", false, 0},
        RealCase {"Comma", "1,5", false, 0}, RealCase {"PointWithoutFraction", "1.", false, 0},
        RealCase {"NoIntegerDigits", ".5", false, 0},
        RealCase {"ExponentWithoutDigits", "1e", false, 0}, RealCase {"MinusOnly", "-", false, 0},
        RealCase {"Overflow", "9e999", false, 0}, RealCase {"Word", "nan", false, 0}),
    [](const testing::TestParamInfo<RealCase> &info) { return info.param.name; });

// A process locale with a decimal comma must not change what the fields accept or show.
TEST(RealReadingLocale, PointUnderCommaLocale)
{
    // Copied into a string because a later setlocale call may overwrite the text behind the
    // returned pointer.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    double value = 0;
    EXPECT_TRUE(ReadRealField("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_FALSE(ReadRealField("1,5", value));
    EXPECT_EQ(FormatStepField(2.5), " 2.5");
    // The locale belongs to the whole process, so it must be put back for the tests that follow.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

struct StepCase {
    const char *name;
    double value;
    std::string text;
};

class StepShowing : public testing::TestWithParam<StepCase> { };

TEST_P(StepShowing, OneDecimalWidthFour)
{
    EXPECT_EQ(FormatStepField(GetParam().value), GetParam().text);
}

// Four is a minimum width: 1.0 gets a leading blank, while 1234.56 is shown in full as "1234.6".
// 0.25 lies exactly between two tenths and must go up to 0.3; rounding halves to the even digit
// would give 0.2.
INSTANTIATE_TEST_SUITE_P(Rules, StepShowing,
    testing::Values(StepCase {"One", 1.0, " 1.0"}, StepCase {"HalfRoundsUp", 0.25, " 0.3"},
        StepCase {"BelowHalfTenth", 0.04, " 0.0"}, StepCase {"TwoIntegerDigits", 12.5, "12.5"},
        StepCase {"Wider", 1234.56, "1234.6"}, StepCase {"Small", 0.1, " 0.1"}),
    [](const testing::TestParamInfo<StepCase> &info) { return info.param.name; });

} // namespace

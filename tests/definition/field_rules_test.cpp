// The number rules of the fields: ParseFieldNumber (the panels, the notebook's real fields,
// plotan-cli's options) and ParseFieldInteger (the notebook's integer fields, the export count).
#include "definition/definition.h"
#include "tests/common/locale.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

struct IntegerCase {
    const char *name;
    std::string text;
    // Whether the text is accepted. When false, the value column is not compared.
    bool number;
    std::int32_t value;
};

class IntegerRule : public testing::TestWithParam<IntegerCase> { };

TEST_P(IntegerRule, ReadsOrRejects)
{
    const IntegerCase &c = GetParam();
    // No case expects 4711, so finding it afterwards shows that a refused text left the caller's
    // variable untouched.
    std::int32_t value = 4711;
    EXPECT_EQ(ParseFieldInteger(c.text, value), c.number);
    EXPECT_EQ(value, c.number ? c.value : 4711);
}

// An empty text reads as 0, but blanks alone are refused. Blanks may surround the number, not
// split it or follow the sign. A dollar sign marks hexadecimal: $1F4 is 1*256 + 15*16 + 4 = 500,
// and the minus goes before it, as in -$10 for -16. The limits are those of a signed 32-bit
// integer, so 2147483648 is refused while -2147483648 is read. The first column becomes part of
// the test's name, so it must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Table, IntegerRule,
    testing::Values(IntegerCase {"Empty", "", true, 0}, IntegerCase {"Digit", "7", true, 7},
        IntegerCase {"Decimal", "1000", true, 1000},
        IntegerCase {"BlanksAround", "  12 ", true, 12},
        IntegerCase {"MoreBlanksAround", "  500 ", true, 500},
        IntegerCase {"Negative", "-5", true, -5}, IntegerCase {"Hex", "$1F", true, 31},
        IntegerCase {"LongerHex", "$1F4", true, 500},
        IntegerCase {"HexLowerCase", "$ff", true, 255},
        IntegerCase {"NegativeHex", "-$10", true, -16},
        IntegerCase {"Largest", "2147483647", true, 2147483647},
        IntegerCase {"Smallest", "-2147483648", true, INT32_MIN},
        IntegerCase {"Blank", " ", false, 0}, IntegerCase {"BlanksOnly", "   ", false, 0},
        IntegerCase {"MinusOnly", "-", false, 0}, IntegerCase {"DollarOnly", "$", false, 0},
        IntegerCase {"Plus", "+5", false, 0}, IntegerCase {"Letters", "12a", false, 0},
        IntegerCase {"HexDigitWithoutDollar", "1F", false, 0},
        IntegerCase {"Fraction", "1.5", false, 0}, IntegerCase {"DecimalPoint", "10.5", false, 0},
        IntegerCase {"InnerBlank", "1 2", false, 0},
        IntegerCase {"InnerBlankAfterOne", "1 0", false, 0},
        IntegerCase {"BlankAfterSign", "- 5", false, 0},
        IntegerCase {"TooLarge", "2147483648", false, 0},
        IntegerCase {"HexTooLarge", "$100000000", false, 0}),
    [](const testing::TestParamInfo<IntegerCase> &info) { return info.param.name; });

struct NumberCase {
    const char *name;
    std::string text;
    bool number;
    double value;
};

class NumberRule : public testing::TestWithParam<NumberCase> { };

TEST_P(NumberRule, ReadsOrRejects)
{
    const NumberCase &c = GetParam();
    // As with the integers, a value outside the table: a refused text must leave 47.11 in place.
    double value = 47.11;
    EXPECT_EQ(ParseFieldNumber(c.text, value), c.number);
    EXPECT_EQ(value, c.number ? c.value : 47.11);
}

// The rules differ from the integer ones: here an empty text and trailing blanks are refused,
// while a leading plus is accepted. A point needs digits on both sides, so "1." and ".5" both
// fail, and an exponent needs digits too. Too small a number becomes 0 (1e-999), but one beyond
// the range of a double is refused rather than read as infinity.
INSTANTIATE_TEST_SUITE_P(Table, NumberRule,
    testing::Values(NumberCase {"Integer", "2", true, 2.0},
        NumberCase {"OtherInteger", "5", true, 5.0},
        NumberCase {"NegativeInteger", "-6", true, -6.0}, NumberCase {"Fraction", "0.5", true, 0.5},
        NumberCase {"LeadingBlanks", "  1.5", true, 1.5},
        NumberCase {"LeadingBlanksAndSign", "   -3.141593", true, -3.141593},
        NumberCase {"Plus", "+3", true, 3.0}, NumberCase {"PlusFraction", "+2.5", true, 2.5},
        NumberCase {"Minus", "-2.5", true, -2.5}, NumberCase {"Exponent", "1e2", true, 100.0},
        NumberCase {"NegativeExponent", "1E-9", true, 1e-9},
        NumberCase {"SignedExponent", "25E-1", true, 2.5},
        NumberCase {"PlusExponent", "2.5e+3", true, 2500.0},
        NumberCase {"Underflow", "1e-999", true, 0.0}, NumberCase {"Empty", "", false, 0},
        NumberCase {"Blank", " ", false, 0}, NumberCase {"Blanks", "  ", false, 0},
        NumberCase {"TrailingBlank", "1 ", false, 0},
        NumberCase {"FractionTrailingBlank", "1.5 ", false, 0},
        NumberCase {"Comma", "1,5", false, 0}, NumberCase {"Letters", "abc", false, 0},
        NumberCase {"PointWithoutFraction", "1.", false, 0},
        NumberCase {"NoIntegerDigits", ".5", false, 0},
        NumberCase {"ExponentWithoutDigits", "1e", false, 0},
        NumberCase {"MinusOnly", "-", false, 0}, NumberCase {"Overflow", "9e999", false, 0},
        NumberCase {"BeyondDoubleRange", "1e999", false, 0}, NumberCase {"Word", "nan", false, 0}),
    [](const testing::TestParamInfo<NumberCase> &info) { return info.param.name; });

// A process locale with a decimal comma must not change what the fields accept.
TEST(NumberRuleLocale, PointUnderCommaLocale)
{
    // Holds the comma locale until the end of the test; its destructor puts the previous one back
    // even when an assertion leaves early.
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    double value = 0;
    EXPECT_TRUE(ParseFieldNumber("1.5", value));
    EXPECT_EQ(value, 1.5);
    EXPECT_TRUE(ParseFieldNumber("-2.25e1", value));
    EXPECT_EQ(value, -22.5);
    // A reader that followed the locale would take this as 1.5. The value must stay at -22.5 from
    // the previous call.
    EXPECT_FALSE(ParseFieldNumber("1,5", value));
    EXPECT_EQ(value, -22.5);
}

} // namespace

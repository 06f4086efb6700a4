// Number texts keep the point under a decimal-comma locale: pm::Format and pm::ReadDouble, and
// the formatters of the scales and lists, the panel's fields, the graph view's field texts, the
// notebook's step fields and the export file.
#include "platform/numtext.h"
#include "tests/common/locale.h"
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <ostream>
#include <string>

namespace {

// One call of pm::Format with a single double, and the text it must give whatever the decimal sign
// of the locale.
struct FormatCase {
    const char *format;
    double value;
    const char *text;
};

TEST(NumberText, FormatKeepsThePointUnderCommaLocale)
{
    const testutil::ScopedGermanLocale german;
    // Without the locale the checks would run under a decimal point and prove nothing, so the test
    // stops here with a message.
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    // The rounding is printf's: 2.5 is an exact half and goes to the even 2, and -0.004 keeps its
    // minus although its digits round to zero.
    const FormatCase cases[] = {
        {"%.2f", -6.0, "-6.00"},
        {"%.6f", 0.01, "0.010000"},
        {"%10.6f", -3.14159265, " -3.141593"},
        {"%.0f", 2.5, "2"},
        {"%.17g", 0.1, "0.10000000000000001"},
        {"%.3e", 12345.678, "1.235e+04"},
        {"%a", 1.5, "0x1.8p+0"},
        {"%.2f", -0.004, "-0.00"},
    };
    for (const FormatCase &c : cases)
        EXPECT_EQ(pm::Format(c.format, c.value), c.text) << c.format << " " << c.value;
    EXPECT_EQ(pm::Format("%d: %s", 12, "x"), "12: x");
    // Longer than any stack buffer.
    const std::string big = pm::Format("%.2f", 1e300);
    // 1e300 has 301 digits before the point; the point and two decimals make 304, so the point
    // sits at index 301.
    EXPECT_EQ(big.size(), 304u);
    EXPECT_EQ(big.substr(0, 4), "1000");
    EXPECT_EQ(big.substr(301), ".00");
    // The thread's locale is the process locale again afterwards.
    char buffer[16];
    // snprintf follows the locale in force, so the comma proves that Format left the German locale
    // in place after its calls.
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
}

// Texts that fill the formatter's stack buffer (128 bytes with the terminating zero) exactly, and
// one character shorter or longer, come out whole.
TEST(NumberText, FormatAtTheEdgeOfItsBuffer)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    // 127 characters and the zero fill the 128 bytes exactly; 128 is the first width that no
    // longer fits.
    for (int width : {126, 127, 128, 129}) {
        SCOPED_TRACE(width);
        // "-6.00" takes five characters, so the width 127 leaves 122 blanks before it.
        EXPECT_EQ(pm::Format("%*.2f", width, -6.0), std::string(width - 5, ' ') + "-6.00");
        // Here the length comes from the decimals and not from padding: "0." and width - 2 zeros.
        EXPECT_EQ(pm::Format("%.*f", width - 2, 0.0), "0." + std::string(width - 2, '0'));
    }
}

struct ReadCase {
    const char *text;
    double value;
    // Counts leading blanks and the sign too: " +.5" takes 4.
    int read; // characters taken
};

TEST(NumberText, ReadDoubleTakesOnlyThePoint)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    // Reading stops at the first character that cannot continue the number: "1,5" gives 1 with one
    // character taken, and "-2.5e3x" leaves the x. A text with no number, "abc", gives 0 with
    // nothing taken.
    const ReadCase cases[] = {
        {"1.5", 1.5, 3},
        {"1,5", 1.0, 1},
        {"-2.5e3x", -2500.0, 6},
        {" +.5", 0.5, 4},
        {"1e-3", 0.001, 4},
        {"abc", 0.0, 0},
    };
    for (const ReadCase &c : cases) {
        // ReadDouble has to set this even when it reads nothing, since the count below is taken
        // from it.
        const char *end = nullptr;
        EXPECT_EQ(pm::ReadDouble(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.read) << c.text;
    }
    // The end pointer may be left out.
    EXPECT_EQ(pm::ReadDouble("0.25"), 0.25);
}

// ---- FormatFixed: the scale numbers and the result lists ----------------------------------------

struct FixedCase {
    double value;
    int decimals;
    // The least width: shorter texts get blanks in front, " 1.0" for 1 at width 4, while longer
    // ones stay whole, as 123.46 does.
    int width;
    const char *text;
};

TEST(FormatFixedTest, FixedPointWithPointAndMinus)
{
    // The sign has two rules. A negative value that rounds to zero keeps its minus, so -0.004
    // gives "-0.00", but a stored negative zero is shown without one.
    const FixedCase cases[] = {
        {-6, 2, 0, "-6.00"},
        {0, 2, 0, "0.00"},
        {6, 0, 0, "6"},
        {-6, 0, 0, "-6"},
        {0.0625, 4, 0, "0.0625"},
        {1.005, 1, 0, "1.0"},
        {-1e-17, 2, 0, "-0.00"},
        {-0.004, 2, 0, "-0.00"},
        {-0.005001, 2, 0, "-0.01"},
        {-0.0, 2, 0, "0.00"},
        {-0.0, 0, 0, "0"},
        {-0.4, 0, 0, "-0"},
        {3.14159, 2, 4, "3.14"},
        {1, 1, 4, " 1.0"},
        {123.456, 2, 4, "123.46"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pm::FormatFixed(c.value, c.decimals, c.width), c.text)
            << c.value << " " << c.decimals;
    // The text is cut at 255 characters: 1e300 with two decimals would need 304.
    EXPECT_EQ(pm::FormatFixed(1e300, 2).size(), 255u);
    // Here the decimals run over: "1." and 255 of them would make 257.
    EXPECT_EQ(pm::FormatFixed(1, 255).size(), 255u);
    // The same texts under a decimal comma.
    const testutil::ScopedGermanLocale german;
    // The guard is created only now, so the first loop ran without the German locale and this one
    // repeats the cases under it.
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    for (const auto &c : cases)
        EXPECT_EQ(pm::FormatFixed(c.value, c.decimals, c.width), c.text)
            << testutil::kGermanLocale << " " << c.value << " " << c.decimals;
}

// ---- FormatFieldValue: the input panel's numeric fields -----------------------------------------

struct FieldCase {
    const char *name;
    double value;
    int width;
    const char *text;
};
// googletest finds this by argument-dependent lookup, so it must stay in the namespace of
// FieldCase; without it a failure would print the struct's raw bytes.
void PrintTo(const FieldCase &c, std::ostream *os) { *os << c.name; }

class FormatFieldValueTest : public ::testing::TestWithParam<FieldCase> { };

// The same text in the C locale and under a decimal comma.
TEST_P(FormatFieldValueTest, ShowsTheStoredValue)
{
    const FieldCase &c = GetParam();
    EXPECT_EQ(pm::FormatFieldValue(c.value, c.width), c.text);
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(pm::FormatFieldValue(c.value, c.width), c.text) << testutil::kGermanLocale;
}

// A number gets six decimals as long as the text stays within ten characters, and fewer beyond
// that: -100 would need eleven, so it shows "-100.00000". When even the integer part is too long,
// the exponent form is used with as many decimals as fit, such as "-4.852e+09". The width only
// pads on the left, so 0.01 at width 10 gets two blanks.
const FieldCase fieldCases[] = {
    {"MinusSix", -6.0, 0, "-6.000000"},
    {"OneHundredth", 0.01, 0, "0.010000"},
    {"DefaultYMax", 4.5, 0, "4.500000"},
    {"Zero", 0.0, 0, "0.000000"},
    {"RoundsToSixDecimals", 2.0 / 3.0, 0, "0.666667"},
    {"MinusPiRightAligned", -3.141592653589793, 10, " -3.141593"},
    {"PiRightAligned", 3.141592653589793, 10, "  3.141593"},
    {"StepRightAligned", 0.01, 10, "  0.010000"},
    {"OneRightAligned", 1.0, 10, "  1.000000"},
    {"TenDigitsStillSix", 100.0, 0, "100.000000"},
    {"NegativeHundredFewerDecimals", -100.0, 0, "-100.00000"},
    {"LargeFewerDecimals", 60466176.0, 0, "60466176.0"},
    {"IntegerPartFills", 1234567890.0, 0, "1234567890"},
    {"BeyondIntegerExponent", 1.0e12, 0, "1.0000e+12"},
    {"NegativeIntegerFills", -4.85165195e8, 0, "-485165195"},
    {"NegativeBeyondExponent", -4.85165195e9, 0, "-4.852e+09"},
    {"HugeThreeDigitExponent", -1.5e300, 0, "-1.50e+300"},
};

INSTANTIATE_TEST_SUITE_P(Values, FormatFieldValueTest, ::testing::ValuesIn(fieldCases),
    [](const auto &info) { return std::string(info.param.name); });

// ---- RangeFieldText: the graph view's ranges in the panel's fields ------------------------------

TEST(RangeFieldText, FieldTextsAreTheMostExactFixedPointFormThatFits)
{
    // Ten characters are the limit here too, but there is no exponent form: what does not fit as
    // an integer, and NaN or infinity, gives an empty text. Whether it fits is decided after
    // rounding: -99.9999996 with six decimals would become "-100.000000", eleven characters, so it
    // drops to five. -1e9 needs eleven even without a point and comes out empty.
    const struct {
        double value;
        const char *text;
    } cases[] = {
        {-6, "-6.000000"},
        {0.01, "0.010000"},
        {999.9999994, "999.999999"},
        {-99.9999994, "-99.999999"},
        {-99.9999996, "-100.00000"},
        {1000, "1000.00000"},
        {-1000007.5, "-1000007.5"},
        {1234567890.4, "1234567890"},
        {-999999999.4, "-999999999"},
        {9999999999.6, ""}, // "10000000000": eleven characters
        {-1e9, ""},
        {1e12, ""},
        {-0.0000001, "-0.000000"},
        {NAN, ""},
        {INFINITY, ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(pm::RangeFieldText(c.value), c.text) << c.value;
}

// ---- FormatStepField: the settings notebook's step fields ---------------------------------------

struct StepCase {
    const char *name;
    double value;
    std::string text;
};

class StepShowing : public testing::TestWithParam<StepCase> { };

TEST_P(StepShowing, OneDecimalWidthFour)
{
    EXPECT_EQ(pm::FormatStepField(GetParam().value), GetParam().text);
}

// Exact halves round up, so 0.25 gives 0.3 where printf's "%.1f" would give 0.2. Four is a least
// width: " 1.0" is padded, "1234.6" is not cut.
INSTANTIATE_TEST_SUITE_P(Rules, StepShowing,
    testing::Values(StepCase {"One", 1.0, " 1.0"}, StepCase {"HalfRoundsUp", 0.25, " 0.3"},
        StepCase {"BelowHalfTenth", 0.04, " 0.0"}, StepCase {"TwoIntegerDigits", 12.5, "12.5"},
        StepCase {"Wider", 1234.56, "1234.6"}, StepCase {"Small", 0.1, " 0.1"}),
    [](const testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// A process locale with a decimal comma must not change what the step fields show.
TEST(StepShowingLocale, PointUnderCommaLocale)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(pm::FormatStepField(2.5), " 2.5");
}

// ---- FormatExportReal: the export file ----------------------------------------------------------

struct NumberCase {
    // Names the test in the listing, so it has to be unique within the table.
    const char *name;
    double value;
    const char *text;
};

// Export numbers have five decimals, and an exact half rounds away from zero on both sides:
// 0.015625 becomes 0.01563 and -0.015625 becomes -0.01563. Negative zero loses its sign, but a
// negative value that rounds to zero, such as -0.000001, keeps it.
class ExportNumber : public ::testing::TestWithParam<NumberCase> { };

// The same text in the C locale and under a decimal comma.
TEST_P(ExportNumber, Format)
{
    // Checked before the guard exists, so a failure here is not down to the comma.
    EXPECT_EQ(pm::FormatExportReal(GetParam().value), GetParam().text);
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(pm::FormatExportReal(GetParam().value), GetParam().text) << testutil::kGermanLocale;
}

const double kInf = std::numeric_limits<double>::infinity();

// At most 18 significant digits are written and zeros follow: 1234567890123456.789 is stored as
// 1234567890123456.75, whose 18 digits are used up after "75". From 1e36 on the form changes to 17
// decimals and a four-digit exponent, with a blank in the place of the sign when the value is
// positive. NaN and the infinities are plain words without that blank. Rounding may carry into a
// new digit, as 9.999995 does in becoming 10.00000.
INSTANTIATE_TEST_SUITE_P(Table, ExportNumber,
    ::testing::Values(NumberCase {"Zero", 0.0, "0.00000"},
        NumberCase {"NegativeZeroIsNotNegative", -0.0, "0.00000"},
        NumberCase {"One", 1.0, "1.00000"}, NumberCase {"MinusOne", -1.0, "-1.00000"},
        NumberCase {"BelowOneHasLeadingZero", 0.5, "0.50000"},
        NumberCase {"SixDecimalsRounded", 123.456789, "123.45679"},
        NumberCase {"ExactHalfRoundsAway", 0.015625, "0.01563"},
        NumberCase {"ExactNegativeHalfRoundsAway", -0.015625, "-0.01563"},
        NumberCase {"ExactHalfOddRoundsAway", 0.046875, "0.04688"},
        NumberCase {"HalfAtFifthDecimal", 0.000005, "0.00001"},
        NumberCase {"JustBelowHalf", 0.0000049, "0.00000"},
        NumberCase {"MinusOneMillionth", -0.000001, "-0.00000"},
        NumberCase {"TinyNegative", -1e-300, "-0.00000"},
        NumberCase {"CarryIntoNewDigit", 99999.999995, "100000.00000"},
        NumberCase {"CarryToTen", 9.999995, "10.00000"},
        NumberCase {"Cosine", std::cos(0.5), "0.87758"},
        NumberCase {"EighteenDigitsExactly", 1234567890123.456789, "1234567890123.45679"},
        NumberCase {"DigitsPastEighteenAreZero", 1234567890123456.789, "1234567890123456.75000"},
        NumberCase {"LargeInteger", 1e20, "100000000000000000000.00000"},
        NumberCase {
            "IntegerPastEighteenDigits", 1.2345678901234568e23, "123456789012345686000000.00000"},
        NumberCase {"LargestBelowExponentForm", std::nextafter(1e36, 0.0),
            "999999999999999895000000000000000000.00000"},
        NumberCase {"ExponentFromE36", 1e36, " 1.00000000000000004E+0036"},
        NumberCase {"NegativeExponentForm", -1.5e40, "-1.50000000000000011E+0040"},
        NumberCase {"ExponentFormOfPowerOfTwo", std::ldexp(1.0, 130), " 1.36112946768375385E+0039"},
        NumberCase {
            "LargestDouble", std::numeric_limits<double>::max(), " 1.79769313486231571E+0308"},
        NumberCase {"NaN", std::nan(""), "NAN"}, NumberCase {"Infinity", kInf, "INF"},
        NumberCase {"MinusInfinity", -kInf, "-INF"}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace

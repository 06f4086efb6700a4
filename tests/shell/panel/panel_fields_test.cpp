/*
 * Checks how a stored number becomes the text of an entry field and whether that text can be read
 * again. One table pins the exact text FormatFieldValue returns, first in the default locale and
 * then under a German one, where a decimal comma must not appear. A separate test passes the text
 * to ParseFieldNumber and wants the stored number back within the digits shown.
 */
#include "definition/definition.h"
#include "shell/panelfields.h"
#include "tests/common/locale.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <string>

namespace {

struct FormatCase {
    const char *name;
    double value;
    int width;
    const char *text;
};
void PrintTo(const FormatCase &c, std::ostream *os) { *os << c.name; }

class FormatFieldValueTest : public ::testing::TestWithParam<FormatCase> { };

// The same text in the C locale and under a decimal comma.
TEST_P(FormatFieldValueTest, ShowsTheStoredValue)
{
    const FormatCase &c = GetParam();
    EXPECT_EQ(FormatFieldValue(c.value, c.width), c.text);
    const testutil::ScopedGermanLocale german;
    // A missing locale fails the test, since the second comparison would otherwise repeat the
    // first.
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(FormatFieldValue(c.value, c.width), c.text) << testutil::kGermanLocale;
}

// The text stays within ten characters: decimals are given up first, then the fixed form.
// 100.000000 just fits, -100 has to drop a decimal, and -4851651950 needs eleven characters and
// becomes -4.852e+09.
const FormatCase formatCases[] = {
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

INSTANTIATE_TEST_SUITE_P(Values, FormatFieldValueTest, ::testing::ValuesIn(formatCases),
    [](const auto &info) { return std::string(info.param.name); });

// Every shown text fits into the field and reads back, by the fields' number rule, as the stored
// value up to the decimals shown.
TEST(FormatFieldValue, ReadsBackAsTheStoredValue)
{
    const double values[] = {-6.0, 4.5, -3.141592653589793, 0.01, 403.4287934927351, -12345.678,
        98765432.1, 1.0e10, -2.5e-3, 7.0e25, -1.0e-300};
    for (double v : values) {
        for (int width : {0, 10}) {
            const std::string text = FormatFieldValue(v, width);
            EXPECT_LE(text.size(), static_cast<std::size_t>(NUMBER_FIELD_LIMIT)) << text;
            double read = 0.0;
            ASSERT_TRUE(ParseFieldNumber(text, read)) << text;
            // 5e-7 is half of the sixth decimal, enough for -3.141593; the relative part covers
            // numbers shown with fewer digits.
            EXPECT_NEAR(read, v, std::fabs(v) * 1e-3 + 5e-7) << text;
        }
    }
}

} // namespace

// Number texts keep the point under a decimal-comma locale: pm::Format and pm::ReadDouble.
#include "platform/numtext.h"
#include "tests/common/locale.h"
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

struct FormatCase {
    const char *format;
    double value;
    const char *text;
};

TEST(NumberText, FormatKeepsThePointUnderCommaLocale)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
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
    EXPECT_EQ(big.size(), 304u);
    EXPECT_EQ(big.substr(0, 4), "1000");
    EXPECT_EQ(big.substr(301), ".00");
    // The thread's locale is the process locale again afterwards.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.1f", 1.5);
    EXPECT_STREQ(buffer, "1,5");
}

// Texts that fill the formatter's stack buffer (128 bytes with the terminating zero) exactly, and
// one character shorter or longer, come out whole.
TEST(NumberText, FormatAtTheEdgeOfItsBuffer)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    for (int width : {126, 127, 128, 129}) {
        SCOPED_TRACE(width);
        EXPECT_EQ(pm::Format("%*.2f", width, -6.0), std::string(width - 5, ' ') + "-6.00");
        EXPECT_EQ(pm::Format("%.*f", width - 2, 0.0), "0." + std::string(width - 2, '0'));
    }
}

struct ReadCase {
    const char *text;
    double value;
    int read; // characters taken
};

TEST(NumberText, ReadDoubleTakesOnlyThePoint)
{
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    const ReadCase cases[] = {
        {"1.5", 1.5, 3},
        {"1,5", 1.0, 1},
        {"-2.5e3x", -2500.0, 6},
        {" +.5", 0.5, 4},
        {"1e-3", 0.001, 4},
        {"abc", 0.0, 0},
    };
    for (const ReadCase &c : cases) {
        const char *end = nullptr;
        EXPECT_EQ(pm::ReadDouble(c.text, &end), c.value) << c.text;
        EXPECT_EQ(end - c.text, c.read) << c.text;
    }
    EXPECT_EQ(pm::ReadDouble("0.25"), 0.25);
}

} // namespace

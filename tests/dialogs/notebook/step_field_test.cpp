// How the notebook's step fields show their values.
#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "dialogs/stepfield.h"

namespace {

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

INSTANTIATE_TEST_SUITE_P(Rules, StepShowing,
    testing::Values(StepCase {"One", 1.0, " 1.0"}, StepCase {"HalfRoundsUp", 0.25, " 0.3"},
        StepCase {"BelowHalfTenth", 0.04, " 0.0"}, StepCase {"TwoIntegerDigits", 12.5, "12.5"},
        StepCase {"Wider", 1234.56, "1234.6"}, StepCase {"Small", 0.1, " 0.1"}),
    [](const testing::TestParamInfo<StepCase> &info) { return info.param.name; });

// A process locale with a decimal comma must not change what the step fields show.
TEST(StepShowingLocale, PointUnderCommaLocale)
{
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr)
        GTEST_SKIP() << "no German locale installed";
    EXPECT_EQ(FormatStepField(2.5), " 2.5");
    std::setlocale(LC_NUMERIC, saved.c_str());
}

} // namespace

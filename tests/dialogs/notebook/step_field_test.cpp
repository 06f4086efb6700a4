// How the notebook's step fields show their values.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/stepfield.h"
#include "tests/common/locale.h"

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
    const testutil::ScopedGermanLocale german;
    ASSERT_TRUE(german.Active()) << testutil::kGermanLocaleMissing;
    EXPECT_EQ(FormatStepField(2.5), " 2.5");
}

} // namespace

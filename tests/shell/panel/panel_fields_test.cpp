#include "definition/definition.h"
#include "platform/numtext.h"
#include "shell/panelfields.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// Every shown text fits into the field and reads back, by the fields' number rule, as the stored
// value up to the decimals shown.
TEST(FormatFieldValue, ReadsBackAsTheStoredValue)
{
    const double values[] = {-6.0, 4.5, -3.141592653589793, 0.01, 403.4287934927351, -12345.678,
        98765432.1, 1.0e10, -2.5e-3, 7.0e25, -1.0e-300};
    for (double v : values) {
        for (int width : {0, 10}) {
            const std::string text = pm::FormatFieldValue(v, width);
            EXPECT_LE(text.size(), static_cast<std::size_t>(NUMBER_FIELD_LIMIT)) << text;
            double read = 0.0;
            ASSERT_TRUE(ParseFieldNumber(text, read)) << text;
            EXPECT_NEAR(read, v, std::fabs(v) * 1e-3 + 5e-7) << text;
        }
    }
}

} // namespace

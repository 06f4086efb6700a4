/*
 * Pins down how a function definition starts out, how the pair of them is installed and how texts
 * typed into a panel's fields end up in one. The reading tests share one path: a definition with
 * known stored values, texts from DefaultTexts with some entries spoiled, then ApplyFieldTexts,
 * whose callback collects message ids in the order they arrive. Comparing the ids as well as the
 * stored values shows that a refused field keeps its old value without holding back the valid
 * ones.
 */
#include "definition/definition.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(Definition, DefaultsOfBothModes)
{
    TFunctionDefinition s(MODE_STANDARD);
    EXPECT_EQ(s.Mode, 1);
    EXPECT_EQ(s.FunctionText, "x");
    EXPECT_EQ(s.HasFamilyParameter, 0);
    EXPECT_EQ(s.XMin, -6.0);
    EXPECT_EQ(s.XMax, 6.0);
    EXPECT_EQ(s.YMin, -4.5);
    EXPECT_EQ(s.YMax, 4.5);
    EXPECT_EQ(s.TMin, -1.0);
    EXPECT_EQ(s.TMax, 1.0);
    EXPECT_EQ(s.TStep, 1.0);

    TFunctionDefinition p(MODE_PARAMETRIC);
    EXPECT_EQ(p.Mode, 2);
    EXPECT_EQ(p.FunctionText, "sin(t)");
    EXPECT_EQ(p.YFunctionText, "cos(t)");
    EXPECT_EQ(p.HasFamilyParameter, 0);
    EXPECT_EQ(p.TMin, -3.141592653589793);
    EXPECT_EQ(p.TMax, 3.141592653589793);
    EXPECT_EQ(p.TStep, 0.01);
    EXPECT_EQ(p.XMin, -6.0);
    EXPECT_EQ(p.YMax, 4.5);
}

TEST(Definition, InstallStartsWithTheStandardPanel)
{
    TFunctionDefinition s(MODE_STANDARD), p(MODE_PARAMETRIC);
    InstallDefinitions(&s, &p);
    EXPECT_EQ(StandardPanel, &s);
    EXPECT_EQ(ParamPanel, &p);
    EXPECT_EQ(CurrentPanel, &s);
}

struct FamilyCase {
    const char *name;
    const char *text;
    int expected;
};

// A t counts when it stands on its own, in either case, and not as a letter inside tan, arctan,
// sqrt or int. So sqrt(x) gives 0 but sqrt(t) gives 1, and a function name must not end the
// search: tan(x)*t gives 1.
TEST(Definition, FamilyTest)
{
    const FamilyCase cases[] = {
        {"lower t", "t*sin(x)", 1},
        {"upper T", "SIN(X+T)", 1},
        {"tan", "tan(x)", 0},
        {"arctan", "arctan(x)", 0},
        {"sqrt", "sqrt(x)", 0},
        {"int", "int(x)", 0},
        {"sqrt of t", "sqrt(t)", 1},
        {"plain x", "x", 0},
        {"empty", "", 0},
        {"t after tan", "tan(x)*t", 1},
        {"intt", "int(x)+x*t", 1},
    };
    for (const auto &c : cases)
        EXPECT_EQ(FamilyParameterTest(c.text), c.expected) << c.name;
}

TFieldTexts DefaultTexts()
{
    TFieldTexts t;
    t.FunctionText = "x";
    t.TMin = "-1";
    t.TMax = "1";
    t.TStep = "1";
    t.XMin = "-6";
    t.XMax = "6";
    t.YMin = "-4.5";
    t.YMax = "4.5";
    return t;
}

TEST(Definition, ReadingReportsEachFailedCheckInOrderAndKeepsStoredValues)
{
    TFunctionDefinition d(MODE_STANDARD);
    TFieldTexts t = DefaultTexts();
    t.TMin = "a";
    t.TMax = "1,5";
    t.TStep = "-1";
    t.XMin = "7";
    t.YMin = "";
    t.YMax = "x";
    // The text is stored although other fields fail, and its t turns HasFamilyParameter from 0 to
    // 1.
    t.FunctionText = "t*x";
    std::vector<std::uint32_t> ids;
    EXPECT_FALSE(ApplyFieldTexts(d, t, [&](std::uint32_t id) { ids.push_back(id); }));
    // t start, t end (both stored values: -1 < 1 in order), step sign, x order, y start, y end.
    EXPECT_EQ(ids, (std::vector<std::uint32_t> {44, 45, 99, 97, 52, 53}));
    EXPECT_EQ(d.TMin, -1.0);
    EXPECT_EQ(d.TMax, 1.0);
    EXPECT_EQ(d.TStep, 1.0);
    EXPECT_EQ(d.XMin, -6.0);
    EXPECT_EQ(d.XMax, 6.0);
    EXPECT_EQ(d.YMin, -4.5);
    EXPECT_EQ(d.FunctionText, "t*x");
    EXPECT_EQ(d.HasFamilyParameter, 1);
}

TEST(Definition, ReadingStoresValidPairsAndTakesStoredValueIntoOrderCheck)
{
    TFunctionDefinition d(MODE_STANDARD);
    TFieldTexts t = DefaultTexts();
    t.XMin = "bad"; // stored -6 takes part
    t.XMax = "-7";  // -7 <= -6: order message, both stay
    // This pair is in order, so it is stored although the step and the x pair are refused.
    t.YMin = "0";
    t.YMax = "10";
    t.TStep = "0";
    std::vector<std::uint32_t> ids;
    EXPECT_FALSE(ApplyFieldTexts(d, t, [&](std::uint32_t id) { ids.push_back(id); }));
    EXPECT_EQ(ids, (std::vector<std::uint32_t> {99, 50, 97}));
    EXPECT_EQ(d.XMin, -6.0);
    EXPECT_EQ(d.XMax, 6.0);
    EXPECT_EQ(d.YMin, 0.0);
    EXPECT_EQ(d.YMax, 10.0);
}

TEST(Definition, ParametricReadingTakesBothTexts)
{
    TFunctionDefinition d(MODE_PARAMETRIC);
    TFieldTexts t = DefaultTexts();
    t.FunctionText = "t*t";
    // Longer than the 254 characters that are kept; the rest is cut without a message.
    t.YFunctionText = std::string(300, 't');
    EXPECT_TRUE(ApplyFieldTexts(d, t, [](std::uint32_t) { FAIL(); }));
    EXPECT_EQ(d.FunctionText, "t*t");
    EXPECT_EQ(d.YFunctionText.size(), 254u);
    // Read from the text "1", in place of the parametric default 0.01.
    EXPECT_EQ(d.TStep, 1.0);
}

} // namespace

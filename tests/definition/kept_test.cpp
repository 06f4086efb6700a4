/*
 * Checks the kept-function list: it holds copies of definitions, gives a new one a free colour
 * from KeptColors, and refuses bad indexes, modes and colours without changing anything. The list
 * tests build definitions with Standard or TPanelLike, put them through Add, Take, Remove or the
 * setters, and read the entries back by index. They work on lists of their own. The last test
 * reads the program-wide KeptFunctions and expects it empty, so nothing that runs earlier in the
 * same process may leave an entry there.
 */
#include "definition/kept.h"

#include "platform/pmgpi.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// A panel derived from the definition, as the input panels are: the list keeps its data only.
struct TPanelLike : TFunctionDefinition {
    explicit TPanelLike(TFunctionMode mode) : TFunctionDefinition(mode) { }
    // Belongs to the derived type alone: Take must leave it at 7 when it fills in the definition
    // part.
    int Controls = 7;
};

TFunctionDefinition Standard(const char *text)
{
    TFunctionDefinition d(MODE_STANDARD);
    d.FunctionText = text;
    // Derived from the text, so that a definition built from "T*X" carries 1, which the Take test
    // reads back.
    d.HasFamilyParameter = FamilyParameterTest(text);
    return d;
}

std::vector<std::int32_t> Colors(const TKeptFunctionList &list)
{
    std::vector<std::int32_t> out;
    for (const TKeptFunction &k : list)
        out.push_back(k.Color);
    return out;
}

TEST(KeptColors, NineDistinctPlatformColours)
{
    // A set drops duplicates, so two equal entries in KeptColors would make it smaller than
    // KEPT_FUNCTIONS_MAX.
    const std::set<std::int32_t> distinct(KeptColors.begin(), KeptColors.end());
    EXPECT_EQ(distinct.size(), KEPT_FUNCTIONS_MAX);
    for (const std::int32_t c : KeptColors) {
        EXPECT_TRUE(IsColorIndex(c)) << c;
        EXPECT_TRUE(IsKeptColor(c)) << c;
    }
    for (const std::int32_t c : {CLR_BLACK, CLR_GREEN, CLR_RED, CLR_YELLOW, CLR_BLUE, CLR_DEFAULT,
             CLR_BACKGROUND, CLR_NEUTRAL, CLR_DARKBLUE, CLR_DARKRED})
        EXPECT_FALSE(IsKeptColor(c)) << c;
}

TEST(KeptList, KeepsNineAndRefusesTheTenth)
{
    TKeptFunctionList list;
    EXPECT_TRUE(list.Empty());
    // Full is asked before each Add, so a list that reports itself full too early fails as well.
    for (std::size_t i = 0; i < KEPT_FUNCTIONS_MAX; ++i) {
        EXPECT_FALSE(list.Full());
        EXPECT_TRUE(list.Add(Standard("x")));
    }
    EXPECT_TRUE(list.Full());
    // The k-th kept one takes the k-th colour.
    EXPECT_EQ(Colors(list), std::vector<std::int32_t>(KeptColors.begin(), KeptColors.end()));
    // The text differs from the nine kept ones, so the loop below would notice if the refused one
    // had replaced an entry.
    EXPECT_FALSE(list.Add(Standard("x*x")));
    ASSERT_EQ(list.Count(), KEPT_FUNCTIONS_MAX);
    for (const TKeptFunction &k : list)
        EXPECT_EQ(k.Definition.FunctionText, "x");
    list.Clear();
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(list.Add(Standard("x")));
    // After Clear the colours are free again, and the choice starts over with the first.
    EXPECT_EQ(list[0].Color, KeptColors[0]);
}

TEST(KeptList, KeepsACopyOfTheDefinitionsData)
{
    TPanelLike family(MODE_STANDARD);
    family.FunctionText = "SIN(T*X)";
    family.HasFamilyParameter = 1;
    family.XMin = -2;
    family.XMax = 5;
    family.YMin = -1;
    family.YMax = 1.5;
    family.TMin = 1;
    family.TMax = 3;
    family.TStep = 0.5;
    TPanelLike param(MODE_PARAMETRIC);
    param.FunctionText = "COS(T)";
    param.YFunctionText = "SIN(2*T)";

    TKeptFunctionList list;
    ASSERT_TRUE(list.Add(family));
    ASSERT_TRUE(list.Add(param));
    // The originals change after Add. A list that only referred to them would now show "X", 9 and
    // "T".
    family.FunctionText = "X";
    family.TMax = 9;
    param.YFunctionText = "T";

    const TFunctionDefinition &f = list[0].Definition;
    EXPECT_EQ(f.Mode, MODE_STANDARD);
    EXPECT_EQ(f.FunctionText, "SIN(T*X)");
    EXPECT_EQ(f.HasFamilyParameter, 1);
    EXPECT_EQ(f.XMin, -2);
    EXPECT_EQ(f.XMax, 5);
    EXPECT_EQ(f.YMin, -1);
    EXPECT_EQ(f.YMax, 1.5);
    EXPECT_EQ(f.TMin, 1);
    EXPECT_EQ(f.TMax, 3);
    EXPECT_EQ(f.TStep, 0.5);
    EXPECT_TRUE(list[0].Visible);
    const TFunctionDefinition &p = list[1].Definition;
    EXPECT_EQ(p.Mode, MODE_PARAMETRIC);
    EXPECT_EQ(p.FunctionText, "COS(T)");
    EXPECT_EQ(p.YFunctionText, "SIN(2*T)");
    // Nothing above sets TStep for param, so this is the value a parametric definition starts
    // with.
    EXPECT_EQ(p.TStep, 0.01);
}

TEST(KeptList, TakesBackIntoADefinitionOfItsMode)
{
    TFunctionDefinition family = Standard("T*X");
    family.TMin = -2;
    family.TMax = 2;
    family.XMax = 8;
    TKeptFunctionList list;
    ASSERT_TRUE(list.Add(family));
    // Gives index 1 a valid entry of the other mode, so Take(1, other) below is refused for its
    // mode and Take(2, other) for its index.
    ASSERT_TRUE(list.Add(TFunctionDefinition(MODE_PARAMETRIC)));

    TPanelLike panel(MODE_STANDARD);
    EXPECT_TRUE(list.Take(0, panel));
    EXPECT_EQ(panel.FunctionText, "T*X");
    EXPECT_EQ(panel.HasFamilyParameter, 1);
    EXPECT_EQ(panel.TMin, -2);
    EXPECT_EQ(panel.TMax, 2);
    EXPECT_EQ(panel.XMax, 8);
    EXPECT_EQ(panel.Controls, 7);
    // Take copies the entry out and does not remove it.
    EXPECT_EQ(list.Count(), 2u);

    // Another mode or an index past the end: refused, the definition as it was.
    TFunctionDefinition other = Standard("x*x");
    EXPECT_FALSE(list.Take(1, other));
    EXPECT_FALSE(list.Take(2, other));
    EXPECT_EQ(other.FunctionText, "x*x");
    EXPECT_EQ(other.Mode, MODE_STANDARD);
    TFunctionDefinition param(MODE_PARAMETRIC);
    EXPECT_FALSE(list.Take(0, param));
    EXPECT_EQ(param.FunctionText, "sin(t)");
}

TEST(KeptList, RemovesAndANewOneTakesTheFirstFreeColour)
{
    TKeptFunctionList list;
    for (const char *text : {"a", "b", "c", "d"})
        ASSERT_TRUE(list.Add(Standard(text)));
    // With four entries the last index is 3, so 4 is refused and nothing is removed.
    EXPECT_FALSE(list.Remove(4));
    EXPECT_TRUE(list.Remove(1));
    ASSERT_EQ(list.Count(), 3u);
    EXPECT_EQ(list[0].Definition.FunctionText, "a");
    EXPECT_EQ(list[1].Definition.FunctionText, "c");
    EXPECT_EQ(list[2].Definition.FunctionText, "d");
    ASSERT_TRUE(list.Add(Standard("e")));
    // After removing "b" the others keep colours 0, 2 and 3. The first free one is 1, and "e" gets
    // it at the end of the list.
    EXPECT_EQ(Colors(list),
        (std::vector<std::int32_t> {KeptColors[0], KeptColors[2], KeptColors[3], KeptColors[1]}));
    // A recoloured one frees its colour and takes the other's.
    ASSERT_TRUE(list.SetColor(0, KeptColors[5]));
    ASSERT_TRUE(list.Add(Standard("f")));
    // The colours in use were 5, 2, 3 and 1, so 0 is the first free one for "f".
    EXPECT_EQ(list[4].Color, KeptColors[0]);
}

TEST(KeptList, ColourAndVisibilityOnlyAsAllowed)
{
    TKeptFunctionList list;
    ASSERT_TRUE(list.Add(Standard("x")));
    EXPECT_TRUE(list.SetColor(0, CLR_DARKPINK));
    EXPECT_EQ(list[0].Color, CLR_DARKPINK);
    // A refused colour must leave the earlier one in place, hence the second check in the loop.
    for (const std::int32_t refused : {CLR_GREEN, CLR_BLACK, CLR_RED, 99}) {
        EXPECT_FALSE(list.SetColor(0, refused)) << refused;
        EXPECT_EQ(list[0].Color, CLR_DARKPINK);
    }
    EXPECT_FALSE(list.SetColor(1, CLR_WHITE));
    EXPECT_TRUE(list.SetVisible(0, false));
    EXPECT_FALSE(list[0].Visible);
    EXPECT_FALSE(list.SetVisible(1, true));
    EXPECT_TRUE(list.SetVisible(0, true));
    EXPECT_TRUE(list[0].Visible);
}

TEST(KeptList, NamesAndTheProgramsListStartsEmpty)
{
    // Indexes count from 0 and names from 1.
    EXPECT_EQ(KeptFunctionName(0), "g1");
    EXPECT_EQ(KeptFunctionName(8), "g9");
    EXPECT_TRUE(KeptFunctions.Empty());
}

} // namespace

/*
 * Checks the default settings, the style tables and the moment at which settings are copied.
 * PlotSettings, DerivFlags, the export values and the tables are globals, so a test first puts
 * them into a known state and then looks at what a reset, a scope or a new engine makes of them.
 * The last two tests change a setting after a snapshot or a curve was made and expect the older
 * value in it.
 */
#include "plot_fixture.h"

#include "resources/strings.h"

#include <cstring>

namespace {

using Settings = PlotTest;

TEST_F(Settings, DefaultsOfANewRun)
{
    // Values other than the defaults go in first; otherwise a reset that forgets one of them would
    // pass unnoticed.
    PlotSettings.Decimals = 7;
    DerivFlags = 5;
    ExportSeparator = ',';
    ExportCount = 3;
    SetDefaultPlotSettings();
    const TPlotSettings &s = PlotSettings;
    EXPECT_EQ(s.GridTypeX, LINETYPE_INVISIBLE);
    EXPECT_EQ(s.GridTypeY, LINETYPE_INVISIBLE);
    EXPECT_TRUE(s.ShowLabels);
    EXPECT_EQ(s.Decimals, 2);
    EXPECT_EQ(s.ScaleMode, 3);
    EXPECT_EQ(s.StepX, 1.0);
    EXPECT_EQ(s.StepY, 1.0);
    EXPECT_EQ(s.CountX, 12);
    EXPECT_EQ(s.CountY, 9);
    // Both arrays are compared index by index, so a new colour has to be added at the same place
    // in each, and the loop bound raised with them.
    const std::int32_t colours[] = {s.BackColor, s.AxesColor, s.ScaleColor, s.LabelColor,
        s.FamilyColor1, s.FamilyColor2, s.FamilyColor3, s.FamilyColor4, s.FamilyColorRest,
        s.DerivColor1, s.DerivColor2, s.DerivColor3};
    const std::int32_t want[] = {CLR_BLACK, CLR_BLUE, CLR_YELLOW, CLR_RED, CLR_GREEN, CLR_PINK,
        CLR_CYAN, CLR_BROWN, CLR_PALEGRAY, CLR_RED, CLR_YELLOW, CLR_BLUE};
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(colours[i], want[i]) << i;
        // Every default occurs in its table.
        EXPECT_GE(FindStyleRow(ColorTable, COLOR_ROWS, colours[i]), 0) << i;
    }
    // FindStyleRow gives -1 for a value the table lacks, so 0 or more means the default can be
    // shown as a selection.
    EXPECT_GE(FindStyleRow(LineTypeTable, LINETYPE_ROWS, s.GridTypeX), 0);
    EXPECT_EQ(DerivFlags, 0);
    EXPECT_EQ(ExportSeparator, ';');
    EXPECT_EQ(ExportCount, 1000);
}

TEST_F(Settings, AScopedDerivativeSelectionIsUndoneWhenItEnds)
{
    DerivFlags = DERIV_F1 | DERIV_F3;
    {
        // Scopes nest: the inner one returns to the 0 of the outer one, and the outer one to the
        // selection made before both.
        TScopedDerivFlags none(0);
        EXPECT_EQ(DerivFlags, 0);
        {
            TScopedDerivFlags second(DERIV_F2);
            EXPECT_EQ(DerivFlags, DERIV_F2);
        }
        EXPECT_EQ(DerivFlags, 0);
        DerivFlags = DERIV_F3; // a change inside the scope is undone as well
    }
    EXPECT_EQ(DerivFlags, DERIV_F1 | DERIV_F3);
}

struct RowCase {
    const TStyleEntry *table;
    int row;
    const char *name;
    std::int32_t value;
};

TEST_F(Settings, TablesAreFilledFromTheStringTableWhenThePlotObjectIsCreated)
{
    // Clearing the tables first proves that the rows checked below were written by constructing
    // the engine and not left by an earlier test.
    std::memset(LineTypeTable, 0, sizeof LineTypeTable);
    std::memset(ColorTable, 0, sizeof ColorTable);
    TPlotEngine engine;
    const RowCase cases[] = {
        {LineTypeTable, 0, "Gar nicht", LINETYPE_INVISIBLE},
        {LineTypeTable, 1, "Durchgehend", LINETYPE_SOLID},
        {LineTypeTable, 2, "Punkt", LINETYPE_DOT},
        {LineTypeTable, 7, "StrichPunktPunkt", LINETYPE_DASHDOUBLEDOT},
        {ColorTable, 0, "Weiss", CLR_WHITE},
        {ColorTable, 1, "Schwarz", CLR_BLACK},
        {ColorTable, 5, "Gr\x81n", CLR_GREEN}, // CP850 u-umlaut
        {ColorTable, 6, "Cyan", CLR_CYAN},
        {ColorTable, 13, "Dunkelcyan", CLR_DARKCYAN},
        {ColorTable, 15, "Fahlgrau", CLR_PALEGRAY},
    };
    for (const auto &c : cases) {
        EXPECT_STREQ(c.table[c.row].Name, c.name) << c.row;
        EXPECT_EQ(c.table[c.row].Value, c.value) << c.row;
    }
    // The notebook's preselection: the first row with the value.
    EXPECT_EQ(FindStyleRow(ColorTable, COLOR_ROWS, CLR_DARKCYAN), 13);
    EXPECT_EQ(FindStyleRow(ColorTable, COLOR_ROWS, CLR_CYAN), 6);
    EXPECT_EQ(FindStyleRow(ColorTable, COLOR_ROWS, CLR_NEUTRAL), -1);
    EXPECT_EQ(FindStyleRow(LineTypeTable, LINETYPE_ROWS, LINETYPE_DEFAULT), -1);
}

TEST_F(Settings, SnapshotCopiesSettingsAndRanges)
{
    PlotSettings.AxesColor = CLR_DARKCYAN;
    const TDrawParams p = MakeDrawParams(PlotSettings, -1, 2, -3, 4);
    // Changed after the snapshot, so a parameter set that merely referred to PlotSettings would
    // show red.
    PlotSettings.AxesColor = CLR_RED;
    EXPECT_EQ(p.AxesColor, CLR_DARKCYAN);
    EXPECT_EQ(p.XMin, -1);
    EXPECT_EQ(p.XMax, 2);
    EXPECT_EQ(p.YMin, -3);
    EXPECT_EQ(p.YMax, 4);
}

TEST_F(Settings, CurvesTakeTheirColoursFromTheSettingsWhenComputed)
{
    standard_.FunctionText = "x";
    PlotSettings.FamilyColor1 = CLR_DARKCYAN;
    DerivFlags = 1;
    PlotSettings.DerivColor1 = CLR_BROWN;
    TCurve *list = Compute(1, 10);
    // The colour is stored in the curve when it is computed; the later change must not reach the
    // finished list. The derivative's curve follows its function in the list.
    PlotSettings.FamilyColor1 = CLR_RED;
    EXPECT_EQ(Colors(list), (std::vector<std::int32_t> {CLR_DARKCYAN, CLR_BROWN}));
}

} // namespace

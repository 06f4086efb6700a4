/*
 * Holds the program-wide plot settings, the export options and the two style tables that map names
 * to platform values. The globals start with the built-in defaults, and a drawing works from a
 * snapshot that joins a copy of the settings with its view ranges. The style tables start zeroed,
 * so they must be filled from the string table before a lookup in them means anything.
 */
#include "plot/settings.h"

#include "platform/pm.h"
#include "platform/stringtable.h"

#include <cstring>
#include <string>

// Runs during static initialisation. DefaultPlotSettings uses only constants, so the order of the
// definitions in this file does not matter to it.
TPlotSettings PlotSettings = DefaultPlotSettings();
std::uint8_t DerivFlags = 0;
char ExportSeparator = EXPORT_SEPARATOR_DEFAULT;
std::int32_t ExportCount = EXPORT_COUNT_DEFAULT;

TStyleEntry LineTypeTable[LINETYPE_ROWS];
TStyleEntry ColorTable[COLOR_ROWS];

const TStyleRow LineTypeRows[LINETYPE_ROWS] = {
    {72, LINETYPE_INVISIBLE},
    {73, LINETYPE_SOLID},
    {74, LINETYPE_DOT},
    {75, LINETYPE_SHORTDASH},
    {76, LINETYPE_DASHDOT},
    {77, LINETYPE_DOUBLEDOT},
    {78, LINETYPE_LONGDASH},
    {79, LINETYPE_DASHDOUBLEDOT},
};

const TStyleRow ColorRows[COLOR_ROWS] = {
    {80, CLR_WHITE},
    {81, CLR_BLACK},
    {82, CLR_BLUE},
    {83, CLR_RED},
    {84, CLR_PINK},
    {85, CLR_GREEN},
    {86, CLR_CYAN},
    {87, CLR_YELLOW},
    {88, CLR_DARKGRAY},
    {89, CLR_DARKBLUE},
    {90, CLR_DARKRED},
    {91, CLR_DARKPINK},
    {92, CLR_DARKGREEN},
    {93, CLR_DARKCYAN},
    {94, CLR_BROWN},
    {95, CLR_PALEGRAY},
};

TDrawParams MakeDrawParams(
    const TPlotSettings &settings, double xMin, double xMax, double yMin, double yMax)
{
    TDrawParams p;
    // Assigns only the base part of p; the four ranges are still indeterminate until the lines
    // below set them.
    static_cast<TPlotSettings &>(p) = settings;
    p.XMin = xMin;
    p.XMax = xMax;
    p.YMin = yMin;
    p.YMax = yMax;
    return p;
}

TPlotSettings DefaultPlotSettings()
{
    TPlotSettings s;
    s.GridTypeX = LINETYPE_INVISIBLE;
    s.GridTypeY = LINETYPE_INVISIBLE;
    s.ShowLabels = true;
    s.Decimals = 2;
    s.ScaleMode = SCALE_MODE_AUTO;
    s.StepX = 1.0;
    s.StepY = 1.0;
    s.CountX = 12;
    s.CountY = 9;
    s.BackColor = CLR_BLACK;
    s.AxesColor = CLR_BLUE;
    s.ScaleColor = CLR_YELLOW;
    s.LabelColor = CLR_RED;
    s.FamilyColor1 = CLR_GREEN;
    s.FamilyColor2 = CLR_PINK;
    s.FamilyColor3 = CLR_CYAN;
    s.FamilyColor4 = CLR_BROWN;
    s.FamilyColorRest = CLR_PALEGRAY;
    s.DerivColor1 = CLR_RED;
    s.DerivColor2 = CLR_YELLOW;
    s.DerivColor3 = CLR_BLUE;
    return s;
}

void SetDefaultPlotSettings()
{
    PlotSettings = DefaultPlotSettings();
    DerivFlags = 0;
    ExportSeparator = EXPORT_SEPARATOR_DEFAULT;
    ExportCount = EXPORT_COUNT_DEFAULT;
}

namespace {
void FillTable(TStyleEntry *table, const TStyleRow *rows, int count)
{
    for (int i = 0; i < count; ++i) {
        const std::string name = pm::LoadString(rows[i].StringId);
        // Caps n at 255, so the terminator lands at Name[255] at the latest, the last of the 256
        // bytes. An empty string gives n = 0 and an empty name.
        const std::size_t n = name.size() < STYLE_NAME_MAX ? name.size() : STYLE_NAME_MAX;
        std::memcpy(table[i].Name, name.data(), n);
        table[i].Name[n] = '\0';
        table[i].Value = rows[i].Value;
    }
}
} // namespace

void FillStyleTables()
{
    FillTable(LineTypeTable, LineTypeRows, LINETYPE_ROWS);
    FillTable(ColorTable, ColorRows, COLOR_ROWS);
}

int FindStyleRow(const TStyleEntry *table, int rows, std::int32_t value)
{
    for (int i = 0; i < rows; ++i)
        if (table[i].Value == value)
            return i;
    // Not a valid index, so callers must test for it before using the result as a row.
    return -1;
}

#pragma once
// Plot settings, the snapshot a drawing reads, and the two style tables that translate the
// German names of the settings notebook into line types and colour indexes.
#include <cstddef>
#include <cstdint>

// The scale modes (TPlotSettings::ScaleMode): ticks a fixed step apart, a fixed count of ticks, or
// the automatic scale (the notebook's third choice; the drawing takes any other value as it).
constexpr std::uint8_t SCALE_MODE_STEP = 1;
constexpr std::uint8_t SCALE_MODE_COUNT = 2;
constexpr std::uint8_t SCALE_MODE_AUTO = 3;

// All appearance choices of a plot. Colours are platform colour indexes (CLR_*), line types
// LINETYPE_* values, steps world units, counts numbers of ticks.
struct TPlotSettings {
    std::int32_t GridTypeX; // line type of the vertical grid lines; LINETYPE_INVISIBLE: ticks
    std::int32_t GridTypeY; // line type of the horizontal grid lines
    bool ShowLabels;        // scale numbers beside the ticks
    std::uint8_t Decimals;  // digits after the point in the scale numbers
    std::uint8_t ScaleMode; // SCALE_MODE_STEP, SCALE_MODE_COUNT, anything else automatic
    double StepX;
    double StepY;
    std::int16_t CountX;
    std::int16_t CountY;
    std::int32_t BackColor;
    std::int32_t AxesColor;
    std::int32_t ScaleColor; // arrow heads, tick marks, grid lines
    std::int32_t LabelColor;
    std::int32_t FamilyColor1; // also a plain curve and a parametric curve
    std::int32_t FamilyColor2;
    std::int32_t FamilyColor3;
    std::int32_t FamilyColor4;
    std::int32_t FamilyColorRest;
    std::int32_t DerivColor1; // f'
    std::int32_t DerivColor2; // f''
    std::int32_t DerivColor3; // f'''
};

// What a drawing reads: a copy of the settings frozen with the view ranges of the moment.
struct TDrawParams : TPlotSettings {
    double XMin;
    double XMax;
    double YMin;
    double YMax;
};

// The snapshot of the given settings and view ranges.
TDrawParams MakeDrawParams(
    const TPlotSettings &settings, double xMin, double xMax, double yMin, double yMax);

// Program-wide settings; the notebook, the derivatives dialog and the export options edit them.
extern TPlotSettings PlotSettings;
extern std::uint8_t DerivFlags;  // bit 1 f', 2 f'', 4 f'''
extern char ExportSeparator;     // column separator of the export file
extern std::int32_t ExportCount; // samples written by the export

// The export's defaults of a new run.
constexpr char EXPORT_SEPARATOR_DEFAULT = ';';
constexpr std::int32_t EXPORT_COUNT_DEFAULT = 1000;

enum : std::uint8_t { DERIV_F1 = 1, DERIV_F2 = 2, DERIV_F3 = 4 };
constexpr std::uint8_t DERIV_ALL = DERIV_F1 | DERIV_F2 | DERIV_F3;

// The bit of derivative level 1, 2 or 3 in a derivative selection: DERIV_F1, DERIV_F2, DERIV_F3.
constexpr std::uint8_t DerivBit(int level) { return static_cast<std::uint8_t>(1u << (level - 1)); }

// A temporary derivative selection: DerivFlags is flags while the object lives and has its
// previous value again when it goes.
class TScopedDerivFlags {
public:
    explicit TScopedDerivFlags(std::uint8_t flags) : saved_(DerivFlags) { DerivFlags = flags; }
    ~TScopedDerivFlags() { DerivFlags = saved_; }
    TScopedDerivFlags(const TScopedDerivFlags &) = delete;
    TScopedDerivFlags &operator=(const TScopedDerivFlags &) = delete;

private:
    std::uint8_t saved_;
};

// The built-in defaults of a new run.
TPlotSettings DefaultPlotSettings();

// Writes the defaults into PlotSettings, DerivFlags, ExportSeparator and ExportCount; the main
// window's SetDefaultSettings calls this once while it is set up.
void SetDefaultPlotSettings();

// The most characters of a style table's name; a longer string is cut.
constexpr std::size_t STYLE_NAME_MAX = 255;

// One row of a style table: a name from the string table and its platform constant.
struct TStyleEntry {
    char Name[STYLE_NAME_MAX + 1]; // NUL-terminated; empty when the string is missing
    std::int32_t Value;
};

constexpr int LINETYPE_ROWS = 8;
constexpr int COLOR_ROWS = 16;
extern TStyleEntry LineTypeTable[LINETYPE_ROWS];
extern TStyleEntry ColorTable[COLOR_ROWS];

// String id and value of each row, in list order (a list index is a row number).
struct TStyleRow {
    std::uint32_t StringId;
    std::int32_t Value;
};
extern const TStyleRow LineTypeRows[LINETYPE_ROWS];
extern const TStyleRow ColorRows[COLOR_ROWS];

// Fills both tables from the string table; done once when PlotEngine is created. The result of
// a string load is not examined: every Value is stored whatever the load gave.
void FillStyleTables();

// The first row whose Value equals value (the notebook's preselection), or -1.
int FindStyleRow(const TStyleEntry *table, int rows, std::int32_t value);

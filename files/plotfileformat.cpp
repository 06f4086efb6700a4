/*
 * Translates between the program's constants and their names in a plot file, and puts refusals
 * into words. The tables are constant and handed out as spans, so a caller can loop over members
 * or look a value up in either direction. The number checks print a value as a numeral and give it
 * to the settings notebook's own rule, so file and notebook accept the same values. A failed check
 * fills the caller's error through MakeError and returns false; a passed one leaves error as it
 * was.
 */
#include "files/plotfileformat.h"

#include "files/settingrules.h"
#include "platform/numtext.h"
#include "platform/pmgpi.h"
#include "platform/stringtable.h"
#include "resources/strings.h"

#include <array>
#include <climits>

namespace plotfile {
namespace {

constexpr std::array kModeNames = {
    TNamedValue {"standard", MODE_STANDARD},
    TNamedValue {"parametric", MODE_PARAMETRIC},
};

constexpr std::array kOutputNames = {
    TNamedValue {"fullscreen", PLOT_OUTPUT_FULLSCREEN},
    TNamedValue {"window", PLOT_OUTPUT_WINDOW},
};

constexpr std::array kScaleModeNames = {
    TNamedValue {"step", SCALE_MODE_STEP},
    TNamedValue {"count", SCALE_MODE_COUNT},
    TNamedValue {"auto", SCALE_MODE_AUTO},
};

// In the order of ColorRows and LineTypeRows, the order of the notebook's lists.
constexpr std::array kColorNames = {
    TNamedValue {"white", CLR_WHITE},
    TNamedValue {"black", CLR_BLACK},
    TNamedValue {"blue", CLR_BLUE},
    TNamedValue {"red", CLR_RED},
    TNamedValue {"pink", CLR_PINK},
    TNamedValue {"green", CLR_GREEN},
    TNamedValue {"cyan", CLR_CYAN},
    TNamedValue {"yellow", CLR_YELLOW},
    TNamedValue {"darkGray", CLR_DARKGRAY},
    TNamedValue {"darkBlue", CLR_DARKBLUE},
    TNamedValue {"darkRed", CLR_DARKRED},
    TNamedValue {"darkPink", CLR_DARKPINK},
    TNamedValue {"darkGreen", CLR_DARKGREEN},
    TNamedValue {"darkCyan", CLR_DARKCYAN},
    TNamedValue {"brown", CLR_BROWN},
    TNamedValue {"paleGray", CLR_PALEGRAY},
};
// Compares the sizes alone: a new colour row without a name stops the build, while a wrong value
// or a changed order compiles.
static_assert(kColorNames.size() == COLOR_ROWS);

constexpr std::array kLineTypeNames = {
    TNamedValue {"invisible", LINETYPE_INVISIBLE},
    TNamedValue {"solid", LINETYPE_SOLID},
    TNamedValue {"dot", LINETYPE_DOT},
    TNamedValue {"shortDash", LINETYPE_SHORTDASH},
    TNamedValue {"dashDot", LINETYPE_DASHDOT},
    TNamedValue {"doubleDot", LINETYPE_DOUBLEDOT},
    TNamedValue {"longDash", LINETYPE_LONGDASH},
    TNamedValue {"dashDoubleDot", LINETYPE_DASHDOUBLEDOT},
};
static_assert(kLineTypeNames.size() == LINETYPE_ROWS);

// The member pointers let one loop fill the fields (def.*n.Field), so a further number needs an
// entry here and no new code in ReadDefinition.
constexpr std::array kDefinitionNumbers = {
    TNumberMember {"xMin", &TFunctionDefinition::XMin},
    TNumberMember {"xMax", &TFunctionDefinition::XMax},
    TNumberMember {"yMin", &TFunctionDefinition::YMin},
    TNumberMember {"yMax", &TFunctionDefinition::YMax},
    TNumberMember {"tMin", &TFunctionDefinition::TMin},
    TNumberMember {"tMax", &TFunctionDefinition::TMax},
    TNumberMember {"tStep", &TFunctionDefinition::TStep},
};

constexpr std::array kSettingColors = {
    TColorMember {"backColor", &TPlotSettings::BackColor},
    TColorMember {"axesColor", &TPlotSettings::AxesColor},
    TColorMember {"scaleColor", &TPlotSettings::ScaleColor},
    TColorMember {"labelColor", &TPlotSettings::LabelColor},
    TColorMember {"familyColor1", &TPlotSettings::FamilyColor1},
    TColorMember {"familyColor2", &TPlotSettings::FamilyColor2},
    TColorMember {"familyColor3", &TPlotSettings::FamilyColor3},
    TColorMember {"familyColor4", &TPlotSettings::FamilyColor4},
    TColorMember {"familyColorRest", &TPlotSettings::FamilyColorRest},
    TColorMember {"derivColor1", &TPlotSettings::DerivColor1},
    TColorMember {"derivColor2", &TPlotSettings::DerivColor2},
    TColorMember {"derivColor3", &TPlotSettings::DerivColor3},
};

} // namespace

std::span<const TNamedValue> ModeNames() { return kModeNames; }
std::span<const TNamedValue> OutputNames() { return kOutputNames; }
std::span<const TNamedValue> ScaleModeNames() { return kScaleModeNames; }
std::span<const TNamedValue> ColorNames() { return kColorNames; }
std::span<const TNamedValue> LineTypeNames() { return kLineTypeNames; }
std::span<const TNumberMember> DefinitionNumbers() { return kDefinitionNumbers; }
std::span<const TColorMember> SettingColors() { return kSettingColors; }

const char *FunctionTextName(TFunctionMode mode)
{
    return mode == MODE_PARAMETRIC ? "xFunction" : "function";
}

const char *NameOf(std::span<const TNamedValue> table, std::int32_t value)
{
    // Returns the first match. The pointer refers to a string literal, so it stays valid after the
    // call.
    for (const TNamedValue &n : table)
        if (n.Value == value)
            return n.Name;
    return nullptr;
}

bool ValueOf(std::span<const TNamedValue> table, const std::string &name, std::int32_t &value)
{
    // The comparison is exact, capitals included: "Red" does not find "red". On false, value is
    // left untouched.
    for (const TNamedValue &n : table)
        if (name == n.Name) {
            value = n.Value;
            return true;
        }
    return false;
}

TPlotFileError MakeError(
    TPlotFileFault fault, ULONG cause, const TPlace &place, const std::string &tail)
{
    TPlotFileError e;
    e.Fault = fault;
    e.Pointer = place.Pointer;
    e.Line = place.Line;
    e.Column = place.Column;
    e.Text = pm::LoadString(cause);
    std::string where;
    // A line number replaces the member as the place, since the next step assigns, while a
    // character index is added to whatever is there. Pointer "/standard/function" with Character 2
    // thus names both the member and the character.
    if (!place.Pointer.empty())
        where = pm::LoadString(IDS_PLOTFILE_MEMBER) + place.Pointer;
    if (place.Line > 0)
        where = pm::LoadString(IDS_PLOTFILE_LINE) + std::to_string(place.Line) +
            pm::LoadString(IDS_PLOTFILE_COLUMN) + std::to_string(place.Column);
    if (place.Character > 0) {
        where += pm::LoadString(IDS_PLOTFILE_CHARACTER) + std::to_string(place.Character);
        if (!place.CodePoint.empty())
            where += ": " + place.CodePoint;
    }
    // Without a place the tail and the final full stop are left out too, so the loaded string has
    // to stand as a whole message.
    if (!where.empty())
        e.Text += " (" + where + ")" + tail + ".";
    return e;
}

std::string AllowedNames(std::span<const TNamedValue> table)
{
    std::string list = pm::LoadString(IDS_PLOTFILE_ALLOWED);
    for (std::size_t i = 0; i < table.size(); ++i)
        list += (i ? ", " : "") + std::string(table[i].Name);
    return list;
}

bool CheckCount(long long value, bool xAxis, const std::string &pointer, TPlotFileError &error)
{
    // Receives what the rule read and is then dropped; a caller narrows value itself after a true
    // result. Values outside 32 bits are refused before the rule is asked, and their sign still
    // picks the message below.
    std::int16_t count = 0;
    if (value >= INT32_MIN && value <= INT32_MAX &&
        ReadCountSetting(std::to_string(value), count) == TSettingRead::Taken)
        return true;
    // The notebook's own message for a count not above 0; its field holds no more than three
    // digits, so a larger count gets the range.
    const ULONG cause = value <= 0
        ? (xAxis ? IDS_COUNTX_NOT_POSITIVE : IDS_COUNTY_NOT_POSITIVE)
        : (xAxis ? IDS_PLOTFILE_COUNTX_RANGE : IDS_PLOTFILE_COUNTY_RANGE);
    error = MakeError(TPlotFileFault::SettingValue, cause, AtMember(pointer));
    return false;
}

bool CheckDecimals(long long value, const std::string &pointer, TPlotFileError &error)
{
    std::uint8_t decimals = 0;
    if (value >= INT32_MIN && value <= INT32_MAX &&
        ReadDecimalsSetting(std::to_string(value), decimals) == TSettingRead::Taken)
        return true;
    // One message serves both ends of the range, unlike the counts, where a value of 0 or less has
    // its own.
    error = MakeError(TPlotFileFault::SettingValue, IDS_PLOTFILE_DECIMALS_RANGE, AtMember(pointer));
    return false;
}

bool CheckStep(double step, bool xAxis, const std::string &pointer, TPlotFileError &error)
{
    double taken = 0;
    // 17 significant digits bring a double back exactly, so the rule judges the very value of the
    // document: 0.1 is passed as 0.10000000000000001. An infinity prints as "inf" and gets the
    // message for no number.
    const TSettingRead read = ReadStepSetting(pm::Format("%.17g", step), taken);
    if (read == TSettingRead::Taken)
        return true;
    const ULONG cause = read == TSettingRead::NotANumber
        ? (xAxis ? IDS_BAD_STEPX : IDS_BAD_STEPY)
        : (xAxis ? IDS_STEPX_NOT_POSITIVE : IDS_STEPY_NOT_POSITIVE);
    error = MakeError(TPlotFileFault::SettingValue, cause, AtMember(pointer));
    return false;
}

bool CheckText(const std::string &cp850, const std::string &pointer, TPlotFileError &error)
{
    // A character of code page 850 is one byte, so i + 1 is its place in the text: a tab in "a\tb"
    // gives Character 2. Control characters are looked for before the length, so a text with both
    // faults is refused for the control character.
    for (std::size_t i = 0; i < cp850.size(); ++i) {
        // Without the cast, bytes from 0x80 up would be negative where char is signed, and umlauts
        // would pass for control characters.
        const auto byte = static_cast<unsigned char>(cp850[i]);
        if (byte < 0x20 || byte == 0x7F) {
            TPlace place = AtMember(pointer);
            place.Character = static_cast<int>(i + 1);
            error = MakeError(TPlotFileFault::TextControl, IDS_PLOTFILE_TEXT_CONTROL, place);
            return false;
        }
    }
    // A text of exactly 253 characters is taken, one of 254 refused.
    if (cp850.size() > PLOT_TEXT_MAX) {
        error =
            MakeError(TPlotFileFault::TextTooLong, IDS_PLOTFILE_TEXT_TOO_LONG, AtMember(pointer));
        return false;
    }
    return true;
}

} // namespace plotfile

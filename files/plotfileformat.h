#pragma once
// The names of the plot file's members and values, shared by its reader, its writer and the
// document's checks, and the making of their German messages. Not for use outside files/.
#include "files/plotfile.h"
#include "platform/pmtypes.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <utility>

namespace plotfile {

// A value of the program with its name in the file.
struct TNamedValue {
    const char *Name;
    std::int32_t Value;
};

// The names of the function modes, the output targets, the scale modes, the colours (every
// value of ColorRows) and the line types (every value of LineTypeRows).
std::span<const TNamedValue> ModeNames();
std::span<const TNamedValue> OutputNames();
std::span<const TNamedValue> ScaleModeNames();
std::span<const TNamedValue> ColorNames();
std::span<const TNamedValue> LineTypeNames();

// The name of value, or nullptr when the table has none.
const char *NameOf(std::span<const TNamedValue> table, std::int32_t value);
// The value of name; false when the table has no such name.
bool ValueOf(std::span<const TNamedValue> table, const std::string &name, std::int32_t &value);

// The real members of a definition, in the file's order.
struct TNumberMember {
    const char *Name;
    double TFunctionDefinition::*Field;
};
std::span<const TNumberMember> DefinitionNumbers();
// The members of a definition's texts: FunctionText, and YFunctionText in MODE_PARAMETRIC.
const char *FunctionTextName(TFunctionMode mode);
inline constexpr const char *Y_FUNCTION_TEXT_NAME = "yFunction";

// The colour members of the settings, in the file's order after the others.
struct TColorMember {
    const char *Name;
    std::int32_t TPlotSettings::*Field;
};
std::span<const TColorMember> SettingColors();

// A refusal: the cause (string id), the place (a member's pointer, or a line and column of the
// text, or a character of a text) and a tail after it (". Erlaubt sind: ..."). The text is
// "<cause> (<place>)<tail>." or "<cause>" alone when there is no place.
struct TPlace {
    std::string Pointer;
    int Line = 0;
    int Column = 0;
    int Character = 0;     // 1-based index of the character at fault in a text; 0: none
    std::string CodePoint; // "U+20AC" of a character the code page lacks
};
inline TPlace AtMember(std::string pointer)
{
    TPlace place;
    place.Pointer = std::move(pointer);
    return place;
}
TPlotFileError MakeError(
    TPlotFileFault fault, ULONG cause, const TPlace &place = {}, const std::string &tail = {});

// ". Erlaubt sind: a, b, c" for the names of table.
std::string AllowedNames(std::span<const TNamedValue> table);

// The settings notebook's rules (files/settingrules.h) on values.
// The rule for a tick count, and for the decimals, on a whole number of any size;
// fills error (pointer given) and returns false when the notebook refuses it. xAxis picks the
// messages of the x or the y count.
bool CheckCount(long long value, bool xAxis, const std::string &pointer, TPlotFileError &error);
bool CheckDecimals(long long value, const std::string &pointer, TPlotFileError &error);
// The notebook's rule for a tick step (the x or the y step), on the numeral of the value: a value
// that is not finite reads as no number.
bool CheckStep(double step, bool xAxis, const std::string &pointer, TPlotFileError &error);

// A text of code page 850: no control characters, at most PLOT_TEXT_MAX characters.
bool CheckText(const std::string &cp850, const std::string &pointer, TPlotFileError &error);

} // namespace plotfile

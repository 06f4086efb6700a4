#pragma once
// The function definition: what is to be plotted. Two program-wide objects exist, one per
// function mode; the input panels derive from TFunctionDefinition and fill its fields from their
// controls, the plot engine, the analysis and the export read them through CurrentPanel.
#include "parser/parser.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// FUNCTION_TEXT_MAX (the engine's, parser/parser.h) is the most characters a function text holds
// (code page 850): the panels read no more, and a definition keeps no more.

// The function mode, with the numbers the plot engine and the export take: what the function
// texts define.
enum TFunctionMode : std::uint8_t {
    MODE_STANDARD = 1,   // f(x), a family of curves when it uses the parameter t
    MODE_PARAMETRIC = 2, // x(t) and y(t)
};

// Definition fields of one input panel. Invariants after construction and after every
// ApplyFieldTexts: XMin < XMax, YMin < YMax, TMin < TMax, TStep > 0. The texts are never checked
// here; a text that does not parse is reported when curves are computed.
struct TFunctionDefinition {
    // MODE_STANDARD: f(x) = "x", x -6..6, y -4.5..4.5, t -1..1 step 1.
    // MODE_PARAMETRIC: additionally x(t) = "sin(t)", y(t) = "cos(t)", t -pi..pi step 0.01.
    explicit TFunctionDefinition(TFunctionMode mode = MODE_STANDARD);
    virtual ~TFunctionDefinition() = default;

    // Sets every field to the defaults of the given mode (what the constructor does).
    void SetDefaults(TFunctionMode mode);

    TFunctionMode Mode;              // set by the constructor, never changed
    std::string FunctionText;        // f(x) or x(t), exactly as typed
    std::int32_t HasFamilyParameter; // 1 when FunctionText uses t (FamilyParameterTest)
    double XMin, XMax;
    double YMin, YMax;
    double TMin, TMax;
    double TStep;
    std::string YFunctionText; // y(t); read in MODE_PARAMETRIC only, empty in MODE_STANDARD
};

// Program-wide references, set once at start-up (InstallDefinitions); CurrentPanel is switched by
// the mode commands and its Mode is the function mode of the program.
extern TFunctionDefinition *StandardPanel;
extern TFunctionDefinition *ParamPanel;
extern TFunctionDefinition *CurrentPanel;

// Sets StandardPanel and ParamPanel, and CurrentPanel to the standard one.
void InstallDefinitions(TFunctionDefinition *standard, TFunctionDefinition *param);

// The family test: 1 when the text, upper-cased, holds a T that is not part of the names TAN,
// ARCTAN ("TA"), SQRT ("RT") or INT; else 0.
std::int32_t FamilyParameterTest(const std::string &text);

// The number rule of the numeric fields: optional leading blanks, optional sign, digits with an
// optional "." and more digits, optional exponent (e/E, optional sign, digits), nothing after.
// Returns false (value untouched) for anything else: empty text, decimal comma, trailing blank,
// and a numeral too large for a finite double. The reading does not depend on the process locale.
// The panels, the settings notebook's real fields and plotan-cli's options all read by it.
bool ParseFieldNumber(const std::string &text, double &value);

// The whole-number rule of the dialogs' integer fields (settings notebook, export count): blanks
// before and after are ignored; then an optional "-", an optional "$" (the digits are then
// hexadecimal, 0-9 and A-F in either case) and at least one digit. An empty text reads as 0.
// Anything else, blanks only included, is not a number; so is a value outside the signed 32-bit
// range. Returns false (value untouched) when it is not a number.
bool ParseFieldInteger(const std::string &text, std::int32_t &value);

// The texts of the seven numeric fields and the function text(s), as the panel takes them.
struct TFieldTexts {
    std::string FunctionText;
    std::string YFunctionText; // stored in MODE_PARAMETRIC only
    std::string TMin, TMax, TStep;
    std::string XMin, XMax;
    std::string YMin, YMax;
};

// The checks of the panel's reading, in their order: t start, t end, t order, step, step sign,
// x start, x end, x order, y start, y end, y order; then the family test of the function text.
// Each failed check calls report with its message's string id (IDS_BAD_TMIN .. IDS_BAD_YMAX,
// IDS_*_NOT_GREATER, IDS_TSTEP_NOT_POSITIVE of resources/strings.h) and the reading goes on. A
// field that is not a number takes part in its pair's order check with its stored value; a pair is
// stored only when in order, a step only when positive. Function texts are cut to
// FUNCTION_TEXT_MAX characters and stored unchecked. Returns true when every check passed.
bool ApplyFieldTexts(TFunctionDefinition &def, const TFieldTexts &texts,
    const std::function<void(std::uint32_t stringId)> &report);

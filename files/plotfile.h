#pragma once
// Plot files: the state that makes a picture (both panels' definitions and the mode, the
// derivative selection, the output target, every plot setting, the kept functions) as a document
// the user names, kept in a JSON file (UTF-8, suffix PLOT_FILE_SUFFIX; docs/plotfile.md gives the
// format). The document is plain data; CaptureDocument takes it from the program's state and
// ApplyDocument puts it back, the reader and the writer turn it into a file and back.
//
// A document is valid when the panels and the settings notebook would take every value of it:
// each definition's ranges in order, its step positive, its numbers finite (the panel's reading
// checks); its texts at most PLOT_TEXT_MAX characters of code page 850 without control
// characters; every setting as the notebook's rules take it, colours and line types from their
// tables; at most KEPT_FUNCTIONS_MAX kept functions, each in one of KeptColors. Nothing invalid is
// ever written, read or applied.
#include "definition/definition.h"
#include "definition/kept.h"
#include "platform/safefile.h"
#include "plot/settings.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The suffix of a plot file's name.
inline constexpr const char *PLOT_FILE_SUFFIX = ".plotan";
// The value of the file's first member "format", and the version this program writes and reads.
inline constexpr const char *PLOT_FILE_FORMAT = "plotan-plot";
inline constexpr int PLOT_FILE_VERSION = 1;
// The largest file the reader takes; a plot file of this version is a few kilobytes.
inline constexpr std::size_t PLOT_FILE_MAX_BYTES = 1 << 20;
// The most characters of a function text: what a function field takes when typed.
inline constexpr std::size_t PLOT_TEXT_MAX = 253;
static_assert(PLOT_TEXT_MAX < FUNCTION_TEXT_MAX);

// Where F2 draws: the numbers of the main window's two output targets.
enum TPlotOutput : std::uint8_t {
    PLOT_OUTPUT_FULLSCREEN = 1,
    PLOT_OUTPUT_WINDOW = 2,
};

// Everything a plot file holds. Texts are code page 850, as the program holds them.
struct TPlotDocument {
    TFunctionMode Mode = MODE_STANDARD; // the panel shown, and so the current function
    TFunctionDefinition Standard {MODE_STANDARD};
    TFunctionDefinition Parametric {MODE_PARAMETRIC};
    std::uint8_t DerivFlags = 0; // DERIV_F1 | DERIV_F2 | DERIV_F3; other bits are not kept
    std::uint8_t OutputTarget = PLOT_OUTPUT_FULLSCREEN; // a TPlotOutput
    TPlotSettings Settings = DefaultPlotSettings();
    std::vector<TKeptFunction> Kept; // in the order of the list
};

// Equal in everything a plot file holds, doubles by value. A definition's HasFamilyParameter is
// not held: it follows from the text, and the reader and ApplyDocument work it out
// (FamilyParameterTest), as the panel's reading does.
bool operator==(const TPlotDocument &a, const TPlotDocument &b);

// Why a document or a file was refused. None means it was not.
enum class TPlotFileFault : std::uint8_t {
    None,
    NotFound,     // no file of that name
    NotAFile,     // a folder, a device, a named pipe
    CannotRead,   // the file could not be opened or read
    TooLarge,     // more than PLOT_FILE_MAX_BYTES
    Empty,        // no bytes, or blanks only
    NotUtf8,      // a byte sequence that is not UTF-8 (Line, Column)
    Truncated,    // the JSON text ends before it is complete (Line, Column)
    Syntax,       // not JSON (Line, Column)
    NumberRange,  // a number beyond the range of a double (Line, Column)
    NotPlotFile,  // not an object, or its "format" is not PLOT_FILE_FORMAT
    Version,      // "version" is not PLOT_FILE_VERSION
    Missing,      // a member the version has is missing (Pointer)
    WrongType,    // a member of another JSON type (Pointer)
    UnknownName,  // a mode, output, scale mode, colour or line type without that name (Pointer)
    TextNotCp850, // a character code page 850 does not have (Pointer)
    TextControl,  // a control character (Pointer)
    TextTooLong,  // more than PLOT_TEXT_MAX characters (Pointer)
    PanelValue,   // a number of a definition the panel refuses (Pointer)
    SettingValue, // a setting the settings notebook refuses (Pointer)
    TooManyKept,  // more than KEPT_FUNCTIONS_MAX kept functions (Pointer "/kept")
    KeptColor,    // a kept function's colour not among KeptColors (Pointer)
};

struct TPlotFileError {
    TPlotFileFault Fault = TPlotFileFault::None;
    // The JSON pointer of the member at fault ("/settings/stepX", "/kept/0/color"); empty when
    // the fault lies in no member.
    std::string Pointer;
    // Where the JSON text is at fault, from 1, the column in characters; 0 when the fault lies in
    // no place of the text.
    int Line = 0;
    int Column = 0;
    // The German message for a box (code page 850): the cause and the place, e.g.
    // "'Max x' muß größer als 'Min x' sein ! (Element /standard/xMax)".
    std::string Text;
};

// The program's state as a document: StandardPanel's and ParamPanel's stored fields (what their
// controls showed when last read: a caller with controls on the screen reads them first),
// CurrentPanel's mode, DerivFlags, PlotSettings, KeptFunctions, and the output target the caller
// holds. The panels must be installed.
TPlotDocument CaptureDocument(std::uint8_t outputTarget);

// Checks every value as the file's reader does; on a fault fills error (its Pointer names the
// member the file would hold the value in) and returns false.
bool ValidatePlotDocument(const TPlotDocument &doc, TPlotFileError &error);

// Sets the program's state to doc after checking the whole of it (ValidatePlotDocument): the
// definition fields of StandardPanel and ParamPanel (their family flags worked out from the texts),
// CurrentPanel to the panel of doc.Mode, DerivFlags, PlotSettings and KeptFunctions. The output
// target is the caller's to set from doc.OutputTarget. A refused document changes nothing and
// returns false with error filled. Controls are not touched: a caller with a panel's controls on
// the screen removes them first (without reading them) and creates those of CurrentPanel after.
// The panels must be installed.
bool ApplyDocument(const TPlotDocument &doc, TPlotFileError &error);

// The bytes of the plot file of doc (UTF-8 JSON, two blanks of indentation, LF line ends, a
// final LF). doc must be valid (ValidatePlotDocument); of an invalid one the bytes are those of
// a file the reader refuses.
std::string PlotFileText(const TPlotDocument &doc);

// Writes PlotFileText(doc) to the file-system path through pm::WriteFileSafely: an existing file
// is replaced only by a complete one. A document ValidatePlotDocument refuses is not written:
// the outcome is then CannotCreate with Error EINVAL, and nothing on the disk changes.
pm::TFileWriteResult WritePlotFile(const std::string &path, const TPlotDocument &doc);

// Reads the bytes of a plot file into doc. Members the version does not have are ignored; every
// member it has must be there. A refused file fills error and leaves doc as it was.
bool ParsePlotFile(std::string_view bytes, TPlotDocument &doc, TPlotFileError &error);

// Reads the plot file at the file-system path (ParsePlotFile). Only a regular file is read, and
// nothing waits on a named pipe or a device; a file of more than PLOT_FILE_MAX_BYTES is refused.
// A refused file fills error and leaves doc as it was.
bool ReadPlotFile(const std::string &path, TPlotDocument &doc, TPlotFileError &error);

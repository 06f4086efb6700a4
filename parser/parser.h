#pragma once
// PARSER: the expression engine. Turns the text of one function of one-letter variables into an
// expression tree, evaluates it for the current variable values and reports every failure as one
// numbered error code with a German message (code page 850) and a character position.
//
// All state is module-wide and the engine is not re-entrant: one operation at a time, from one
// thread. Texts are std::string holding code page 850 bytes.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

struct TITEM; // one item of an expression tree, parser/tree.h

// The most characters a function text may have after normalisation: positions are bytes and a
// scan reaches one past the end of its range, so this is the longest text the builder can
// address. The rest of the program holds its function texts to it.
inline constexpr std::size_t FUNCTION_TEXT_MAX = 254;

// The engine's error codes, numbered as the messages show them; the comment of each is the gist of
// its German wording (ERRORTEXT). Codes are handed around as std::uint8_t: any other number is an
// unknown code with a message of its own.
enum TERRORCODE : std::uint8_t {
    ERR_NONE = 0,                     // Kein Fehler
    ERR_VARIABLE_NOT_FOUND = 101,     // Variable nicht gefunden
    ERR_INVALID_VARIABLE_NAME = 102,  // unerlaubter Variablenname
    ERR_BAD_HANDLE = 103,             // Funktion nicht initialisiert / falsches Funktionshandle
    ERR_VARIABLE_EXISTS = 104,        // Variable existiert bereits
    ERR_OPEN_BRACKET_EXPECTED = 105,  // "(" erwartet
    ERR_CLOSE_BRACKET_EXPECTED = 106, // ")" erwartet
    ERR_DIVISION_BY_ZERO = 107,       // Teilen durch 0
    ERR_VALUE_EXPECTED = 108,         // Zahlenwert erwartet
    ERR_OPERATOR_EXPECTED = 109,      // Operator (+,-,etc.) erwartet
    ERR_UNKNOWN_FUNCTION = 110,       // Unbekannte Funktion
    ERR_CALCULATION = 111,            // Rechenfehler
    ERR_BAD_FUNCTION_CALL = 112,      // Fehlerhafter Funktionsaufruf
    ERR_INVALID_NUMBER_FORMAT = 113,  // Ungültiges Zahlenformat
    ERR_VARIABLE_NAME_TOO_LONG = 114, // Zu langer Variablenname
    ERR_INITIALISATION = 115,         // Initialisierungsfehler entdeckt
    ERR_NEGATIVE_BASE = 116,          // Fehlerhafte Potenz (Basis kleiner als 0)
    ERR_FLOAT_OVERFLOW = 117,         // Fließkomma-Überlauf
    ERR_OUT_OF_RANGE = 118,           // Bereichsüberschreitung
};

// Error state. ERRORCODE is the last error code (0 = none); ERRORPOS the character position in
// EXPRTEXT recorded with the last positioned error (1-based, blanks removed); ERRORNAME the name
// quoted by name-bearing messages. ERRORPOS and ERRORNAME keep their values until another error
// sets them: neither a successful parse nor RESETPARSER clears them.
extern std::uint8_t ERRORCODE;
extern std::uint8_t ERRORPOS;
extern std::string ERRORNAME;
// The normalised text of the last INITFUNCTION (upper case, blanks removed).
extern std::string EXPRTEXT;

// Parses text into a new function and writes its handle (also on failure, when the function has
// already been released again: the handle is then invalid). Returns the error code, 0 on success.
// Handles count up from the newest listed function (1 when none is listed); releasing the newest
// makes its number free again. Texts of more than FUNCTION_TEXT_MAX characters after
// normalisation are refused with ERR_VALUE_EXPECTED at position FUNCTION_TEXT_MAX + 1.
std::uint8_t INITFUNCTION(const std::string &text, std::int32_t &handle);

// Evaluates a function with the current variable values. On failure returns 0.0 and leaves the
// code in LASTERROR (ERR_BAD_HANDLE for an unlisted handle); on success LASTERROR is 0. Allocates
// nothing on the way to a successful result.
double RENDERFUNCTION(std::int32_t handle);

// Points RENDERBLOCK evaluates in one pass over a function's code.
inline constexpr std::size_t BLOCKSIZE = 128;

// RENDERFUNCTION at count points, with variable name taking values[i] at point i: what SETVAR of
// name to values[i] followed by RENDERFUNCTION gives, point after point, stopping after the first
// point whose code is not in POINTERRORS. Point i gets the result in results[i], the code in
// codes[i] and, for a code with a position, the ERRORPOS of its own fault in positions[i] (0 for
// the others). Returns the number of points evaluated. Afterwards name holds the value of the last
// of them, and ERRORCODE, ERRORPOS and ERRORNAME are what those scalar evaluations would have
// left. A compiled function is evaluated BLOCKSIZE points at a time; allocates nothing on the way
// to successful results.
std::size_t RENDERBLOCK(std::int32_t handle, char name, const double *values, std::size_t count,
    double *results, std::uint8_t *codes, std::uint8_t *positions);

// Whether RENDERBLOCK evaluates the function of handle, with name varying, as compiled code: the
// function is listed and compiled and every variable it reads, name among them, is defined. Only
// then, and for that function and name, RENDERBLOCKAT may be called.
bool BLOCKCOMPILED(std::int32_t handle, char name);

// What RENDERBLOCK gives for such a function, with variable fixedName taking the value fixed
// instead of its current one (SETVAR of fixedName to fixed, then RENDERBLOCK), except that the
// engine's state is neither read beyond the function and the variables nor changed: several
// threads may call it at once, while no other call of the engine runs. Every point is evaluated
// (compiled code fails only with codes in POINTERRORS); returns count.
std::size_t RENDERBLOCKAT(std::int32_t handle, char name, const double *values, std::size_t count,
    char fixedName, double fixed, double *results, std::uint8_t *codes, std::uint8_t *positions);

// Releases one function; an unlisted handle sets ERRORCODE ERR_BAD_HANDLE and changes nothing else.
void DONEFUNCTION(std::int32_t handle);

// Releases every function.
void DONEALLFUNCTIONS();

// The root item of a listed function, or nullptr.
TITEM *FINDFUNCTION(std::int32_t handle);

// Variables 'A'..'Z' ('a'..'z' are taken as upper case). These return their code and never
// change ERRORCODE.
// DEFINEVAR: 0, ERR_VARIABLE_EXISTS when the variable exists, ERR_INVALID_VARIABLE_NAME when the
// name is not a letter (ERRORNAME := the name for both).
std::uint8_t DEFINEVAR(char name, double value);
// SETVAR: 0, or ERR_VARIABLE_NOT_FOUND when the variable does not exist (ERRORNAME := the name).
std::uint8_t SETVAR(char name, double value);
// GETVAR: 0 and the value, or ERR_VARIABLE_NOT_FOUND (ERRORNAME := the name).
std::uint8_t GETVAR(char name, double &value);
// Deletes all variables.
void CLEARVARS();

// Back to the start-up state: ERRORCODE := 0, then CLEARVARS, then DONEALLFUNCTIONS. Every handle
// given out before becomes unlisted. ERRORPOS, ERRORNAME and EXPRTEXT keep their values.
void RESETPARSER();

// The current ERRORCODE.
inline std::uint8_t LASTERROR() { return ERRORCODE; }

// The message of a code: "Fehler <code>" and its German wording, with the current ERRORNAME and
// ERRORPOS filled in where the wording quotes them; at most 255 bytes.
void ERRORTEXT(std::uint8_t code, std::string &text);
std::string ERRORTEXT(std::uint8_t code);

// The message of a code as ERRORTEXT builds it, with pos in place of ERRORPOS: the text of a fault
// recorded at its own position (positions from RENDERBLOCK).
std::string ERRORTEXTAT(std::uint8_t code, std::uint8_t pos);

// Codes of an evaluation that concern only the point evaluated (no error, division by 0, argument
// outside a function's domain, negative base, overflow, range): a caller sampling a curve goes on
// with the next point after these and stops at any other code.
inline constexpr std::array<std::uint8_t, 6> POINTERRORS {0, 107, 112, 116, 117, 118};

// Bit code - 100 for each code of POINTERRORS but 0, so that the test is one bit test.
inline constexpr std::uint32_t PointErrorBits = [] {
    std::uint32_t bits = 0;
    for (std::uint8_t c : POINTERRORS)
        if (c != 0)
            bits |= 1u << (c - 100);
    return bits;
}();

constexpr bool IsPointError(std::uint8_t code)
{
    return code == 0 || (code >= 100 && code < 132 && ((PointErrorBits >> (code - 100)) & 1) != 0);
}

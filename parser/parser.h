#pragma once
// PARSER: the expression engine. Turns the text of one function of one-letter variables into an
// expression tree, evaluates it for the current variable values and reports every failure as one
// numbered error code with a German message (code page 850) and a character position.
//
// All state is module-wide and the engine is not re-entrant: one operation at a time, from one
// thread. Texts are std::string holding code page 850 bytes.
#include <array>
#include <cstdint>
#include <string>

struct TITEM; // one item of an expression tree, parser/tree.h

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
// makes its number free again. Texts of more than 254 characters after normalisation are refused
// with code 108 at position 255.
std::uint8_t INITFUNCTION(const std::string &text, std::int32_t &handle);

// Evaluates a function with the current variable values. On failure returns 0.0 and leaves the
// code in LASTERROR (103 for an unlisted handle); on success LASTERROR is 0. Allocates nothing on
// the way to a successful result.
double RENDERFUNCTION(std::int32_t handle);

// Releases one function; an unlisted handle sets ERRORCODE 103 and changes nothing else.
void DONEFUNCTION(std::int32_t handle);

// Releases every function.
void DONEALLFUNCTIONS();

// The root item of a listed function, or nullptr.
TITEM *FINDFUNCTION(std::int32_t handle);

// Variables 'A'..'Z' ('a'..'z' are taken as upper case). These return their code and never
// change ERRORCODE.
// DEFINEVAR: 0, 104 when the variable exists, 102 when the name is not a letter
// (ERRORNAME := the name for 102 and 104).
std::uint8_t DEFINEVAR(char name, double value);
// SETVAR: 0, or 101 when the variable does not exist (ERRORNAME := the name).
std::uint8_t SETVAR(char name, double value);
// GETVAR: 0 and the value, or 101 when the variable does not exist (ERRORNAME := the name).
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

// Codes of an evaluation that concern only the point evaluated (no error, division by 0, argument
// outside a function's domain, negative base, overflow, range): a caller sampling a curve goes on
// with the next point after these and stops at any other code.
inline constexpr std::array<std::uint8_t, 6> POINTERRORS {0, 107, 112, 116, 117, 118};

constexpr bool IsPointError(std::uint8_t code)
{
    for (std::uint8_t c : POINTERRORS)
        if (c == code)
            return true;
    return false;
}

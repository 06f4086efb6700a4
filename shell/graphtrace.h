#pragma once
// The trace of the graph window: the world point under the pointer, what the curves hold there,
// and the crosshair and the box in the client's top left corner that show it over the picture.
// It is drawn only by the window's paint, never into a saved, copied or printed picture.
#include "plot/curves.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The curves of one kept function as the trace reads them.
struct TTraceCurves {
    std::string Name;     // "g1" to "g9"
    const TCurve *Curves; // its members, no derivatives
    std::uint8_t Mode;    // MODE_STANDARD or MODE_PARAMETRIC
    bool FamilyParameter; // the members carry the family parameter t
};

// The picture as the trace reads it.
struct TTraceSource {
    const TDrawParams &Params;
    const TCurve *Curves;
    std::uint8_t Mode;       // MODE_STANDARD or MODE_PARAMETRIC
    bool FamilyParameter;    // the members carry the family parameter t
    std::uint8_t DerivFlags; // the derivative groups that follow the members (bits 1, 2, 4)
    std::span<const TTraceCurves> Kept = {}; // the kept functions drawn, in draw order
};

// Digits after the point that tell neighbouring device units apart at scale device units per
// world unit: 0 when one unit spans a world unit or more, at most 12.
int TraceDecimals(double scale);

// The lines of the box for the pointer at device point at of rect:
//   "x = X; y = Y" (the world point, each with the decimals its axis needs), then, when a curve
//   has a valid sample within one sample spacing of X, the one whose value lies nearest to Y:
//   "f(x) = F" ("f'(x)", "f''(x)", "f'''(x)" for a derivative), "; t = T" for a family;
//   in parametric mode the valid sample nearest to the pointer: "t = T; x(t) = X; y(t) = Y".
// Then one line for each kept function found so, with its name: "g1(x) = G" [+ "; t = T"] for a
// function of x (its member nearest to Y), "g2: t = T; x(t) = X; y(t) = Y" for a parametric one.
std::vector<std::string> TraceLines(const TTraceSource &source, const RECTL &rect, POINTL at);

// The crosshair through at across rect, CLR_DARKGRAY over a light background colour (white, pale
// grey, yellow, cyan, green, pink) and CLR_PALEGRAY over any other; then the box with lines
// (black on white, with a black frame) 5 device units from the top left corner of rect.
void DrawTrace(
    HPS hps, const RECTL &rect, POINTL at, const std::vector<std::string> &lines, LONG backColor);

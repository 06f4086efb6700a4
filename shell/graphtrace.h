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

// The samples of the curves of a function of x by their place in each curve, for the value box:
// the samples at the pointer's x are found from the curve's sample spacing, not by walking the
// curve. Built by one walk over the points, valid while the list lives unchanged. A curve whose
// samples do not run in order of x (or hold an x that is not finite) is walked as a whole.
class TTraceColumns {
public:
    TTraceColumns() = default;
    explicit TTraceColumns(const TCurve *curves);

    // The number of curves of the list.
    std::size_t Curves() const { return curves_.size(); }
    // Of the valid samples of curve i, the one nearest to x (the first of equally near ones),
    // when it lies within the curve's sample spacing (the distance of its first two samples) of
    // x; else none.
    const TWorldPoint *Nearest(std::size_t i, double x) const;

private:
    // Samples Begin .. of a curve lie in consecutive slots from First, up to the next run's Begin.
    struct Run {
        const TWorldPoint *First;
        std::size_t Begin;
    };
    struct Curve {
        const TWorldPoint *Head;
        std::size_t Count;
        std::size_t Runs, RunsEnd; // its runs in runs_
        double Spacing;
        bool Ordered; // x finite and never decreasing
    };
    const TWorldPoint *At(const Curve &c, std::size_t k) const;

    std::vector<Curve> curves_;
    std::vector<Run> runs_;
};

// The index of a trace source's functions of x: the current function's curves and each kept
// function's, in the source's order (a parametric list is left empty: its nearest point is the
// nearest on the screen, found by walking it).
struct TTraceIndex {
    TTraceColumns Current;
    std::vector<TTraceColumns> Kept;
};
TTraceIndex IndexTrace(const TTraceSource &source);

// The group of each curve of a standard list: 0 the members, then 1, 2, 3 for the derivative
// groups the flags put after them.
std::vector<int> CurveGroups(const TCurve *curves, std::uint8_t derivFlags);

// Digits after the point that tell neighbouring device units apart at scale device units per
// world unit: 0 when one unit spans a world unit or more, at most 12.
int TraceDecimals(double scale);

// A family parameter as the value box shows it: with the fewest decimals (two at least, six at
// most) that show it as it is.
std::string TraceParameterText(double t);

// The lines of the box for the pointer at device point at of rect:
//   "x = X; y = Y" (the world point, each with the decimals its axis needs), then, when a curve
//   has a valid sample within one sample spacing of X, the one whose value lies nearest to Y:
//   "f(x) = F" ("f'(x)", "f''(x)", "f'''(x)" for a derivative), "; t = T" for a family;
//   in parametric mode the valid sample nearest to the pointer: "t = T; x(t) = X; y(t) = Y".
// Then one line for each kept function found so, with its name: "g1(x) = G" [+ "; t = T"] for a
// function of x (its member nearest to Y), "g2: t = T; x(t) = X; y(t) = Y" for a parametric one.
// index is IndexTrace of source (of the same curves); without it one is built for the call.
std::vector<std::string> TraceLines(
    const TTraceSource &source, const TTraceIndex &index, const RECTL &rect, POINTL at);
std::vector<std::string> TraceLines(const TTraceSource &source, const RECTL &rect, POINTL at);

// The crosshair through at across rect, CLR_DARKGRAY over a light background colour (white, pale
// grey, yellow, cyan, green, pink) and CLR_PALEGRAY over any other; then the box with lines
// (black on white, with a black frame) 5 device units from the top left corner of rect.
void DrawTrace(
    HPS hps, const RECTL &rect, POINTL at, const std::vector<std::string> &lines, LONG backColor);

// The outline of the zoom box from corner a to corner b, dotted, in the crosshair's colour.
void DrawZoomBox(HPS hps, POINTL a, POINTL b, LONG backColor);

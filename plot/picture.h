#pragma once
// The picture of a drawing: the frame, then the curve lists in draw order, the kept functions'
// first and the current function's last. The graph window (its paint and its saved, copied and
// printed pictures), the full screen and plotan-cli render all paint through these calls.
#include "plot/curves.h"
#include "plot/keptcurves.h"

#include <cstddef>
#include <span>
#include <vector>

// One curve list of a picture.
struct TPictureCurves {
    const TCurve *Curves; // borrowed; none draws nothing
    // Each member in the line type of its place (KeptMemberLineType), as a kept function's
    // members are told apart; else every curve in the line type the frame left (LINETYPE_DEFAULT),
    // as the current function is drawn.
    bool MemberLineTypes;
};

// The line type of a kept function's member at index member: solid, dot, short dash, dash dot,
// double dot, long dash, dash double dot, then round again.
LONG KeptMemberLineType(std::size_t member);

// The lists of a drawing in draw order: the curves of each kept function that were computed
// (in kept's order, MemberLineTypes), then current (the current function, with its derivatives).
std::vector<TPictureCurves> PictureCurves(
    const std::vector<TKeptCurves> &kept, const TCurve *current);

// Polylines of a picture mapped to a rectangle, in draw order, with their line type (-1: the
// line type the frame left).
struct TMappedCurves {
    TDeviceCurveList Device;
    LONG LineType;
};
using TMappedPicture = std::vector<TMappedCurves>;

// Maps each list to rect by engine.MapCurves: a list as a whole, a list with MemberLineTypes
// member by member. The lists are not changed.
TMappedPicture MapPicture(TPlotEngine &engine, const TDrawParams &params,
    std::span<const TPictureCurves> lists, const RECTL &rect);

// Draws the polylines in order with engine.DrawDeviceCurves: before those with a line type of
// their own GpiSetLineType sets it, before the others and at the end LINETYPE_DEFAULT is set
// again where an own one was set last.
void DrawPictureCurves(TPlotEngine &engine, const TMappedPicture &picture, HPS hps);

// The picture for rect: engine.DrawFrame, then the lists mapped to rect and drawn. With the single
// list of a current function and no kept one, these are exactly the calls DrawFrame, MapCurves and
// DrawDeviceCurves of that list make.
void PaintPicture(TPlotEngine &engine, const TDrawParams &params,
    std::span<const TPictureCurves> lists, const RECTL &rect, HPS hps);

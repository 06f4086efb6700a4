#pragma once
// The marker of the graph window's trace on a curve: the keys move it along one curve of the
// picture sample by sample, choose the curve, and take it to the next or previous zero of that
// curve (the zero scan of the curve's samples: on f' those are the extreme points, on f'' the
// inflection points). The box names the curve and shows the sample.
#include "plot/curves.h"
#include "shell/graphtrace.h"

#include <cstddef>
#include <string>
#include <vector>

// One curve the marker runs on, in the picture's order: the current function's curves (each
// member, then each derivative group's), then each kept function's.
struct TMarkerCurve {
    std::string Name; // "f", "f'", "f''", "f'''", "g1" .. "g9"
    const TCurve *Curve;
    bool Parametric;
    bool FamilyParameter; // its samples carry the member's t
};
std::vector<TMarkerCurve> MarkerCurves(const TTraceSource &source);

class TTraceMarker {
public:
    bool On() const { return Shown; }
    void Off() { Shown = false; }
    std::size_t Curve() const { return CurveAt; }
    std::size_t Sample() const { return SampleAt; } // its place in the curve, from 0

    // Starts on the first curve with a valid sample, at the one nearest to x. False when none.
    bool Start(const std::vector<TMarkerCurve> &curves, double x);
    // The curves were computed anew: the marker keeps its curve and takes the sample nearest to
    // its x; it goes when there is none.
    void Renew(const std::vector<TMarkerCurve> &curves);
    // To the by-th valid sample after (before, by < 0) the shown one; stays at the ends.
    bool Step(const std::vector<TMarkerCurve> &curves, int by);
    // To the next (previous) curve with a valid sample, at the one nearest to the marker's x.
    bool Choose(const std::vector<TMarkerCurve> &curves, int by);
    // To the next zero of the curve right of the marker (left when right is false), yRange as
    // for ScanZeros: the first valid sample at or beyond it.
    bool Finding(const std::vector<TMarkerCurve> &curves, bool right, double yRange);

    // The shown sample, or none.
    const TWorldPoint *Point(const std::vector<TMarkerCurve> &curves) const;
    // The line of the box: "x = X; f'(x) = Y" [+ "; t = T"], or for a parametric curve
    // "t = T; x(t) = X; y(t) = Y" (a kept one's led by "g2: ").
    std::string Line(const std::vector<TMarkerCurve> &curves, int xDecimals, int yDecimals) const;

private:
    bool Place(const std::vector<TMarkerCurve> &curves, std::size_t curve, double x);

    bool Shown = false;
    std::size_t CurveAt = 0, SampleAt = 0;
    double X = 0;
};

#pragma once
// Curve analysis on sampled curves: zeros by exact hits and sign changes, and the failed samples.
#include "plot/curves.h"

#include <cstdint>
#include <vector>

// One finding of the zero scan. X is the reported position: the sample's x for an exact zero,
// the midpoint between the two samples for a sign change.
struct TZeroFinding {
    int N; // running number over all curves, from 1
    double X;
    double T;   // the member's parameter (T of the sample concerned)
    bool Exact; // exact zero (true) or sign change (false)
};

// The zero scan over every curve of the list, in list order: a valid sample that is exactly 0,
// or a sign change between two neighbouring valid samples whose later value satisfies
// |Y| <= yRange, the height YMax - YMin of the definition's y range. Used for zeros on the
// members, extreme points on f' and inflection points on f''.
std::vector<TZeroFinding> ScanZeros(const TCurve *curves, double yRange);

// One failed sample.
struct TErrorFinding {
    int N; // running number, from 1
    double X;
    double T;
    std::uint8_t Err; // engine code
    std::uint8_t Pos; // the position of its fault in the function text (0 for none)
};

// Every sample with Err not 0, curve by curve, in order.
std::vector<TErrorFinding> CollectErrors(const TCurve *curves);

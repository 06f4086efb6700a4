#pragma once
// Kernels over arrays of samples: central differences, and writing samples out as world points
// in consecutive slots. They pick wider instructions where the processor has them; the results
// are the same bit for bit either way.
#include "plot/curves.h"

#include <cstddef>
#include <cstdint>

namespace samplekernels {

// The instruction widths the kernels can use. They start at the widest the processor offers;
// tests switch them to compare the results.
enum class TWidth { Plain, Sse2, Avx2 };
// Sets the width (clamped to what the processor offers) and returns the one in use before.
TWidth SetWidth(TWidth w);

// A sample's fault is its code err (0 = valid) and the position pos of that fault (0 for none).

// Central differences of m samples (y, err, pos), m >= 3: out[i] belongs to sample i + 1 and is
// (y[i + 2] - y[i]) / den[i] with the fault of sample i + 1; a failed neighbour instead gives the
// value 0 and its fault, the left one first.
void CentralDifferences(std::size_t m, const double *y, const std::uint8_t *err,
    const std::uint8_t *pos, const double *den, double *outY, std::uint8_t *outErr,
    std::uint8_t *outPos);

// Writes n points to p[0 .. n): X = x[i], Y = y[i], Err = err[i], Pos = pos[i], T = t[i]
// (tPerPoint) or t[0] (every point), Next = p + i + 1, also for the last point (the caller links
// it).
void WritePoints(TWorldPoint *p, std::size_t n, const double *x, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *t, bool tPerPoint);

// CentralDifferences of count + 2 samples into outY, outErr and outPos, written at the same time
// as points p[0 .. count): X = x[i], Y = outY[i], Err = outErr[i], Pos = outPos[i], T = t,
// Next = p + i + 1.
void CentralDifferencePoints(TWorldPoint *p, std::size_t count, const double *y,
    const std::uint8_t *err, const std::uint8_t *pos, const double *den, const double *x, double t,
    double *outY, std::uint8_t *outErr, std::uint8_t *outPos);

// Gives curve c (empty so far) n points from the point pool, point i with X = x[i], Y = y[i],
// Err = err[i], Pos = pos[i] and T = t[i] (tPerPoint) or t[0]. The points fill consecutive pool
// slots, a run per chunk.
void FillCurve(TCurve *c, std::size_t n, const double *x, const double *y, const std::uint8_t *err,
    const std::uint8_t *pos, const double *t, bool tPerPoint);

} // namespace samplekernels

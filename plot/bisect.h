#pragma once
// The bisection of a sign change, shared by the refinement of the zero scan, the intersections
// and the pieces of an integral. g is called as g(x, value) and returns false where it cannot be
// evaluated.
#include <cmath>

// A zero of g between a and b, whose values ga and gb have different signs (negative against not
// negative): bisection until the midpoint is one of the ends. An evaluation that fails ends it.
// The end with the smaller magnitude is the result (the later one on a tie), or a point where g is
// exactly 0.
template <class G> double Bisect(const G &g, double a, double ga, double b, double gb)
{
    for (;;) {
        const double m = 0.5 * a + 0.5 * b;
        double gm = 0.0;
        if (!(m > a && m < b) || !g(m, gm))
            break;
        if (gm == 0.0)
            return m;
        if ((gm < 0.0) == (ga < 0.0)) {
            a = m;
            ga = gm;
        } else {
            b = m;
            gb = gm;
        }
    }
    return std::fabs(ga) < std::fabs(gb) ? a : b;
}

// The zero of g between the samples a < b that the scan found on either side of a sign change,
// evaluated anew: a or b where g is exactly 0 there, else Bisect; fallback when either end
// cannot be evaluated or the new values have the same sign.
template <class G> double RefineSignChange(const G &g, double a, double b, double fallback)
{
    double ga = 0, gb = 0;
    if (!g(a, ga) || !g(b, gb) || (ga < 0) == (gb < 0))
        return fallback;
    if (ga == 0)
        return a;
    if (gb == 0)
        return b;
    return Bisect(g, a, ga, b, gb);
}

#include "plot/refine.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/numtext.h"
#include "plot/bisect.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

// f(x) of the definition's function text, with X and T defined; the engine is reset when the
// object goes. Only one may exist at a time (the engine is not re-entrant).
class TFunctionOfX {
public:
    explicit TFunctionOfX(const std::string &text)
    {
        parsed_ = INITFUNCTION(text, handle_) == 0;
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
    }
    ~TFunctionOfX() { RESETPARSER(); }
    TFunctionOfX(const TFunctionOfX &) = delete;
    TFunctionOfX &operator=(const TFunctionOfX &) = delete;

    bool Parsed() const { return parsed_; }
    void SetT(double t) const { SETVAR('T', t); }
    // False when the evaluation fails or gives no finite number.
    bool At(double x, double &y) const
    {
        SETVAR('X', x);
        y = RENDERFUNCTION(handle_);
        return LASTERROR() == 0 && std::isfinite(y);
    }

private:
    std::int32_t handle_ = 0;
    bool parsed_ = false;
};

bool Usable(const TWorldPoint *p) { return p && p->Err == 0 && !std::isnan(p->Y); }

// The highest g in [a, c], starting from b with value gb: golden-section search until the next
// probe is no longer strictly inside the bracket. Points where g fails count as lower.
template <class G> double GoldenMaximum(const G &g, double a, double b, double c, double gb)
{
    constexpr double kInner = 0.38196601125010515; // 2 - the golden ratio
    for (int i = 0; i < 400; ++i) {
        const bool right = c - b > b - a;
        const double x = right ? b + kInner * (c - b) : b - kInner * (b - a);
        if (!(x > a && x < c) || x == b)
            break;
        double gx = 0.0;
        if (g(x, gx) && gx > gb) {
            (right ? a : c) = b;
            b = x;
            gb = gx;
        } else {
            (right ? c : a) = x;
        }
    }
    return b;
}

// f'' by the five-point difference; its step trades the truncation error against rounding
// (about the sixth root of the machine epsilon, relative to |x|), never wider than the samples.
bool SecondDerivative(const TFunctionOfX &f, double x, double dx, double &value)
{
    const double h = std::min(std::ldexp(std::max(1.0, std::fabs(x)), -9), std::fabs(dx));
    double m2 = 0, m1 = 0, c = 0, p1 = 0, p2 = 0;
    if (!(h > 0) || !f.At(x - 2 * h, m2) || !f.At(x - h, m1) || !f.At(x, c) || !f.At(x + h, p1) ||
        !f.At(x + 2 * h, p2))
        return false;
    value = (-m2 + 16 * m1 - 30 * c + 16 * p1 - p2) / (12 * h * h);
    return std::isfinite(value);
}

double RefineZero(const TFunctionOfX &f, const TScanBracket &b, double fallback)
{
    return RefineSignChange(
        [&](double x, double &y) { return f.At(x, y); }, b.Before->X, b.At->X, fallback);
}

// The extreme point inside a sign change of f': the larger (maximum) or smaller (minimum) of the
// two samples with its neighbours is the triple the search starts from.
double RefineExtremum(const TFunctionOfX &f, const TScanBracket &b, bool maximum, double fallback)
{
    const double sign = maximum ? 1.0 : -1.0;
    auto g = [&](double x, double &y) {
        if (!f.At(x, y))
            return false;
        y *= sign;
        return true;
    };
    double ga = 0, gb = 0;
    const bool okA = g(b.Before->X, ga), okB = g(b.At->X, gb);
    if (!okA && !okB)
        return fallback;
    const bool takeAt = !okA || (okB && gb > ga);
    const double mid = takeAt ? b.At->X : b.Before->X;
    const double h = b.At->X - b.Before->X;
    return GoldenMaximum(g, mid - h, mid, mid + h, takeAt ? gb : ga);
}

// The zero of f'' inside the samples of a sign change of the sampled f''. When the finer f''
// does not change sign there, the spacings on either side are tried; without any, fallback.
double RefineInflection(const TFunctionOfX &f, const TScanBracket &b, double fallback)
{
    auto g = [&](double x, double &y) { return SecondDerivative(f, x, b.Dx, y); };
    const double a = b.Before->X, c = b.At->X, h = c - a;
    const double tries[3][2] = {{a, c}, {a - h, a}, {c, c + h}};
    for (const auto &t : tries) {
        double ga = 0, gc = 0;
        if (!g(t[0], ga) || !g(t[1], gc) || (ga < 0) == (gc < 0))
            continue;
        if (ga == 0)
            return t[0];
        if (gc == 0)
            return t[1];
        return Bisect(g, t[0], ga, t[1], gc);
    }
    return fallback;
}

TExtremumKind FlatKind(const TFunctionOfX &f, double x, double dx)
{
    double here = 0, right = 0;
    if (!f.At(x, here) || !f.At(x + dx, right) || here == right)
        return TExtremumKind::None;
    return here > right ? TExtremumKind::Maximum : TExtremumKind::Minimum;
}

} // namespace

std::vector<TScanBracket> ScanBrackets(
    const TCurve *scanned, const std::vector<TZeroFinding> &found)
{
    // The scan's own position formulas, one walk over the list: findings come in list order.
    std::vector<TScanBracket> out(found.size());
    std::size_t next = 0;
    for (const TCurve *c = scanned; c && next < found.size(); c = c->Next) {
        const double dx = c->First && c->First->Next ? c->First->Next->X - c->First->X : 0.0;
        const TWorldPoint *before = nullptr;
        for (const TWorldPoint *p = c->First; p && next < found.size(); p = p->Next) {
            const TZeroFinding &f = found[next];
            bool match = false;
            if (f.Exact)
                match = Usable(p) && p->Y == 0.0 && p->X == f.X && p->T == f.T;
            else
                match = Usable(before) && before->Y != 0.0 && Usable(p) && p->Y != 0.0 &&
                    (before->Y < 0.0) != (p->Y < 0.0) && p->X - dx / 2 == f.X && p->T == f.T;
            if (match)
                out[next++] = TScanBracket {f.Exact ? nullptr : before, p, dx};
            before = p;
        }
    }
    return out;
}

std::vector<TRefinedPoint> RefineFindings(const TFunctionDefinition &def, TRefineTarget target,
    const TCurve *scanned, const std::vector<TZeroFinding> &found)
{
    std::vector<TRefinedPoint> out;
    const TFunctionOfX f(def.FunctionText);
    if (!f.Parsed())
        return out;
    const std::vector<TScanBracket> brackets = ScanBrackets(scanned, found);
    out.reserve(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const TZeroFinding &z = found[i];
        const TScanBracket &b = brackets[i];
        f.SetT(z.T);
        TRefinedPoint r {z.X, 0.0, TExtremumKind::None};
        if (b.Before && b.At) {
            if (target == TRefineTarget::Zeros) {
                r.X = RefineZero(f, b, z.X);
            } else if (target == TRefineTarget::Extrema) {
                const bool maximum = b.Before->Y >= 0.0; // f' falls through zero
                r.X = RefineExtremum(f, b, maximum, z.X);
                r.Kind = maximum ? TExtremumKind::Maximum : TExtremumKind::Minimum;
            } else {
                r.X = RefineInflection(f, b, z.X);
            }
        } else if (target == TRefineTarget::Extrema && b.At) {
            r.Kind = FlatKind(f, z.X, b.Dx);
        }
        // A position where the function fails (a fallback between samples) gives way to the
        // later sample, which the scan found valid.
        if (!f.At(r.X, r.Y)) {
            if (b.At && f.At(b.At->X, r.Y))
                r.X = b.At->X;
            else
                r.Y = NAN;
        }
        out.push_back(r);
    }
    return out;
}

std::string RefinedLine(const TRefinedPoint &p)
{
    std::string line = pm::Format("  x = %.15g; y = %.15g", p.X, p.Y);
    if (p.Kind == TExtremumKind::Maximum)
        line += "; Maximum";
    else if (p.Kind == TExtremumKind::Minimum)
        line += "; Minimum";
    return line;
}

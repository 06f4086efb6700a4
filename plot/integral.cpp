#include "plot/integral.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"
#include "plot/bisect.h"
#include "resources/strings.h"

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include <algorithm>
#include <cmath>
#include <exception>

namespace {

constexpr int kScanIntervals = 4096;
constexpr double kPanelTolerance = 1e-10;
constexpr unsigned kMaxHalvings = 15;
constexpr double kAccepted = 1e-5;
constexpr long kMaxEvaluations = 2000000;

// Why an integration ended early; thrown from the integrand through the quadrature.
struct TFault {
    TIntegralOutcome Outcome;
    std::uint8_t Code = 0;
    double X = 0;
    std::string Text;
};

// f(x) of a function text with X and T defined; the engine is reset when the object goes. Only
// one may exist at a time (the engine is not re-entrant).
class TIntegrand {
public:
    TIntegrand(const std::string &text, double t)
    {
        code_ = INITFUNCTION(text, handle_);
        if (code_ != 0)
            text_ = ERRORTEXT(code_);
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', t);
    }
    ~TIntegrand() { RESETPARSER(); }
    TIntegrand(const TIntegrand &) = delete;
    TIntegrand &operator=(const TIntegrand &) = delete;

    // The parse code and the engine's message for it.
    std::uint8_t ParseCode() const { return code_; }
    const std::string &ParseText() const { return text_; }

    // f(x); throws a TFault where the evaluation fails, gives no finite number, or the
    // evaluations run out.
    double operator()(double x)
    {
        if (++evaluations_ > kMaxEvaluations)
            throw TFault {TIntegralOutcome::NotConverged, 0, 0, {}};
        SETVAR('X', x);
        const double y = RENDERFUNCTION(handle_);
        const std::uint8_t code = LASTERROR();
        if (code != 0) {
            throw TFault {
                IsPointError(code) ? TIntegralOutcome::PointError : TIntegralOutcome::Stop, code, x,
                ERRORTEXT(code)};
        }
        if (!std::isfinite(y))
            throw TFault {TIntegralOutcome::NotFinite, 0, x, {}};
        return y;
    }

private:
    std::int32_t handle_ = 0;
    std::uint8_t code_ = 0;
    std::string text_;
    long evaluations_ = 0;
};

// The zero of f inside the sign change between the samples (a, fa) and (b, fb). Throws a TFault
// for an evaluation that fails on the way; a pole where f grows instead of falling towards 0,
// or where it has no finite value.
double SignChangeZero(TIntegrand &f, double a, double fa, double b, double fb)
{
    auto g = [&f](double x, double &y) {
        y = f(x);
        return true;
    };
    try {
        const double z = Bisect(g, a, fa, b, fb);
        if (std::fabs(f(z)) > std::max(std::fabs(fa), std::fabs(fb)))
            throw TFault {TIntegralOutcome::Pole, 0, z, {}};
        return z;
    } catch (const TFault &fault) {
        if (fault.Outcome != TIntegralOutcome::NotFinite)
            throw;
        throw TFault {TIntegralOutcome::Pole, 0, fault.X, {}};
    }
}

// The ends of the pieces of [lo, hi] on which f keeps one sign: lo, every sample where f is 0,
// the zero inside every sign change between neighbouring samples, hi. Throws a TFault for a
// sample that fails and for a sign change through a pole.
std::vector<double> PieceEnds(TIntegrand &f, double lo, double hi)
{
    std::vector<double> ends {lo};
    auto add = [&ends](double x) {
        if (x > ends.back())
            ends.push_back(x);
    };
    // The width may exceed the largest double while the bounds do not.
    const double step = hi / kScanIntervals - lo / kScanIntervals;
    double previousX = lo;
    double previousY = f(lo);
    for (int i = 1; i <= kScanIntervals; ++i) {
        const double x = i == kScanIntervals ? hi : lo + i * step;
        const double y = f(x);
        if (y == 0.0) {
            add(x);
        } else if (previousY != 0.0 && (y < 0.0) != (previousY < 0.0)) {
            add(SignChangeZero(f, previousX, previousY, x, y));
        }
        previousX = x;
        previousY = y;
    }
    add(hi);
    return ends;
}

// The integral of f over [lo, hi] and its area, piece by piece. Each piece is mapped onto
// [-1, 1] first: Boost 1.74's adaptive rule tests the unscaled error of a panel against its
// scaled estimate, which is exact only for a panel of half-width 1 and would otherwise ask a
// narrow piece for more digits than a double has.
void Integrate(TIntegrand &f, double lo, double hi, TIntegral &r)
{
    using Quadrature = boost::math::quadrature::gauss_kronrod<double, 61>;
    const std::vector<double> ends = PieceEnds(f, lo, hi);
    for (std::size_t i = 0; i + 1 < ends.size(); ++i) {
        const double mid = 0.5 * ends[i] + 0.5 * ends[i + 1];
        const double half = 0.5 * ends[i + 1] - 0.5 * ends[i];
        // The quadrature takes its integrand by value: these refer to the one f.
        auto value = [&f, mid, half](double u) { return half * f(mid + half * u); };
        auto absolute = [&f, mid, half](double u) { return half * std::fabs(f(mid + half * u)); };
        double error = 0, areaError = 0;
        r.Value += Quadrature::integrate(value, -1.0, 1.0, kMaxHalvings, kPanelTolerance, &error);
        r.Area +=
            Quadrature::integrate(absolute, -1.0, 1.0, kMaxHalvings, kPanelTolerance, &areaError);
        r.Error += error;
        r.AreaError += areaError;
    }
}

bool Converged(const TIntegral &r)
{
    return std::isfinite(r.Value) && std::isfinite(r.Error) && std::isfinite(r.Area) &&
        std::isfinite(r.AreaError) && r.Error <= kAccepted * r.Area &&
        r.AreaError <= kAccepted * r.Area;
}

std::string AtX(ULONG prefixId, double x)
{
    return pm::LoadString(prefixId) + pm::FormatFixed(x, 2);
}

} // namespace

TIntegral IntegrateFunction(const TFunctionDefinition &def, double a, double b, double t)
{
    TIntegral r;
    r.T = t;
    if (def.Mode != MODE_STANDARD) {
        r.Outcome = TIntegralOutcome::Parametric;
        return r;
    }
    if (!std::isfinite(a) || !std::isfinite(b)) {
        r.Outcome = TIntegralOutcome::BadBounds;
        return r;
    }
    TIntegrand f(def.FunctionText, t);
    if (f.ParseCode() != 0) {
        r.Outcome = TIntegralOutcome::ParseError;
        r.Code = f.ParseCode();
        r.Text = f.ParseText();
        return r;
    }
    try {
        if (a == b)
            f(a);
        else
            Integrate(f, std::min(a, b), std::max(a, b), r);
    } catch (const TFault &fault) {
        TIntegral failed;
        failed.T = t;
        failed.Outcome = fault.Outcome;
        failed.Code = fault.Code;
        failed.X = fault.X;
        failed.Text = fault.Text;
        return failed;
    } catch (const std::exception &) {
        r.Outcome = TIntegralOutcome::NotConverged;
    }
    if (r.Outcome == TIntegralOutcome::Done && !Converged(r))
        r.Outcome = TIntegralOutcome::NotConverged;
    if (r.Outcome != TIntegralOutcome::Done) {
        r.Value = r.Error = r.Area = r.AreaError = 0;
        return r;
    }
    if (b < a)
        r.Value = -r.Value;
    return r;
}

std::vector<TIntegral> IntegrateMembers(const TFunctionDefinition &def, double a, double b)
{
    if (!def.HasFamilyParameter)
        return {IntegrateFunction(def, a, b, def.TMax)};
    const double steps = std::floor(def.TMax / def.TStep - def.TMin / def.TStep);
    if (!(steps < INTEGRAL_MEMBERS_MAX)) {
        TIntegral r;
        r.Outcome = TIntegralOutcome::TooManyMembers;
        r.T = def.TMin;
        return {r};
    }
    std::vector<TIntegral> out;
    double t = def.TMin;
    do {
        out.push_back(IntegrateFunction(def, a, b, t));
        t += def.TStep;
    } while (t <= def.TMax);
    return out;
}

std::string IntegralFailureText(const TIntegral &r)
{
    switch (r.Outcome) {
    case TIntegralOutcome::Done: return "";
    case TIntegralOutcome::ParseError: return r.Text;
    case TIntegralOutcome::PointError:
    case TIntegralOutcome::Stop: return r.Text + AtX(IDS_AT_X, r.X);
    case TIntegralOutcome::NotFinite: return AtX(IDS_INTEGRAL_NOT_FINITE, r.X);
    case TIntegralOutcome::Pole: return AtX(IDS_INTEGRAL_POLE, r.X);
    case TIntegralOutcome::NotConverged: return pm::LoadString(IDS_INTEGRAL_NOT_CONVERGED);
    case TIntegralOutcome::BadBounds: return pm::LoadString(IDS_INTEGRAL_BAD_BOUNDS);
    case TIntegralOutcome::Parametric: return pm::LoadString(IDS_INTEGRAL_PARAMETRIC);
    case TIntegralOutcome::TooManyMembers: return pm::LoadString(IDS_INTEGRAL_TOO_MANY_MEMBERS);
    }
    return "";
}

std::vector<std::string> IntegralLines(const TIntegral &r, bool familyParameter)
{
    std::vector<std::string> lines;
    if (familyParameter)
        lines.push_back("t = " + pm::FormatFixed(r.T, 2, 4));
    if (r.Outcome != TIntegralOutcome::Done) {
        lines.push_back(IntegralFailureText(r));
        return lines;
    }
    lines.push_back(pm::LoadString(IDS_INTEGRAL_VALUE) + pm::Format("%.15g", r.Value));
    lines.push_back(pm::LoadString(IDS_INTEGRAL_ERROR) + pm::Format("%.3g", r.Error));
    lines.push_back(pm::LoadString(IDS_INTEGRAL_AREA) + pm::Format("%.15g", r.Area));
    return lines;
}

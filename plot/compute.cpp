// Sampling of curves: functions of x and their families, parametric pairs, central differences.
#include "plot/curves.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "plot/pool.h"
#include "plot/series.h"
#include "plot/texts.h"
#include "resources/strings.h"

#include <cmath>
#include <cstddef>
#include <vector>

TPlotEngine *PlotEngine = nullptr;

namespace {

// Appends a new curve to the chain whose last link is *tail.
TCurve *AppendCurve(TCurve **&tail, std::int32_t color)
{
    TCurve *c = new TCurve {nullptr, color, nullptr};
    *tail = c;
    tail = &c->Next;
    return c;
}

// Gives curve c (empty so far) n points, point i with X = x[i], Y = y[i], Err = err[i] and
// T = t[i] (tPerPoint) or t[0]. The points fill consecutive pool slots, a run per chunk.
void FillCurve(TCurve *c, std::size_t n, const double *x, const double *y, const std::uint8_t *err,
    const double *t, bool tPerPoint)
{
    TWorldPoint **link = &c->First;
    std::size_t i = 0;
    while (i < n) {
        std::size_t got = 0;
        TWorldPoint *run = plotpool::NewWorldRun(n - i, got);
        *link = run;
        plotseries::WritePoints(run, got, x + i, y + i, err + i, tPerPoint ? t + i : t, tPerPoint);
        link = &run[got - 1].Next;
        i += got;
    }
    *link = nullptr;
}

// The samples of one curve and its derivatives as arrays, reused from curve to curve.
class TSeries {
public:
    std::size_t Size() const { return n_; }
    void Clear() { n_ = 0; }

    // Where the sampling loops append: a plain value, so that it stays in registers across the
    // engine calls. Begin starts it after the samples so far, End hands its count back.
    struct TCursor {
        double *X, *Y, *T;
        std::uint8_t *Err;
        std::size_t N, Cap;

        // Appends a sample; t is kept only with keepT.
        void Add(TSeries &s, double x, double y, std::uint8_t err, double t, bool keepT)
        {
            if (N == Cap)
                *this = s.Grown(N);
            X[N] = x;
            Y[N] = y;
            Err[N] = err;
            if (keepT)
                T[N] = t;
            ++N;
        }
    };
    TCursor Begin() { return {x_.data(), y_.data(), t_.data(), err_.data(), n_, x_.size()}; }
    void End(const TCursor &c) { n_ = c.N; }

    // Appends one sample.
    void Add(double x, double y, std::uint8_t err, double t)
    {
        TCursor c = Begin();
        c.Add(*this, x, y, err, t, true);
        End(c);
    }

    // Lets go of the memory of a very long run.
    void Trim()
    {
        if (x_.size() > kKept)
            *this = TSeries();
    }

    // Derivatives 1 to levels of the samples; derivative k has DerivSize(k) points, point i
    // belonging to sample i + k. Where out[k - 1] is a curve, derivative k is written into it
    // as it is computed, every T being t.
    void Differentiate(int levels, TCurve *const *out = nullptr, double t = 0.0)
    {
        if (n_ < 3)
            return;
        den_.resize(n_ - 2);
        for (std::size_t i = 0; i + 2 < n_; ++i)
            den_[i] = x_[i + 2] - x_[i];
        const double *srcY = y_.data();
        const std::uint8_t *srcErr = err_.data();
        for (int k = 1; k <= levels && DerivSize(k) != 0; ++k) {
            std::vector<double> &dy = dy_[k - 1];
            std::vector<std::uint8_t> &de = derr_[k - 1];
            if (dy.size() < DerivSize(k)) {
                dy.resize(x_.size());
                de.resize(x_.size());
            }
            // The divisors of derivative k start k - 1 places in.
            const double *den = den_.data() + (k - 1);
            const std::size_t m = DerivSize(k);
            if (out && out[k - 1]) {
                // A run per chunk, each computed and written in one pass.
                TWorldPoint **link = &out[k - 1]->First;
                for (std::size_t i = 0; i < m;) {
                    std::size_t got = 0;
                    TWorldPoint *run = plotpool::NewWorldRun(m - i, got);
                    *link = run;
                    plotseries::CentralDifferencePoints(run, got, srcY + i, srcErr + i, den + i,
                        x_.data() + k + i, t, dy.data() + i, de.data() + i);
                    link = &run[got - 1].Next;
                    i += got;
                }
                *link = nullptr;
            } else {
                plotseries::CentralDifferences(m + 2, srcY, srcErr, den, dy.data(), de.data());
            }
            srcY = dy.data();
            srcErr = de.data();
        }
    }

    std::size_t DerivSize(int k) const
    {
        return n_ > 2 * std::size_t(k) ? n_ - 2 * std::size_t(k) : 0;
    }

    // Fills c with the samples; T from the samples (perPoint) or t.
    void FillSamples(TCurve *c, bool perPoint, double t) const
    {
        FillCurve(c, n_, x_.data(), y_.data(), err_.data(), perPoint ? t_.data() : &t, perPoint);
    }

    // Fills c with derivative k (1 to 3); T from the samples (perPoint) or t.
    void FillDerivative(TCurve *c, int k, bool perPoint, double t) const
    {
        FillCurve(c, DerivSize(k), x_.data() + k, dy_[k - 1].data(), derr_[k - 1].data(),
            perPoint ? t_.data() + k : &t, perPoint);
    }

private:
    static constexpr std::size_t kKept = 65536;

    TCursor Grown(std::size_t n)
    {
        n_ = n;
        const std::size_t size = x_.empty() ? 2048 : 2 * x_.size();
        x_.resize(size);
        y_.resize(size);
        t_.resize(size);
        err_.resize(size);
        return Begin();
    }

    std::size_t n_ = 0;
    std::vector<double> x_, y_, t_;
    std::vector<std::uint8_t> err_;
    std::vector<double> den_; // x[i + 2] - x[i]
    std::vector<double> dy_[3];
    std::vector<std::uint8_t> derr_[3];
};

// Points a run will need at least, estimated from the ranges before anything is sampled; only an
// estimate that certainly exceeds the budget stops a run early.
double EstimatedPoints(
    std::uint8_t mode, std::int32_t samples, const TFunctionDefinition &d, std::uint8_t derivFlags)
{
    const double steps = std::floor((d.TMax - d.TMin) / d.TStep);
    if (mode == 2)
        return steps; // a parametric run has steps + 1 or more samples
    const double members = d.HasFamilyParameter ? steps : 1.0; // steps + 1 or steps members
    double perMember = samples - 1.0;                          // samples - 1 or samples points
    if (derivFlags != 0)
        perMember += samples - 3.0;
    if (derivFlags > 1)
        perMember += samples - 5.0;
    if (derivFlags > 3)
        perMember += samples - 7.0;
    return members * perMember;
}

} // namespace

std::string ComputeErrorText(std::uint8_t code)
{
    if (code == PLOT_ERR_TOO_MANY_POINTS)
        return PlotString(IDS_TOO_MANY_POINTS);
    return EngineErrorText(code);
}

TPlotEngine::TPlotEngine() { FillStyleTables(); }

bool TPlotEngine::PrepareFunction(std::int32_t &Handle, std::uint8_t *code)
{
    const std::uint8_t c = INITFUNCTION(CurrentPanel->FunctionText, Handle);
    if (code)
        *code = c;
    if (c != 0) {
        PlotErrorBox(EngineErrorText(c), IDS_ERROR);
        return false;
    }
    return true;
}

bool TPlotEngine::PrepareParametric(
    std::int32_t &HandleX, std::int32_t &HandleY, std::uint8_t *code)
{
    bool ok = true;
    const std::uint8_t cx = INITFUNCTION(CurrentPanel->FunctionText, HandleX);
    if (cx != 0) {
        PlotErrorBox(EngineErrorText(cx), IDS_ERROR);
        ok = false;
        if (code)
            *code = cx;
    }
    const std::uint8_t cy = INITFUNCTION(CurrentPanel->YFunctionText, HandleY);
    if (cy != 0) {
        PlotErrorBox(EngineErrorText(cy), IDS_ERROR);
        ok = false;
        if (code)
            *code = cy;
    }
    return ok;
}

bool TPlotEngine::ComputeCurves(
    std::uint8_t Mode, std::int32_t Samples, TCurve *&Curves, std::uint8_t *failCode)
{
    Curves = nullptr;
    std::uint8_t fail = 0;
    std::uint8_t last = 0; // code of the last evaluation
    bool budgetOut = false;
    long left = PLOT_POINT_BUDGET; // points the run may still allocate
    const TFunctionDefinition &d = *CurrentPanel;
    // The members, then the f', f'' and f''' curves: each group a chain, joined at the end.
    TCurve *groups[4] = {nullptr, nullptr, nullptr, nullptr};
    TCurve **tails[4] = {&groups[0], &groups[1], &groups[2], &groups[3]};
    // Kept from run to run (the engine is not re-entrant either), so a run allocates nothing but
    // its curves.
    static TSeries s;
    s.Clear();

    if (Samples < 2)
        Samples = 2;
    if (Samples > 32768)
        Samples = 32768;

    if (EstimatedPoints(Mode, Samples, d, DerivFlags) > static_cast<double>(PLOT_POINT_BUDGET)) {
        budgetOut = true;
    } else if (Mode == 2) {
        std::int32_t hx = 0, hy = 0;
        if (PrepareParametric(hx, hy, &fail)) {
            TCurve *c = AppendCurve(tails[0], PlotSettings.FamilyColor1);
            double t = d.TMin;
            DEFINEVAR('T', t);
            const double end = d.TMax + d.TStep;
            do {
                const double x = RENDERFUNCTION(hx);
                double y = 0.0;
                if (LASTERROR() == 0)
                    y = RENDERFUNCTION(hy);
                last = LASTERROR();
                if (left == 0) {
                    budgetOut = true;
                    break;
                }
                --left;
                s.Add(x, y, last, t);
                t += d.TStep;
                SETVAR('T', t);
            } while (!(t >= end) && IsPointError(last));
            s.FillSamples(c, true, 0.0);
        }
    } else {
        std::int32_t h = 0;
        if (PrepareFunction(h, &fail)) {
            const double dx = (d.XMax - d.XMin) / (Samples - 1);
            DEFINEVAR('X', 0.0);
            DEFINEVAR('T', 0.0);
            double t = d.HasFamilyParameter ? d.TMin : d.TMax;
            int member = 0;
            const std::int32_t colors[5] = {PlotSettings.FamilyColor1, PlotSettings.FamilyColor2,
                PlotSettings.FamilyColor3, PlotSettings.FamilyColor4, PlotSettings.FamilyColorRest};
            const std::int32_t derivColors[3] = {
                PlotSettings.DerivColor1, PlotSettings.DerivColor2, PlotSettings.DerivColor3};
            // f'' is computed from f' and f''' from f'', also when the lower one is not shown;
            // their points count against the budget all the same.
            const int levels = DerivFlags == 0 ? 0 : DerivFlags > 3 ? 3 : DerivFlags > 1 ? 2 : 1;
            do {
                SETVAR('T', t);
                double x = d.XMin;
                if (member < 5)
                    ++member;
                TCurve *c = AppendCurve(tails[0], colors[member - 1]);
                s.Clear();
                TSeries::TCursor at = s.Begin();
                do {
                    SETVAR('X', x);
                    const double y = RENDERFUNCTION(h);
                    last = LASTERROR();
                    if (left == 0) {
                        budgetOut = true;
                        break;
                    }
                    --left;
                    at.Add(s, x, y, last, t, false);
                    x += dx;
                } while (!(x > d.XMax) && IsPointError(last));
                s.End(at);
                s.FillSamples(c, false, t);
                // Each member's derivatives right after it, while its samples are at hand; the
                // groups keep the list in the order members, f', f'', f'''.
                for (int k = 1; k <= levels && !budgetOut; ++k) {
                    const long need = static_cast<long>(s.DerivSize(k));
                    if (need > left)
                        budgetOut = true;
                    else
                        left -= need;
                }
                if (levels != 0 && !budgetOut) {
                    TCurve *out[3] = {nullptr, nullptr, nullptr};
                    for (int k = 1; k <= levels; ++k)
                        if (DerivFlags & (1 << (k - 1)))
                            out[k - 1] = AppendCurve(tails[k], derivColors[k - 1]);
                    s.Differentiate(levels, out, t);
                }
                t += d.TStep;
                // Without a family parameter the function is sampled once, also when TMax is so
                // large that adding TStep leaves it unchanged.
            } while (!budgetOut && d.HasFamilyParameter && t <= d.TMax);
        }
    }
    s.Trim();
    TCurve **tail = &Curves;
    for (int k = 0; k < 4; ++k) {
        if (groups[k]) {
            *tail = groups[k];
            tail = tails[k];
        }
    }

    bool result = true;
    if (budgetOut) {
        result = false;
        fail = PLOT_ERR_TOO_MANY_POINTS;
        PlotErrorBox(PlotString(IDS_TOO_MANY_POINTS), IDS_CALC_ERROR);
    } else if (fail != 0) {
        result = false;
    } else if (!IsPointError(last)) {
        result = false;
        fail = last;
        PlotErrorBox(EngineErrorText(last), IDS_CALC_ERROR);
    }
    RESETPARSER();
    if (!result) {
        FreeCurves(Curves);
        Curves = nullptr;
    }
    if (failCode)
        *failCode = fail;
    return result;
}

void TPlotEngine::Differentiate(std::int32_t Color, TCurve *&Result, const TCurve *Source)
{
    Result = nullptr;
    TCurve **tail = &Result;
    TSeries s;
    for (const TCurve *c = Source; c; c = c->Next) {
        TCurve *out = AppendCurve(tail, Color);
        s.Clear();
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            s.Add(p->X, p->Y, p->Err, p->T);
        s.Differentiate(1);
        s.FillDerivative(out, 1, true, 0.0);
    }
}

void TPlotEngine::FreeCurves(TCurve *Curves)
{
    while (Curves) {
        plotpool::FreeWorldChain(Curves->First);
        TCurve *next = Curves->Next;
        delete Curves;
        Curves = next;
    }
}

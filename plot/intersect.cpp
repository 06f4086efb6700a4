#include "plot/intersect.h"

#include "parser/parser.h"
#include "platform/numtext.h"
#include "platform/stringtable.h"
#include "plot/bisect.h"
#include "plot/errorbox.h"
#include "plot/keptcurves.h"
#include "plot/settings.h"
#include "resources/strings.h"

#include <cmath>

namespace {

// f(x) - g(x) of two function texts, each with its own t; the engine is reset when the object
// goes. Only one may exist at a time (the engine is not re-entrant).
class TDifference {
public:
    TDifference(const std::string &f, const std::string &g)
    {
        INITFUNCTION(f, hf_);
        INITFUNCTION(g, hg_);
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
    }
    ~TDifference() { RESETPARSER(); }
    TDifference(const TDifference &) = delete;
    TDifference &operator=(const TDifference &) = delete;

    void SetT(double ft, double gt)
    {
        ft_ = ft;
        gt_ = gt;
    }
    // f at x with f's t; false when it fails or gives no finite number.
    bool F(double x, double &y) const { return At(hf_, ft_, x, y); }
    // f - g at x; false when either fails or the difference is no finite number.
    bool operator()(double x, double &d) const
    {
        double yf = 0, yg = 0;
        if (!At(hf_, ft_, x, yf) || !At(hg_, gt_, x, yg))
            return false;
        d = yf - yg;
        return std::isfinite(d);
    }

private:
    static bool At(std::int32_t h, double t, double x, double &y)
    {
        SETVAR('T', t);
        SETVAR('X', x);
        y = RENDERFUNCTION(h);
        return LASTERROR() == 0 && std::isfinite(y);
    }

    std::int32_t hf_ = 0, hg_ = 0;
    double ft_ = 0, gt_ = 0;
};

// The samples of f - g of one member of each, as one curve: x and t of f, the first failure of
// either as the sample's code. Both were sampled on the same x grid.
TCurveList DifferenceCurve(const TCurve *f, const TCurve *g)
{
    TCurveList out(new TCurve {nullptr, 0, nullptr});
    TWorldPoint **link = &out->First;
    for (const TWorldPoint *p = f->First, *q = g->First; p && q; p = p->Next, q = q->Next) {
        const std::uint8_t err = p->Err != 0 ? p->Err : q->Err;
        *link = new TWorldPoint(p->X, err == 0 ? p->Y - q->Y : 0.0, err, p->T, nullptr);
        link = &(*link)->Next;
    }
    return out;
}

// The refined point of one finding on the difference curve of f's member at ft and g's at gt.
TRefinedPoint Refine(const TDifference &d, const TZeroFinding &z, const TScanBracket &b)
{
    TRefinedPoint r {z.X, 0.0, TExtremumKind::None};
    if (b.Before && b.At)
        r.X = RefineSignChange(d, b.Before->X, b.At->X, z.X);
    // A position where f - g fails (a fallback between samples) gives way to the later sample,
    // which the scan found valid.
    double diff = 0;
    if (!d(r.X, diff) && b.At)
        r.X = b.At->X;
    if (!d.F(r.X, r.Y))
        r.Y = NAN;
    return r;
}

long Length(const TCurve *c)
{
    long n = 0;
    for (const TWorldPoint *p = c->First; p; p = p->Next)
        ++n;
    return n;
}

bool Takes(const TKeptFunction &k) { return k.Visible && k.Definition.Mode == MODE_STANDARD; }

} // namespace

TIntersections ScanIntersections(TPlotEngine &engine, const TFunctionDefinition &current,
    const TKeptFunctionList &kept, std::int32_t samples)
{
    TIntersections out;
    if (current.Mode != MODE_STANDARD) {
        out.Outcome = TIntersectOutcome::CurrentParametric;
        return out;
    }
    bool any = false;
    for (const TKeptFunction &k : kept)
        any = any || Takes(k);
    if (!any) {
        out.Outcome = TIntersectOutcome::NoPartner;
        return out;
    }
    const TScopedDerivFlags noDerivatives(0);
    TCurveList fCurves;
    if (!engine.ComputeCurves(current, MODE_STANDARD, samples, fCurves, &out.FailCode)) {
        out.Outcome = TIntersectOutcome::Failed;
        return out;
    }
    const double yRange = current.YMax - current.YMin;
    int n = 0;
    long points = 0;
    for (std::size_t i = 0; i < kept.Count(); ++i) {
        if (!Takes(kept[i]))
            continue;
        const TFunctionDefinition gDef = SampledDefinition(kept[i], current);
        TCurveList gCurves;
        if (!engine.ComputeCurves(gDef, MODE_STANDARD, samples, gCurves, &out.FailCode)) {
            out.Outcome = TIntersectOutcome::Failed;
            out.Found.clear();
            return out;
        }
        // Both texts have parsed for their curves.
        TDifference d(current.FunctionText, gDef.FunctionText);
        for (const TCurve *f = fCurves.get(); f; f = f->Next) {
            for (const TCurve *g = gCurves.get(); g; g = g->Next) {
                if (!f->First || !g->First)
                    continue;
                points += Length(f);
                if (points > PLOT_POINT_BUDGET) {
                    PlotErrorBox(ComputeErrorText(PLOT_ERR_TOO_MANY_POINTS), IDS_CALC_ERROR);
                    out.Outcome = TIntersectOutcome::Failed;
                    out.FailCode = PLOT_ERR_TOO_MANY_POINTS;
                    out.Found.clear();
                    return out;
                }
                const TCurveList diff = DifferenceCurve(f, g);
                const std::vector<TZeroFinding> found = ScanZeros(diff.get(), yRange);
                const std::vector<TScanBracket> brackets = ScanBrackets(diff.get(), found);
                d.SetT(f->First->T, g->First->T);
                for (std::size_t k = 0; k < found.size(); ++k) {
                    TIntersection s {found[k], i, g->First->T, gDef.HasFamilyParameter != 0,
                        Refine(d, found[k], brackets[k])};
                    s.Finding.N = ++n;
                    out.Found.push_back(s);
                }
            }
        }
    }
    return out;
}

std::string IntersectionLine(const TIntersection &s, bool familyParameter)
{
    std::string line =
        "Nr. " + std::to_string(s.Finding.N) + ": x = " + pm::FormatFixed(s.Finding.X, 2, 4);
    if (familyParameter)
        line += "; t = " + pm::FormatFixed(s.Finding.T, 2, 4);
    line += "; mit " + KeptFunctionName(s.Other);
    if (s.OtherFamily)
        line += " (t = " + pm::FormatFixed(s.OtherT, 2, 4) + ")";
    return line;
}

std::string IntersectionOutcomeText(TIntersectOutcome outcome)
{
    if (outcome == TIntersectOutcome::CurrentParametric)
        return pm::LoadString(IDS_INTERSECT_PARAMETRIC);
    if (outcome == TIntersectOutcome::NoPartner)
        return pm::LoadString(IDS_INTERSECT_NO_PARTNER);
    return "";
}

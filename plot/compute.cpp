// Sampling of curves: functions of x and their families, parametric pairs, central differences.
#include "plot/curves.h"

#include "parser/parser.h"
#include "plot/pool.h"
#include "plot/texts.h"
#include "resources/strings.h"
#include "shell/definition.h"

#include <cmath>
#include <limits>

TPlotEngine *PlotEngine = nullptr;

namespace {

// Builds a curve list at its tail and counts every point against the run's budget.
class TListBuilder {
public:
    // used: points of the run so far, counted against PLOT_POINT_BUDGET; none: no budget.
    explicit TListBuilder(long *used) : used_(used) {}

    long Left() const { return used_ ? PLOT_POINT_BUDGET - *used_ : std::numeric_limits<long>::max(); }
    void SetLeft(long left)
    {
        if (used_)
            *used_ = PLOT_POINT_BUDGET - left;
    }

    TCurve *Head() const { return head_; }
    TCurve *Release()
    {
        TCurve *h = head_;
        head_ = tail_ = nullptr;
        last_ = nullptr;
        return h;
    }

    TCurve *AddCurve(std::int32_t color)
    {
        TCurve *c = new TCurve{nullptr, color, nullptr};
        if (tail_)
            tail_->Next = c;
        else
            head_ = c;
        tail_ = c;
        last_ = nullptr;
        return c;
    }

    // False (and nothing appended) when the budget is used up.
    bool AddPoint(double x, double y, std::uint8_t err, double t)
    {
        if (used_) {
            if (*used_ >= PLOT_POINT_BUDGET)
                return false;
            ++*used_;
        }
        TWorldPoint *p = plotpool::NewWorld();
        p->X = x;
        p->Y = y;
        p->Err = err;
        p->T = t;
        p->Next = nullptr;
        if (last_)
            last_->Next = p;
        else
            tail_->First = p;
        last_ = p;
        return true;
    }

private:
    long *used_;
    TCurve *head_ = nullptr;
    TCurve *tail_ = nullptr;
    TWorldPoint *last_ = nullptr;
};

// Differentiates source into builder; false when the budget ran out. The loop keeps its tail
// and the remaining budget in locals, so they stay in registers.
bool DifferentiateInto(TListBuilder &b, std::int32_t color, const TCurve *source)
{
    long left = b.Left();
    bool ok = true;
    for (const TCurve *c = source; c && ok; c = c->Next) {
        TCurve *out = b.AddCurve(color);
        const TWorldPoint *q = c->First;
        if (!q || !q->Next)
            continue;
        const TWorldPoint *p = q->Next;
        TWorldPoint **link = &out->First;
        // q, p, r walk the source together; each step reads one new point.
        for (const TWorldPoint *r = p->Next; r; q = p, p = r, r = r->Next) {
            if (left <= 0) {
                ok = false;
                break;
            }
            --left;
            TWorldPoint *d = plotpool::NewWorld();
            d->X = p->X;
            d->T = p->T;
            d->Next = nullptr;
            if (q->Err != 0) {
                d->Y = 0.0;
                d->Err = q->Err;
            } else if (r->Err != 0) {
                d->Y = 0.0;
                d->Err = r->Err;
            } else {
                d->Y = (r->Y - q->Y) / (r->X - q->X);
                d->Err = p->Err;
            }
            *link = d;
            link = &d->Next;
        }
    }
    b.SetLeft(left);
    return ok;
}

void AppendList(TCurve *&head, TCurve *tail)
{
    TCurve **at = &head;
    while (*at)
        at = &(*at)->Next;
    *at = tail;
}

// Points a run will need at least, estimated from the ranges before anything is sampled; only an
// estimate that certainly exceeds the budget stops a run early.
double EstimatedPoints(std::uint8_t mode, std::int32_t samples, const TFunctionDefinition &d,
                       std::uint8_t derivFlags)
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

TPlotEngine::TPlotEngine()
{
    FillStyleTables();
}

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

bool TPlotEngine::PrepareParametric(std::int32_t &HandleX, std::int32_t &HandleY,
                                    std::uint8_t *code)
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

bool TPlotEngine::ComputeCurves(std::uint8_t Mode, std::int32_t Samples, TCurve *&Curves,
                                std::uint8_t *failCode)
{
    Curves = nullptr;
    std::uint8_t fail = 0;
    std::uint8_t last = 0; // code of the last evaluation
    bool budgetOut = false;
    long used = 0;
    TListBuilder list(&used);
    const TFunctionDefinition &d = *CurrentPanel;

    if (Samples < 2)
        Samples = 2;
    if (Samples > 32768)
        Samples = 32768;

    if (EstimatedPoints(Mode, Samples, d, DerivFlags) > static_cast<double>(PLOT_POINT_BUDGET)) {
        budgetOut = true;
    } else if (Mode == 2) {
        std::int32_t hx = 0, hy = 0;
        if (PrepareParametric(hx, hy, &fail)) {
            list.AddCurve(PlotSettings.FamilyColor1);
            double t = d.TMin;
            DEFINEVAR('T', t);
            const double end = d.TMax + d.TStep;
            do {
                const double x = RENDERFUNCTION(hx);
                double y = 0.0;
                if (LASTERROR() == 0)
                    y = RENDERFUNCTION(hy);
                last = LASTERROR();
                if (!list.AddPoint(x, y, last, t)) {
                    budgetOut = true;
                    break;
                }
                t += d.TStep;
                SETVAR('T', t);
            } while (!(t >= end) && IsPointError(last));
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
                                            PlotSettings.FamilyColor3, PlotSettings.FamilyColor4,
                                            PlotSettings.FamilyColorRest};
            list.AddCurve(colors[0]);
            bool first = true;
            do {
                SETVAR('T', t);
                double x = d.XMin;
                if (member < 5)
                    ++member;
                if (!first)
                    list.AddCurve(colors[member - 1]);
                first = false;
                do {
                    SETVAR('X', x);
                    const double y = RENDERFUNCTION(h);
                    last = LASTERROR();
                    if (!list.AddPoint(x, y, last, t)) {
                        budgetOut = true;
                        break;
                    }
                    x += dx;
                } while (!(x > d.XMax) && IsPointError(last));
                t += d.TStep;
                // Without a family parameter the function is sampled once, also when TMax is so
                // large that adding TStep leaves it unchanged.
            } while (!budgetOut && d.HasFamilyParameter && t <= d.TMax);

            if (!budgetOut && DerivFlags != 0) {
                TCurve *members = list.Head();
                TListBuilder d1(&used), d2(&used), d3(&used);
                bool ok = DifferentiateInto(d1, PlotSettings.DerivColor1, members);
                if (ok && DerivFlags > 1)
                    ok = DifferentiateInto(d2, PlotSettings.DerivColor2, d1.Head());
                if (ok && DerivFlags > 3)
                    ok = DifferentiateInto(d3, PlotSettings.DerivColor3, d2.Head());
                TCurve *result = list.Release();
                TListBuilder *parts[3] = {&d1, &d2, &d3};
                for (int i = 0; i < 3; ++i) {
                    TCurve *part = parts[i]->Release();
                    if (ok && (DerivFlags & (1 << i)))
                        AppendList(result, part);
                    else
                        FreeCurves(part);
                }
                Curves = result;
                if (!ok)
                    budgetOut = true;
            }
        }
    }
    if (!Curves)
        Curves = list.Release();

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
    TListBuilder b(nullptr);
    DifferentiateInto(b, Color, Source);
    Result = b.Release();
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

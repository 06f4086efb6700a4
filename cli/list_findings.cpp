#include "cli/list_findings.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/backend.h"
#include "plot/settings.h"

#include <cmath>
#include <string>
#include <utility>

namespace {

// Appends the findings of one computed list to found, their running numbers continuing those
// already there.
void ScanInto(TPlotEngine &engine, TList kind, bool refine, const TFunctionDefinition &def,
    const TCurve *curves, TListFindings &found)
{
    if (kind == TList::Errors) {
        const int before = static_cast<int>(found.Errors.size());
        for (TErrorFinding f : CollectErrors(curves)) {
            f.N += before;
            found.Errors.push_back(f);
        }
        return;
    }
    const TCurve *scanned = curves;
    TCurveList own;
    if (kind == TList::Extrema) {
        engine.Differentiate(-1, own, curves);
        scanned = own.get();
    } else if (kind == TList::Inflection) {
        TCurveList first;
        engine.Differentiate(-1, first, curves);
        engine.Differentiate(-1, own, first.get());
        scanned = own.get();
    }
    std::vector<TZeroFinding> zeros = ScanZeros(scanned, def.YMax - def.YMin);
    if (refine) {
        const TRefineTarget target = kind == TList::Zeros ? TRefineTarget::Zeros
            : kind == TList::Extrema                      ? TRefineTarget::Extrema
                                                          : TRefineTarget::Inflection;
        // The text has parsed for the computation, so each finding gets its refined point.
        const std::vector<TRefinedPoint> refined = RefineFindings(def, target, scanned, zeros);
        found.Refined.insert(found.Refined.end(), refined.begin(), refined.end());
    }
    const int before = static_cast<int>(found.Zeros.size());
    for (TZeroFinding &z : zeros) {
        z.N += before;
        found.Zeros.push_back(z);
    }
}

// A desktop that shows nothing; it notes that a box was asked for.
class TQuietBackend : public pm::Backend {
public:
    ULONG MessageBox(HWND, std::string_view, std::string_view, ULONG, ULONG style) override
    {
        shown = true;
        return pm::DefaultButton(style);
    }
    bool shown = false;
};

// The expression engine's error state, which the error texts read, as found on construction.
class TEngineErrorState {
public:
    void Restore() const
    {
        ERRORCODE = code_;
        ERRORPOS = pos_;
        ERRORNAME = name_;
        EXPRTEXT = text_;
    }

private:
    std::uint8_t code_ = ERRORCODE;
    std::uint8_t pos_ = ERRORPOS;
    std::string name_ = ERRORNAME;
    std::string text_ = EXPRTEXT;
};

// The family parameters of def's members, taken from a whole computation that samples little:
// false when the ranges alone exceed the point budget, or when the members cannot be listed.
bool MemberParameters(TPlotEngine &engine, const TFunctionDefinition &def, std::int32_t samples,
    std::vector<double> &members)
{
    if (ExceedsPointBudget(def, MODE_STANDARD, samples, DerivFlags))
        return false;
    // With the fewest samples per member (two) the run has the members of the run with every
    // sample (unless that one runs out of points, which the caller finds out by counting them).
    TCurveList few;
    if (!engine.ComputeCurves(def, MODE_STANDARD, PLOT_SAMPLES_MIN, few))
        return false;
    for (const TCurve *c = few.get(); c; c = c->Next) {
        if (!c->First)
            return false;
        members.push_back(c->First->T);
    }
    return true;
}

} // namespace

bool ListFindings(TPlotEngine &engine, TList kind, bool refine, const TFunctionDefinition &def,
    std::uint8_t mode, std::int32_t samples, TListFindings &found)
{
    TCurveList curves;
    {
        // As the list commands do: no derivative curves for the computation.
        const TScopedDerivFlags noDerivatives(0);
        if (!engine.ComputeCurves(def, mode, samples, curves))
            return false;
    }
    TListFindings all;
    ScanInto(engine, kind, refine, def, curves.get(), all);
    found = std::move(all);
    return true;
}

bool ListFindingsByMember(TPlotEngine &engine, TList kind, bool refine,
    const TFunctionDefinition &def, std::uint8_t mode, std::int32_t samples, TListFindings &found)
{
    if (mode != MODE_STANDARD || !def.HasFamilyParameter || samples < kMemberSamplesFrom)
        return false;
    const TEngineErrorState before;
    TQuietBackend quiet;
    const pm::ScopedBackend noBoxes(quiet);
    const TScopedDerivFlags noDerivatives(0);
    auto decline = [&before] {
        before.Restore();
        return false;
    };
    std::vector<double> members;
    if (!MemberParameters(engine, def, samples, members))
        return decline();
    before.Restore();
    quiet.shown = false;
    // Each member alone: a definition whose t range holds its parameter only. A member's samples
    // do not depend on where the budget cut the blocks of the whole run, so that run stays within
    // the budget, and has these members, while they hold no more points together.
    TListFindings all;
    long points = 0;
    for (const double t : members) {
        TFunctionDefinition one = def;
        one.TMin = t;
        one.TMax = std::nextafter(t + def.TStep, -INFINITY);
        if (!(one.TMax > t))
            return decline();
        TCurveList member;
        if (!engine.ComputeCurves(one, MODE_STANDARD, samples, member) || quiet.shown || !member ||
            member->Next || (member->First && member->First->T != t))
            return decline();
        for (const TWorldPoint *p = member->First; p; p = p->Next)
            ++points;
        if (points > PLOT_POINT_BUDGET)
            return decline();
        ScanInto(engine, kind, refine, def, member.get(), all);
    }
    found = std::move(all);
    return true;
}

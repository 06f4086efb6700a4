/*
 * Keeps a position on a set of sampled curves as two indices, curve and sample, together with that
 * sample's x. The caller passes the curve list into each move, and the samples of the curve in
 * question are flattened from their linked list so an index can reach them. Start, Renew and
 * Choose settle through Place, while Step and Finding move within the current curve. Once the
 * curves are computed anew, Renew has to run first, because the sample index belongs to the old
 * list.
 */
#include "shell/graphmarker.h"

#include "definition/definition.h"
#include "platform/numtext.h"
#include "plot/analysis.h"

#include <cmath>

namespace {

// X has to be finite too, since Nearest ranks by distance in x: a NaN taken as the best would
// stay, as no later distance compares less than it.
bool Valid(const TWorldPoint *p)
{
    return p->Err == 0 && std::isfinite(p->Y) && std::isfinite(p->X);
}

std::vector<const TWorldPoint *> Samples(const TCurve *c)
{
    // Invalid samples stay in the vector, so an index counts every node of the list, not just the
    // ones the marker may stop at.
    std::vector<const TWorldPoint *> out;
    for (const TWorldPoint *p = c ? c->First : nullptr; p; p = p->Next)
        out.push_back(p);
    return out;
}

// The valid sample nearest to x, or samples.size() when there is none.
std::size_t Nearest(const std::vector<const TWorldPoint *> &samples, double x)
{
    std::size_t best = samples.size();
    for (std::size_t k = 0; k < samples.size(); ++k)
        if (Valid(samples[k]) &&
            (best == samples.size() ||
                std::fabs(samples[k]->X - x) < std::fabs(samples[best]->X - x)))
            best = k;
    return best;
}

} // namespace

std::vector<TMarkerCurve> MarkerCurves(const TTraceSource &source)
{
    static const char *const kPrimes[] = {"", "'", "''", "'''"};
    std::vector<TMarkerCurve> out;
    const bool parametric = source.Mode == MODE_PARAMETRIC;
    const std::vector<int> groups = CurveGroups(source.Curves, parametric ? 0 : source.DerivFlags);
    std::size_t i = 0;
    for (const TCurve *c = source.Curves; c; c = c->Next, ++i)
        out.push_back({std::string("f") + kPrimes[groups[i]], c, parametric,
            source.FamilyParameter || parametric});
    for (const TTraceCurves &k : source.Kept)
        for (const TCurve *c = k.Curves; c; c = c->Next)
            out.push_back({k.Name, c, k.Mode == MODE_PARAMETRIC,
                k.FamilyParameter || k.Mode == MODE_PARAMETRIC});
    return out;
}

// The state changes only once a valid sample is found. Choose relies on this to pass over curves
// without one while X stays as it was.
bool TTraceMarker::Place(const std::vector<TMarkerCurve> &curves, std::size_t curve, double x)
{
    if (curve >= curves.size())
        return false;
    const std::vector<const TWorldPoint *> samples = Samples(curves[curve].Curve);
    const std::size_t k = Nearest(samples, x);
    if (k == samples.size())
        return false;
    Shown = true;
    CurveAt = curve;
    SampleAt = k;
    X = samples[k]->X;
    return true;
}

bool TTraceMarker::Start(const std::vector<TMarkerCurve> &curves, double x)
{
    for (std::size_t i = 0; i < curves.size(); ++i)
        if (Place(curves, i, x))
            return true;
    Shown = false;
    return false;
}

void TTraceMarker::Renew(const std::vector<TMarkerCurve> &curves)
{
    if (Shown && !Place(curves, CurveAt, X))
        Shown = false;
}

bool TTraceMarker::Step(const std::vector<TMarkerCurve> &curves, int by)
{
    if (!Shown || CurveAt >= curves.size())
        return false;
    const std::vector<const TWorldPoint *> samples = Samples(curves[CurveAt].Curve);
    std::size_t k = SampleAt;
    // Each pass uses up one of by, and the inner loop skips invalid samples, with samples.size()
    // standing for no further one. With sample 3 of 0 to 4 invalid, a step of 2 from 1 goes to 2,
    // then over 3 to 4. Running out keeps the samples already gained.
    for (int left = by; left != 0;) {
        std::size_t next = k;
        do {
            if (left > 0 ? next + 1 >= samples.size() : next == 0)
                next = samples.size();
            else
                next = left > 0 ? next + 1 : next - 1;
        } while (next < samples.size() && !Valid(samples[next]));
        if (next >= samples.size())
            break;
        k = next;
        left += left > 0 ? -1 : 1;
    }
    if (k == SampleAt)
        return false;
    SampleAt = k;
    X = samples[k]->X;
    return true;
}

bool TTraceMarker::Choose(const std::vector<TMarkerCurve> &curves, int by)
{
    if (!Shown)
        return false;
    for (std::size_t i = CurveAt;;) {
        if (by > 0 ? i + 1 >= curves.size() : i == 0)
            return false;
        i = by > 0 ? i + 1 : i - 1;
        if (Place(curves, i, X))
            return true;
    }
}

bool TTraceMarker::Finding(const std::vector<TMarkerCurve> &curves, bool right, double yRange)
{
    if (!Shown || CurveAt >= curves.size() || curves[CurveAt].Parametric)
        return false;
    // A copy with its link cut makes a list of one, so ScanZeros sees this curve alone.
    TCurve one = *curves[CurveAt].Curve;
    one.Next = nullptr;
    const std::vector<const TWorldPoint *> samples = Samples(&one);
    const double x = samples[SampleAt]->X;
    const std::vector<TZeroFinding> found = ScanZeros(&one, yRange);
    const TZeroFinding *target = nullptr;
    for (const TZeroFinding &f : found) {
        // Strictly beyond x, so repeated calls move on. With samples at 1.0 and 1.1 and a zero at
        // 1.02, going right lands on 1.1, and going left from there finds the same zero and lands
        // on 1.0.
        if (right && f.X > x && (!target || f.X < target->X))
            target = &f;
        if (!right && f.X < x && (!target || f.X > target->X))
            target = &f;
    }
    if (!target)
        return false;
    // The first valid sample at or beyond the finding, seen from the marker.
    std::size_t k = samples.size();
    for (std::size_t i = 0; i < samples.size(); ++i) {
        if (!Valid(samples[i]))
            continue;
        // With x rising along the samples, the first match is the nearest going right; going left,
        // the last match is, so that branch keeps overwriting k.
        if (right && samples[i]->X >= target->X) {
            k = i;
            break;
        }
        if (!right && samples[i]->X <= target->X)
            k = i;
    }
    if (k == samples.size())
        return false;
    SampleAt = k;
    X = samples[k]->X;
    return true;
}

const TWorldPoint *TTraceMarker::Point(const std::vector<TMarkerCurve> &curves) const
{
    if (!Shown || CurveAt >= curves.size())
        return nullptr;
    const std::vector<const TWorldPoint *> samples = Samples(curves[CurveAt].Curve);
    return SampleAt < samples.size() ? samples[SampleAt] : nullptr;
}

std::string TTraceMarker::Line(
    const std::vector<TMarkerCurve> &curves, int xDecimals, int yDecimals) const
{
    const TWorldPoint *p = Point(curves);
    if (!p)
        return std::string();
    const TMarkerCurve &c = curves[CurveAt];
    if (c.Parametric)
        return (c.Name == "f" ? std::string() : c.Name + ": ") + "t = " + TraceParameterText(p->T) +
            "; x(t) = " + pm::FormatFixed(p->X, xDecimals) +
            "; y(t) = " + pm::FormatFixed(p->Y, yDecimals);
    std::string line = "x = " + pm::FormatFixed(p->X, xDecimals) + "; " + c.Name +
        "(x) = " + pm::FormatFixed(p->Y, yDecimals);
    if (c.FamilyParameter)
        line += "; t = " + TraceParameterText(p->T);
    return line;
}

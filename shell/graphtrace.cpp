/*
 * Turns a pointer position into lines of text about the curves near it, and draws the crosshair,
 * the text box and the zoom rectangle. TraceLines maps the device point to world coordinates and
 * asks for one line per function. Functions of x are looked up through TTraceColumns, which
 * reaches samples by index; parametric curves are searched sample by sample. IndexTrace builds
 * that lookup once for many pointer positions, but it holds pointers into the curves, so it has to
 * be rebuilt whenever they change.
 */
#include "shell/graphtrace.h"

#include "definition/definition.h"
#include "platform/numtext.h"
#include "platform/pm.h"
#include "platform/workers.h"
#include "plot/listtexts.h"
#include "plot/settings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

std::string TraceParameterText(double t)
{
    // Takes the fewest decimals, from 2 to 5, that still give t within a relative 1e-9, else 6.
    // For 0.125 two decimals would show 0.13, so it gets three; a third gets six.
    for (int d = 2; d < 6; ++d) {
        const double shown = std::round(t * std::pow(10.0, d)) / std::pow(10.0, d);
        if (std::fabs(shown - t) <= 1e-9 * std::max(1.0, std::fabs(t)))
            return pm::FormatFixed(t, d);
    }
    return pm::FormatFixed(t, 6);
}

int TraceDecimals(double scale)
{
    if (!(scale > 1))
        return 0;
    // Enough decimals to tell neighbouring device units apart: at 50 units per world unit one unit
    // is 0.02, and two decimals show it. The small subtraction keeps rounding in the logarithm
    // from lifting an exact power of ten to one decimal more.
    return std::min(12, static_cast<int>(std::ceil(std::log10(scale) - 1e-9)));
}

namespace {

// X is not looked at here; ParametricLine, which measures in both directions, tests it separately.
bool Valid(const TWorldPoint *p) { return p->Err == 0 && std::isfinite(p->Y); }

// The group of each curve of a standard list: 0 the members, then 1, 2, 3 for the derivative
// groups the flags put after them.
std::vector<int> Groups(const TCurve *curves, std::uint8_t derivFlags)
{
    std::vector<int> present {0};
    for (int g = 1; g <= 3; ++g)
        if (derivFlags & DerivBit(g))
            present.push_back(g);
    int count = 0;
    for (const TCurve *c = curves; c; c = c->Next)
        ++count;
    // The curves are shared out evenly over the groups present. Nine curves with the first and
    // third derivative flagged make three per group: 0 to 2 are members, 3 to 5 group 1, 6 to 8
    // group 3. The floor of 1 prevents a division by zero when there are fewer curves than groups,
    // and the clamp below puts leftover curves into the last group.
    const int members = std::max(1, count / static_cast<int>(present.size()));
    std::vector<int> out;
    for (int i = 0; i < count; ++i)
        out.push_back(present[std::min<std::size_t>(i / members, present.size() - 1)]);
    return out;
}

// The valid sample of the curve from head nearest to x (the first of equally near ones), when it
// lies within spacing of x, by a walk over every sample.
const TWorldPoint *WalkNearest(const TWorldPoint *head, double spacing, double x)
{
    const TWorldPoint *nearest = nullptr;
    for (const TWorldPoint *p = head; p; p = p->Next)
        if (Valid(p) && (!nearest || std::fabs(p->X - x) < std::fabs(nearest->X - x)))
            nearest = p;
    if (!nearest || std::fabs(nearest->X - x) > spacing)
        return nullptr;
    return nearest;
}

// The line of the curves of a function of x named name ("f", "g1"): the valid sample nearest to
// (x, y) among those within a sample spacing of x.
std::string StandardLine(const TCurve *curves, const TTraceColumns &columns, bool familyParameter,
    std::uint8_t derivFlags, const std::string &name, double x, double y, int yDecimals)
{
    static const char *const kPrimes[] = {"", "'", "''", "'''"};
    const std::vector<int> groups = Groups(curves, derivFlags);
    const TWorldPoint *best = nullptr;
    int bestGroup = 0;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (std::size_t i = 0; i < std::min(columns.Curves(), groups.size()); ++i) {
        const TWorldPoint *nearest = columns.Nearest(i, x);
        if (!nearest)
            continue;
        // Each curve offers its sample nearest in x, and the vertical distance then decides
        // between curves. All share one y scale, so world units do for comparing; on a tie the
        // earlier curve stays.
        const double distance = std::fabs(nearest->Y - y);
        if (distance < bestDistance) {
            best = nearest;
            bestGroup = groups[i];
            bestDistance = distance;
        }
    }
    if (!best)
        return std::string();
    std::string line = name + kPrimes[bestGroup] + "(x) = " + pm::FormatFixed(best->Y, yDecimals);
    if (familyParameter)
        line += "; t = " + TraceParameterText(best->T);
    return line;
}

// The line of a parametric curve: its valid sample nearest to the pointer on the screen.
std::string ParametricLine(
    const TCurve *curves, double x, double y, const TScale &scale, int xDecimals, int yDecimals)
{
    const TWorldPoint *best = nullptr;
    double bestDistance = std::numeric_limits<double>::infinity();
    for (const TCurve *c = curves; c; c = c->Next)
        for (const TWorldPoint *p = c->First; p; p = p->Next) {
            if (!Valid(p) || !std::isfinite(p->X))
                continue;
            // Measured in device units, so the choice matches what the eye sees: with scales of
            // 100 and 10, 0.1 across counts as 10 but 0.5 up only as 5. There is no distance
            // limit, unlike for functions of x.
            const double dx = (p->X - x) * scale.SX, dy = (p->Y - y) * scale.SY;
            const double distance = dx * dx + dy * dy;
            if (distance < bestDistance) {
                best = p;
                bestDistance = distance;
            }
        }
    if (!best)
        return std::string();
    return "t = " + TraceParameterText(best->T) +
        "; x(t) = " + pm::FormatFixed(best->X, xDecimals) +
        "; y(t) = " + pm::FormatFixed(best->Y, yDecimals);
}

} // namespace

std::vector<int> CurveGroups(const TCurve *curves, std::uint8_t derivFlags)
{
    return Groups(curves, derivFlags);
}

TTraceColumns::TTraceColumns(const TCurve *curves)
{
    std::vector<const TCurve *> list;
    for (const TCurve *c = curves; c; c = c->Next)
        list.push_back(c);
    // Each curve's walk on its own (on a few threads for many curves), its runs numbered from
    // its own first; then the runs one after another.
    curves_.resize(list.size());
    std::vector<std::vector<Run>> runs(list.size());
    // Writes only to runs[i] and curves_[i], both sized beforehand, so the walks can go on in
    // parallel without a lock.
    auto walk = [&](std::size_t i) {
        const TCurve *c = list[i];
        Curve curve {c->First, 0, 0, 0, 0.0, true};
        // The first gap stands for the whole curve. With a single sample the spacing stays 0, and
        // only an x exactly on it finds it.
        if (c->First && c->First->Next)
            curve.Spacing = std::fabs(c->First->Next->X - c->First->X);
        const TWorldPoint *previous = nullptr;
        for (const TWorldPoint *p = c->First; p; previous = p, p = p->Next, ++curve.Count) {
            // A run is a stretch of samples adjacent in memory. Five samples stored as blocks of
            // three and two give runs beginning at 0 and 3.
            if (!previous || p != previous + 1)
                runs[i].push_back({p, curve.Count});
            // Equal neighbours still count as ordered; a falling or non-finite x sends Nearest to
            // the full walk instead.
            if (!std::isfinite(p->X) || (previous && p->X < previous->X))
                curve.Ordered = false;
        }
        curves_[i] = curve;
    };
    constexpr std::size_t kCurvesForThreads = 4;
    if (list.size() >= kCurvesForThreads && pm::WorkerThreads() > 1) {
        std::atomic<std::size_t> next {0};
        pm::RunTogether(std::min(pm::WorkerThreads(), static_cast<int>(list.size())), [&](int) {
            // Each thread takes the next curve not yet handed out, so long and short curves
            // balance themselves and none is walked twice.
            for (std::size_t i; (i = next.fetch_add(1)) < list.size();)
                walk(i);
        });
    } else {
        for (std::size_t i = 0; i < list.size(); ++i)
            walk(i);
    }
    // Joined in list order after the walks, so the result does not depend on which thread finished
    // first. Runs and RunsEnd bound the curve's part of runs_, the end excluded.
    for (std::size_t i = 0; i < list.size(); ++i) {
        curves_[i].Runs = runs_.size();
        runs_.insert(runs_.end(), runs[i].begin(), runs[i].end());
        curves_[i].RunsEnd = runs_.size();
    }
}

// Needs k below the curve's count. The first run begins at 0, so the step back from upper_bound
// stays within this curve's runs: with runs at 0 and 3, sample 4 is the second run's start plus 1.
const TWorldPoint *TTraceColumns::At(const Curve &c, std::size_t k) const
{
    // The last run that begins at k or before.
    const auto first = runs_.begin() + static_cast<std::ptrdiff_t>(c.Runs);
    const auto end = runs_.begin() + static_cast<std::ptrdiff_t>(c.RunsEnd);
    const auto run = std::upper_bound(first, end, k, [](std::size_t v, const Run &r) {
        return v < r.Begin;
    }) - 1;
    return run->First + (k - run->Begin);
}

const TWorldPoint *TTraceColumns::Nearest(std::size_t i, double x) const
{
    const Curve &c = curves_[i];
    const std::size_t n = c.Count;
    if (n == 0)
        return nullptr;
    if (!c.Ordered || !std::isfinite(x) || !std::isfinite(c.Spacing))
        return WalkNearest(c.Head, c.Spacing, x);
    auto X = [&](std::size_t k) { return At(c, k)->X; };
    // g: the first sample at x or beyond, guessed from the samples' spacing, then found from
    // there. The distance to x falls towards g from either side and rises beyond it.
    std::size_t g = 0;
    const double first = X(0), last = X(n - 1);
    if (n > 1 && last > first) {
        // For 11 samples from 0 to 10 and x at 3.4 the place is 3.4 and g starts at 4. Unevenly
        // spaced samples only make the guess worse; the two loops after it correct g either way.
        // Comparing with n as a double comes before the cast, so a far x cannot overflow it.
        const double place = (x - first) / (last - first) * static_cast<double>(n - 1);
        if (place >= static_cast<double>(n))
            g = n;
        else if (place > 0)
            g = static_cast<std::size_t>(std::ceil(place));
    }
    while (g > 0 && X(g - 1) >= x)
        --g;
    while (g < n && X(g) < x)
        ++g;
    // The nearest valid sample from g on, and the nearest before g, each within the spacing.
    const TWorldPoint *after = nullptr, *before = nullptr;
    double afterDistance = 0, beforeDistance = 0;
    for (std::size_t k = g; k < n; ++k) {
        const TWorldPoint *p = At(c, k);
        const double d = std::fabs(p->X - x);
        // Distances only grow from here, so the first sample out of reach ends the search; invalid
        // ones within reach are passed over.
        if (d > c.Spacing)
            break;
        if (Valid(p)) {
            after = p;
            afterDistance = d;
            break;
        }
    }
    std::size_t b = g;
    while (b > 0) {
        const TWorldPoint *p = At(c, --b);
        const double d = std::fabs(p->X - x);
        if (d > c.Spacing)
            break;
        if (Valid(p)) {
            before = p;
            beforeDistance = d;
            break;
        }
    }
    // Of equally near samples before g the first counts: they lie just before the one found.
    while (before && b > 0) {
        const TWorldPoint *p = At(c, --b);
        if (std::fabs(p->X - x) > beforeDistance)
            break;
        if (Valid(p))
            before = p;
    }
    // A tie goes to the earlier sample, as in WalkNearest: for 1.5 between 1 and 2 the answer is
    // 1.
    if (before && (!after || beforeDistance <= afterDistance))
        return before;
    return after;
}

TTraceIndex IndexTrace(const TTraceSource &s)
{
    TTraceIndex index;
    if (s.Mode != MODE_PARAMETRIC)
        index.Current = TTraceColumns(s.Curves);
    // Parametric functions get an empty entry, so that index.Kept[i] keeps matching s.Kept[i].
    for (const TTraceCurves &k : s.Kept)
        index.Kept.push_back(k.Mode == MODE_PARAMETRIC ? TTraceColumns() : TTraceColumns(k.Curves));
    return index;
}

std::vector<std::string> TraceLines(const TTraceSource &s, const RECTL &rect, POINTL at)
{
    // Builds an index for this one call; a caller following the pointer does better to keep one
    // and use the other overload.
    return TraceLines(s, IndexTrace(s), rect, at);
}

std::vector<std::string> TraceLines(
    const TTraceSource &s, const TTraceIndex &index, const RECTL &rect, POINTL at)
{
    // The world point drawn there, also far from the world origin, where CalcScale's origin is
    // held at the device limit.
    const TViewMapping m = ViewMapping(s.Params, rect);
    const TScale scale = m.Scale;
    // Undoes the drawing's mapping: with the origin at 300 and 50 units per world unit, device 400
    // is x = 2.
    const double x = (at.x - m.OriginX) / scale.SX;
    const double y = (at.y - m.OriginY) / scale.SY;
    const int xDecimals = TraceDecimals(scale.SX);
    const int yDecimals = TraceDecimals(scale.SY);
    std::vector<std::string> lines {
        "x = " + pm::FormatFixed(x, xDecimals) + "; y = " + pm::FormatFixed(y, yDecimals)};
    const std::string curve = s.Mode == MODE_PARAMETRIC
        ? ParametricLine(s.Curves, x, y, scale, xDecimals, yDecimals)
        : StandardLine(
              s.Curves, index.Current, s.FamilyParameter, s.DerivFlags, "f", x, y, yDecimals);
    if (!curve.empty())
        lines.push_back(curve);
    for (std::size_t i = 0; i < s.Kept.size(); ++i) {
        const TTraceCurves &k = s.Kept[i];
        const std::string line = k.Mode == MODE_PARAMETRIC
            ? ParametricLine(k.Curves, x, y, scale, xDecimals, yDecimals)
            : StandardLine(k.Curves, index.Kept[i], k.FamilyParameter, 0, k.Name, x, y, yDecimals);
        // A parametric line starts with t and lacks the function's name, while StandardLine has
        // already put it in.
        if (!line.empty())
            lines.push_back(k.Mode == MODE_PARAMETRIC ? k.Name + ": " + line : line);
    }
    return lines;
}

namespace {

LONG CrosshairColor(LONG backColor)
{
    const bool light = backColor == CLR_WHITE || backColor == CLR_BACKGROUND ||
        backColor == CLR_PALEGRAY || backColor == CLR_YELLOW || backColor == CLR_CYAN ||
        backColor == CLR_GREEN || backColor == CLR_PINK;
    return light ? CLR_DARKGRAY : CLR_PALEGRAY;
}

} // namespace

void DrawZoomBox(HPS hps, POINTL a, POINTL b, LONG backColor)
{
    GpiSetLineType(hps, LINETYPE_DOT);
    GpiSetColor(hps, CrosshairColor(backColor));
    // Ending on a closes the rectangle, since the polyline starts from the position GpiMove set.
    const POINTL corners[] = {{b.x, a.y}, b, {a.x, b.y}, a};
    GpiMove(hps, &a);
    GpiPolyLine(hps, 4, corners);
    GpiSetLineType(hps, LINETYPE_DEFAULT);
}

void DrawTrace(
    HPS hps, const RECTL &rect, POINTL at, const std::vector<std::string> &lines, LONG backColor)
{
    GpiSetLineType(hps, LINETYPE_DEFAULT);
    GpiSetColor(hps, CrosshairColor(backColor));
    // The top and right edges of a rectangle lie outside it, hence the 1 taken off there.
    const POINTL crosshair[4] = {
        {at.x, rect.yBottom}, {at.x, rect.yTop - 1}, {rect.xLeft, at.y}, {rect.xRight - 1, at.y}};
    GpiMove(hps, &crosshair[0]);
    GpiLine(hps, &crosshair[1]);
    GpiMove(hps, &crosshair[2]);
    GpiLine(hps, &crosshair[3]);
    if (lines.empty())
        return;

    FONTMETRICS fm {};
    GpiQueryFontMetrics(hps, sizeof fm, &fm);
    std::size_t longest = 0;
    for (const std::string &line : lines)
        longest = std::max(longest, line.size());
    const LONG lineHeight = std::max<LONG>(fm.lMaxBaselineExt, 1);
    // An estimate from the average character width, with one extra unit per character as slack: 20
    // characters of 7 units give 20 * 8 + 8 = 168.
    const LONG width = static_cast<LONG>(longest) * (fm.lAveCharWidth + 1) + 8;
    const LONG height = static_cast<LONG>(lines.size()) * lineHeight + 6;
    // The y axis points up, so the box hangs down from 5 units below the top edge.
    const RECTL box {rect.xLeft + 5, rect.yTop - 5 - height, rect.xLeft + 5 + width, rect.yTop - 5};
    WinFillRect(hps, &box, CLR_WHITE);
    GpiSetColor(hps, CLR_BLACK);
    const POINTL frame[5] = {{box.xLeft, box.yBottom}, {box.xRight - 1, box.yBottom},
        {box.xRight - 1, box.yTop - 1}, {box.xLeft, box.yTop - 1}, {box.xLeft, box.yBottom}};
    GpiMove(hps, &frame[0]);
    for (int i = 1; i < 5; ++i)
        GpiLine(hps, &frame[i]);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Text is placed by its baseline, so the descender is added to the bottom of the line's
        // slot. The last slot ends 3 units above the bottom of the box, matching the gap at the
        // top.
        const POINTL start {
            box.xLeft + 4, box.yTop - 3 - static_cast<LONG>(i + 1) * lineHeight + fm.lMaxDescender};
        GpiCharStringAt(hps, &start, static_cast<LONG>(lines[i].size()), lines[i].c_str());
    }
}

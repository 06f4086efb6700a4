// Sampling of curves: functions of x and their families, parametric pairs, central differences.
#include "plot/curves.h"

#include "definition/definition.h"
#include "parser/parser.h"
#include "platform/stringtable.h"
#include "platform/workers.h"
#include "plot/errorbox.h"
#include "plot/pool.h"
#include "plot/samplekernels.h"
#include "plot/settings.h"
#include "resources/strings.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstddef>
#include <functional>
#include <string>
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

} // namespace

// The samples of one curve and its derivatives as arrays, reused from curve to curve.
class TSampleArrays {
public:
    std::size_t Size() const { return n_; }
    void Clear() { n_ = 0; }

    // Room for n more samples after the ones so far: where the sampling writes them before it
    // counts them with Commit.
    struct TRow {
        double *X, *Y, *T;
        std::uint8_t *Err, *Pos;
    };
    TRow Room(std::size_t n)
    {
        if (n_ + n > x_.size())
            Grow(n_ + n);
        return {x_.data() + n_, y_.data() + n_, t_.data() + n_, err_.data() + n_, pos_.data() + n_};
    }
    void Commit(std::size_t n) { n_ += n; }

    // Appends one sample.
    void Add(double x, double y, std::uint8_t err, std::uint8_t pos, double t)
    {
        const TRow r = Room(1);
        *r.X = x;
        *r.Y = y;
        *r.Err = err;
        *r.Pos = pos;
        *r.T = t;
        Commit(1);
    }

    // Lets go of the memory of a very long run.
    void Trim()
    {
        if (x_.size() > kKept)
            *this = TSampleArrays();
    }

    // Derivatives 1 to levels of the samples; derivative k has DerivSize(k) points, point i
    // belonging to sample i + k.
    void Differentiate(int levels)
    {
        curves_[1] = curves_[2] = curves_[3] = nullptr;
        Derivatives(levels, 0.0);
    }

    std::size_t DerivSize(int k) const { return DerivSizeOf(n_, k); }
    // The points of derivative k of n samples.
    static std::size_t DerivSizeOf(std::size_t n, int k)
    {
        return n > 2 * std::size_t(k) ? n - 2 * std::size_t(k) : 0;
    }
    // The samples from the first.
    TRow Rows() { return {x_.data(), y_.data(), t_.data(), err_.data(), pos_.data()}; }

    // Fills c with the samples; T from the samples (perPoint) or t.
    void FillSamples(TCurve *c, bool perPoint, double t) const
    {
        samplekernels::FillCurve(c, n_, x_.data(), y_.data(), err_.data(), pos_.data(),
            perPoint ? t_.data() : &t, perPoint);
    }

    // Fills c with derivative k (1 to 3); T from the samples (perPoint) or t. Too few samples
    // leave c empty; the arrays are then not touched, as they may have no memory yet.
    void FillDerivative(TCurve *c, int k, bool perPoint, double t) const
    {
        if (DerivSize(k) == 0) {
            c->First = nullptr;
            return;
        }
        samplekernels::FillCurve(c, DerivSize(k), x_.data() + k, dy_[k - 1].data(),
            derr_[k - 1].data(), dpos_[k - 1].data(), perPoint ? t_.data() + k : &t, perPoint);
    }

    // The samples and their derivatives written later, perhaps on another thread: PlanMember
    // takes the pool slots now, in the order FillSamples and Differentiate take them, and
    // WritePlanned writes and links the points. Until then the curves stay empty.
    void PlanMember(TCurve *c, double t, int levels, TCurve *const *out)
    {
        for (std::vector<TSlice> &r : planned_)
            r.clear();
        plannedT_ = t;
        plannedLevels_ = n_ < 3 ? 0 : levels;
        curves_[0] = c;
        TakeSlots(n_, planned_[0]);
        for (int k = 1; k <= 3; ++k) {
            const bool shown = k <= plannedLevels_ && out && out[k - 1] && DerivSize(k) != 0;
            curves_[k] = shown ? out[k - 1] : nullptr;
            if (shown)
                TakeSlots(DerivSize(k), planned_[k]);
        }
    }
    void WritePlanned()
    {
        const double t = plannedT_;
        std::size_t i = 0;
        for (const TSlice &r : planned_[0]) {
            samplekernels::WritePoints(r.First, r.Count, x_.data() + i, y_.data() + i,
                err_.data() + i, pos_.data() + i, &t, false);
            i += r.Count;
        }
        Link(curves_[0], planned_[0]);
        Derivatives(plannedLevels_, t);
    }

private:
    static constexpr std::size_t kKept = 65536;

    // Consecutive pool slots for Count points from First.
    struct TSlice {
        TWorldPoint *First;
        std::size_t Count;
    };
    static void TakeSlots(std::size_t n, std::vector<TSlice> &slices)
    {
        for (std::size_t i = 0; i < n;) {
            std::size_t got = 0;
            TWorldPoint *run = plotpool::NewWorldRun(n - i, got);
            slices.push_back({run, got});
            i += got;
        }
    }
    // c gets the written slices as its points.
    static void Link(TCurve *c, const std::vector<TSlice> &slices)
    {
        for (std::size_t i = 0; i < slices.size(); ++i)
            slices[i].First[slices[i].Count - 1].Next =
                i + 1 < slices.size() ? slices[i + 1].First : nullptr;
        c->First = slices.empty() ? nullptr : slices[0].First;
    }
    // Derivatives 1 to levels; derivative k is written into the slices planned for it where
    // curves_[k] is a curve (each point's T being t), and linked to it.
    void Derivatives(int levels, double t)
    {
        if (n_ < 3 || levels == 0)
            return;
        den_.resize(n_ - 2);
        for (std::size_t i = 0; i + 2 < n_; ++i)
            den_[i] = x_[i + 2] - x_[i];
        const double *srcY = y_.data();
        const std::uint8_t *srcErr = err_.data();
        const std::uint8_t *srcPos = pos_.data();
        for (int k = 1; k <= levels && DerivSize(k) != 0; ++k) {
            std::vector<double> &dy = dy_[k - 1];
            std::vector<std::uint8_t> &de = derr_[k - 1];
            std::vector<std::uint8_t> &dp = dpos_[k - 1];
            if (dy.size() < DerivSize(k)) {
                dy.resize(x_.size());
                de.resize(x_.size());
                dp.resize(x_.size());
            }
            // The divisors of derivative k start k - 1 places in.
            const double *den = den_.data() + (k - 1);
            if (curves_[k]) {
                // A run per chunk, each computed and written in one pass.
                std::size_t i = 0;
                for (const TSlice &r : planned_[k]) {
                    samplekernels::CentralDifferencePoints(r.First, r.Count, srcY + i, srcErr + i,
                        srcPos + i, den + i, x_.data() + k + i, t, dy.data() + i, de.data() + i,
                        dp.data() + i);
                    i += r.Count;
                }
                Link(curves_[k], planned_[k]);
            } else {
                samplekernels::CentralDifferences(
                    DerivSize(k) + 2, srcY, srcErr, srcPos, den, dy.data(), de.data(), dp.data());
            }
            srcY = dy.data();
            srcErr = de.data();
            srcPos = dp.data();
        }
    }

    // Room for at least n samples.
    void Grow(std::size_t n)
    {
        std::size_t size = x_.empty() ? 2048 : 2 * x_.size();
        while (size < n)
            size *= 2;
        x_.resize(size);
        y_.resize(size);
        t_.resize(size);
        err_.resize(size);
        pos_.resize(size);
    }

    std::size_t n_ = 0;
    std::vector<double> x_, y_, t_;
    std::vector<std::uint8_t> err_, pos_;
    std::vector<double> den_; // x[i + 2] - x[i]
    std::vector<double> dy_[3];
    std::vector<std::uint8_t> derr_[3], dpos_[3];
    // What PlanMember took: the slices of the member and of each derivative shown.
    std::vector<TSlice> planned_[4];
    TCurve *curves_[4] = {nullptr, nullptr, nullptr, nullptr};
    double plannedT_ = 0;
    int plannedLevels_ = 0;
};

// The sample arrays of a run, kept from run to run: the first for a parametric curve and the
// first member, and one for each further member of a batch, whose points are written together.
// Two batches take turns: while the points of one are written, the next one is sampled.
class TSampleBatch {
public:
    // Members sampled before their points are written, on as many threads as there are.
    static constexpr std::size_t kMembers = 16;

    TSampleBatch() : slots_(2 * kMembers) { }
    // Slot i (below 2 * kMembers); its place never changes.
    TSampleArrays &Slot(std::size_t i) { return slots_[i]; }
    void Trim()
    {
        for (TSampleArrays &s : slots_)
            s.Trim();
    }

private:
    std::vector<TSampleArrays> slots_;
};

namespace {

// (hi - lo) / n, also for a range wider than the largest double, whose width overflows.
double RangeStep(double lo, double hi, double n)
{
    const double width = hi - lo;
    return std::isinf(width) ? hi / n - lo / n : width / n;
}

// The samples per member a run takes for the number asked for.
std::int32_t ClampedSamples(std::int32_t samples)
{
    return std::clamp<std::int32_t>(samples, PLOT_SAMPLES_MIN, PLOT_SAMPLES_MAX);
}

// Points a run will need at least, estimated from the ranges before anything is sampled; only an
// estimate that certainly exceeds the budget stops a run early.
double EstimatedPoints(
    std::uint8_t mode, std::int32_t samples, const TFunctionDefinition &d, std::uint8_t derivFlags)
{
    const double steps = std::floor(RangeStep(d.TMin, d.TMax, d.TStep));
    if (mode == MODE_PARAMETRIC)
        return steps; // a parametric run has steps + 1 or more samples
    const double members = d.HasFamilyParameter ? steps : 1.0; // steps + 1 or steps members
    double perMember = samples - 1.0;                          // samples - 1 or samples points
    if (derivFlags != 0)
        perMember += samples - 3.0;
    if (derivFlags & (DERIV_F2 | DERIV_F3))
        perMember += samples - 5.0;
    if (derivFlags & DERIV_F3)
        perMember += samples - 7.0;
    return members * perMember;
}

// The points a run may still allocate. Once a request does not fit, the run is out of points
// for good. A plain value, so that a sampling loop can keep a copy in registers.
class TPointBudget {
public:
    // Takes n points; false, with nothing taken, when fewer are left.
    bool Take(long n)
    {
        if (n > left_) {
            out_ = true;
            return false;
        }
        left_ -= n;
        return true;
    }
    void Exhaust() { out_ = true; }
    bool Out() const { return out_; }
    long Left() const { return left_; }

private:
    long left_ = PLOT_POINT_BUDGET;
    bool out_ = false;
};

// The chains a run builds: the members (or the parametric curve), then the f', f'' and f'''
// curves, each group a chain of its own until Join links them in that order.
class TCurveChains {
public:
    enum : int { Members = 0 }; // group k (1 to 3) holds derivative k

    TCurveChains() = default;
    TCurveChains(const TCurveChains &) = delete;
    TCurveChains &operator=(const TCurveChains &) = delete;
    ~TCurveChains()
    {
        for (TCurve *g : groups_)
            FreeCurves(g);
    }

    // A new empty curve at the end of group g.
    TCurve *Append(int g, std::int32_t color) { return AppendCurve(tails_[g], color); }

    // The groups as one list, in group order; the chains are empty afterwards.
    TCurveList Join()
    {
        TCurve *head = nullptr;
        TCurve **tail = &head;
        for (int g = 0; g < 4; ++g) {
            if (groups_[g]) {
                *tail = groups_[g];
                tail = tails_[g];
                groups_[g] = nullptr;
                tails_[g] = &groups_[g];
            }
        }
        return TCurveList(head);
    }

private:
    TCurve *groups_[4] = {nullptr, nullptr, nullptr, nullptr};
    TCurve **tails_[4] = {&groups_[0], &groups_[1], &groups_[2], &groups_[3]};
};

// INITFUNCTION of text; when it fails, an error box "Fehler" with the ERRORTEXT of the code, and
// fail receives the code.
bool PrepareText(const std::string &text, std::int32_t &handle, std::uint8_t &fail)
{
    const std::uint8_t code = INITFUNCTION(text, handle);
    if (code == 0)
        return true;
    PlotErrorBox(ERRORTEXT(code), IDS_ERROR);
    fail = code;
    return false;
}

// Derivative levels a member needs: f'' is computed from f' and f''' from f'', also when the
// lower one is not shown.
int DerivativeLevels(std::uint8_t derivFlags)
{
    return (derivFlags & DERIV_F3) ? 3
        : (derivFlags & DERIV_F2)  ? 2
        : (derivFlags & DERIV_F1)  ? 1
                                   : 0;
}

// One ComputeCurves run: its steps and what they share.
class TRun {
public:
    TRun(const TFunctionDefinition &d, std::uint8_t derivFlags, TSampleBatch &batch)
        : d_(d), derivFlags_(derivFlags), batch_(batch), s_(batch.Slot(0))
    {
    }
    TRun(const TRun &) = delete;
    TRun &operator=(const TRun &) = delete;
    // Members still to be written are written, so that every curve of the chains is whole.
    ~TRun() { WriteMembers(true); }

    // The points the run would need certainly exceed the budget: it stops before sampling.
    void Exhaust() { budget_.Exhaust(); }

    // The parametric curve (x(t), y(t)): t from TMin in steps of TStep while below TMax + TStep,
    // or up to the first evaluation that stops the sampling. A block of t values at a time: x(t)
    // at each of them, then y(t) at those where x(t) succeeded, as the point by point evaluation
    // has it.
    void SampleParametric()
    {
        std::int32_t hx = 0, hy = 0;
        // Both texts, so that each failing one shows its box.
        const bool xParsed = PrepareText(d_.FunctionText, hx, fail_);
        const bool yParsed = PrepareText(d_.YFunctionText, hy, fail_);
        if (!xParsed || !yParsed)
            return;
        TCurve *c = chains_.Append(TCurveChains::Members, PlotSettings.FamilyColor1);
        std::uint8_t last = 0;
        double t = d_.TMin;
        DEFINEVAR('T', t);
        const double end = d_.TMax + d_.TStep;
        double yT[BLOCKSIZE], y[BLOCKSIZE];
        std::uint8_t yErr[BLOCKSIZE], yPos[BLOCKSIZE];
        for (bool more = true; more;) {
            const std::size_t room = BlockRoom();
            if (room == 0)
                break;
            const TSampleArrays::TRow r = s_.Room(room);
            std::size_t k = 0;
            do {
                r.T[k++] = t;
                t += d_.TStep;
            } while (k < room && !(t >= end));
            more = !(t >= end);
            const std::size_t nx = RENDERBLOCK(hx, 'T', r.T, k, r.X, r.Err, r.Pos);
            std::size_t m = 0;
            for (std::size_t i = 0; i < nx; ++i)
                if (r.Err[i] == 0)
                    yT[m++] = r.T[i];
            RENDERBLOCK(hy, 'T', yT, m, y, yErr, yPos);
            // Where x(t) failed, its fault and y = 0; else y(t), which ends the curve after a
            // code outside POINTERRORS (at the latest there, at the point where x(t) did).
            std::size_t n = 0;
            for (std::size_t j = 0; n < nx;) {
                if (r.Err[n] == 0) {
                    r.Y[n] = y[j];
                    r.Err[n] = yErr[j];
                    r.Pos[n] = yPos[j];
                    ++j;
                } else {
                    r.Y[n] = 0.0;
                }
                last = r.Err[n++];
                if (!IsPointError(last))
                    break;
            }
            s_.Commit(n);
            budget_.Take(static_cast<long>(n));
            // A stop ends the curve wherever it falls, also on a block's last point.
            if (n < k || !IsPointError(last))
                more = false;
        }
        last_ = last;
        s_.FillSamples(c, true, 0.0);
    }

    // The members of the family, t from TMin in steps of TStep up to TMax, each followed by its
    // derivatives; a function without the parameter is one member at TMax.
    void SampleFamily(std::int32_t samples)
    {
        std::int32_t h = 0;
        if (!PrepareText(d_.FunctionText, h, fail_))
            return;
        const double dx = RangeStep(d_.XMin, d_.XMax, samples - 1);
        DEFINEVAR('X', 0.0);
        DEFINEVAR('T', 0.0);
        const std::int32_t colors[5] = {PlotSettings.FamilyColor1, PlotSettings.FamilyColor2,
            PlotSettings.FamilyColor3, PlotSettings.FamilyColor4, PlotSettings.FamilyColorRest};
        if (SampleFamilyTogether(h, samples, dx, colors))
            return;
        double t = d_.HasFamilyParameter ? d_.TMin : d_.TMax;
        int member = 0;
        do {
            if (member < 5)
                ++member;
            TSampleArrays &s = batch_.Slot(half_ * TSampleBatch::kMembers + pending_);
            TCurve *c = SampleMember(s, h, t, dx, colors[member - 1]);
            // A member with more samples than asked for is one whose steps stopped moving x.
            if (budget_.Out() && s.Size() > static_cast<std::size_t>(samples) + 1)
                xTooNarrow_ = true;
            TCurve *out[3] = {nullptr, nullptr, nullptr};
            const int levels = budget_.Out() ? 0 : AddDerivatives(s, out);
            s.PlanMember(c, t, levels, out);
            pendingPoints_ += s.Size() * static_cast<std::size_t>(1 + levels);
            if (++pending_ == TSampleBatch::kMembers)
                WriteMembers(false);
            t += d_.TStep;
            // Without a family parameter the function is sampled once, also when TMax is so
            // large that adding TStep leaves it unchanged.
        } while (!budget_.Out() && d_.HasFamilyParameter && t <= d_.TMax);
        WriteMembers(true);
    }

    // The family as SampleFamily samples it, its members evaluated on the kept threads, when that
    // gives the same curves: the function is compiled code (which never stops a member), the
    // threads are there, and the points of every member fit the budget (which then never runs
    // out, so each member has every x). Otherwise false, with nothing done.
    bool SampleFamilyTogether(
        std::int32_t h, std::int32_t samples, double dx, const std::int32_t (&colors)[5])
    {
        if (pm::WorkerThreads() < 2 || !BLOCKCOMPILED(h, 'X'))
            return false;
        // Every member's abscissae, formed as SampleMember forms them.
        std::vector<double> &xs = xs_;
        xs.clear();
        const double xMax = d_.XMax;
        double x = d_.XMin;
        do {
            if (xs.size() > static_cast<std::size_t>(samples) + 1)
                return false; // the steps do not move x: left to the budget
            xs.push_back(x);
            x += dx;
        } while (!(x > xMax));
        const std::size_t n = xs.size();
        const int levels = DerivativeLevels(derivFlags_);
        long perMember = static_cast<long>(n);
        for (int k = 1; k <= levels; ++k)
            perMember += static_cast<long>(TSampleArrays::DerivSizeOf(n, k));
        // The members' parameters, while their points fit the budget.
        std::vector<double> &ts = ts_;
        ts.clear();
        long points = 0;
        double t = d_.HasFamilyParameter ? d_.TMin : d_.TMax;
        do {
            points += perMember;
            if (points > budget_.Left())
                return false;
            ts.push_back(t);
            t += d_.TStep;
        } while (d_.HasFamilyParameter && t <= d_.TMax);

        constexpr std::size_t kTogether = 2 * TSampleBatch::kMembers;
        std::atomic<std::size_t> next {0};
        std::size_t first = 0, count = 0;
        TSampleBatch &batch = batch_;
        const std::function<void(int)> work = [&](int) {
            for (std::size_t i; (i = next.fetch_add(1)) < count;) {
                TSampleArrays &s = batch.Slot(i);
                const TSampleArrays::TRow r = s.Rows();
                RENDERBLOCKAT(h, 'X', r.X, n, 'T', ts[first + i], r.Y, r.Err, r.Pos);
                s.WritePlanned();
            }
        };
        int member = 0;
        for (first = 0; first < ts.size(); first += count) {
            count = std::min(kTogether, ts.size() - first);
            // Curves, budget and pool slots in member order, as one member after another takes
            // them; then the members' values and points on the threads.
            for (std::size_t i = 0; i < count; ++i) {
                if (member < 5)
                    ++member;
                TSampleArrays &s = batch.Slot(i);
                TCurve *c = chains_.Append(TCurveChains::Members, colors[member - 1]);
                s.Clear();
                const TSampleArrays::TRow r = s.Room(n);
                std::copy(xs.begin(), xs.end(), r.X);
                s.Commit(n);
                budget_.Take(static_cast<long>(n));
                TCurve *out[3] = {nullptr, nullptr, nullptr};
                s.PlanMember(c, ts[first + i], AddDerivatives(s, out), out);
            }
            next = 0;
            pm::RunTogether(std::min(pm::WorkerThreads(), static_cast<int>(count)), work);
        }
        last_ = batch.Slot(count - 1).Rows().Err[n - 1];
        return true;
    }

    // The curves sampled, joined into one list.
    TCurveList Curves() { return chains_.Join(); }

    // How the run ended: Code 0 for a run that succeeded, else the code it failed with: the
    // budget's, the code of the text that did not parse, or that of the evaluation that stopped
    // the sampling. Shown tells that its box has been shown already, as a text that did not
    // parse shows its box while it is read; the other failures are for the caller to show.
    struct TOutcome {
        std::uint8_t Code;
        bool Shown;
    };
    TOutcome Outcome() const
    {
        if (budget_.Out())
            return {xTooNarrow_ ? PLOT_ERR_X_RANGE_TOO_NARROW : PLOT_ERR_TOO_MANY_POINTS, false};
        if (fail_ != 0)
            return {fail_, true};
        if (!IsPointError(last_))
            return {last_, false};
        return {0, false};
    }

private:
    // One member at parameter t: x from XMin in steps of dx up to XMax, or up to the first
    // evaluation that stops the sampling, a block of x values at a time.
    TCurve *SampleMember(TSampleArrays &s, std::int32_t h, double t, double dx, std::int32_t color)
    {
        SETVAR('T', t);
        TCurve *c = chains_.Append(TCurveChains::Members, color);
        s.Clear();
        std::uint8_t last = 0;
        const double xMax = d_.XMax;
        double x = d_.XMin;
        for (bool more = true; more;) {
            const std::size_t room = BlockRoom();
            if (room == 0)
                break;
            const TSampleArrays::TRow r = s.Room(room);
            // The abscissae by repeated addition, as the point by point loop forms them.
            std::size_t k = 0;
            do {
                r.X[k++] = x;
                x += dx;
            } while (k < room && !(x > xMax));
            more = !(x > xMax);
            const std::size_t n = RENDERBLOCK(h, 'X', r.X, k, r.Y, r.Err, r.Pos);
            s.Commit(n);
            budget_.Take(static_cast<long>(n));
            last = r.Err[n - 1];
            // A stop ends the member wherever it falls, also on a block's last point.
            if (n < k || !IsPointError(last))
                more = false;
        }
        last_ = last;
        return c;
    }

    // How many samples the next block may have: BLOCKSIZE, or fewer when the budget has fewer
    // left; none when it has run out, which ends the run.
    std::size_t BlockRoom()
    {
        const long left = budget_.Left();
        if (left == 0)
            budget_.Take(1);
        return static_cast<std::size_t>(std::min<long>(left, static_cast<long>(BLOCKSIZE)));
    }

    // The curves of the derivatives of the member just sampled into s, in out; returns the levels
    // to compute (none when the budget runs out). A level that is not shown but needed for a
    // higher one counts against the budget as well.
    int AddDerivatives(const TSampleArrays &s, TCurve **out)
    {
        const int levels = DerivativeLevels(derivFlags_);
        for (int k = 1; k <= levels; ++k)
            if (!budget_.Take(static_cast<long>(s.DerivSize(k))))
                return 0;
        const std::int32_t colors[3] = {
            PlotSettings.DerivColor1, PlotSettings.DerivColor2, PlotSettings.DerivColor3};
        for (int k = 1; k <= levels; ++k)
            if (derivFlags_ & DerivBit(k))
                out[k - 1] = chains_.Append(k, colors[k - 1]);
        return levels;
    }

    // Writes the points of the members sampled since the last call, each member's on one
    // thread. Unless it is the last call, a large batch is written on the kept threads while the
    // caller goes on to sample the next one; the last call returns when every point is written.
    void WriteMembers(bool last)
    {
        // Fewer points are written here: waking the threads would cost more than they save.
        constexpr std::size_t kPointsForThreads = 16384;
        // The batch before is written, and its arrays free for the next one.
        writing_.Wait();
        const std::size_t n = pending_;
        const std::size_t first = half_ * TSampleBatch::kMembers;
        const int threads = pendingPoints_ >= kPointsForThreads
            ? std::min(pm::WorkerThreads(), static_cast<int>(n))
            : 1;
        pending_ = 0;
        pendingPoints_ = 0;
        half_ ^= 1;
        next_ = 0;
        TSampleBatch &batch = batch_;
        std::atomic<std::size_t> &next = next_;
        write_ = [&batch, &next, first, n](int) {
            for (std::size_t i; (i = next.fetch_add(1)) < n;)
                batch.Slot(first + i).WritePlanned();
        };
        if (!last && threads > 1)
            writing_.Start(std::min(threads, pm::kMostWorkers - 1), write_);
        else
            pm::RunTogether(threads, write_);
    }

    const TFunctionDefinition &d_;
    const std::uint8_t derivFlags_;
    TSampleBatch &batch_;
    TSampleArrays &s_;                  // the parametric curve's samples
    std::size_t half_ = 0;              // the batch being sampled
    std::size_t pending_ = 0;           // its members sampled so far
    std::size_t pendingPoints_ = 0;     // and the points they will have, about
    std::atomic<std::size_t> next_ {0}; // the next member write_ takes
    std::function<void(int)> write_;    // the writing of a batch
    std::vector<double> xs_, ts_;       // SampleFamilyTogether's abscissae and parameters
    pm::TBackgroundWork writing_;       // that of the batch before, while one is sampled
    TPointBudget budget_;
    TCurveChains chains_;
    std::uint8_t fail_ = 0;   // code of the last text that did not parse
    std::uint8_t last_ = 0;   // code of the last evaluation
    bool xTooNarrow_ = false; // the budget ran out in a member whose steps stopped moving x
};

} // namespace

bool ExceedsPointBudget(const TFunctionDefinition &def, std::uint8_t mode, std::int32_t samples,
    std::uint8_t derivFlags)
{
    return EstimatedPoints(mode, ClampedSamples(samples), def, derivFlags) >
        static_cast<double>(PLOT_POINT_BUDGET);
}

std::string SampleErrorText(const TWorldPoint &p) { return ERRORTEXTAT(p.Err, p.Pos); }

std::string ComputeErrorText(std::uint8_t code)
{
    if (code == PLOT_ERR_TOO_MANY_POINTS)
        return pm::LoadString(IDS_TOO_MANY_POINTS);
    if (code == PLOT_ERR_X_RANGE_TOO_NARROW)
        return pm::LoadString(IDS_TOO_MANY_POINTS_X);
    return ERRORTEXT(code);
}

TPlotEngine::TPlotEngine() : RunSamples(std::make_unique<TSampleBatch>()) { FillStyleTables(); }

TPlotEngine::~TPlotEngine() = default;

bool TPlotEngine::ComputeCurves(const TFunctionDefinition &Def, std::uint8_t Mode,
    std::int32_t Samples, TCurveList &Curves, std::uint8_t *failCode)
{
    Curves.reset();
    Samples = ClampedSamples(Samples);
    TSampleBatch &s = *RunSamples;
    s.Slot(0).Clear();
    TRun run(Def, DerivFlags, s);
    if (ExceedsPointBudget(Def, Mode, Samples, DerivFlags))
        run.Exhaust();
    else if (Mode == MODE_PARAMETRIC)
        run.SampleParametric();
    else
        run.SampleFamily(Samples);
    s.Trim();
    TCurveList curves = run.Curves();
    const TRun::TOutcome outcome = run.Outcome();
    // A text that did not parse has shown its box as it was read; any other failure shows its
    // box here, before the engine is reset.
    if (outcome.Code != 0 && !outcome.Shown)
        PlotErrorBox(ComputeErrorText(outcome.Code), IDS_CALC_ERROR);
    const std::uint8_t fail = outcome.Code;
    RESETPARSER();
    if (fail == 0)
        Curves = std::move(curves);
    if (failCode)
        *failCode = fail;
    return fail == 0;
}

void TPlotEngine::Differentiate(std::int32_t Color, TCurveList &Result, const TCurve *Source)
{
    TCurveChains out;
    TSampleArrays s;
    for (const TCurve *c = Source; c; c = c->Next) {
        TCurve *d = out.Append(TCurveChains::Members, Color);
        s.Clear();
        for (const TWorldPoint *p = c->First; p; p = p->Next)
            s.Add(p->X, p->Y, p->Err, p->Pos, p->T);
        s.Differentiate(1);
        s.FillDerivative(d, 1, true, 0.0);
    }
    Result = out.Join();
}

void FreeCurves(TCurve *curves) noexcept
{
    while (curves) {
        plotpool::FreeWorldChain(curves->First);
        TCurve *next = curves->Next;
        delete curves;
        curves = next;
    }
}

#pragma once
// Common set-up of the plot tests: the program's defaults, both definitions installed, a scripted
// desktop that records message boxes, and the plot object.
#include "definition/definition.h"
#include "platform/pm.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/settings.h"

#include <gtest/gtest.h>

#include <vector>

class PlotTest : public ::testing::Test {
protected:
    PlotTest() : scope_(backend_)
    {
        SetDefaultPlotSettings();
        InstallDefinitions(&standard_, &param_);
        PlotEngine = &engine_;
    }
    ~PlotTest() override { PlotEngine = nullptr; }

    // Curves of the definition of the mode; fails the test when the run fails. The list lives
    // as long as the test.
    TCurve *Compute(std::uint8_t mode, int samples)
    {
        TCurveList c;
        EXPECT_TRUE(engine_.ComputeCurves(mode == 2 ? param_ : standard_, mode, samples, c));
        return Keep(std::move(c));
    }
    TCurve *Keep(TCurveList c)
    {
        lists_.push_back(std::move(c));
        return lists_.back().get();
    }
    // The central differences of source, kept like Compute's lists.
    TCurve *Derive(const TCurve *source)
    {
        TCurveList d;
        engine_.Differentiate(-1, d, source);
        return Keep(std::move(d));
    }

    static std::vector<int> Lengths(const TCurve *c)
    {
        std::vector<int> out;
        for (; c; c = c->Next) {
            int n = 0;
            for (const TWorldPoint *p = c->First; p; p = p->Next)
                ++n;
            out.push_back(n);
        }
        return out;
    }
    static std::vector<std::int32_t> Colors(const TCurve *c)
    {
        std::vector<std::int32_t> out;
        for (; c; c = c->Next)
            out.push_back(c->Color);
        return out;
    }

    pm::ScriptedBackend backend_;
    pm::ScopedBackend scope_;
    TFunctionDefinition standard_ {MODE_STANDARD};
    TFunctionDefinition param_ {MODE_PARAMETRIC};
    TPlotEngine engine_;
    std::vector<TCurveList> lists_;
};

// A curve list built from (x, y, err, t, pos) rows; kNextCurve starts a new curve.
struct Row {
    double x, y;
    int err;
    double t;
    int pos = 0;
};
inline constexpr Row kNextCurve {0, 0, 255, 0};
inline TCurveList BuildList(const std::vector<Row> &rows, std::int32_t color = CLR_GREEN)
{
    TCurveList head(new TCurve {nullptr, color, nullptr});
    TCurve *cur = head.get();
    TWorldPoint *last = nullptr;
    for (const Row &r : rows) {
        if (r.err == 255) {
            cur = cur->Next = new TCurve {nullptr, color, nullptr};
            last = nullptr;
            continue;
        }
        TWorldPoint *p = new TWorldPoint {r.x, r.y, static_cast<std::uint8_t>(r.err), r.t, nullptr,
            static_cast<std::uint8_t>(r.pos)};
        (last ? last->Next : cur->First) = p;
        last = p;
    }
    return head;
}

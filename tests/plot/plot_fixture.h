#pragma once
// Common set-up of the plot tests: the program's defaults, both definitions installed, a scripted
// desktop that records message boxes, and the plot object.
#include "definition/definition.h"
#include "platform/pm.h"
#include "platform/scripted_backend.h"
#include "plot/curves.h"
#include "plot/pool.h"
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

    // Curves of the current definition; fails the test when the run fails.
    TCurve *Compute(std::uint8_t mode, int samples)
    {
        TCurve *c = nullptr;
        EXPECT_TRUE(engine_.ComputeCurves(mode, samples, c));
        lists_.push_back(c);
        return c;
    }
    TCurve *Keep(TCurve *c)
    {
        lists_.push_back(c);
        return c;
    }
    void TearDown() override
    {
        for (TCurve *c : lists_)
            engine_.FreeCurves(c);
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
    TFunctionDefinition standard_ {1};
    TFunctionDefinition param_ {2};
    TPlotEngine engine_;
    std::vector<TCurve *> lists_;
};

// A curve list built from (x, y, err, t) rows; kNextCurve starts a new curve.
struct Row {
    double x, y;
    int err;
    double t;
};
inline constexpr Row kNextCurve {0, 0, 255, 0};
inline TCurve *BuildList(const std::vector<Row> &rows, std::int32_t color = CLR_GREEN)
{
    TCurve *head = new TCurve {nullptr, color, nullptr};
    TCurve *cur = head;
    TWorldPoint *last = nullptr;
    for (const Row &r : rows) {
        if (r.err == 255) {
            cur = cur->Next = new TCurve {nullptr, color, nullptr};
            last = nullptr;
            continue;
        }
        TWorldPoint *p = NewWorldPoint();
        *p = TWorldPoint {r.x, r.y, static_cast<std::uint8_t>(r.err), r.t, nullptr};
        (last ? last->Next : cur->First) = p;
        last = p;
    }
    return head;
}

#pragma once
// The engine's evaluation paths side by side, for the engine's tests and its fuzz target: the tree
// walk (RenderTree), RENDERFUNCTION (the compiled program where it runs, else the walk) and
// RENDERBLOCK over rows of points, at every instruction width. The comparisons return "" when the
// paths agree and a description of the first difference otherwise; no test framework needed.
//
// Values agree when they are the same bits, or both not a number: the sign and payload of a NaN
// are whatever the processor's operation order leaves, and every caller tests for NaN as such.
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser.h"
#include "parser/program.h"
#include "parser/tree.h"

namespace engine_paths {

// What one evaluation leaves: its value, code, ERRORPOS and ERRORNAME.
struct Outcome {
    double value = 0.0;
    std::uint8_t code = 0, pos = 0;
    std::string name;
};

inline bool SameValue(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        return std::isnan(a) && std::isnan(b);
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline bool Same(const Outcome &a, const Outcome &b)
{
    return a.code == b.code && a.pos == b.pos && a.name == b.name && SameValue(a.value, b.value);
}

inline std::string Describe(const Outcome &o)
{
    char value[32];
    std::snprintf(value, sizeof value, "%.17g", o.value);
    return std::string(value) + " code " + std::to_string(o.code) + " pos " +
        std::to_string(o.pos) + (o.name.empty() ? "" : " name " + o.name);
}

inline std::string Differs(const Outcome &got, const Outcome &want)
{
    return Describe(got) + " instead of " + Describe(want);
}

// The walk at the current variable values, from ERRORCODE 0 and no position or name.
inline Outcome Walk(std::int32_t handle)
{
    ERRORPOS = 0;
    ERRORNAME.clear();
    ERRORCODE = ERR_NONE;
    const double value = RenderTree(FINDFUNCTION(handle));
    return {value, ERRORCODE, ERRORPOS, ERRORNAME};
}

// RENDERFUNCTION at the current variable values, from no position or name.
inline Outcome Render(std::int32_t handle)
{
    ERRORPOS = 0;
    ERRORNAME.clear();
    const double value = RENDERFUNCTION(handle);
    return {value, LASTERROR(), ERRORPOS, ERRORNAME};
}

// A point's outcome as RENDERBLOCK reports it: the position only for a failing code of
// POINTERRORS, no name.
inline Outcome AsPoint(Outcome o)
{
    if (o.code == ERR_NONE || !IsPointError(o.code))
        o.pos = 0;
    o.name.clear();
    return o;
}

// RENDERFUNCTION of a listed function against the walk at the current variable values. Its code
// is a point's or a missing variable's, and a failure's value is 0.0.
inline std::string CompareRenderWithWalk(std::int32_t handle)
{
    const Outcome render = Render(handle);
    if (render.code != ERR_NONE && !IsPointError(render.code) &&
        render.code != ERR_VARIABLE_NOT_FOUND)
        return "RENDERFUNCTION gives code " + std::to_string(render.code);
    if (render.code != ERR_NONE && render.value != 0.0)
        return "RENDERFUNCTION fails with a value other than 0: " + Describe(render);
    const Outcome walk = Walk(handle);
    return Same(render, walk) ? "" : "RENDERFUNCTION gives " + Differs(render, walk);
}

// RENDERBLOCK of var over values in calls of at most block points, going on after each call that
// evaluated all its points with a code of POINTERRORS: each point evaluated and the error state
// (value 0.0) the calls leave.
struct BlockRun {
    std::vector<Outcome> points;
    Outcome state;
    std::string fault; // a count RENDERBLOCK must not return
};

inline BlockRun RenderBlocks(
    std::int32_t handle, char var, const std::vector<double> &values, std::size_t block)
{
    const std::size_t n = values.size();
    std::vector<double> results(n, -1.0);
    std::vector<std::uint8_t> codes(n, 255), positions(n, 255);
    ERRORPOS = 0;
    ERRORNAME.clear();
    BlockRun run;
    std::size_t count = 0;
    while (count < n) {
        const std::size_t ask = std::min(block, n - count);
        const std::size_t got = RENDERBLOCK(handle, var, values.data() + count, ask,
            results.data() + count, codes.data() + count, positions.data() + count);
        if (got < 1 || got > ask) {
            run.fault =
                "RENDERBLOCK of " + std::to_string(ask) + " points returns " + std::to_string(got);
            break;
        }
        count += got;
        if (got < ask || !IsPointError(codes[count - 1]))
            break;
    }
    for (std::size_t i = 0; i < count; ++i)
        run.points.push_back({results[i], codes[i], positions[i], ""});
    run.state = {0.0, LASTERROR(), ERRORPOS, ERRORNAME};
    return run;
}

// Block sizes and instruction widths compared, each width clamped to what the processor offers.
inline constexpr std::pair<std::size_t, TPROGRAM::TBLOCKWIDTH> BlockRuns[] = {
    {1, TPROGRAM::BLOCKPLAIN}, {7, TPROGRAM::BLOCKPLAIN}, {BLOCKSIZE, TPROGRAM::BLOCKPLAIN},
    {7, TPROGRAM::BLOCKAVX2}, {BLOCKSIZE, TPROGRAM::BLOCKAVX2}, {7, TPROGRAM::BLOCKAVX512},
    {BLOCKSIZE, TPROGRAM::BLOCKAVX512}};

// Sets the instruction width for as long as it lives.
class BlockWidth {
public:
    explicit BlockWidth(TPROGRAM::TBLOCKWIDTH width) : before_(TPROGRAM::SETBLOCKWIDTH(width)) { }
    ~BlockWidth() { TPROGRAM::SETBLOCKWIDTH(before_); }
    BlockWidth(const BlockWidth &) = delete;
    BlockWidth &operator=(const BlockWidth &) = delete;

private:
    TPROGRAM::TBLOCKWIDTH before_;
};

// RENDERBLOCK of var over values, in the block sizes and widths of BlockRuns, against the walk at
// every point and, for the number of points and the error state, against SETVAR and
// RENDERFUNCTION point after point as a sampling loop calls them.
inline std::string CompareBlocksWithWalk(
    std::int32_t handle, char var, const std::vector<double> &values)
{
    ERRORPOS = 0;
    ERRORNAME.clear();
    std::size_t scalarCount = 0;
    while (scalarCount < values.size()) {
        SETVAR(var, values[scalarCount++]);
        RENDERFUNCTION(handle);
        if (!IsPointError(LASTERROR()))
            break;
    }
    const Outcome scalarState {0.0, LASTERROR(), ERRORPOS, ERRORNAME};
    std::vector<Outcome> walk;
    for (std::size_t i = 0; i < scalarCount; ++i) {
        SETVAR(var, values[i]);
        walk.push_back(AsPoint(Walk(handle)));
    }
    for (auto [block, width] : BlockRuns) {
        const BlockWidth chosen(width);
        const BlockRun run = RenderBlocks(handle, var, values, block);
        const std::string where =
            "block " + std::to_string(block) + " width " + std::to_string(int(width)) + ": ";
        if (!run.fault.empty())
            return where + run.fault;
        if (run.points.size() != scalarCount)
            return where + std::to_string(run.points.size()) + " points evaluated instead of " +
                std::to_string(scalarCount);
        if (!Same(run.state, scalarState))
            return where + "error state " + Differs(run.state, scalarState);
        for (std::size_t i = 0; i < scalarCount; ++i) {
            if (!Same(run.points[i], walk[i])) {
                char value[32];
                std::snprintf(value, sizeof value, "%.17g", values[i]);
                return where + "point " + std::to_string(i) + " (" + var + " = " + value + ") " +
                    Differs(run.points[i], walk[i]);
            }
        }
    }
    return "";
}

} // namespace engine_paths

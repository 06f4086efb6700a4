// libFuzzer target: parses and evaluates arbitrary texts.
// Input: one control byte (the variables to define and their values), then the function text.
// Every input must leave no leak (the engine is reset each time), pass the sanitizers, and give the
// same value, code and position from the compiled program as from the tree walk, point by point
// and over blocks of points (of 1, 7 and BLOCKSIZE points, at every instruction width). Then the
// same bytes drive the engine's calls, misuse included, against a model (engine_calls.h).
#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "parser/parser.h"
#include "parser/program.h"
#include "parser/registry.h"
#include "parser/tree.h"
#include "tests/fuzz/engine_calls.h"

namespace {

const double Values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -2.5, 3.0, 1e308, -1e308, 1e-310,
    1.5707963267948966, INFINITY, -INFINITY, NAN, 6.0, -6.0};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

void CheckSame(double a, double b)
{
    if (std::isnan(a) || std::isnan(b))
        Check(std::isnan(a) && std::isnan(b));
    else
        Check(std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b));
}

void CompareWithWalk(std::int32_t handle)
{
    ERRORPOS = 0;
    ERRORNAME.clear();
    const double fast = RENDERFUNCTION(handle);
    const std::uint8_t fastCode = LASTERROR();
    const std::uint8_t fastPos = ERRORPOS;
    const std::string fastName = ERRORNAME;
    Check(fastCode == 0 || IsPointError(fastCode) || fastCode == 101);
    Check(fastCode == 0 || fast == 0.0);

    ERRORPOS = 0;
    ERRORNAME.clear();
    ERRORCODE = 0;
    const double walk = RenderTree(FINDFUNCTION(handle));
    Check(ERRORCODE == fastCode && ERRORPOS == fastPos && ERRORNAME == fastName);
    CheckSame(fast, walk);
}

// Block sizes and instruction widths (each clamped to what the processor offers).
const std::pair<std::size_t, TPROGRAM::TBLOCKWIDTH> BlockRuns[] = {{1, TPROGRAM::BLOCKPLAIN},
    {7, TPROGRAM::BLOCKPLAIN}, {BLOCKSIZE, TPROGRAM::BLOCKPLAIN}, {7, TPROGRAM::BLOCKAVX2},
    {BLOCKSIZE, TPROGRAM::BLOCKAVX2}, {7, TPROGRAM::BLOCKAVX512},
    {BLOCKSIZE, TPROGRAM::BLOCKAVX512}};

// RENDERBLOCK over values of var in calls of each block size and width, against the walk at every
// point and, for the error state it leaves, against SETVAR and RENDERFUNCTION point after point.
void CompareBlocksWithWalk(std::int32_t handle, char var, const std::vector<double> &values)
{
    const std::size_t n = values.size();
    ERRORPOS = 0;
    ERRORNAME.clear();
    std::size_t scalarCount = 0;
    while (scalarCount < n) {
        SETVAR(var, values[scalarCount++]);
        RENDERFUNCTION(handle);
        if (!IsPointError(LASTERROR()))
            break;
    }
    const std::uint8_t stateCode = LASTERROR(), statePos = ERRORPOS;
    const std::string stateName = ERRORNAME;

    std::vector<double> walk(scalarCount);
    std::vector<std::uint8_t> walkCode(scalarCount), walkPos(scalarCount);
    for (std::size_t i = 0; i < scalarCount; ++i) {
        SETVAR(var, values[i]);
        ERRORCODE = 0;
        walk[i] = RenderTree(FINDFUNCTION(handle));
        walkCode[i] = ERRORCODE;
        walkPos[i] = ERRORCODE != 0 && IsPointError(ERRORCODE) ? ERRORPOS : 0;
    }

    std::vector<double> results(n);
    std::vector<std::uint8_t> codes(n), positions(n);
    const TPROGRAM::TBLOCKWIDTH widthBefore = TPROGRAM::SETBLOCKWIDTH(TPROGRAM::BLOCKPLAIN);
    for (auto [block, width] : BlockRuns) {
        TPROGRAM::SETBLOCKWIDTH(width);
        ERRORPOS = 0;
        ERRORNAME.clear();
        std::size_t count = 0;
        while (count < n) {
            const std::size_t ask = std::min(block, n - count);
            const std::size_t got = RENDERBLOCK(handle, var, values.data() + count, ask,
                results.data() + count, codes.data() + count, positions.data() + count);
            Check(got >= 1 && got <= ask);
            count += got;
            if (got < ask || !IsPointError(codes[count - 1]))
                break;
        }
        Check(count == scalarCount);
        Check(LASTERROR() == stateCode && ERRORPOS == statePos && ERRORNAME == stateName);
        for (std::size_t i = 0; i < count; ++i) {
            Check(codes[i] == walkCode[i] && positions[i] == walkPos[i]);
            CheckSame(results[i], walk[i]);
        }
    }
    TPROGRAM::SETBLOCKWIDTH(widthBefore);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::uint8_t control = data[0];
    const std::string text(reinterpret_cast<const char *>(data + 1), size - 1);

    std::int32_t handle = 0;
    const std::uint8_t code = INITFUNCTION(text, handle);
    Check(code == LASTERROR());
    std::string message;
    ERRORTEXT(code, message);
    Check(message.size() <= 255 && message.compare(0, 7, "Fehler ") == 0);
    if (code != 0) {
        Check(FINDFUNCTION(handle) == nullptr);
        Check(ERRORPOS >= 1);
    } else {
        Check(FINDFUNCTION(handle) != nullptr);
        Check(EXPRTEXT.size() <= 254);
        if (control & 1)
            DEFINEVAR('X', Values[(control >> 4) & 15]);
        if (control & 2)
            DEFINEVAR('T', Values[(control >> 2) & 3]);
        CompareWithWalk(handle);
        // A second function, and an evaluation at another point.
        std::int32_t second = 0;
        if (INITFUNCTION(text, second) == 0) {
            Check(second == handle + 1);
            SETVAR('X', Values[control & 15]);
            CompareWithWalk(second);
            if (control & 8)
                DONEFUNCTION(handle);
            CompareWithWalk(second);
        }
        // Blocks over X or T (by the text's length), the values picked by the text's bytes.
        std::vector<double> values(BLOCKSIZE + 9);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint8_t byte =
                text.empty() ? 0 : static_cast<std::uint8_t>(text[i % text.size()]);
            values[i] = Values[(control + 7 * i + byte) & 15];
        }
        CompareBlocksWithWalk(FINDFUNCTION(second) ? second : handle, size % 2 ? 'T' : 'X', values);
    }
    RESETPARSER();
    Check(FUNCTIONLIST == nullptr && VARLIST == nullptr);
    DriveEngineCalls(data, size, text);
    return 0;
}

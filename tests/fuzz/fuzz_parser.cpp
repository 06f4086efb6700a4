// libFuzzer target: parses and evaluates arbitrary texts.
// Input: one control byte (the variables to define and their values), then the function text.
// Every input must leave no leak (the engine is reset each time), pass the sanitizers, and give the
// same value, code and position from the compiled program as from the tree walk, point by point
// and over blocks of points (of 1, 7 and BLOCKSIZE points, at every instruction width; the
// comparisons of tests/common/engine_paths.h). Then the same bytes drive the engine's calls,
// misuse included, against a model (engine_calls.h).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "parser/lists.h"
#include "parser/parser.h"
#include "tests/common/engine_paths.h"
#include "tests/fuzz/engine_calls.h"

namespace {

const double Values[] = {0.0, -0.0, 1.0, -1.0, 0.5, -2.5, 3.0, 1e308, -1e308, 1e-310,
    1.5707963267948966, INFINITY, -INFINITY, NAN, 6.0, -6.0};

void Check(bool ok)
{
    if (!ok)
        std::abort();
}

// A comparison of engine_paths: "" when the paths agree.
void CheckAgree(const std::string &difference)
{
    if (!difference.empty()) {
        std::fprintf(stderr, "%s\n", difference.c_str());
        std::abort();
    }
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
        CheckAgree(engine_paths::CompareRenderWithWalk(handle));
        // A second function, and an evaluation at another point.
        std::int32_t second = 0;
        if (INITFUNCTION(text, second) == 0) {
            Check(second == handle + 1);
            SETVAR('X', Values[control & 15]);
            CheckAgree(engine_paths::CompareRenderWithWalk(second));
            if (control & 8)
                DONEFUNCTION(handle);
            CheckAgree(engine_paths::CompareRenderWithWalk(second));
        }
        // Blocks over X or T (by the text's length), the values picked by the text's bytes.
        std::vector<double> values(BLOCKSIZE + 9);
        for (std::size_t i = 0; i < values.size(); ++i) {
            const std::uint8_t byte =
                text.empty() ? 0 : static_cast<std::uint8_t>(text[i % text.size()]);
            values[i] = Values[(control + 7 * i + byte) & 15];
        }
        const std::int32_t blocks = FINDFUNCTION(second) ? second : handle;
        CheckAgree(engine_paths::CompareBlocksWithWalk(blocks, size % 2 ? 'T' : 'X', values));
    }
    RESETPARSER();
    Check(FUNCTIONLIST == nullptr && VARLIST == nullptr);
    DriveEngineCalls(data, size, text);
    return 0;
}

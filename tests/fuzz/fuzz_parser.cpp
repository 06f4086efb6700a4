// libFuzzer target: parses and evaluates arbitrary texts.
// Input: one control byte (the variables to define and their values), then the function text.
// Every input must leave no leak (the engine is reset each time), pass the sanitizers, and give the
// same value, code and position from the compiled program as from the tree walk. Then the same
// bytes drive the engine's calls, misuse included, against a model (engine_calls.h).
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "parser/parser.h"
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
    if (std::isnan(fast) || std::isnan(walk))
        Check(std::isnan(fast) && std::isnan(walk));
    else
        Check(std::bit_cast<std::uint64_t>(fast) == std::bit_cast<std::uint64_t>(walk));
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
    }
    RESETPARSER();
    Check(FUNCTIONLIST == nullptr && VARLIST == nullptr);
    DriveEngineCalls(data, size, text);
    return 0;
}

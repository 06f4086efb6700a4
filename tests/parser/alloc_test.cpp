// Evaluation, point by point and in blocks, allocates nothing on the way to a successful result.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "parser/parser.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
// Replaces the program's plain allocation functions with counting ones and checks that evaluating
// a parsed function leaves the count unchanged. Each text is parsed and its variables defined
// first, outside the measured stretch. The same 1920 points are then evaluated one by one and
// again as a block, each pass against its own starting count.
std::atomic<long> Allocations {0};
}

void *operator new(std::size_t size)
{
    ++Allocations;
    // malloc(0) may return null, which would be mistaken here for exhausted memory, so a request
    // for zero bytes asks for one.
    if (void *p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { std::free(p); }

void operator delete(void *p, std::size_t) noexcept { std::free(p); }

namespace {

TEST(Allocation, NoneWhileSamplingSuccessfully)
{
    const char *texts[] = {"2*X*X-SIN(T*X)", "2*X^2-SIN(T*X)",
        "SQRT(ABS(SIN(X)*COS(T*X)))+LN(1+X*X)/EXP(X/10)",
        "ARCSIN(X/7)+ARCCOS(X/7)+TAN(X)+INT(X)+FRAC(X)+SQR(X)+ARCTAN(X)-(X+1)*(X-1)"};
    for (const char *text : texts) {
        RESETPARSER();
        std::int32_t h = 0;
        ASSERT_EQ(INITFUNCTION(text, h), 0);
        DEFINEVAR('X', 0);
        DEFINEVAR('T', 0.5);
        long before = Allocations.load();
        for (int i = 1; i <= 1920; ++i) {
            SETVAR('X', -6.0 + 12.0 * i / 1920);
            RENDERFUNCTION(h);
            // The text with X^2 gives 116 at each negative X, which counts as a normal point
            // result here. Other codes are reported.
            if (LASTERROR() != 0 && LASTERROR() != 116)
                ADD_FAILURE() << text << " code " << int(LASTERROR());
        }
        EXPECT_EQ(Allocations.load() - before, 0) << text;

        // The same points in blocks.
        double xs[1920], y[1920];
        std::uint8_t codes[1920], positions[1920];
        for (int i = 1; i <= 1920; ++i)
            xs[i - 1] = -6.0 + 12.0 * i / 1920;
        before = Allocations.load();
        EXPECT_EQ(RENDERBLOCK(h, 'X', xs, 1920, y, codes, positions), 1920u);
        EXPECT_EQ(Allocations.load() - before, 0) << text << " in blocks";
    }
    RESETPARSER();
}

} // namespace

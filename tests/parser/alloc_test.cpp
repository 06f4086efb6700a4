// Evaluation, point by point and in blocks, allocates nothing on the way to a successful result;
// a parse that fails to allocate releases everything it built.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <string>

#include "parser/parser.h"

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace {
std::atomic<long> Allocations {0}; // every call of operator new
std::atomic<long> Held {0};        // the blocks allocated and not yet released
// The number of the allocation that fails (as Allocations counts), 0 for none.
std::atomic<long> FailingAllocation {0};

void Release(void *p) noexcept
{
    if (p)
        --Held;
    std::free(p);
}
} // namespace

void *operator new(std::size_t size)
{
    if (++Allocations == FailingAllocation.load())
        throw std::bad_alloc();
    if (void *p = std::malloc(size ? size : 1)) {
        ++Held;
        return p;
    }
    throw std::bad_alloc();
}

void operator delete(void *p) noexcept { Release(p); }

void operator delete(void *p, std::size_t) noexcept { Release(p); }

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

// Each allocation of INITFUNCTION fails once, one after the other, until the parse goes through:
// a parse cut short by the failure leaves nothing allocated once the functions are released.
TEST(Allocation, AParseCutShortByAFailedAllocationLeaksNothing)
{
    const std::string texts[] = {
        "SIN(X)^2+3*Y/(1-X*T)", // parses and compiles
        "2*X^(SQRT(X)+1)*(X+",  // ")" expected, after a build of several levels
        "FOO(X*X)+LN(X)-X^2",   // an unknown function in the middle
    };
    for (const std::string &text : texts) {
        RESETPARSER();
        std::int32_t h = 0;
        INITFUNCTION(text, h); // the engine's buffers as the parses below leave them
        RESETPARSER();
        for (long n = 1;; ++n) {
            const long held = Held.load();
            FailingAllocation = Allocations.load() + n;
            bool failed = false;
            try {
                INITFUNCTION(text, h);
            } catch (const std::bad_alloc &) {
                failed = true;
            }
            FailingAllocation = 0;
            RESETPARSER();
            const long left = Held.load() - held;
            EXPECT_EQ(left, 0) << text << ", allocation " << n << " failing";
            if (!failed)
                break;
        }
    }
    RESETPARSER();
}

} // namespace

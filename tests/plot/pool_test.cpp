#include "plot/pool.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace {

// Live points never share memory, whatever the order of release.
TEST(PointPool, LivePointsStayDistinctAcrossReuse)
{
    std::vector<TWorldPoint *> a, b;
    for (int i = 0; i < 20000; ++i) {
        a.push_back(new TWorldPoint {double(i), 0, 0, 0, nullptr});
        b.push_back(new TWorldPoint {double(-i), 0, 0, 0, nullptr});
    }
    for (TWorldPoint *p : a)
        delete p;
    std::vector<TWorldPoint *> c;
    for (int i = 0; i < 30000; ++i)
        c.push_back(plotpool::NewWorld());
    std::set<const void *> seen;
    for (TWorldPoint *p : b)
        EXPECT_TRUE(seen.insert(p).second);
    for (TWorldPoint *p : c)
        EXPECT_TRUE(seen.insert(p).second);
    for (int i = 0; i < 20000; ++i)
        EXPECT_EQ(b[i]->X, -double(i));
    // Released as one chain, then one by one.
    for (std::size_t i = 0; i + 1 < c.size(); ++i)
        c[i]->Next = c[i + 1];
    c.back()->Next = nullptr;
    plotpool::FreeWorldChain(c.front());
    for (TWorldPoint *p : b)
        delete p;
}

// Runs of consecutive points, chained with single points, are released with the chain; a chunk
// whose runs are all released is used again from its start.
TEST(PointPool, RunsAreReleasedWithTheirChain)
{
    std::size_t got = 0;
    TWorldPoint *a = plotpool::NewWorldRun(5, got);
    ASSERT_GE(got, 1u);
    ASSERT_LE(got, 5u);
    for (std::size_t i = 0; i + 1 < got; ++i)
        a[i].Next = a + i + 1;
    TWorldPoint *single = plotpool::NewWorld();
    a[got - 1].Next = single;
    std::size_t gotB = 0;
    TWorldPoint *b = plotpool::NewWorldRun(3, gotB);
    single->Next = b;
    for (std::size_t i = 0; i + 1 < gotB; ++i)
        b[i].Next = b + i + 1;
    b[gotB - 1].Next = nullptr;
    plotpool::FreeWorldChain(a);

    // The rest of the current chunk, then a whole new one; released, the new one starts over.
    std::size_t restGot = 0, wholeGot = 0;
    TWorldPoint *rest = plotpool::NewWorldRun(std::size_t(1) << 30, restGot);
    TWorldPoint *whole = plotpool::NewWorldRun(std::size_t(1) << 30, wholeGot);
    ASSERT_GT(wholeGot, 1000u);
    for (std::size_t i = 0; i + 1 < wholeGot; ++i)
        whole[i].Next = whole + i + 1;
    whole[wholeGot - 1].Next = nullptr;
    plotpool::FreeWorldChain(whole);
    std::size_t againGot = 0;
    TWorldPoint *again = plotpool::NewWorldRun(10, againGot);
    EXPECT_EQ(again, whole);
    EXPECT_EQ(againGot, 10u);
    for (std::size_t i = 0; i + 1 < againGot; ++i)
        again[i].Next = again + i + 1;
    again[againGot - 1].Next = rest;
    for (std::size_t i = 0; i + 1 < restGot; ++i)
        rest[i].Next = rest + i + 1;
    rest[restGot - 1].Next = nullptr;
    plotpool::FreeWorldChain(again);
}

// A list of many chunks, released, leaves its chunks with the source; the next list of the same
// size, of world or of device points, is built from them without mapping more.
TEST(PointPool, ReleasedChunksServeTheNextList)
{
    auto build = [](std::size_t n) {
        TWorldPoint *head = nullptr;
        TWorldPoint **link = &head;
        for (std::size_t i = 0; i < n;) {
            std::size_t got = 0;
            TWorldPoint *run = plotpool::NewWorldRun(n - i, got);
            for (std::size_t k = 0; k < got; ++k)
                run[k] = {double(i + k), 0, 0, 0, run + k + 1};
            *link = run;
            link = &run[got - 1].Next;
            i += got;
        }
        *link = nullptr;
        return head;
    };
    constexpr std::size_t kPoints = 200000; // about 30 chunks
    plotpool::FreeWorldChain(build(kPoints));
    const std::size_t mapped = plotpool::MappedBytes();
    // All but the pool's current chunk, which it keeps.
    EXPECT_GE(plotpool::SpareBytes() + plotpool::kChunkBytes, kPoints * sizeof(TWorldPoint));
    for (int round = 0; round < 3; ++round) {
        TWorldPoint *list = build(kPoints);
        double sum = 0;
        for (const TWorldPoint *p = list; p; p = p->Next)
            sum += p->X;
        EXPECT_EQ(sum, double(kPoints) * (kPoints - 1) / 2);
        plotpool::FreeWorldChain(list);
        EXPECT_EQ(plotpool::MappedBytes(), mapped);
    }
    std::vector<TDevicePoint *> d;
    for (std::size_t i = 0; i < kPoints; ++i)
        d.push_back(plotpool::NewDevice());
    EXPECT_EQ(plotpool::MappedBytes(), mapped);
    for (TDevicePoint *p : d)
        plotpool::FreeDevice(p);
}

#ifdef PLOT_POOL_ASAN
// Under AddressSanitizer the memory of every point that is not live is poisoned: a released
// point, one of a released run, one of a chunk given back, and a slot not yet handed out.
TEST(PointPoolDeathTest, TouchingAPointNotLiveIsReported)
{
    auto read = [](const void *p) {
        [[maybe_unused]] volatile unsigned char byte =
            *static_cast<const volatile unsigned char *>(p);
    };
    const char *const report = "AddressSanitizer: use-after-poison";
    auto chainRun = [](TWorldPoint *run, std::size_t got) {
        for (std::size_t i = 0; i + 1 < got; ++i)
            run[i].Next = run + i + 1;
        run[got - 1].Next = nullptr;
    };

    TWorldPoint *single = new TWorldPoint {1, 2, 0, 0, nullptr};
    read(single);
    delete single;
    EXPECT_DEATH(read(single), report);
    EXPECT_DEATH(read(&single->Next), report);

    std::size_t got = 0;
    TWorldPoint *run = plotpool::NewWorldRun(8, got);
    chainRun(run, got);
    read(run + got - 1);
    plotpool::FreeWorldChain(run);
    EXPECT_DEATH(read(run), report);
    EXPECT_DEATH(read(run + got - 1), report);

    // The rest of the current chunk and a whole new one: the first, released, goes back to the
    // chunk source.
    std::size_t restGot = 0, wholeGot = 0;
    TWorldPoint *rest = plotpool::NewWorldRun(std::size_t(1) << 30, restGot);
    TWorldPoint *whole = plotpool::NewWorldRun(std::size_t(1) << 30, wholeGot);
    chainRun(rest, restGot);
    chainRun(whole, wholeGot);
    read(rest + restGot / 2);
    plotpool::FreeWorldChain(rest);
    EXPECT_DEATH(read(rest + restGot / 2), report);

    TWorldPoint *next = plotpool::NewWorld();
    read(next);
    EXPECT_DEATH(read(next + 1), report);
    plotpool::FreeWorld(next);
    plotpool::FreeWorldChain(whole);

    TDevicePoint *device = new TDevicePoint {1, 2, nullptr};
    read(device);
    delete device;
    EXPECT_DEATH(read(device), report);
}
#endif

#ifndef NDEBUG
// Debug builds check what the release of a chain relies on: a run released whole has the links
// it was built with, and (where the sanitizer can tell) no point is released twice.
TEST(PointPoolDeathTest, BrokenReleasesStopDebugBuilds)
{
    EXPECT_DEATH(
        {
            std::size_t got = 0;
            TWorldPoint *run = plotpool::NewWorldRun(4, got);
            for (std::size_t i = 0; i + 1 < got; ++i)
                run[i].Next = run + i + 1;
            run[got - 1].Next = nullptr;
            run[0].Next = run + 2;
            plotpool::FreeWorldChain(run);
        },
        "a run released whole still has its inner links");
#ifdef PLOT_POOL_ASAN
    EXPECT_DEATH(
        {
            TWorldPoint *p = plotpool::NewWorld();
            plotpool::NewWorld();
            plotpool::FreeWorld(p);
            plotpool::FreeWorld(p);
        },
        "a block released twice or never handed out");
#endif
}
#endif

TEST(PointPool, DevicePointsRoundTrip)
{
    std::vector<TDevicePoint *> d;
    for (int i = 0; i < 50000; ++i)
        d.push_back(new TDevicePoint {i, -i, nullptr});
    for (int i = 0; i < 50000; i += 2)
        delete d[i];
    for (int i = 1; i < 50000; i += 2)
        EXPECT_EQ(d[i]->Y, -i);
    for (int i = 1; i < 50000; i += 2)
        delete d[i];
}

} // namespace

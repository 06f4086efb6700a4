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

#ifndef PLOT_POOL_PLAIN_HEAP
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
#endif
}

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

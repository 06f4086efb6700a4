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
        a.push_back(new TWorldPoint{double(i), 0, 0, 0, nullptr});
        b.push_back(new TWorldPoint{double(-i), 0, 0, 0, nullptr});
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

TEST(PointPool, DevicePointsRoundTrip)
{
    std::vector<TDevicePoint *> d;
    for (int i = 0; i < 50000; ++i)
        d.push_back(new TDevicePoint{i, -i, nullptr});
    for (int i = 0; i < 50000; i += 2)
        delete d[i];
    for (int i = 1; i < 50000; i += 2)
        EXPECT_EQ(d[i]->Y, -i);
    for (int i = 1; i < 50000; i += 2)
        delete d[i];
}

} // namespace

#include "platform/workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Each index runs once, task(0) on the caller, and the call returns only when all have; rounds
// one after another reuse the threads.
TEST(Workers, EveryTaskRunsOnceAndTheCallWaitsForAll)
{
    for (int count : {1, 2, 5, pm::kMostWorkers}) {
        SCOPED_TRACE(count);
        for (int round = 0; round < 50; ++round) {
            std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
            std::thread::id first;
            pm::RunTogether(count, [&](int i) {
                if (i == 0)
                    first = std::this_thread::get_id();
                runs[static_cast<std::size_t>(i)].fetch_add(1);
            });
            EXPECT_EQ(first, std::this_thread::get_id());
            for (const auto &r : runs)
                ASSERT_EQ(r.load(), 1);
        }
    }
    int none = 0;
    pm::RunTogether(0, [&](int) { ++none; });
    EXPECT_EQ(none, 0);
}

// A call from a task, and calls of two threads at once, run their tasks too: on the calling
// thread when the kept threads are busy.
TEST(Workers, NestedAndConcurrentCallsRunEveryTask)
{
    std::atomic<int> inner {0};
    pm::RunTogether(4, [&](int) { pm::RunTogether(3, [&](int) { inner.fetch_add(1); }); });
    EXPECT_EQ(inner.load(), 12);

    std::atomic<int> total {0};
    std::vector<std::thread> callers;
    for (int c = 0; c < 4; ++c)
        callers.emplace_back([&] {
            for (int round = 0; round < 100; ++round)
                pm::RunTogether(pm::kMostWorkers, [&](int) { total.fetch_add(1); });
        });
    for (std::thread &t : callers)
        t.join();
    EXPECT_EQ(total.load(), 4 * 100 * pm::kMostWorkers);
}

// Work started in the background has run every task once when Wait returns, also when it is
// more than the threads can take; RunTogether meanwhile runs its own tasks, and the destructor
// waits for what is left.
TEST(Workers, BackgroundWorkRunsEveryTaskByTheTimeItIsWaitedFor)
{
    for (int count : {1, 3, pm::kMostWorkers - 1, pm::kMostWorkers + 2}) {
        SCOPED_TRACE(count);
        std::vector<std::atomic<int>> runs(static_cast<std::size_t>(count));
        const std::function<void(int)> task = [&](int i) {
            runs[static_cast<std::size_t>(i)].fetch_add(1);
        };
        std::atomic<int> together {0};
        {
            pm::TBackgroundWork work;
            work.Start(count, task);
            pm::RunTogether(4, [&](int) { together.fetch_add(1); });
            work.Wait();
            for (const auto &r : runs)
                ASSERT_EQ(r.load(), 1);
            work.Start(count, task); // waited for by the destructor
        }
        EXPECT_EQ(together.load(), 4);
        for (const auto &r : runs)
            EXPECT_EQ(r.load(), 2);
    }
}

TEST(Workers, ThreadsAreOneToTheMost)
{
    EXPECT_GE(pm::WorkerThreads(), 1);
    EXPECT_LE(pm::WorkerThreads(), pm::kMostWorkers);
}

} // namespace

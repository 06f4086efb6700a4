#pragma once
// A few threads kept for the process, which share one piece of work with the thread that asks:
// the line drawer's batches and the mapping of many curves. Starting threads for every picture
// would cost more than a small picture takes.
//
// Header only, so that every program and module that uses it has its own pool: the render
// module (platform/render_module.h) must not depend on the loading program for it.
#include <algorithm>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace pm {

// The most threads a piece of work is shared among.
constexpr int kMostWorkers = 8;

// The threads a piece of work may take: the machine's hardware threads, 1 to kMostWorkers.
// Asked of the system once (the library reads its files on every call).
inline int WorkerThreads()
{
    static const int threads =
        std::clamp(static_cast<int>(std::thread::hardware_concurrency()), 1, kMostWorkers);
    return threads;
}

namespace workers_detail {

// Threads 1 .. kMostWorkers - 1, started when first needed; each waits for the next round and
// runs its own index of it.
class TPool {
public:
    TPool() = default;
    TPool(const TPool &) = delete;
    TPool &operator=(const TPool &) = delete;
    ~TPool()
    {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        for (std::thread &t : threads_)
            t.join();
    }

    // Runs task(0 .. count - 1) as RunTogether promises; false when the pool is busy with a
    // round of another caller, which then runs its tasks itself.
    bool Run(int count, const std::function<void(int)> &task)
    {
        std::unique_lock<std::mutex> busy(busy_, std::try_to_lock);
        if (!busy.owns_lock())
            return false;
        const int started = Start(count - 1);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task_ = &task;
            count_ = std::min(count, started + 1);
            pending_ = count_ - 1;
            ++round_;
        }
        wake_.notify_all();
        task(0);
        // Tasks no thread could take run here.
        for (int i = started + 1; i < count; ++i)
            task(i);
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        task_ = nullptr;
        return true;
    }

private:
    // Makes sure `wanted` threads run; returns how many do.
    int Start(int wanted)
    {
        wanted = std::min(wanted, kMostWorkers - 1);
        while (static_cast<int>(threads_.size()) < wanted) {
            const int index = static_cast<int>(threads_.size()) + 1;
            try {
                threads_.emplace_back([this, index] { Work(index); });
            } catch (const std::system_error &) {
                break;
            }
        }
        return std::min(wanted, static_cast<int>(threads_.size()));
    }

    void Work(int index)
    {
        unsigned long seen = 0;
        std::unique_lock<std::mutex> lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || round_ != seen; });
            if (stop_)
                return;
            seen = round_;
            if (index >= count_)
                continue;
            const std::function<void(int)> *task = task_;
            lock.unlock();
            (*task)(index);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    std::mutex busy_; // held by the caller of a round
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)> *task_ = nullptr;
    int count_ = 0, pending_ = 0;
    unsigned long round_ = 0;
    bool stop_ = false;
};

inline TPool &Pool()
{
    static TPool pool;
    return pool;
}

} // namespace workers_detail

// Runs task(0) to task(count - 1) at once, count at most kMostWorkers: task(0) on the calling
// thread, the others on the kept threads. Returns when every task has returned. A call made while
// the threads work for another (from a task, or from a second thread) runs its tasks one after
// another on the calling thread, and so do those whose thread cannot be started. Tasks must not
// throw.
inline void RunTogether(int count, const std::function<void(int)> &task)
{
    if (count <= 1 || !workers_detail::Pool().Run(count, task))
        for (int i = 0; i < count; ++i)
            task(i);
}

} // namespace pm

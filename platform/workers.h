#pragma once
// A few threads kept for the process, which share one piece of work with the thread that asks:
// the line drawer's batches and the mapping of many curves. Starting threads for every picture
// would cost more than a small picture takes.
//
// Header only, so that every program and module that uses it has its own pool: the render
// module (platform/render_module.h) must not depend on the loading program for it.
#include <algorithm>
#include <atomic>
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
        if (!Claim())
            return false;
        const int started = Begin(task, 1, count - 1);
        task(0);
        // Tasks no thread could take run here.
        for (int i = started + 1; i < count; ++i)
            task(i);
        End();
        busy_.store(false);
        return true;
    }

    // A round of task(0 .. count - 1) on the threads alone, while the caller goes on; false,
    // with nothing started, when the pool is busy or the threads cannot be started.
    bool Start(int count, const std::function<void(int)> &task)
    {
        if (!Claim())
            return false;
        if (Threads(count) < count) {
            busy_.store(false);
            return false;
        }
        Begin(task, 0, count);
        return true;
    }
    // Waits for the round Start began.
    void Wait()
    {
        End();
        busy_.store(false);
    }

private:
    // The pool for one round, unless another has it.
    bool Claim()
    {
        bool idle = false;
        return busy_.compare_exchange_strong(idle, true);
    }
    // Hands tasks first .. first + count - 1 to threads 1 .. count (as many as run); returns how
    // many were handed out.
    int Begin(const std::function<void(int)> &task, int first, int count)
    {
        const int started = Threads(count);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            task_ = &task;
            first_ = first;
            count_ = started;
            pending_ = started;
            ++round_;
        }
        wake_.notify_all();
        return started;
    }
    void End()
    {
        std::unique_lock<std::mutex> lock(mutex_);
        done_.wait(lock, [this] { return pending_ == 0; });
        task_ = nullptr;
    }
    // Makes sure `wanted` threads run; returns how many do.
    int Threads(int wanted)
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
            if (index > count_)
                continue;
            const std::function<void(int)> *task = task_;
            const int which = first_ + index - 1;
            lock.unlock();
            (*task)(which);
            lock.lock();
            if (--pending_ == 0)
                done_.notify_one();
        }
    }

    std::atomic<bool> busy_ {false}; // a round is on
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::thread> threads_;
    const std::function<void(int)> *task_ = nullptr;
    int first_ = 0;   // the task of thread 1; thread i runs task first_ + i - 1
    int count_ = 0;   // the threads of the round
    int pending_ = 0; // of them, those still running their task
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

// task(0) to task(count - 1) on the kept threads while the caller goes on, count at most
// kMostWorkers - 1: Start begins them and Wait returns when every one has returned (the
// destructor waits too). While they run, RunTogether runs its tasks on its calling thread. When
// the threads are busy or cannot be started, Start runs the tasks itself before it returns.
// task must live until Wait; tasks must not throw.
class TBackgroundWork {
public:
    TBackgroundWork() = default;
    TBackgroundWork(const TBackgroundWork &) = delete;
    TBackgroundWork &operator=(const TBackgroundWork &) = delete;
    ~TBackgroundWork() { Wait(); }

    void Start(int count, const std::function<void(int)> &task)
    {
        Wait();
        running_ = count > 0 && workers_detail::Pool().Start(count, task);
        if (!running_)
            for (int i = 0; i < count; ++i)
                task(i);
    }
    void Wait()
    {
        if (running_)
            workers_detail::Pool().Wait();
        running_ = false;
    }

private:
    bool running_ = false;
};

} // namespace pm

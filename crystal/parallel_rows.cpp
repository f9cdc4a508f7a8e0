/*
 * Shares work out over threads in two layers. runTasks hands the indices 0..count-1 to workers
 * through an atomic counter, and parallelRows cuts a row range into chunks whose numbers it feeds
 * to runTasks. A worker that catches an exception records only the first one under the mutex and
 * raises a flag that stops every worker from taking more. With a watch function the calling thread
 * only waits on a condition variable and calls watch between waits; without one it works like the
 * others. The caller joins every thread before it rethrows.
 */
#include "crystal/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

unsigned threadCount(unsigned requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

void runTasks(std::size_t count, unsigned workers, const std::function<void(std::size_t)>& task,
              const std::function<void()>& watch) {
    if (count == 0) return;
    workers = std::max(1u, workers);
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    std::exception_ptr failure;
    std::mutex lock;
    std::condition_variable ended;
    unsigned running = 0;
    auto fail = [&] {
        const std::lock_guard<std::mutex> hold(lock);
        if (!failure) failure = std::current_exception();
        failed = true;
    };
    auto work = [&] {
        while (!failed.load(std::memory_order_relaxed)) {
            const std::size_t i = next.fetch_add(1);
            if (i >= count) return;
            try {
                task(i);
            } catch (...) {
                fail();
            }
        }
    };
    // With watch the caller takes no task, so every worker is a new thread. Without it the caller
    // is one of the workers, so one fewer thread is started: 4 workers start 3 threads.
    const unsigned threads = watch ? workers : workers - 1;
    running = threads;
    std::vector<std::thread> pool;
    pool.reserve(threads);
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            work();
            {
                const std::lock_guard<std::mutex> hold(lock);
                --running;
            }
            ended.notify_one();
        });
    if (watch) {
        std::unique_lock<std::mutex> hold(lock);
        while (running > 0) {
            // The 40 ms timeout runs watch on a steady beat even when no worker ends. After a
            // failure watch is no longer called, but the loop still waits until the running count
            // reaches 0.
            ended.wait_for(hold, std::chrono::milliseconds(40));
            if (failed) continue;
            hold.unlock();
            try {
                watch();
            } catch (...) {
                fail();
            }
            hold.lock();
        }
    } else {
        work();
    }
    for (std::thread& t : pool) t.join();
    // The rethrow comes only after every join, so no thread still uses the locals its lambdas
    // captured by reference.
    if (failure) std::rethrow_exception(failure);
}

void parallelRows(std::size_t count, unsigned threads, std::size_t minChunk,
                  const std::function<void(std::size_t, std::size_t)>& job) {
    if (count == 0) return;
    minChunk = std::max<std::size_t>(minChunk, 1);
    // There are never more workers than chunks of minChunk rows: count 10 with minChunk 4 gives at
    // most 3.
    const std::size_t workers = std::min<std::size_t>(threadCount(threads), (count + minChunk - 1) / minChunk);
    if (workers <= 1) {
        job(0, count);
        return;
    }
    // Several chunks per thread, taken in turn, so an uneven chunk (rows of
    // different cost) does not leave the other threads idle at the end.
    const std::size_t chunk = std::max(minChunk, (count + workers * 8 - 1) / (workers * 8));
    // For example, count 1000 on 4 workers with minChunk 10 gives chunk = max(10, ceil(1000/32)) =
    // 32, so there are 32 chunks. The last one, c = 31, covers rows 992 to min(1000, 1024) = 1000.
    runTasks((count + chunk - 1) / chunk, static_cast<unsigned>(workers), [&](std::size_t c) {
        job(c * chunk, std::min(count, c * chunk + chunk));
    });
}

}  // namespace qx

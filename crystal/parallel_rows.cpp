#include "crystal/parallel_rows.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

unsigned threadCount(unsigned requested) {
    if (requested > 0) return requested;
    return std::max(1u, std::thread::hardware_concurrency());
}

void parallelRows(std::size_t count, unsigned threads, std::size_t minChunk,
                  const std::function<void(std::size_t, std::size_t)>& job) {
    if (count == 0) return;
    minChunk = std::max<std::size_t>(minChunk, 1);
    const std::size_t workers = std::min<std::size_t>(threadCount(threads), (count + minChunk - 1) / minChunk);
    if (workers <= 1) {
        job(0, count);
        return;
    }
    // Several chunks per thread, taken in turn, so an uneven chunk (rows of
    // different cost) does not leave the other threads idle at the end.
    const std::size_t chunk = std::max(minChunk, (count + workers * 8 - 1) / (workers * 8));
    std::atomic<std::size_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;
    std::atomic<bool> failed{false};
    auto run = [&] {
        while (!failed.load(std::memory_order_relaxed)) {
            const std::size_t begin = next.fetch_add(chunk);
            if (begin >= count) return;
            try {
                job(begin, std::min(count, begin + chunk));
            } catch (...) {
                const std::lock_guard<std::mutex> hold(failureLock);
                if (!failure) failure = std::current_exception();
                failed = true;
            }
        }
    };
    std::vector<std::thread> pool;
    pool.reserve(workers - 1);
    for (std::size_t t = 1; t < workers; ++t) pool.emplace_back(run);
    run();
    for (std::thread& t : pool) t.join();
    if (failure) std::rethrow_exception(failure);
}

}  // namespace qx

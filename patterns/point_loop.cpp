#include "patterns/point_loop.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace qx {

namespace {
// Below this many elementary terms the threads cost more than they save.
constexpr long long kParallelWork = 200000;
}  // namespace

void forEachPoint(int last, long long work, int threads, const std::function<void(int)>& fn,
                  const std::function<void(int)>& progress) {
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, last + 1);
    if (threads <= 1 || work < kParallelWork) {
        for (int j = 0; j <= last; ++j) {
            if (progress) progress(j);
            fn(j);
        }
        return;
    }
    std::atomic<int> next{0};
    std::atomic<int> done{0};
    std::atomic<bool> failed{false};
    std::exception_ptr error;
    std::mutex errorLock;
    auto fail = [&] {
        const std::lock_guard<std::mutex> hold(errorLock);
        if (!error) error = std::current_exception();
        failed = true;
    };
    auto work1 = [&] {
        for (int j = next++; j <= last && !failed; j = next++) {
            try {
                fn(j);
            } catch (...) {
                fail();
            }
            ++done;
        }
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < threads; ++t) pool.emplace_back(work1);
    // The calling thread works too and reports between its points.
    for (int j = next++; j <= last && !failed; j = next++) {
        try {
            if (progress) progress(done.load());
            fn(j);
        } catch (...) {
            fail();
        }
        ++done;
    }
    for (auto& th : pool) th.join();
    if (error) std::rethrow_exception(error);
    if (progress) progress(last);
}

}  // namespace qx

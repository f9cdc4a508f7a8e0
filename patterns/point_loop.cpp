#include "patterns/point_loop.h"

#include <algorithm>
#include <atomic>

#include "crystal/parallel_rows.h"

namespace qx {

namespace {
// Below this many elementary terms the threads cost more than they save.
constexpr long long kParallelWork = 200000;
}  // namespace

void forEachPoint(int last, long long work, int threads, const std::function<void(int)>& fn,
                  const std::function<void(int)>& progress) {
    threads = std::min(static_cast<int>(threadCount(static_cast<unsigned>(std::max(threads, 0)))), last + 1);
    if (threads <= 1 || work < kParallelWork) {
        for (int j = 0; j <= last; ++j) {
            if (progress) progress(j);
            fn(j);
        }
        return;
    }
    // The calling thread reports how many points are done while the others work.
    std::atomic<int> done{0};
    runTasks(
        static_cast<std::size_t>(last) + 1, static_cast<unsigned>(threads),
        [&](std::size_t j) {
            fn(static_cast<int>(j));
            ++done;
        },
        progress ? std::function<void()>([&] { progress(done.load()); }) : std::function<void()>());
    if (progress) progress(last);
}

}  // namespace qx

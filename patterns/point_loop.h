#pragma once
// Runs a calculation for points 0..last that are independent of each other
// on several threads, reporting progress on the calling thread.

#include <functional>

namespace qx {

// fn(j) for j = 0..last, each exactly once, on up to `threads` threads (0:
// every core; 1 or a small `work` estimate: the calling thread alone).
// progress(j) runs on the calling thread with the number of points done so
// far, in increasing order, and once with `last` at the end.  An exception
// from fn or progress stops the loop and is rethrown.
void forEachPoint(int last, long long work, int threads, const std::function<void(int)>& fn,
                  const std::function<void(int)>& progress);

}  // namespace qx

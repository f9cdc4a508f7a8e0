#pragma once
// Runs a job over the rows 0..count-1 of a table on several threads, in
// contiguous chunks.  Every row is handled by exactly one call of the job, so
// a job whose rows depend on nothing but their own inputs gives the same
// table whatever the number of threads.  An exception thrown by any chunk is
// rethrown in the caller once every thread has ended.

#include <cstddef>
#include <functional>

namespace qx {

// 0 means one thread per core.
unsigned threadCount(unsigned requested);

// job(begin, end) for consecutive chunks covering 0..count-1; chunks hold at
// least minChunk rows (the last may hold fewer).  The calling thread takes a
// share of the chunks itself.
void parallelRows(std::size_t count, unsigned threads, std::size_t minChunk,
                  const std::function<void(std::size_t begin, std::size_t end)>& job);

}  // namespace qx

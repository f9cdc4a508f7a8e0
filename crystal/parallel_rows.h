#pragma once
// The program's one way to share work out over threads: tasks taken in turn
// from a shared counter (runTasks), and a job over the rows 0..count-1 of a
// table in contiguous chunks (parallelRows).  Every row is handled by exactly
// one call of the job, so a job whose rows depend on nothing but their own
// inputs gives the same table whatever the number of threads.  An exception
// thrown by any chunk is rethrown in the caller once every thread has ended.

#include <cstddef>
#include <functional>

namespace qx {

// 0 means one thread per core.
unsigned threadCount(unsigned requested);

// task(i) for i = 0..count-1, each exactly once, on `workers` threads that
// take the next i in turn.  Without `watch` the calling thread is one of the
// workers; with it, the calling thread takes no task and runs watch() about
// every 40 ms until the workers have ended (to report progress).  The first
// exception, from a task or from watch, stops the taking of further tasks
// and is rethrown once every thread has ended.
void runTasks(std::size_t count, unsigned workers, const std::function<void(std::size_t i)>& task,
              const std::function<void()>& watch = {});

// job(begin, end) for consecutive chunks covering 0..count-1; chunks hold at
// least minChunk rows (the last may hold fewer).  The calling thread takes a
// share of the chunks itself.
void parallelRows(std::size_t count, unsigned threads, std::size_t minChunk,
                  const std::function<void(std::size_t begin, std::size_t end)>& job);

}  // namespace qx

#pragma once
// A progress bar fed by a calculation that runs off the window thread (see
// background_job.h): the calculation reports a range and a value from any
// thread; the window thread shows them on the bar while the job runs.

#include <atomic>
#include <chrono>
#include <functional>

namespace qx::ui {

class ProgressBar;

class JobProgress {
public:
    // Any thread.
    void setRange(double min, double max);
    void setValue(double value);
    void raiseValue(double value);  // keeps the largest: threads report out of turn

    // Window thread: the range where one was set and the bar's differs, then
    // the value, at most the bar's maximum.
    void showOn(ProgressBar& bar) const;

private:
    std::atomic<double> min_{0}, max_{0}, value_{0};
    std::atomic<bool> ranged_{false};
};

struct ProgressShown {
    std::chrono::milliseconds after{0};  // a short job shows nothing
    bool reveal = false;                 // the bar is made visible to show, and hidden again at the end
};

// Runs job off the window thread (runKeepingWindowsPainted); from `after`
// past the start every tick shows `progress` on bar(), which is nullptr when
// the window holds no bar now (it is not loaded).  The job's exception is
// rethrown.
void runShowingProgress(const std::function<void()>& job, const JobProgress& progress,
                        const std::function<ProgressBar*()>& bar, ProgressShown how = {});

}  // namespace qx::ui

/*
 * Keeps the progress a background job reports in atomics and copies it onto a progress bar from
 * the window thread. runShowingProgress ticks that copy while the job runs and tidies the bar
 * afterwards.
 */
#include "platform/job_progress.h"

#include <algorithm>

#include "platform/background_job.h"
#include "platform/progress_bar.h"

namespace qx::ui {

void JobProgress::setRange(double min, double max) {
    min_ = min;
    max_ = max;
    ranged_ = true;
}

void JobProgress::setValue(double value) { value_ = value; }

void JobProgress::raiseValue(double value) {
    double seen = value_.load(std::memory_order_relaxed);
    // On failure compare_exchange_weak reloads seen with the stored value, so the loop ends once
    // the stored value is at least value: stored 7, then reports of 5 and 9, leave 9.
    while (value > seen && !value_.compare_exchange_weak(seen, value, std::memory_order_relaxed)) {
    }
}

void JobProgress::showOn(ProgressBar& bar) const {
    if (ranged_) {
        if (bar.min() != min_) bar.setMin(min_);
        if (bar.max() != max_) bar.setMax(max_);
    }
    bar.setValue(std::min(value_.load(), bar.max()));
}

void runShowingProgress(const std::function<void()>& job, const JobProgress& progress,
                        const std::function<ProgressBar*()>& bar, ProgressShown how) {
    // The guard's destructor hides a revealed bar on every exit, the rethrown exception included;
    // bar() is asked again because the window may have unloaded meanwhile.
    const struct HideBar {
        const std::function<ProgressBar*()>& bar;
        bool reveal;
        ~HideBar() {
            if (ProgressBar* b = reveal ? bar() : nullptr) b->setVisible(false);
        }
    } hide{bar, how.reveal};
    const auto started = std::chrono::steady_clock::now();
    runKeepingWindowsPainted(job, [&] {
        if (std::chrono::steady_clock::now() - started < how.after) return;
        ProgressBar* b = bar();
        if (!b) return;
        if (how.reveal) b->setVisible(true);
        progress.showOn(*b);
    });
}

}  // namespace qx::ui

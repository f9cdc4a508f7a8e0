#pragma once
// A long calculation off the window thread: the job runs on a worker thread
// while this thread keeps the windows painted (moved, uncovered, the
// hourglass and progress shown).  Keys and clicks wait until the job ends;
// window events are served (a window activated from outside may move the
// focus and run a LostFocus handler), so the job works on its own copy of
// anything a handler could change, and touches no control.

#include <functional>

namespace qx::ui {

// Runs job to its end and returns then; tick runs on this thread about every
// 50 ms while the job runs (to show progress).  An exception thrown by the job
// is rethrown here.
void runKeepingWindowsPainted(const std::function<void()>& job, const std::function<void()>& tick = {});

}  // namespace qx::ui

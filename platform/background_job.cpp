/*
 * Runs the job with std::async on its own thread and polls the future every 50 ms, calling tick
 * and serving up to 20 ms of non-input events per round.
 */
#include "platform/background_job.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <chrono>
#include <future>

namespace qx::ui {

void runKeepingWindowsPainted(const std::function<void()>& job, const std::function<void()>& tick) {
    std::future<void> done = std::async(std::launch::async, job);
    using namespace std::chrono_literals;
    while (done.wait_for(50ms) != std::future_status::ready) {
        if (tick) tick();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
    }
    // get() rethrows any exception from the job, and only after the loop has ended.
    done.get();
}

}  // namespace qx::ui

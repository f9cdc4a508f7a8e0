// Filling a list box with many rows at once, and a job run off the window
// thread while the windows keep painting.

#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "platform/background_job.h"
#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// Tests addItems, which appends a large batch of rows to a list box, and the background job
// helper. The new rows must follow the existing one, keep the selected index and run no Click, yet
// real clicks on them then select rows as usual. runKeepingWindowsPainted must keep the event loop
// delivering timer events while its job runs, call the optional tick callback, and pass a failure
// of the job back to its caller.
struct ListFill : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};
};

TEST_F(ListFill, ManyRowsGoAfterTheRowsThereAndRunNoClick) {
    int clicks = 0;
    form.List1->onClick = [&] { ++clicks; };
    form.show();
    form.List1->addItem("first");
    // Selecting index 0 from code runs no Click, as clicks stays 0 below.
    form.List1->setListIndex(0);
    std::vector<std::string> rows;
    for (int i = 0; i < 50000; ++i) rows.push_back("   " + std::to_string(i) + "   0   1");
    form.List1->addItems(rows);
    // An empty batch adds nothing.
    form.List1->addItems({});
    ASSERT_EQ(form.List1->listCount(), 50001);
    EXPECT_EQ(form.List1->list(0), "first");
    EXPECT_EQ(form.List1->list(1), rows.front());
    EXPECT_EQ(form.List1->list(50000), rows.back());
    EXPECT_EQ(form.List1->listIndex(), 0);
    EXPECT_EQ(clicks, 0);
    // The rows are ordinary rows: a click on one selects it and runs Click.
    auto* view = static_cast<QListWidget*>(form.List1->widget());
    // Item 2 is the second added row, clicked at its centre in the viewport.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(2)).center());
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(form.List1->listIndex(), 2);
}

TEST(BackgroundJob, WindowsKeepGettingEventsWhileTheJobRuns) {
    std::atomic<bool> running{false};
    int duringJob = 0;
    QTimer timer;
    // The timer counts only while the job is sleeping, so a positive count shows that events were
    // handled during the job.
    QObject::connect(&timer, &QTimer::timeout, [&] { duringJob += running.load() ? 1 : 0; });
    timer.start(5);
    int ticks = 0;
    ui::runKeepingWindowsPainted(
        [&] {
            running = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            running = false;
        },
        [&] { ++ticks; });
    timer.stop();
    EXPECT_GT(duringJob, 0);
    EXPECT_GT(ticks, 0);
}

TEST(BackgroundJob, AFailureOfTheJobReachesTheCaller) {
    // The job's exception is rethrown on the calling thread.
    EXPECT_THROW(ui::runKeepingWindowsPainted([] { throw std::runtime_error("refused"); }), std::runtime_error);
    int done = 0;
    // After a failure the helper still runs the next job, here with no tick callback.
    ui::runKeepingWindowsPainted([&] { done = 1; });
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace qx::test

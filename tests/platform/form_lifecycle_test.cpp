// The window lifecycle: load on touch, hidden load, show and hide, the close
// box, unloading inside a handler, reload with the load handler again.

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// Tests when SampleForm's window is created and destroyed. The window is built lazily. Touching a
// control, the caption, the pointer or the image, or calling hide, loads it hidden and runs the
// load handler, which loads counts. Public members such as note never load it. Closing or
// unloading drops the controls and the window, and the next touch builds fresh controls and loads
// again, while public members keep their values. The window object is deleted later, at
// flushDeferredDeletes, so a handler can unload its own form and go on running. Geometry in twips,
// pointer shapes and menu actions are also checked.
struct FormLifecycle : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};
};

TEST_F(FormLifecycle, PublicValuesDoNotLoad) {
    form.note = "kept";
    EXPECT_EQ(form.note, "kept");
    EXPECT_FALSE(form.isLoaded());
    // get reads the control without loading, so it is null before the first touch.
    EXPECT_EQ(form.Text1.get(), nullptr);
    EXPECT_EQ(form.loads, 0);
}

TEST_F(FormLifecycle, TouchingAControlLoadsHiddenOnce) {
    form.Text1->setText("x");
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.isVisible());
    // Later touches find the window loaded and do not run load again.
    form.Text2->setText("y");
    form.Label1->setCaption("z");
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormLifecycle, LoadRunsBeforeTheValueToWriteIsComputed) {
    // Since C++17 the called expression form.Text1->setText is evaluated before its argument, so
    // the load is logged before compute.
    form.Text1->setText(form.compute("v"));
    EXPECT_EQ(form.log, (std::vector<std::string>{"load", "compute"}));
}

TEST_F(FormLifecycle, ALoadInProgressCountsAsLoaded) {
    // The load handler itself touches a control and the caption; because a load in progress counts
    // as loaded, these start no second load.
    form.loadExtra = [this] {
        form.Text1->setText("from load");
        form.setCaption("Loading");
    };
    form.ensureLoaded();
    EXPECT_EQ(form.loads, 1);
    EXPECT_EQ(form.Text1->text(), "from load");
}

TEST_F(FormLifecycle, CaptionPointerShowHideAndArrayElementsLoad) {
    using Touch = std::function<void(SampleForm&)>;
    // Each entry touches one thing that must load the window hidden, exactly once.
    const std::vector<std::pair<std::string, Touch>> touches = {
        {"caption", [](SampleForm& f) { (void)f.caption(); }},
        {"pointer", [](SampleForm& f) { f.setPointer(Pointer::Hourglass); }},
        {"hide", [](SampleForm& f) { f.hide(); }},
        {"array", [](SampleForm& f) { f.Text5[2].setText("a"); }},
        {"image", [](SampleForm& f) { (void)f.image(); }},
    };
    for (const auto& [name, touch] : touches) {
        // A fresh form for each entry, so loads counts only this touch.
        SampleForm f(dialogs);
        touch(f);
        EXPECT_TRUE(f.isLoaded()) << name;
        EXPECT_FALSE(f.isVisible()) << name;
        EXPECT_EQ(f.loads, 1) << name;
    }
}

TEST_F(FormLifecycle, ShowIsModelessAndHideKeepsTheWindowLoaded) {
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.loads, 1);
    form.hide();
    EXPECT_FALSE(form.isVisible());
    EXPECT_TRUE(form.isLoaded());
    form.show();
    // The second show reuses the loaded window without another load.
    EXPECT_EQ(form.loads, 1);
}

TEST_F(FormLifecycle, ActivateRunsEachTimeTheWindowBecomesActive) {
    SampleForm other(dialogs);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.window()));
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    // form becomes active on its first show and again after other, so activations is 2.
    EXPECT_EQ(form.activations, 2);
}

TEST_F(FormLifecycle, CloseBoxUnloadsAndTheNextTouchReloads) {
    form.show();
    form.Text1->setText("typed");
    form.setCaption("Changed");
    form.note = "public";
    QPointer<QMainWindow> window = form.window();
    // Closing the window through its close box unloads the form at once.
    window->close();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.Text1.get(), nullptr);
    // The window's deletion is deferred; flushing runs the queued delete.
    flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());

    EXPECT_EQ(form.Text1->text(), "");  // a fresh control
    EXPECT_EQ(form.loads, 2);
    // The caption returns to "Sample" because the reload builds a fresh window.
    EXPECT_EQ(form.caption(), "Sample");
    EXPECT_EQ(form.note, "public");
}

TEST_F(FormLifecycle, AWindowMayUnloadItselfInsideItsOwnHandler) {
    bool ranOn = false;
    form.Command1->onClick = [&] {
        form.hide();
        // unload inside the handler does not destroy the window yet, so it stays valid for the
        // rest of the handler.
        form.unload();
        form.note = "after unload";  // the handler goes on running
        ranOn = true;
    };
    QPointer<QMainWindow> window = form.window();
    form.Command1->click();
    EXPECT_TRUE(ranOn);
    EXPECT_FALSE(form.isLoaded());
    EXPECT_FALSE(window.isNull());  // destroyed later, not under the handler
    flushDeferredDeletes();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(form.note, "after unload");
}

TEST_F(FormLifecycle, ALoadHandlerThatUnloadsItsWindowStopsTheTouchAndTheNextTouchLoadsAgain) {
    // The load handler unloads its own window while show is loading it.
    form.loadExtra = [this] { form.unload(); };
    // guarded runs show as a handler would, so the failure becomes a message box mentioning the
    // form's caption instead of an exception.
    form.guarded([this] { form.show(); });
    EXPECT_FALSE(form.isLoaded());
    EXPECT_EQ(form.window(), nullptr);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Sample"), std::string::npos);
    form.loadExtra = nullptr;
    // With loadExtra cleared, show loads again, making loads 2.
    form.show();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(form.loads, 2);
}

TEST_F(FormLifecycle, AnUnloadedWindowDoesNotOutliveItsObject) {
    QPointer<QMainWindow> window;
    {
        SampleForm f(dialogs);
        f.show();
        window = f.window();
        // unload queues the window for deferred deletion; ending the form before any flush must
        // still delete it.
        f.unload();
    }
    // The window is gone as soon as the form object ends.
    EXPECT_TRUE(window.isNull());
    flushDeferredDeletes();  // nothing left to delete twice
}

TEST_F(FormLifecycle, GeometryComesFromTwips) {
    // Geometry uses 15 twips per pixel: 7740 / 15 = 516, 15 gives 1, and 512 pixels are 7680
    // twips.
    EXPECT_EQ(twipsToPixels(7740), 516);
    EXPECT_EQ(twipsToPixels(15), 1);
    EXPECT_EQ(twipsToPixels(0), 0);
    EXPECT_EQ(pixelsToTwips(512), 7680);
    form.Text1->setGeometry({300, 600, 1500, 285});
    const QRect r = form.Text1->widget()->geometry();
    // Each value is divided by 15: 300 gives 20, 600 gives 40, 1500 gives 100 and 285 gives 19.
    EXPECT_EQ(r, QRect(20, 40, 100, 19));
    EXPECT_EQ(form.Text1->width(), 1500);
    // client() is the form's drawing area, 600 by 600 pixels for this form.
    EXPECT_EQ(form.client()->size(), QSize(600, 600));
}

TEST_F(FormLifecycle, HourglassAndDefaultPointer) {
    form.setPointer(Pointer::Hourglass);
    // Hourglass maps to Qt's wait cursor on the window.
    EXPECT_EQ(form.window()->cursor().shape(), Qt::WaitCursor);
    EXPECT_EQ(form.pointer(), Pointer::Hourglass);
    form.setPointer(Pointer::Default);
    EXPECT_EQ(form.window()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(FormLifecycle, MenusActOnClick) {
    int top = 0, open = 0;
    form.Top->onClick = [&] { ++top; };
    form.FileOpen->onClick = [&] { ++open; };
    // trigger fires the QAction as a menu click would, running onClick.
    form.Top->action()->trigger();
    form.FileOpen->action()->trigger();
    EXPECT_EQ(top, 1);
    EXPECT_EQ(open, 1);
    EXPECT_NE(form.File->action()->menu(), nullptr);  // an item with sub-items opens them
    EXPECT_EQ(form.Top->action()->menu(), nullptr);
}

}  // namespace
}  // namespace qx::test

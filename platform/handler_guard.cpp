/*
 * Runs one event handler under a shared nesting count in the dialogs. Only the outermost call
 * catches: a limit error is shown as its own text, and any other standard exception is shown after
 * a fixed prefix. Before the message appears, any hourglass pointers are cleared.
 */
#include "platform/handler_guard.h"

#include <QApplication>
#include <QWidget>
#include <exception>
#include <string>

#include "crystal/numbers.h"

namespace qx::ui {

namespace {
// A failed handler must not leave an hourglass behind.
void restorePointers() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->testAttribute(Qt::WA_SetCursor) && w->cursor().shape() == Qt::WaitCursor) w->unsetCursor();
}

struct DepthCount {
    explicit DepthCount(int& d) : depth(d) { ++depth; }
    ~DepthCount() { --depth; }
    int& depth;
};
}  // namespace

void runHandler(Dialogs& dialogs, const std::function<void()>& handler) {
    if (!handler) return;
    if (dialogs.handlerDepth > 0) {
        handler();
        return;
    }
    std::string failure;
    try {
        // The count sits inside the try block, so it drops back to zero during unwinding, before
        // the message box opens; handlers run while that box is up are guarded afresh.
        DepthCount count(dialogs.handlerDepth);
        handler();
        return;
    } catch (const LimitError& e) {
        failure = e.what();
    } catch (const std::exception& e) {
        failure = std::string("The operation failed: ") + e.what();
    }
    restorePointers();
    dialogs.message(failure, dialogs.programName, MessageIcon::Exclamation);
}

}  // namespace qx::ui

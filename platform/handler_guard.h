#pragma once
// Every event handler runs inside this guard.  A limit error (overflow, a
// table capacity, an unreadable file) or any other failure ends the handler
// with a clear message box instead of ending the program; the handlers
// parse into temporaries before they store, so stored data stays as it was.
// Handlers that run inside another one (a box written by code) leave the
// report to the outermost guard, so the outer handler stops too.

#include <functional>

#include "platform/dialogs.h"

namespace qx::ui {

void runHandler(Dialogs& dialogs, const std::function<void()>& handler);

}  // namespace qx::ui

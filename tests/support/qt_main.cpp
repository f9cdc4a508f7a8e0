// Window tests run real windows on Qt's offscreen platform, one application
// for the whole program, in the program's own style and font so that what
// the tests measure is what the user sees.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "platform/desktop_style.h"

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QApplication app(argc, argv);
    qx::ui::applyDesktopStyle(app);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

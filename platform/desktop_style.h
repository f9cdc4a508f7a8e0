#pragma once
// The program's look: one style and font for every window, so that layouts
// given in twips fit their texts.

class QApplication;

namespace qx::ui {

void applyDesktopStyle(QApplication& app);

}  // namespace qx::ui

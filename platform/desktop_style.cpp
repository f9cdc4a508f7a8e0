#include "platform/desktop_style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace qx::ui {

void applyDesktopStyle(QApplication& app) {
    if (QStyle* s = QStyleFactory::create("Fusion")) app.setStyle(s);
    QFont font("DejaVu Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8.5);
    app.setFont(font);
}

}  // namespace qx::ui

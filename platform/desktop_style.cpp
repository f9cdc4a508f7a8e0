#include "platform/desktop_style.h"

#include <QApplication>
#include <QFont>
#include <QStyleFactory>

namespace qx::ui {

void applyDesktopStyle(QApplication& app) {
    if (QStyle* s = QStyleFactory::create("Fusion")) app.setStyle(s);
    // The windows were laid out for an 8-point sans serif of Arial's widths;
    // Liberation Sans has those metrics, so captions fit their twip sizes.
    QFont font("Liberation Sans");
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(8);
    app.setFont(font);
}

}  // namespace qx::ui

#pragma once
// Colour values (R + 256 G + 65536 B) to and from Qt.

#include <QColor>

#include "crystal/canvas.h"

namespace qx::ui {

inline QColor toQColor(Color c) { return QColor(redOf(c), greenOf(c), blueOf(c)); }
inline Color fromQColor(const QColor& c) { return rgb(c.red(), c.green(), c.blue()); }
inline Color fromRgb32(unsigned int argb) { return rgb((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

}  // namespace qx::ui

#pragma once
// The pattern image that the analysis window and the corrector load: a
// bitmap of exactly 512 x 512 pixels holding all its pixel rows.

#include <string>

#include <QImage>

namespace qx::ui {

inline constexpr int kPatternImageSize = 512;

// Reads a pattern image.  Any other file (unreadable, another size, a
// compressed bitmap, a bitmap whose pixel block does not lie between its
// stated offset and its end) is refused with a LimitError that names it and
// says why.
QImage readPatternImage(const std::string& path);

}  // namespace qx::ui

#pragma once
// Straightening a picture row: its content moves `shift` pixels to the left
// and the rightmost shift + 1 pixels turn grey (the last moved pixel too).
// The corrector straightens its picture so; the analysis window applies a
// correction file's shifts by the same rule.

#include <span>

#include "crystal/canvas.h"

namespace qx {

inline constexpr Color kCorrectionGrey = rgb(128, 128, 128);

// A shift of 0 (or less) leaves the row alone; one of the row's length or
// more turns it all grey.
void straightenRow(std::span<Color> row, int shift);

}  // namespace qx

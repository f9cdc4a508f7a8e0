#pragma once
// Straightening a picture row: its content moves `shift` pixels to the left
// and the rightmost shift + 1 pixels turn grey (the last moved pixel too).
// The analysis window reads the correction file and applies the same rule.

#include <span>

#include "corrector/pixel_grid.h"

namespace qx::corrector {

// A shift of 0 (or less) leaves the row alone; one of the row's length or
// more turns it all grey.
void straightenRow(std::span<Colour> row, int shift);

}  // namespace qx::corrector

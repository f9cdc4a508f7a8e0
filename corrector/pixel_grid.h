#pragma once
// The corrector's names for picture colours; its pixels are a PixelGrid.

#include "crystal/canvas.h"
#include "crystal/pixel_grid.h"

namespace qx::corrector {

using Colour = Color;
using qx::PixelGrid;

inline constexpr Colour kGrey = rgb(128, 128, 128);

}  // namespace qx::corrector

#pragma once
// The corrector's names for picture colours; its pixels are a PixelGrid.

#include "crystal/canvas.h"
#include "crystal/pixel_grid.h"
#include "crystal/row_straightening.h"

namespace qx::corrector {

using Colour = Color;
using qx::PixelGrid;

inline constexpr Colour kGrey = kCorrectionGrey;

}  // namespace qx::corrector

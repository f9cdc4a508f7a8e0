#pragma once
// The analysis picture's size and the grey its correction paints; its pixels
// are a PixelGrid.

#include "crystal/canvas.h"
#include "crystal/pixel_grid.h"

namespace qx {

inline constexpr int kPictureSize = 512;  // the analysis picture is 512 by 512 pixels
inline constexpr Color kCorrectionGrey = rgb(128, 128, 128);

}  // namespace qx

#pragma once
// The analysis picture's size; its pixels are a PixelGrid, and a correction
// file straightens its rows.

#include "crystal/pixel_grid.h"
#include "crystal/row_straightening.h"

namespace qx {

inline constexpr int kPictureSize = 512;  // the analysis picture is 512 by 512 pixels

}  // namespace qx

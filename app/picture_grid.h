#pragma once
// The analysis picture's pixels as the engines' pixel grid and back.  Rows
// are counted from the bottom (row 0 the bottom row), whatever user scale
// the picture has.

#include <functional>

#include "analysis/pixel_grid.h"
#include "platform/picture_box.h"

namespace qx {

// The picture as point() sees it.
PixelGrid picturePixels(const ui::PictureBox& picture);

// Sets the pixels of `after` that differ from `before`, row by row from the
// bottom; rowDone is called after each row.
void writePicturePixels(ui::PictureBox& picture, const PixelGrid& before, const PixelGrid& after,
                        const std::function<void(int row)>& rowDone = {});

}  // namespace qx

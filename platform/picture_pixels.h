#pragma once
// A picture's pixels as the engines' pixel grid and back.  Rows are the
// picture's rows counted from the bottom (row 0 the bottom row), whatever
// user scale the picture has at the moment.

#include <functional>
#include <span>
#include <vector>

#include "crystal/pixel_grid.h"
#include "platform/picture_box.h"

namespace qx::ui {

// The picture's pixels as point() sees them.
PixelGrid picturePixels(const PictureBox& picture);
// One row as point() sees it.
std::vector<Color> pictureRow(const PictureBox& picture, int row);

// Sets the pixels of one row that differ from `before`.
void writePictureRow(PictureBox& picture, int row, std::span<const Color> before, std::span<const Color> after);
// Sets the pixels of `after` that differ from `before`, row by row from the
// bottom; rowDone is called after each row.
void writePicturePixels(PictureBox& picture, const PixelGrid& before, const PixelGrid& after,
                        const std::function<void(int row)>& rowDone = {});

}  // namespace qx::ui

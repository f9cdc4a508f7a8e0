#pragma once
// Pixel access between a picture area and the engines' pixel grid.  Rows are
// the picture's rows counted from the bottom (row 0 is the bottom row),
// whatever user scale the picture has at the moment.

#include <span>
#include <string>

#include <QImage>

#include "corrector/pixel_grid.h"
#include "platform/pattern_image.h"
#include "platform/picture_box.h"

namespace qx::corrector {

// The picture's pixels as point() sees them.
PixelGrid picturePixels(const ui::PictureBox& picture);
// One row as point() sees it.
std::vector<Colour> pictureRow(const ui::PictureBox& picture, int row);
// Sets the pixels of one row that differ from `before`.
void writePictureRow(ui::PictureBox& picture, int row, std::span<const Colour> before,
                     std::span<const Colour> after);

// The pattern image reader, shared with the analysis window.
using ui::readPatternImage;

}  // namespace qx::corrector

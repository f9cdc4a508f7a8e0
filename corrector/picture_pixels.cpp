/*
 * Reads and writes picture pixels by rows counted from the bottom, converting each pixel position
 * to user coordinates so that point() and pset() land on that pixel. picturePixels fills grid row
 * r from pictureRow(r). writePictureRow sets only the pixels that changed.
 */
#include "corrector/picture_pixels.h"

#include <algorithm>

namespace qx::corrector {

namespace {
// User coordinates of a pixel, so that point() and pset() hit it exactly.
double userXOf(const ui::PictureBox& p, int x) { return p.userX(x); }
// Row 0 is the bottom pixel line: with 512 pixel rows, row 0 maps to pixel 511 and row 511 to
// pixel 0.
double userYOfRow(const ui::PictureBox& p, int row) { return p.userY(p.pixelHeight() - 1 - row); }
}  // namespace

std::vector<Colour> pictureRow(const ui::PictureBox& picture, int row) {
    std::vector<Colour> out(static_cast<std::size_t>(picture.pixelWidth()));
    const double y = userYOfRow(picture, row);
    for (int x = 0; x < picture.pixelWidth(); ++x) out[x] = picture.point(userXOf(picture, x), y);
    return out;
}

PixelGrid picturePixels(const ui::PictureBox& picture) {
    PixelGrid g(picture.pixelWidth(), picture.pixelHeight());
    for (int row = 0; row < g.height(); ++row) {
        const std::vector<Colour> r = pictureRow(picture, row);
        std::copy(r.begin(), r.end(), g.row(row).begin());
    }
    return g;
}

void writePictureRow(ui::PictureBox& picture, int row, std::span<const Colour> before,
                     std::span<const Colour> after) {
    const double y = userYOfRow(picture, row);
    for (std::size_t x = 0; x < after.size(); ++x)
        if (x >= before.size() || before[x] != after[x])
            picture.pset(userXOf(picture, static_cast<int>(x)), y, after[x]);
}

}  // namespace qx::corrector

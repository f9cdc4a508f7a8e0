/*
 * Reads a picture's pixels into a PixelGrid by asking point() at the user coordinates of each
 * pixel, and writes a grid back by calling pset() only where a pixel differs from the earlier
 * grid. Both directions share userXOf and userYOfRow, so a pixel is read and written at the same
 * user point under whatever scale is set. Grid row 0 is the bottom pixel row.
 */
#include "platform/picture_pixels.h"

#include <algorithm>

namespace qx::ui {

namespace {
// User coordinates of a pixel, so that point() and pset() hit it exactly.
double userXOf(const PictureBox& p, int x) { return p.userX(x); }
// Pixel rows grow downward, so grid rows flip: on a 512-high picture, row 0 is pixel row 511 and
// row 511 is pixel row 0.
double userYOfRow(const PictureBox& p, int row) { return p.userY(p.pixelHeight() - 1 - row); }
}  // namespace

std::vector<Color> pictureRow(const PictureBox& picture, int row) {
    std::vector<Color> out(static_cast<std::size_t>(picture.pixelWidth()));
    const double y = userYOfRow(picture, row);
    for (int x = 0; x < picture.pixelWidth(); ++x)
        out[static_cast<std::size_t>(x)] = picture.point(userXOf(picture, x), y);
    return out;
}

PixelGrid picturePixels(const PictureBox& picture) {
    PixelGrid g(picture.pixelWidth(), picture.pixelHeight());
    for (int row = 0; row < g.height(); ++row) {
        const std::vector<Color> r = pictureRow(picture, row);
        std::copy(r.begin(), r.end(), g.row(row).begin());
    }
    return g;
}

void writePictureRow(PictureBox& picture, int row, std::span<const Color> before, std::span<const Color> after) {
    const double y = userYOfRow(picture, row);
    // Any column past the end of `before` is always written.
    for (std::size_t x = 0; x < after.size(); ++x)
        if (x >= before.size() || before[x] != after[x])
            picture.pset(userXOf(picture, static_cast<int>(x)), y, after[x]);
}

void writePicturePixels(PictureBox& picture, const PixelGrid& before, const PixelGrid& after,
                        const std::function<void(int row)>& rowDone) {
    // After each row, rowDone lets the caller report or redraw progress.
    for (int row = 0; row < after.height(); ++row) {
        writePictureRow(picture, row, before.row(row), after.row(row));
        if (rowDone) rowDone(row);
    }
}

}  // namespace qx::ui

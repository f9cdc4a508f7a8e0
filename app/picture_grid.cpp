/*
 * Copies the analysis picture's pixels into a PixelGrid and writes a changed grid back, turning
 * each pixel into the picture's user coordinates. Grid rows count from the bottom, so row r is
 * picture pixel row height - 1 - r.
 */
#include "app/picture_grid.h"

namespace qx {

namespace {
// User coordinates of a pixel, so that point() and pset() hit it exactly.
double userX(const ui::PictureBox& p, int x) { return p.userX(x); }
// On a 100-pixel-high picture, row 0 is pixel row 99 and row 99 is pixel row 0.
double userYOfRow(const ui::PictureBox& p, int row) { return p.userY(p.pixelHeight() - 1 - row); }
}  // namespace

PixelGrid picturePixels(const ui::PictureBox& picture) {
    PixelGrid g(picture.pixelWidth(), picture.pixelHeight());
    for (int row = 0; row < g.height(); ++row) {
        const double y = userYOfRow(picture, row);
        for (int x = 0; x < g.width(); ++x) g.set(x, row, picture.point(userX(picture, x), y));
    }
    return g;
}

void writePicturePixels(ui::PictureBox& picture, const PixelGrid& before, const PixelGrid& after,
                        const std::function<void(int row)>& rowDone) {
    for (int row = 0; row < after.height(); ++row) {
        const double y = userYOfRow(picture, row);
        for (int x = 0; x < after.width(); ++x)
            if (before.at(x, row) != after.at(x, row)) picture.pset(userX(picture, x), y, after.at(x, row));
        if (rowDone) rowDone(row);
    }
}

}  // namespace qx

/*
 * Turns a 512 by 512 pixel grid into column darkness sums and scales them into the red curve;
 * profileCurve finds the maximum through profileMaximum and divides every column's sum by it.
 */
#include "corrector/column_profile.h"

#include "crystal/numbers.h"

namespace qx::corrector {

Real columnSum(const PixelGrid& grid, int x) {
    // Checked on every column, so a grid of another size throws at column 1.
    if (grid.width() != 512 || grid.height() != 512)
        throw LimitError("The column profile needs a 512 x 512 picture.");
    Real sum = 0.0;
    for (int y = 1; y <= 510; ++y) {
        const double c = static_cast<double>(grid.at(x, y));
        // White adds about 0.00002, black adds 256.
        sum = sum + 256.0 - c / 256.0 / 256.0;
    }
    return sum;
}

ColumnProfile columnProfile(const PixelGrid& grid) {
    return columnProfile(grid, [](int) {});
}

Real profileMaximum(const ColumnProfile& p) {
    Real m = 0.0;
    for (int x = kProfileFirst; x <= kProfileLast; ++x)
        if (p[x] > m) m = p[x];
    return m;
}

std::vector<ProfilePoint> profileCurve(const ColumnProfile& p) {
    std::vector<ProfilePoint> pts;
    const Real m = profileMaximum(p);
    // A maximum of 0 or less gives no points instead of a division by it.
    if (static_cast<double>(m) <= 0.0) return pts;
    for (int x = kProfileFirst; x <= kProfileLast; ++x) pts.push_back({x, Real(p[x] / m * 256.0)});
    return pts;
}

}  // namespace qx::corrector

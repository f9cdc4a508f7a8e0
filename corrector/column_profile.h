#pragma once
// The column darkness profile: for every inner column the sum over the inner
// rows of 256 - c/256/256, c = R + 256·G + 65536·B, so dark columns give
// large sums (about 256 - v per grey pixel of level v).

#include <array>
#include <vector>

#include "crystal/numbers.h"
#include "crystal/pixel_grid.h"

namespace qx::corrector {

constexpr int kProfileFirst = 1;
constexpr int kProfileLast = 510;

using ColumnProfile = std::array<Real, 512>;  // 1..510 used

// Sums column x = 1..510 over rows 1..510; `progress(x)` is called before each
// column.  The grid must be 512 by 512.
template <typename Progress>
ColumnProfile columnProfile(const PixelGrid& grid, Progress progress);
ColumnProfile columnProfile(const PixelGrid& grid);

// The largest sum (0 when every sum is 0 or less).
Real profileMaximum(const ColumnProfile& p);

// The red profile curve: point x at height sum/max·256, x = 1..510, so the
// largest sum reaches row 256.  Empty when the maximum is 0.
struct ProfilePoint {
    int x;
    Real y;
};
std::vector<ProfilePoint> profileCurve(const ColumnProfile& p);

// One column's sum.
Real columnSum(const PixelGrid& grid, int x);

template <typename Progress>
ColumnProfile columnProfile(const PixelGrid& grid, Progress progress) {
    ColumnProfile p{};
    for (int x = kProfileFirst; x <= kProfileLast; ++x) {
        progress(x);
        p[x] = columnSum(grid, x);
    }
    return p;
}

}  // namespace qx::corrector

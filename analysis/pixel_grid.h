#pragma once
// The analysis picture's pixels for the engines: colours R + 256·G + 65536·B
// addressed by picture column x and picture row y, row 0 at the bottom (the
// picture's user scale runs 0..511 with y up), one row one contiguous run.

#include <cstddef>
#include <span>
#include <vector>

#include "crystal/canvas.h"

namespace qx {

inline constexpr int kPictureSize = 512;  // the analysis picture is 512 by 512 pixels
inline constexpr Color kCorrectionGrey = rgb(128, 128, 128);

struct PixelGrid {
    int width = 0;
    int height = 0;
    std::vector<Color> pixels;  // row y starts at y·width

    PixelGrid() = default;
    PixelGrid(int w, int h, Color fill = kWhite)
        : width(w), height(h), pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), fill) {}

    Color at(int x, int y) const { return pixels[index(x, y)]; }
    void set(int x, int y, Color c) { pixels[index(x, y)] = c; }
    std::span<Color> row(int y) { return {pixels.data() + index(0, y), static_cast<std::size_t>(width)}; }
    std::span<const Color> row(int y) const {
        return {pixels.data() + index(0, y), static_cast<std::size_t>(width)};
    }
    bool operator==(const PixelGrid&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
};

}  // namespace qx

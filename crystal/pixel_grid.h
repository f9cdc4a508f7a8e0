#pragma once
// A picture's pixels for the engines: colour values R + 256·G + 65536·B,
// addressed by picture column x and picture row y with row 0 at the bottom
// (the pictures' user scales run with y up), so one picture row is one
// contiguous run.  The analysis window and the corrector share it.

#include <cstddef>
#include <span>
#include <vector>

#include "crystal/canvas.h"

namespace qx {

class PixelGrid {
public:
    PixelGrid() = default;
    PixelGrid(int width, int height, Color fill = kWhite)
        : width_(width),
          height_(height),
          pixels_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Color at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Color c) { pixels_[index(x, y)] = c; }
    std::span<Color> row(int y) { return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const Color> row(int y) const {
        return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)};
    }
    bool operator==(const PixelGrid&) const = default;

private:
    std::size_t index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
    }
    int width_ = 0;
    int height_ = 0;
    std::vector<Color> pixels_;
};

}  // namespace qx

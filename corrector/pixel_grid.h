#pragma once
// A picture's pixels for the engines: colour values R + 256·G + 65536·B,
// addressed by picture column x and picture row y with row 0 at the bottom,
// so one picture row is one contiguous run.

#include <span>
#include <vector>

#include "crystal/canvas.h"

namespace qx::corrector {

using Colour = Color;

inline constexpr Colour kGrey = rgb(128, 128, 128);

class PixelGrid {
public:
    PixelGrid() = default;
    PixelGrid(int width, int height, Colour fill = kWhite)
        : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

    int width() const { return width_; }
    int height() const { return height_; }
    Colour at(int x, int y) const { return pixels_[index(x, y)]; }
    void set(int x, int y, Colour c) { pixels_[index(x, y)] = c; }
    std::span<Colour> row(int y) { return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)}; }
    std::span<const Colour> row(int y) const {
        return {pixels_.data() + index(0, y), static_cast<std::size_t>(width_)};
    }
    bool operator==(const PixelGrid&) const = default;

private:
    std::size_t index(int x, int y) const { return static_cast<std::size_t>(y) * width_ + x; }
    int width_ = 0;
    int height_ = 0;
    std::vector<Colour> pixels_;
};

}  // namespace qx::corrector

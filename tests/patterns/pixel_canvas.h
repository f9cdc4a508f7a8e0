#pragma once
// A canvas in memory for the renderer tests: a white pixel grid with the
// picture control's mapping (the user scale names the first and last pixel),
// points that read and write pixels, and a record of the circles and texts.

#include <cmath>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "tests/support/canvas_stub.h"

namespace qx::test {

class PixelCanvas : public CanvasStub {
public:
    struct Disc {
        double x, y, radius;
        Color outline, fill;
        FillStyle style;
    };
    struct Text {
        std::string text;
        double x, y;
    };

    PixelCanvas(int width = 512, int height = 512) : w_(width), h_(height), pixels_(width * height, kWhite) {}

    void scale(double left, double top, double right, double bottom) override {
        left_ = left;
        top_ = top;
        right_ = right;
        bottom_ = bottom;
    }
    void clear() override {
        ++clears;
        pixels_.assign(pixels_.size(), kWhite);
        discs.clear();
        texts.clear();
    }
    void setFillColor(Color c) override { fill_ = c; }
    void setFillStyle(FillStyle s) override { style_ = s; }
    using CanvasStub::pset;
    void pset(double x, double y, Color c) override {
        int px, py;
        if (toPixel(x, y, px, py)) pixels_[py * w_ + px] = c;
        curX_ = x;
        curY_ = y;
    }
    using CanvasStub::line;
    void line(double, double, double x2, double y2, Color) override { curX_ = x2, curY_ = y2; }
    void box(double, double, double x2, double y2, Color, bool) override { curX_ = x2, curY_ = y2; }
    using CanvasStub::circle;
    void circle(double x, double y, double radius, Color c) override {
        discs.push_back({x, y, radius, c, fill_, style_});
    }
    void print(const std::string& text) override { texts.push_back({text, curX_, curY_}); }
    void setCurrentPosition(double x, double y) override { curX_ = x, curY_ = y; }
    Color point(double x, double y) const override {
        int px, py;
        return toPixel(x, y, px, py) ? pixels_[py * w_ + px] : -1;
    }

    // Pixels darker than white.
    int markedPixels() const {
        int n = 0;
        for (Color c : pixels_) n += c != kWhite;
        return n;
    }
    // The blue part (the grey level) of the pixel under a user point.
    int greyAt(double x, double y) const { return blueOf(point(x, y)); }
    // The darkest grey within `reach` pixels of a user point.
    int darkestNear(double x, double y, int reach) const {
        int px, py, best = 255;
        toPixel(x, y, px, py);
        for (int j = py - reach; j <= py + reach; ++j)
            for (int i = px - reach; i <= px + reach; ++i)
                if (i >= 0 && j >= 0 && i < w_ && j < h_) best = std::min(best, blueOf(pixels_[j * w_ + i]));
        return best;
    }

    int clears = 0;
    std::vector<Disc> discs;
    std::vector<Text> texts;

private:
    bool toPixel(double x, double y, int& px, int& py) const {
        px = static_cast<int>(std::floor((x - left_) * (w_ - 1) / (right_ - left_) + 0.5));
        py = static_cast<int>(std::floor((y - top_) * (h_ - 1) / (bottom_ - top_) + 0.5));
        return px >= 0 && py >= 0 && px < w_ && py < h_;
    }

    int w_, h_;
    std::vector<Color> pixels_;
    double left_ = 0, top_ = 0, right_ = 1, bottom_ = 1;
    double curX_ = 0, curY_ = 0;
    Color fill_ = kBlack;
    FillStyle style_ = FillStyle::Transparent;
};

}  // namespace qx::test

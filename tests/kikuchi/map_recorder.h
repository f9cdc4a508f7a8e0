/*
 * Records the zone-axis map's drawing calls so tests can check dots, rings, labels and points
 * without pixels. Circles, texts and points accumulate until clear() empties them and zeroes the
 * line count. The fill style and print position are private state: setFillStyle, pset and
 * setCurrentPosition set them, and circle and print read them.
 */
#pragma once
// A canvas that records what the zone-axis map draws: dots (filled
// circles), rings, texts with the position and colour they were printed at,
// white points and clears.

#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "tests/support/canvas_stub.h"

namespace qx::test {

class MapRecorder : public CanvasStub {
public:
    struct Circle {
        double x, y, r;
        Color outline;
        bool filled;
    };
    struct Text {
        double x, y;
        Color color;
        std::string text;
    };
    struct Point {
        double x, y;
        Color color;
    };

    std::vector<Circle> circles;
    std::vector<Text> texts;
    std::vector<Point> points;
    int clears = 0;
    int lines = 0;
    double left = 0, top = 0, right = 0, bottom = 0;

    // Dots: filled circles of the given radius.
    std::vector<Circle> dots(double radius) const {
        std::vector<Circle> out;
        for (const Circle& c : circles)
            if (c.filled && c.r == radius) out.push_back(c);
        return out;
    }
    // Returns the first text equal to this string; clear() or a later print can leave the pointer
    // dangling.
    const Text* textAt(const std::string& text) const {
        for (const Text& t : texts)
            if (t.text == text) return &t;
        return nullptr;
    }

    void scale(double l, double t, double r, double b) override { left = l, top = t, right = r, bottom = b; }
    void clear() override {
        ++clears;
        circles.clear();
        texts.clear();
        points.clear();
        lines = 0;
    }
    void setFillStyle(FillStyle s) override { fill_ = s; }
    using CanvasStub::pset;
    void pset(double x, double y, Color c) override {
        points.push_back({x, y, c});
        curX_ = x, curY_ = y;
    }
    using CanvasStub::line;
    void line(double, double, double, double, Color) override { ++lines; }
    using CanvasStub::circle;
    // fill_ starts Transparent, so circles drawn before any setFillStyle call are recorded as
    // unfilled rings.
    void circle(double x, double y, double r, Color c) override {
        circles.push_back({x, y, r, c, fill_ == FillStyle::Solid});
    }
    // A text takes its position from the last pset or setCurrentPosition, and the foreground
    // colour in effect when it is printed.
    void print(const std::string& text) override { texts.push_back({curX_, curY_, fore, text}); }
    void setCurrentPosition(double x, double y) override { curX_ = x, curY_ = y; }
    Color point(double, double) const override { return -1; }

private:
    FillStyle fill_ = FillStyle::Transparent;
    double curX_ = 0, curY_ = 0;
};

}  // namespace qx::test

#pragma once
// The drawing surface the pattern renderers draw on.  The picture control
// implements it on screen; a test can record the calls instead.  Colours
// are R + 256 G + 65536 B; coordinates are in the canvas's user scale.

#include <cstdint>
#include <string>

namespace qx {

using Color = std::int32_t;

constexpr Color rgb(int r, int g, int b) { return r + 256 * g + 65536 * b; }
constexpr int redOf(Color c) { return c & 0xFF; }
constexpr int greenOf(Color c) { return (c >> 8) & 0xFF; }
constexpr int blueOf(Color c) { return (c >> 16) & 0xFF; }

inline constexpr Color kBlack = rgb(0, 0, 0);
inline constexpr Color kWhite = rgb(255, 255, 255);
inline constexpr Color kRed = rgb(255, 0, 0);
inline constexpr Color kGreen = rgb(0, 255, 0);
inline constexpr Color kBlue = rgb(0, 0, 255);

enum class FillStyle { Solid = 0, Transparent = 1 };

class Canvas {
public:
    virtual ~Canvas() = default;

    // User scale: (left, top) is the top-left corner, (right, bottom) the
    // bottom-right one; y runs up when top > bottom.
    virtual void scale(double left, double top, double right, double bottom) = 0;
    virtual void clear() = 0;

    virtual void setForeColor(Color c) = 0;
    virtual Color foreColor() const = 0;
    virtual void setFillColor(Color c) = 0;
    virtual void setFillStyle(FillStyle s) = 0;
    virtual void setFontSize(double points) = 0;

    // A point in the fore colour (or the given one); it becomes the current position.
    virtual void pset(double x, double y) = 0;
    virtual void pset(double x, double y, Color c) = 0;
    virtual void line(double x1, double y1, double x2, double y2) = 0;
    virtual void line(double x1, double y1, double x2, double y2, Color c) = 0;
    // Rectangle outline or filled box with corners (x1, y1) and (x2, y2).
    virtual void box(double x1, double y1, double x2, double y2, Color c, bool filled) = 0;
    // Radius in x units; the circle stays round in pixels.
    virtual void circle(double x, double y, double radius) = 0;
    virtual void circle(double x, double y, double radius, Color c) = 0;
    // Text with its top-left corner at the current position, in the fore colour.
    virtual void print(const std::string& text) = 0;
    virtual void setCurrentPosition(double x, double y) = 0;

    // Colour of the pixel under (x, y); -1 outside the canvas.
    virtual Color point(double x, double y) const = 0;
};

}  // namespace qx

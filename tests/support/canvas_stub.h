#pragma once
// The base of the test canvases: a canvas that draws nothing.  It keeps the
// fore colour, sends the point, line and circle without a colour to the
// ones with a colour (in the fore colour), and reads every pixel white.  A
// test canvas overrides only what it records.

#include <string>

#include "crystal/canvas.h"

namespace qx::test {

class CanvasStub : public Canvas {
public:
    void scale(double, double, double, double) override {}
    void clear() override {}
    void setForeColor(Color c) override { fore = c; }
    Color foreColor() const override { return fore; }
    void setFillColor(Color) override {}
    void setFillStyle(FillStyle) override {}
    void setFontSize(double) override {}
    void pset(double x, double y) override { pset(x, y, fore); }
    void pset(double, double, Color) override {}
    void line(double x1, double y1, double x2, double y2) override { line(x1, y1, x2, y2, fore); }
    void line(double, double, double, double, Color) override {}
    void box(double, double, double, double, Color, bool) override {}
    void circle(double x, double y, double r) override { circle(x, y, r, fore); }
    void circle(double, double, double, Color) override {}
    void print(const std::string&) override {}
    void setCurrentPosition(double, double) override {}
    Color point(double, double) const override { return kWhite; }

    Color fore = kBlack;
};

}  // namespace qx::test

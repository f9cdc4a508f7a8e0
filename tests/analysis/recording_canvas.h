/*
 * Records each drawing call as a DrawCall, so tests can check the order, positions, colours and
 * texts an engine produced. pset and setCurrentPosition move a current position that print then
 * uses as its coordinates.
 */
#pragma once
// A canvas that records what the engines draw, for tests.

#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "tests/support/canvas_stub.h"

namespace qx::test {

struct DrawCall {
    std::string what;  // "clear", "pset", "print", "line"
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = 0;
    std::string text;
};

class RecordingCanvas : public CanvasStub {
public:
    std::vector<DrawCall> calls;

    void clear() override { calls.push_back({"clear", 0, 0, 0, 0, 0, {}}); }
    using CanvasStub::pset;
    void pset(double x, double y, Color c) override {
        calls.push_back({"pset", x, y, 0, 0, c, {}});
        cx_ = x;
        cy_ = y;
    }
    using CanvasStub::line;
    void line(double x1, double y1, double x2, double y2, Color c) override {
        calls.push_back({"line", x1, y1, x2, y2, c, {}});
    }
    // Text is logged with the base canvas's foreground colour and the position left by the last
    // pset or setCurrentPosition.
    void print(const std::string& text) override { calls.push_back({"print", cx_, cy_, 0, 0, fore, text}); }
    void setCurrentPosition(double x, double y) override {
        cx_ = x;
        cy_ = y;
    }
    // Reading a pixel always gives -1.
    Color point(double, double) const override { return -1; }

    // The calls after the last clear.
    std::vector<DrawCall> sinceClear() const {
        // Each clear empties the result, so only calls after the last clear remain.
        std::vector<DrawCall> out;
        for (const DrawCall& c : calls) {
            if (c.what == "clear")
                out.clear();
            else
                out.push_back(c);
        }
        return out;
    }

private:
    double cx_ = 0, cy_ = 0;
};

}  // namespace qx::test

/*
 * Keeps up to six marked lines in a LineTable and turns mouse events into their ends. While a line
 * is open, a press sets end A of the first open line, moves stretch end B as a rubber band, and
 * the release marks that line done. Once every line is done, a press grabs the nearest end and
 * moves drag it. LineDrag, DragEnd and DragLine carry one gesture from press through move to
 * release.
 */
#include "analysis/line_table.h"

namespace qx {

namespace {

void setLabels(LineTable& t, int line, const char* a, const char* b) {
    t.PointLabel[0][static_cast<std::size_t>(line)] = a;
    t.PointLabel[1][static_cast<std::size_t>(line)] = b;
}

// The first line not yet done, or -1 when every line is done.
int openLine(const LineTable& t) {
    for (int i = 0; i <= t.NLine; ++i)
        if (t.LineDone[static_cast<std::size_t>(i)] == 0) return i;
    return -1;
}

void endPoint(const LineTable& t, int j, int k, Canvas& picture) {
    const auto i = static_cast<std::size_t>(k);
    const auto e = static_cast<std::size_t>(j);
    picture.pset(t.Px[e][i], t.Py[e][i]);
    picture.print(t.PointLabel[e][i]);
}

void segment(const LineTable& t, int k, Canvas& picture) {
    const auto i = static_cast<std::size_t>(k);
    picture.line(t.Px[0][i], t.Py[0][i], t.Px[1][i], t.Py[1][i]);
}

void drawLinesUpTo(const LineTable& t, int last, Canvas& picture) {
    picture.clear();
    for (int k = 0; k <= last; ++k) drawLine(t, k, picture);
}

}  // namespace

void loadLineDefaults(LineTable& t, bool sixLines) {
    t.NLine = sixLines ? kSixLinesLast : kThreeLinesLast;
    setLabels(t, 0, "1A", "1B");
    setLabels(t, 1, "2A", "2B");
    setLabels(t, 2, "3A", "3B");
    setLabels(t, 3, "2C", "2D");
    setLabels(t, 4, "3A", "3B");
    setLabels(t, 5, "3C", "3D");
    t.LineColor = {kRed, kGreen, kBlue, kGreen, kBlue, kBlue};
}

void setLineMode(LineTable& t, bool sixLines, Canvas& picture) {
    if (sixLines) {
        t.NLine = kSixLinesLast;
        t.LineColor[1] = kRed;
        t.LineColor[2] = kGreen;
        setLabels(t, 0, "1A", "1B");
        setLabels(t, 1, "1C", "1D");
        setLabels(t, 2, "2A", "2B");
    } else {
        t.NLine = kThreeLinesLast;
        t.LineColor[1] = kGreen;
        t.LineColor[2] = kBlue;
        setLabels(t, 0, "1A", "1B");
        setLabels(t, 1, "2A", "2B");
        setLabels(t, 2, "3A", "3B");
    }
    clearLines(t, picture);
}

void clearLines(LineTable& t, Canvas& picture) {
    for (int k = 0; k <= t.NLine; ++k) {
        const auto i = static_cast<std::size_t>(k);
        t.Px[0][i] = t.Py[0][i] = t.Px[1][i] = t.Py[1][i] = 0;
        t.LineDone[i] = 0;
    }
    t.LineDrag = 0;
    picture.clear();
}

void drawLine(const LineTable& t, int k, Canvas& picture) {
    picture.setForeColor(t.LineColor[static_cast<std::size_t>(k)]);
    endPoint(t, 0, k, picture);
    endPoint(t, 1, k, picture);
    segment(t, k, picture);
}

void redrawLines(const LineTable& t, Canvas& picture) {
    for (int k = 0; k <= t.NLine; ++k) {
        // A line still being placed is skipped, so its half-drawn end is not repeated.
        if (t.LineDone[static_cast<std::size_t>(k)] != 1) continue;
        picture.setForeColor(t.LineColor[static_cast<std::size_t>(k)]);
        segment(t, k, picture);
        endPoint(t, 0, k, picture);
        endPoint(t, 1, k, picture);
    }
}

void drawGrid(Canvas& picture) {
    for (int x = 0; x <= 448; x += 64) {
        picture.line(x, 0, x, 511, kGreen);
        picture.line(0, x, 511, x, kGreen);
    }
}

bool sixLinesInUse(const LineTable& t) { return t.NLine == kSixLinesLast; }

bool allLinesDone(const LineTable& t) { return openLine(t) < 0; }

void markMouseDown(LineTable& t, double x, double y, Canvas& picture) {
    const int open = openLine(t);
    // End B is set only by a move, so a release without one leaves end B where Clear or an earlier
    // placement put it.
    if (open >= 0) {
        const auto i = static_cast<std::size_t>(open);
        t.Px[0][i] = x;
        t.Py[0][i] = y;
        t.LineDrag = 1;
        // The point takes the picture's current colour: that of the line drawn last.
        picture.pset(t.Px[0][i], t.Py[0][i]);
        picture.print(t.PointLabel[0][i]);
        return;
    }
    // Every line is done: grab the nearest end; a tie goes to the later end.
    Real best = (x - t.Px[0][0]) * (x - t.Px[0][0]) + (y - t.Py[0][0]) * (y - t.Py[0][0]);
    for (int k = 0; k <= t.NLine; ++k)
        for (int j = 0; j <= 1; ++j) {
            const auto i = static_cast<std::size_t>(k);
            const auto e = static_cast<std::size_t>(j);
            const Real d = (x - t.Px[e][i]) * (x - t.Px[e][i]) + (y - t.Py[e][i]) * (y - t.Py[e][i]);
            if (d <= best) {
                best = d;
                t.DragEnd = j;
                t.DragLine = k;
            }
        }
    const auto e = static_cast<std::size_t>(static_cast<int>(t.DragEnd));
    const auto i = static_cast<std::size_t>(static_cast<int>(t.DragLine));
    t.Px[e][i] = x;
    t.Py[e][i] = y;
    drawLinesUpTo(t, t.NLine, picture);
    t.LineDrag = 1;
}

void markMouseMove(LineTable& t, double x, double y, Canvas& picture) {
    if (t.LineDrag != 1) return;
    const int open = openLine(t);
    if (open >= 0) {
        const auto i = static_cast<std::size_t>(open);
        t.Px[1][i] = x;  // a rubber band from end A
        t.Py[1][i] = y;
        // Only lines up to the open one are drawn, because every later line is still open.
        drawLinesUpTo(t, open, picture);
        return;
    }
    const auto e = static_cast<std::size_t>(static_cast<int>(t.DragEnd));
    const auto i = static_cast<std::size_t>(static_cast<int>(t.DragLine));
    t.Px[e][i] = x;
    t.Py[e][i] = y;
    drawLinesUpTo(t, t.NLine, picture);
}

void markMouseUp(LineTable& t) {
    if (t.LineDrag == 1) {
        const int open = openLine(t);
        // A press that grabbed a done line leaves no open line, so this release marks nothing.
        if (open >= 0) t.LineDone[static_cast<std::size_t>(open)] = 1;
    }
    t.LineDrag = 0;
}

std::vector<std::string> unmarkedLines(const LineTable& t) {
    std::vector<std::string> out;
    for (int k = 0; k <= t.NLine && k < kMaxLines; ++k) {
        const auto i = static_cast<std::size_t>(k);
        const bool point = t.Px[0][i] == t.Px[1][i] && t.Py[0][i] == t.Py[1][i];
        if (t.LineDone[i] == 0 || point) out.push_back(t.PointLabel[0][i] + "-" + t.PointLabel[1][i]);
    }
    return out;
}

}  // namespace qx

#include "platform/window_placement.h"

#include <algorithm>
#include <cstdlib>

namespace qx::ui {
namespace {

// The nearest position at which the frame lies inside the area.
QPoint fitInside(const QRect& area, const QSize& frame, QPoint p) {
    const int maxX = std::max(area.left(), area.left() + area.width() - frame.width());
    const int maxY = std::max(area.top(), area.top() + area.height() - frame.height());
    return {std::clamp(p.x(), area.left(), maxX), std::clamp(p.y(), area.top(), maxY)};
}

bool fitsWithoutMoving(const QRect& area, const QSize& frame, QPoint p) { return fitInside(area, frame, p) == p; }

bool isTaken(QPoint p, const std::vector<QPoint>& taken, int step) {
    return std::any_of(taken.begin(), taken.end(), [&](QPoint t) {
        return std::abs(t.x() - p.x()) * 2 < step && std::abs(t.y() - p.y()) * 2 < step;
    });
}

}  // namespace

QPoint placeWindow(const QRect& available, const QSize& frame, const QPoint& usual, const std::vector<QPoint>& taken,
                   int step) {
    const QPoint start = fitInside(available, frame, usual);
    if (step <= 0) return start;
    QPoint p = start;
    QPoint columnStart = start;
    // Bounded: a screen full of windows gets the usual place after all.
    for (int tries = 0; tries < 400; ++tries) {
        if (!isTaken(p, taken, step)) return p;
        const QPoint next = p + QPoint(step, step);
        if (fitsWithoutMoving(available, frame, next)) {
            p = next;
            continue;
        }
        // The cascade reached an edge: begin the next one a step to the
        // right of the last one's start, at the top of the area.
        columnStart = QPoint(columnStart.x() + step, available.top());
        if (!fitsWithoutMoving(available, frame, columnStart)) columnStart = QPoint(available.left(), available.top());
        p = columnStart;
        if (p == start) break;
    }
    return start;
}

}  // namespace qx::ui

#pragma once
// The marked lines of the analysis picture: three lines (one per band) or
// six (both edges of each band), their ends in picture units (0..511, y up),
// colours and end labels, and the mouse gestures that place and drag the
// ends.  The gestures draw on the picture through a Canvas, so the window
// only passes its mouse events on.

#include <array>
#include <string>
#include <vector>

#include "crystal/canvas.h"
#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxLines = 6;

// The values of NLine, the index of the last line in use.
enum LastLine : int {
    kThreeLinesLast = 2,  // one line per band
    kSixLinesLast = 5,    // both edges of each band (the band-width mode)
};

struct LineTable {
    Int16 NLine = kThreeLinesLast;                      // a LastLine
    std::array<std::array<Real, kMaxLines>, 2> Px{};    // [end][line], end 0 = A, 1 = B
    std::array<std::array<Real, kMaxLines>, 2> Py{};
    std::array<Int16, kMaxLines> LineDone{};            // 1 once the line has both ends
    std::array<Color, kMaxLines> LineColor{};
    std::array<std::array<std::string, kMaxLines>, 2> PointLabel{};
    Int16 LineDrag = 0;                                 // 1 from a press that placed or grabbed an end until release
    Int16 DragEnd = 0, DragLine = 0;                    // the end grabbed when all lines were done
};

// The window's load defaults: all six colours and twelve labels, and NLine
// for the mode.
void loadLineDefaults(LineTable& t, bool sixLines);
// The mode switch of the band-width check box: NLine, colours of lines 1
// and 2, labels of lines 0..2; then the Clear action on the canvas.
void setLineMode(LineTable& t, bool sixLines, Canvas& picture);
// Clear: lines 0..NLine lose both ends (0, 0) and their done flag; the drag
// ends; the picture is cleared.  Lines beyond NLine keep their values.
void clearLines(LineTable& t, Canvas& picture);

// Line k in its colour: point and label at end A, then at end B, then the line.
void drawLine(const LineTable& t, int k, Canvas& picture);
// Redraw: every done line again, line first, then points and labels; nothing is cleared.
void redrawLines(const LineTable& t, Canvas& picture);
// Grid: green lines at 0, 64, ..., 448 both ways.
void drawGrid(Canvas& picture);

// The mouse gestures at (x, y) in picture units (any button).
void markMouseDown(LineTable& t, double x, double y, Canvas& picture);
void markMouseMove(LineTable& t, double x, double y, Canvas& picture);
void markMouseUp(LineTable& t);

// True when six lines are in use: both edges of each band.
bool sixLinesInUse(const LineTable& t);

// True when every line 0..NLine has both ends.
bool allLinesDone(const LineTable& t);

// The lines 0..NLine that mark nothing yet: not released, or both ends at
// one point.  Each is named by its end labels ("2A-2B"); empty when every
// line is marked.
std::vector<std::string> unmarkedLines(const LineTable& t);

}  // namespace qx

/*
 * Defines drawThing, which draws a line from the first value, and planThing, which returns n zero
 * ints.
 */
#include "patterns/thing.h"
void qx::drawThing(Canvas& canvas, const std::vector<int>& v) { canvas.line(v[0]); }
std::vector<int>
qx::planThing(int n) { return std::vector<int>(n); }

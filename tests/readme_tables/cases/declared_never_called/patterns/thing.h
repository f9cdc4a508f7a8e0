/*
 * Declares, in namespace qx, drawThing on a canvas and planThing, which returns n ints.
 */
#pragma once
#include <vector>
namespace qx {
void drawThing(Canvas& canvas, const std::vector<int>& v);
std::vector<int>
planThing(int n);
}  // namespace qx

#pragma once
// The picture set-up the spot and fiber patterns share: the canvas cleared
// and scaled from -R to R both ways with y up, shapes filled in black, and
// the spot of the direct beam at the centre.

#include "crystal/canvas.h"

namespace qx {

inline void startPatternPicture(Canvas& canvas, double R) {
    canvas.clear();
    canvas.scale(-R, R, R, -R);
    canvas.setFillColor(kBlack);
    canvas.setFillStyle(FillStyle::Solid);
}

// The black spot at the centre, labelled "0 0 0" when labels are on.
inline void drawCentreSpot(Canvas& canvas, double radius, bool labels) {
    canvas.circle(0, 0, radius, kBlack);
    if (labels) {
        canvas.setCurrentPosition(0, 0);
        canvas.print("0 0 0");
    }
}

}  // namespace qx

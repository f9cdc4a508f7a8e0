#pragma once
// The gnomonic window a Kikuchi picture shows for the camera values, and the
// mapping from the 512-pixel analysis picture to gnomonic units.  Gnomonic
// units are lengths on the screen in units of the specimen-to-screen
// distance, origin at the pattern centre, x right, y up.

#include "crystal/numbers.h"

namespace qx {

// The camera values the Kikuchi engines read (the shared camera values of
// the camera window, in degrees; DetArea only for the millimetre read-outs).
struct KikuchiCamera {
    Real AcqAngle;   // A: tan A is half the picture width over the screen distance
    Real XShiftDeg;  // Xs: the pattern centre lies tan Xs right of the picture centre
    Real YShiftDeg;  // Ys: and tan Ys above it (before the XY ratio)
    Real XYRatio;    // r: the picture's height over its width in gnomonic units
    Real SubNormal;  // S: the specimen normal meets the screen at (0, tan S)
};

struct GnomonicWindow {
    Real xMin, xMax, yMin, yMax;
    Real V;  // the largest of |xMin|, |xMax|, |yMin|, |yMax|
};

// The window for A, Xs, Ys (degrees) and the ratio r.
GnomonicWindow WindowCalc(Real A, Real Xs, Real Ys, Real r);
inline GnomonicWindow WindowCalc(const KikuchiCamera& c) {
    return WindowCalc(c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio);
}

struct GnomonicPoint {
    double x = 0, y = 0;
};

// Picture units 0..511 (y up from the bottom row) to gnomonic units:
// pixel 0 maps to the lower bound, 511 to the upper one.
GnomonicPoint PictureToGnomonic(double Px, double Py, const GnomonicWindow& w);

}  // namespace qx

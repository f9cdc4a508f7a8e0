/*
 * Computes the gnomonic bounds a picture spans and maps its pixels into them.
 */
#include "kikuchi/gnomonic_window.h"

#include <cmath>

#include "crystal/metric.h"

namespace qx {

GnomonicWindow WindowCalc(Real A, Real Xs, Real Ys, Real r) {
    GnomonicWindow w;
    // Example: A = 45, Xs = 0 gives x from -1 to 1; the ratio r scales only y.
    w.xMin = std::tan(-A * kDeg) - std::tan(Xs * kDeg);
    w.xMax = std::tan(A * kDeg) - std::tan(Xs * kDeg);
    w.yMin = (std::tan(-A * kDeg) - std::tan(Ys * kDeg)) * r;
    w.yMax = (std::tan(A * kDeg) - std::tan(Ys * kDeg)) * r;
    w.V = std::fabs(w.xMin);
    for (const Real bound : {w.xMax, w.yMin, w.yMax})
        if (std::fabs(bound) > w.V) w.V = std::fabs(bound);
    return w;
}

GnomonicPoint PictureToGnomonic(double Px, double Py, const GnomonicWindow& w) {
    // Pixel 255.5 maps to the window's middle.
    return {w.xMin + (w.xMax - w.xMin) * Px / 511.0, w.yMin + (w.yMax - w.yMin) * Py / 511.0};
}

}  // namespace qx

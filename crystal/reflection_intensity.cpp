/*
 * Computes each reflection's Bragg angle and its X-ray or electron intensity from the
 * structure-factor magnitude, with each result rounded to a 32-bit Real.
 */
#include "crystal/reflection_intensity.h"

#include <cmath>

#include "crystal/metric.h"

namespace qx {

std::optional<BraggAngle> braggAngle(double s, double lambda) {
    // The negated test also refuses a NaN product. The product is rounded to 32 bits before it is
    // compared with 1.
    if (lambda == 0 || !(asReal(std::fabs(s * lambda)) < 1)) return std::nullopt;
    const Real x = s * lambda;
    BraggAngle angle;
    angle.twoTheta = 2.0 * ArcSin(x);
    // Theta is taken from the rounded 2-theta rather than from x, so it matches the stored column.
    angle.theta = Real(angle.twoTheta / 2.0 * kDeg);
    return angle;
}

std::optional<Real> xrayIntensity(Real f, double theta, double vt) {
    const double sinT = std::sin(theta), cosT = std::cos(theta);
    if (sinT == 0 || cosT == 0) return std::nullopt;
    const double cos2T = std::cos(2 * theta);
    // For example, theta = 45° gives cos 2θ = 0, sin² θ = 0.5 and Lp = 1 / 0.5 / 0.7071 ≈ 2.83.
    const Real lp = (cos2T * cos2T + 1) / sinT / sinT / cosT;
    return Real(f * lp * f / vt / vt * 100);
}

Real electronIntensity(Real f, double s, double vt) { return f * f / s / vt / vt / 2 * 100000; }

}  // namespace qx

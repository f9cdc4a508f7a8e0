/*
 * Converts between the camera's angles and millimetre lengths on the screen by plain trigonometry
 * in double. Each inverse returns no value when its divisor is zero or its result is not finite.
 */
#include "kikuchi/camera_readouts.h"

#include <cmath>

#include "crystal/metric.h"

namespace qx {

namespace {
std::optional<double> finite(double x) {
    if (!std::isfinite(x)) return std::nullopt;
    return x;
}
}  // namespace

std::optional<double> DetDistance(double A, double D) {
    const double t = std::tan(A * kDeg);
    // tan A is 0 at A = 0, where no distance exists. Example: A = 45, D = 40 gives L = 20.
    if (t == 0.0) return std::nullopt;
    return finite((D / 2.0) / t);
}

double XShiftMm(double L, double Xs) { return L * std::tan(Xs * kDeg); }
double YShiftMm(double L, double Ys) { return L * std::tan(Ys * kDeg); }

std::optional<double> AcqAngleFromDistance(double L, double D) {
    if (L == 0.0) return std::nullopt;
    return finite(std::atan((D / 2.0) / L) / kDeg);
}

std::optional<double> XShiftDegFromMm(double Xmm, double A, double D) {
    if (D == 0.0) return std::nullopt;
    return finite(std::atan(2.0 * Xmm * std::tan(A * kDeg) / D) / kDeg);
}

std::optional<double> YShiftDegFromMm(double Ymm, double A, double D) { return XShiftDegFromMm(Ymm, A, D); }

WorkingDistanceResult WorkingDistanceChange(double L, double Ys, double WD, double I) {
    return {L + WD * std::sin(I * kDeg), L * std::tan(Ys * kDeg) - WD * std::cos(I * kDeg)};
}

}  // namespace qx

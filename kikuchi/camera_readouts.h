#pragma once
// The camera geometry in millimetres for the analysis window's panel: the
// specimen-to-screen distance and the pattern-centre shifts, their inverses
// (back to degrees) and the working-distance and incline change.  Angles are
// in degrees; everything is evaluated in double.  A conversion that has no
// finite value (A = 0 or 90, a detector width or distance of 0) gives no
// value, and the caller leaves its box as it is.

#include <optional>

namespace qx {

// L = (D / 2) / tan A, mm, for the detector width D (mm).
std::optional<double> DetDistance(double A, double D);
// L · tan Xs and L · tan Ys, mm.
double XShiftMm(double L, double Xs);
double YShiftMm(double L, double Ys);

// A = atan((D / 2) / L), degrees.
std::optional<double> AcqAngleFromDistance(double L, double D);
// Xs = atan(2 · Xmm · tan A / D) and Ys likewise, degrees, with the A that is current.
std::optional<double> XShiftDegFromMm(double Xmm, double A, double D);
std::optional<double> YShiftDegFromMm(double Ymm, double A, double D);

// The distance and vertical shift (mm) after a working-distance change WD
// (mm) on a detector inclined by I (degrees): L + WD·sin I and L·tan Ys − WD·cos I.
struct WorkingDistanceResult {
    double L = 0;
    double Ymm = 0;
};
WorkingDistanceResult WorkingDistanceChange(double L, double Ys, double WD, double I);

}  // namespace qx

/*
 * Evaluates quadratic and bilinear forms of the reciprocal metric (Ar, Br, Cr, CosAr..CosGr) or
 * the direct metric (At, Bt, Ct, CosAt..CosGt) held in the CrystalModel. The typed entry points
 * only widen their indices to double before calling the shared sums, so large integer indices are
 * multiplied in double, not in integers. The angle helpers and Bragg convert with kDeg.
 */
#include "crystal/metric.h"

#include <cmath>

namespace qx {

namespace {

// Every length passes through this check: bad angles can make the quadratic form negative, and
// sqrt would then give NaN.
double rootOf(double sum) {
    if (sum < 0.0)
        throw LimitError("The cell metric gives a negative squared length: check the cell angles");
    return std::sqrt(sum);
}

// h·h·Ar·Ar + k·k·Br·Br + l·l·Cr·Cr + 2h·k·Ar·Br·CosGr + 2k·l·Br·Cr·CosAr + 2l·h·Cr·Ar·CosBr
double reciprocalSquare(const CrystalModel& m, double h, double k, double l) {
    const double ar = m.Ar, br = m.Br, cr = m.Cr;
    return h * h * ar * ar + k * k * br * br + l * l * cr * cr + 2 * h * k * ar * br * m.CosGr +
           2 * k * l * br * cr * m.CosAr + 2 * l * h * cr * ar * m.CosBr;
}

double directSquare(const CrystalModel& m, double u, double v, double w) {
    const double at = m.At, bt = m.Bt, ct = m.Ct;
    return u * u * at * at + v * v * bt * bt + w * w * ct * ct + 2 * u * v * at * bt * m.CosGt +
           2 * v * w * bt * ct * m.CosAt + 2 * w * u * ct * at * m.CosBt;
}

// Symmetric bilinear form: with both triples equal, each cross term becomes 2hk and the sum equals
// reciprocalSquare. There is no square root here, so a negative result is valid and stands for an
// obtuse angle.
double reciprocalDotSum(const CrystalModel& m, double h1, double k1, double l1, double h2, double k2, double l2) {
    const double ar = m.Ar, br = m.Br, cr = m.Cr;
    return h1 * h2 * ar * ar + k1 * k2 * br * br + l1 * l2 * cr * cr + (h1 * k2 + h2 * k1) * ar * br * m.CosGr +
           (k1 * l2 + k2 * l1) * br * cr * m.CosAr + (h1 * l2 + h2 * l1) * cr * ar * m.CosBr;
}

}  // namespace

Real reciprocalLength(const CrystalModel& m, Int16 H1, Int16 K1, Int16 L1) {
    return rootOf(reciprocalSquare(m, Real(H1), Real(K1), Real(L1)));
}

Real reciprocalLengthLong(const CrystalModel& m, Int32 H1, Int32 K1, Int32 L1) {
    return rootOf(reciprocalSquare(m, Real(H1), Real(K1), Real(L1)));
}

Real reciprocalLengthReal(const CrystalModel& m, Real H, Real K, Real L) { return rootOf(reciprocalSquare(m, H, K, L)); }

Real directLength(const CrystalModel& m, Real H, Real K, Real L) { return rootOf(directSquare(m, H, K, L)); }

Real directLengthInt(const CrystalModel& m, Int16 H1, Int16 K1, Int16 L1) {
    return rootOf(directSquare(m, Real(H1), Real(K1), Real(L1)));
}

Real reciprocalDot(const CrystalModel& m, Int16 H1I, Int16 K1I, Int16 L1I, Int16 H2I, Int16 K2I, Int16 L2I) {
    return reciprocalDotSum(m, Real(H1I), Real(K1I), Real(L1I), Real(H2I), Real(K2I), Real(L2I));
}

Real reciprocalDotLong(const CrystalModel& m, Int32 H1I, Int32 K1I, Int32 L1I, Int32 H2I, Int32 K2I, Int32 L2I) {
    return reciprocalDotSum(m, Real(H1I), Real(K1I), Real(L1I), Real(H2I), Real(K2I), Real(L2I));
}

Real directDot(const CrystalModel& m, Real H1, Real K1, Real L1, Real H2, Real K2, Real L2) {
    const double at = m.At, bt = m.Bt, ct = m.Ct;
    const double h1 = H1, k1 = K1, l1 = L1, h2 = H2, k2 = K2, l2 = L2;
    return h1 * h2 * at * at + k1 * k2 * bt * bt + l1 * l2 * ct * ct + (h1 * k2 + h2 * k1) * at * bt * m.CosGt +
           (k1 * l2 + k2 * l1) * bt * ct * m.CosAt + (h1 * l2 + h2 * l1) * ct * at * m.CosBt;
}

// 1.5708 rather than pi/2 is part of the program's angles: ArcCos(0) is
// about 3E-04 above 90.
Real ArcCos(Real X) {
    const double x = X;
    // Clamping first keeps 1 - x² above zero, so the division below never divides by 0.
    if (x <= -1.0) return 180.0;
    if (x >= 1.0) return 0.0;
    return (1.5708 - std::atan(x / std::sqrt(1.0 - x * x))) / kDeg;
}

Real ArcSin(Real X) {
    const double x = X;
    if (x <= -1.0) return -90.0;
    if (x >= 1.0) return 90.0;
    // atan(x/√(1-x²)) is the arcsine: x = 0.5 gives atan(0.57735) = 0.5236 rad, about 30 degrees.
    return std::atan(x / std::sqrt(1.0 - x * x)) / kDeg;
}

Real Bragg(const CrystalModel& m, Real X) {
    // X is 2-theta, so it is halved to get theta, and then d = λ/(2 sin θ). For example, Rambda
    // 1.5406 at X = 60 gives sin θ ≈ 0.5 and d ≈ 1.5406.
    const double sine = std::sin(X / 2.0 * kDeg);
    if (sine == 0.0) throw LimitError("Bragg: a 2-theta of 0 has no d-spacing");
    return (m.Rambda / 2.0) / sine;
}

}  // namespace qx

/*
 * Turns a zone axis and a plane's indices into screen geometry for the Kikuchi renderer.
 * wholeZoneAxis makes the axis whole, AzimuthRef picks a reference g0 on its zone, and
 * makeZoneReference bundles both with their lengths once zoneReferenceFault passes them.
 * BandAzimuth measures a plane's distance angle D and its direction relative to g0. BandSegment
 * rotates that direction by Rangle and turns it into the ends of a band edge or trace. Index
 * overflow and zero-length vectors raise LimitError.
 */
#include "kikuchi/band_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {
std::string indexText(double x) { return plainText(Real(x)); }

// A reference index stored in 16 bits; past the range the message names
// the axis and the index that overflowed.
Int16 referenceIndex(double value, double u, double v, double w, const char* what) {
    // The double is tested before the cast, so no out-of-range value is narrowed; for example, w =
    // 40000 throws and names w.
    if (value >= -32768.0 && value <= 32767.0) return Int16(value);
    throw LimitError("The zone axis [" + indexText(u) + " " + indexText(v) + " " + indexText(w) + "] is too large: " +
                     what + " = " + indexText(value) +
                     " passes the 16-bit limit (-32768 to 32767) of its reference reflection");
}
}  // namespace

// Rounds half up and takes h = k = w, l = -(u + v), so h·u + k·v + l·w = 0 for whole indices: [1 1
// 1] gives (1 1 -2), and [1 2 0] gives (0 0 1).
Hkl AzimuthRef(double u, double v, double w) {
    if (w == 0.0) return {0, 0, 1};
    const double hk = std::floor(w + 0.5);
    const double l = std::floor(-u - v + 0.5);
    return {referenceIndex(hk, u, v, w, "w"), referenceIndex(hk, u, v, w, "w"),
            referenceIndex(l, u, v, w, "-(u + v)")};
}

std::array<double, 3> wholeZoneAxis(double u, double v, double w) {
    const std::array<double, 3> axis{u, v, w};
    bool whole = true;
    double largest = 0;
    for (double x : axis) {
        if (!std::isfinite(x)) throw LimitError("The zone axis has an index that is not a number");
        whole = whole && x == std::floor(x);
        largest = std::max(largest, std::fabs(x));
    }
    // An all-zero axis is returned as it is, so zoneReferenceFault can report it.
    if (whole || largest == 0) return axis;
    std::array<long long, 3> n{};
    // At least one entry becomes ±1000, so the gcd is never 0, and std::gcd works on magnitudes,
    // so signs survive: [-0.5 0 1] gives -500, 0, 1000, gcd 500, so [-1 0 2].
    for (int j = 0; j < 3; ++j) n[j] = std::llround(axis[j] / largest * 1000.0);
    const long long g = std::gcd(std::gcd(n[0], n[1]), n[2]);
    return {double(n[0] / g), double(n[1] / g), double(n[2] / g)};
}

// The axis is tested first, so [0 0 0] gets the axis message even though its reference (0 0 1) has
// a length.
const char* zoneReferenceFault(const CrystalModel& m, Real U, Real V, Real W, Hkl g0) {
    if (directLength(m, U, V, W) == 0.0) return "The zone axis [0 0 0] has no direction: enter a zone axis";
    if (reciprocalLength(m, g0.h, g0.k, g0.l) == 0.0)
        return "The zone axis has no reference reflection (it rounds to 0 0 0): enter integer indices";
    return "";
}

// After the fault test, axisLength and refLength are both nonzero, and the divisions in
// distanceAngle and BandAzimuth rely on this.
ZoneReference makeZoneReference(const CrystalModel& m, Real U, Real V, Real W, Hkl g0) {
    const char* fault = zoneReferenceFault(m, U, V, W, g0);
    if (*fault) throw LimitError(fault);
    return {U, V, W, g0, directLength(m, U, V, W), reciprocalLength(m, g0.h, g0.k, g0.l)};
}

CameraFrame CamFrame(const CrystalModel& m, Real U, Real V, Real W, Hkl g0) {
    const double ar = m.Ar, br = m.Br, cr = m.Cr;
    // Reciprocal components to direct ones: G*·x.
    const auto toDirect = [&](double h, double k, double l) {
        return std::array<Real, 3>{ar * ar * h + ar * br * m.CosGr * k + ar * cr * m.CosBr * l,
                                   ar * br * m.CosGr * h + br * br * k + br * cr * m.CosAr * l,
                                   ar * cr * m.CosBr * h + br * cr * m.CosAr * k + cr * cr * l};
    };
    // p is g0's normal in direct components; q is the plain component cross product of the axis
    // with p, which toDirect maps back to direct components as p2.
    const std::array<Real, 3> p = toDirect(g0.h, g0.k, g0.l);
    const std::array<Real, 3> q{V * p[2] - W * p[1], W * p[0] - U * p[2], U * p[1] - V * p[0]};
    const std::array<Real, 3> p2 = toDirect(q[0], q[1], q[2]);
    const auto unit = [&](const std::array<Real, 3>& x) {
        const double len = directLength(m, x[0], x[1], x[2]);
        // A zero length throws instead of dividing, as when p lies along the axis and q vanishes.
        if (len == 0.0) throw LimitError("The camera frame of this zone axis cannot be built");
        return std::array<Real, 3>{x[0] / len, x[1] / len, x[2] / len};
    };
    return {unit(p), unit(p2), unit({U, V, W})};
}

namespace {
Real distanceAngle(Hkl g, Real gLength, const ZoneReference& zone) {
    const Real cosPsi =
        (static_cast<double>(g.h) * zone.U + static_cast<double>(g.k) * zone.V + static_cast<double>(g.l) * zone.W) /
        (gLength * zone.axisLength);
    // psi is the angle between the plane normal and the axis: a plane of the zone (g·[UVW] = 0)
    // gives psi 90 and D 0, a trace through the centre, while a normal along the axis gives D =
    // ±90.
    return 90.0 - ArcCos(cosPsi);
}
}  // namespace

Real BandDistance(const CrystalModel& m, Hkl g, const ZoneReference& zone) {
    return distanceAngle(g, reciprocalLength(m, g.h, g.k, g.l), zone);
}

BandAzimuthResult BandAzimuth(const CrystalModel& m, Hkl g, const ZoneReference& zone, CosineClamp clamp) {
    BandAzimuthResult r;
    const Real gLength = reciprocalLength(m, g.h, g.k, g.l);
    if (gLength == 0.0) throw LimitError("The plane (0 0 0) has no band");
    r.D = distanceAngle(g, gLength, zone);
    if (std::fabs(static_cast<double>(r.D)) == 90.0) {
        r.alongAxis = true;
        return r;
    }
    const Hkl& g0 = zone.g0;
    // g0 lies in the zone plane, so g·g0 equals the dot of g's projection on that plane with g0;
    // that projection has length |g|·cos D, so the quotient is the cosine of the angle from g0.
    r.c = reciprocalDot(m, g.h, g.k, g.l, g0.h, g0.k, g0.l) / gLength / zone.refLength / std::cos(r.D * kDeg);
    // Rounding can push c slightly past ±1: Clamp caps it for ArcCos, and Keep leaves the raw
    // value.
    if (clamp == CosineClamp::Clamp) {
        if (r.c > 1.0) r.c = 1.0;
        if (r.c < -1.0) r.c = -1.0;
    }
    // The sign comes from g × g0, whose components are 16-bit integers like the
    // indices: a component past that range is refused rather than wrapped.
    const auto component = [&](long long x) {
        if (x < -32768 || x > 32767)
            throw LimitError("Overflow: the cross product of the plane (" + std::to_string(g.h) + " " +
                             std::to_string(g.k) + " " + std::to_string(g.l) + ") with the reference (" +
                             std::to_string(g0.h) + " " + std::to_string(g0.k) + " " + std::to_string(g0.l) +
                             ") passes the 16-bit range: use a zone axis with smaller indices");
        return static_cast<double>(x);
    };
    const double n1 = component(static_cast<long long>(g.k) * g0.l - static_cast<long long>(g.l) * g0.k);
    const double n2 = component(static_cast<long long>(g.l) * g0.h - static_cast<long long>(g.h) * g0.l);
    const double n3 = component(static_cast<long long>(g.h) * g0.k - static_cast<long long>(g.k) * g0.h);
    const Real t = directDot(m, zone.U, zone.V, zone.W, n1, n2, n3);
    // The sign of axis·(g × g0) picks the side; a zero product, as when g is parallel to g0, gives
    // s = 1.
    r.s = t <= 0.0 ? 1 : -1;
    r.angle = r.s * ArcCos(r.c);
    return r;
}

// Builds a new reference on every call, so a faulty axis or reference throws here.
BandAzimuthResult BandAzimuth(const CrystalModel& m, Hkl g, Real U, Real V, Real W, Hkl g0, CosineClamp clamp) {
    return BandAzimuth(m, g, makeZoneReference(m, U, V, W, g0), clamp);
}

BandSegmentResult BandSegment(const CrystalModel& m, Hkl g, const ZoneReference& zone, Real Rangle, double H,
                              bool asLine, CosineClamp clamp) {
    BandSegmentResult r;
    r.azimuth = BandAzimuth(m, g, zone, clamp);
    if (r.azimuth.alongAxis) return r;
    const double c = r.azimuth.c;
    // fabs keeps the root real when an unclamped c lies just past ±1.
    const double sn = r.azimuth.s * std::sqrt(std::fabs(1.0 - c * c));
    // Angle addition: (c2, s2) is the direction at s·ArcCos(c) plus Rangle, found without
    // computing the angle; u is its opposite.
    const Real c2 = c * std::cos(Rangle) - sn * std::sin(Rangle);
    const Real s2 = c * std::sin(Rangle) + sn * std::cos(Rangle);
    r.ux = -c2;
    r.uy = -s2;
    r.thetaB = ArcSin(reciprocalLength(m, g.h, g.k, g.l) * m.Rambda / 2.0);
    const double distance = asLine ? std::tan(r.azimuth.D * kDeg) : std::tan((r.azimuth.D - r.thetaB) * kDeg);
    r.px = distance * r.ux;
    r.py = distance * r.uy;
    // Example with Rangle 0 and c = 1: u = (-1, 0). A line at D 10° has distance tan 10° ≈ 0.176,
    // so P = (-0.176, 0), dx = 2H·uy = 0 and dy = 2H, giving ends (-0.176, ±2H).
    const double dx = 2.0 * H * r.uy, dy = -2.0 * H * r.ux;
    r.x1 = r.px + dx;
    r.y1 = r.py + dy;
    r.x2 = r.px - dx;
    r.y2 = r.py - dy;
    return r;
}

}  // namespace qx

#include "kikuchi/zone_calc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"

namespace qx {

void DirectionFound::applyTo(PatternView& view) const {
    if (!ok) return;
    view.ThetaP = ThetaP;
    view.PhiP = PhiP;
    view.Ui = Ui;
    view.Vi = Vi;
    view.Wi = Wi;
    if (Rangle2) view.Rangle2 = *Rangle2;
    view.Htrans = Htrans;
    view.Ktrans = Ktrans;
    view.Ltrans = Ltrans;
}

std::array<int, 3> ReduceIndices(std::array<int, 3> uvw) {
    for (int n = 1000; n >= 2; --n)
        if (uvw[0] % n == 0 && uvw[1] % n == 0 && uvw[2] % n == 0)
            for (int& x : uvw) x /= n;
    return uvw;
}

std::array<long long, 3> ScaleForDisplay(std::array<long long, 3> hkl) {
    for (int j = 0; j < 3; ++j) {
        const long long M = std::llabs(hkl[j]);
        if (M > 1000)
            for (long long& x : hkl) x = static_cast<long long>(std::floor(static_cast<double>(x) / M * 1000.0));
    }
    return hkl;
}

Real TransferTurn(const CrystalModel& m, const CameraFrame& from, const std::array<int, 3>& to) {
    // Components in the old frame, which is orthonormal: direct-lattice dot
    // products with its three unit vectors.
    const auto inOld = [&](double a, double b, double c) {
        std::array<double, 3> x{};
        const std::array<Real, 3>* axes[] = {&from.e1, &from.e2, &from.e3};
        for (int j = 0; j < 3; ++j) x[j] = directDot(m, a, b, c, (*axes[j])[0], (*axes[j])[1], (*axes[j])[2]);
        return x;
    };
    const auto unit = [](std::array<double, 3> x) {
        const double n = std::sqrt(x[0] * x[0] + x[1] * x[1] + x[2] * x[2]);
        for (double& c : x) c /= n;
        return x;
    };
    const std::array<double, 3> d = unit(inOld(to[0], to[1], to[2]));
    const CameraFrame next = CamFrame(m, to[0], to[1], to[2], AzimuthRef(to[0], to[1], to[2]));
    const std::array<double, 3> n1 = unit(inOld(next.e1[0], next.e1[1], next.e1[2]));
    const std::array<double, 3> n2 = unit(inOld(next.e2[0], next.e2[1], next.e2[2]));

    // The old screen's x axis (at no rotation) tilted with the view: about
    // k = e3 × d by the angle between them (Rodrigues).  A move to the old
    // centre itself, or straight opposite it, has no tilt axis: x stays.
    std::array<double, 3> x{1, 0, 0};
    const double s = std::hypot(d[0], d[1]);
    if (s > 1e-12) {
        const double kx = -d[1] / s, ky = d[0] / s;  // k, with kz = 0
        const double cosA = d[2], sinA = s;
        const double kDotX = kx;                           // k · (1, 0, 0)
        const std::array<double, 3> kCrossX{0, 0, -ky};    // k × (1, 0, 0)
        for (int j = 0; j < 3; ++j) {
            const double kj = j == 0 ? kx : j == 1 ? ky : 0.0;
            x[j] = x[j] * cosA + kCrossX[j] * sinA + kj * kDotX * (1 - cosA);
        }
    }
    // The new screen's x axis lies at azimuth -R' in the new frame.
    const double c = x[0] * n1[0] + x[1] * n1[1] + x[2] * n1[2];
    const double sn = x[0] * n2[0] + x[1] * n2[1] + x[2] * n2[2];
    return std::atan2(-sn, c) / kDeg;
}

namespace {
// Direct-lattice dot product in double precision: the angles compared
// below are far smaller than a 32-bit cosine resolves.
double preciseDirectDot(const CrystalModel& m, const std::array<double, 3>& a, const std::array<double, 3>& b) {
    const double at = m.At, bt = m.Bt, ct = m.Ct;
    return a[0] * b[0] * at * at + a[1] * b[1] * bt * bt + a[2] * b[2] * ct * ct +
           (a[0] * b[1] + b[0] * a[1]) * at * bt * m.CosGt + (a[1] * b[2] + b[1] * a[2]) * bt * ct * m.CosAt +
           (a[0] * b[2] + b[0] * a[2]) * ct * at * m.CosBt;
}
}  // namespace

std::optional<std::array<int, 3>> SimplestDirectionNear(const CrystalModel& m, const std::array<Real, 3>& d,
                                                        double tolerance) {
    if (!(tolerance > 0)) return std::nullopt;
    const auto unit = [&m](std::array<double, 3> x) {
        const double length = std::sqrt(std::max(0.0, preciseDirectDot(m, x, x)));
        if (length > 0)
            for (double& c : x) c /= length;
        return x;
    };
    const std::array<double, 3> target = unit({d[0], d[1], d[2]});
    for (int k = 1; k <= 1000; ++k) {
        std::array<int, 3> c{};
        for (int j = 0; j < 3; ++j) c[j] = static_cast<int>(std::lround(k * static_cast<double>(d[j])));
        if (c[0] == 0 && c[1] == 0 && c[2] == 0) continue;
        const std::array<double, 3> u = unit({double(c[0]), double(c[1]), double(c[2])});
        // The angle from the chord between the two unit vectors.
        const std::array<double, 3> chord{u[0] - target[0], u[1] - target[1], u[2] - target[2]};
        const double half = std::sqrt(std::max(0.0, preciseDirectDot(m, chord, chord))) / 2;
        if (2 * std::asin(std::min(1.0, half)) <= tolerance) return c;
    }
    return std::nullopt;
}

namespace {

// The steps both conversions share: the direction of (ThetaP, PhiP) in the
// camera frame, its integer indices, its reference and the transfer rotation.
void findDirection(const CrystalModel& m, const PatternView& view, double tolerance, DirectionFound& r) {
    const Hkl g0{view.H0, view.K0, view.L0};
    const auto axis = wholeZoneAxis(view.U, view.V, view.W);
    if (const char* fault = zoneReferenceFault(m, axis[0], axis[1], axis[2], g0); *fault) {
        r.message = fault;
        return;
    }
    const CameraFrame f = CamFrame(m, axis[0], axis[1], axis[2], g0);
    const double theta = r.ThetaP, phi = r.PhiP;
    std::array<Real, 3> d{};
    for (int j = 0; j < 3; ++j)
        d[j] = std::cos(theta) * std::cos(phi) * f.e1[j] + std::cos(theta) * std::sin(phi) * f.e2[j] +
               std::sin(theta) * f.e3[j];
    Real largest = std::fabs(static_cast<double>(d[0]));
    for (int j = 1; j < 3; ++j)
        if (std::fabs(static_cast<double>(d[j])) > largest) largest = std::fabs(static_cast<double>(d[j]));
    if (largest == 0.0) {
        r.message = "The point gives no direction in this camera frame";
        return;
    }
    std::array<int, 3> uvw{};
    for (int j = 0; j < 3; ++j) {
        d[j] = d[j] / largest;
        uvw[j] = Int16(std::floor(1000.0 * d[j]));
    }
    if (const auto near = SimplestDirectionNear(m, d, tolerance)) uvw = *near;
    uvw = ReduceIndices(uvw);
    r.Ui = uvw[0];
    r.Vi = uvw[1];
    r.Wi = uvw[2];

    // The new direction's reference, as 32-bit integers.
    std::array<long long, 3> gn{0, 0, 1};
    if (uvw[2] != 0) gn = {uvw[2], uvw[2], -(static_cast<long long>(uvw[0]) + uvw[1])};
    r.Rangle2 = TransferTurn(m, f, uvw);
    if (std::fabs(static_cast<double>(*r.Rangle2)) < kTurnResolutionDeg) r.Rangle2 = 0;
    r.Label9 = plainText(*r.Rangle2);

    gn = ScaleForDisplay(gn);
    r.Htrans = Int16(gn[0]);
    r.Ktrans = Int16(gn[1]);
    r.Ltrans = Int16(gn[2]);
    r.Label10 = numericText(r.Htrans) + " " + numericText(r.Ktrans) + " " + numericText(r.Ltrans);
    r.ok = true;
}

// A limit met on the way (an index sum past its range) finds nothing.
DirectionFound directionSteps(const CrystalModel& m, const PatternView& view, double tolerance, DirectionFound& r) {
    try {
        findDirection(m, view, tolerance, r);
    } catch (const LimitError& e) {
        r.ok = false;
        r.message = std::string("No direction can be found. ") + e.what();
    }
    return r;
}

}  // namespace

DirectionFound directionOfPoint(const CrystalModel& model, const PatternView& view, double pixel) {
    DirectionFound r;
    const double x = view.Xp, y = view.Yp;
    r.ThetaP = kPi / 2 - std::atan(std::sqrt(x * x + y * y));
    Real phi;
    if (x != 0.0) {
        phi = std::atan(y / x);
        if (x < 0.0 && y >= 0.0) phi += kPi;
        if (x < 0.0 && y < 0.0) phi -= kPi;
    } else {
        phi = y > 0.0 ? kPi / 2 : -kPi / 2;
    }
    r.PhiP = phi - view.Rangle;
    r.Text22 = digitPattern((r.PhiP + view.Rangle) / kDeg, "##0.00");
    r.Text23 = digitPattern(r.ThetaP / kDeg, "##0.00");
    // A pixel spans less angle away from the centre: its radial size.
    const double tolerance = pixel / (1 + x * x + y * y);
    return directionSteps(model, view, tolerance, r);
}

DirectionFound directionOfAngles(const CrystalModel& model, const PatternView& view, double resolutionDeg) {
    DirectionFound r;
    r.ThetaP = view.ThetaP;
    r.PhiP = view.PhiP - view.Rangle;
    return directionSteps(model, view, resolutionDeg * kDeg, r);
}

}  // namespace qx

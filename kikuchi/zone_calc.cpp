#include "kikuchi/zone_calc.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"

namespace qx {

void ZoneCalcResult::applyTo(PatternView& view) const {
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

namespace {

// The steps both conversions share: the direction of (ThetaP, PhiP) in the
// camera frame, its integer indices, its reference and the transfer rotation.
void findDirection(const CrystalModel& m, const PatternView& view, ZoneCalcResult& r) {
    const Hkl g0{view.H0, view.K0, view.L0};
    if (const char* fault = zoneReferenceFault(m, view.U, view.V, view.W, g0); *fault) {
        r.message = fault;
        return;
    }
    const CameraFrame f = CamFrame(m, view.U, view.V, view.W, g0);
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
    uvw = ReduceIndices(uvw);
    r.Ui = uvw[0];
    r.Vi = uvw[1];
    r.Wi = uvw[2];

    // The new direction's reference, as 32-bit integers.
    std::array<long long, 3> gn{0, 0, 1};
    if (uvw[2] != 0) gn = {uvw[2], uvw[2], -(static_cast<long long>(uvw[0]) + uvw[1])};
    const Real gnLength = DHKL_Long(m, Int32(gn[0]), Int32(gn[1]), Int32(gn[2]));
    if (gnLength != 0.0) {
        const Real g0Length = DHKL_Long(m, g0.h, g0.k, g0.l);
        Real c = Product_Long(m, Int32(gn[0]), Int32(gn[1]), Int32(gn[2]), g0.h, g0.k, g0.l) / gnLength / g0Length;
        const Int32 zoneSum = static_cast<long long>(uvw[0]) * g0.h + static_cast<long long>(uvw[1]) * g0.k +
                              static_cast<long long>(uvw[2]) * g0.l;
        const Real x = zoneSum / static_cast<double>(g0Length) / DHKLTI(m, r.Ui, r.Vi, r.Wi);
        const double rest = 1.0 - static_cast<double>(x) * x;
        // The direction along the normal of g0 (x = ±1, or just past it by
        // rounding) has no azimuth about it: Rangle2 keeps its value.
        if (rest > 0.0) {
            c = c / std::sqrt(rest);
            if (c > 1.0) c = 1.0;
            if (c < -1.0) c = -1.0;
            const Int32 n1 = gn[1] * g0.l - gn[2] * g0.k;
            const Int32 n2 = gn[2] * g0.h - gn[0] * g0.l;
            const Int32 n3 = gn[0] * g0.k - gn[1] * g0.h;
            const Real t = ProductTS(m, view.U, view.V, view.W, n1, n2, n3);
            const int s = t <= 0.0 ? 1 : -1;
            r.Rangle2 = Real(s * ArcCos(c));
            r.Label9 = plainText(*r.Rangle2);
        }
    }

    gn = ScaleForDisplay(gn);
    r.Htrans = Int16(gn[0]);
    r.Ktrans = Int16(gn[1]);
    r.Ltrans = Int16(gn[2]);
    r.Label10 = numericText(r.Htrans) + " " + numericText(r.Ktrans) + " " + numericText(r.Ltrans);
    r.ok = true;
}

// A limit met on the way (an index sum past its range) finds nothing.
ZoneCalcResult directionSteps(const CrystalModel& m, const PatternView& view, ZoneCalcResult& r) {
    try {
        findDirection(m, view, r);
    } catch (const LimitError& e) {
        r.ok = false;
        r.message = std::string("No direction can be found. ") + e.what();
    }
    return r;
}

}  // namespace

ZoneCalcResult ZoneCalc(const CrystalModel& model, const PatternView& view) {
    ZoneCalcResult r;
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
    return directionSteps(model, view, r);
}

ZoneCalcResult ZoneCalc2(const CrystalModel& model, const PatternView& view) {
    ZoneCalcResult r;
    r.ThetaP = view.ThetaP;
    r.PhiP = view.PhiP - view.Rangle;
    return directionSteps(model, view, r);
}

}  // namespace qx

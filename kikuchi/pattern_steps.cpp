/*
 * The Kikuchi window's small numeric steps, each a function of its arguments alone with no shared
 * state.
 */
#include "kikuchi/pattern_steps.h"

#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

DirectionReadoutTexts DirectionReadout(const CrystalModel& m, Int16 Ui, Int16 Vi, Int16 Wi) {
    DirectionReadoutTexts out;
    out.uvw = {numericText(Ui), numericText(Vi), numericText(Wi)};
    // The plane normal to [Ui Vi Wi]: the direction through the direct metric.
    const double a = m.At, b = m.Bt, c = m.Ct;
    const double u = Ui, v = Vi, w = Wi;
    // Multiplying [u v w] by the direct metric tensor gives the components of the plane normal to
    // it. For a cubic cell with a = 1, h k l equals u v w.
    const Real h = a * a * u + a * b * m.CosGt * v + a * c * m.CosBt * w;
    const Real k = b * a * m.CosGt * u + b * b * v + b * c * m.CosAt * w;
    const Real l = c * a * m.CosBt * u + c * b * m.CosAt * v + c * c * w;
    // S is the sum of the magnitudes, so the three shares' magnitudes add to 100 before rounding
    // down. Example: a cubic 1 1 0 gives 50 50 0.
    const Real S = std::fabs(h) + std::fabs(k) + std::fabs(l);
    if (S == 0) return out;
    const auto percent = [&](Real x) {
        const double p = x / S * 100;
        const double whole = std::round(p) + 0.0;  // no -0
        return numericText(floorOf(std::fabs(p - whole) < 1e-2 ? whole : p));
    };
    out.hkl = std::array<std::string, 3>{percent(h), percent(k), percent(l)};
    return out;
}

GnomonicPoint ArrowPoint(int index, Real shiftPitch) {
    const double t = std::tan(shiftPitch * kDeg);
    const Real off = 0.00001;
    switch (index) {
        case 0: return {Real(-t), off};
        case 1: return {off, Real(-t)};
        case 2: return {Real(t), off};
        default: return {off, Real(t)};
    }
}

Real RotationStep(Real Rangle, int sense, double factor, Real rotPitch) {
    // The pitch is turned into radians before scaling: 5 degrees with factor 1 adds about 0.0873.
    const double d = rotPitch / 180.0 * kPi * factor;
    return Rangle + sense * d;
}

std::string ZoomAngleText(Real AcqAngle) {
    std::string text = digitPattern(AcqAngle, "##0.###");
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

PlotMarker PlotMarkerAt(Real PhiP, Real ThetaP, double areaDeg) {
    const double R = std::tan(kPi / 2 - ThetaP);
    return {R * std::cos(PhiP), R * std::sin(PhiP), 0.01 * std::atan(areaDeg * kDeg)};
}

}  // namespace qx

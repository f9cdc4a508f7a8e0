/*
 * Turns a listed solution into the values the Kikuchi window shows. The store gives the triplet
 * and zone axis, the tables give the three planes, and each plane's band azimuth about the axis,
 * taken from the measured azimuth, gives that band's rotation.
 */
#include "analysis/solution_view.h"

#include <cmath>

#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {
constexpr double kTwoPi = 6.28318;
}

std::optional<SolutionView> solutionView(int row, const SolutionStore& store, const TripletTables& tables,
                                         const MeasuredBands& bands, const KikuchiCamera& camera,
                                         const CrystalModel& model) {
    // Rows index the store's entries 1..Nsol directly.
    if (row < 1 || row > store.Nsol) return std::nullopt;
    const auto r = static_cast<std::size_t>(row);
    const long long t = store.ListSol[r];
    // The triplet must address a built table row: Sol holds nine indices, three per plane, for
    // each triplet 0..T.
    if (t < 0 || t > tables.T || tables.Sol.size() < static_cast<std::size_t>(tables.T + 1) * 9) return std::nullopt;

    SolutionView out;
    out.U = store.ListVal[r][1];
    out.V = store.ListVal[r][2];
    out.W = store.ListVal[r][3];
    const Hkl g0 = AzimuthRef(out.U, out.V, out.W);
    if (*zoneReferenceFault(model, out.U, out.V, out.W, g0)) return std::nullopt;
    const ZoneReference zone = makeZoneReference(model, out.U, out.V, out.W, g0);

    for (int k = 0; k < 3; ++k) {
        const auto n = static_cast<std::size_t>(k);
        out.planes[n] = {tables.sol(t, 3 * k), tables.sol(t, 3 * k + 1), tables.sol(t, 3 * k + 2)};
        const BandAzimuthResult az = BandAzimuth(model, out.planes[n], zone, CosineClamp::Keep);
        // The measured minus the computed azimuth, in radians, is then moved one step into
        // 0..kTwoPi; for example, PhiN 0.5 and an azimuth of 20° give 0.5 − 0.349 = 0.151.
        Real rot = static_cast<double>(bands.PhiN[n]) - az.angle * kDeg;
        if (rot > kTwoPi) rot -= kTwoPi;
        if (rot < 0) rot += kTwoPi;
        out.rot[n] = rot;
    }
    // A pair on both sides of 0 = 2π: the ones near 2π go round once.
    const double wrap = asReal(6.2);
    if (asReal(std::fabs(out.rot[1] - out.rot[0])) > wrap || asReal(std::fabs(out.rot[2] - out.rot[1])) > wrap)
        for (auto& rot : out.rot)
            if (rot > wrap) rot -= kTwoPi;
    for (int k = 0; k < 3; ++k)
        out.rotationTexts[static_cast<std::size_t>(k)] = plainText(static_cast<double>(out.rot[static_cast<std::size_t>(k)]) / kDeg);
    out.Rangle = (static_cast<double>(out.rot[0]) + out.rot[1] + out.rot[2]) / 3;

    out.areaText = numericText(camera.AcqAngle);
    out.xShiftText = numericText(camera.XShiftDeg);
    out.yShiftText = numericText(camera.YShiftDeg);
    out.uText = numericText(out.U);
    out.vText = numericText(out.V);
    out.wText = numericText(out.W);
    return out;
}

}  // namespace qx

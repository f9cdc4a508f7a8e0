#pragma once
// A point of the Kikuchi pattern (directionOfPoint: Xp, Yp in gnomonic units) or two
// angles (directionOfAngles: ThetaP, PhiP) to a crystal direction [Ui Vi Wi] in the
// camera frame of the current zone axis, with its reference reflection, the
// rotation Rangle2 a transfer adds, and the window's read-out texts.

#include <array>
#include <optional>
#include <string>

#include "crystal/crystal_model.h"
#include "crystal/numbers.h"
#include "crystal/pattern_view.h"
#include "kikuchi/band_geometry.h"

namespace qx {

struct DirectionFound {
    // false: the direction cannot be found (see message) and nothing is stored.
    bool ok = false;
    std::string message;

    Real ThetaP, PhiP;        // elevation, frame azimuth (the screen azimuth minus Rangle), radians
    Int16 Ui, Vi, Wi;
    std::optional<Real> Rangle2;  // degrees: the turn of a pure tilt to the direction (TransferTurn)
    Int16 Htrans, Ktrans, Ltrans;

    std::string Text22, Text23;  // screen azimuth and elevation in degrees (directionOfPoint only)
    std::optional<std::string> Label9;  // Rangle2, written with it
    std::string Label10;                 // the reference reflection

    // Stores the values into the view (ThetaP, PhiP, Ui Vi Wi, Rangle2 when set, Htrans ...).
    void applyTo(PatternView& view) const;
};

// The indices divided, for n = 1000 down to 2 (each n once), by every n
// that divides all three: [500 500 0] becomes [1 1 0], [1000 999 2] stays.
std::array<int, 3> ReduceIndices(std::array<int, 3> uvw);

// In the order h, k, l: an index past 1000 in size scales all three to
// floor(index / M · 1000), M being its size: (5 5 -1200) gives (4 4 -1000).
std::array<long long, 3> ScaleForDisplay(std::array<long long, 3> hkl);

// The turn (degrees) a transfer adds to Rangle so that re-centring on the
// direction `to` is a pure tilt: the view is rotated about the axis
// perpendicular to the old centre and the new one, so the old centre then
// lies opposite the new one's old place at the same angular distance.  The
// turn does not depend on Rangle itself.  `from` is the camera frame of the
// old centre.
Real TransferTurn(const CrystalModel& m, const CameraFrame& from, const std::array<int, 3>& to);

// The simplest direction (smallest multiple of the largest component, up to
// 1000) within `tolerance` radians of the direction d (components along a,
// b, c, the largest of size 1); nullopt when none is that close.  A read-out
// at a zone axis thus reads that axis, not [1 -1 1000].
std::optional<std::array<int, 3>> SimplestDirectionNear(const CrystalModel& m, const std::array<Real, 3>& d,
                                                        double tolerance);

// A transfer turn below this (degrees, half the 0.01 of the angle read-outs)
// is rounding noise: it reads and turns as 0.
inline constexpr double kTurnResolutionDeg = 0.005;

// From the view's Xp, Yp, zone axis, H0 K0 L0 and Rangle.  `pixel` is the
// size of one picture pixel in gnomonic units: the direction read is the
// simplest within a pixel of the point.  0 (the arrows) keeps the
// direction's indices to a thousandth of its largest component, rounded down.
DirectionFound directionOfPoint(const CrystalModel& model, const PatternView& view, double pixel = 0);
// From the view's ThetaP and PhiP (the screen azimuth) as the caller set
// them; the simplest direction within `resolutionDeg` of them.
DirectionFound directionOfAngles(const CrystalModel& model, const PatternView& view, double resolutionDeg = 0);

}  // namespace qx

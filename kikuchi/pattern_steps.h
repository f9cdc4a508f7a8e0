#pragma once
// The Kikuchi window's own arithmetic: the read-out of a found direction
// (its indices and the plane normal to it in percent), the point an arrow
// button converts, the rotation and zoom steps and the marker of a
// direction given by two angles.

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "crystal/crystal_model.h"
#include "crystal/electron_wavelength.h"
#include "crystal/numbers.h"
#include "kikuchi/gnomonic_window.h"

namespace qx {

struct DirectionReadoutTexts {
    std::array<std::string, 3> uvw;  // Text6, Text7, Text8
    // Text16, Text17, Text18: the plane normal to the direction in percent,
    // rounded down; a share within rounding noise of a whole percent is
    // that percent (so a metric's -4E-08 for cos 90 shows 0, not -1);
    // nullopt for the direction 0 0 0 (the boxes keep their texts).
    std::optional<std::array<std::string, 3>> hkl;
};
DirectionReadoutTexts DirectionReadout(const CrystalModel& m, Int16 Ui, Int16 Vi, Int16 Wi);

// The point whose direction an arrow button makes the new centre: opposite
// the arrow (0 right, 1 up, 2 left, 3 down) by the shift step, so the
// pattern moves the arrow's way.  The other coordinate is 0.00001, not 0.
GnomonicPoint ArrowPoint(int index, Real shiftPitch);

// Rangle (radians) after a rotation of sense -1 (clockwise) or +1 by the
// pitch (degrees) times factor.
Real RotationStep(Real Rangle, int sense, double factor, Real rotPitch);

// The area box's text after a zoom step: the angle with at most three
// decimals ("26.163"), and no point left behind a whole number ("3", "37").
std::string ZoomAngleText(Real AcqAngle);

// The marker circle of a direction at azimuth phi and elevation theta
// (radians): centre in gnomonic units and radius for the area box's angle.
struct PlotMarker {
    double x, y, r;
};
PlotMarker PlotMarkerAt(Real PhiP, Real ThetaP, double areaDeg);

// The wavelength a Kikuchi window starts with when none is set: that of
// 20 kV electrons, the crystal window's default voltage.
inline double defaultKikuchiRambda() { return electronWavelength(20).rambda; }

}  // namespace qx

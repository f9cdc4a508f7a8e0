#pragma once
// The physics of one reflection in the list: its Bragg angle for the
// wavelength, and its intensity from the structure factor |F| for X-rays
// (with the Lorentz-polarisation factor) or electrons.  Every result is a
// 32-bit store of a double expression, as the list keeps it.

#include <optional>

#include "crystal/numbers.h"

namespace qx {

struct BraggAngle {
    Real twoTheta;  // 2-theta in degrees (the list's Ttref)
    double theta;   // theta in radians, rounded to 32 bits
};

// The Bragg angle of a reflection of s = 1/(2d) for the wavelength lambda (Å);
// none when lambda is 0 or s·lambda reaches 1 (the reflection cannot diffract).
std::optional<BraggAngle> braggAngle(double s, double lambda);

// X-ray intensity f² · Lp / Vt² · 100 with the Lorentz-polarisation factor
// Lp = (1 + cos² 2θ) / (sin² θ cos θ); none where Lp is undefined (sin θ or
// cos θ is 0).  Vt is the cell volume.
std::optional<Real> xrayIntensity(Real f, double theta, double vt);

// Electron intensity f² / s / Vt² / 2 · 100000 (s > 0): the structure factor
// weighted by 1/s for the reciprocal-lattice point's extent.
Real electronIntensity(Real f, double s, double vt);

}  // namespace qx

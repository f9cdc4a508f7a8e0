#pragma once
// Lengths, dot products and angles of lattice vectors from the crystal
// model's metric.  Each formula is evaluated in double in the written order
// and only the result is rounded to a Real.  A square root of a negative sum
// (a metric left behind by angles that cannot form a cell) and Bragg at a
// 2-theta of 0 raise LimitError.

#include "crystal/crystal_model.h"
#include "crystal/numbers.h"

namespace qx {

// The degree factor and pi of every angle conversion of the crystal core.
inline constexpr double kPi = 3.14159;
inline constexpr double kDeg = 0.017453277777777776;  // kPi / 180

// 1/d of the plane (h k l), 1/Å.
Real reciprocalLength(const CrystalModel& m, Int16 H1, Int16 K1, Int16 L1);
Real reciprocalLengthLong(const CrystalModel& m, Int32 H1, Int32 K1, Int32 L1);
Real reciprocalLengthReal(const CrystalModel& m, Real H, Real K, Real L);

// Length of the direct-lattice vector [u v w], Å.
Real directLength(const CrystalModel& m, Real H, Real K, Real L);
Real directLengthInt(const CrystalModel& m, Int16 H1, Int16 K1, Int16 L1);

// Reciprocal-space dot product g1·g2, 1/Å².
Real reciprocalDot(const CrystalModel& m, Int16 H1I, Int16 K1I, Int16 L1I, Int16 H2I, Int16 K2I, Int16 L2I);
Real reciprocalDotLong(const CrystalModel& m, Int32 H1I, Int32 K1I, Int32 L1I, Int32 H2I, Int32 K2I,
                       Int32 L2I);

// Direct-space dot product, Å².
Real directDot(const CrystalModel& m, Real H1, Real K1, Real L1, Real H2, Real K2, Real L2);

// Angles in degrees.  Arguments beyond ±1 give the end of the range.
Real ArcCos(Real X);
Real ArcSin(Real X);

// d-spacing in Å of a 2-theta X (degrees) at the model's wavelength.
Real Bragg(const CrystalModel& m, Real X);

}  // namespace qx

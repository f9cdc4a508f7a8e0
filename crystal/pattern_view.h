#pragma once
// The pattern view: the zone axis, rotation, spot size, intensity scale and
// the fiber (or Kikuchi reference) axis that the spot, fiber and Kikuchi
// drawings share.  They belong with the crystal (the crystal data window's
// public values); the Workbench owns one.  All values start at 0.

#include "crystal/numbers.h"

namespace qx {

struct PatternView {
    Real U, V, W;       // zone axis at the pattern centre
    Int16 UpperLevel;   // Laue-zone order of the spot pattern
    Int16 H0, K0, L0;   // fiber axis, and the Kikuchi drawings' reference reflection
    Real Rangle;        // in-plane rotation, radians
    Real Psize;         // spot size factor
    Real Sigma;         // angular spread of the fiber arcs, degrees
    Real Imax;          // intensity drawn black; 0 while still to be found
};

}  // namespace qx

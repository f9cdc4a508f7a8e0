#pragma once
// The crystal direction that points at the pattern centre, from the plane
// normals of the bands and the cosines of their angles to that direction:
// the 3 by 3 solve (invertIndexMatrix) and, when the three normals are
// coplanar, the two-band solve on the unit sphere of the direct metric
// (twoBandDirection).

#include <array>

#include "crystal/crystal_model.h"
#include "crystal/matrix_inverse.h"
#include "crystal/numbers.h"
#include "kikuchi/band_geometry.h"

namespace qx {

// SolveStatus: the outcome of the last solve, in the numbers the solution
// store keeps.
enum SolveStatusCode : int {
    kSolved = 0,            // the 3 by 3 system was solved
    kSingular = 1,          // singular 3 by 3 matrix
    kNoRootFirstThird = 2,  // two-band solve, x1 or x3 free: no real root
    kNoRootSecond = 3,      // two-band solve, x2 free: no real root
    kParallelNormals = 4,   // bands 1 and 2 parallel: no two-band solve
    kOneRoot = 10,          // two-band solve: kOneRoot + the free coordinate
    kTwoRoots = 20,         // two-band solve: kTwoRoots + the free coordinate
};

// The coordinate a two-band solve leaves free, chosen by the first non-zero
// minor of the two index triples; its number is the last digit of the status.
enum class FreeCoordinate : int { X1 = 1, X3 = 2, X2 = 3 };

// Inverts A (rows and columns 1..N) in place by the Gauss-Jordan rule of
// Matrix.  Returns kSolved, or kSingular with A left as far reduced as it got.
Int16 invertIndexMatrix(Int16 N, MatrixArray& A);

using Direction = std::array<Real, 3>;  // [u v w], direct-lattice components

struct TwoBandResult {
    Int16 status;       // kNoRoot..., kParallelNormals, or kOneRoot / kTwoRoots + the free coordinate
    int roots = 0;      // how many of root1, root2 hold a direction
    Direction root1{};  // meaningful when roots >= 1
    Direction root2{};  // meaningful when roots == 2
};

// The directions x of unit length (xᵀGx = 1) with g1·x = |g1|·c1 and
// g2·x = |g2|·c2.
TwoBandResult twoBandDirection(const CrystalModel& m, const Hkl& g1, const Hkl& g2, Real c1, Real c2);

}  // namespace qx

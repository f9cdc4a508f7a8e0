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

namespace qx {

// SolveStatus: the outcome of the last solve.
inline constexpr int kSolved = 0;            // the 3 by 3 system was solved
inline constexpr int kSingular = 1;          // singular 3 by 3 matrix
inline constexpr int kNoRootFirstThird = 2;  // two-band solve, x1 or x3 free: no real root
inline constexpr int kNoRootSecond = 3;      // two-band solve, x2 free: no real root
inline constexpr int kParallelNormals = 4;   // bands 1 and 2 parallel: no two-band solve
// 11, 12, 13: one root; 21, 22, 23: two roots; the last digit is the case.

// Inverts A (rows and columns 1..N) in place by the Gauss-Jordan rule of
// Matrix.  Returns kSolved, or kSingular with A left as far reduced as it got.
Int16 invertIndexMatrix(Int16 N, MatrixArray& A);

using Direction = std::array<Real, 3>;  // [u v w], direct-lattice components

struct TwoBandResult {
    Int16 status;     // kNoRoot..., kParallelNormals, 1x or 2x
    Direction root1{};  // meaningful when status >= 11
    Direction root2{};  // meaningful when status >= 21
};

// The directions x of unit length (xᵀGx = 1) with g1·x = |g1|·c1 and
// g2·x = |g2|·c2.  The third band takes no part; it is passed along as the
// matching hands over all three.
TwoBandResult twoBandDirection(const CrystalModel& m, Int16 h1, Int16 k1, Int16 l1, Int16 h2, Int16 k2, Int16 l2,
                               Int16 h3, Int16 k3, Int16 l3, Real c1, Real c2, Real c3);

}  // namespace qx

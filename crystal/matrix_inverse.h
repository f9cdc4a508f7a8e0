#pragma once
// Matrix: in-place Gauss-Jordan inversion with row pivoting of a square
// matrix of order at most 10, indices 1..Nv in both dimensions (first index
// the row; row and column 0 are not used).

#include <array>

#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxMatrixOrder = 10;

using MatrixArray = std::array<std::array<Real, kMaxMatrixOrder + 1>, kMaxMatrixOrder + 1>;

enum class MatrixOutcome {
    Inverted,  // C holds the inverse
    Singular,  // a pivot column was all zero: the caller shows "DET=0" (title
               // "ERROR"); C keeps its partly transformed values
};

// An order above 10 raises LimitError and leaves C untouched.
MatrixOutcome Matrix(Int16 Nv, MatrixArray& C);

}  // namespace qx

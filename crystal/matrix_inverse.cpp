/*
 * Inverts the matrix in place by Gauss-Jordan elimination. Each column takes its largest-magnitude
 * pivot, swaps that row up, scales it and clears the column in every other row, so C becomes the
 * inverse without a second array. The row swaps are recorded in P and undone at the end as column
 * swaps, in reverse order.
 */
#include "crystal/matrix_inverse.h"

#include <cmath>
#include <string>
#include <utility>

namespace qx {

MatrixOutcome Matrix(Int16 Nv, MatrixArray& C) {
    const int n = Nv;
    if (n > kMaxMatrixOrder)
        throw LimitError("Matrix: order " + std::to_string(n) + " is above the largest order, " +
                         std::to_string(kMaxMatrixOrder));

    std::array<int, kMaxMatrixOrder + 1> P{};  // pivot row chosen for each column
    for (int i = 1; i <= n; ++i) {
        Real biggest = 0;
        Real pivot = 0;
        int row = 0;
        for (int k = i; k <= n; ++k) {
            if (std::fabs(C[k][i]) > biggest) {
                biggest = std::fabs(C[k][i]);
                pivot = C[k][i];
                row = k;
            }
        }
        P[i] = row;
        // biggest starts at 0 and the test is strict, so an all-zero column never sets row.
        if (row == 0) return MatrixOutcome::Singular;
        if (row != i)
            for (int j = 1; j <= n; ++j) std::swap(C[i][j], C[row][j]);

        // Writing 1 before the division leaves 1/pivot here, so the inverse's column is built
        // where the cleared column stood.
        C[i][i] = 1;
        for (int j = 1; j <= n; ++j) C[i][j] = C[i][j] / pivot;
        for (int k = 1; k <= n; ++k) {
            if (k == i) continue;
            const Real f = C[k][i];
            C[k][i] = 0;
            for (int j = 1; j <= n; ++j) C[k][j] = C[k][j] - f * C[i][j];
        }
    }
    for (int i = n - 1; i >= 1; --i) {
        if (P[i] == i) continue;
        for (int k = 1; k <= n; ++k) std::swap(C[k][i], C[k][P[i]]);
    }
    return MatrixOutcome::Inverted;
}

}  // namespace qx

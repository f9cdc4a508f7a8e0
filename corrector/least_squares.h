#pragma once
// Linear least squares through the normal equations.  Sums of products and
// the whole elimination run in 64-bit; the design matrix, the right-hand side
// and the coefficients are stored as 32-bit reals, like every stored number.

#include <vector>

#include "crystal/numbers.h"

namespace qx::corrector {

// Gauss-Jordan inversion in place with row pivoting.  The pivot of a column
// is the row with the largest magnitude, the lowest such row on ties; a
// column whose candidates are all exactly 0 makes the matrix singular.
struct InversionResult {
    bool singular = false;
    std::vector<int> pivots;  // 0-based pivot row of each column done so far
};
InversionResult invertInPlace(std::vector<std::vector<double>>& n);

// One least-squares problem: basis[p][k] is basis function p at data point k
// (the design matrix transposed), observed[k] the value at point k.
struct LsmInput {
    std::vector<std::vector<Real>> basis;  // Nv rows of Nd values
    std::vector<Real> observed;            // Nd values
};

struct LsmResult {
    bool singular = false;             // "DET=0": no coefficients were found
    std::vector<Real> coefficients;    // Nv values, empty when singular
    std::vector<Real> standardErrors;  // Nv values, 0 without degrees of freedom
};

LsmResult LSM(const LsmInput& in);

// The power-series fit of the corrector: deviation as a polynomial in the row.
struct PolynomialFitInput {
    int fitOrder = 4;         // Nv = fitOrder + 1 coefficients
    std::vector<Real> rows;   // FitX(1..NData)
    std::vector<Real> devs;   // FitDev(1..NData)
};

// Order -1 asks for no coefficient at all: the result is not singular and
// has no coefficients.  coefficients[j] multiplies y^j.
LsmResult LSMCALC(const PolynomialFitInput& in);

}  // namespace qx::corrector

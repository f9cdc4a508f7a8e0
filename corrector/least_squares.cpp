/*
 * Solves least squares by building the normal matrix from the design rows, inverting it in place
 * and multiplying the inverse by the right-hand side. LSMCALC only builds power rows and passes
 * them to LSM. The inverse stays in n after the solve because the standard errors read its
 * diagonal.
 */
#include "corrector/least_squares.h"

#include <cmath>
#include <cstddef>
#include <utility>

namespace qx::corrector {

InversionResult invertInPlace(std::vector<std::vector<double>>& n) {
    InversionResult out;
    const std::size_t nv = n.size();
    for (std::size_t i = 0; i < nv; ++i) {
        // Strictly-greater replacement keeps the lowest row on ties and
        // leaves "no pivot" when every candidate is exactly 0.
        double best = 0.0;
        std::size_t p = nv;
        for (std::size_t r = i; r < nv; ++r) {
            if (std::fabs(n[r][i]) > best) {
                best = std::fabs(n[r][i]);
                p = r;
            }
        }
        if (p == nv) {
            out.singular = true;
            return out;
        }
        out.pivots.push_back(static_cast<int>(p));
        if (p != i) std::swap(n[p], n[i]);
        const double b = n[i][i];
        // Setting the pivot slot to 1 before dividing leaves 1/b there, so the inverse grows in
        // the same storage; a 1 by 1 matrix [4] becomes [0.25].
        n[i][i] = 1.0;
        for (std::size_t k = 0; k < nv; ++k) n[i][k] /= b;
        for (std::size_t r = 0; r < nv; ++r) {
            if (r == i) continue;
            const double f = n[r][i];
            // Zeroing first makes the subtraction store -f/b in column i, the inverse's entry for
            // this step.
            n[r][i] = 0.0;
            for (std::size_t k = 0; k < nv; ++k) n[r][k] -= n[i][k] * f;
        }
    }
    // Undo the row exchanges as column exchanges, last column first.
    for (std::size_t q = nv; q-- > 0;) {
        const auto p = static_cast<std::size_t>(out.pivots[q]);
        if (p != q)
            for (std::size_t r = 0; r < nv; ++r) std::swap(n[r][q], n[r][p]);
    }
    // An empty matrix skips both loops and comes back non-singular with no pivots.
    return out;
}

LsmResult LSM(const LsmInput& in) {
    const std::size_t nv = in.basis.size();
    const std::size_t nd = in.observed.size();
    // Each basis row needs one value per observation; a mismatch throws before any sum is taken.
    for (const auto& row : in.basis)
        if (row.size() != nd) throw LimitError("Least squares: the design matrix does not match the data");

    // Normal matrix, 64-bit sums of 32-bit products.
    std::vector<std::vector<double>> n(nv, std::vector<double>(nv, 0.0));
    for (std::size_t i = 0; i < nv; ++i)
        for (std::size_t j = 0; j < nv; ++j) {
            double s = 0.0;
            // N is symmetric; power rows for data rows 32 and 96 at order 1 give [[2, 128], [128,
            // 10240]].
            for (std::size_t k = 0; k < nd; ++k) s += static_cast<double>(in.basis[i][k]) * in.basis[j][k];
            n[i][j] = s;
        }

    LsmResult out;
    if (invertInPlace(n).singular) {
        out.singular = true;
        return out;
    }

    // The right-hand side is rounded to 32-bit reals before it meets the inverse.
    std::vector<Real> rhs(nv);
    for (std::size_t i = 0; i < nv; ++i) {
        double s = 0.0;
        for (std::size_t k = 0; k < nd; ++k) s += static_cast<double>(in.basis[i][k]) * in.observed[k];
        rhs[i] = s;
    }
    out.coefficients.resize(nv);
    for (std::size_t i = 0; i < nv; ++i) {
        double s = 0.0;
        for (std::size_t j = 0; j < nv; ++j) s += n[i][j] * rhs[j];
        out.coefficients[i] = s;
    }

    // Standard error of each coefficient from the residual variance; with no
    // degree of freedom left there is no estimate and it stays 0.
    out.standardErrors.assign(nv, Real(0.0));
    if (nd > nv) {
        double ssr = 0.0;
        for (std::size_t k = 0; k < nd; ++k) {
            double fitted = 0.0;
            for (std::size_t p = 0; p < nv; ++p) fitted += static_cast<double>(in.basis[p][k]) * out.coefficients[p];
            const double r = in.observed[k] - fitted;
            ssr += r * r;
        }
        // The variance is the residual sum of squares over nd - nv. Each error scales it by that
        // coefficient's diagonal entry of the inverse, made non-negative before the square root.
        const double variance = ssr / static_cast<double>(nd - nv);
        for (std::size_t i = 0; i < nv; ++i) out.standardErrors[i] = std::sqrt(std::fabs(variance * n[i][i]));
    }
    return out;
}

LsmResult LSMCALC(const PolynomialFitInput& in) {
    if (in.rows.size() != in.devs.size()) throw LimitError("Least squares: rows and deviations differ in number");
    if (in.fitOrder < -1) throw LimitError("Least squares: the order must not be below -1");
    // Order 4 gives five coefficients; basis row j holds each data row to the power j, so basis
    // row 0 is all ones.
    const std::size_t nv = static_cast<std::size_t>(in.fitOrder + 1);
    LsmInput lsm;
    lsm.observed = in.devs;
    lsm.basis.assign(nv, std::vector<Real>(in.rows.size()));
    for (std::size_t i = 0; i < in.rows.size(); ++i)
        for (std::size_t j = 0; j < nv; ++j)
            lsm.basis[j][i] = std::pow(static_cast<double>(in.rows[i]), static_cast<double>(j));
    return LSM(lsm);
}

}  // namespace qx::corrector

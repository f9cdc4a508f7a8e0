/*
 * Vector tools on a CrystalModel. UvwToHkl and HklToUvw turn a vector into its equivalent through
 * the direct or reciprocal metric tensor; they share one routine and differ only in which lengths
 * and cosines they pass. VectorAngle finds the angle between two vectors by the law of cosines on
 * their lengths. inverseMatrix inverts a 3×3 matrix typed into nine boxes.
 */
#include "crystal_tools/utility_vectors.h"

#include <cmath>

#include "crystal/matrix_inverse.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

// Three lengths and three cosines of a cell, direct or reciprocal.
struct Metric {
    double a, b, c, cosAlpha, cosBeta, cosGamma;
};

// The metric tensor applied to the vector, each component a Real, then the
// vector scaled so that its absolute components sum to 1000, floored.
EquivalentVectorResult equivalent(const Metric& g, const Vector3& v) {
    EquivalentVectorResult out;
    const double a = g.a, b = g.b, c = g.c;
    // w = G·v, where G is the symmetric metric tensor with a², b², c² on the diagonal and ab·cosγ,
    // ac·cosβ, bc·cosα off it.
    const Vector3 w{a * a * v[0] + a * b * g.cosGamma * v[1] + a * c * g.cosBeta * v[2],
                    a * b * g.cosGamma * v[0] + b * b * v[1] + b * c * g.cosAlpha * v[2],
                    a * c * g.cosBeta * v[0] + b * c * g.cosAlpha * v[1] + c * c * v[2]};
    const Real s = std::fabs(w[0]) + std::fabs(w[1]) + std::fabs(w[2]);
    // The sum is zero for a zero vector or a cell with zero lengths, which also keeps the division
    // below from being by zero.
    if (s == 0) {
        out.message = "The vector is zero (or the crystal has no cell): there is no equivalent vector.";
        return out;
    }
    for (int i = 0; i < 3; ++i) {
        // For example, a cubic cell with a = 1 and v = (1, 1, 0) gives w = (1, 1, 0) and s = 2, so
        // the values are 500, 500, 0.
        out.values[i] = floorOf(w[i] * 1000 / s);
        out.texts[i] = numericText(out.values[i]);
    }
    return out;
}

Real lengthOf(const CrystalModel& m, AngleOption option, const Vector3& v) {
    // The Direction option measures direct-space lengths; every other option measures reciprocal
    // ones.
    if (option == AngleOption::Direction) return directLength(m, v[0], v[1], v[2]);
    return reciprocalLengthReal(m, v[0], v[1], v[2]);
}

}  // namespace

EquivalentVectorResult UvwToHkl(const CrystalModel& m, const Vector3& uvw) {
    return equivalent({m.At, m.Bt, m.Ct, m.CosAt, m.CosBt, m.CosGt}, uvw);
}

EquivalentVectorResult HklToUvw(const CrystalModel& m, const Vector3& hkl) {
    return equivalent({m.Ar, m.Br, m.Cr, m.CosAr, m.CosBr, m.CosGr}, hkl);
}

std::optional<std::string> VectorAngle(const CrystalModel& m, AngleOption option, const Vector3& vec1,
                                       const Vector3& vec2) {
    if (option == AngleOption::None) return std::nullopt;
    const Vector3 diff{vec1[0] - vec2[0], vec1[1] - vec2[1], vec1[2] - vec2[2]};
    const Real L1 = lengthOf(m, option, vec1);
    const Real L2 = lengthOf(m, option, vec2);
    const Real L3 = lengthOf(m, option, diff);
    // A zero product means one vector has no length, so there is no angle and no text.
    if (Real(L1 * L2) == 0) return std::nullopt;
    // L3 is the length of vec1 - vec2, so this is the law of cosines: (L1² + L2² - L3²) /
    // (2·L1·L2).
    const Real c = (L1 * L1 + L2 * L2 - L3 * L3) / 2 / L2 / L1;

    double theta;
    // For example, c = 0.5 gives 60° and c = -0.5 gives -60 + 180 = 120°. Values at or past ±1
    // from rounding give 0 or 180.
    if (c > 0 && c < 1)
        theta = std::atan(std::sqrt(1 - c * c) / c) / kDeg;
    else if (c > -1 && c < 0)
        theta = std::atan(std::sqrt(1 - c * c) / c) / kDeg + 180;
    else if (c == 0)
        theta = 90;
    else if (c >= 1)
        theta = 0;
    else
        theta = 180;
    // The Planes option reports the supplement, so 60° shows as 120.
    return plainText(option == AngleOption::Planes ? 180 - theta : theta);
}

InverseMatrixResult inverseMatrix(const std::array<std::string, 9>& boxes) {
    MatrixArray C{};
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) C[r][c] = leadingNumber(boxes[3 * (r - 1) + c - 1]);
    InverseMatrixResult out;
    out.singular = Matrix(3, C) == MatrixOutcome::Singular;
    // A singular matrix has no inverse: the labels stay empty rather than
    // show the half-reduced matrix as if it were one.
    if (out.singular) return out;
    // The labels show C as Matrix left it, in the same row-major order as the boxes.
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) out.labels[3 * (r - 1) + c - 1] = numericText(C[r][c]);
    return out;
}

}  // namespace qx

#include "analysis/direction_solve.h"

#include <cmath>

#include "crystal/metric.h"

namespace qx {

Int16 invertIndexMatrix(Int16 N, MatrixArray& A) {
    return Matrix(N, A) == MatrixOutcome::Inverted ? Int16(kSolved) : Int16(kSingular);
}

TwoBandResult twoBandDirection(const CrystalModel& m, const Hkl& g1, const Hkl& g2, Real c1, Real c2) {
    const Int16 h1 = g1.h, k1 = g1.k, l1 = g1.l, h2 = g2.h, k2 = g2.k, l2 = g2.l;
    TwoBandResult out;
    // Exact integer minors pick the coordinate that stays free.
    const long long m1 = static_cast<long long>(k1) * l2 - static_cast<long long>(l1) * k2;
    const long long m2 = static_cast<long long>(h1) * k2 - static_cast<long long>(k1) * h2;
    const long long m3 = static_cast<long long>(l1) * h2 - static_cast<long long>(h1) * l2;
    FreeCoordinate freeCoordinate;
    if (m1 != 0)
        freeCoordinate = FreeCoordinate::X1;
    else if (m2 != 0)
        freeCoordinate = FreeCoordinate::X3;
    else if (m3 != 0)
        freeCoordinate = FreeCoordinate::X2;
    else {
        out.status = kParallelNormals;
        return out;
    }

    const double r1 = static_cast<double>(reciprocalLength(m, h1, k1, l1)) * c1;
    const double r2 = static_cast<double>(reciprocalLength(m, h2, k2, l2)) * c2;

    // Slope d and intercept e of every coordinate as a function of the free
    // one t (the free place holds 1 and 0).  Each is one rounded quotient.
    Direction d{}, e{};
    switch (freeCoordinate) {
    case FreeCoordinate::X1: {  // x1 free; x2, x3 from k x2 + l x3 = r - h t
        const double det = static_cast<double>(m1);
        d = {1, Real((static_cast<double>(l1) * h2 - static_cast<double>(h1) * l2) / det),
             Real((static_cast<double>(k2) * h1 - static_cast<double>(k1) * h2) / det)};
        e = {0, Real((r1 * l2 - l1 * r2) / det), Real((k1 * r2 - k2 * r1) / det)};
        break;
    }
    case FreeCoordinate::X3: {  // x3 free; x1, x2 from h x1 + k x2 = r - l t
        const double det = static_cast<double>(m2);
        d = {Real((static_cast<double>(k1) * l2 - static_cast<double>(l1) * k2) / det),
             Real((static_cast<double>(h2) * l1 - static_cast<double>(h1) * l2) / det), 1};
        e = {Real((r1 * k2 - k1 * r2) / det), Real((h1 * r2 - h2 * r1) / det), 0};
        break;
    }
    case FreeCoordinate::X2: {  // x2 free; x3, x1 from l x3 + h x1 = r - k t, determinant l1 h2 - h1 l2
        const double det = static_cast<double>(m3);
        d = {Real((static_cast<double>(k1) * l2 - static_cast<double>(l1) * k2) / det), 1,
             Real((static_cast<double>(h1) * k2 - static_cast<double>(h2) * k1) / det)};
        e = {Real((l1 * r2 - l2 * r1) / det), 0, Real((h2 * r1 - h1 * r2) / det)};
        break;
    }
    }

    // The direct metric tensor, each element a 32-bit value.
    const Real G11 = static_cast<double>(m.At) * m.At;
    const Real G22 = static_cast<double>(m.Bt) * m.Bt;
    const Real G33 = static_cast<double>(m.Ct) * m.Ct;
    const Real G12 = static_cast<double>(m.At) * m.Bt * m.CosGt;
    const Real G13 = static_cast<double>(m.At) * m.Ct * m.CosBt;
    const Real G23 = static_cast<double>(m.Bt) * m.Ct * m.CosAt;
    auto form = [&](const Direction& p, const Direction& q) {
        return G11 * p[0] * q[0] + G22 * p[1] * q[1] + G33 * p[2] * q[2] + G12 * (p[0] * q[1] + p[1] * q[0]) +
               G13 * (p[0] * q[2] + p[2] * q[0]) + G23 * (p[1] * q[2] + p[2] * q[1]);
    };
    const Real a = form(d, d);
    const Real b = form(d, e);
    const Real c = form(e, e) - 1.0;

    const Real disc = static_cast<double>(b) * b - static_cast<double>(a) * c;
    if (disc < 0) {
        out.status = freeCoordinate == FreeCoordinate::X2 ? kNoRootSecond : kNoRootFirstThird;
        return out;
    }
    const double root = std::sqrt(std::fabs(static_cast<double>(b) * b - static_cast<double>(a) * c));
    auto direction = [&](double t) {
        return Direction{Real(d[0] * t + e[0]), Real(d[1] * t + e[1]), Real(d[2] * t + e[2])};
    };
    out.root1 = direction(-b / a + root / a);
    out.roots = 1;
    if (disc > 0) {
        out.root2 = direction(-b / a - root / a);
        out.roots = 2;
    }
    out.status = (out.roots == 2 ? kTwoRoots : kOneRoot) + static_cast<int>(freeCoordinate);
    return out;
}

}  // namespace qx

/*
 * Tests two parts of the direction solver: inverting a small index matrix, and finding a unit
 * direction from its cosines to two plane normals. The two-band cases build the answer
 * independently: they place the cell vectors in Cartesian space and take the cosines from a known
 * direction. They then check that one returned root is that direction at unit length and that
 * every root meets both cosine conditions. Further cases cover parallel normals, cosines no
 * direction can meet, and which root comes first for each free coordinate.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "analysis/direction_solve.h"
#include "crystal/metric.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::cellModel;

// Indices run 1..3, and invertIndexMatrix replaces a by its inverse, checked through m × a = I;
// this m has determinant 2·11 − 1·4 = 18.
TEST(InvertIndexMatrix, InvertsARegularMatrixAndReportsSolved) {
    MatrixArray a{};
    const double m[3][3] = {{2, 1, 0}, {1, 3, 1}, {0, 1, 4}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r + 1][c + 1] = m[r][c];
    ASSERT_EQ(static_cast<int>(invertIndexMatrix(3, a)), kSolved);
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            double sum = 0;
            for (int k = 0; k < 3; ++k) sum += m[r][k] * a[k + 1][c + 1];
            EXPECT_NEAR(sum, r == c ? 1.0 : 0.0, 1e-6) << r << "," << c;
        }
}

TEST(InvertIndexMatrix, ThreeBandsOfOneZoneAreSingular) {
    // (100), (010), (110): the three normals are coplanar.
    MatrixArray a{};
    // Row three is the sum of rows one and two, so the determinant is zero.
    const int m[3][3] = {{1, 0, 0}, {0, 1, 0}, {1, 1, 0}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) a[r + 1][c + 1] = m[r][c];
    EXPECT_EQ(static_cast<int>(invertIndexMatrix(3, a)), kSingular);
}

// The cosine of the angle between plane normal g and direction x, worked out
// through Cartesian vectors of the cell (independent of the solver's algebra).
struct Cartesian {
    std::array<std::array<double, 3>, 3> a{};  // rows: a, b, c vectors
};
// a lies along x and b in the xy plane at angle ga from a; c takes its x and y parts from the
// cosines of be and al, and its z part gives it length C.
Cartesian cartesian(double A, double B, double C, double al, double be, double ga) {
    const double d = kPi / 180;
    Cartesian out;
    out.a[0] = {A, 0, 0};
    out.a[1] = {B * std::cos(ga * d), B * std::sin(ga * d), 0};
    const double cx = C * std::cos(be * d);
    const double cy = C * (std::cos(al * d) - std::cos(be * d) * std::cos(ga * d)) / std::sin(ga * d);
    out.a[2] = {cx, cy, std::sqrt(C * C - cx * cx - cy * cy)};
    return out;
}
// Sums x1·a + x2·b + x3·c, taking each row of the cell as one vector.
std::array<double, 3> directVector(const Cartesian& c, const std::array<double, 3>& x) {
    std::array<double, 3> v{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) v[j] += x[i] * c.a[i][j];
    return v;
}
std::array<double, 3> cross(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return {p[1] * q[2] - p[2] * q[1], p[2] * q[0] - p[0] * q[2], p[0] * q[1] - p[1] * q[0]};
}
double dot(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return p[0] * q[0] + p[1] * q[1] + p[2] * q[2];
}
// Builds h·a* + k·b* + l·c*, each reciprocal vector being the cross product of the other two cell
// vectors over the cell volume.
std::array<double, 3> planeNormal(const Cartesian& c, int h, int k, int l) {
    const double vol = dot(c.a[0], cross(c.a[1], c.a[2]));
    std::array<double, 3> n{};
    const auto ra = cross(c.a[1], c.a[2]), rb = cross(c.a[2], c.a[0]), rc = cross(c.a[0], c.a[1]);
    for (int j = 0; j < 3; ++j) n[j] = (h * ra[j] + k * rb[j] + l * rc[j]) / vol;
    return n;
}
double cosine(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    return dot(p, q) / std::sqrt(dot(p, p) * dot(q, q));
}

Hkl hkl(const std::array<int, 3>& g) { return {g[0], g[1], g[2]}; }

struct TwoBandCase {
    std::string name;
    std::array<double, 6> cell;
    std::array<int, 3> g1, g2;
    std::array<double, 3> direction;
    int status;  // expected SolveStatus
};

class TwoBandDirectionTest : public ::testing::TestWithParam<TwoBandCase> {};

// The solver must return the direction the cosines were taken from, as one of
// its roots, at unit length; the other root must satisfy the same conditions.
TEST_P(TwoBandDirectionTest, RecoversTheDirectionTheCosinesCameFrom) {
    const TwoBandCase& tc = GetParam();
    const auto& p = tc.cell;
    const CrystalModel m = cellModel(p[0], p[1], p[2], p[3], p[4], p[5]);
    const Cartesian cart = cartesian(p[0], p[1], p[2], p[3], p[4], p[5]);
    const auto x = directVector(cart, tc.direction);
    const double c1 = cosine(planeNormal(cart, tc.g1[0], tc.g1[1], tc.g1[2]), x);
    const double c2 = cosine(planeNormal(cart, tc.g2[0], tc.g2[1], tc.g2[2]), x);

    const TwoBandResult r = twoBandDirection(m, hkl(tc.g1), hkl(tc.g2), c1, c2);
    ASSERT_EQ(static_cast<int>(r.status), tc.status);
    // Status codes from kTwoRoots upward mean two roots, lower ones a single root.
    EXPECT_EQ(r.roots, tc.status >= kTwoRoots ? 2 : 1);

    const double len = std::sqrt(dot(x, x));
    bool found = false;
    for (const Direction& root : {r.root1, r.root2}) {
        const std::array<double, 3> d{root[0], root[1], root[2]};
        const auto v = directVector(cart, d);
        EXPECT_NEAR(std::sqrt(dot(v, v)), 1.0, 2e-4) << tc.name;
        EXPECT_NEAR(cosine(planeNormal(cart, tc.g1[0], tc.g1[1], tc.g1[2]), v), c1, 2e-4) << tc.name;
        EXPECT_NEAR(cosine(planeNormal(cart, tc.g2[0], tc.g2[1], tc.g2[2]), v), c2, 2e-4) << tc.name;
        bool same = true;
        // The expected root is the index triple divided by its Cartesian length, so roots are unit
        // vectors in real space rather than in index space.
        for (int j = 0; j < 3; ++j) same = same && std::fabs(d[j] - tc.direction[j] / len) < 2e-4;
        found = found || same;
    }
    EXPECT_TRUE(found) << tc.name;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TwoBandDirectionTest,
    ::testing::Values(
        // (100), (010): x3 free, case 2.
        TwoBandCase{"cubic_case2", {4, 4, 4, 90, 90, 90}, {1, 0, 0}, {0, 1, 0}, {1, 2, 3}, 22},
        // (010), (001): x1 free, case 1.
        TwoBandCase{"cubic_case1", {4, 4, 4, 90, 90, 90}, {0, 1, 0}, {0, 0, 1}, {3, 1, 2}, 21},
        // (100), (001): x2 free, case 3.
        TwoBandCase{"cubic_case3", {4, 4, 4, 90, 90, 90}, {1, 0, 0}, {0, 0, 1}, {1, -2, 2}, 23},
        TwoBandCase{"triclinic", {5.1, 6.3, 7.2, 82, 97, 105}, {1, 1, 0}, {0, 1, -1}, {2, -1, 3}, 21},
        TwoBandCase{"monoclinic_case3", {5, 7, 6, 90, 110, 90}, {1, 0, 1}, {1, 0, -1}, {-1, 2, 1}, 23}),
    [](const auto& info) { return info.param.name; });

TEST(TwoBandDirection, RefusesParallelNormalsAndHasNoRootForImpossibleCosines) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    // (200) and (−100) are both parallel to (100); a reversed normal is refused as well as a
    // multiple.
    EXPECT_EQ(static_cast<int>(twoBandDirection(m, {1, 0, 0}, {2, 0, 0}, 0.5, 0.5).status), kParallelNormals);
    EXPECT_EQ(static_cast<int>(twoBandDirection(m, {1, 0, 0}, {-1, 0, 0}, 0.5, 0.5).status), kParallelNormals);
    // No unit direction lies within 8 degrees of both (100) and (010) normals.
    const double c = std::cos(8 * kPi / 180);
    // In a cubic cell the two cosines are the x1 and x2 parts of a unit vector, and 2·cos² 8° ≈
    // 1.96 exceeds 1; the status tells which free-coordinate branch found no root.
    EXPECT_EQ(static_cast<int>(twoBandDirection(m, {1, 0, 0}, {0, 1, 0}, c, c).status), kNoRootFirstThird);
    EXPECT_EQ(static_cast<int>(twoBandDirection(m, {0, 1, 0}, {0, 0, 1}, c, c).status), kNoRootFirstThird);
    EXPECT_EQ(static_cast<int>(twoBandDirection(m, {1, 0, 0}, {0, 0, 1}, c, c).status), kNoRootSecond);
}

// Root 1 takes the plus sign of the square root, root 2 the minus sign, in
// each choice of the free coordinate ("  A1" and "  A2" follow this order).
struct RootOrderCase {
    const char* name;
    std::array<int, 3> g1, g2;
    int status;
    std::array<double, 3> root1, root2;
};
class TwoBandRootOrder : public ::testing::TestWithParam<RootOrderCase> {};

TEST_P(TwoBandRootOrder, RootOneIsThePlusRoot) {
    const RootOrderCase& tc = GetParam();
    const CrystalModel m = cellModel(1, 1, 1, 90, 90, 90);
    // In the unit cube the cosines are coordinates: for (010) and (001), x2 = 0.6 and x3 = 0, so
    // x1 = ±√(1 − 0.36) = ±0.8.
    const TwoBandResult r = twoBandDirection(m, hkl(tc.g1), hkl(tc.g2), 0.6, 0);
    EXPECT_EQ(static_cast<int>(r.status), tc.status);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(r.root1[i], tc.root1[i], 1e-6) << tc.name << " root 1, " << i;
        EXPECT_NEAR(r.root2[i], tc.root2[i], 1e-6) << tc.name << " root 2, " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    FreeCoordinates, TwoBandRootOrder,
    ::testing::Values(RootOrderCase{"x1_free", {0, 1, 0}, {0, 0, 1}, 21, {0.8, 0.6, 0}, {-0.8, 0.6, 0}},
                      RootOrderCase{"x3_free", {1, 0, 0}, {0, 1, 0}, 22, {0.6, 0, 0.8}, {0.6, 0, -0.8}},
                      RootOrderCase{"x2_free", {1, 0, 0}, {0, 0, 1}, 23, {0.6, 0.8, 0}, {0.6, -0.8, 0}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace qx

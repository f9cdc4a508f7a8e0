/*
 * Tests the cell calculation and the metric built from it. CellCalc takes a CrystalModel holding
 * direct lengths and angles and returns an outcome, texts, and the model with direct cosines,
 * volume and reciprocal values filled in. The length and dot functions then read those stored
 * values, so each metric test first runs CellCalc through computed(). The expected numbers show
 * the small offsets that a π of 3.14159 leaves in cosines and angles. cellFault names why a stored
 * metric does not belong to the cell values.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "crystal/cell_calc.h"
#include "crystal/metric.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::cellOf;

// EXPECT_EQ fails the test without stopping it, so the model is still returned and later checks
// run.
CrystalModel computed(const CrystalModel& m) {
    const CellCalcResult r = CellCalc(m);
    EXPECT_EQ(r.outcome, CellOutcome::Computed);
    return r.model;
}

TEST(CellCalc, CubicCellCarriesTheCosineOf90WithPi314159) {
    const CellCalcResult r = CellCalc(cellOf(4, 4, 4, 90, 90, 90));
    ASSERT_EQ(r.outcome, CellOutcome::Computed);
    const CrystalModel& m = r.model;
    // cos(3.14159/2) is about 1.3268e-6 rather than 0; the reciprocal cosine carries the opposite
    // sign, and Alphar ends up near 4e-4 above 90.
    EXPECT_NEAR(m.CosAt, 1.3268e-6, 1e-10);
    EXPECT_EQ(m.CosAt.raw(), m.CosBt.raw());
    EXPECT_EQ(m.SinGt.raw(), 1.0f);
    EXPECT_EQ(m.Vt.raw(), 64.0f);
    EXPECT_EQ(m.Ar.raw(), 0.25f);
    EXPECT_NEAR(m.CosAr, -1.3268e-6, 1e-10);
    EXPECT_GT(m.Alphar - 90.0, 3.5e-4);
    EXPECT_LT(m.Alphar - 90.0, 4.5e-4);
    // Text8 and Text10 match Ar = 1/4, and Text14 matches Vt = 4·4·4 = 64; whole values keep a
    // trailing point, as in "90." and "64.".
    EXPECT_EQ(r.texts.Text8, "0.25");
    EXPECT_EQ(r.texts.Text10, "0.25");
    EXPECT_EQ(r.texts.Text11, "90.");
    EXPECT_EQ(r.texts.Text13, "90.");
    EXPECT_EQ(r.texts.Text14, "64.");
}

TEST(CellCalc, HexagonalCell) {
    const CellCalcResult r = CellCalc(cellOf(3, 3, 5, 90, 90, 120));
    ASSERT_EQ(r.outcome, CellOutcome::Computed);
    // V = 3·3·5·sin 120° = 45·√3/2 ≈ 38.97, which Text14 shows with two decimals.
    EXPECT_NEAR(r.model.Vt, 45 * std::sqrt(3.0) / 2, 5e-4);
    EXPECT_GT(r.model.Gammar - 60.0, 2e-4);
    EXPECT_LT(r.model.Gammar - 60.0, 6e-4);
    // a* = 2/(a·sqrt(3)) for a hexagonal cell.
    EXPECT_NEAR(r.model.Ar, 2 / (3 * std::sqrt(3.0)), 1e-6);
    // c is perpendicular to a and b, so c* = 1/c = 0.2.
    EXPECT_NEAR(r.model.Cr, 0.2, 1e-6);
    EXPECT_EQ(r.texts.Text14, "38.97");
    EXPECT_EQ(r.texts.Text8, "0.3849");
}

TEST(CellCalc, AnglesThatCannotFormACellOnlyMoveTheDirectCosines) {
    const CrystalModel before = computed(cellOf(4, 4, 4, 90, 90, 90));
    CrystalModel next = before;
    // Three 150° angles sum to 450°, more than the angles of any cell can.
    next.Alphat = 150;
    next.Betat = 150;
    next.Gammat = 150;
    const CellCalcResult r = CellCalc(next);
    EXPECT_EQ(r.outcome, CellOutcome::Ignored);
    // Only the direct cosines and sines move: cos 150° = −√3/2 and sin 150° = 0.5. Volume,
    // reciprocal values and texts keep the cubic cell's.
    EXPECT_NEAR(r.model.CosAt, -std::sqrt(3.0) / 2, 1e-5);
    EXPECT_NEAR(r.model.SinGt, 0.5, 1e-5);
    EXPECT_EQ(r.model.Vt.raw(), 64.0f);
    EXPECT_EQ(r.model.Ar.raw(), before.Ar.raw());
    EXPECT_EQ(r.model.CosGr.raw(), before.CosGr.raw());
    EXPECT_EQ(r.model.Alphar.raw(), before.Alphar.raw());
    EXPECT_TRUE(r.texts.Text8.empty());
    EXPECT_TRUE(r.texts.Text14.empty());
    // The left-over direct metric is not a cell: a direct length is refused.
    EXPECT_THROW(directLength(r.model, 1, 1, 1), LimitError);
}

TEST(CellCalc, ZeroLengthIsALimit) {
    // A zero length throws rather than giving an outcome, unlike angles that form no cell, which
    // give Ignored.
    EXPECT_THROW(CellCalc(cellOf(0, 4, 4, 90, 90, 90)), LimitError);
}

// Whether the stored metric is that of the cell values: a value of 0 (a box
// holding no number) or angles that form no cell leave the old metric.
TEST(CellFault, NamesWhatKeepsTheMetricFromTheCell) {
    const CrystalModel cubic = computed(cellOf(4, 4, 4, 90, 90, 90));
    struct Case { CrystalModel cell; const char* fault; };
    CrystalModel noA = cubic, noLengths = cubic, flat = cubic;
    noA.At = 0;
    noLengths.At = noLengths.Bt = noLengths.Ct = 0;
    flat.Alphat = flat.Betat = flat.Gammat = 150;
    // Each message names just the boxes that hold 0, in the order a, b, c, alpha, beta, gamma; a
    // metric that matches its cell gives the empty string.
    for (const Case& c : {Case{cubic, ""}, Case{computed(cellOf(3, 3, 5, 90, 90, 120)), ""},
                          Case{computed(cellOf(-4, 4, 4, 90, 90, 90)), ""},  // refused by the list itself
                          Case{noA, "No valid cell: a= holds no number other than 0."},
                          Case{noLengths, "No valid cell: a=, b=, c= hold no number other than 0."},
                          Case{flat, "No valid cell: the angles alpha=, beta=, gamma= do not form a cell."},
                          Case{CrystalModel{}, "No valid cell: a=, b=, c=, alpha=, beta=, gamma= hold no number other than 0."}})
        EXPECT_EQ(cellFault(c.cell), c.fault);
}

TEST(Metric, CubicLengthsFollowTheStoredMetric) {
    const CrystalModel m = computed(cellOf(4, 4, 4, 90, 90, 90));
    EXPECT_EQ(reciprocalLength(m, 0, 0, 0).raw(), 0.0f);
    EXPECT_EQ(reciprocalLength(m, 1, 0, 0).raw(), 0.25f);
    EXPECT_NEAR(reciprocalLength(m, 1, 1, 1), std::sqrt(3.0) / 4, 1e-6);
    // cos 90° is not exactly 0, so the two diagonals differ in their last bits.
    const Real plus = reciprocalLength(m, 1, 1, 0), minus = reciprocalLength(m, 1, -1, 0);
    // CosGr, like CosAr, is slightly negative, so the h·k cross term lowers the (1 1 0) length and
    // raises the (1 −1 0) one.
    EXPECT_NE(plus.raw(), minus.raw());
    EXPECT_LT(plus, minus);
    EXPECT_NEAR(plus, std::sqrt(2.0) / 4, 1e-6);
    // The Long, Real and Int variants give the same bits as the plain forms; 40000·a* = 10000 and
    // 0.5·a* = 0.125.
    EXPECT_EQ(reciprocalLengthLong(m, 1, 1, 0).raw(), plus.raw());
    EXPECT_EQ(reciprocalLengthReal(m, 1, -1, 0).raw(), minus.raw());
    EXPECT_NEAR(reciprocalLengthLong(m, 40000, 0, 0), 10000.0, 1e-2);
    EXPECT_NEAR(reciprocalLengthReal(m, 0.5, 0, 0), 0.125, 1e-7);

    EXPECT_EQ(directLength(m, 1, 0, 0).raw(), 4.0f);
    EXPECT_NEAR(directLength(m, 1, 1, 1), 4 * std::sqrt(3.0), 1e-5);
    EXPECT_EQ(directLengthInt(m, 1, -1, 2).raw(), directLength(m, 1, -1, 2).raw());

    EXPECT_NEAR(reciprocalDot(m, 1, 0, 0, 1, 0, 0), 0.0625, 1e-9);
    EXPECT_NEAR(reciprocalDot(m, 1, 0, 0, 0, 1, 0), 0.0625 * m.CosGr, 1e-12);
    // The diagonal terms 1·3 + 2·0 + 3·(−1) cancel, and the cross terms carry only the near-zero
    // cosines.
    EXPECT_NEAR(reciprocalDot(m, 1, 2, 3, 3, 0, -1), 0.0, 1e-5);
    EXPECT_EQ(reciprocalDotLong(m, 1, 2, 3, 1, 2, 3).raw(), reciprocalDot(m, 1, 2, 3, 1, 2, 3).raw());
    EXPECT_NEAR(directDot(m, 1, 0, 0, 1, 0, 0), 16.0, 1e-9);
    EXPECT_NEAR(directDot(m, 1, 1, 0, 0, 0, 1), 0.0, 1e-4);
}

TEST(Metric, HexagonalLengthsAndAngles) {
    const CrystalModel m = computed(cellOf(3, 3, 5, 90, 90, 120));
    // |a + b| = a for gamma = 120; a* and b* meet at 60°, so 1/d(1 1 0) = sqrt(3)·a* = 2/3.
    EXPECT_NEAR(directLength(m, 1, 1, 0), 3.0, 1e-4);
    EXPECT_NEAR(reciprocalLength(m, 1, 1, 0), 2.0 / 3.0, 1e-5);
    // a·b = 3·3·cos 120° = −4.5.
    EXPECT_NEAR(directDot(m, 1, 0, 0, 0, 1, 0), -4.5, 1e-4);
    // Dividing the reciprocal dot by both reciprocal lengths gives cos γ*, which ArcCos turns into
    // degrees.
    const double cosine = reciprocalDot(m, 1, 0, 0, 0, 1, 0) / reciprocalLength(m, 1, 0, 0) / reciprocalLength(m, 0, 1, 0);
    EXPECT_NEAR(ArcCos(cosine), 60.0, 1e-3);
}

struct AngleCase {
    const char* name;
    // Points at either ArcCos or ArcSin, both taking and returning Real.
    Real (*f)(Real);
    double x;
    double expected;
    double tolerance;
    friend std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << c.name; }
};

class InverseTrig : public testing::TestWithParam<AngleCase> {};

TEST_P(InverseTrig, GivesDegrees) {
    const AngleCase& c = GetParam();
    EXPECT_NEAR(c.f(c.x), c.expected, c.tolerance);
}

// Arguments past ±1 are clamped and give the end angle exactly, as a tolerance of 0 requires;
// in-range arguments carry the small offset of the degree conversion.
INSTANTIATE_TEST_SUITE_P(
    Cases, InverseTrig,
    testing::Values(AngleCase{"ArcCosOf1", ArcCos, 1, 0, 0}, AngleCase{"ArcCosOfMinus1", ArcCos, -1, 180, 0},
                    AngleCase{"ArcCosAbove1", ArcCos, 1.5, 0, 0}, AngleCase{"ArcCosBelowMinus1", ArcCos, -3, 180, 0},
                    // 1.5708 / deg exceeds 90 by about 3E-04.
                    AngleCase{"ArcCosOf0", ArcCos, 0, 90.0003, 5e-5},
                    AngleCase{"ArcCosOfHalf", ArcCos, 0.5, 60.0003, 1e-4},
                    AngleCase{"ArcSinOfMinus2", ArcSin, -2, -90, 0}, AngleCase{"ArcSinOf1", ArcSin, 1, 90, 0},
                    AngleCase{"ArcSinOf0", ArcSin, 0, 0, 0}, AngleCase{"ArcSinOfHalf", ArcSin, 0.5, 30.0, 2e-4}),
    [](const testing::TestParamInfo<AngleCase>& i) { return std::string(i.param.name); });

TEST(Bragg, DSpacingFromTwoTheta) {
    CrystalModel m;
    m.Rambda = 1.542;
    // d = λ / (2 sin θ) with the argument being 2θ. 22.227° gives sin 11.11° ≈ 0.1928 and d ≈ 4.0.
    // 180° gives λ/2 = 0.771. An angle of 0 throws LimitError.
    EXPECT_NEAR(Bragg(m, 22.227), 4.0, 1e-3);
    EXPECT_NEAR(Bragg(m, 180), 0.771, 1e-4);
    EXPECT_THROW(Bragg(m, 0), LimitError);
}

}  // namespace
}  // namespace qx

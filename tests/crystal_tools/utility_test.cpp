/*
 * Tests the utility window's calculations: an arc cosine that clamps its argument, conversion
 * between direction and plane indices rounded down to integers near a thousand, angles between two
 * directions, planes or reciprocal vectors, a 3 by 3 matrix inverse read from box texts, a
 * four-stage search for a direction seen on two photographs, and a tilt found from two measured
 * lengths. Each function takes the crystal model or raw texts and returns the texts for the
 * window's labels along with the numbers, or a message or empty result when the input cannot be
 * used. Most cases use a 4 angstrom cubic cell so the expected values can be worked by hand.
 */
#include <gtest/gtest.h>

#include "crystal_tools/utility_photographs.h"
#include "crystal_tools/utility_vectors.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::cellModel;
using test::cubicModel;

TEST(UtilityArcCos, EndsAndQuarterTurn) {
    // Results are compared as Real, so the expected constants only need to match after rounding to
    // that type.
    EXPECT_EQ(UtilityArcCos(1.0), Real(0));
    EXPECT_EQ(UtilityArcCos(0.0), Real(1.5707963));
    EXPECT_EQ(UtilityArcCos(-1.0), Real(3.14159265));
    // Arguments outside [-1, 1] clamp to the nearest end: -3 gives pi and 2 gives 0, not NaN.
    EXPECT_EQ(UtilityArcCos(-3.0), Real(3.14159265));
    EXPECT_EQ(UtilityArcCos(2.0), Real(0));
    // acos(0.5) is pi / 3, about 1.0471975.
    EXPECT_NEAR(UtilityArcCos(0.5), 1.0471975, 1e-6);
}

// ---------------------------------------------------------------- equivalent vector

struct EquivalentCase {
    const char* name;
    // True runs UvwToHkl on the input, false runs HklToUvw.
    bool toHkl;
    Vector3 in;
    // Expected label texts, with a leading blank for values that are not negative.
    std::array<const char*, 3> texts;
};
std::ostream& operator<<(std::ostream& os, const EquivalentCase& c) { return os << c.name; }

class EquivalentVectors : public testing::TestWithParam<EquivalentCase> {};
TEST_P(EquivalentVectors, ScaleToAThousandAndFloor) {
    const EquivalentCase& c = GetParam();
    const CrystalModel m = cubicModel(4.0);
    const EquivalentVectorResult r = c.toHkl ? UvwToHkl(m, c.in) : HklToUvw(m, c.in);
    ASSERT_FALSE(r.message);
    EXPECT_EQ(r.texts, (std::array<std::string, 3>{c.texts[0], c.texts[1], c.texts[2]}));
    // Each number must equal its label text read back, so texts and values cannot drift apart.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(r.values[i], Real(std::stod(c.texts[i])));
}
// The expected values fit scaling so the absolute components sum to 1000, then flooring: [1 1 1]
// gives 333.3, floored to 333, while [-1 -1 -1] gives -333.3, floored to -334, and [1 -1 0] gives
// 500 and -500.
INSTANTIATE_TEST_SUITE_P(Cubic, EquivalentVectors,
                         testing::Values(EquivalentCase{"Direction111", true, {1, 1, 1}, {" 333", " 333", " 333"}},
                                         EquivalentCase{"Direction1m10", true, {1, -1, 0}, {" 500", "-500", " 0"}},
                                         EquivalentCase{"NegativeThirdsFloorDown", true, {-1, -1, -1}, {"-334", "-334", "-334"}},
                                         EquivalentCase{"Plane111", false, {1, 1, 1}, {" 333", " 333", " 333"}},
                                         EquivalentCase{"Plane210", false, {2, 1, 0}, {" 666", " 333", "-1"}}),
                         [](const auto& info) { return std::string(info.param.name); });
// Plane210: the reciprocal cosines of 90 degrees are about -1.3E-06, so the
// third component is a tiny negative number that floors to -1.

TEST(EquivalentVector, ZeroVectorOrNoCellGivesAMessage) {
    // A zero vector in either direction, or a model with no cell, gives a message instead of
    // values.
    EXPECT_TRUE(UvwToHkl(cubicModel(4.0), {0, 0, 0}).message);
    EXPECT_TRUE(HklToUvw(cubicModel(4.0), {0, 0, 0}).message);
    EXPECT_TRUE(UvwToHkl(CrystalModel{}, {1, 1, 1}).message);
}

TEST(EquivalentVector, MonoclinicCellMixesComponents) {
    const CrystalModel m = cellModel(5, 6, 7, 90, 100, 90);
    // [0 0 1] is not normal to (0 0 1) when beta is oblique: h = a c cos(beta) < 0.
    const EquivalentVectorResult r = UvwToHkl(m, {0, 0, 1});
    ASSERT_FALSE(r.message);
    // With beta at 100 degrees its cosine is negative, so the h component comes out below zero
    // while l stays above 800.
    EXPECT_LT(r.values[0], 0);
    EXPECT_GT(r.values[2], 800);
}

// ---------------------------------------------------------------- angle

struct AngleCase {
    const char* name;
    AngleOption option;
    Vector3 v1, v2;
    // Expected angle in degrees.
    double angle;
};
std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << c.name; }

class VectorAngles : public testing::TestWithParam<AngleCase> {};
TEST_P(VectorAngles, LawOfCosines) {
    const AngleCase& c = GetParam();
    // Returns an optional text; an empty result leaves the angle box as it was.
    const auto text = VectorAngle(cubicModel(4.0), c.option, c.v1, c.v2);
    ASSERT_TRUE(text);
    // The 2e-3 tolerance absorbs the rounding carried from the cell's 90-degree cosines, which are
    // not exactly zero.
    EXPECT_NEAR(std::stod(*text), c.angle, 2e-3) << *text;
}
constexpr AngleOption kDir = AngleOption::Direction;
constexpr AngleOption kPlanes = AngleOption::Planes;
constexpr AngleOption kRecip = AngleOption::Reciprocal;
// For Planes the expected angle is the supplement of the direction angle: (100) with (110) gives
// 135 and with (-110) gives 45; Reciprocal matches Direction in a cubic cell.
INSTANTIATE_TEST_SUITE_P(Cubic, VectorAngles,
                         testing::Values(AngleCase{"Right", kDir, {1, 0, 0}, {0, 1, 0}, 90},
                                         AngleCase{"Half", kDir, {1, 0, 0}, {1, 1, 0}, 45},
                                         AngleCase{"Obtuse", kDir, {1, 0, 0}, {-1, 1, 0}, 135},
                                         AngleCase{"Reciprocal", kRecip, {1, 0, 0}, {1, 1, 0}, 45},
                                         AngleCase{"PlanesRight", kPlanes, {1, 0, 0}, {0, 1, 0}, 90},
                                         AngleCase{"PlanesHalf", kPlanes, {1, 0, 0}, {1, 1, 0}, 135},
                                         AngleCase{"PlanesObtuse", kPlanes, {1, 0, 0}, {-1, 1, 0}, 45}),
                         [](const auto& info) { return std::string(info.param.name); });

// Parallel and opposite vectors produce the whole texts "0" and "180"; under Planes the two swap.
TEST(VectorAngle, ExactEndsGiveWholeTexts) {
    const CrystalModel m = cubicModel(4.0);
    EXPECT_EQ(VectorAngle(m, kDir, {1, 0, 0}, {1, 0, 0}), "0");
    EXPECT_EQ(VectorAngle(m, kDir, {1, 0, 0}, {-1, 0, 0}), "180");
    EXPECT_EQ(VectorAngle(m, kPlanes, {1, 0, 0}, {1, 0, 0}), "180");
    EXPECT_EQ(VectorAngle(m, kPlanes, {1, 0, 0}, {-1, 0, 0}), "0");
}

TEST(VectorAngle, RightAngleCarriesTheCellsCosine) {
    const auto text = VectorAngle(cubicModel(4.0), kDir, {1, 0, 0}, {0, 1, 0});
    ASSERT_TRUE(text);
    // The text is a close but not exact 90, as the cell's stored cosine of 90 degrees is not
    // exactly zero.
    EXPECT_NE(*text, "90");
    EXPECT_NEAR(std::stod(*text), 90, 1e-5);
}

TEST(VectorAngle, NoOptionOrZeroVectorKeepsTheBox) {
    const CrystalModel m = cubicModel(4.0);
    // No option chosen, or either vector zero, returns nothing.
    EXPECT_FALSE(VectorAngle(m, AngleOption::None, {1, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(VectorAngle(m, kDir, {0, 0, 0}, {0, 1, 0}));
    EXPECT_FALSE(VectorAngle(m, kPlanes, {1, 0, 0}, {0, 0, 0}));
}

// ---------------------------------------------------------------- matrix

TEST(InverseMatrix, UnitMatrix) {
    const InverseMatrixResult r = inverseMatrix({"1", "0", "0", "0", "1", "0", "0", "0", "1"});
    EXPECT_FALSE(r.singular);
    // Each entry is labelled with a leading blank for non-negative values, so the unit matrix
    // returns as " 1" and " 0".
    EXPECT_EQ(r.labels, (std::array<std::string, 9>{" 1", " 0", " 0", " 0", " 1", " 0", " 0", " 0", " 1"}));
}

TEST(InverseMatrix, RowSwapNeededAndEmptyBoxesCountAsZero) {
    // The empty box and "abc" both read as 0, giving [[0 2 1] [1 0 0] [3 1 1]] with determinant
    // -1; its first pivot is zero, so a row swap is needed before elimination.
    const InverseMatrixResult r = inverseMatrix({"", "2", "1", "1", "abc", "0", "3", "1", "1"});
    EXPECT_FALSE(r.singular);
    EXPECT_EQ(r.labels, (std::array<std::string, 9>{" 0", " 1", " 0", " 1", " 3", "-1", "-1", "-6", " 2"}));
}

TEST(InverseMatrix, SingularMatrixReportsAndShowsNoInverse) {
    // The first column is all zero, so no pivot exists at all; a singular result has every label
    // empty.
    const InverseMatrixResult first = inverseMatrix({"0", "1", "2", "0", "3", "4", "0", "5", "6"});
    EXPECT_TRUE(first.singular);
    EXPECT_EQ(first.labels, (std::array<std::string, 9>{}));

    // The third column runs out of pivots after two are reduced.
    const InverseMatrixResult second = inverseMatrix({"1", "2", "3", "2", "4", "6", "1", "1", "1"});
    EXPECT_TRUE(second.singular);
    EXPECT_EQ(second.labels, (std::array<std::string, 9>{}));
}

// ---------------------------------------------------------------- direction from two photographs

TEST(DirectionSearch, FindsTheDirectionThroughFourStages) {
    // The expected stage values narrow phi and theta step by step, from 30 and 60 to 33 and 58, to
    // 33.4 and 57.6, then 33.37.
    const DirectionSearchResult r = directionFromPhotographs({33.37, 0, -4.06, 45});
    EXPECT_EQ(r.Label5, "Phi_0=33.37");
    EXPECT_EQ(r.Label6, "Theta_0=32.37");
    // The two photograph angles are recomputed from the found direction and match the inputs 33.37
    // and -4.06.
    EXPECT_EQ(r.Label9, "Phi-1 calc=33.37");
    EXPECT_EQ(r.Label11, "Phi-2 calc=-4.06");
    EXPECT_EQ(r.stages[0].P, Real(30));
    EXPECT_EQ(r.stages[0].T, Real(60));
    EXPECT_EQ(r.stages[1].P, Real(33));
    EXPECT_EQ(r.stages[1].T, Real(58));
    EXPECT_NEAR(r.stages[2].P, 33.4, 1e-4);
    EXPECT_NEAR(r.stages[2].T, 57.6, 1e-4);
    EXPECT_NEAR(r.stages[3].P, 33.37, 6e-3);
}

TEST(DirectionSearch, AzimuthIsNotFolded) {
    // Phi_0 comes out as 212, which is 32 + 180, shown above 180 rather than brought back into a
    // smaller range.
    const DirectionSearchResult r = directionFromPhotographs({32, 0, 67.98, 60});
    EXPECT_EQ(r.Label5, "Phi_0=212.00");
    EXPECT_EQ(r.Label6, "Theta_0=64.70");
}

TEST(DirectionSearch, InputAnglesAreFoldedAndShown) {
    // An input angle of 120 is folded to -60, 180 less, both in its box text and in the stored
    // value.
    const DirectionSearchResult r = directionFromPhotographs({120, 0, -4.06, 45});
    EXPECT_EQ(r.Text1, "-60");
    EXPECT_EQ(r.SemPhi1, Real(-60));
    EXPECT_EQ(r.Text3, "-4.06");
    EXPECT_EQ(r.SemPhi2, Real(-4.06));
}

// ---------------------------------------------------------------- tilt from lengths

TEST(TiltFromLengths, EqualLengthsWithoutRotationKeepTheFirstTilt) {
    // Equal lengths with no rotation give Phi -90 and Theta 90.
    const LengthTiltResult r = tiltFromLengths("10", "0", "10", "0");
    ASSERT_FALSE(r.message);
    EXPECT_EQ(r.Label15, "Phi=-90");
    EXPECT_EQ(r.Label14, "Theta= 90");
}

TEST(TiltFromLengths, CounterDriftShowsInTheTilt) {
    // cos(t - 30) / cos(t) = 2 / sqrt(3) at t = 30.
    const LengthTiltResult r = tiltFromLengths("1", "0", "1.1547005", "30");
    ASSERT_FALSE(r.message);
    EXPECT_EQ(r.Label15, "Phi= 90");
    // The theta text falls just short of 30 because 1.1547005 is a rounded 2 / sqrt(3).
    EXPECT_EQ(r.Label14, "Theta= 29.99928");
    EXPECT_EQ(r.SemRot1, Real(0));
    EXPECT_EQ(r.SemRot2, Real(30));
}

TEST(TiltFromLengths, ZeroFirstLengthGivesAMessage) {
    // An empty first length reads as zero and gives a message, with both result labels left empty.
    const LengthTiltResult r = tiltFromLengths("", "0", "5", "10");
    ASSERT_TRUE(r.message);
    EXPECT_TRUE(r.Label14.empty());
    EXPECT_TRUE(r.Label15.empty());
}

}  // namespace
}  // namespace qx

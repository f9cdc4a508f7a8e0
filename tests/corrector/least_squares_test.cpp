/*
 * Tests the least-squares polynomial fit LSMCALC and the in-place matrix inversion invertInPlace.
 * The fit takes fitOrder, rows and devs and returns coefficients (constant first), standard errors
 * and a singular flag. The coefficients are empty when the order is -1 or the design is singular.
 * The inversion tests pin down pivot choice and row exchange; the deviation-fit tests show that
 * fitDeviation keeps its previous coefficients on failure or refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "corrector/distortion_fit.h"
#include "corrector/least_squares.h"

namespace qx::corrector {
namespace {

// An exact polynomial of a given order sampled at eight distinct points: the
// fit of that order must give its coefficients back.
struct PolynomialCase {
    const char* name;
    std::vector<double> coef;  // constant term first
    friend std::ostream& operator<<(std::ostream& os, const PolynomialCase& c) { return os << c.name; }
};

class ExactPolynomial : public testing::TestWithParam<PolynomialCase> {};

// Sums c[j]·x^j with the constant term first, matching the order of the coefficients LSMCALC
// returns.
double evaluate(const std::vector<double>& c, double x) {
    double s = 0.0;
    for (std::size_t j = 0; j < c.size(); ++j) s += c[j] * std::pow(x, static_cast<double>(j));
    return s;
}

TEST_P(ExactPolynomial, CoefficientsAreRecovered) {
    const auto& c = GetParam().coef;
    PolynomialFitInput in;
    in.fitOrder = static_cast<int>(c.size()) - 1;
    // Eight distinct points are enough for order 7, which has eight coefficients.
    for (double x : {-1.75, -1.25, -0.75, -0.25, 0.25, 0.75, 1.25, 1.75}) {
        in.rows.push_back(x);
        in.devs.push_back(evaluate(c, x));
    }
    const LsmResult r = LSMCALC(in);
    ASSERT_FALSE(r.singular);
    ASSERT_EQ(r.coefficients.size(), c.size());
    // The right-hand side is stored at 32 bits; higher orders amplify that.
    const double tol = 2e-5 * std::pow(10.0, static_cast<double>(c.size()) / 2.0);
    // The tolerance grows with the order: about 6.3e-5 for order 0 and 2e-5·10⁴ = 0.2 for order 7.
    for (std::size_t j = 0; j < c.size(); ++j) EXPECT_NEAR(r.coefficients[j], c[j], tol) << "coefficient " << j;
    for (double se : r.standardErrors) EXPECT_GE(se, 0.0);
}

INSTANTIATE_TEST_SUITE_P(
    Orders, ExactPolynomial,
    testing::Values(PolynomialCase{"order0", {3.5}}, PolynomialCase{"order1", {-2.0, 0.75}},
                    PolynomialCase{"order2", {1.0, -2.0, 0.5}}, PolynomialCase{"order3", {0.25, 1.0, -1.5, 2.0}},
                    PolynomialCase{"order4", {-1.0, 0.5, 2.0, -0.25, 1.0}},
                    PolynomialCase{"order5", {2.0, -1.0, 0.5, 1.5, -0.5, 0.25}},
                    PolynomialCase{"order6", {1.0, 2.0, -1.0, 0.5, -0.75, 0.25, 0.125}},
                    PolynomialCase{"order7", {0.5, -1.0, 1.0, 0.25, -0.5, 0.75, -0.125, 0.0625}}),
    [](const testing::TestParamInfo<PolynomialCase>& i) { return std::string(i.param.name); });

// Order 0 gives the mean: (1+2+…+7+12)/8 = 40/8 = 5.
TEST(Lsm, OrderZeroIsTheMean) {
    PolynomialFitInput in{0, {32, 96, 160, 224, 288, 352, 416, 480}, {1, 2, 3, 4, 5, 6, 7, 12}};
    const LsmResult r = LSMCALC(in);
    ASSERT_EQ(r.coefficients.size(), 1u);
    EXPECT_FLOAT_EQ(r.coefficients[0].raw(), 5.0f);
}

// The deviations lie exactly on a line over picture rows 32…480, so the standard error of the
// constant is near 0.
TEST(Lsm, StraightLineOnPictureRows) {
    PolynomialFitInput in;
    in.fitOrder = 1;
    for (int k = 1; k <= 8; ++k) {
        in.rows.push_back(64.0 * k - 32.0);
        in.devs.push_back(12.5 - 0.0625 * (64.0 * k - 32.0));
    }
    const LsmResult r = LSMCALC(in);
    ASSERT_EQ(r.coefficients.size(), 2u);
    EXPECT_NEAR(r.coefficients[0], 12.5, 1e-5);
    EXPECT_NEAR(r.coefficients[1], -0.0625, 1e-7);
    EXPECT_NEAR(r.standardErrors[0], 0.0, 1e-4);
}

// Order -1 returns no coefficients and is not reported as singular.
TEST(Lsm, OrderMinusOneFitsNothing) {
    PolynomialFitInput in{-1, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 1, 1, 1, 1, 1, 1, 1}};
    const LsmResult r = LSMCALC(in);
    EXPECT_FALSE(r.singular);
    EXPECT_TRUE(r.coefficients.empty());
}

struct SingularCase {
    const char* name;
    int order;
    std::vector<double> rows;
    friend std::ostream& operator<<(std::ostream& os, const SingularCase& c) { return os << c.name; }
};

class SingularDesign : public testing::TestWithParam<SingularCase> {};

// The deviations are all 3 and do not matter: fewer distinct rows than coefficients makes the
// design singular, and no coefficients come back.
TEST_P(SingularDesign, ReportsDetZeroWithoutCoefficients) {
    PolynomialFitInput in;
    in.fitOrder = GetParam().order;
    in.rows = {GetParam().rows.begin(), GetParam().rows.end()};
    in.devs.assign(in.rows.size(), Real(3.0));
    const LsmResult r = LSMCALC(in);
    EXPECT_TRUE(r.singular);
    EXPECT_TRUE(r.coefficients.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Designs, SingularDesign,
    testing::Values(SingularCase{"allOnRowZero", 1, {0, 0, 0, 0, 0, 0, 0, 0}},
                    SingularCase{"twoRowsForThreeCoefficients", 2, {0, 1, 0, 1, 0, 1, 1, 0}},
                    SingularCase{"oneRowForTwoCoefficients", 1, {7, 7, 7, 7, 7, 7, 7, 7}}),
    [](const testing::TestParamInfo<SingularCase>& i) { return std::string(i.param.name); });

// Column 0 holds 2 and −2, equal in size, so row 0 stays as the pivot and pivots is {0,1}; the
// determinant is 2·3−1·(−2) = 8.
TEST(Inversion, EqualPivotsTakeTheLowerRow) {
    std::vector<std::vector<double>> n{{2, 1}, {-2, 3}};
    const InversionResult r = invertInPlace(n);
    ASSERT_FALSE(r.singular);
    EXPECT_EQ(r.pivots, (std::vector<int>{0, 1}));
    // inverse of [[2,1],[-2,3]] is [[3,-1],[2,2]] / 8
    EXPECT_DOUBLE_EQ(n[0][0], 3.0 / 8);
    EXPECT_DOUBLE_EQ(n[0][1], -1.0 / 8);
    EXPECT_DOUBLE_EQ(n[1][0], 2.0 / 8);
    EXPECT_DOUBLE_EQ(n[1][1], 2.0 / 8);
}

// Row 1 holds the largest entry in column 0, 4, so it becomes the first pivot. Multiplying the
// original by the result must give the identity, which proves the exchange was undone.
TEST(Inversion, LargerLowerRowIsExchangedAndUnscrambled) {
    std::vector<std::vector<double>> a{{1, 2, 0}, {4, 1, 1}, {0, 3, 2}};
    auto n = a;
    const InversionResult r = invertInPlace(n);
    ASSERT_FALSE(r.singular);
    EXPECT_EQ(r.pivots[0], 1);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double s = 0;
            for (int k = 0; k < 3; ++k) s += a[i][k] * n[k][j];
            EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
        }
}

// From the start markers, order 4 gives the constant 44. Moving every point onto row 100 then
// makes an order-1 fit singular: it returns false and leaves coef as it was.
TEST(DeviationFit, FailedFitKeepsThePreviousCoefficients) {
    Markers m = startMarkers();
    Coefficients coef{};
    ASSERT_TRUE(fitDeviation(fitDataFromMarkers(m), 4, coef));
    EXPECT_NEAR(coef[1], 44.0, 1e-3);
    const Coefficients before = coef;
    for (int k = 2; k < kMarkerCount; ++k) m.PointY[k] = 100.0;  // every point on one row
    EXPECT_FALSE(fitDeviation(fitDataFromMarkers(m), 1, coef));
    EXPECT_EQ(coef, before);
}

// Orders below -1 or above 6 throw LimitError and leave coef untouched; -1 succeeds without
// changing anything.
TEST(DeviationFit, OrdersOutsideTheWorkingRangeAreRefused) {
    Coefficients coef{};
    coef[1] = 5.0;
    const FitData d = fitDataFromMarkers(startMarkers());
    for (int order : {-2, 7, 8, 99, 100}) {
        EXPECT_THROW(fitDeviation(d, order, coef), LimitError) << order;
        EXPECT_FLOAT_EQ(coef[1].raw(), 5.0f);
    }
    EXPECT_TRUE(fitDeviation(d, -1, coef));  // fits nothing
    EXPECT_FLOAT_EQ(coef[1].raw(), 5.0f);
}

}  // namespace
}  // namespace qx::corrector

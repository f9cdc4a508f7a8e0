/*
 * Checks Matrix, which replaces an order-n matrix held in a 1-based MatrixArray with its inverse
 * in place and reports Inverted or Singular. The parameterized cases compare every cell of the
 * first n rows and columns with a fixed result. For a singular input, that result is the partly
 * transformed matrix Matrix leaves behind. Further tests multiply a 4×4 inverse back into the
 * original, check that cells outside the order keep their values, and check that an order above
 * ten throws LimitError before any cell changes.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "crystal/matrix_inverse.h"

namespace qx {
namespace {

using Rows = std::vector<std::vector<double>>;

// Copies 0-based rows into the 1-based array, so rows[0][0] lands in c[1][1]; row 0, column 0 and
// every cell past the given rows stay zero.
MatrixArray toArray(const Rows& rows) {
    MatrixArray c{};
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t j = 0; j < rows[i].size(); ++j) c[i + 1][j + 1] = rows[i][j];
    return c;
}

struct MatrixCase {
    const char* name;
    Rows input;
    MatrixOutcome outcome;
    Rows expected;  // the inverse, or the partly transformed matrix
    friend std::ostream& operator<<(std::ostream& os, const MatrixCase& c) { return os << c.name; }
};

class MatrixInversion : public testing::TestWithParam<MatrixCase> {};

TEST_P(MatrixInversion, ReplacesTheMatrix) {
    const MatrixCase& c = GetParam();
    MatrixArray m = toArray(c.input);
    // The order is the input's row count, and the loop below compares expected.size() rows and as
    // many columns, so expected must be square.
    EXPECT_EQ(Matrix(static_cast<int>(c.input.size()), m), c.outcome);
    for (std::size_t i = 0; i < c.expected.size(); ++i)
        for (std::size_t j = 0; j < c.expected.size(); ++j)
            EXPECT_NEAR(m[i + 1][j + 1], c.expected[i][j], 1e-6) << "C(" << i + 1 << "," << j + 1 << ")";
}

// In RowSwapAtFirstColumn, row 1 starts with 0, so the first pivot has to come from another row;
// as a check, row (0 2 1) times the inverse's first column (0 1 −1) gives 2 − 1 = 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, MatrixInversion,
    testing::Values(
        MatrixCase{"Identity", {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, MatrixOutcome::Inverted,
                   {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}},
        MatrixCase{"RowSwapAtFirstColumn", {{0, 2, 1}, {1, 0, 0}, {3, 1, 1}}, MatrixOutcome::Inverted,
                   {{0, 1, 0}, {1, 3, -1}, {-1, -6, 2}}},
        MatrixCase{"ExchangeIsItsOwnInverse", {{0, 1}, {1, 0}}, MatrixOutcome::Inverted, {{0, 1}, {1, 0}}},
        MatrixCase{"Diagonal", {{2, 0}, {0, -4}}, MatrixOutcome::Inverted, {{0.5, 0}, {0, -0.25}}},
        // A zero first column stops before anything changes.
        MatrixCase{"FirstColumnZero", {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}, MatrixOutcome::Singular,
                   {{0, 1, 2}, {0, 3, 4}, {0, 5, 6}}},
        // Singular at the second column: the first column's step is kept
        // (rows swapped for the pivot 2, then eliminated).
        MatrixCase{"SingularAtSecondColumn", {{1, 2}, {2, 4}}, MatrixOutcome::Singular, {{0.5, 2}, {-0.5, 0}}}),
    [](const testing::TestParamInfo<MatrixCase>& i) { return std::string(i.param.name); });

TEST(Matrix, ProductWithTheOriginalIsTheIdentity) {
    const Rows a = {{4, -2, 1, 0.5}, {3, 6, -4, 2}, {2, 1, 8, -1}, {0.25, -3, 1, 5}};
    MatrixArray inv = toArray(a);
    ASSERT_EQ(Matrix(4, inv), MatrixOutcome::Inverted);
    for (int i = 1; i <= 4; ++i)
        for (int j = 1; j <= 4; ++j) {
            double sum = 0;
            // a is indexed from 0 and inv from 1, hence the shifted indices in each product term.
            for (int k = 1; k <= 4; ++k) sum += a[i - 1][k - 1] * inv[k][j];
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-5) << i << "," << j;
        }
}

TEST(Matrix, LeavesUnusedRowsAndColumnsAlone) {
    MatrixArray m = toArray({{0, 1, 0}, {1, 0, 0}, {0, 0, 2}});
    m[1][4] = 7;
    m[4][1] = 9;
    ASSERT_EQ(Matrix(3, m), MatrixOutcome::Inverted);
    EXPECT_EQ(m[1][4].raw(), 7.0f);
    EXPECT_EQ(m[4][1].raw(), 9.0f);
    // The order-3 diagonal cell 2 becomes 1/2, while m[1][4] and m[4][1], outside the order, keep
    // 7 and 9.
    EXPECT_EQ(m[3][3].raw(), 0.5f);
}

TEST(Matrix, OrderAboveTenIsRefusedUntouched) {
    MatrixArray m{};
    m[1][1] = 3;
    EXPECT_THROW(Matrix(11, m), LimitError);
    EXPECT_EQ(m[1][1].raw(), 3.0f);
}

}  // namespace
}  // namespace qx

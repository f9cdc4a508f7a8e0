/*
 * These tests pin down the numeric kinds. A Real stores a 32-bit value, but arithmetic on it
 * yields a double that is rounded only when stored back. Any store that cannot be represented
 * throws LimitError and leaves the old value in place. Int16 and Int32 round half to even before
 * their range check. intQuotient and intRemainder round their operands first, then divide with
 * truncation.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "crystal/numbers.h"

namespace qx {
namespace {

TEST(Real, StoresAt32BitsButComputesInDouble) {
    Real third = 1.0 / 3.0;
    EXPECT_EQ(static_cast<double>(third), static_cast<double>(1.0f / 3.0f));
    // The product is formed in double from the stored values, then rounded once.
    Real a = 0.1, b = 3.0;
    // The stored 0.1 is already 0.1f, so the double product is 0.1f·3, not 0.3; no float rounding
    // happens in between.
    const double expr = a * b;
    EXPECT_EQ(expr, static_cast<double>(0.1f) * 3.0);
    Real stored = a * b;
    // Storing rounds that double product to float exactly once.
    EXPECT_EQ(stored.raw(), static_cast<float>(static_cast<double>(0.1f) * 3.0));
}

TEST(Real, UnrepresentableStoreIsALimit) {
    Real big = 1e30;
    // 1e30·1e30 = 1e60 is past the float range, so the compound store throws.
    EXPECT_THROW(big *= 1e30, LimitError);
    // 1/sqrt(0) is +infinity, which is also a limit, not a stored value.
    EXPECT_THROW(Real(1.0 / std::sqrt(0.0)), LimitError);
    EXPECT_FLOAT_EQ(big.raw(), 1e30f);  // the failed store left the value alone
}

struct IntegerStoreCase {
    double value;
    int expected;
    friend std::ostream& operator<<(std::ostream& os, const IntegerStoreCase& c) {
        return os << c.value << " -> " << c.expected;
    }
};

class Int16Store : public testing::TestWithParam<IntegerStoreCase> {};

TEST_P(Int16Store, RoundsHalfToEven) {
    EXPECT_EQ(static_cast<int>(Int16(GetParam().value)), GetParam().expected);
}

// Ties go to the even neighbour: 2.5→2, 3.5→4, -1.5→-2. -32768.5 rounds to -32768 and so still
// fits.
INSTANTIATE_TEST_SUITE_P(Cases, Int16Store,
                         testing::Values(IntegerStoreCase{2.5, 2}, IntegerStoreCase{3.5, 4},
                                         IntegerStoreCase{-2.5, -2}, IntegerStoreCase{2.51, 3},
                                         IntegerStoreCase{0.5, 0}, IntegerStoreCase{1.5, 2},
                                         IntegerStoreCase{-1.5, -2}, IntegerStoreCase{32767.4, 32767},
                                         IntegerStoreCase{-32768.5, -32768}));

TEST(Int16, OverflowIsALimit) {
    // 32767.5 rounds to even 32768, one past the Int16 maximum, so it throws.
    EXPECT_THROW(Int16(32767.5), LimitError);
    EXPECT_THROW(Int16(40000), LimitError);
    Int16 i = 32767;
    // Incrementing past 32767 throws, and the next check shows the value is kept.
    EXPECT_THROW(++i, LimitError);
    EXPECT_EQ(static_cast<int>(i), 32767);
    EXPECT_THROW(Int16(std::nan("")), LimitError);
}

TEST(Int32, RoundsAndOverflows) {
    EXPECT_EQ(static_cast<int>(Int32(2147483647.4)), 2147483647);
    EXPECT_THROW(Int32(2147483648.0), LimitError);
    // Going through a Real, -7.5 still rounds half to even, giving -8.
    EXPECT_EQ(static_cast<int>(Int32(Real(-7.5))), -8);
}

TEST(IntegerDivision, QuotientTruncatesRemainderFollowsDividend) {
    EXPECT_EQ(intQuotient(7, 2), 3);
    EXPECT_EQ(intQuotient(-7, 2), -3);
    // The remainder takes the dividend's sign: -4 = -1·3 + (-1).
    EXPECT_EQ(intRemainder(-4, 3), -1);
    EXPECT_EQ(intQuotient(7.5, 2), 4);  // 7.5 -> 8 first
    // The divisor 0.4 rounds to 0, so the division is a limit.
    EXPECT_THROW(intQuotient(1, 0.4), LimitError);
}

TEST(Floor, KeepsTheLargestIntegerNotAbove) {
    EXPECT_EQ(floorOf(2.7), 2);
    EXPECT_EQ(floorOf(-0.5), -1);
    EXPECT_EQ(floorOf(-3), -3);
    EXPECT_EQ(floorOf(-0.001), -1);
}

}  // namespace
}  // namespace qx

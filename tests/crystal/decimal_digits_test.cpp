/*
 * Checks significantDigits, which rounds the magnitude of a double to a given count of significant
 * digits and returns them as one integer plus the decimal exponent of the first digit. Every check
 * compares it with a reference built from std::to_chars in scientific form, so digits and exponent
 * must both match. A fixed table covers ties, carries and the ends of the double range. Random bit
 * patterns, decimal-looking values and a sweep of float halves then compare the two over wide
 * inputs.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <ostream>
#include <random>
#include <string>

#include "crystal/decimal_digits.h"

namespace qx {
namespace {

// The standard library's rounding of |x| to `count` significant digits, as
// digits and the place of the first one.
SignificantDigits library(double x, int count) {
    // With a precision of count - 1 after the point, scientific form prints exactly count
    // significant digits, e.g. 0.125 at 7 gives "1.250000e-01"; 64 bytes hold 17 digits, the point
    // and the exponent.
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, count - 1);
    const std::string s(buf, res.ptr);
    // Digits before 'e' are joined with the point skipped ("1.250000" gives 1250000), and stoi
    // reads the signed exponent after it ("-01" gives -1).
    const std::size_t e = s.find('e');
    SignificantDigits d;
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(s[i] - '0');
    d.exponent = std::stoi(s.substr(e + 1));
    return d;
}

::testing::AssertionResult sameAsLibrary(double x, int count) {
    // Returning an AssertionResult lets a failure print the input as a hexfloat, which shows its
    // exact bits, next to both digit-exponent pairs.
    const SignificantDigits got = significantDigits(x, count);
    const SignificantDigits want = library(x, count);
    if (got.digits == want.digits && got.exponent == want.exponent) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << std::hexfloat << x << std::defaultfloat << " to " << count
                                         << " digits: got " << got.digits << "e" << got.exponent << ", want "
                                         << want.digits << "e" << want.exponent;
}

// One expected rounding; operator<< names the case in gtest's failure output.
struct DigitsCase {
    double x;
    int count;
    std::uint64_t digits;
    int exponent;
    friend std::ostream& operator<<(std::ostream& os, const DigitsCase& c) {
        return os << c.x << " to " << c.count << " digits";
    }
};

class SignificantDigitsOf : public testing::TestWithParam<DigitsCase> {};

// The stated digits are checked and also the library's answer, so each table row is itself
// verified against to_chars.
TEST_P(SignificantDigitsOf, GivesTheseDigits) {
    const DigitsCase& c = GetParam();
    const SignificantDigits d = significantDigits(c.x, c.count);
    EXPECT_EQ(d.digits, c.digits);
    EXPECT_EQ(d.exponent, c.exponent);
    EXPECT_TRUE(sameAsLibrary(c.x, c.count));
}

// Examples: 1234567.5 at 7 digits lies halfway between 1234567 and 1234568 and goes to the even
// 1234568, as 1234568.5 does; 999999999999999.75 rounds up to 10^15, so the digits restart at
// 100000000000000 and the exponent rises to 15; float 0.1 at 15 digits shows the float's own
// error.
INSTANTIATE_TEST_SUITE_P(
    Cases, SignificantDigitsOf,
    testing::Values(DigitsCase{0.125, 7, 1250000, -1}, DigitsCase{-2.5, 7, 2500000, 0},
                    DigitsCase{static_cast<float>(0.1), 7, 1000000, -1},
                    DigitsCase{static_cast<float>(0.1), 15, 100000001490116, -1},
                    DigitsCase{0.1, 15, 100000000000000, -1},
                    // Exact ties go to the even digit.
                    DigitsCase{1234567.5, 7, 1234568, 6}, DigitsCase{1234568.5, 7, 1234568, 6},
                    DigitsCase{100000000000000.5, 15, 100000000000000, 14},
                    DigitsCase{100000000000001.5, 15, 100000000000002, 14},
                    // Rounding carries into the next place.
                    DigitsCase{999999999999999.75, 15, 100000000000000, 15}, DigitsCase{9999999.6, 7, 1000000, 7},
                    DigitsCase{12345678, 7, 1234568, 7}, DigitsCase{1e20, 7, 1000000, 20},
                    DigitsCase{1.5e-7, 7, 1500000, -7}, DigitsCase{1, 1, 1, 0}, DigitsCase{0.95, 1, 9, -1},
                    DigitsCase{0.96, 1, 1, 0}, DigitsCase{1.0 / 3.0, 17, 33333333333333331, -1},
                    // Far ends of the double range.
                    DigitsCase{std::numeric_limits<double>::max(), 15, 179769313486232, 308},
                    DigitsCase{std::numeric_limits<double>::denorm_min(), 7, 4940656, -324},
                    DigitsCase{std::numeric_limits<double>::min(), 15, 222507385850720, -308}));

// Random bit patterns reach every exponent; decimal-looking values such as
// lists hold lie close to ties.
TEST(SignificantDigits, AgreesWithTheLibraryOnRandomDoubles) {
    // A fixed seed makes any failure repeat from run to run; each 64-bit draw reinterpreted as a
    // double reaches every exponent and subnormals.
    std::mt19937_64 gen(2026);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 5; ++i) {
        const double x = std::bit_cast<double>(gen());
        // Infinities, NaNs and both zeros are skipped.
        if (!std::isfinite(x) || x == 0) continue;
        for (int count : {7, 15, 17})
            if (!sameAsLibrary(x, count)) {
                // The check is run again only to fetch its message; the loop stops after five
                // failures to keep the output short.
                ADD_FAILURE() << sameAsLibrary(x, count).message();
                ++failures;
            }
    }
}

TEST(SignificantDigits, AgreesWithTheLibraryOnRandomReals) {
    std::mt19937 gen(2026);
    int failures = 0;
    for (int i = 0; i < 200000 && failures < 5; ++i) {
        // Random 32 bits as a float; passing it to sameAsLibrary widens it to double exactly, and
        // 7 digits suit its precision.
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(gen()));
        if (!std::isfinite(f) || f == 0) continue;
        if (!sameAsLibrary(f, 7)) {
            ADD_FAILURE() << sameAsLibrary(f, 7).message();
            ++failures;
        }
    }
}

TEST(SignificantDigits, AgreesWithTheLibraryOnDecimalValues) {
    int failures = 0;
    // Multiples of the scales from k = -20000 to 20000 (zero skipped), each tried at 15 digits,
    // rounded to float at 7 digits, and shifted by 0.5 at 15 digits.
    for (int k = -20000; k <= 20000 && failures < 5; ++k) {
        if (k == 0) continue;
        for (double scale : {1e-6, 1e-4, 1e-3, 0.5e-2, 1e-1, 1.0, 1e3, 1e7}) {
            const double x = k * scale;
            for (const auto& [value, count] : {std::pair{x, 15}, std::pair{static_cast<double>(static_cast<float>(x)), 7},
                                               std::pair{x + 0.5, 15}}) {
                if (!sameAsLibrary(value, count)) {
                    ADD_FAILURE() << sameAsLibrary(value, count).message();
                    ++failures;
                }
            }
        }
    }
}

// Every real whose 7-digit form is an exact tie: n + 1/2 for n from 10^6 up
// to 2^23, and the same scaled down by powers of two.
TEST(SignificantDigits, TiesOfRealsGoToTheEvenDigit) {
    int failures = 0;
    // n + 0.5 needs at most 24 significant bits for n below 2^23, so it is exact as a float, and
    // scaling by powers of two keeps it exact; the step of 997 samples the range.
    for (int n = 1000000; n < (1 << 23) && failures < 5; n += 997)
        for (double scale : {1.0, 0.5, 0.25, 0.125}) {
            const double x = (n + 0.5) * scale;
            if (!sameAsLibrary(static_cast<float>(x), 7)) {
                ADD_FAILURE() << sameAsLibrary(static_cast<float>(x), 7).message();
                ++failures;
            }
        }
}

}  // namespace
}  // namespace qx

#pragma once
// The significant decimal digits of a number, as the number-to-text
// conversions need them: rounded to nearest from the exact binary value,
// an exact tie going to the even digit (as printf and std::to_chars round).

#include <cstdint>

namespace qx {

// |x| ≈ digits · 10^(exponent − count + 1), with digits in
// [10^(count−1), 10^count): exponent is the place of the first digit.
struct SignificantDigits {
    std::uint64_t digits = 0;
    int exponent = 0;
};

// x finite and non-zero; count from 1 to 17.
SignificantDigits significantDigits(double x, int count);

}  // namespace qx

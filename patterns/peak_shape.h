#pragma once
// The Gaussian peak both profile windows fold their histogram bins with,
// and the constants of the peak shapes (pi is the program's kPi).

#include <cmath>

#include "crystal/metric.h"

namespace qx {

inline constexpr double kLn2 = 0.693147;
inline constexpr double kFourLn2 = 2.772588;
// exp of anything below this is 0 in double: the term adds nothing.
inline constexpr double kExpZero = -746;

// p plus the Gaussian of full width omega at a distance D from its centre,
// scaled by `height`, summed in 32 bits.
inline float addGaussian(float p, double height, double D, double omega) {
    const double arg = D * (-kFourLn2) * D / omega / omega;
    if (arg >= kExpZero) p = static_cast<float>(p + height * std::exp(arg));
    return p;
}

}  // namespace qx

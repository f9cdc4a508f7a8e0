#pragma once
// The peaks of a sampled profile and the intensity read-out at a point, as
// both profile windows give them.

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "crystal/number_text.h"
#include "crystal/numbers.h"

namespace qx {

// Points j = 2..999 strictly above both neighbours whose height relative to
// Imax (rounded to 32 bits) is at least 0.01.  None when Imax is 0.
inline std::vector<int> profilePeaks(const std::vector<float>& p, Real Imax) {
    std::vector<int> out;
    if (Imax == 0 || p.size() < 1001) return out;
    const double least = static_cast<float>(0.01);
    for (std::size_t j = 2; j <= 999; ++j)
        if (p[j - 1] < p[j] && p[j] > p[j + 1] && asReal(p[j] / static_cast<double>(Imax)) >= least)
            out.push_back(static_cast<int>(j));
    return out;
}

// A peak's height in whole percent of Imax, as the peak lists show it.
inline double peakPercent(const std::vector<float>& p, int j, Real Imax) {
    return std::floor(p[static_cast<std::size_t>(j)] / static_cast<double>(Imax) * 100 + 0.5);
}

// "I(%)=" at profile point j (0..1000, already rounded): none when Imax is 0
// or the point lies off the profile.
inline std::optional<std::string> profileIntensityText(const std::vector<float>& p, double j, Real Imax) {
    if (Imax == 0 || !(j >= 0 && j <= 1000) || p.size() < 1001) return std::nullopt;
    const Real percent = p[static_cast<std::size_t>(j)] / static_cast<double>(Imax) * 100;
    return "I(%)=" + digitPattern(percent, "##0.00");
}

}  // namespace qx

#pragma once
// The peaks of a sampled profile, as both profile windows list them.

#include <vector>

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

}  // namespace qx

/*
 * Groups band intensities into families of near-equal value, so the band-count cutoff never splits
 * a family and the members of a family grade alike. bandRowsToDraw reads a reflection list indexed
 * from 1. FamilyIntensities keeps its values sorted in descending order, with the top of each
 * value's family stored beside it.
 */
#include "kikuchi/band_families.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace qx {

namespace {
// Band intensity I = 2·Sref·Iref, 32-bit, as the renderer grades it.
double intensityOf(const Reflection& r) { return asReal(2.0 * r.s * r.i); }
}  // namespace

// The tolerance is taken relative to the larger magnitude, so the test is symmetric: 1.0 and
// 1.000005 differ by 5e-6, which is within 1e-5 × 1.000005.
bool sameIntensity(double a, double b) {
    return std::fabs(a - b) <= kFamilyTolerance * std::max(std::fabs(a), std::fabs(b));
}

std::vector<Int32> bandRowsToDraw(const std::vector<Reflection>& rows, Int32 first, Int32 nref) {
    std::vector<Int32> out;
    if (nref < 1) return out;
    if (first < 1) first = 1;
    std::vector<double> inside;
    // Example: nref 10 and first 8 put the intensities of rows 8 to 10 in inside, and a row 7 of
    // equal intensity comes out ahead of them as 7, 8, 9, 10.
    for (Int32 i = first; i <= nref; ++i) inside.push_back(intensityOf(rows[static_cast<std::size_t>(i)]));
    std::sort(inside.begin(), inside.end());
    const auto hasFamilyInside = [&](double I) {
        const double low = I - kFamilyTolerance * std::fabs(I);
        const auto it = std::lower_bound(inside.begin(), inside.end(), low);
        return it != inside.end() && sameIntensity(*it, I);
    };
    for (Int32 i = 1; i < first; ++i)
        if (hasFamilyInside(intensityOf(rows[static_cast<std::size_t>(i)]))) out.push_back(i);
    for (Int32 i = first; i <= nref; ++i) out.push_back(i);
    return out;
}

FamilyIntensities::FamilyIntensities(std::vector<double> intensities) : values_(std::move(intensities)) {
    std::sort(values_.begin(), values_.end(), std::greater<>());
    tops_.resize(values_.size());
    // Each value is compared with its family's top, not with its neighbour, so a family cannot
    // drift: 10, 9.99992, 9.99985 give tops 10, 10, 9.99985.
    for (std::size_t i = 0; i < values_.size(); ++i)
        tops_[i] = i > 0 && sameIntensity(values_[i], tops_[i - 1]) ? tops_[i - 1] : values_[i];
}

double FamilyIntensities::representative(double intensity) const {
    // The first value not above the intensity's family ceiling.
    const auto it = std::lower_bound(values_.begin(), values_.end(), intensity, std::greater<>());
    // Values equal to or just below the intensity; a slightly larger member
    // lies just before it.
    for (auto at : {it, it == values_.begin() ? it : it - 1}) {
        if (at == values_.end()) continue;
        if (sameIntensity(*at, intensity)) return tops_[static_cast<std::size_t>(at - values_.begin())];
    }
    // An empty list also ends here, since both candidates are end().
    return intensity;
}

}  // namespace qx

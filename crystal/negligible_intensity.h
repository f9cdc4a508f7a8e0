#pragma once
// Structure factors of reflections that the symmetry forbids come out a few
// parts in 10^10 of the strongest, not 0 (the phases are formed with a
// rounded pi).  A drawing that turns intensities into grey levels or labels
// treats anything below this share of the strongest as no reflection at all;
// the reflection list keeps its numbers.

namespace qx {

inline constexpr double kNegligibleIntensityShare = 1e-6;

inline bool negligibleIntensity(double intensity, double strongest) {
    return intensity < kNegligibleIntensityShare * strongest;
}

}  // namespace qx

#pragma once
// Bands of equal intensity belong together: the equivalent planes of one
// form have one intensity, up to the rounding noise of the structure
// factors (π held to six digits, 32-bit storage).  Intensities that agree
// within kFamilyTolerance (relative) count as equal, so a family is graded
// in one grey and the band count keeps or drops it whole.

#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

inline constexpr double kFamilyTolerance = 1e-5;

// True when a and b count as one intensity.
bool sameIntensity(double a, double b);

// The rows a redraw draws, in drawing order: the strongest rows first..nref
// of the sorted list, and before them every row below `first` whose
// intensity equals that of a row inside, so no family is cut.
std::vector<Int32> bandRowsToDraw(const std::vector<Reflection>& rows, Int32 first, Int32 nref);

// Maps an intensity to the largest intensity of its family among the given
// ones, so the members of a family grade alike.
class FamilyIntensities {
public:
    explicit FamilyIntensities(std::vector<double> intensities);
    // The family's largest member; an intensity outside every family stands for itself.
    double representative(double intensity) const;

private:
    std::vector<double> values_;  // descending
    std::vector<double> tops_;    // the family's largest member of each value
};

}  // namespace qx

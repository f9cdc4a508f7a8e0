#pragma once
// The ranges of an atom site's occupancy and temperature factor B that the
// structure factors can carry.  Past them a sum, a square or an intensity
// leaves the 32-bit range, and the list would end in an overflow that names
// nothing.

#include <optional>
#include <string>

#include "crystal/crystal_tables.h"

namespace qx {

// Every site's occupancy lies in this range; a negative share of a site means nothing.
inline constexpr double kLowestOccupancy = 0;
inline constexpr double kHighestOccupancy = 1000;
// Every site's B (Å²) lies in this range, whatever the minimum d.
inline constexpr double kLowestB = -100;
inline constexpr double kHighestB = 1000;
// A negative B grows as exp(-B s²) up to s = 1 / (2 Dmin): its exponent is
// kept to this much, so B must be at least -kLargestTemperatureExponent * 4 Dmin².
inline constexpr double kLargestTemperatureExponent = 20;

// What is wrong with the occupancy or B of a site (e.g. "the occupancy
// 1E+30 of site Na1 lies outside the range 0 to 1000"); nullopt when both lie
// in their ranges.
std::optional<std::string> siteValueFault(const AtomSite& site);

// The smallest B a list down to `dmin` (Å, above 0) can carry.
double lowestBForDmin(double dmin);

// The first site whose values a list down to `dmin` cannot carry: the
// ranges above, then the bound of a negative B for this Dmin.
std::optional<std::string> sitesFaultForDmin(const AtomSites& sites, double dmin);

}  // namespace qx

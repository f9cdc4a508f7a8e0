/*
 * Checks atom sites against fixed occupancy and B ranges, then against the lowest B that a given
 * Dmin allows, and returns the first fault as text or nullopt.
 */
#include "crystal/site_values.h"

#include "crystal/number_text.h"

namespace qx {

namespace {
std::string siteName(const AtomSite& site) { return "site " + shownItem(site.name); }
}  // namespace

std::optional<std::string> siteValueFault(const AtomSite& site) {
    const double occ = site.occ;
    // The test is written as a negated in-range check so that a NaN occupancy also fails and is
    // reported.
    if (!(occ >= kLowestOccupancy && occ <= kHighestOccupancy))
        return "the occupancy " + plainText(site.occ) + " of " + siteName(site) + " lies outside the range " +
               plainText(kLowestOccupancy) + " to " + plainText(kHighestOccupancy);
    const double b = site.b;
    if (!(b >= kLowestB && b <= kHighestB))
        return "B = " + plainText(site.b) + " of " + siteName(site) + " lies outside the range " + plainText(kLowestB) +
               " to " + plainText(kHighestB) + " (A^2)";
    return std::nullopt;
}

// At s = 1/(2·Dmin), B·s² equals B/(4·Dmin²); keeping −B·s² at 20 or below gives B ≥ −80·Dmin², so
// Dmin 0.5 gives −20.
double lowestBForDmin(double dmin) { return -kLargestTemperatureExponent * 4 * dmin * dmin; }

std::optional<std::string> sitesFaultForDmin(const AtomSites& sites, double dmin) {
    // Every site passes the range checks before any Dmin check runs, so a later site's range fault
    // is reported ahead of an earlier site's Dmin fault.
    for (const AtomSite& site : sites)
        if (auto fault = siteValueFault(site)) return fault;
    const double lowest = lowestBForDmin(dmin);
    for (const AtomSite& site : sites)
        if (site.b < lowest)
            return "B = " + plainText(site.b) + " of " + siteName(site) + " is too far below 0 for Dmin(A)= " +
                   plainText(Real(dmin)) + ": a negative B grows the temperature factor exp(-B s^2) with s, and down to "
                   "this Dmin B must be at least " + plainText(Real(lowest)) +
                   " (-80 x Dmin^2); raise B or Dmin";
    return std::nullopt;
}

}  // namespace qx

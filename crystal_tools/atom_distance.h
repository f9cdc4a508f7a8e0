#pragma once
// The interatomic distance list of the "Atom Distance" window: for every
// atom site, the unit-cell atoms of the 27 cells around the origin cell that
// lie within the maximum distance, in loop order, one separator row after
// each site.

#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// The window's own copy of the direct cell, taken at the start of a listing.
struct DistanceCell {
    Real a, b, c;
    Real cosAlpha, cosBeta, cosGamma;
};

// a, b, c and the cosines of alpha, beta, gamma of the crystal model.
DistanceCell distanceCellOf(const CrystalModel& m);

inline constexpr std::string_view kDistanceSeparator = "------------------------";

// Length in Å of the fractional difference (dx, dy, dz) in the cell.
double Distance(const DistanceCell& cell, Real dx, Real dy, Real dz);

// One list row: site label and element, cell-atom label and element, distance.
std::string distanceRow(const AtomSite& site, const CellAtom& atom, Real d);

// The largest distance the 27-cell search lists completely for every site:
// the nearest face of the 3 x 3 x 3 block of cells around the origin cell,
// seen from the sites.  Pairs further apart may lie beyond the block.
// 0 for a cell without volume; infinity without sites.
double completeSearchReach(const DistanceCell& cell, const AtomSites& sites);

// The note shown when the maximum passes that reach ("" when it does not).
std::string distanceReachNote(double reach, Real distMax);

// The rows of List1.  Pairs closer than 0.01 Å (a site's own image) are left out.
std::vector<std::string> DistCalc(const DistanceCell& cell, const AtomSites& sites, const UnitCellAtoms& atoms,
                                  Real distMax);

}  // namespace qx

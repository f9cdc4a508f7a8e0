/*
 * Lists, for each atom site, every unit-cell atom within a maximum distance, searching the cell
 * and its neighbouring cells; distanceCellOf takes the cell lengths and angle cosines from the
 * model, Distance turns a fractional difference into a length, and distanceRow formats each hit.
 */
#include "app/atom_distance.h"

#include <cmath>

#include "crystal/number_text.h"

namespace qx {

DistanceCell distanceCellOf(const CrystalModel& m) { return {m.At, m.Bt, m.Ct, m.CosAt, m.CosBt, m.CosGt}; }

double Distance(const DistanceCell& cell, Real dx, Real dy, Real dz) {
    const double a = cell.a, b = cell.b, c = cell.c;
    const double x = dx, y = dy, z = dz;
    // The triclinic metric: d² = (xa)² + (yb)² + (zc)² + 2(xy·ab·cosγ + xz·ca·cosβ + yz·bc·cosα);
    // in a cubic cell of a = 4 with dx = dy = 0.5 and dz = 0, d² = 8 and d ≈ 2.83.
    const double d2 = 2 * (y * z * b * c * cell.cosAlpha + x * y * a * b * cell.cosGamma + x * z * c * a * cell.cosBeta) +
                      (y * b) * (y * b) + (x * a) * (x * a) + (z * c) * (z * c);
    return std::sqrt(d2);
}

std::string distanceRow(const AtomSite& site, const CellAtom& atom, Real d) {
    return rightColumn(stringPattern(site.name, "&&&&&&"), 6, 7) +
           rightColumn(stringPattern(site.elem, "(&&&&&&) -"), 6, 12) +
           rightColumn(stringPattern(atom.name, "&&&&&&"), 6, 7) +
           rightColumn(stringPattern(atom.elem, "(&&&&&&)   "), 6, 12) + digitPattern(d, "##0.0000");
}

std::vector<std::string> DistCalc(const DistanceCell& cell, const AtomSites& sites, const UnitCellAtoms& atoms,
                                  Real distMax) {
    // Distances up to 0.01 are dropped, so the site's own atom, at distance 0, is not listed.
    const Real nearest = 0.01;
    std::vector<std::string> rows;
    for (const AtomSite& site : sites) {
        // Shifts of -1, 0 and 1 on each axis reach atoms across every cell face and corner.
        for (int tx = -1; tx <= 1; ++tx)
            for (int ty = -1; ty <= 1; ++ty)
                for (int tz = -1; tz <= 1; ++tz)
                    for (const CellAtom& atom : atoms) {
                        const Real dx = (tx + atom.xyz[0]) - site.xyz[0];
                        const Real dy = (ty + atom.xyz[1]) - site.xyz[1];
                        const Real dz = (tz + atom.xyz[2]) - site.xyz[2];
                        const Real d = Distance(cell, dx, dy, dz);
                        if (d > nearest && d <= distMax) rows.push_back(distanceRow(site, atom, d));
                    }
        // Each site's block ends with a separator, even when it holds no atom.
        rows.emplace_back(kDistanceSeparator);
    }
    return rows;
}

}  // namespace qx

/*
 * Lists interatomic distances. For each atom site it takes every unit-cell atom translated into
 * the 27 cells with offsets -1..1, and measures the fractional difference with the cell's metric.
 * completeSearchReach gives the distance up to which that block of cells surely holds every
 * neighbour. distanceReachNote turns that reach into a warning when the chosen maximum exceeds it.
 * distanceCellOf copies the model's direct-cell values, so one listing uses one fixed cell.
 */
#include "crystal_tools/atom_distance.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "crystal/number_text.h"

namespace qx {

DistanceCell distanceCellOf(const CrystalModel& m) { return {m.At, m.Bt, m.Ct, m.CosAt, m.CosBt, m.CosGt}; }

double completeSearchReach(const DistanceCell& cell, const AtomSites& sites) {
    const double a = cell.a, b = cell.b, c = cell.c;
    const double ca = cell.cosAlpha, cb = cell.cosBeta, cg = cell.cosGamma;
    // This is (V / abc)², which is 1 for a cubic cell. A value that is not positive means the
    // angles cannot close a cell, so the reach is 0.
    const double volumeFactor = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
    if (!(volumeFactor > 0) || !(a > 0 && b > 0 && c > 0)) return 0;
    const double V = a * b * c * std::sqrt(volumeFactor);
    // Distance between neighbouring lattice planes across each axis.
    const double width[3] = {V / (b * c * std::sqrt(1 - ca * ca)), V / (a * c * std::sqrt(1 - cb * cb)),
                             V / (a * b * std::sqrt(1 - cg * cg))};
    double reach = std::numeric_limits<double>::infinity();
    for (const AtomSite& site : sites)
        for (int axis = 0; axis < 3; ++axis) {
            const double x = site.xyz[axis];
            // A site at fractional x sees the block's faces at -1 and 2, so its nearest face lies
            // min(x + 1, 2 - x) widths away. For example, x = 0.3 gives 1.3 widths. The result is
            // clamped at 0 for sites outside -1..2.
            reach = std::min(reach, std::max(0.0, std::min(x + 1, 2 - x)) * width[axis]);
        }
    return reach;
}

std::string distanceReachNote(double reach, Real distMax) {
    // The negated comparison also gives no note when either value is NaN, or when distMax equals
    // the reach exactly.
    if (!(static_cast<double>(distMax) > reach)) return "";
    return "Only the 27 cells around the unit cell are searched, so pairs further apart than" +
           digitPattern(Real(reach), " ##0.0000") + " A may be missing from the list.";
}

double Distance(const DistanceCell& cell, Real dx, Real dy, Real dz) {
    const double a = cell.a, b = cell.b, c = cell.c;
    const double x = dx, y = dy, z = dz;
    // d² = (xa)² + (yb)² + (zc)² + 2(yz·bc·cosα + xy·ab·cosγ + xz·ca·cosβ). For a cubic cell with
    // a = 4, (0.5, 0, 0) gives 2 Å.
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
    const Real nearest = 0.01;
    std::vector<std::string> rows;
    for (const AtomSite& site : sites) {
        for (int tx = -1; tx <= 1; ++tx)
            for (int ty = -1; ty <= 1; ++ty)
                for (int tz = -1; tz <= 1; ++tz)
                    for (const CellAtom& atom : atoms) {
                        // The cell atom is shifted by the cell offset first, then the site
                        // position is subtracted.
                        const Real dx = (tx + atom.xyz[0]) - site.xyz[0];
                        const Real dy = (ty + atom.xyz[1]) - site.xyz[1];
                        const Real dz = (tz + atom.xyz[2]) - site.xyz[2];
                        const Real d = Distance(cell, dx, dy, dz);
                        if (d > nearest && d <= distMax) rows.push_back(distanceRow(site, atom, d));
                    }
        // The separator is appended even when a site has no neighbour in range.
        rows.emplace_back(kDistanceSeparator);
    }
    return rows;
}

}  // namespace qx

/*
 * Builds the atoms of one unit cell. Each symmetry operator is first reordered to the chosen axis
 * setting and then applied to every atom site. Each result is wrapped into 0..1, and a position
 * already held for the same label and element is skipped. The finished list gives the count label
 * and one text row per cell atom. The overload that takes a file path only reads the operators and
 * then hands them to the overload that takes operators.
 */
#include "crystal/unit_cell.h"

#include <array>
#include <cmath>

#include "crystal/axis_setting.h"
#include "crystal/number_text.h"

namespace qx {

namespace {

// One operator after the axis permutation: rotation rows r and translation t, in the order the
// loops below index them.
struct CellOperator {
    std::array<std::array<Real, 3>, 3> r{};
    std::array<Real, 3> t{};
};

// An unknown setting leaves every operator zero, which sends all positions
// to the origin; the crystal data file refuses such a setting before it
// reaches here.
std::vector<CellOperator> permuted(const std::vector<SymmetryOperator>& operators, std::string_view axisSet) {
    std::vector<CellOperator> out(operators.size());
    const auto p = axisPermutation(axisSet);
    if (!p) return out;
    for (std::size_t j = 0; j < operators.size(); ++j)
        for (int c = 0; c < 3; ++c) {
            // The permutation reorders both rows and columns. For example, with p = {1, 2, 0},
            // out.r[0][0] takes m[1][1] and out.t[0] takes t[1].
            for (int k = 0; k < 3; ++k) out[j].r[c][k] = operators[j].m[(*p)[c]][(*p)[k]];
            out[j].t[c] = operators[j].t[(*p)[c]];
        }
    return out;
}

// Coordinates are equal within 0.01 modulo 1, judged on 32-bit differences
// against the 32-bit bounds.
bool isDuplicate(const UnitCellAtoms& cell, const AtomSite& site, const std::array<Real, 3>& x) {
    const double nearBound = asReal(0.01);
    const double farBound = asReal(0.99);
    for (const CellAtom& atom : cell) {
        // Only atoms with the same label and element are compared, so two different sites landing
        // on one position are both kept.
        if (atom.name != site.name || atom.elem != site.elem) continue;
        bool same = true;
        for (int c = 0; c < 3 && same; ++c) {
            const double d = std::fabs(asReal(atom.xyz[c] - x[c]));
            // A difference near 0 or near 1 counts as the same coordinate. For example, 0.995
            // against 0.002 gives d = 0.993 > 0.99, a match across the cell edge.
            same = d < nearBound || d > farBound;
        }
        if (same) return true;
    }
    return false;
}

}  // namespace

std::string cellAtomRow(int k, const CellAtom& atom) {
    return leftColumn(numericText(k), 8) + leftColumn(atom.name, 8) + leftColumn(atom.elem, 8) +
           leftColumn(digitPattern(atom.occ, "#0.0###"), 10) + leftColumn(digitPattern(atom.xyz[0], "#0.0####"), 10) +
           leftColumn(digitPattern(atom.xyz[1], "#0.0####"), 10) +
           leftColumn(digitPattern(atom.xyz[2], "#0.0####"), 10) + leftColumn(digitPattern(atom.b, "#0.0####"), 10);
}

std::string cellCountLabel(const UnitCellAtoms& cell) {
    Real sum = 0;
    for (const CellAtom& atom : cell) sum = sum + atom.occ;
    return numericText(static_cast<int>(cell.size())) + "(" + digitPattern(sum, "##0.0##") + ")";
}

AtomCcalcResult AtomCcalc(const AtomSites& sites, const std::vector<SymmetryOperator>& operators,
                          std::string_view AxisSet) {
    // The operator count is checked before any operator is permuted or applied.
    if (operators.size() > static_cast<std::size_t>(kMaxOperators))
        throw LimitError("A space group has at most " + std::to_string(kMaxOperators) + " operators");
    const std::vector<CellOperator> ops = permuted(operators, AxisSet);

    AtomCcalcResult r;
    for (const AtomSite& site : sites) {
        const double x = site.xyz[0], y = site.xyz[1], z = site.xyz[2];
        for (const CellOperator& op : ops) {
            std::array<Real, 3> p;
            for (int c = 0; c < 3; ++c) {
                // The rotation row is applied to (x, y, z) and the translation is added, with the
                // terms summed in this fixed order.
                const Real v = ((op.r[c][0] * x + op.t[c]) + op.r[c][1] * y) + op.r[c][2] * z;
                // Subtracting the floor wraps into [0, 1): -0.25 becomes 0.75 and 1.25 becomes
                // 0.25.
                p[c] = v - std::floor(v);
            }
            // The duplicate test comes before the capacity test, so a duplicate position never
            // triggers the limit even when the cell is full.
            if (!r.cell.empty() && isDuplicate(r.cell, site, p)) continue;
            // The throw happens before the push, so no partly filled result ever leaves this
            // function.
            if (r.cell.size() >= static_cast<std::size_t>(kMaxCellAtoms))
                throw LimitError("The unit cell would hold more than " + std::to_string(kMaxCellAtoms) +
                                 " atoms; the cell atoms are left as they were");
            r.cell.push_back(CellAtom{site.name, site.elem, site.occ, p, site.b});
        }
    }

    r.Label20 = cellCountLabel(r.cell);
    r.List1.reserve(r.cell.size());
    // Rows are numbered from 1, in the order the atoms were added.
    for (std::size_t k = 0; k < r.cell.size(); ++k) r.List1.push_back(cellAtomRow(static_cast<int>(k) + 1, r.cell[k]));
    return r;
}

AtomCcalcResult AtomCcalc(const AtomSites& sites, const std::string& SgFile, std::string_view AxisSet,
                          const std::string& documentsRoot) {
    return AtomCcalc(sites, readSpaceGroupFile(SgFile, documentsRoot).operators, AxisSet);
}

}  // namespace qx

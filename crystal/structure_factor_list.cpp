#include "crystal/structure_factor_list.h"

#include <cmath>
#include <string>

namespace qx {

namespace {

// The cell reduced to what varies between rows: per atom the element and the
// temperature factor as indices into the distinct values.
struct CellPlan {
    std::vector<const AsfRecord*> elements;
    std::vector<double> bValues;
    std::vector<int> elementOf, bOf;
    bool anyMissing = false;
};

CellPlan planOf(const UnitCellAtoms& cell, const ScatteringTable& AsfX) {
    CellPlan p;
    std::vector<std::string> symbols;
    for (const CellAtom& atom : cell) {
        std::size_t e = 0;
        while (e < symbols.size() && symbols[e] != atom.elem) ++e;
        if (e == symbols.size()) {
            symbols.push_back(atom.elem);
            p.elements.push_back(findAsfRecord(AsfX, atom.elem));
            if (!p.elements.back()) p.anyMissing = true;
        }
        p.elementOf.push_back(static_cast<int>(e));
        const double b = atom.b;
        std::size_t t = 0;
        while (t < p.bValues.size() && p.bValues[t] != b) ++t;
        if (t == p.bValues.size()) p.bValues.push_back(b);
        p.bOf.push_back(static_cast<int>(t));
    }
    return p;
}

// True when row first+i and row first+count-1-i are Friedel mates for every
// i: the generation order of a box symmetric about the origin.
bool pairsWithMirror(const std::vector<Reflection>& rows, std::size_t first, std::size_t count) {
    for (std::size_t i = 0; i < count / 2; ++i) {
        const Reflection& a = rows[first + i];
        const Reflection& b = rows[first + count - 1 - i];
        if (a.h != -b.h || a.k != -b.k || a.l != -b.l || a.s.raw() != b.s.raw()) return false;
    }
    return count % 2 == 0 || (rows[first + count / 2].h == 0 && rows[first + count / 2].k == 0 &&
                              rows[first + count / 2].l == 0);
}

}  // namespace

void structureFactorsOfRows(std::vector<Reflection>& rows, std::size_t first, std::size_t count,
                            const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind, Real MMo,
                            bool& AsfError) {
    if (count == 0) return;
    if (cell.empty()) {
        for (std::size_t n = first; n < first + count; ++n) rows[n].a = rows[n].b = 0;
        return;
    }
    const CellPlan plan = planOf(cell, AsfX);
    if (plan.anyMissing) AsfError = true;

    const std::size_t atoms = cell.size();
    std::vector<double> x(atoms), y(atoms), z(atoms), occ(atoms);
    for (std::size_t j = 0; j < atoms; ++j) {
        x[j] = cell[j].xyz[0];
        y[j] = cell[j].xyz[1];
        z[j] = cell[j].xyz[2];
        occ[j] = cell[j].occ;
    }
    std::vector<double> factor(plan.elements.size()), temperature(plan.bValues.size());

    // The mirrored half takes A unchanged and B negated: the phase of
    // (-h -k -l) is exactly the negated phase, cosine is even and sine odd,
    // and every rounding is symmetric.  A zero B stays +0 as a direct sum
    // (which never yields -0) would leave it.
    const bool mirrored = pairsWithMirror(rows, first, count);
    const std::size_t computed = mirrored ? (count + 1) / 2 : count;

    for (std::size_t n = first; n < first + computed; ++n) {
        Reflection& row = rows[n];
        const Real s = row.s;
        for (std::size_t e = 0; e < plan.elements.size(); ++e)
            factor[e] = atomFactor(plan.elements[e], s, kind, MMo);
        const double ss = static_cast<double>(s) * s;
        for (std::size_t t = 0; t < plan.bValues.size(); ++t) temperature[t] = std::exp(-plan.bValues[t] * ss);

        const double h = row.h, k = row.k, l = row.l;
        Real A = 0, B = 0;
        for (std::size_t j = 0; j < atoms; ++j) {
            const Real w = factor[plan.elementOf[j]] * occ[j];
            const double phase = 6.28318 * (h * x[j] + k * y[j] + l * z[j]);
            const double T = temperature[plan.bOf[j]];
            A = w * std::cos(phase) * T + A;
            B = w * std::sin(phase) * T + B;
        }
        row.a = A;
        row.b = B;
    }
    for (std::size_t i = computed; i < count; ++i) {
        const Reflection& mate = rows[first + count - 1 - i];
        Reflection& row = rows[first + i];
        row.a = mate.a;
        row.b = mate.b.raw() == 0.0f ? Real(0) : Real(-static_cast<double>(mate.b));
    }
}

}  // namespace qx

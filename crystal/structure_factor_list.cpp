#include "crystal/structure_factor_list.h"

namespace qx {

namespace {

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
    // The mirrored half takes A unchanged and B negated: the phase of
    // (-h -k -l) is exactly the negated phase, cosine is even and sine odd,
    // and every rounding is symmetric.  A zero B stays +0 as a direct sum
    // (which never yields -0) would leave it.
    const bool mirrored = pairsWithMirror(rows, first, count);
    const std::size_t computed = mirrored ? (count + 1) / 2 : count;

    StructureFactors factors(cell, AsfX, kind, MMo);
    for (std::size_t n = first; n < first + computed; ++n) factors.FCalc(rows[n], AsfError);
    for (std::size_t i = computed; i < count; ++i) {
        const Reflection& mate = rows[first + count - 1 - i];
        Reflection& row = rows[first + i];
        row.a = mate.a;
        row.b = mate.b.raw() == 0.0f ? Real(0) : Real(-static_cast<double>(mate.b));
    }
}

}  // namespace qx

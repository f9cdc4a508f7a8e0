#include "crystal/structure_factor_list.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "crystal/parallel_rows.h"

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

// The rows of one call, a block of unit.lanes rows at a time.  A short last
// block repeats its last row in the spare lanes, whose results are dropped.
class BlockSums {
public:
    BlockSums(const StructureFactors& factors, const PhaseSumUnit& unit, const std::vector<double>& x,
              const std::vector<double>& y, const std::vector<double>& z)
        : factors_(factors), unit_(unit), h_(unit.lanes), k_(unit.lanes), l_(unit.lanes),
          w_(x.size() * unit.lanes), t_(x.size() * unit.lanes), a_(unit.lanes), b_(unit.lanes) {
        block_.atoms = x.size();
        block_.x = x.data();
        block_.y = y.data();
        block_.z = z.data();
        block_.h = h_.data();
        block_.k = k_.data();
        block_.l = l_.data();
        block_.w = w_.data();
        block_.t = t_.data();
        block_.a = a_.data();
        block_.b = b_.data();
    }

    void run(Reflection* rows, std::size_t count) {
        const std::size_t lanes = unit_.lanes;
        for (std::size_t first = 0; first < count; first += lanes) {
            const std::size_t used = std::min(lanes, count - first);
            for (std::size_t lane = 0; lane < lanes; ++lane) {
                const Reflection& row = rows[first + std::min(lane, used - 1)];
                h_[lane] = row.h;
                k_[lane] = row.k;
                l_[lane] = row.l;
                factors_.atomTerms(row.s, w_.data() + lane, t_.data() + lane, lanes, scratch_);
            }
            unit_.kernel(block_);
            for (std::size_t lane = 0; lane < used; ++lane) {
                rows[first + lane].a = a_[lane];  // a sum past the 32-bit range is an overflow
                rows[first + lane].b = b_[lane];
            }
        }
    }

private:
    const StructureFactors& factors_;
    const PhaseSumUnit& unit_;
    std::vector<double> h_, k_, l_, w_, t_;
    std::vector<float> a_, b_;
    StructureFactors::Scratch scratch_;
    PhaseSumBlock block_;
};

}  // namespace

void structureFactorsOfRows(std::vector<Reflection>& rows, std::size_t first, std::size_t count,
                            const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind, Real MMo,
                            bool& AsfError, unsigned threads, const PhaseSumUnit& unit, const RowProgress& progress) {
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

    const StructureFactors factors(cell, AsfX, kind, MMo);
    if (factors.anyMissing()) AsfError = true;
    std::vector<double> x, y, z;
    for (const CellAtom& atom : cell) {
        x.push_back(atom.xyz[0]);
        y.push_back(atom.xyz[1]);
        z.push_back(atom.xyz[2]);
    }
    std::atomic<std::size_t> done{0};
    parallelRows(computed, threads, 64, [&](std::size_t begin, std::size_t end) {
        BlockSums(factors, unit, x, y, z).run(rows.data() + first + begin, end - begin);
        if (progress) progress(done += end - begin, computed);
    });
    for (std::size_t i = computed; i < count; ++i) {
        const Reflection& mate = rows[first + count - 1 - i];
        Reflection& row = rows[first + i];
        row.a = mate.a;
        row.b = mate.b.raw() == 0.0f ? Real(0) : Real(-static_cast<double>(mate.b));
    }
}

}  // namespace qx

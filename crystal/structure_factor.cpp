/*
 * Evaluates atomic scattering factors from table records and sums structure factors over a unit
 * cell. A StructureFactors object is built once per cell and maps each atom to a distinct element
 * record and a distinct B value. For one s, atomTerms fills each atom's weight and temperature
 * factor, and FCalc sums the cosine and sine terms into a row. The free FCalc builds a fresh
 * StructureFactors for a single row, and FatomCalc is the single-atom form.
 */
#include "crystal/structure_factor.h"

#include <cmath>
#include <string>

namespace qx {

const AsfRecord* findAsfRecord(const ScatteringTable& AsfX, std::string_view element) {
    for (const AsfRecord& rec : AsfX)
        if (rec.symbol == element) return &rec;
    return nullptr;
}

Real atomFactor(const AsfRecord* record, Real s, RadiationKind kind, Real MMo) {
    Real f = 0;
    Real Z = 0;
    if (record) {
        // The sum starts at c and adds the four Gaussians in order, using double exponents;
        // atomTerms calls this same function, which keeps its factors equal to FatomCalc's.
        const double sd = s;
        f = record->c;
        for (int g = 0; g < 4; ++g) f = record->a[g] * std::exp(-record->b[g] * sd * sd) + f;
        Z = record->Z;
    }
    // A null record leaves f and Z at 0, so electrons also get 0; at s = 0 the electron case
    // returns the X-ray f to avoid dividing by zero.
    if (kind != RadiationKind::Electron || s == 0.0) return f;
    return (Z - f) * 0.023934 / s / s * MMo;
}

Real FatomCalc(const ScatteringTable& AsfX, std::string_view element, Real s, RadiationKind kind, Real MMo,
               bool& AsfError) {
    const AsfRecord* rec = findAsfRecord(AsfX, element);
    // A missing element only sets the flag; the null record still goes through atomFactor and
    // yields 0.
    if (!rec) AsfError = true;
    return atomFactor(rec, s, kind, MMo);
}

StructureFactors::StructureFactors(const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind,
                                   Real MMo)
    : cell_(cell), kind_(kind), mmo_(MMo) {
    std::vector<std::string> symbols;
    elementOf_.reserve(cell.size());
    for (const CellAtom& atom : cell) {
        // Linear searches over the distinct symbols and B values found so far; B is matched by
        // exact equality, so Bs differing only in the last bit get separate entries.
        std::size_t e = 0;
        while (e < symbols.size() && symbols[e] != atom.elem) ++e;
        if (e == symbols.size()) {
            symbols.push_back(atom.elem);
            elements_.push_back(findAsfRecord(AsfX, atom.elem));
            if (!elements_.back()) anyMissing_ = true;
        }
        elementOf_.push_back(static_cast<int>(e));

        std::size_t b = 0;
        while (b < bValues_.size() && bValues_[b] != atom.b) ++b;
        if (b == bValues_.size()) bValues_.push_back(atom.b);
        bOf_.push_back(static_cast<int>(b));
    }
}

void StructureFactors::atomTerms(Real s, double* w, double* t, std::size_t stride, Scratch& scratch) const {
    scratch.factor.resize(elements_.size());
    scratch.temperature.resize(bValues_.size());
    for (std::size_t e = 0; e < elements_.size(); ++e)
        scratch.factor[e] = atomFactor(elements_[e], s, kind_, mmo_);
    const double sd = s;
    for (std::size_t b = 0; b < bValues_.size(); ++b) scratch.temperature[b] = std::exp(-bValues_[b] * sd * sd);
    for (std::size_t j = 0; j < cell_.size(); ++j) {
        // wj is a Real, so f·occ is rounded to Real before it is widened into the double array.
        const Real wj = scratch.factor[elementOf_[j]] * cell_[j].occ;
        w[j * stride] = wj;
        t[j * stride] = scratch.temperature[bOf_[j]];
    }
}

void StructureFactors::FCalc(Reflection& row, bool& AsfError) {
    row.a = 0;
    row.b = 0;
    // An empty cell leaves a and b at zero and never sets AsfError.
    if (cell_.empty()) return;
    if (anyMissing_) AsfError = true;

    w_.resize(cell_.size());
    t_.resize(cell_.size());
    atomTerms(row.s, w_.data(), t_.data(), 1, scratch_);
    const double h = row.h, k = row.k, l = row.l;
    Real A = 0, B = 0;
    // Each term is added to the running sum in atom order, with the phase taken in double from the
    // indices and fractional coordinates.
    for (std::size_t j = 0; j < cell_.size(); ++j) {
        const CellAtom& atom = cell_[j];
        const double phase = 6.28318 * (h * atom.xyz[0] + k * atom.xyz[1] + l * atom.xyz[2]);
        A = w_[j] * std::cos(phase) * t_[j] + A;
        B = w_[j] * std::sin(phase) * t_[j] + B;
    }
    row.a = A;
    row.b = B;
}

void FCalc(ReflectionTable& table, Int32 i, const UnitCellAtoms& cell, const ScatteringTable& AsfX,
           RadiationKind kind, Real MMo, bool& AsfError) {
    const int n = i;
    // Any index from 0 to rows.size()−1 is accepted, including the scratch row 0.
    if (n < 0 || static_cast<std::size_t>(n) >= table.rows.size())
        throw LimitError("FCalc: row " + std::to_string(n) + " is not in the reflection table");
    // A temporary object is built per call, so every call repeats the element and B lookups.
    StructureFactors(cell, AsfX, kind, MMo).FCalc(table.rows[n], AsfError);
}

}  // namespace qx

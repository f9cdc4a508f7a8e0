#pragma once
// Atomic scattering factors (X-rays, and electrons by the Mott–Bethe
// relation) and the structure factor of one reflection row.

#include <string_view>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/scattering_table.h"

namespace qx {

enum class RadiationKind { XRay, Electron };

// The first record of the table whose symbol equals element exactly; null
// when there is none.
const AsfRecord* findAsfRecord(const ScatteringTable& AsfX, std::string_view element);

// The scattering factor of a record at s = sin θ / λ.  A null record (an
// element the table lacks) gives 0.  For electrons at s ≠ 0 the Mott–Bethe
// value (Z − f)·0.023934/s²·MMo in Å; at s = 0 the X-ray value.
Real atomFactor(const AsfRecord* record, Real s, RadiationKind kind, Real MMo);

// FatomCalc: the two above.  Sets AsfError when the element is missing and
// never clears it.
Real FatomCalc(const ScatteringTable& AsfX, std::string_view element, Real s, RadiationKind kind, Real MMo,
               bool& AsfError);

// The structure factor of reflection rows for one unit cell.  Each cell
// atom's table record is looked up once, and each element's factor and each
// distinct B's temperature factor are worked out once per row; the sums are
// bit for bit those of atom-by-atom FatomCalc calls.  The cell and the table
// must outlive this object.
class StructureFactors {
public:
    StructureFactors(const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind, Real MMo);

    // FCalc: sets row.a and row.b from row.h, k, l, s.  Sets AsfError when a
    // cell atom's element is missing from the table.
    void FCalc(Reflection& row, bool& AsfError);

    // Working room of atomTerms, one per thread.
    struct Scratch {
        std::vector<Real> factor;         // per element
        std::vector<double> temperature;  // per distinct B
    };
    // The terms of every cell atom j at s: its weight f·occupancy as stored
    // (32-bit) into w[j * stride] and its temperature factor exp(-B·s²) into
    // t[j * stride].  Safe to call from several threads at once.
    void atomTerms(Real s, double* w, double* t, std::size_t stride, Scratch& scratch) const;

    // Some cell atom's element is missing from the table.
    bool anyMissing() const { return anyMissing_; }

private:
    const UnitCellAtoms& cell_;
    RadiationKind kind_;
    Real mmo_;
    std::vector<const AsfRecord*> elements_;  // distinct elements of the cell
    std::vector<int> elementOf_;              // per cell atom, index into elements_
    std::vector<double> bValues_;             // distinct B of the cell
    std::vector<int> bOf_;                    // per cell atom, index into bValues_
    bool anyMissing_ = false;
    Scratch scratch_;                         // FCalc's own
    std::vector<double> w_, t_;               // FCalc's terms of the current row
};

// FCalc for row i of the table (row 0 is the scratch row of one-off callers).
void FCalc(ReflectionTable& table, Int32 i, const UnitCellAtoms& cell, const ScatteringTable& AsfX,
           RadiationKind kind, Real MMo, bool& AsfError);

}  // namespace qx

#pragma once
// Small crystals for engine tests and benchmarks: cells with or without their
// metric, atom sites, unit-cell atoms and scattering-factor records.

#include <array>
#include <string>
#include <utility>

#include "crystal/cell_calc.h"
#include "crystal/crystal_model.h"
#include "crystal/crystal_tables.h"
#include "crystal/scattering_table.h"

namespace qx::test {

// Writes a cell's edges (Å) and angles (degrees) into a model; nothing else
// in the model changes, its metric included.
inline void putCell(CrystalModel& m, double a, double b, double c, double alpha, double beta, double gamma) {
    m.At = a;
    m.Bt = b;
    m.Ct = c;
    m.Alphat = alpha;
    m.Betat = beta;
    m.Gammat = gamma;
}

// A fresh model holding only the cell, its metric not yet computed: the input
// of CellCalc.
inline CrystalModel cellOf(double a, double b, double c, double alpha, double beta, double gamma) {
    CrystalModel m;
    putCell(m, a, b, c, alpha, beta, gamma);
    return m;
}

// A fresh model of the cell with its metric computed by CellCalc.
inline CrystalModel cellModel(double a, double b, double c, double alpha, double beta, double gamma) {
    return CellCalc(cellOf(a, b, c, alpha, beta, gamma)).model;
}

inline CrystalModel cubicModel(double a) { return cellModel(a, a, a, 90, 90, 90); }

inline AtomSite atomSite(std::string name, std::string elem, double x, double y, double z, double occ = 1,
                         double b = 0) {
    AtomSite s;
    s.name = std::move(name);
    s.elem = std::move(elem);
    s.occ = occ;
    s.xyz = {x, y, z};
    s.b = b;
    return s;
}

inline CellAtom cellAtom(std::string name, std::string elem, double x, double y, double z, double occ = 1,
                         double b = 0) {
    CellAtom a;
    a.name = std::move(name);
    a.elem = std::move(elem);
    a.occ = occ;
    a.xyz = {x, y, z};
    a.b = b;
    return a;
}

// A scattering-factor record from its coefficients in the table's order:
// a1 b1 a2 b2 a3 b3 a4 b4 c.
inline AsfRecord asfRecord(std::string symbol, const std::array<double, 9>& v, int z) {
    AsfRecord r;
    r.symbol = std::move(symbol);
    for (int g = 0; g < 4; ++g) {
        r.a[g] = v[2 * g];
        r.b[g] = v[2 * g + 1];
    }
    r.c = v[8];
    r.Z = z;
    return r;
}

}  // namespace qx::test

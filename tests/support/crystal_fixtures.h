#pragma once
// Small crystals for engine tests and benchmarks: cells with or without their
// metric, atom sites, unit-cell atoms, reflection rows and scattering-factor records.

#include <array>
#include <stdexcept>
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

// A reflection-table row of the indices, s and intensity; the rest zero.
inline Reflection reflection(int h, int k, int l, double s, double i) {
    Reflection r;
    r.h = h;
    r.k = k;
    r.l = l;
    r.s = s;
    r.i = i;
    return r;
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

// The International Tables four-Gaussian record of O, Na, Si, Cl, Fe or Cu.
inline AsfRecord it92Record(const std::string& symbol) {
    if (symbol == "O") return asfRecord("O", {3.0485, 13.2771, 2.2868, 5.7011, 1.5463, 0.3239, 0.867, 32.9089, 0.2508}, 8);
    if (symbol == "Na")
        return asfRecord("Na", {4.7626, 3.285, 3.1736, 8.8422, 1.2674, 0.3136, 1.1128, 129.424, 0.676}, 11);
    if (symbol == "Si")
        return asfRecord("Si", {6.2915, 2.4386, 3.0353, 32.3337, 1.9891, 0.6785, 1.541, 81.6937, 1.1407}, 14);
    if (symbol == "Cl")
        return asfRecord("Cl", {11.4604, 0.0104, 7.1962, 1.1662, 6.2556, 18.5194, 1.6455, 47.7784, -9.5574}, 17);
    if (symbol == "Fe")
        return asfRecord("Fe", {11.7695, 4.7611, 7.3573, 0.3072, 3.5222, 15.3535, 2.3045, 76.8805, 1.0369}, 26);
    if (symbol == "Cu")
        return asfRecord("Cu", {13.338, 3.5828, 7.1676, 0.247, 5.6158, 11.3966, 1.6735, 64.8126, 1.191}, 29);
    throw std::invalid_argument("no test record for " + symbol);
}

}  // namespace qx::test

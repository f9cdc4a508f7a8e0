#pragma once
// The reflection-list benchmark case, shared by the program's benchmark and
// the gemmi reference: cubic P, a = 20 Å, 100 cell atoms of O, Si, Fe and Na
// at random positions (a fixed seed), B 0.3 to 0.6 Å², CuKa X-rays,
// Dmin 0.5 Å with all three minus indices (about 268 000 reflections).

#include <random>
#include <string>

#include "crystal/reflection_list.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::bench {

inline constexpr double kCaseCell = 20;     // Å
inline constexpr int kCaseAtoms = 100;
inline constexpr double kCaseDmin = 0.5;    // Å
inline constexpr double kCaseLambda = 1.542;  // Å

inline CrystalModel cubicModel(double a) {
    CrystalModel out = test::cubicModel(a);
    out.Rambda = kCaseLambda;
    out.MMo = 1;
    out.Sg = 221;
    return out;
}

// The International Tables coefficients (a1, b1, ... a4, b4, c) and Z.
inline ScatteringTable caseTable() {
    using test::it92Record;
    return {it92Record("O"), it92Record("Si"), it92Record("Fe"), it92Record("Na")};
}

inline UnitCellAtoms randomCell(int atoms) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(0, 1);
    const char* elems[] = {"O", "Si", "Fe", "Na"};
    UnitCellAtoms cell;
    for (int j = 0; j < atoms; ++j) {
        CellAtom a;
        a.elem = elems[j % 4];
        a.name = a.elem + std::to_string(j / 4 + 1);
        a.occ = 1;
        a.xyz = {u(gen), u(gen), u(gen)};
        a.b = 0.3 + 0.1 * (j % 4);
        cell.push_back(a);
    }
    return cell;
}

inline ReflectionListInput allMinus(double dmin) {
    ReflectionListInput in;
    in.dmin = dmin;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = "P m -3 m";
    return in;
}

}  // namespace qx::bench

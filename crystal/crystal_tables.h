#pragma once
// The shared tables of a crystal: its atom sites, the atoms of one unit cell,
// the JCPDS card lines and the reflection list.  The Workbench owns one of
// each; engines take them by reference.  Counts are the vector sizes.

#include <array>
#include <string>
#include <vector>

#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxAtomSites = 1000;
inline constexpr int kMaxCellAtoms = 2000;
inline constexpr int kMaxJcpdsLines = 200;

// One independent site of the structure (Natom = size, at most 1000).
struct AtomSite {
    std::string name;           // AtomName, the site label ("Fe1")
    std::string elem;           // AtomElem, key of the scattering-factor table
    Real occ;                   // AtomOcc
    std::array<Real, 3> xyz{};  // AtomXYZ, fractional
    Real b;                     // AtomB, isotropic B in Å²
};
using AtomSites = std::vector<AtomSite>;

// One atom of the unit cell made by the symmetry expansion (NatomCell = size, at most 2000).
struct CellAtom {
    std::string name;           // CellName
    std::string elem;           // CellElem
    Real occ;                   // CellOcc
    std::array<Real, 3> xyz{};  // CellXYZ, each in 0..1
    Real b;                     // CellB
};
using UnitCellAtoms = std::vector<CellAtom>;

// One JCPDS card line (Njcpds = size, at most 200).  The indices are reals,
// as the card file and the grid store them; a non-integral one matches no
// reflection.
struct JcpdsLine {
    Real h, k, l;  // Hjcpds, Kjcpds, Ljcpds
    Real i;        // Ijcpds
};
using JcpdsLines = std::vector<JcpdsLine>;

// One row of the reflection list.  Every reorder moves whole rows, so the
// values of one reflection always stay together.
struct Reflection {
    Int16 h, k, l;  // Href, Kref, Lref
    Real s;         // Sref = 1/(2d)
    Real a, b;      // Aref, Bref: structure factor parts (A holds the card intensity in JCPDS mode)
    Real i;         // Iref
    Real tt;        // Ttref, 2-theta in degrees (0 when undefined)
};

// The reflection table: rows 0..Nest, row 0 a scratch row, rows 1..Nref the
// list.  BandHkl is sized with the table but belongs to the Kikuchi band list
// and does not move with the rows.
struct ReflectionTable {
    std::vector<Reflection> rows;
    std::vector<std::array<Int16, 3>> bandHkl;
};

}  // namespace qx

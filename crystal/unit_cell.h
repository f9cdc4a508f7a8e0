#pragma once
// AtomCcalc: the atoms of one unit cell from the atom sites and the
// operators of the current space group, in the chosen axis setting.

#include <string>
#include <string_view>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/space_group_file.h"

namespace qx {

struct AtomCcalcResult {
    UnitCellAtoms cell;              // NatomCell = cell.size()
    std::vector<std::string> List1;  // one row per cell atom
    std::string Label20;             // " 8(8.0)": count and occupancy sum
};

// From operators already read.  More than 2000 cell atoms raise LimitError
// (the caller keeps its old cell atoms).
AtomCcalcResult AtomCcalc(const AtomSites& sites, const std::vector<SymmetryOperator>& operators,
                          std::string_view AxisSet);

// Reads the operator file SgFile (a program path, mapped below the documents
// root) first; its faults raise LimitError before anything is built.
AtomCcalcResult AtomCcalc(const AtomSites& sites, const std::string& SgFile, std::string_view AxisSet,
                          const std::string& documentsRoot);

// One List1 row: number, label, element, occupancy, x, y, z, B in
// left-aligned columns.
std::string cellAtomRow(int k, const CellAtom& atom);

// The count label: count with a leading blank, then the occupancy sum.
std::string cellCountLabel(const UnitCellAtoms& cell);

}  // namespace qx

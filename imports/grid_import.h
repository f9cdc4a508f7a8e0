#pragma once
// The "Import" menu of the atom-site grid: a plain atom table ("CIF": label
// and x, y, z per line) or a MINCRYST table, one grid row per line, the texts
// copied as they stand (uncertainties in parentheses stay; "OK" reads the
// number before them).

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "crystal_tools/site_grid.h"
#include "imports/structure_import.h"

namespace qx {

using AtomGridRow = std::array<std::string, 7>;  // columns 1..7

struct GridImport {
    std::vector<AtomGridRow> rows;  // grid rows 1..n
    GridCell current;               // row n, column 7 (row 0 when no row)
    std::optional<ImportFault> fault;
    bool ok() const { return !fault; }
};

// Token 1 the label, tokens 2..4 x, y, z; lines without tokens are skipped.
// A row without its three coordinates, or with one that is not a number,
// refuses the file.
GridImport importAtomTableLines(const std::vector<std::string>& lines, const std::string& name);
GridImport importAtomTable(const std::string& path);

// Tokens 2..4 x, y, z, 5 B, 6 label and element, 8 occupancy.  Lines
// without tokens are skipped (an empty grid row would end the sites at "OK");
// a row of fewer than eight items or a value that is not a number refuses
// the file.
GridImport importMincrystLines(const std::vector<std::string>& lines, const std::string& name);
GridImport importMincryst(const std::string& path);

}  // namespace qx

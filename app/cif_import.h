#pragma once
// "Import from CIF": the cell, the space-group number, symbol and symmetry
// operators, and the atom-site loop of a CIF file, read line by line with
// LineSplit into one token table.
//
// Keys are matched on the first token of a line.  A loop's columns are its
// key lines counted from its "loop_" line, whatever their order or category;
// its rows follow until an empty line, a comment, "loop_", or a data name or
// data block after the rows.  The loop holding the atom-site keys gives one
// site per row, each item read from its own key's column; a row whose values
// do not match its keys one for one, a second atom-site loop and a key line
// without its value are refused rather than read from the wrong column or
// from tokens that earlier lines left in the table.  B comes from the B
// column, else from U (8 pi^2 U), else 0.  Which group expands the sites is
// settled afterwards, against the program's group files (checkImport).

#include <string>
#include <vector>

#include "app/structure_import.h"

namespace qx {

StructureImport importCif(const std::string& path);

// The same for lines already in memory; name is the file named in a fault.
StructureImport importCifLines(const std::vector<std::string>& lines, const std::string& name);

}  // namespace qx

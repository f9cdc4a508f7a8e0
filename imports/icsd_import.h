#pragma once
// "Import from icsd.txt": the text export of a structure database entry.
// "Unit Cell" gives the cell, "SG" the space-group number, and the lines of
// the block that an "Atom" header opens (up to "Lbl" or "*end") the sites.
// The token table is shared by all lines, so an empty line inside the atom
// block repeats the previous site.

#include <string>
#include <vector>

#include "imports/structure_import.h"

namespace qx {

StructureImport importIcsd(const std::string& path);
StructureImport importIcsdLines(const std::vector<std::string>& lines, const std::string& name);

}  // namespace qx

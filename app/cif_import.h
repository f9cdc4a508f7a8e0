#pragma once
// "Import from CIF": the cell, the space-group number and the atom-site loop
// of a CIF file, read line by line with LineSplit into one token table.
//
// Keys are matched on the first token of a line.  The atom-site loop starts
// at "_atom_site_label"; from then on a column counter rises on every line
// until an empty line, a comment, "loop_" or another data block (or a data
// name that is no atom-site key) ends the loop; the counter is never set back,
// so the columns of the recognised keys are the counter's value where each
// key stood.  Lines in the loop whose first token does not contain "atom" are
// sites.  Sites of a second atom-site loop, a site row too short for its
// columns and a key line without its value are refused rather than read from
// tokens that earlier lines left in the table.

#include <string>
#include <vector>

#include "app/structure_import.h"

namespace qx {

StructureImport importCif(const std::string& path);

// The same for lines already in memory; name is the file named in a fault.
StructureImport importCifLines(const std::vector<std::string>& lines, const std::string& name);

}  // namespace qx

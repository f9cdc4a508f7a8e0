#pragma once
// "Import from CIF": the cell, the space-group number, symbol and symmetry
// operators, and the atom-site loop of a CIF file, read line by line with
// LineSplit into one token table.
//
// Keys are matched on the first token of a line; blanks and tabs separate
// values, and a value may stand on the line after its key.  A loop's columns
// are its keys counted from its "loop_" line, whatever their order or
// category; its rows follow until "loop_", a data name or a data block
// (empty lines and comments inside it are only separators).  The loop holding
// the atom-site keys gives one site per row, each item read from its own
// key's column; a row whose values do not match its keys one for one, a
// second atom-site loop and a key without its value are refused rather than
// read from the wrong column or from tokens that earlier lines left in the
// table.  Text fields (and CIF 2.0 strings in triple quotes) hold no data,
// whatever their lines look like.  In a file of several data blocks, the
// block of the atom sites gives the cell and symmetry.  B comes from the B
// column, else from U (8 pi^2 U), else 0.  Which group expands the sites is
// settled afterwards, against the program's group files (checkImport).

#include <string>
#include <vector>

#include "imports/structure_import.h"

namespace qx {

StructureImport importCif(const std::string& path);

// The same for lines already in memory; name is the file named in a fault.
StructureImport importCifLines(const std::vector<std::string>& lines, const std::string& name);

}  // namespace qx

#pragma once
// The two list outputs of the crystal data window: the unit-cell atom list
// and the reflection list, as record lines for "print to file" and as
// items for the printer's print zones ("Print out").

#include <string>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// The atom list file: one record with the count, then one record per atom
// (label, element, occupancy, x, y, z, B).
std::vector<std::string> cellAtomListRecords(const UnitCellAtoms& atoms);

// The reflection list file: rows 1..nref (h, k, l, s, A, B); no count, no
// header.  A count beyond the table's rows raises LimitError.
std::vector<std::string> reflectionListRecords(const ReflectionTable& table, Int32 nref);

// The printed lines: the same items, numbers as numeric text with a leading blank.
using PrintItems = std::vector<std::string>;
std::vector<PrintItems> cellAtomPrintItems(const UnitCellAtoms& atoms);
std::vector<PrintItems> reflectionPrintItems(const ReflectionTable& table, Int32 nref);

}  // namespace qx

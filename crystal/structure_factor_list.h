#pragma once
// Structure factors for a whole reflection list at once, the same bit for bit
// as FCalc row by row.  A list that holds every reflection together with its
// Friedel mate (the usual case, all three minus indices) computes only half
// of the rows and takes the other half from their mates.

#include <cstddef>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/scattering_table.h"
#include "crystal/structure_factor.h"

namespace qx {

// Sets a and b of rows[first] .. rows[first + count - 1] from their h, k, l
// and s.  Sets AsfError when a cell atom's element is missing from the table
// (and the list is not empty); never clears it.
void structureFactorsOfRows(std::vector<Reflection>& rows, std::size_t first, std::size_t count,
                            const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind, Real MMo,
                            bool& AsfError);

}  // namespace qx

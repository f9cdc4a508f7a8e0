#pragma once
// Structure factors for a whole reflection list at once, several rows per
// vector and on every core.  Each row's sum is FCalc's arithmetic with a
// vector sine and cosine: within one 32-bit step of FCalc's.  A list that
// holds every reflection together with its Friedel mate (the usual case, all
// three minus indices) computes only half of the rows and takes the other
// half from their mates.

#include <cstddef>
#include <functional>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/phase_sum.h"
#include "crystal/scattering_table.h"
#include "crystal/structure_factor.h"

namespace qx {

// Sets a and b of rows[first] .. rows[first + count - 1] from their h, k, l
// and s, on `threads` threads (0: every core) with the given vector unit.
// Sets AsfError when a cell atom's element is missing from the table (and the
// list is not empty); never clears it.  Each row's result is the same
// whatever the thread count.  progress(done, total), when given, is called
// from the working threads as rows are finished.
using RowProgress = std::function<void(std::size_t done, std::size_t total)>;
void structureFactorsOfRows(std::vector<Reflection>& rows, std::size_t first, std::size_t count,
                            const UnitCellAtoms& cell, const ScatteringTable& AsfX, RadiationKind kind, Real MMo,
                            bool& AsfError, unsigned threads = 0, const PhaseSumUnit& unit = widestPhaseSum(),
                            const RowProgress& progress = {});

}  // namespace qx

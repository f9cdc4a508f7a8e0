#pragma once
// The reorder of the reflection list before a Kikuchi redraw: ascending by
// the key Sref·Iref (rounded to 32 bits), in exactly the order the
// program's selection sort leaves.  That sort keeps a running minimum of
// 10000 held as a 16-bit integer: a row is taken when its key is strictly
// below the minimum, the minimum becomes the key rounded half to even, and
// the last row taken in a pass is exchanged with the pass's row.  Keys that
// round alike are therefore not strictly ordered, and keys of 10000 or more
// are never taken.

#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// The sort key of a row: Sref·Iref rounded to 32 bits.
double bandSortKey(const Reflection& r);

// Reorders rows 1..nref (whole rows) as the selection sort does, in
// O(n log n).  nref past the table raises LimitError before anything moves.
void sortBandRows(std::vector<Reflection>& rows, Int32 nref);

}  // namespace qx

#pragma once
// The order that a selection sort with exchanges leaves, found in
// O(n log n).  Pass p picks, among positions p..n-1, the element of smallest
// rank (the earliest position wins a tie) and exchanges it with the element
// at position p.  Because the exchange moves that element behind the pass,
// equal ranks do not keep their first order; the simulation below follows
// every exchange, so ties come out exactly as the slow sort leaves them.

#include <cstdint>
#include <vector>

#include "crystal/crystal_tables.h"

namespace qx {

// rank[i]: the key of element i (smaller is picked first).  eligible[i]:
// whether element i can be picked at all; a pass that finds no eligible
// element leaves its position alone.  The result lists, position by
// position, the index of the element that ends there.
std::vector<std::int32_t> selectionSortArrangement(const std::vector<double>& rank,
                                                   const std::vector<bool>& eligible);

// Puts rows first..first+arrangement.size()-1 into the arrangement's order,
// moving whole rows.
void applyArrangement(std::vector<Reflection>& rows, std::size_t first,
                      const std::vector<std::int32_t>& arrangement);

}  // namespace qx

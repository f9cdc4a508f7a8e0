#include "crystal/row_straightening.h"

#include <cstddef>

namespace qx {

void straightenRow(std::span<Color> row, int shift) {
    if (shift <= 0 || row.empty()) return;
    const auto n = static_cast<std::ptrdiff_t>(row.size());
    const std::ptrdiff_t last = n - 1;
    // Left to right, so each source is read before it is overwritten.
    for (std::ptrdiff_t x = 0; x <= last - shift; ++x) row[x] = row[x + shift];
    for (std::ptrdiff_t x = last - shift < 0 ? 0 : last - shift; x <= last; ++x) row[x] = kCorrectionGrey;
}

}  // namespace qx

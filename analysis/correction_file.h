#pragma once
// The correction file that the corrector stores and the analysis window's
// CORRECTOR applies: 512 records of row and shift, record k for picture row
// k (row 0 the bottom row).  The first item of a record is not used; the
// second is the row's shift in pixels, never negative.

#include <array>
#include <string>

#include "crystal/numbers.h"
#include "crystal/pixel_grid.h"
#include "crystal/row_straightening.h"

namespace qx {

inline constexpr int kPictureSize = 512;  // the analysis picture is 512 by 512 pixels

using CorrectionShifts = std::array<Int16, kPictureSize>;

// Reads the 512 shifts.  A missing or short file, an item that is not a
// number and a shift outside 0..511 raise LimitError naming the file and
// line; nothing is returned then, so the picture stays as it was.
CorrectionShifts readCorrectionFile(const std::string& path);
// The same from text already in memory; `name` stands for the file in messages.
CorrectionShifts parseCorrectionText(std::string text, const std::string& name);

// Moves every row k of a 512 by 512 grid left by its shift s (pixel x takes
// the colour of pixel x + s) and paints the last s + 1 pixels grey; rows with
// s = 0 stay untouched.  A grid of another size raises LimitError unchanged.
void applyCorrection(PixelGrid& grid, const CorrectionShifts& shifts);

}  // namespace qx

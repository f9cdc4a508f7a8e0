#pragma once
// The correction file that the corrector stores and the analysis window's
// CORRECTOR applies: 512 records of row and shift, record k for picture row
// k (row 0 the bottom row): its row number and the row's shift in pixels,
// never negative.

#include <array>
#include <string>

#include "crystal/numbers.h"
#include "crystal/pixel_grid.h"
#include "crystal/row_straightening.h"

namespace qx {

inline constexpr int kPictureSize = 512;  // the analysis picture is 512 by 512 pixels

using CorrectionShifts = std::array<Int16, kPictureSize>;

// Reads the 512 shifts.  Line k + 1 must be "k,shift" for row k = 0..511 with
// a whole shift from 0 to 511, and only blank lines may follow line 512.  A
// missing or short file, a line too many, a line of another row and a shift
// that is no whole pixel count raise LimitError naming the file and line;
// nothing is returned then, so the picture stays as it was.
CorrectionShifts readCorrectionFile(const std::string& path);
// The same from text already in memory; `name` stands for the file in messages.
CorrectionShifts parseCorrectionText(std::string text, const std::string& name);

// Moves every row k of a 512 by 512 grid left by its shift s (pixel x takes
// the colour of pixel x + s) and paints the last s + 1 pixels grey; rows with
// s = 0 stay untouched.  A grid of another size raises LimitError unchanged.
void applyCorrection(PixelGrid& grid, const CorrectionShifts& shifts);

}  // namespace qx

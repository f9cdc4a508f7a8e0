#pragma once
// The files the corrector writes, in the record convention: the correction
// file (row and shift of rows 0..511, row 0 the bottom row) that the
// analysis window applies, and the column profile file (column and sum of
// columns 1..510).

#include <string>

#include "corrector/column_profile.h"
#include "corrector/distortion_fit.h"

namespace qx::corrector {

// Refuses a negative shift before anything is written.
void writeCorrectionFile(const std::string& path, const RowShifts& shifts);
void writeProfileFile(const std::string& path, const ColumnProfile& profile);

}  // namespace qx::corrector

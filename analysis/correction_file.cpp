#include "analysis/correction_file.h"

#include <utility>

#include "crystal/record_file.h"
#include "crystal/row_straightening.h"

namespace qx {

namespace {

CorrectionShifts readShifts(RecordReader& in) {
    CorrectionShifts shifts{};
    try {
        for (int k = 0; k < kPictureSize; ++k) {
            in.readInt16Strict();  // the row number; the record's position is the row
            const Int16 s = in.readInt16Strict();
            if (s < 0 || s > kPictureSize - 1)
                throw LimitError("Shift " + std::to_string(static_cast<int>(s)) + " of row " + std::to_string(k) +
                                 " is outside 0.." + std::to_string(kPictureSize - 1) + " in " + in.name() +
                                 ", line " + std::to_string(in.line()));
            shifts[static_cast<std::size_t>(k)] = s;
        }
    } catch (const LimitError& e) {
        throw LimitError(std::string("The correction file was not applied: ") + e.what());
    }
    return shifts;
}

}  // namespace

CorrectionShifts readCorrectionFile(const std::string& path) {
    RecordReader in = [&] {
        try {
            return RecordReader::open(path);
        } catch (const LimitError& e) {
            throw LimitError(std::string("The correction file was not applied: ") + e.what());
        }
    }();
    return readShifts(in);
}

CorrectionShifts parseCorrectionText(std::string text, const std::string& name) {
    RecordReader in = RecordReader::fromText(std::move(text), name);
    return readShifts(in);
}

void applyCorrection(PixelGrid& grid, const CorrectionShifts& shifts) {
    if (grid.width() != kPictureSize || grid.height() != kPictureSize)
        throw LimitError("The correction needs a picture of 512 by 512 pixels; this one is " +
                         std::to_string(grid.width()) + " by " + std::to_string(grid.height()) + ".");
    // Every shift is checked before the first row moves.
    for (int k = 0; k < kPictureSize; ++k) {
        const int s = shifts[static_cast<std::size_t>(k)];
        if (s < 0 || s > kPictureSize - 1)
            throw LimitError("Shift " + std::to_string(s) + " of row " + std::to_string(k) + " is outside 0..511");
    }
    for (int k = 0; k < kPictureSize; ++k) straightenRow(grid.row(k), shifts[static_cast<std::size_t>(k)]);
}

}  // namespace qx

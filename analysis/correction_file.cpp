/*
 * Reads a row-straightening correction file and applies it to a 512 by 512 picture.
 * readCorrectionFile refuses oversized files, opens the file and passes its reader to readShifts;
 * parseCorrectionText feeds in-memory text to the same reader. readShifts accepts only the exact
 * 512 "row,shift" lines in order, with only blank lines after them. It raises a LimitError naming
 * the file and line rather than return partial shifts. applyCorrection checks the grid size and
 * every shift first, and only then straightens each row with straightenRow.
 */
#include "analysis/correction_file.h"

#include <filesystem>
#include <optional>
#include <utility>

#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "crystal/row_straightening.h"

namespace qx {

namespace {

// A correction file is small (512 short lines); anything far larger is not one.
constexpr std::uintmax_t kLargestCorrectionFile = 1 << 20;

// Only spaces and tabs are trimmed. A line of nothing but those gives "".
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos) return "";
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

// A whole number from 0 to 511 written with digits only ("+5", "1.5", "5e0"
// and the like are no row and no shift).
std::optional<int> pixelIndex(const std::string& item) {
    const std::string t = trimmed(item);
    // More than three characters is refused, so "0005" is no number. "600" passes this test but
    // fails the 511 limit below.
    if (t.empty() || t.size() > 3) return std::nullopt;
    int v = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return std::nullopt;
        v = v * 10 + (c - '0');
    }
    if (v > kPictureSize - 1) return std::nullopt;
    return v;
}

// Line k + 1 of the file is "k,shift" for row k = 0..511, and nothing but
// blank lines may follow the last row: a line too many or too few would put
// every later shift on the wrong row.
CorrectionShifts readShifts(RecordReader& in) {
    CorrectionShifts shifts{};
    const auto refuse = [&](int lineNumber, const std::string& why) {
        throw LimitError("The correction file was not applied: " + in.name() + ", line " +
                         std::to_string(lineNumber) + ": " + why);
    };
    for (int k = 0; k < kPictureSize; ++k) {
        const int lineNumber = k + 1;
        if (in.atEnd())
            refuse(lineNumber, "the file ends after " + std::to_string(k) +
                                   " lines; a correction file has one line for each of the 512 rows");
        const std::string line = in.readLine();
        const auto comma = line.find(',');
        // Exactly one comma is allowed, so "5,3,1" is refused as well as a line without a comma.
        if (comma == std::string::npos || line.find(',', comma + 1) != std::string::npos)
            refuse(lineNumber, "\"" + shownItem(line) + "\" is not one \"row,shift\" pair");
        const std::optional<int> row = pixelIndex(line.substr(0, comma));
        // An empty optional also differs from k, so a non-numeric row number gets the same "line
        // of row k" message.
        if (row != k)
            refuse(lineNumber, "\"" + shownItem(line) + "\" must be the line of row " + std::to_string(k));
        const std::optional<int> shift = pixelIndex(line.substr(comma + 1));
        if (!shift)
            refuse(lineNumber, "the shift \"" + shownItem(trimmed(line.substr(comma + 1))) +
                                   "\" is not a whole number of pixels from 0 to 511");
        shifts[static_cast<std::size_t>(k)] = Int16(*shift);
    }
    // Trailing lines are refused under the reader's own line number, because k + 1 no longer
    // applies after the loop.
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        if (!trimmed(line).empty())
            refuse(in.line(), "\"" + shownItem(line) +
                                  "\" follows the line of the last row (511); a correction file has 512 lines");
    }
    return shifts;
}

}  // namespace

CorrectionShifts readCorrectionFile(const std::string& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // When the size can't be read, for example for a missing file, ec is set and the check is
    // skipped. Opening the file then raises its own error.
    if (!ec && size > kLargestCorrectionFile)
        throw LimitError("The correction file was not applied: " + path + " holds " + std::to_string(size) +
                         " bytes, far more than the 512 lines of a correction file.");
    // Only LimitError is caught and given the prefix; any other exception passes through
    // unchanged.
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
    // Shift k is applied to grid row k. Every shift is already known to be in 0..511 here.
    for (int k = 0; k < kPictureSize; ++k) straightenRow(grid.row(k), shifts[static_cast<std::size_t>(k)]);
}

}  // namespace qx

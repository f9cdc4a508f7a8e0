/*
 * Writes the row shifts and the column profile as records of index and value, one for each row
 * 0..511 or column 1..510.
 */
#include "corrector/corrector_files.h"

#include "crystal/record_file.h"

namespace qx::corrector {

void writeCorrectionFile(const std::string& path, const RowShifts& shifts) {
    // Every row is checked before the writer opens, so a refused correction leaves no partial
    // file.
    for (int y = 0; y < kImageSize; ++y)
        if (shifts[y] < 0)
            throw LimitError("Row " + std::to_string(y) + " has a negative shift; the correction file was not written.");
    RecordWriter out(path);
    for (int y = 0; y < kImageSize; ++y) out.write({Int16(y), shifts[y]});
    out.close();
}

void writeProfileFile(const std::string& path, const ColumnProfile& profile) {
    RecordWriter out(path);
    for (int x = kProfileFirst; x <= kProfileLast; ++x) out.write({Int16(x), profile[x]});
    out.close();
}

}  // namespace qx::corrector

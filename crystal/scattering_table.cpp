/*
 * Reads a scattering-factor table line by line through RecordReader and turns each non-blank line
 * into one AsfRecord. It stops with LimitError at the record cap or at the first malformed line.
 * loadScatteringTables loads the X table before the E table, so a failure in the first file means
 * the second is never read.
 */
#include "crystal/scattering_table.h"

#include "crystal/doc_paths.h"
#include "crystal/record_file.h"

namespace qx {

namespace {

bool isBlank(std::string_view line) {
    return line.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

AsfRecord parseRecord(const std::string& line) {
    // The appended CRLF makes the line one complete record for the reader; the strict reads and
    // the atEnd check reject a line with fewer or more than eleven items.
    RecordReader items = RecordReader::fromText(line + "\r\n");
    AsfRecord rec;
    rec.symbol = items.readString();
    for (int g = 0; g < 4; ++g) {
        rec.a[g] = items.readRealStrict();
        rec.b[g] = items.readRealStrict();
    }
    rec.c = items.readRealStrict();
    rec.Z = items.readInt16Strict();
    if (!items.atEnd()) throw LimitError("more than 11 items");
    return rec;
}

}  // namespace

ScatteringTable loadScatteringTable(std::string_view path, const std::string& documentsRoot) {
    const std::string file(path);
    RecordReader in = RecordReader::open(mapPath(file, documentsRoot));
    ScatteringTable table;
    int lineNo = 0;
    while (!in.atEnd()) {
        const std::string line = in.readLine();
        ++lineNo;
        if (isBlank(line)) continue;
        // The cap is tested before parsing, so a well-formed line past the 300th record still
        // fails; lineNo also counts blank lines, so it matches the line number in the file.
        if (table.size() >= static_cast<std::size_t>(kMaxAsfRecords))
            throw LimitError(file + ": line " + std::to_string(lineNo) + ": the table holds at most " +
                             std::to_string(kMaxAsfRecords) + " elements");
        try {
            table.push_back(parseRecord(line));
        } catch (const LimitError&) {
            throw LimitError(file + ": line " + std::to_string(lineNo) +
                             ": expected a symbol and ten numbers (a1, b1, a2, b2, a3, b3, a4, b4, c, Z)");
        }
    }
    return table;
}

ScatteringTables loadScatteringTables(const std::string& documentsRoot) {
    ScatteringTables t;
    t.AsfX = loadScatteringTable(kAsfXPath, documentsRoot);
    t.AsfE = loadScatteringTable(kAsfEPath, documentsRoot);
    return t;
}

}  // namespace qx

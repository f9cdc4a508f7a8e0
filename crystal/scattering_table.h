#pragma once
// The atomic scattering-factor tables "ASF-X.csv" (used for X-rays and, by
// the Mott–Bethe relation, for electrons) and "ASF-E.csv" (loaded, not used):
// one element per line, symbol, a1, b1, a2, b2, a3, b3, a4, b4, c, Z.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxAsfRecords = 300;
inline constexpr std::string_view kAsfXPath = "C:\\My Documents\\Quolix\\Asf\\ASF-X.csv";
inline constexpr std::string_view kAsfEPath = "C:\\My Documents\\Quolix\\Asf\\ASF-E.csv";

// f(s) = a1·exp(−b1·s²) + ... + a4·exp(−b4·s²) + c, s = sin θ / λ.
struct AsfRecord {
    std::string symbol;  // compared exactly, case-sensitively
    std::array<Real, 4> a{};
    std::array<Real, 4> b{};
    Real c;
    Int16 Z;
};
using ScatteringTable = std::vector<AsfRecord>;  // NasfX = size()

struct ScatteringTables {
    ScatteringTable AsfX;
    ScatteringTable AsfE;
};

// Reads one table file (a program path, mapped below the documents root).
// A missing file, more than 300 records, or a line that is not exactly a
// symbol and ten numbers raises LimitError naming the file and line.  Blank
// lines are skipped.
ScatteringTable loadScatteringTable(std::string_view path, const std::string& documentsRoot);

// Both tables, as the crystal data window loads them; nothing is returned
// unless both files are sound.
ScatteringTables loadScatteringTables(const std::string& documentsRoot);

}  // namespace qx

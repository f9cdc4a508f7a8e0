#pragma once
// The space-group operator files "No001.dat" ... "No250.dat" under
// "C:\My Documents\Quolix\SpaceGr": crystal system, symbol, operator count and
// the operators, in the record convention.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "crystal/numbers.h"

namespace qx {

inline constexpr int kMaxOperators = 1000;
inline constexpr int kSpaceGroupCount = 250;
inline constexpr int kSpaceGroupNameEntries = 301;  // entries 0..300, groups 1..250 filled

// The symbol list spells the prefix "No", the space-group box "NO"; the
// documents mapping finds either.
inline constexpr std::string_view kSpaceGroupListPrefix = "C:\\My Documents\\Quolix\\SpaceGr\\No";
inline constexpr std::string_view kSpaceGroupBoxPrefix = "C:\\My Documents\\Quolix\\SpaceGr\\NO";

// prefix + the last three digits of "000" & number + ".dat": 5 gives "...No005.dat".
std::string spaceGroupFilePath(std::string_view prefix, int number);

// x' = m11·x + m12·y + m13·z + t1 and so on, fractional coordinates.
struct SymmetryOperator {
    std::array<std::array<Real, 3>, 3> m{};  // m[row][column], m[0][0] = m11
    std::array<Real, 3> t{};
};

struct SpaceGroupFile {
    std::string CrystalSystem;  // item 1: "CUBIC", "HEXA", ...
    std::string SgSymbol;       // item 2: its first character is the lattice letter
    std::vector<SymmetryOperator> operators;
};

// Items 1 and 2 only, for the space-group box.  sgFile is the program's
// Windows path; a missing file raises LimitError naming it.
SpaceGroupFile readSpaceGroupHeader(const std::string& sgFile, const std::string& documentsRoot);

// The whole file.  An empty path (no group chosen yet), a missing file, an
// operator count outside 0..1000 or a file shorter than its count promises
// raise LimitError naming the file.
SpaceGroupFile readSpaceGroupFile(const std::string& sgFile, const std::string& documentsRoot);

// SgName: the symbols of groups 1..250 (entries 0..300, the rest empty).
// All 250 files must be readable; otherwise LimitError naming the first
// missing one, and nothing is returned.
std::vector<std::string> SpaceGrLoad(const std::string& documentsRoot);

}  // namespace qx

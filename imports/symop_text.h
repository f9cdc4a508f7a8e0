#pragma once
// Symmetry operators as files write them ("-y+1/2, x, z+3/4"), held exactly:
// a whole-number rotation and a translation in 24ths of a cell edge taken
// modulo 1, so that operators from a structure file and from the program's
// group files compare as sets whatever their order or spelling.

#include <array>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "crystal/space_group_file.h"

namespace qx {

struct ExactOperator {
    std::array<std::array<int, 3>, 3> r{};  // r[row][column]
    std::array<int, 3> t{};                 // 24ths, 0..23
    auto operator<=>(const ExactOperator&) const = default;
};
using OperatorSet = std::set<ExactOperator>;

// One operator written as three comma-separated expressions in x, y, z with
// whole or fractional constants ("1/2", "0.25"); blanks, quotes and letter
// case do not matter.  nullopt when the text is no such operator.
std::optional<ExactOperator> parseOperatorText(std::string_view text);

// An operator of a group file; nullopt when a value is not a whole number
// (rotation) or a multiple of 1/24 (translation).
std::optional<ExactOperator> exactOperator(const SymmetryOperator& op);

// The group the operators generate (products taken modulo 1); nullopt when
// it would exceed `limit` operators, as no space group does.
std::optional<OperatorSet> generatedGroup(const std::vector<ExactOperator>& operators, std::size_t limit);

}  // namespace qx

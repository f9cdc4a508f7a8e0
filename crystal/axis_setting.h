#pragma once
// The axis settings of an entered cell: each names a permutation of the
// three axes (no sign changes).

#include <array>
#include <optional>
#include <string_view>

namespace qx {

// The settings in the order the axis-setting box lists them.
inline constexpr std::array<std::string_view, 6> kAxisSettings = {"abc", "cab", "bca", "a-cb", "ba-c", "-cba"};

// p(1), p(2), p(3) as 0-based axis numbers; "c-ba" is the same as "-cba".
// Exact, case-sensitive text; nullopt for any other text.
std::optional<std::array<int, 3>> axisPermutation(std::string_view axisSet);

}  // namespace qx

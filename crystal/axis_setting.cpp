/*
 * Maps each axis-setting text to a fixed 0-based axis order; "-cba" and "c-ba" share one
 * permutation, and any other text gives none.
 */
#include "crystal/axis_setting.h"

namespace qx {

std::optional<std::array<int, 3>> axisPermutation(std::string_view axisSet) {
    if (axisSet == "abc") return std::array<int, 3>{0, 1, 2};
    if (axisSet == "cab") return std::array<int, 3>{2, 0, 1};
    if (axisSet == "bca") return std::array<int, 3>{1, 2, 0};
    if (axisSet == "a-cb") return std::array<int, 3>{0, 2, 1};
    if (axisSet == "ba-c") return std::array<int, 3>{1, 0, 2};
    if (axisSet == "-cba" || axisSet == "c-ba") return std::array<int, 3>{2, 1, 0};
    return std::nullopt;
}

}  // namespace qx

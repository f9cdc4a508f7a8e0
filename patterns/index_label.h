#pragma once
// The label of a reflection in the spot and fiber patterns: each index as
// numeric text followed by one blank (" 1 -2  0 " for (1, -2, 0)).

#include <string>

#include "crystal/number_text.h"

namespace qx {

inline std::string indexLabel(Int16 h, Int16 k, Int16 l) {
    return numericText(h) + " " + numericText(k) + " " + numericText(l) + " ";
}

}  // namespace qx

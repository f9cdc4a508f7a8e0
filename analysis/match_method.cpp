#include "analysis/match_method.h"

#include "crystal/number_text.h"

namespace qx {

std::string matchMethodPrompt(Int16 mode) {
    return "[" + numericText(mode) + "] Input matching method (0:triangle and direction 1:only triangle)";
}

std::optional<Int16> matchMethodAnswer(std::string_view answer) {
    if (answer.empty()) return std::nullopt;
    return Int16(leadingNumber(answer));
}

}  // namespace qx

/*
 * Builds the matching-method question and reads a typed answer into a 16-bit method, or keeps the
 * current one.
 */
#include "analysis/match_method.h"

#include <string>

#include "crystal/number_text.h"

namespace qx {

std::string matchMethodPrompt(Int16 mode) {
    return "[" + numericText(mode) + "] Input matching method (0:triangle and direction 1:only triangle)";
}

std::optional<Int16> matchMethodAnswer(std::string_view answer) {
    if (answer.empty()) return std::nullopt;
    // The range test follows the rounding, so 32767.4 passes as 32767.
    const double n = halfEven(leadingNumber(answer));
    if (n < -32768 || n > 32767)
        throw LimitError("The matching method \"" + std::string(answer) +
                         "\" is no method (0: triangle and direction, 1: only triangle); it stays as it was.");
    return Int16(n);
}

}  // namespace qx

#pragma once
// The "Matching Method" question: 0 matches the angles and the order of the
// bands around the direction, 1 the angles only.

#include <optional>
#include <string>
#include <string_view>

#include "crystal/numbers.h"

namespace qx {

inline constexpr const char* kMatchMethodTitle = "Matching Method";

// The input box's prompt, showing the current method.
std::string matchMethodPrompt(Int16 mode);

// The new method from the answer: its leading number, half to even; nothing
// for an empty answer (or a cancel), which keeps the method.  An answer past
// 16 bits raises LimitError naming the question and the answer.
std::optional<Int16> matchMethodAnswer(std::string_view answer);

}  // namespace qx

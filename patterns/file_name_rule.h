#pragma once
// The name rule of the pattern windows' save dialogs.

#include <string>
#include <string_view>

namespace qx {

// A chosen name with no "." anywhere (folders included) gets the extension;
// any other name is used exactly as chosen.
inline std::string withDefaultExtension(const std::string& chosen, std::string_view extension) {
    if (chosen.find('.') != std::string::npos) return chosen;
    return chosen + std::string(extension);
}

}  // namespace qx

#pragma once
// The text of the program's record files as the generator writes them: items
// joined by commas, strings in double quotes, every line ending in CR LF.
// A real is written with the fewest digits that read back (leading-number
// reading, then a store to 32 bits) as the 32-bit value nearest the exact
// one, so 1/3 becomes ".33333334" and 0.5 becomes ".5".

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace qxgen {

std::string recordNumber(double exact);
std::string recordNumber(int value);
std::string recordString(std::string_view text);

// One line: the items joined by commas, then CR LF.
std::string recordLine(std::initializer_list<std::string> items);
std::string recordLine(const std::vector<std::string>& items);

}  // namespace qxgen

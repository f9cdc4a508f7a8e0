#pragma once
// LineSplit: the blank-separated tokens of one line of an imported text file.
// The CIF and "icsd.txt" readers keep one table for a whole file and never
// clear it, so a short line leaves the tokens of earlier lines above its own
// count; the grid imports use a fresh table per row.

#include <array>
#include <string>
#include <string_view>

namespace qx {

inline constexpr int kMaxLineTokens = 100;

// Positions 1..100; position 0 exists, is never written and stays empty.
struct TokenTable {
    std::array<std::string, kMaxLineTokens + 1> at{};
    int count = 0;  // tokens of the last line split into the table

    const std::string& operator[](int position) const { return at[position]; }
};

// Splits the line at blanks (code 32 only: a tab stays inside its token) into
// positions 1..count and sets count; positions above count keep their texts.
// A line of more than 100 tokens does not fit: the table is left as it was
// and the result is false.
bool LineSplit(std::string_view line, TokenTable& table);

// The text before the first "(" ("5.43(2)" gives "5.43"); unchanged without one.
std::string cutAtParenthesis(const std::string& token);

// The text before the leftmost digit ("Fe2+" gives "Fe", "Si" stays "Si").
std::string cutBeforeDigit(const std::string& token);

}  // namespace qx

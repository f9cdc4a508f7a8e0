/*
 * Splits one line at spaces into positions 1..count of a token table that callers may reuse, and
 * trims single tokens at a parenthesis or a digit; LineSplit builds the full token list before it
 * writes anything.
 */
#include "imports/line_split.h"

#include <vector>

namespace qx {

bool LineSplit(std::string_view line, TokenTable& table) {
    // Collect first, so that an overlong line leaves the table untouched.
    std::vector<std::string_view> tokens;
    std::size_t start = std::string_view::npos;
    // Letting i run one past the end makes the end act as a blank, so the last token is flushed by
    // the same branch; "ab  c" gives "ab" and "c", and runs of spaces give no empty tokens.
    for (std::size_t i = 0; i <= line.size(); ++i) {
        const bool blank = i == line.size() || line[i] == ' ';
        if (!blank) {
            if (start == std::string_view::npos) start = i;
        } else if (start != std::string_view::npos) {
            tokens.push_back(line.substr(start, i - start));
            start = std::string_view::npos;
        }
    }
    if (tokens.size() > static_cast<std::size_t>(kMaxLineTokens)) return false;
    for (std::size_t k = 0; k < tokens.size(); ++k) table.at[k + 1] = std::string(tokens[k]);
    table.count = static_cast<int>(tokens.size());
    return true;
}

std::string cutAtParenthesis(const std::string& token) {
    const auto p = token.find('(');
    return p == std::string::npos ? token : token.substr(0, p);
}

std::string cutBeforeDigit(const std::string& token) {
    std::string t = token;
    // Each digit found shortens the text again, so the result ends before the leftmost digit of
    // any kind: "a9b1" becomes "a9b" at '1', then "a" at '9'.
    for (char digit = '0'; digit <= '9'; ++digit) {
        const auto p = t.find(digit);
        if (p != std::string::npos) t = t.substr(0, p);
    }
    return t;
}

}  // namespace qx

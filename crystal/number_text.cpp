#include "crystal/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>

namespace qx {

namespace {

// Significant digits of the decimal form: 7 for a 32-bit real, 15 for a double.
constexpr int kRealDigits = 7;
constexpr int kDoubleDigits = 15;

// Fixed notation is used for decimal exponents from kMinFixedExponent up to
// (digits - 1); outside that range the text switches to exponent form, as the
// classic BASIC conversion does (.0001 stays fixed, .00001 is 1E-05).
constexpr int kMinFixedExponent = -4;

bool isBlankForLeading(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The longest prefix of s that is a number: sign, digits, point, digits,
// exponent.  Returns its length, 0 when no digit begins the mantissa.
std::size_t numberPrefix(std::string_view s, std::size_t& exponentStart) {
    std::size_t i = 0;
    exponentStart = std::string_view::npos;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && isDigit(s[i])) { ++i; ++digits; }
    }
    if (digits == 0) return 0;
    std::size_t end = i;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-')) ++j;
        const std::size_t expDigitsStart = j;
        while (j < s.size() && isDigit(s[j])) ++j;
        if (j > expDigitsStart) {
            exponentStart = i + 1;
            end = j;
        }
    }
    return end;
}

// Converts a number in the notation above, independent of the C locale.
// A magnitude beyond the double range is an overflow; one below it is 0.
double convertNumber(std::string_view number, std::size_t exponentStart) {
    std::string_view body = number;
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
        if (exponentStart != std::string_view::npos) --exponentStart;
    }
    std::string text(body);
    // from_chars wants a digit before the point.
    if (!text.empty() && text.front() == '.') {
        text.insert(text.begin(), '0');
        if (exponentStart != std::string_view::npos) ++exponentStart;
    }
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value,
                                           std::chars_format::general);
    (void)ptr;
    if (ec == std::errc::result_out_of_range) {
        // Out of range is either beyond the largest double or below the
        // smallest; the decimal place of the first significant digit tells
        // which (the mantissa alone may be out of range, so it is not parsed).
        const std::string_view mantissa = exponentStart == std::string_view::npos
                                              ? std::string_view(text)
                                              : std::string_view(text).substr(0, exponentStart - 1);
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos) return 0.0;
        long long place = first < point ? static_cast<long long>(point - first) - 1
                                        : -static_cast<long long>(first - point);
        if (exponentStart != std::string_view::npos) {
            // strtoll saturates; a bound far beyond any double keeps the sum exact enough.
            constexpr long long kBound = 1000000000000LL;
            place += std::clamp(std::strtoll(text.c_str() + exponentStart, nullptr, 10), -kBound, kBound);
        }
        if (place < 0) return 0.0;
        throw LimitError("Overflow");
    }
    return negative ? -value : value;
}

// The decimal form of |x| rounded to `digits` significant digits:
// x = 0.d1 d2 ... * 10^(exponent + 1), i.e. d1 stands at 10^exponent.
struct DecimalForm {
    std::string digits;  // exactly `digits` characters, first one non-zero
    int exponent = 0;
};

DecimalForm decimalForm(double x, int digits) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, digits - 1);
    const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
    DecimalForm d;
    const std::size_t e = s.find('e');
    for (std::size_t i = 0; i < e; ++i)
        if (s[i] != '.') d.digits.push_back(s[i]);
    d.exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
    return d;
}

std::string nonFiniteText(double x) {
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Inf" : "Inf";
}

// The digits of a real in numeric-text form, without sign or blank.
std::string unsignedRealText(double x, int digits, bool zeroBeforePoint) {
    if (x == 0.0) return "0";
    const DecimalForm d = decimalForm(x, digits);
    std::string m = d.digits;
    while (m.size() > 1 && m.back() == '0') m.pop_back();
    const int e = d.exponent;
    if (e < kMinFixedExponent || e >= digits) {
        std::string out(1, m[0]);
        if (m.size() > 1) out += "." + m.substr(1);
        out += e < 0 ? "E-" : "E+";
        const std::string expDigits = std::to_string(std::abs(e));
        if (expDigits.size() < 2) out += '0';
        return out + expDigits;
    }
    std::string intPart, fracPart;
    if (e >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(e) + 1;
        intPart = m.substr(0, std::min(intLen, m.size()));
        if (intPart.size() < intLen) intPart.append(intLen - intPart.size(), '0');
        if (m.size() > intLen) fracPart = m.substr(intLen);
    } else {
        if (zeroBeforePoint) intPart = "0";
        fracPart = std::string(static_cast<std::size_t>(-e - 1), '0') + m;
    }
    return fracPart.empty() ? intPart : intPart + "." + fracPart;
}

std::string realText(double x, int digits, bool leadingBlank) {
    if (!std::isfinite(x)) return nonFiniteText(x);
    const bool negative = x < 0.0;  // -0 writes as 0
    const std::string body = unsignedRealText(x, digits, !leadingBlank);
    if (negative) return "-" + body;
    return leadingBlank ? " " + body : body;
}

std::string integerText(long long x, bool leadingBlank) {
    const std::string digits = std::to_string(x);
    return (x >= 0 && leadingBlank) ? " " + digits : digits;
}

// A digit pattern split into its parts: literals before and after, the digit
// places before and after the point.
struct PatternParts {
    std::string prefix, suffix;
    std::string intPlaces, fracPlaces;
    std::string intLiterals, fracLiterals;  // literals between digit places
    bool hasPoint = false;
    bool hasPlaces = false;
};

PatternParts parsePattern(std::string_view pattern) {
    PatternParts p;
    const std::size_t first = pattern.find_first_of("#0.");
    if (first == std::string_view::npos) {
        p.prefix = std::string(pattern);
        return p;
    }
    p.hasPlaces = true;
    const std::size_t last = pattern.find_last_of("#0.");
    p.prefix = std::string(pattern.substr(0, first));
    p.suffix = std::string(pattern.substr(last + 1));
    for (std::size_t i = first; i <= last; ++i) {
        const char c = pattern[i];
        if (c == '.' && !p.hasPoint) {
            p.hasPoint = true;
        } else if (c == '#' || c == '0') {
            (p.hasPoint ? p.fracPlaces : p.intPlaces).push_back(c);
        } else {
            (p.hasPoint ? p.fracLiterals : p.intLiterals).push_back(c);
        }
    }
    return p;
}

// Adds one unit in the last place of a digit string; may grow it by a digit.
void incrementDigits(std::string& digits) {
    for (std::size_t i = digits.size(); i-- > 0;) {
        if (digits[i] == '9') {
            digits[i] = '0';
        } else {
            ++digits[i];
            return;
        }
    }
    digits.insert(digits.begin(), '1');
}

// Renders an unsigned decimal (integer digits, fraction digits) by a pattern;
// the number's sign is given separately.
std::string renderPattern(std::string intDigits, std::string fracDigits, bool negative, std::string_view pattern) {
    const PatternParts p = parsePattern(pattern);
    if (!p.hasPlaces) return p.prefix;
    const std::size_t n = p.fracPlaces.size();

    // Step 1: round to n decimals, halves away from zero.
    bool roundUp = false;
    if (fracDigits.size() > n) {
        roundUp = fracDigits[n] >= '5';
        fracDigits.resize(n);
    }
    fracDigits.append(n - fracDigits.size(), '0');
    if (roundUp) {
        std::string all = intDigits + fracDigits;
        const std::size_t before = all.size();
        incrementDigits(all);
        const std::size_t intLen = intDigits.size() + (all.size() - before);
        intDigits = all.substr(0, intLen);
        fracDigits = all.substr(intLen);
    }

    // Step 2: the integer part, at least as many digits as "0" places from
    // the first "0" to the point.
    const std::size_t firstZero = p.intPlaces.find('0');
    const std::size_t minIntDigits = firstZero == std::string::npos ? 0 : p.intPlaces.size() - firstZero;
    const std::size_t nonZero = intDigits.find_first_not_of('0');
    intDigits = nonZero == std::string::npos ? std::string() : intDigits.substr(nonZero);
    if (intDigits.size() < minIntDigits) intDigits.insert(0, minIntDigits - intDigits.size(), '0');

    const bool allZero = intDigits.find_first_not_of('0') == std::string::npos &&
                         fracDigits.find_first_not_of('0') == std::string::npos;

    // Step 4: drop trailing zeros that stand on "#" places.
    std::size_t keep = n;
    while (keep > 0 && p.fracPlaces[keep - 1] == '#' && fracDigits[keep - 1] == '0') --keep;
    fracDigits.resize(keep);

    std::string out;
    if (negative && !allZero) out += '-';
    out += p.prefix;
    out += intDigits;
    out += p.intLiterals;
    if (p.hasPoint) out += '.';
    out += fracDigits;
    out += p.fracLiterals;
    out += p.suffix;
    return out;
}

std::string patternOfReal(double x, int digits, std::string_view pattern) {
    if (!std::isfinite(x)) return nonFiniteText(x);
    if (x == 0.0) return renderPattern("0", "", false, pattern);
    const DecimalForm d = decimalForm(x, digits);
    std::string intDigits, fracDigits;
    const int e = d.exponent;
    if (e >= 0) {
        const std::size_t intLen = static_cast<std::size_t>(e) + 1;
        intDigits = d.digits.substr(0, std::min(intLen, d.digits.size()));
        if (intDigits.size() < intLen) intDigits.append(intLen - intDigits.size(), '0');
        if (d.digits.size() > intLen) fracDigits = d.digits.substr(intLen);
    } else {
        intDigits = "0";
        fracDigits = std::string(static_cast<std::size_t>(-e - 1), '0') + d.digits;
    }
    return renderPattern(intDigits, fracDigits, x < 0.0, pattern);
}

std::string patternOfInteger(long long x, std::string_view pattern) {
    const bool negative = x < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
    return renderPattern(std::to_string(magnitude), "", negative, pattern);
}

}  // namespace

double leadingNumber(std::string_view text) {
    std::string packed;
    packed.reserve(text.size());
    for (char c : text)
        if (!isBlankForLeading(c)) packed.push_back(c);
    std::size_t exponentStart = 0;
    const std::size_t len = numberPrefix(packed, exponentStart);
    if (len == 0) return 0.0;
    return convertNumber(std::string_view(packed).substr(0, len), exponentStart);
}

std::optional<double> strictNumber(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::size_t exponentStart = 0;
    const std::size_t len = numberPrefix(text, exponentStart);
    if (len == 0 || len != text.size()) return std::nullopt;
    try {
        return convertNumber(text, exponentStart);
    } catch (const LimitError&) {
        return std::nullopt;
    }
}

std::string numericText(Real x) { return realText(static_cast<double>(x), kRealDigits, true); }
std::string numericText(double x) { return realText(x, kDoubleDigits, true); }
std::string numericText(Int16 x) { return integerText(static_cast<int>(x), true); }
std::string numericText(Int32 x) { return integerText(static_cast<std::int32_t>(x), true); }
std::string numericText(int x) { return integerText(x, true); }
std::string numericText(long long x) { return integerText(x, true); }

std::string plainText(Real x) { return realText(static_cast<double>(x), kRealDigits, false); }
std::string plainText(double x) { return realText(x, kDoubleDigits, false); }
std::string plainText(Int16 x) { return integerText(static_cast<int>(x), false); }
std::string plainText(Int32 x) { return integerText(static_cast<std::int32_t>(x), false); }
std::string plainText(int x) { return integerText(x, false); }
std::string plainText(long long x) { return integerText(x, false); }

std::string digitPattern(Real x, std::string_view pattern) {
    return patternOfReal(static_cast<double>(x), kRealDigits, pattern);
}
std::string digitPattern(double x, std::string_view pattern) { return patternOfReal(x, kDoubleDigits, pattern); }
std::string digitPattern(Int16 x, std::string_view pattern) { return patternOfInteger(static_cast<int>(x), pattern); }
std::string digitPattern(Int32 x, std::string_view pattern) {
    return patternOfInteger(static_cast<std::int32_t>(x), pattern);
}
std::string digitPattern(int x, std::string_view pattern) { return patternOfInteger(x, pattern); }

std::string stringPattern(std::string_view text, std::string_view pattern) {
    std::string out;
    bool placed = false;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '&') {
            out.push_back(pattern[i]);
            continue;
        }
        // The whole text takes the place of the first run of '&'.
        if (!placed) out += text;
        placed = true;
    }
    return out;
}

std::string rightColumn(std::string_view text, int padding, int width) {
    std::string s(static_cast<std::size_t>(std::max(padding, 0)), ' ');
    s += text;
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    return s.size() > w ? s.substr(s.size() - w) : s;
}

std::string leftColumn(std::string_view text, int width) {
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    std::string s(text);
    s.append(w, ' ');
    return s.substr(0, w);
}

}  // namespace qx

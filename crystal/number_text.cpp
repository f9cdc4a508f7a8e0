#include "crystal/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <system_error>

#include "crystal/decimal_digits.h"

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

// A number as decimal digits: digits[0] stands at the place 10^exponent, the
// places beyond the digits are zeros.  Made without touching the heap.
struct DecimalForm {
    char digits[24];
    int len = 0;
    int exponent = 0;
};

// |x| rounded to `count` significant digits; x finite and non-zero.
DecimalForm decimalForm(double x, int count) {
    const SignificantDigits s = significantDigits(x, count);
    DecimalForm d;
    d.len = count;
    d.exponent = s.exponent;
    std::uint64_t v = s.digits;
    for (int i = count - 1; i >= 0; --i) {
        d.digits[i] = static_cast<char>('0' + v % 10);
        v /= 10;
    }
    return d;
}

DecimalForm integerForm(unsigned long long magnitude) {
    char reversed[24];
    int n = 0;
    do {
        reversed[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    DecimalForm d;
    d.len = n;
    d.exponent = n - 1;
    for (int i = 0; i < n; ++i) d.digits[i] = reversed[n - 1 - i];
    return d;
}

std::string nonFiniteText(double x) {
    if (std::isnan(x)) return "NaN";
    return x < 0 ? "-Inf" : "Inf";
}

// A real in numeric-text form after its sign or blank (`lead`, 0 for none).
std::string realTextAfter(char lead, double x, int digits, bool zeroBeforePoint) {
    std::string out;
    if (lead) out += lead;
    if (x == 0.0) {
        out += '0';
        return out;
    }
    DecimalForm d = decimalForm(x, digits);
    while (d.len > 1 && d.digits[d.len - 1] == '0') --d.len;
    const int e = d.exponent;
    if (e < kMinFixedExponent || e >= digits) {
        out += d.digits[0];
        if (d.len > 1) out.append(1, '.').append(d.digits + 1, static_cast<std::size_t>(d.len - 1));
        out += e < 0 ? "E-" : "E+";
        const int magnitude = std::abs(e);
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
        return out;
    }
    if (e >= 0) {
        const int intLen = e + 1;
        out.append(d.digits, static_cast<std::size_t>(std::min(intLen, d.len)));
        if (d.len < intLen) out.append(static_cast<std::size_t>(intLen - d.len), '0');
        if (d.len > intLen) out.append(1, '.').append(d.digits + intLen, static_cast<std::size_t>(d.len - intLen));
        return out;
    }
    if (zeroBeforePoint) out += '0';
    out += '.';
    out.append(static_cast<std::size_t>(-e - 1), '0');
    out.append(d.digits, static_cast<std::size_t>(d.len));
    return out;
}

std::string realText(double x, int digits, bool leadingBlank) {
    if (!std::isfinite(x)) return nonFiniteText(x);
    const bool negative = x < 0.0;  // -0 writes as 0
    return realTextAfter(negative ? '-' : leadingBlank ? ' ' : '\0', x, digits, !leadingBlank);
}

std::string integerText(long long x, bool leadingBlank) {
    const std::string digits = std::to_string(x);
    return (x >= 0 && leadingBlank) ? " " + digits : digits;
}

bool isPlace(char c) { return c == '#' || c == '0'; }
bool isPlaceOrPoint(char c) { return isPlace(c) || c == '.'; }

// A digit pattern's parts: literals before and after, and between them the
// body from the first digit place or point to the last.  Literals inside the
// body follow the digits of their side of the point.
struct PatternShape {
    std::string_view prefix, body, suffix;
    std::size_t point = std::string_view::npos;  // in body
    int fracPlaces = 0;
    int minIntDigits = 0;  // the "0" places from the first "0" to the point
    std::size_t literals = 0;
    bool hasPlaces = false;
};

PatternShape shapeOf(std::string_view pattern) {
    PatternShape p;
    std::size_t first = 0;
    while (first < pattern.size() && !isPlaceOrPoint(pattern[first])) ++first;
    if (first == pattern.size()) {
        p.prefix = pattern;
        return p;
    }
    p.hasPlaces = true;
    std::size_t last = pattern.size() - 1;
    while (!isPlaceOrPoint(pattern[last])) --last;
    p.prefix = pattern.substr(0, first);
    p.body = pattern.substr(first, last - first + 1);
    p.suffix = pattern.substr(last + 1);
    int intPlaces = 0;
    int firstZero = -1;
    for (std::size_t i = 0; i < p.body.size(); ++i) {
        const char c = p.body[i];
        if (c == '.' && p.point == std::string_view::npos) {
            p.point = i;
        } else if (!isPlace(c)) {
            ++p.literals;
        } else if (p.point == std::string_view::npos) {
            if (c == '0' && firstZero < 0) firstZero = intPlaces;
            ++intPlaces;
        } else {
            ++p.fracPlaces;
        }
    }
    if (firstZero >= 0) p.minIntDigits = intPlaces - firstZero;
    return p;
}

char* copyLiterals(char* out, std::string_view body, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i)
        if (!isPlace(body[i])) *out++ = body[i];
    return out;
}

char* copyText(char* out, std::string_view text) {
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// Renders a number's digits by a pattern; the sign is given separately.
std::string renderPattern(const DecimalForm& d, bool negative, std::string_view pattern) {
    const PatternShape p = shapeOf(pattern);
    if (!p.hasPlaces) return std::string(p.prefix);
    const int n = p.fracPlaces;

    // One scratch area: first the places from the highest down to 10^-n,
    // after one slot for a carry; then the text.
    const int top = std::max(d.exponent, 0);
    const int intEnd = top + 2;
    const auto count = static_cast<std::size_t>(intEnd + n);
    const std::size_t textMax = 1 + p.prefix.size() + static_cast<std::size_t>(std::max(p.minIntDigits, intEnd) + 1 + n) +
                                p.literals + p.suffix.size();
    char local[128];
    std::unique_ptr<char[]> wide;
    char* buf = count + textMax <= sizeof local ? local : (wide = std::make_unique<char[]>(count + textMax)).get();

    // Step 1: the digits at their places, rounded at 10^-n, halves away
    // from zero.
    std::memset(buf, '0', count);
    const auto firstIndex = static_cast<std::size_t>(top + 1 - d.exponent);  // where digits[0] goes
    if (firstIndex < count)
        std::memcpy(buf + firstIndex, d.digits, std::min(static_cast<std::size_t>(d.len), count - firstIndex));
    const int roundingDigit = d.exponent + n + 1;  // the digit at 10^(-n-1)
    if (roundingDigit >= 0 && roundingDigit < d.len && d.digits[roundingDigit] >= '5') {
        std::size_t i = count - 1;
        while (buf[i] == '9') buf[i--] = '0';
        ++buf[i];
    }

    // Step 2: the integer part without leading zeros, but at least as many
    // digits as the pattern's "0" places before the point.
    int intStart = 0;
    while (intStart < intEnd && buf[intStart] == '0') ++intStart;
    const int intLen = intEnd - intStart;
    const int pad = std::max(p.minIntDigits - intLen, 0);
    bool allZero = intLen == 0;
    for (int i = intEnd; allZero && i < intEnd + n; ++i) allZero = buf[i] == '0';

    // Step 4: drop trailing zeros that stand on "#" places.
    int keep = n;
    if (p.point != std::string_view::npos)
        for (std::size_t i = p.body.size(); i-- > p.point + 1 && keep > 0;) {
            const char c = p.body[i];
            if (!isPlace(c)) continue;
            if (c != '#' || buf[intEnd + keep - 1] != '0') break;
            --keep;
        }

    // Steps 3, 5 and 6: sign, literals, point.
    char* const text = buf + count;
    char* out = text;
    if (negative && !allZero) *out++ = '-';
    out = copyText(out, p.prefix);
    out = std::fill_n(out, pad, '0');
    out = copyText(out, std::string_view(buf + intStart, static_cast<std::size_t>(intLen)));
    const std::size_t pointAt = std::min(p.point, p.body.size());
    out = copyLiterals(out, p.body, 0, pointAt);
    if (p.point != std::string_view::npos) {
        *out++ = '.';
        out = copyText(out, std::string_view(buf + intEnd, static_cast<std::size_t>(keep)));
        out = copyLiterals(out, p.body, pointAt + 1, p.body.size());
    }
    out = copyText(out, p.suffix);
    return std::string(text, out);
}

std::string patternOfReal(double x, int digits, std::string_view pattern) {
    if (!std::isfinite(x)) return nonFiniteText(x);
    if (x == 0.0) return renderPattern(integerForm(0), false, pattern);
    return renderPattern(decimalForm(x, digits), x < 0.0, pattern);
}

std::string patternOfInteger(long long x, std::string_view pattern) {
    const bool negative = x < 0;
    const unsigned long long magnitude =
        negative ? 0ULL - static_cast<unsigned long long>(x) : static_cast<unsigned long long>(x);
    return renderPattern(integerForm(magnitude), negative, pattern);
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

std::string shownItem(std::string_view item) {
    constexpr std::size_t kShown = 40;
    std::string out;
    for (const char c : item.substr(0, kShown)) out += (c >= ' ' && c <= '~') ? c : '?';
    return item.size() > kShown ? out + "..." : out;
}

namespace {
// A box's caption as a message names it: "a=" is the box "a".
std::string boxName(std::string_view caption) {
    std::string name(caption);
    while (!name.empty() && (name.back() == ' ' || name.back() == '=' || name.back() == ':')) name.pop_back();
    return name;
}
}  // namespace

double boxNumber(std::string_view text, std::string_view caption) {
    if (const auto value = strictNumber(text)) return *value;
    const std::string name = boxName(caption);
    if (text.find_first_not_of(" \t") == std::string_view::npos)
        throw LimitError("\"" + name + "\" is empty: type a number.");
    throw LimitError("\"" + name + "\" holds \"" + shownItem(text) + "\", which is not a number.");
}

bool pastRealRange(std::string_view text) {
    const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    std::size_t exponentStart = 0;
    const std::size_t len = numberPrefix(text, exponentStart);
    if (len == 0 || len != text.size()) return false;
    try {
        return !std::isfinite(static_cast<float>(convertNumber(text, exponentStart)));
    } catch (const LimitError&) {
        return true;  // beyond a double: beyond the real as well
    }
}

std::string realRangeFault(std::string_view item) {
    return "\"" + shownItem(item) + "\" is outside " + std::string(kRealRangeText);
}

Real boxReal(double v, std::string_view text, std::string_view caption) {
    if (std::isfinite(static_cast<float>(v))) return Real(v);
    throw LimitError("Overflow: \"" + boxName(caption) + "\" holds \"" + shownItem(text) + "\", outside " +
                     std::string(kRealRangeText) + ".");
}

Real boxReal(std::string_view text, std::string_view caption) {
    return boxReal(boxNumber(text, caption), text, caption);
}

Real leadingReal(std::string_view text, std::string_view caption) {
    double v = 0;
    try {
        v = leadingNumber(text);
    } catch (const LimitError&) {
        v = HUGE_VAL;  // beyond a double: beyond the real as well
    }
    return boxReal(v, text, caption);
}

std::optional<double> boxNumberIfAny(std::string_view text, std::string_view caption) {
    if (text.find_first_not_of(" \t") == std::string_view::npos) return std::nullopt;
    return boxNumber(text, caption);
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

// Only the padding is ever cut: a value wider than its column is shown whole
// and the line grows, so no sign or digit is lost.
std::string rightColumn(std::string_view text, int padding, int width) {
    std::string s(static_cast<std::size_t>(std::max(padding, 0)), ' ');
    s += text;
    const std::size_t w = std::max(static_cast<std::size_t>(std::max(width, 0)), text.size());
    return s.size() > w ? s.substr(s.size() - w) : s;
}

std::string leftColumn(std::string_view text, int width) {
    std::string s(text);
    const std::size_t w = static_cast<std::size_t>(std::max(width, 0));
    if (s.size() < w) s.append(w - s.size(), ' ');
    return s;
}

}  // namespace qx

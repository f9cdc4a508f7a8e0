#include "crystal/decimal_digits.h"

#include <array>
#include <bit>
#include <charconv>
#include <cmath>

namespace qx {

namespace {

// Exact integer arithmetic wide enough for every real and most doubles; the
// rest (magnitudes far outside what any list shows) goes through to_chars.
__extension__ typedef unsigned __int128 Wide;

constexpr int kMaxPow10 = 38;
constexpr Wide kWideMax = ~Wide(0);
constexpr std::array<Wide, kMaxPow10 + 1> kPow10 = [] {
    std::array<Wide, kMaxPow10 + 1> p{};
    p[0] = 1;
    for (int i = 1; i <= kMaxPow10; ++i) p[i] = p[i - 1] * 10;
    return p;
}();
constexpr std::array<std::uint64_t, 19> kPow10Narrow = [] {
    std::array<std::uint64_t, 19> p{};
    p[0] = 1;
    for (std::size_t i = 1; i < p.size(); ++i) p[i] = p[i - 1] * 10;
    return p;
}();

// Where the exact rest after the integer part lies, in units of one.
enum class Rest { Zero, BelowHalf, Half, AboveHalf };

Rest restOf(Wide rest, Wide unit) {
    if (rest == 0) return Rest::Zero;
    const Wide toNext = unit - rest;
    return rest < toNext ? Rest::BelowHalf : rest == toNext ? Rest::Half : Rest::AboveHalf;
}

// For x = m · 2^e: n = floor(x · 10^q) and where the rest lies.  False when
// the numbers do not fit the wide integers.
bool scale(std::uint64_t m, int e, int q, Wide& n, Rest& rest) {
    if (q > kMaxPow10 || q < -kMaxPow10) return false;
    Wide num = m;
    Wide den = 1;
    if (q > 0) {
        // Both factors below 2^64 (q <= 19) cannot pass 2^128.
        if (q > 19 && std::bit_width(m) + std::bit_width(static_cast<std::uint64_t>(kPow10[q] >> 64)) + 64 > 128)
            return false;
        num *= kPow10[q];
    } else if (q < 0) {
        den = kPow10[-q];
    }
    if (e > 0) {
        if (e >= 127 || num > (kWideMax >> e)) return false;
        num <<= e;
    } else if (e < 0) {
        const int s = -e;
        if (s >= 127) return false;
        if (den == 1) {
            // The usual case, a number below 10^count: a shift and a mask.
            n = num >> s;
            rest = restOf(num & ((Wide(1) << s) - 1), Wide(1) << s);
            return true;
        }
        if (den > (kWideMax >> s)) return false;
        den <<= s;
    }
    if (den == 1) {
        n = num;
        rest = Rest::Zero;
        return true;
    }
    n = num / den;
    rest = restOf(num % den, den);
    return true;
}

SignificantDigits viaToChars(double x, int count) {
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(x), std::chars_format::scientific, count - 1);
    SignificantDigits d;
    const char* p = buf;
    for (; p != res.ptr && *p != 'e'; ++p)
        if (*p != '.') d.digits = d.digits * 10 + static_cast<std::uint64_t>(*p - '0');
    if (p != res.ptr) {
        ++p;
        if (p != res.ptr && *p == '+') ++p;
        std::from_chars(p, res.ptr, d.exponent);
    }
    return d;
}

}  // namespace

SignificantDigits significantDigits(double x, int count) {
    const auto bits = std::bit_cast<std::uint64_t>(x);
    const int biased = static_cast<int>((bits >> 52) & 0x7ff);
    std::uint64_t m = bits & ((std::uint64_t(1) << 52) - 1);
    int e = -1074;
    if (biased != 0) {
        m |= std::uint64_t(1) << 52;
        e = biased - 1075;
    }
    if (m == 0 || biased == 0x7ff || count < 1 || count > 17) return viaToChars(x, count);
    const int zeros = std::countr_zero(m);
    m >>= zeros;
    e += zeros;

    // 2^b <= |x| < 2^(b+1), so floor(b · log10 2) is the place of the first
    // digit or one below it.
    const int b = static_cast<int>(std::bit_width(m)) - 1 + e;
    int place = static_cast<int>(std::floor(b * 0.30102999566398120));
    Wide wide = 0;
    Rest rest = Rest::Zero;
    if (scale(m, e, count - 1 - place, wide, rest) && (wide >> 64) == 0) {
        auto n = static_cast<std::uint64_t>(wide);
        if (n >= kPow10Narrow[count]) {
            // One digit too many: move the last one into the rest.
            const auto last = static_cast<int>(n % 10);
            n /= 10;
            ++place;
            if (last > 5 || (last == 5 && rest != Rest::Zero))
                rest = Rest::AboveHalf;
            else if (last == 5)
                rest = Rest::Half;
            else if (last > 0 || rest != Rest::Zero)
                rest = Rest::BelowHalf;
        }
        if (n >= kPow10Narrow[count - 1] && n < kPow10Narrow[count]) {
            if ((rest == Rest::AboveHalf || (rest == Rest::Half && (n & 1) != 0)) && ++n == kPow10Narrow[count]) {
                n = kPow10Narrow[count - 1];
                ++place;
            }
            return {n, place};
        }
    }
    return viaToChars(x, count);
}

}  // namespace qx

#pragma once
// The number kinds of the workbench.  Every stored real quantity is 32-bit,
// but arithmetic runs in double: a Real converts to double for every
// operation and rounds back to float only when it is stored.  Integers are
// 16- or 32-bit; a store from a real rounds half to even and a value outside
// the range is an overflow, raised as a LimitError so the handler guard can
// report it and leave stored data alone.

#include <cmath>
#include <concepts>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <type_traits>

namespace qx {

// A limit of the program was passed: overflow, a table capacity, a file that
// cannot be read.  Caught by the event-handler guard (or by the caller).
class LimitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Half to even, the rounding of every store into an integer.
inline double halfEven(double x) { return std::nearbyint(x); }

class Real;
class Int32;

namespace detail {
template <typename T>
concept PlainInteger = std::integral<T> && !std::same_as<T, bool>;

inline long long roundToInteger(double d, long long lo, long long hi) {
    // Reject before converting: a NaN or a huge value must not reach the cast.
    if (!(d >= static_cast<double>(lo) - 0.5 && d <= static_cast<double>(hi) + 0.5))
        throw LimitError("Overflow");
    const long long r = static_cast<long long>(halfEven(d));
    if (r < lo || r > hi) throw LimitError("Overflow");
    return r;
}
inline long long checkInteger(long long x, long long lo, long long hi) {
    if (x < lo || x > hi) throw LimitError("Overflow");
    return x;
}
}  // namespace detail

// 16-bit signed integer: indices, counts of sites and operators, flags.
class Int16 {
public:
    constexpr Int16() = default;
    template <detail::PlainInteger T>
    Int16(T x) : v_(static_cast<std::int16_t>(detail::checkInteger(static_cast<long long>(x), -32768, 32767))) {}
    Int16(double d) : v_(static_cast<std::int16_t>(detail::roundToInteger(d, -32768, 32767))) {}
    Int16(Real r);
    Int16(Int32 x);

    constexpr operator int() const { return v_; }

    template <typename T> Int16& operator+=(T x) { return *this = Int16(*this + x); }
    template <typename T> Int16& operator-=(T x) { return *this = Int16(*this - x); }
    template <typename T> Int16& operator*=(T x) { return *this = Int16(*this * x); }
    Int16& operator++() { return *this = Int16(v_ + 1); }
    Int16& operator--() { return *this = Int16(v_ - 1); }
    Int16 operator++(int) { Int16 old = *this; ++*this; return old; }
    Int16 operator--(int) { Int16 old = *this; --*this; return old; }

private:
    std::int16_t v_ = 0;
};

// 32-bit signed integer: the reflection count and some loop counters.
class Int32 {
public:
    constexpr Int32() = default;
    template <detail::PlainInteger T>
    Int32(T x)
        : v_(static_cast<std::int32_t>(detail::checkInteger(static_cast<long long>(x), INT32_MIN, INT32_MAX))) {}
    Int32(double d) : v_(static_cast<std::int32_t>(detail::roundToInteger(d, INT32_MIN, INT32_MAX))) {}
    Int32(Real r);
    constexpr Int32(Int16 x) : v_(static_cast<int>(x)) {}

    constexpr operator std::int32_t() const { return v_; }

    template <typename T> Int32& operator+=(T x) { return *this = Int32(static_cast<long long>(v_) + x); }
    template <typename T> Int32& operator-=(T x) { return *this = Int32(static_cast<long long>(v_) - x); }
    template <typename T> Int32& operator*=(T x) { return *this = Int32(static_cast<long long>(v_) * x); }
    Int32& operator++() { return *this = Int32(static_cast<long long>(v_) + 1); }
    Int32& operator--() { return *this = Int32(static_cast<long long>(v_) - 1); }
    Int32 operator++(int) { Int32 old = *this; ++*this; return old; }
    Int32 operator--(int) { Int32 old = *this; --*this; return old; }

private:
    std::int32_t v_ = 0;
};

inline Int16::Int16(Int32 x) : v_(static_cast<std::int16_t>(detail::checkInteger(static_cast<std::int32_t>(x), -32768, 32767))) {}

// 32-bit real with double arithmetic: an expression of Reals is a double, and
// only the store rounds it to float.  A store that cannot be represented
// (overflow, division by zero, the root of a negative) is a LimitError: an
// infinity carried on would end as a meaningless number in a list or a box.
class Real {
public:
    constexpr Real() = default;
    template <typename T>
        requires(std::is_arithmetic_v<T> && !std::same_as<T, bool>)
    Real(T x) : v_(store(static_cast<double>(x))) {}
    Real(Int16 x) : v_(static_cast<float>(static_cast<int>(x))) {}
    Real(Int32 x) : v_(static_cast<float>(static_cast<std::int32_t>(x))) {}

    constexpr operator double() const { return v_; }
    constexpr float raw() const { return v_; }

    template <typename T> Real& operator+=(T x) { v_ = store(static_cast<double>(v_) + x); return *this; }
    template <typename T> Real& operator-=(T x) { v_ = store(static_cast<double>(v_) - x); return *this; }
    template <typename T> Real& operator*=(T x) { v_ = store(static_cast<double>(v_) * x); return *this; }
    template <typename T> Real& operator/=(T x) { v_ = store(static_cast<double>(v_) / x); return *this; }

private:
    static float store(double d) {
        const float f = static_cast<float>(d);
        if (!std::isfinite(f)) throw LimitError("Overflow");
        return f;
    }
    float v_ = 0.0f;
};

inline Int16::Int16(Real r) : v_(static_cast<std::int16_t>(detail::roundToInteger(static_cast<double>(r), -32768, 32767))) {}
inline Int32::Int32(Real r) : v_(static_cast<std::int32_t>(detail::roundToInteger(static_cast<double>(r), INT32_MIN, INT32_MAX))) {}

// Rounds a double to 32 bits for a comparison without storing it.
inline double asReal(double d) { return static_cast<double>(static_cast<float>(d)); }

// Floor, kept as a double; the caller stores it into an integer kind where it needs one.
inline double floorOf(double x) { return std::floor(x); }

// Integer quotient and remainder: operands first made integers half to even;
// quotient truncated toward zero, remainder with the sign of the dividend.
long long intQuotient(double a, double b);
long long intRemainder(double a, double b);

}  // namespace qx

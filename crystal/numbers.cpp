#include "crystal/numbers.h"

namespace qx {

namespace {
long long asInteger(double x) { return detail::roundToInteger(x, INT32_MIN, INT32_MAX); }
}  // namespace

long long intQuotient(double a, double b) {
    const long long d = asInteger(b);
    if (d == 0) throw LimitError("Division by zero");
    return asInteger(a) / d;  // C++ truncates toward zero
}

long long intRemainder(double a, double b) {
    const long long d = asInteger(b);
    if (d == 0) throw LimitError("Division by zero");
    return asInteger(a) % d;  // sign of the dividend
}

}  // namespace qx

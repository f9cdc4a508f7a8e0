#include "kikuchi/band_sort.h"

#include <limits>
#include <utility>

namespace qx {

double bandSortKey(const Reflection& r) { return asReal(static_cast<double>(r.s) * static_cast<double>(r.i)); }

namespace {

constexpr double kNone = std::numeric_limits<double>::infinity();
constexpr double kStartMinimum = 10000.0;

// Minimum over positions, with the leftmost position at or below a bound and
// the rightmost one strictly below a bound, each found from the root.
class MinTree {
public:
    explicit MinTree(std::size_t n) {
        while (size_ < n) size_ *= 2;
        node_.assign(2 * size_, kNone);
    }
    void set(std::size_t p, double x) {
        std::size_t i = p + size_;
        node_[i] = x;
        for (i /= 2; i >= 1; i /= 2) node_[i] = std::min(node_[2 * i], node_[2 * i + 1]);
    }
    void build() {
        for (std::size_t i = size_ - 1; i >= 1; --i) node_[i] = std::min(node_[2 * i], node_[2 * i + 1]);
    }
    double& leaf(std::size_t p) { return node_[p + size_]; }
    double min() const { return node_[1]; }
    std::size_t leftmostAtMost(double bound) const {
        std::size_t i = 1;
        while (i < size_) i = node_[2 * i] <= bound ? 2 * i : 2 * i + 1;
        return i - size_;
    }
    // Only when min() < bound.
    std::size_t rightmostBelow(double bound) const {
        std::size_t i = 1;
        while (i < size_) i = node_[2 * i + 1] < bound ? 2 * i + 1 : 2 * i;
        return i - size_;
    }

private:
    std::size_t size_ = 1;
    std::vector<double> node_;
};

}  // namespace

// Pass p of the slow sort keeps its running minimum above the smallest
// rounded key R of the rows still unsorted until it meets the first row f
// whose key rounds to R; from there on it takes exactly the rows whose key is
// below R.  So the row it exchanges is the last row with a key below R, or f
// when there is none, and two trees over the positions (rounded keys, keys)
// find both in logarithmic time.
void sortBandRows(std::vector<Reflection>& rows, Int32 nref) {
    const long long n = nref;
    if (n < 0 || (n > 0 && static_cast<std::size_t>(n) >= rows.size()))
        throw LimitError("The reflection list holds fewer rows than its count");
    if (n <= 1) return;
    const auto count = static_cast<std::size_t>(n);
    MinTree rounded(count), keys(count);
    const auto roundedKey = [](double key) -> double {
        if (!(key < kStartMinimum)) return kNone;  // never taken
        return static_cast<int>(Int16(key));      // the 16-bit running minimum; overflow is a LimitError
    };
    for (std::size_t p = 0; p < count; ++p) {
        const double key = bandSortKey(rows[p + 1]);
        keys.leaf(p) = key;
        rounded.leaf(p) = roundedKey(key);
    }
    keys.build();
    rounded.build();

    for (std::size_t p = 0; p + 1 < count; ++p) {
        const double R = rounded.min();
        if (R != kNone) {
            std::size_t chosen = rounded.leftmostAtMost(R);
            if (keys.min() < R) chosen = keys.rightmostBelow(R);
            if (chosen != p) {
                std::swap(rows[p + 1], rows[chosen + 1]);
                const double key = keys.leaf(p), r = rounded.leaf(p);
                keys.set(chosen, key);
                rounded.set(chosen, r);
            }
        }
        keys.set(p, kNone);
        rounded.set(p, kNone);
    }
}

}  // namespace qx

#include "crystal/selection_order.h"

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <stdexcept>
#include <utility>

namespace qx {

namespace {

// An unsigned key that orders as the doubles compare (-0 and +0 alike).
std::uint64_t orderKey(double d) {
    if (d == 0) d = 0;
    const auto u = std::bit_cast<std::uint64_t>(d);
    return (u >> 63) ? ~u : u | (std::uint64_t{1} << 63);
}

// The eligible elements by increasing rank, equal ranks by increasing index:
// a stable radix sort, byte by byte from the lowest, skipping bytes that all
// keys share (ranks made from 32-bit values leave the low bytes zero).
std::vector<std::int32_t> byIncreasingRank(const std::vector<double>& rank, const std::vector<bool>& eligible) {
    struct Item {
        std::uint64_t key;
        std::int32_t element;
    };
    std::vector<Item> items, spare;
    items.reserve(rank.size());
    for (std::size_t i = 0; i < rank.size(); ++i)
        if (eligible[i]) items.push_back({orderKey(rank[i]), static_cast<std::int32_t>(i)});
    std::array<std::array<std::size_t, 256>, 8> counts{};
    for (const Item& it : items)
        for (int b = 0; b < 8; ++b) ++counts[b][(it.key >> (8 * b)) & 0xff];
    spare.resize(items.size());
    for (int b = 0; b < 8; ++b) {
        const auto& count = counts[b];
        if (std::find(count.begin(), count.end(), items.size()) != count.end()) continue;  // one value only
        std::array<std::size_t, 256> start{};
        for (int v = 1; v < 256; ++v) start[v] = start[v - 1] + count[v - 1];
        for (const Item& it : items) spare[start[(it.key >> (8 * b)) & 0xff]++] = it;
        items.swap(spare);
    }
    std::vector<std::int32_t> out(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) out[i] = items[i].element;
    return out;
}

}  // namespace

// The passes pick the eligible elements in increasing rank, so the slow sort
// is replayed one group of equal rank at a time.  Within a group the pick is
// the member standing at the smallest position; an exchange only moves the
// element that stood at the pass position, so a heap of member positions
// (with stale entries skipped) follows the group exactly.
std::vector<std::int32_t> selectionSortArrangement(const std::vector<double>& rank,
                                                   const std::vector<bool>& eligible) {
    const auto n = static_cast<std::int32_t>(rank.size());
    if (eligible.size() != rank.size()) throw std::invalid_argument("selectionSortArrangement: size mismatch");
    std::vector<std::int32_t> at(n), pos(n);
    for (std::int32_t i = 0; i < n; ++i) at[i] = pos[i] = i;

    const std::vector<std::int32_t> byRank = byIncreasingRank(rank, eligible);

    using Entry = std::pair<std::int32_t, std::int32_t>;  // position, element
    std::vector<Entry> heap;
    const auto later = std::greater<Entry>();  // a min-heap of positions
    std::int32_t p = 0;  // the pass position
    for (std::size_t g = 0; g < byRank.size() && p + 1 < n;) {
        const double groupRank = rank[byRank[g]];
        std::size_t end = g;
        heap.clear();
        while (end < byRank.size() && rank[byRank[end]] == groupRank) {
            heap.emplace_back(pos[byRank[end]], byRank[end]);
            ++end;
        }
        std::make_heap(heap.begin(), heap.end(), later);
        while (!heap.empty() && p + 1 < n) {
            std::pop_heap(heap.begin(), heap.end(), later);
            const auto [q, chosen] = heap.back();
            heap.pop_back();
            if (pos[chosen] != q) continue;  // moved since this entry was made
            if (q != p) {
                const std::int32_t displaced = at[p];
                at[p] = chosen;
                pos[chosen] = p;
                at[q] = displaced;
                pos[displaced] = q;
                if (eligible[displaced] && rank[displaced] == groupRank) {
                    heap.emplace_back(q, displaced);
                    std::push_heap(heap.begin(), heap.end(), later);
                }
            }
            ++p;
        }
        g = end;
    }
    return at;
}

void applyArrangement(std::vector<Reflection>& rows, std::size_t first,
                      const std::vector<std::int32_t>& arrangement) {
    std::vector<Reflection> moved;
    moved.reserve(arrangement.size());
    for (const std::int32_t from : arrangement) moved.push_back(rows[first + static_cast<std::size_t>(from)]);
    std::copy(moved.begin(), moved.end(), rows.begin() + static_cast<std::ptrdiff_t>(first));
}

}  // namespace qx

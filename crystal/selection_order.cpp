#include "crystal/selection_order.h"

#include <queue>
#include <stdexcept>
#include <tuple>

namespace qx {

std::vector<std::int32_t> selectionSortArrangement(const std::vector<double>& rank,
                                                   const std::vector<bool>& eligible) {
    const auto n = static_cast<std::int32_t>(rank.size());
    if (eligible.size() != rank.size()) throw std::invalid_argument("selectionSortArrangement: size mismatch");
    std::vector<std::int32_t> at(n), pos(n);
    for (std::int32_t i = 0; i < n; ++i) at[i] = pos[i] = i;

    // Candidates by (rank, position); an entry whose element has since moved
    // is stale and skipped when it surfaces.
    using Entry = std::tuple<double, std::int32_t, std::int32_t>;  // rank, position, element
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> heap;
    {
        std::vector<Entry> initial;
        initial.reserve(n);
        for (std::int32_t i = 0; i < n; ++i)
            if (eligible[i]) initial.emplace_back(rank[i], i, i);
        heap = decltype(heap)(std::greater<Entry>(), std::move(initial));
    }

    for (std::int32_t p = 0; p + 1 < n; ++p) {
        while (!heap.empty() && pos[std::get<2>(heap.top())] != std::get<1>(heap.top())) heap.pop();
        if (heap.empty()) break;  // nothing eligible is left: nothing moves any more
        const auto [r, q, chosen] = heap.top();
        heap.pop();
        if (q == p) continue;
        const std::int32_t displaced = at[p];
        at[p] = chosen;
        pos[chosen] = p;
        at[q] = displaced;
        pos[displaced] = q;
        if (eligible[displaced]) heap.emplace(rank[displaced], q, displaced);
    }
    return at;
}

void applyArrangement(std::vector<Reflection>& rows, std::size_t first,
                      const std::vector<std::int32_t>& arrangement) {
    std::vector<Reflection> moved;
    moved.reserve(arrangement.size());
    for (const std::int32_t from : arrangement) moved.push_back(rows[first + static_cast<std::size_t>(from)]);
    for (std::size_t p = 0; p < moved.size(); ++p) rows[first + p] = moved[p];
}

}  // namespace qx

#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "crystal/numbers.h"
#include "kikuchi/band_sort.h"
#include "tests/kikuchi/kikuchi_fixtures.h"

namespace qx {
namespace {

using test::reflection;
using test::tableOf;

// The redraw's selection sort as the program runs it, pass by pass: a 16-bit
// running minimum from 10000, strict comparisons, the last row taken wins.
void literalBandSort(std::vector<Reflection>& rows, long long nref) {
    for (long long i = 1; i != nref; ++i) {
        const long long bound = nref;
        Int16 minimum = 10000;
        long long taken = 0;
        for (long long j = i; j <= bound; ++j) {
            const Real key = static_cast<double>(rows[j].s) * static_cast<double>(rows[j].i);
            if (key < minimum) {
                minimum = Int16(key);
                taken = j;
            }
        }
        if (taken != 0) std::swap(rows[i], rows[taken]);
    }
}

// Rows whose key s·I (with s = 1) is the given value; h numbers the rows.
std::vector<Reflection> rowsWithKeys(const std::vector<double>& keys) {
    std::vector<Reflection> rows;
    for (std::size_t j = 0; j < keys.size(); ++j) rows.push_back(reflection(static_cast<int>(j) + 1, 0, 0, 1, keys[j]));
    return rows;
}

std::vector<int> orderAfter(void (*sort)(std::vector<Reflection>&, long long), const std::vector<double>& keys) {
    ReflectionTable t = tableOf(rowsWithKeys(keys));
    sort(t.rows, static_cast<long long>(keys.size()));
    std::vector<int> order;
    for (std::size_t j = 1; j < t.rows.size(); ++j) order.push_back(t.rows[j].h);
    return order;
}

void fastSort(std::vector<Reflection>& rows, long long nref) { sortBandRows(rows, Int32(nref)); }

TEST(BandSort, RoundedMinimumCases) {
    struct Case {
        const char* what;
        std::vector<double> keys;
        std::vector<int> order;  // the original row numbers after the sort
    };
    const std::vector<Case> cases = {
        // 4.6 is taken (minimum 5), then 4.8 < 5 is taken too: the larger key goes first.
        {"4.6 then 4.8", {4.6, 4.8}, {2, 1}},
        // 5.3 is taken (minimum 5); 5.1 is not below 5, so 5.3 stays first.
        {"5.3 then 5.1", {5.3, 5.1}, {1, 2}},
        // 4.9 rounds below 5.3's minimum of 5 and is still taken.
        {"5.3 then 4.9", {5.3, 4.9}, {2, 1}},
        // Keys of 10000 and more are never taken and stay where the exchanges leave them.
        {"10000 and more", {10000, 3, 20000, 1}, {4, 2, 3, 1}},
        {"all at 10000 or more", {10000, 12000, 10001}, {1, 2, 3}},
        // 2.5 rounds to 2 (half to even): a later 2.4 is not below 2.
        {"half to even", {2.5, 2.4}, {1, 2}},
        // 9999.6 is taken and sets the minimum to 10000, which blocks nothing further below it.
        {"just below 10000", {9999.6, 9999.7}, {2, 1}},
        {"one row", {7}, {1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(orderAfter(literalBandSort, c.keys), c.order) << c.what << " (literal)";
        EXPECT_EQ(orderAfter(fastSort, c.keys), c.order) << c.what;
    }
}

// Keys drawn to stress the rounded minimum: equal keys, keys a hair apart,
// keys at and around halves, keys of 10000 and more, and zeros.
double trickyKey(std::mt19937& gen, int spread) {
    const int kind = std::uniform_int_distribution<int>(0, 5)(gen);
    const double base = std::uniform_int_distribution<int>(0, spread)(gen);
    switch (kind) {
        case 0: return base;
        case 1: return base + 0.5;
        case 2: return base + 0.5 + (std::uniform_int_distribution<int>(0, 1)(gen) ? 1e-3 : -1e-3);
        case 3: return base + std::uniform_real_distribution<double>(0, 1)(gen);
        case 4: return 10000 + std::uniform_int_distribution<int>(0, 2)(gen) * 0.5 - 0.5;  // 9999.5, 10000, 10000.5
        default: return 0;
    }
}

TEST(BandSort, MatchesTheLiteralSortOnRandomLists) {
    std::mt19937 gen(20261214);
    for (int trial = 0; trial < 4000; ++trial) {
        const int n = std::uniform_int_distribution<int>(1, 80)(gen);
        const int spread = std::uniform_int_distribution<int>(0, 8)(gen);
        std::vector<Reflection> rows;
        for (int j = 0; j < n; ++j) {
            // s·I formed from two factors, so the 32-bit rounding of the product counts.
            const double s = std::uniform_real_distribution<double>(0.05, 2.0)(gen);
            rows.push_back(reflection(j + 1, trial % 7, j % 5, s, trickyKey(gen, spread) / s));
        }
        ReflectionTable slow = tableOf(rows), fast = tableOf(rows);
        literalBandSort(slow.rows, n);
        sortBandRows(fast.rows, n);
        for (int j = 1; j <= n; ++j) ASSERT_EQ(fast.rows[j].h, slow.rows[j].h) << "trial " << trial << " row " << j;
    }
}

TEST(BandSort, MatchesTheLiteralSortOnWholeReflectionLists) {
    for (const double dmin : {0.5, 0.35}) {
        test::CrystalList si = test::silicon(dmin);
        ASSERT_GT(si.model.Nref, 100);
        ReflectionTable slow = si.table, fast = si.table;
        literalBandSort(slow.rows, si.model.Nref);
        sortBandRows(fast.rows, si.model.Nref);
        for (long long j = 0; j <= si.model.Nref; ++j) {
            ASSERT_EQ(fast.rows[j].h, slow.rows[j].h) << "dmin " << dmin << " row " << j;
            ASSERT_EQ(fast.rows[j].k, slow.rows[j].k) << "row " << j;
            ASSERT_EQ(fast.rows[j].l, slow.rows[j].l) << "row " << j;
            ASSERT_EQ(fast.rows[j].s.raw(), slow.rows[j].s.raw()) << "row " << j;
        }
    }
}

TEST(BandSort, MovesWholeRowsAndLeavesTheRestAlone) {
    ReflectionTable t = tableOf({reflection(1, 2, 3, 2, 4), reflection(4, 5, 6, 1, 1), reflection(7, 8, 9, 3, 9)});
    Reflection second = t.rows[2];
    second.a = 11;
    second.tt = 22;
    t.rows[2] = second;
    sortBandRows(t.rows, 2);  // only rows 1 and 2 take part
    EXPECT_EQ(t.rows[1].h, 4);
    EXPECT_EQ(t.rows[1].l, 6);
    EXPECT_EQ(t.rows[1].a.raw(), 11.0f);
    EXPECT_EQ(t.rows[1].tt.raw(), 22.0f);
    EXPECT_EQ(t.rows[2].h, 1);
    EXPECT_EQ(t.rows[3].h, 7);
}

TEST(BandSort, RefusesACountPastTheTable) {
    ReflectionTable t = tableOf({reflection(1, 0, 0, 1, 5), reflection(2, 0, 0, 1, 3)});
    EXPECT_THROW(sortBandRows(t.rows, 3), LimitError);
    EXPECT_EQ(t.rows[1].h, 1);  // nothing moved
}

}  // namespace
}  // namespace qx

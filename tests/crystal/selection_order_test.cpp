/*
 * Checks selectionSortArrangement against a literal selection sort, using random ranks with heavy
 * ties, signed and extreme ranks, and entries marked ineligible. It also checks applyArrangement,
 * which reorders rows after a scratch row. Both arrangements list original positions in their new
 * order.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <random>
#include <vector>

#include "crystal/selection_order.h"

namespace qx {
namespace {

// The slow sort exactly as the list builders describe it: per pass, the
// smallest eligible rank (earliest position on ties) is exchanged to the front.
std::vector<std::int32_t> literalSelectionSort(const std::vector<double>& rank, const std::vector<bool>& eligible) {
    std::vector<std::int32_t> at(rank.size());
    for (std::size_t i = 0; i < at.size(); ++i) at[i] = static_cast<std::int32_t>(i);
    // Each pass finds the smallest eligible rank from position p on, keeping the earliest on ties,
    // and swaps it to p. If no eligible entry is found, best stays p and the swap does nothing.
    for (std::size_t p = 0; p + 1 < at.size(); ++p) {
        std::size_t best = p;
        bool found = false;
        for (std::size_t r = p; r < at.size(); ++r) {
            if (!eligible[at[r]]) continue;
            if (!found || rank[at[r]] < rank[at[best]]) {
                best = r;
                found = true;
            }
        }
        std::swap(at[p], at[best]);
    }
    return at;
}

TEST(SelectionSortArrangement, MatchesTheLiteralSortOnListsWithManyTies) {
    std::mt19937 gen(20261214);
    for (int trial = 0; trial < 5000; ++trial) {
        // Lengths include 0, and at most six distinct ranks force many ties.
        const int n = std::uniform_int_distribution<int>(0, 60)(gen);
        const int distinct = std::uniform_int_distribution<int>(1, 6)(gen);
        const bool someIneligible = trial % 3 == 0;
        std::vector<double> rank(n);
        std::vector<bool> eligible(n, true);
        for (int i = 0; i < n; ++i) {
            // Ranks are multiples of 0.25, so they are exact in binary and ties are true ties.
            rank[i] = std::uniform_int_distribution<int>(0, distinct - 1)(gen) * 0.25;
            // On every third trial, about a quarter of the entries are made ineligible.
            if (someIneligible) eligible[i] = std::uniform_int_distribution<int>(0, 3)(gen) != 0;
        }
        ASSERT_EQ(selectionSortArrangement(rank, eligible), literalSelectionSort(rank, eligible))
            << "trial " << trial << " n " << n;
    }
}

// Negative ranks (the strongest-first orders rank by -s·I), both zeros, which
// compare equal, and magnitudes far apart.
TEST(SelectionSortArrangement, MatchesTheLiteralSortOnSignedRanks) {
    // -0.0 and 0.0 compare equal under <, so the earlier of the two must win.
    const double values[] = {-1e30, -2.5e6, -3.5, -1e-300, -0.0, 0.0, 1e-300, 0.25, 7, 4.5e15, 1e300};
    std::mt19937 gen(77);
    std::uniform_int_distribution<int> pick(0, std::size(values) - 1);
    for (int trial = 0; trial < 2000; ++trial) {
        const int n = std::uniform_int_distribution<int>(0, 80)(gen);
        std::vector<double> rank(n);
        std::vector<bool> eligible(n, true);
        for (int i = 0; i < n; ++i) rank[i] = values[pick(gen)];
        ASSERT_EQ(selectionSortArrangement(rank, eligible), literalSelectionSort(rank, eligible)) << "trial " << trial;
    }
}

TEST(SelectionSortArrangement, ExchangesReorderEqualKeys) {
    // Keys 2, 1, 2, 1: pass 1 takes the first 1 and sends the first 2 to
    // position 2, behind the second 2, so the two 2s end up swapped.
    const std::vector<double> rank = {2, 1, 2, 1};
    const std::vector<bool> eligible(4, true);
    EXPECT_EQ(selectionSortArrangement(rank, eligible), (std::vector<std::int32_t>{1, 3, 2, 0}));
}

TEST(SelectionSortArrangement, IneligibleTailStaysPut) {
    const std::vector<double> rank = {5, 0, 3, 0};
    const std::vector<bool> eligible = {false, true, false, true};
    // Pass 1 takes position 1, the first eligible 0. Pass 2 skips the ineligible 0 and 2 and moves
    // 3 forward. Pass 3 finds nothing eligible, so positions 2 and 0 stay put.
    EXPECT_EQ(selectionSortArrangement(rank, eligible), (std::vector<std::int32_t>{1, 3, 2, 0}));
    EXPECT_EQ(selectionSortArrangement({}, {}), std::vector<std::int32_t>{});
}

TEST(ApplyArrangement, MovesWholeRowsAfterTheScratchRow) {
    std::vector<Reflection> rows(4);
    for (int i = 0; i < 4; ++i) {
        rows[i].h = i;
        rows[i].s = i * 0.5;
        rows[i].a = i * 10;
        rows[i].tt = i * 3;
    }
    // The arrangement counts from row 1. New row 1 is old row 1+2 = 3, then old rows 1 and 2,
    // while row 0 is left alone.
    applyArrangement(rows, 1, {2, 0, 1});
    const int expectedH[] = {0, 3, 1, 2};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<int>(rows[i].h), expectedH[i]);
        EXPECT_EQ(static_cast<double>(rows[i].a), expectedH[i] * 10.0);
        EXPECT_EQ(static_cast<double>(rows[i].tt), expectedH[i] * 3.0);
    }
}

}  // namespace
}  // namespace qx

/*
 * Tests buildTripletTables. It first sorts the reflection list strongest-first by the key s·I. It
 * then picks how many leading rows to use: the typed count, capped at the list, and extended over
 * rows whose intensity nearly equals the last one taken. Next it fills tables of N³ triples with
 * each member's indices, s and I, and the folded angles between successive members. The helpers
 * give each row a, b and tt derived from its indices and intensity, so the tests can tell that
 * whole rows moved. A slow selection sort gives the expected order. Other tests cover refusal past
 * 200 reflections, which leaves the list untouched, and the source record that ties the tables to
 * the list, the cell and the count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "crystal/cell_calc.h"
#include "crystal/metric.h"
#include "analysis/triplet_table.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::cellModel;

// a encodes h, k and l, b is its negative and tt copies the intensity. expectWholeRow checks these
// after sorting, which shows that no fields were mixed between rows.
Reflection row(int h, int k, int l, double s, double i) {
    Reflection r = test::reflection(h, k, l, s, i);
    r.a = h * 100 + k * 10 + l;  // A, B and 2-theta tell whether whole rows moved
    r.b = -r.a;
    r.tt = i;
    return r;
}

// Row 0 stays unused and the given rows start at index 1. The spare rows after them are default
// rows, and bandHkl gets one slot per row.
ReflectionTable tableOf(const std::vector<Reflection>& rows, std::size_t spare = 3) {
    ReflectionTable t;
    t.rows.resize(rows.size() + 1 + spare);
    t.bandHkl.resize(t.rows.size());
    std::copy(rows.begin(), rows.end(), t.rows.begin() + 1);
    return t;
}

void expectWholeRow(const Reflection& r) {
    EXPECT_EQ(static_cast<double>(r.a), r.h * 100 + r.k * 10 + r.l);
    EXPECT_EQ(static_cast<double>(r.b), -static_cast<double>(r.a));
    EXPECT_EQ(r.tt.raw(), r.i.raw());
}

const CrystalModel kCubic = cellModel(4, 4, 4, 90, 90, 90);

// n rows of distinct indices of the cubic cell with strictly falling key s·I
// (sorted already) and falling intensity.
std::vector<Reflection> fallingRows(int n) {
    std::vector<Reflection> rows;
    for (int r = 1; r <= n; ++r) {
        const int h = r % 7 + 1, k = r / 7, l = r % 3;
        const double s = 0.5 * static_cast<double>(reciprocalLength(kCubic, h, k, l));
        rows.push_back(row(h, k, l, s, (1000.0 / r + 10) / s * (1 + 1.0 / r)));
    }
    return rows;
}

TEST(TripletTable, FewerThanThreeReflectionsChangeNothing) {
    ReflectionTable t = tableOf({row(1, 0, 0, 0.1, 1), row(1, 1, 0, 0.2, 5)});
    const TripletTableResult r = buildTripletTables(50, t, 2, kCubic);
    EXPECT_FALSE(r.ran);
    EXPECT_EQ(t.rows[1].h, 1);
    EXPECT_EQ(t.rows[1].k, 0);
    EXPECT_TRUE(r.tables.Sol.empty());
}

TEST(TripletTable, CountAboveTheListIsClamped) {
    ReflectionTable t = tableOf(fallingRows(37));
    // The count of 80 exceeds the 37 rows and is capped to 37. This gives T = 37³ = 50653, and the
    // tables have room for T + 1 entries because entry 0 is unused.
    const TripletTableResult r = buildTripletTables(80, t, 37, kCubic);
    ASSERT_TRUE(r.ran);
    EXPECT_EQ(static_cast<double>(r.nhkl3), 37);
    ASSERT_TRUE(r.clampedCountText);
    EXPECT_EQ(*r.clampedCountText, "37");
    EXPECT_EQ(static_cast<double>(r.nhkl3new), 37);
    EXPECT_EQ(r.n, 37);
    EXPECT_EQ(r.tables.T, 50653);
    EXPECT_EQ(r.tables.Sol.size(), 9u * 50654);
    EXPECT_EQ(r.tables.SolVal.size(), 3u * 50654);
    EXPECT_EQ(r.countText, " 37");
}

struct ExtensionCase {
    double row51;
    double expected;
};

class NearEqualExtension : public testing::TestWithParam<ExtensionCase> {};

TEST_P(NearEqualExtension, UsesTheIntensityAlone) {
    std::vector<Reflection> rows;
    // All rows share s = 0.1, so the key order is the intensity order. Rows 1 to 49 run from 999
    // down to 951, row 50 has 100 and rows 52 to 60 have 18 down to 10.
    for (int r = 1; r <= 49; ++r) rows.push_back(row(r, 1, 0, 0.1, 1000 - r));
    rows.push_back(row(50, 1, 0, 0.1, 100));
    // With 99.95 the count of 50 extends to 51, because row 51 nearly equals row 50's 100. With
    // 99.9 it stays at 50.
    rows.push_back(row(51, 1, 0, 0.1, GetParam().row51));
    for (int r = 52; r <= 60; ++r) rows.push_back(row(r, 1, 0, 0.1, 70 - r));
    std::reverse(rows.begin(), rows.end());  // the sort has to bring them back
    ReflectionTable t = tableOf(rows);
    const TripletTableResult r = buildTripletTables(50, t, 60, kCubic);
    EXPECT_FALSE(r.clampedCountText);
    EXPECT_EQ(static_cast<double>(r.nhkl3new), GetParam().expected);
    EXPECT_EQ(t.rows[50].h, 50);
    EXPECT_EQ(t.rows[51].h, 51);
    EXPECT_EQ(r.countText, GetParam().expected == 51 ? " 51" : " 50");
}

INSTANTIATE_TEST_SUITE_P(Rows, NearEqualExtension,
                         testing::Values(ExtensionCase{99.95, 51}, ExtensionCase{99.9, 50}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TripletTable, LaterRowOfSmallerKeyButLargerIntensityJoins) {
    // Sorted keys 9, 8, 7, 6; row 3 has the larger intensity of rows 2 and 3.
    ReflectionTable t = tableOf({row(1, 0, 0, 1, 9), row(1, 1, 0, 1, 8), row(1, 1, 1, 0.5, 14), row(2, 0, 0, 1, 6)});
    const TripletTableResult r = buildTripletTables(2, t, 4, kCubic);
    EXPECT_EQ(static_cast<double>(r.nhkl3new), 3);
    EXPECT_EQ(r.n, 3);
}

TEST(TripletTable, StrongestFirstSortKeepsTheExchangeOrder) {
    // Keys 5, 9, 9 (rows A, B, C) become B, C, A.
    ReflectionTable t = tableOf({row(1, 0, 0, 1, 5), row(2, 0, 0, 1, 9), row(3, 0, 0, 1, 9)});
    buildTripletTables(3, t, 3, kCubic);
    EXPECT_EQ(t.rows[1].h, 2);
    EXPECT_EQ(t.rows[2].h, 3);
    EXPECT_EQ(t.rows[3].h, 1);
    for (int n = 1; n <= 3; ++n) expectWholeRow(t.rows[n]);
}

// The strongest-first pass as the analysis describes it, written out the
// slow way: best key starts at 0, a strictly greater key wins, then exchange.
std::vector<Reflection> slowStrongestFirst(std::vector<Reflection> rows) {
    for (std::size_t p = 0; p + 1 < rows.size(); ++p) {
        std::size_t best = p;
        // Starting at 0 means a row with key 0 is never chosen. Such a row moves only when a
        // positive row is swapped into its place.
        double bestKey = 0;
        for (std::size_t r = p; r < rows.size(); ++r) {
            const Real key = rows[r].s * rows[r].i;
            if (key > bestKey) {
                bestKey = key;
                best = r;
            }
        }
        // The swap exchanges the chosen row with the row at position p. A plain shift would leave
        // the rows behind in a different order.
        std::swap(rows[p], rows[best]);
    }
    return rows;
}

TEST(TripletTable, SortMatchesTheSlowSortWithManyTiesAndZeroKeys) {
    std::mt19937 gen(5101);
    for (int trial = 0; trial < 300; ++trial) {
        const int nref = std::uniform_int_distribution<int>(3, 70)(gen);
        std::vector<Reflection> rows;
        for (int r = 1; r <= nref; ++r) {
            // Few distinct s and I values: many equal keys, some of them 0.
            const double s = std::uniform_int_distribution<int>(0, 3)(gen) * 0.25;
            const double i = std::uniform_int_distribution<int>(0, 3)(gen) * 2.0;
            rows.push_back(row(r % 9 + 1, r / 9, 0, s, i));
            rows.back().a = r;  // tells the rows apart
        }
        const std::vector<Reflection> expected = slowStrongestFirst(rows);
        ReflectionTable t = tableOf(rows);
        buildTripletTables(3, t, nref, kCubic);
        for (int n = 1; n <= nref; ++n)
            ASSERT_EQ(t.rows[n].a.raw(), expected[n - 1].a.raw()) << "trial " << trial << " row " << n;
    }
}

TEST(TripletTable, KeysAreComparedAt32Bits) {
    // s·I of the second row is above 1 in double but rounds to 1 as a 32-bit
    // key: the keys tie and the earlier row stays first.
    const double s2 = 1 + std::ldexp(1.0, -23), i2 = 1 - std::ldexp(1.0, -24);
    ASSERT_GT(s2 * i2, 1.0);
    ASSERT_EQ(static_cast<float>(s2 * i2), 1.0f);
    ReflectionTable t = tableOf({row(1, 0, 0, 0.5, 1), row(1, 0, 0, 1, 1), row(1, 1, 0, s2, i2)});
    buildTripletTables(3, t, 3, kCubic);
    EXPECT_EQ(t.rows[1].s, 1.0);
    EXPECT_EQ(t.rows[2].s, s2);
    // Row 1's key of 0.5 is smallest, so it ends last.
    EXPECT_EQ(t.rows[3].s, 0.5);
}

TEST(TripletTable, RowsWithoutPositiveKeyStayBehind) {
    // The keys are 0, 3, 0 and 4. Pass 1 swaps row 4 to the front, giving 4, 2, 3, 1. Pass 2 keeps
    // 2, and pass 3 finds no positive key among the last two, which then stay as they are.
    ReflectionTable t = tableOf({row(1, 0, 0, 1, 0), row(2, 0, 0, 1, 3), row(3, 0, 0, 0, 9), row(4, 0, 0, 1, 4)});
    buildTripletTables(3, t, 4, kCubic);
    const int expected[] = {4, 2, 3, 1};
    for (int n = 1; n <= 4; ++n) {
        EXPECT_EQ(t.rows[n].h, expected[n - 1]) << n;
        expectWholeRow(t.rows[n]);
    }
}

TEST(TripletTable, EntriesFollowTheTripleOrder) {
    ReflectionTable t = tableOf(fallingRows(6));
    std::vector<int> seen;
    // The progress callback is reported once per first index i, from 0 through N, with N as the
    // maximum.
    const TripletTableResult r = buildTripletTables(6, t, 6, kCubic, [&](int value, int max) {
        EXPECT_EQ(max, 6);
        seen.push_back(value);
    });
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));  // 0 before the memory is taken
    const int n = 6;
    for (int i = 1; i <= n; ++i)
        for (int j = 1; j <= n; ++j)
            for (int k = 1; k <= n; ++k) {
                // Entries are numbered from 1 with k varying fastest. For N = 6, triple (1, 1, 1)
                // is entry 1 and (6, 6, 6) is entry 216.
                const long long e = (i - 1) * n * n + (j - 1) * n + k;
                const int three[] = {i, j, k};
                for (int m = 0; m < 3; ++m) {
                    const Reflection& src = t.rows[three[m]];
                    ASSERT_EQ(r.tables.sol(e, 3 * m), src.h);
                    ASSERT_EQ(r.tables.sol(e, 3 * m + 1), src.k);
                    ASSERT_EQ(r.tables.sol(e, 3 * m + 2), src.l);
                    ASSERT_EQ(r.tables.solS(e, m).raw(), src.s.raw());
                    ASSERT_EQ(r.tables.solI(e, m).raw(), src.i.raw());
                }
                // A pair of identical reflections gets angle 0 without computing it. The three
                // angles run round the triangle i→j, j→k and k→i.
                auto angle = [&](int a, int b) {
                    return a == b ? 0.0f : foldedPlaneAngle(kCubic, t.rows[a], t.rows[b]).raw();
                };
                ASSERT_EQ(r.tables.solVal(e, 0).raw(), angle(i, j));
                ASSERT_EQ(r.tables.solVal(e, 1).raw(), angle(j, k));
                ASSERT_EQ(r.tables.solVal(e, 2).raw(), angle(k, i));
            }
    EXPECT_EQ(r.tables.sol(0, 0), 0);  // entry 0 is never used
}

TEST(TripletTable, TripleWithARepeatedReflection) {
    ReflectionTable t = tableOf(fallingRows(6));
    const TripletTableResult r = buildTripletTables(6, t, 6, kCubic);
    // (2 − 1)·36 + (2 − 1)·6 + 5 = 47.
    const long long e = (2 - 1) * 36 + (2 - 1) * 6 + 5;  // triple (2, 2, 5)
    EXPECT_EQ(r.tables.solVal(e, 0), 0.0);
    EXPECT_EQ(r.tables.solVal(e, 1).raw(), foldedPlaneAngle(kCubic, t.rows[2], t.rows[5]).raw());
    EXPECT_EQ(r.tables.solVal(e, 2).raw(), foldedPlaneAngle(kCubic, t.rows[5], t.rows[2]).raw());
    EXPECT_GT(r.tables.solVal(e, 1), 0.0);
}

TEST(TripletTable, AnglesAreFoldedBelow90) {
    const CrystalModel hex = cellModel(3, 3, 5, 90, 90, 120);
    const Reflection a = row(1, 0, 0, 0.5 * static_cast<double>(reciprocalLength(hex, 1, 0, 0)), 1);
    const Reflection b = row(-1, 1, 0, 0.5 * static_cast<double>(reciprocalLength(hex, -1, 1, 0)), 1);
    // The normals meet at 120 degrees; the planes at 60.
    const Real c = reciprocalDot(hex, 1, 0, 0, -1, 1, 0) / (2.0 * a.s) / (2.0 * b.s);
    EXPECT_NEAR(static_cast<double>(ArcCos(c)), 120, 1e-3);
    EXPECT_NEAR(static_cast<double>(foldedPlaneAngle(hex, a, b)), 60, 1e-3);
}

TEST(TripletTable, ZeroLengthReflectionsFormNoTriple) {
    ReflectionTable t = tableOf({row(1, 0, 0, 0.1, 9), row(0, 0, 0, 0, 8), row(1, 1, 0, 0.2, 7)});
    // Row 2 has key 0: the sort leaves it behind, so it is the third of N = 3.
    const TripletTableResult r = buildTripletTables(3, t, 3, kCubic);
    ASSERT_EQ(t.rows[3].s, 0.0);
    EXPECT_EQ(r.tables.T, 27);
    EXPECT_EQ(r.tables.sol(8, 6), 1);  // the eighth triple is (2, 2, 2): h of row 2
    for (long long e = 9; e <= 27; ++e)
        for (int m = 0; m < 3; ++m) {
            EXPECT_EQ(r.tables.solS(e, m), 0.0);
            EXPECT_EQ(r.tables.sol(e, 3 * m), 0);
        }
}

TEST(TripletTable, CountBelowOneBuildsEmptyTables) {
    ReflectionTable t = tableOf({row(1, 0, 0, 1, 5), row(2, 0, 0, 1, 9), row(3, 0, 0, 1, 7)});
    // A count of 0 gives N = 0, so the tables hold only the unused entry 0 (9 indices). The rows
    // are still sorted, so row 2's key of 9 now leads.
    const TripletTableResult r = buildTripletTables(0, t, 3, kCubic);
    EXPECT_TRUE(r.ran);
    EXPECT_EQ(r.n, 0);
    EXPECT_EQ(r.tables.T, 0);
    EXPECT_EQ(r.tables.Sol.size(), 9u);
    EXPECT_EQ(r.countText, " 0");
    EXPECT_EQ(t.rows[1].h, 2);  // the list is still sorted
}

TEST(TripletTable, FractionalCountSizesTheTablesByTheTriplesWritten) {
    ReflectionTable t = tableOf(fallingRows(5));
    // 2.6 rounds to N = 3, so 27 triples are written. The count text keeps the typed 2.6.
    const TripletTableResult r = buildTripletTables(2.6, t, 5, kCubic);
    EXPECT_EQ(r.n, 3);
    EXPECT_EQ(r.tables.T, 27);
    EXPECT_EQ(r.countText, " 2.6");
}

TEST(TripletTable, TooManyReflectionsAreRefusedWithoutTouchingTheList) {
    std::vector<Reflection> rows = fallingRows(300);
    std::reverse(rows.begin(), rows.end());
    ReflectionTable t = tableOf(rows);
    // Asking for 250 reflections exceeds the bound of 200. The throw comes before the sort, since
    // the reversed rows keep their order.
    EXPECT_THROW(buildTripletTables(250, t, 300, kCubic), LimitError);
    for (std::size_t n = 0; n < rows.size(); ++n) EXPECT_EQ(t.rows[n + 1].h, rows[n].h);
    // The extension counts too: 200 asked, but near-equal rows would take it past the bound.
    std::vector<Reflection> flat;
    for (int r = 1; r <= 210; ++r) flat.push_back(row(r, 0, 0, 0.1, 100));
    ReflectionTable f = tableOf(flat);
    // The 210 equal intensities extend the count of 200 to all 210 rows, past the bound, so this
    // is refused too and the list stays unsorted.
    EXPECT_THROW(buildTripletTables(200, f, 210, kCubic), LimitError);
    for (int n = 1; n <= 210; ++n) EXPECT_EQ(f.rows[n].h, n);
}

// The refusal says what was typed and, when equal intensities extended it,
// the count it grew to.
TEST(TripletTable, TheRefusalNamesTheTypedAndTheExtendedCount) {
    std::vector<Reflection> flat;
    // Rows 1 to 204 share intensity 100 and rows 205 to 210 fall from 95 to 90. Asking for 200
    // therefore extends to 204, while asking for 205 has nothing equal to extend over.
    for (int r = 1; r <= 210; ++r) flat.push_back(row(r, 0, 0, 0.1, r <= 204 ? 100 : 300 - r));
    const struct {
        double typed;
        const char* says;
        const char* saysNot;
    } cases[] = {{200, "asks for 200, which reflections of equal intensity extend to 204", "were asked"},
                 {205, "asks for 205.", "extend"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        ReflectionTable f = tableOf(flat);
        try {
            buildTripletTables(c.typed, f, 210, kCubic);
            ADD_FAILURE() << "no refusal";
        } catch (const LimitError& e) {
            const std::string m = e.what();
            EXPECT_NE(m.find(c.says), std::string::npos) << m;
            EXPECT_EQ(m.find(c.saysNot), std::string::npos) << m;
            EXPECT_NE(m.find("at most 200"), std::string::npos) << m;
        }
    }
}

// The tables remember what they were built from; the list's order does not
// count (drawings reorder it), its rows, the cell and the count do.
TEST(TripletTable, TheSourceTellsAnotherCrystalOrCount) {
    ReflectionTable t = tableOf(fallingRows(10));
    const TripletTableResult r = buildTripletTables(5, t, 10, kCubic);
    ASSERT_TRUE(r.ran);
    // tripletSource takes the list, the row count, the cell and the typed count. Equality checks
    // all four against the recorded source.
    EXPECT_TRUE(r.tables.source == tripletSource(t, 10, kCubic, 5));
    ReflectionTable reordered = t;
    std::reverse(reordered.rows.begin() + 1, reordered.rows.begin() + 11);
    EXPECT_TRUE(r.tables.source == tripletSource(reordered, 10, kCubic, 5));

    ReflectionTable otherIntensity = t;
    otherIntensity.rows[4].i = otherIntensity.rows[4].i + 1;
    ReflectionTable otherPlane = t;
    otherPlane.rows[2].l = otherPlane.rows[2].l + 1;
    EXPECT_FALSE(r.tables.source == tripletSource(otherIntensity, 10, kCubic, 5));
    EXPECT_FALSE(r.tables.source == tripletSource(otherPlane, 10, kCubic, 5));
    EXPECT_FALSE(r.tables.source == tripletSource(t, 9, kCubic, 5));
    EXPECT_FALSE(r.tables.source == tripletSource(t, 10, cellModel(4, 4, 4.1, 90, 90, 90), 5));
    EXPECT_FALSE(r.tables.source == tripletSource(t, 10, kCubic, 6));
    // Tables never built match no list.
    EXPECT_FALSE(TripletTables{}.source == tripletSource(t, 10, kCubic, 5));
}

}  // namespace
}  // namespace qx

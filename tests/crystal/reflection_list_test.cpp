/*
 * Exercises buildReflectionList end to end on small hand-checked cells. The helpers build a cell
 * with a 1.542 wavelength, atoms and sites labelled after their element, and an input with the
 * negative h, k and l ranges open. Each test then reads back the result: table rows counted from 1
 * (row 0 is extra), formatted lines counted from 0, counts, flags and thrown LimitErrors. The last
 * test recomputes every row's A and B with StructureFactors::FCalc and compares them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "crystal/cell_calc.h"
#include "crystal/metric.h"
#include "crystal/reflection_list.h"
#include "crystal/structure_factor.h"
#include "crystal/structure_factor_list.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using Triple = std::array<int, 3>;

using test::it92Record;

// A cell with its metric, and the Cu K-alpha wavelength.
CrystalModel cellModel(double a, double b, double c, double alpha, double beta, double gamma) {
    CrystalModel m = test::cellModel(a, b, c, alpha, beta, gamma);
    // With 1.542, d = 4 gives sin θ = 1.542 / 8 = 0.19275, so 2θ = 22.227°, the value the line
    // checks below expect for (1 0 0).
    m.Rambda = 1.542;
    m.MMo = 1;
    return m;
}

// International Tables coefficients for the elements the tests use.
ScatteringTable smallTable() {
    // Only these three elements have records, so any other element name, including a lower-case
    // "fe", finds no scattering factor.
    return {it92Record("Na"), it92Record("Cl"), it92Record("Fe")};
}

// An atom named after its element.
CellAtom atom(const std::string& elem, double x, double y, double z, double occ = 1, double b = 0) {
    // The label is the element plus "1", e.g. "Fe1", which matches the site label from oneSite and
    // the "site Fe1" text in limit messages.
    return test::cellAtom(elem + "1", elem, x, y, z, occ, b);
}

// A single site at the origin with the helper's default occupancy and B.
AtomSites oneSite(const std::string& elem) { return {test::atomSite(elem + "1", elem, 0, 0, 0)}; }

// Opening all three negative ranges lists the whole sphere of indices, not one half. The default
// symbol is primitive, so no centring absences apply.
ReflectionListInput allMinus(double dmin, std::string symbol = "P m -3 m") {
    ReflectionListInput in;
    in.dmin = dmin;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = std::move(symbol);
    return in;
}

// Reads rows 1 to nref and skips row 0.
std::set<Triple> indicesOf(const ReflectionListResult& r) {
    std::set<Triple> out;
    for (int n = 1; n <= r.nref; ++n) out.insert({r.table.rows[n].h, r.table.rows[n].k, r.table.rows[n].l});
    return out;
}

// Returns 0 when the triple is absent. Listed rows start at 1, so callers can test for 0 with
// ASSERT_GT.
int rowOf(const ReflectionListResult& r, Triple t) {
    for (int n = 1; n <= r.nref; ++n)
        if (r.table.rows[n].h == t[0] && r.table.rows[n].k == t[1] && r.table.rows[n].l == t[2]) return n;
    return 0;
}

TEST(ReflectionList, ExampleLineOfACubicCell) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(1.0);
    const UnitCellAtoms cell = {atom("Fe", 0, 0, 0)};
    const ReflectionListResult r = buildReflectionList(in, m, oneSite("Fe"), cell, {}, smallTable());
    const int n = rowOf(r, {1, 0, 0});
    ASSERT_GT(n, 0);
    // Lines are counted from 0 and rows from 1, hence n - 1.
    const std::string& line = r.lines[n - 1];
    // Columns 0 to 36 hold the indices, s = 1/(2d) = 0.125, d = 4 and 2θ. Columns 37 to 60 hold
    // three structure-factor columns, and the intensity starts at column 61.
    EXPECT_EQ(line.substr(0, 37), "   1   0   0   0.125   4.0000  22.227");
    // The lone Fe at the origin gives B = 0, and the third column equals A.
    EXPECT_EQ(line.substr(37, 24), "   22.75    0.00   22.75");
    ASSERT_EQ(line.size(), 72u);
    // Lorentz-polarisation and F²/V² by hand: 643.55.
    EXPECT_NEAR(std::stod(line.substr(61)), 643.55, 0.01);
    EXPECT_NEAR(static_cast<double>(r.table.rows[n].i), 643.55, 0.01);
    EXPECT_NEAR(static_cast<double>(r.table.rows[n].tt), 22.2266, 1e-3);
    EXPECT_EQ(r.lines.size(), static_cast<std::size_t>(static_cast<int>(r.nref)));
    // countText is the decimal form of nref.
    EXPECT_EQ(r.countText, std::to_string(static_cast<int>(r.nref)));
    EXPECT_EQ(r.lt, "P");
    EXPECT_FALSE(r.missingScatteringFactor);
}

// A structure factor wider than its column keeps its sign and digits: 60 Fe
// at (1/2, 0, 0) give (1 0 0) an A of -60 f(Fe) at s = 0.05.
TEST(ReflectionList, AWideValueIsShownWhole) {
    const CrystalModel m = cellModel(10, 10, 10, 90, 90, 90);
    ReflectionListInput in = allMinus(5.0);
    // Sixty copies of one atom at x = 1/2 each add cos(2π·1·½) = -1 times f, so A is -60 f.
    const UnitCellAtoms cell(60, atom("Fe", 0.5, 0, 0));
    const ReflectionListResult r = buildReflectionList(in, m, oneSite("Fe"), cell, {}, smallTable());
    const int n = rowOf(r, {1, 0, 0});
    ASSERT_GT(n, 0);
    // f(Fe) from the International Tables coefficients, by hand.
    const double a[4] = {11.7695, 7.3573, 3.5222, 2.3045}, b[4] = {4.7611, 0.3072, 15.3535, 76.8805};
    double f = 1.0369;
    // f = c + Σ aᵍ·exp(-bᵍ·s²) with s = 1/(2·10) = 0.05 for (1 0 0) in a 10 Å cell.
    for (int g = 0; g < 4; ++g) f += a[g] * std::exp(-b[g] * 0.05 * 0.05);
    EXPECT_NEAR(static_cast<double>(r.table.rows[n].a), -60 * f, 0.01);
    EXPECT_NEAR(-60 * f, -1518.59, 0.005);
    const std::string& line = r.lines[n - 1];
    EXPECT_EQ(line.substr(0, 37), "   1   0   0   0.050  10.0000   8.844");
    // The 9-character "- 1518.59" overruns its 8-character field. The rest of the line shifts
    // right rather than the number being cut.
    EXPECT_EQ(line.substr(37, 25), "- 1518.59    0.00 1518.59");  // one character wider than the column
}

// Occupancies and temperature factors the sums cannot carry are refused by
// site, value and range before anything is built; at the edges of the ranges
// the list is built without an overflow.
TEST(ReflectionList, SiteValuesPastTheirRangesAreRefusedByName) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    struct Case {
        double dmin, occ, b;
        // An empty fault marks a case that must build; otherwise it holds a piece of the expected
        // message.
        const char* fault;  // "" when the list is built
    };
    // The lower B bound is -80 × Dmin², so -80 at Dmin 1 and -20 at Dmin 0.5. There is also a
    // fixed range of -100 to 1000, and occupancy must lie in 0 to 1000. The last three cases sit
    // exactly on these bounds.
    for (const Case& c : {Case{1.0, 1, -100, "B = -100 of site Fe1 is too far below 0 for Dmin(A)= 1"},
                          Case{1.0, 1, -81, "down to this Dmin B must be at least -80 (-80 x Dmin^2)"},
                          Case{0.5, 1, -21, "B must be at least -20 "},
                          Case{1.0, 1E30, 0.5, "the occupancy 1E+30 of site Fe1 lies outside the range 0 to 1000"},
                          Case{1.0, -1, 0.5, "the occupancy -1 of site Fe1 lies outside the range 0 to 1000"},
                          Case{1.0, 1, 2000, "B = 2000 of site Fe1 lies outside the range -100 to 1000"},
                          Case{1.0, 1000, -80, ""}, Case{0.5, 1000, -20, ""}, Case{1.0, 0, 1000, ""}}) {
        SCOPED_TRACE(std::to_string(c.occ) + " " + std::to_string(c.b));
        const AtomSites sites = {test::atomSite("Fe1", "Fe", 0, 0, 0, c.occ, c.b)};
        // A hundred atoms at one position push the summed contributions as high as the chosen
        // occupancy and B allow.
        const UnitCellAtoms cell(100, atom("Fe", 0.5, 0, 0, c.occ, c.b));
        try {
            const ReflectionListResult r = buildReflectionList(allMinus(c.dmin), m, sites, cell, {}, smallTable());
            EXPECT_STREQ(c.fault, "");
            EXPECT_GT(static_cast<int>(r.nref), 0);
        } catch (const LimitError& e) {
            // A throw in a case that was meant to build fails here and prints the message.
            ASSERT_STRNE(c.fault, "") << e.what();
            EXPECT_NE(std::string(e.what()).find(c.fault), std::string::npos) << e.what();
            // Each refusal message must begin with "Overflow: ".
            EXPECT_EQ(std::string(e.what()).rfind("Overflow: ", 0), 0u) << e.what();
        }
    }
}

// Nest bounds the rows; the table itself holds row 0 and the list, no more
// (zero-filling the whole box cost more than the list).
TEST(ReflectionList, TableSizeIsTheIndexBoxDividedForCentring) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    // hmax = kmax = lmax = floor(2 / 1 / 0.25) = 8: a box of 17³ = 4913.
    for (const auto& [symbol, nest] : std::vector<std::pair<std::string, long long>>{
             {"P 1", 4913}, {"I m -3 m", 2456}, {"C 2/m", 2456}, {"F m -3 m", 1228}, {"R -3", 1637}, {"", 4913}}) {
        // No sites, atoms, cards or table are passed, yet the indices are still generated.
        const ReflectionListResult r = buildReflectionList(allMinus(1.0, symbol), m, {}, {}, {}, {});
        EXPECT_EQ(r.nest, nest) << symbol;
        // The table holds row 0 plus one row per reflection, and bandHkl is sized the same.
        const auto rows = static_cast<std::size_t>(static_cast<int>(r.nref)) + 1;
        EXPECT_GT(rows, 1u) << symbol;
        EXPECT_EQ(r.table.rows.size(), rows) << symbol;
        EXPECT_EQ(r.table.bandHkl.size(), rows) << symbol;
        EXPECT_EQ(r.table.rows[0].h, 0);
        EXPECT_EQ(r.table.rows[0].s, 0.0);
    }
}

// hexagonal picks the 5 × 5 × 12 Å, γ = 120° cell used for the rhombohedral symbol. The stream
// operator names the case by its symbol in failure output.
struct AbsenceCase {
    const char* symbol;
    bool hexagonal;
    std::vector<Triple> present, absent;
    friend std::ostream& operator<<(std::ostream& os, const AbsenceCase& c) { return os << c.symbol; }
};

class CentringAbsences : public testing::TestWithParam<AbsenceCase> {};

TEST_P(CentringAbsences, FollowTheLatticeLetter) {
    const AbsenceCase& c = GetParam();
    const CrystalModel m = c.hexagonal ? cellModel(5, 5, 12, 90, 90, 120) : cellModel(4, 4, 4, 90, 90, 90);
    const auto found = indicesOf(buildReflectionList(allMinus(1.0, c.symbol), m, {}, {}, {}, {}));
    for (const Triple& t : c.present) EXPECT_TRUE(found.count(t)) << t[0] << " " << t[1] << " " << t[2];
    for (const Triple& t : c.absent) EXPECT_FALSE(found.count(t)) << t[0] << " " << t[1] << " " << t[2];
}

INSTANTIATE_TEST_SUITE_P(
    Letters, CentringAbsences,
    testing::Values(
        AbsenceCase{"I m -3 m", false, {{1, 1, 0}, {1, -1, 0}, {-1, 1, 0}, {-1, -1, 0}, {2, 0, 0}}, {{1, 0, 0}, {1, 1, 1}}},
        AbsenceCase{"R -3 m", true, {{1, 1, 0}, {1, 0, 1}, {0, 1, 2}, {0, 0, 3}}, {{1, 0, 0}, {0, 0, 1}, {0, 0, 2}}},
        AbsenceCase{"F m -3 m", false, {{1, 1, 1}, {2, 0, 0}, {-1, 1, -1}}, {{1, 0, 0}, {1, 1, 0}, {2, 1, 0}}},
        AbsenceCase{"C 2/m", false, {{1, 1, 0}, {0, 0, 1}, {2, 0, 1}}, {{1, 0, 0}, {0, 1, 1}}},
        AbsenceCase{"A m m 2", false, {{1, 0, 0}, {0, 1, 1}}, {{0, 1, 0}, {1, 0, 1}}},
        AbsenceCase{"B m m 2", false, {{0, 1, 0}, {1, 0, 1}}, {{1, 0, 0}, {0, 1, 1}}},
        AbsenceCase{"P m -3 m", false, {{1, 0, 0}, {0, 0, 1}, {1, 1, 1}}, {{0, 0, 0}}}),
    [](const auto& info) { return std::string(1, info.param.symbol[0]); });

struct FilterCase {
    const char* name;
    SheetSilicateFilters filters;
    // A predicate on h and k giving the rule the filter must apply.
    bool (*keeps)(int h, int k);
    friend std::ostream& operator<<(std::ostream& os, const FilterCase& c) { return os << c.name; }
};

class SheetSilicateFilter : public testing::TestWithParam<FilterCase> {};

TEST_P(SheetSilicateFilter, KeepsOnlyTheChosenIndices) {
    // A C-centred monoclinic cell (β = 100°) at Dmin 1.5 gives enough rows for every filter to
    // both keep and drop some.
    const CrystalModel m = cellModel(5.2, 9.0, 7.2, 90, 100, 90);
    ReflectionListInput in = allMinus(1.5, "C 2/m");
    in.filters = GetParam().filters;
    const ReflectionListResult r = buildReflectionList(in, m, {}, {}, {}, {});
    ASSERT_GT(r.nref, 10);
    ReflectionListInput unfiltered = allMinus(1.5, "C 2/m");
    const auto all = indicesOf(buildReflectionList(unfiltered, m, {}, {}, {}, {}));
    const auto kept = indicesOf(r);
    // Every index of the unfiltered list must appear in the filtered list exactly when the
    // predicate holds. In C++ a negative h - k gives a negative remainder, but that remainder is
    // zero exactly when h - k is a multiple of 3.
    for (const Triple& t : all) EXPECT_EQ(kept.count(t) == 1, GetParam().keeps(t[0], t[1])) << t[0] << t[1] << t[2];
}

// Sets the one named flag, through a pointer to member, on a default-constructed
// SheetSilicateFilters.
SheetSilicateFilters only(bool SheetSilicateFilters::*flag) {
    SheetSilicateFilters f;
    f.*flag = true;
    return f;
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, SheetSilicateFilter,
    testing::Values(
        FilterCase{"Check4", only(&SheetSilicateFilters::kMod3Zero), [](int, int k) { return k % 3 == 0; }},
        FilterCase{"Check5", only(&SheetSilicateFilters::hMinusKMod3Zero), [](int h, int k) { return (h - k) % 3 == 0; }},
        FilterCase{"Check6", only(&SheetSilicateFilters::kMod3NonZero), [](int, int k) { return k % 3 != 0; }},
        FilterCase{"Check7", only(&SheetSilicateFilters::hMinusKMod3NonZero),
                   [](int h, int k) { return (h - k) % 3 != 0; }},
        FilterCase{"Check8", only(&SheetSilicateFilters::hMod3Zero), [](int h, int) { return h % 3 == 0; }},
        FilterCase{"Check9", only(&SheetSilicateFilters::hMod3NonZero), [](int h, int) { return h % 3 != 0; }}),
    [](const auto& info) { return std::string(info.param.name); });

struct FixedIndexCase {
    const char* text;   // Text18
    bool fixed;
    int h;
    friend std::ostream& operator<<(std::ostream& os, const FixedIndexCase& c) { return os << '"' << c.text << '"'; }
};

class FixedIndex : public testing::TestWithParam<FixedIndexCase> {};

TEST_P(FixedIndex, TextFixesHHalfToEven) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(1.0);
    // The text goes to fixedH. fixed says whether any h is expected to be fixed, and h is the
    // value expected.
    in.fixedH = GetParam().text;
    const ReflectionListResult r = buildReflectionList(in, m, {}, {}, {}, {});
    std::set<int> hs;
    for (int n = 1; n <= r.nref; ++n) hs.insert(r.table.rows[n].h);
    if (GetParam().fixed)
        EXPECT_EQ(hs, std::set<int>{GetParam().h});
    else
        EXPECT_EQ(hs.size(), 9u);  // -4 .. 4
}

// An empty text leaves h free. A blank or non-numeric text fixes h at 0. Halves round to the even
// neighbour, so 2.5 → 2 and 3.5 → 4.
INSTANTIATE_TEST_SUITE_P(Texts, FixedIndex,
                         testing::Values(FixedIndexCase{"", false, 0}, FixedIndexCase{" ", true, 0},
                                         FixedIndexCase{"2.5", true, 2}, FixedIndexCase{"3.5", true, 4},
                                         FixedIndexCase{"-1", true, -1}, FixedIndexCase{"x", true, 0}),
                         [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(ReflectionList, MinusBoxesOpenTheNegativeRanges) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(1.5);
    // Only the h range is closed. The k and l ranges stay open, which the count of negative k
    // confirms.
    in.minusH = false;
    const ReflectionListResult r = buildReflectionList(in, m, {}, {}, {}, {});
    int negativeK = 0;
    for (int n = 1; n <= r.nref; ++n) {
        EXPECT_GE(r.table.rows[n].h, 0);
        negativeK += r.table.rows[n].k < 0;
    }
    EXPECT_GT(negativeK, 0);
}

TEST(ReflectionList, WithoutSitesOrCardsTheListStaysEmpty) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    const ReflectionListResult r = buildReflectionList(allMinus(1.0), m, {}, {}, {}, {});
    // Rows are generated and given a 2θ, but with no atoms and no cards no intensity is computed
    // and no lines are written.
    EXPECT_GT(r.nref, 100);
    EXPECT_TRUE(r.lines.empty());
    for (int n = 1; n <= r.nref; ++n) {
        EXPECT_EQ(r.table.rows[n].i, 0.0);
        EXPECT_GT(r.table.rows[n].tt, 0.0);
    }
}

// The generation order (h, then k, then l, from the lowest index) followed by
// the selection sort as the list describes it, written out the slow way.
std::vector<Triple> slowSortedList(const CrystalModel& m, double dmin, int hmax, int kmax, int lmax) {
    std::vector<Triple> rows;
    std::vector<Real> s;
    for (int h = -hmax; h <= hmax; ++h)
        for (int k = -kmax; k <= kmax; ++k)
            for (int l = -lmax; l <= lmax; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                const Real g = reciprocalLength(m, h, k, l);
                // asReal converts the bound so it is compared in the Real type that
                // reciprocalLength returns.
                if (asReal(1.0 / dmin) < g) continue;
                rows.push_back({h, k, l});
                s.push_back(g / 2.0);
            }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        // The start value 1000 is above any s here, since s ≤ 1/(2·1.2). The strict < then picks
        // the earliest of equal keys.
        double least = 1000;
        std::size_t chosen = i;
        for (std::size_t j = i; j < rows.size(); ++j)
            if (s[j] < least) {
                least = s[j];
                chosen = j;
            }
        // The exchange can move an earlier row behind a later one with an equal key, so ties are
        // not kept stable. The list must reproduce that order exactly.
        std::swap(rows[i], rows[chosen]);
        std::swap(s[i], s[chosen]);
    }
    return rows;
}

TEST(ReflectionList, SortedLikeTheSelectionSortIncludingTies) {
    // A cube and a cell with γ = 120°, which has many rows of equal s.
    for (const CrystalModel& m : {cellModel(4, 4, 4, 90, 90, 90), cellModel(3, 3, 5, 90, 90, 120)}) {
        const ReflectionListResult r = buildReflectionList(allMinus(1.2), m, {}, {}, {}, {});
        // These bounds follow the same box rule as in TableSizeIsTheIndexBoxDividedForCentring.
        const int hmax = static_cast<int>(std::floor(2 / 1.2 / static_cast<double>(m.Ar)));
        const int kmax = static_cast<int>(std::floor(2 / 1.2 / static_cast<double>(m.Br)));
        const int lmax = static_cast<int>(std::floor(2 / 1.2 / static_cast<double>(m.Cr)));
        const std::vector<Triple> expected = slowSortedList(m, 1.2, hmax, kmax, lmax);
        ASSERT_EQ(static_cast<std::size_t>(static_cast<int>(r.nref)), expected.size());
        for (std::size_t n = 0; n < expected.size(); ++n) {
            const Reflection& row = r.table.rows[n + 1];
            ASSERT_EQ((Triple{row.h, row.k, row.l}), expected[n]) << "row " << n + 1;
        }
    }
}

TEST(ReflectionList, CosineOf90DegreesSeparatesTheFaceDiagonals) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    const ReflectionListResult r = buildReflectionList(allMinus(1.0), m, {}, {}, {}, {});
    const int plus = rowOf(r, {1, 1, 0}), minus = rowOf(r, {1, -1, 0});
    ASSERT_GT(plus, 0);
    ASSERT_GT(minus, 0);
    // (1 1 0) and (1 -1 0) must get different raw s values in this 90° cell, and the row with the
    // smaller s must be listed first.
    EXPECT_NE(r.table.rows[plus].s.raw(), r.table.rows[minus].s.raw());
    EXPECT_EQ(r.table.rows[plus].s < r.table.rows[minus].s, plus < minus);
}

TEST(ReflectionList, ZeroWavelengthGivesNoTwoThetaAndNoIntensity) {
    CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    m.Rambda = 0;
    const ReflectionListResult r =
        buildReflectionList(allMinus(1.0), m, oneSite("Fe"), {atom("Fe", 0, 0, 0)}, {}, smallTable());
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(static_cast<int>(r.nref)));
    for (int n = 1; n <= r.nref; ++n) {
        const std::string& line = r.lines[n - 1];
        // With λ = 0 the intensity column is left off (61 instead of 72 characters), and the 2θ
        // field, columns 29 to 36, is blank.
        EXPECT_EQ(line.size(), 61u);
        EXPECT_EQ(line.substr(29, 8), std::string(8, ' '));
        EXPECT_EQ(r.table.rows[n].i, 0.0);
        EXPECT_EQ(r.table.rows[n].tt, 0.0);
    }
}

TEST(ReflectionList, BeyondTheBraggLimitTwoThetaIsZero) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    const ReflectionListResult r =
        buildReflectionList(allMinus(0.6), m, oneSite("Fe"), {atom("Fe", 0, 0, 0)}, {}, smallTable());
    int beyond = 0;
    for (int n = 1; n <= r.nref; ++n) {
        const Reflection& row = r.table.rows[n];
        // A row with s·λ ≥ 1 would need sin θ ≥ 1, so it has no Bragg angle. At Dmin 0.6, s
        // reaches 0.833 and s·λ reaches 1.285.
        const bool over = asReal(std::fabs(static_cast<double>(row.s) * 1.542f)) >= 1;
        beyond += over;
        EXPECT_EQ(row.tt == 0.0, over) << n;
        EXPECT_EQ(row.i == 0.0, over) << n;
        // Rows past the limit get zero 2θ and zero intensity and no intensity column. Every other
        // row gets the full 72 characters.
        EXPECT_EQ(r.lines[n - 1].size(), over ? 61u : 72u) << n;
    }
    EXPECT_GT(beyond, 0);
}

TEST(ReflectionList, ElectronListShowsFSquaredWhileTheTableKeepsIOverTwoS) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(1.0);
    in.radiation = RadiationKind::Electron;
    const ReflectionListResult r = buildReflectionList(in, m, oneSite("Fe"), {atom("Fe", 0, 0, 0)}, {}, smallTable());
    const int n = rowOf(r, {1, 0, 0});
    ASSERT_GT(n, 0);
    // Mott-Bethe f = (26 - 22.7489)·0.023934/0.125² = 4.9800; F²/V²·1E5 = 605.48.
    EXPECT_NEAR(static_cast<double>(r.table.rows[n].a), 4.98002, 1e-4);
    EXPECT_NEAR(std::stod(r.lines[n - 1].substr(61)), 605.484, 2e-3);
    // The table keeps the listed F²/V² divided by 2s: 605.484 / 0.25 = 2421.94.
    EXPECT_NEAR(static_cast<double>(r.table.rows[n].i), 2421.94, 0.02);
}

TEST(ReflectionList, JcpdsCardsGiveTheIntensities) {
    CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    m.Sg = 221;
    const JcpdsLines cards = {{1, 0, 0, 50}, {1, 1, 0, 100}};
    const ReflectionListResult r = buildReflectionList(allMinus(1.0), m, {}, {}, cards, {});
    // Only rows with a card intensity are listed: 6 of {100} and 12 of {110}.
    EXPECT_EQ(r.lines.size(), 18u);
    for (int n = 1; n <= r.nref; ++n) {
        const Reflection& row = r.table.rows[n];
        const int zeros = (row.h == 0) + (row.k == 0) + (row.l == 0);
        // hundred marks the six rows with two zero indices and ±1 in the third. oneTen marks the
        // twelve rows with one zero and ±1 in both others.
        const bool hundred = zeros == 2 && std::abs(row.h + row.k + row.l) == 1;
        const bool oneTen = zeros == 1 && std::abs(row.h) <= 1 && std::abs(row.k) <= 1 && std::abs(row.l) <= 1;
        // Every {100} row must carry 50 × 8 = 400 and every {110} row 100 × 4 = 400, in both a and
        // i. B is 0 and all other rows are 0.
        const double expected = hundred ? 50 * 8 : oneTen ? 100 * 4 : 0;
        EXPECT_EQ(static_cast<double>(row.a), expected) << row.h << row.k << row.l;
        EXPECT_EQ(static_cast<double>(row.i), expected);
        EXPECT_EQ(row.b, 0.0);
    }
    // The first line is a {100} or {110} row. Its three structure-factor columns and its intensity
    // all read 400.
    EXPECT_EQ(r.lines.front().substr(37), "  400.00    0.00  400.00    400.000");
}

struct DrawCase {
    int before, after;  // with 30 reflections
    friend std::ostream& operator<<(std::ostream& os, const DrawCase& c) { return os << c.before; }
};

class NrefdrawRule : public testing::TestWithParam<DrawCase> {};

TEST_P(NrefdrawRule, StaysWithinTheList) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(2.0);  // {100}, {110}, {111}, {200}: 6 + 12 + 8 + 6
    in.nrefdraw = GetParam().before;
    const ReflectionListResult r = buildReflectionList(in, m, {}, {}, {}, {});
    ASSERT_EQ(r.nref, 32);
    EXPECT_EQ(r.nrefdraw, GetParam().after);
}

// nrefdraw is replaced by the list length (32) when it is larger or zero, and kept when it is
// between 1 and 32.
INSTANTIATE_TEST_SUITE_P(Counts, NrefdrawRule,
                         testing::Values(DrawCase{50, 32}, DrawCase{0, 32}, DrawCase{10, 10}, DrawCase{32, 32}));

TEST(ReflectionList, MissingScatteringFactorEmptiesTheList) {
    const CrystalModel m = cellModel(4, 4, 4, 90, 90, 90);
    ReflectionListInput in = allMinus(2.0);
    // The lower-case "fe" has no record in smallTable, though "Fe" does.
    const UnitCellAtoms cell = {atom("Fe", 0, 0, 0), atom("fe", 0.5, 0.5, 0.5)};
    const ReflectionListResult r = buildReflectionList(in, m, oneSite("Fe"), cell, {}, smallTable());
    EXPECT_TRUE(r.missingScatteringFactor);
    // Once a factor is missing, nref and countText drop to zero and no lines are written. nrefdraw
    // and the generated rows keep their values.
    EXPECT_EQ(r.nref, 0);
    EXPECT_EQ(r.countText, "0");
    EXPECT_TRUE(r.lines.empty());
    EXPECT_EQ(r.nrefdraw, 32);            // set from the generated count before the failure
    EXPECT_GT(r.table.rows[1].s, 0.0);    // the rows stay
    EXPECT_EQ(kNoScatteringFactorMessage, "No Scattering factor table");
}

TEST(ReflectionList, LimitsAreRefusedBeforeAnythingIsBuilt) {
    const CrystalModel cubic = cellModel(4, 4, 4, 90, 90, 90);
    // A default-constructed CrystalModel carries no cell, and this must throw before any list is
    // made.
    EXPECT_THROW(buildReflectionList(allMinus(1.0), CrystalModel{}, {}, {}, {}, {}), LimitError);  // no cell yet
    EXPECT_THROW(buildReflectionList(allMinus(0.0), cubic, {}, {}, {}, {}), LimitError);
    try {
        buildReflectionList(allMinus(0.0004), cubic, {}, {}, {}, {});
        FAIL() << "no limit";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("accepts Dmin from 0.0005 A"), std::string::npos) << e.what();
    }
    try {
        // The box bound is floor(2 / 0.01 / 0.25) = 800, so the box is 1601³, about 4.1·10⁹ rows,
        // over the 20000000 limit.
        buildReflectionList(allMinus(0.01), cubic, {}, {}, {}, {});  // a box of 1601³ rows
        FAIL() << "no limit";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("at most 20000000"), std::string::npos) << e.what();
    }
    ReflectionListInput in = allMinus(1.0);
    // A fixed index far outside the box is refused as well.
    in.fixedK = "40000";
    EXPECT_THROW(buildReflectionList(in, cubic, {}, {}, {}, {}), LimitError);
}

TEST(PositiveDmin, ReadsTheLeadingNumber) {
    EXPECT_FALSE(positiveDmin(""));
    EXPECT_FALSE(positiveDmin("0"));
    EXPECT_FALSE(positiveDmin("-1"));
    EXPECT_FALSE(positiveDmin("abc"));
    EXPECT_EQ(static_cast<double>(*positiveDmin("0.5A")), 0.5);
    // Spaces inside the text are skipped, so " 1 2" reads as 12. A trailing non-digit such as "A"
    // ends the number.
    EXPECT_EQ(static_cast<double>(*positiveDmin(" 1 2")), 12.0);
    // The value is stored as a float, so it must equal 0.1f exactly.
    EXPECT_EQ(positiveDmin("0.1")->raw(), 0.1f);
}

bool withinOneStep(float a, float b) {
    // True when b equals a or is the next float above or below a.
    return a == b || std::nextafter(a, INFINITY) == b || std::nextafter(a, -INFINITY) == b;
}

// The list's structure factors against FCalc row by row, on a list whose
// Friedel mates are mirrored and on one where they are not: within one 32-bit
// step (the vector sine and cosine may differ from the C library's in the
// last double bit), and a zero B of the same sign.
TEST(StructureFactorsOfRows, AgreeWithFCalc) {
    // The fixed seed makes the 30 random atoms the same on every run.
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> coord(0, 1);
    UnitCellAtoms mixed = {atom("Na", 0, 0, 0), atom("Cl", 0.5, 0.5, 0.5, 0.5, 1.2)};
    const char* elems[] = {"Na", "Cl", "Fe"};
    for (int j = 0; j < 30; ++j)
        mixed.push_back(atom(elems[j % 3], coord(gen), coord(gen), coord(gen), 0.25 * (1 + j % 4), 0.1 * (j % 5)));
    const ScatteringTable table = smallTable();
    const CrystalModel m = cellModel(7.1, 8.3, 9.7, 80, 95, 110);
    // A lone atom at the origin gives B = 0 on every row: the sign of that zero must match too.
    const UnitCellAtoms origin = {atom("Fe", 0, 0, 0)};
    // std::as_const makes both pointers point to const.
    for (const UnitCellAtoms* c : {&std::as_const(mixed), &origin}) {
        const UnitCellAtoms& cell = *c;
        for (RadiationKind kind : {RadiationKind::XRay, RadiationKind::Electron})
            for (bool minusH : {true, false}) {
                ReflectionListInput in = allMinus(1.3);
                in.minusH = minusH;
                in.radiation = kind;
                const ReflectionListResult r = buildReflectionList(in, m, oneSite("Na"), cell, {}, table);
                ASSERT_GT(r.nref, 100);
                // The direct calculator is built from the same atoms, table and radiation as the
                // list.
                StructureFactors direct(cell, table, kind, 1);
                for (int n = 1; n <= r.nref; ++n) {
                    // The row is copied so FCalc overwrites only the copy, while got still holds
                    // the list's value.
                    Reflection row = r.table.rows[n];
                    bool asfError = false;
                    direct.FCalc(row, asfError);
                    const Reflection& got = r.table.rows[n];
                    ASSERT_TRUE(withinOneStep(row.a.raw(), got.a.raw())) << n << ": " << row.a << " " << got.a;
                    ASSERT_TRUE(withinOneStep(row.b.raw(), got.b.raw())) << n << ": " << row.b << " " << got.b;
                    // 0.0 and -0.0 compare equal, so a zero B also has its sign bit checked.
                    if (row.b.raw() == 0) {
                        ASSERT_EQ(std::signbit(row.b.raw()), std::signbit(got.b.raw())) << n;
                    }
                }
            }
    }
}

}  // namespace
}  // namespace qx

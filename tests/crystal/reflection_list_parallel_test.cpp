// The reflection list built with vector sine and cosine on several threads
// against the plain one-reflection-at-a-time procedure: the same rows in the
// same order, structure factors within one 32-bit step, and the very same
// result whatever the number of threads or the vector lane of a row.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <random>
#include <string>
#include <vector>

#include "crystal/metric.h"
#include "crystal/parallel_rows.h"
#include "crystal/phase_sum.h"
#include "crystal/reflection_list.h"
#include "crystal/structure_factor.h"
#include "crystal/structure_factor_list.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::it92Record;

ScatteringTable table() { return {it92Record("O"), it92Record("Si"), it92Record("Fe")}; }

// Atoms at random positions with mixed occupancies and B values.
UnitCellAtoms randomCell(int atoms, unsigned seed) {
    std::mt19937 gen(seed);
    std::uniform_real_distribution<double> u(0, 1);
    const char* elems[] = {"O", "Si", "Fe"};
    UnitCellAtoms cell;
    for (int j = 0; j < atoms; ++j)
        cell.push_back(test::cellAtom("A" + std::to_string(j), elems[j % 3], u(gen), u(gen), u(gen),
                                      0.5 + 0.5 * u(gen), 0.2 + 1.5 * u(gen)));
    return cell;
}

bool withinOneStep(float a, float b) {
    return a == b || std::nextafter(a, INFINITY) == b || std::nextafter(a, -INFINITY) == b;
}

// The list as the plain procedure makes it: the triple loop (l innermost),
// then the selection sort exchange by exchange, then FCalc row by row.
std::vector<Reflection> plainList(const ReflectionListInput& in, const CrystalModel& m, const UnitCellAtoms& cell,
                                  const ScatteringTable& asf) {
    const double dmin = in.dmin;
    const int hmax = static_cast<int>(std::floor(2 / dmin / m.Ar));
    const int kmax = static_cast<int>(std::floor(2 / dmin / m.Br));
    const int lmax = static_cast<int>(std::floor(2 / dmin / m.Cr));
    const double inverseDmin = asReal(1 / dmin);
    std::vector<Reflection> rows;
    for (int h = -hmax; h <= hmax; ++h)
        for (int k = -kmax; k <= kmax; ++k)
            for (int l = -lmax; l <= lmax; ++l) {
                if (h == 0 && k == 0 && l == 0) continue;
                const Real g = reciprocalLength(m, h, k, l);
                if (inverseDmin < g) continue;
                Reflection r;
                r.h = h;
                r.k = k;
                r.l = l;
                r.s = g / 2.0;
                rows.push_back(r);
            }
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        double smallest = 1000;
        std::size_t chosen = i;
        for (std::size_t j = i; j < rows.size(); ++j)
            if (rows[j].s < smallest) {
                smallest = rows[j].s;
                chosen = j;
            }
        std::swap(rows[i], rows[chosen]);
    }
    StructureFactors sf(cell, asf, in.radiation, m.MMo);
    bool asfError = false;
    for (Reflection& r : rows) sf.FCalc(r, asfError);
    return rows;
}

// A triclinic cell of 40 random atoms, about 9000 reflections with indices up
// to 14, so the phases run to a few hundred radians.
TEST(ParallelReflectionList, LargeRandomCellKeepsEveryRowAndItsOrder) {
    const CrystalModel m = test::cellModel(11.3, 12.7, 13.9, 83, 97, 104);
    const UnitCellAtoms cell = randomCell(40, 11);
    const ScatteringTable asf = table();
    ReflectionListInput in;
    in.dmin = 0.95;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = "P -1";
    const ReflectionListResult r = buildReflectionList(in, m, {test::atomSite("O1", "O", 0, 0, 0)}, cell, {}, asf);
    const std::vector<Reflection> plain = plainList(in, m, cell, asf);
    ASSERT_GT(plain.size(), 8000u);
    ASSERT_EQ(static_cast<std::size_t>(static_cast<int>(r.nref)), plain.size());
    ASSERT_EQ(r.lines.size(), plain.size());
    int differing = 0;
    for (std::size_t n = 0; n < plain.size(); ++n) {
        const Reflection& got = r.table.rows[n + 1];
        const Reflection& want = plain[n];
        ASSERT_EQ(got.h, want.h) << "row " << n + 1;
        ASSERT_EQ(got.k, want.k) << "row " << n + 1;
        ASSERT_EQ(got.l, want.l) << "row " << n + 1;
        ASSERT_EQ(got.s.raw(), want.s.raw()) << "row " << n + 1;
        ASSERT_TRUE(withinOneStep(got.a.raw(), want.a.raw())) << "row " << n + 1 << ": " << got.a << " " << want.a;
        ASSERT_TRUE(withinOneStep(got.b.raw(), want.b.raw())) << "row " << n + 1 << ": " << got.b << " " << want.b;
        differing += got.a.raw() != want.a.raw() || got.b.raw() != want.b.raw();
    }
    // Sums that differ at all are rare: the vector sine and cosine are within
    // one double step, far below the 32-bit rounding of each partial sum.
    EXPECT_LT(differing, static_cast<int>(plain.size() / 100));
}

struct ThreadCase {
    const char* name;
    RadiationKind radiation;
    bool cards;  // JCPDS lines instead of sites
};

class ThreadCount : public testing::TestWithParam<ThreadCase> {};

// One, two, three (chunks that do not divide the rows evenly) and every
// thread give identical tables and lines, bit for bit.
TEST_P(ThreadCount, DoesNotChangeTheResult) {
    const CrystalModel m = [] {
        CrystalModel out = test::cellModel(9.1, 9.1, 14.3, 90, 90, 120);
        out.Rambda = 0.0251;
        out.MMo = 1.388;
        out.Sg = 191;
        return out;
    }();
    const UnitCellAtoms cell = randomCell(25, 5);
    const JcpdsLines cards = {{1, 0, 0, 40}, {1, 1, 0, 100}, {2, 0, 1, 7}, {0, 0, 2, 55}, {3, 1, 2, 12}};
    const AtomSites sites = GetParam().cards ? AtomSites{} : AtomSites{test::atomSite("O1", "O", 0, 0, 0)};
    ReflectionListInput in;
    in.dmin = 0.6;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = "P 6/m m m";
    in.radiation = GetParam().radiation;
    std::vector<ReflectionListResult> results;
    for (unsigned threads : {1u, 2u, 3u, 0u}) {
        in.threads = threads;
        results.push_back(buildReflectionList(in, m, sites, cell, GetParam().cards ? cards : JcpdsLines{}, table()));
    }
    const ReflectionListResult& one = results.front();
    ASSERT_GT(one.nref, 10000);
    ASSERT_FALSE(one.lines.empty());
    for (std::size_t t = 1; t < results.size(); ++t) {
        const ReflectionListResult& other = results[t];
        ASSERT_EQ(other.nref, one.nref);
        ASSERT_EQ(other.lines, one.lines) << "run " << t;
        ASSERT_EQ(other.table.rows.size(), one.table.rows.size());
        for (std::size_t n = 0; n < one.table.rows.size(); ++n) {
            const Reflection &a = one.table.rows[n], &b = other.table.rows[n];
            ASSERT_TRUE(a.h == b.h && a.k == b.k && a.l == b.l) << "row " << n;
            ASSERT_EQ(a.s.raw(), b.s.raw()) << "row " << n;
            ASSERT_EQ(a.a.raw(), b.a.raw()) << "row " << n;
            ASSERT_EQ(a.b.raw(), b.b.raw()) << "row " << n;
            ASSERT_EQ(a.i.raw(), b.i.raw()) << "row " << n;
            ASSERT_EQ(a.tt.raw(), b.tt.raw()) << "row " << n;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, ThreadCount,
                         testing::Values(ThreadCase{"XRay", RadiationKind::XRay, false},
                                         ThreadCase{"Electron", RadiationKind::Electron, false},
                                         ThreadCase{"JcpdsCards", RadiationKind::XRay, true}),
                         [](const testing::TestParamInfo<ThreadCase>& info) { return std::string(info.param.name); });

// Every vector unit the machine runs, against the C library's sine and cosine,
// on rows with large and negative indices; and a row's result is the same in
// any lane, whatever its neighbours hold.
TEST(PhaseSumUnits, AgreeWithTheScalarSumAndIgnoreTheirNeighbours) {
    const UnitCellAtoms cell = randomCell(60, 3);
    const ScatteringTable asf = table();
    std::mt19937 gen(9);
    std::uniform_int_distribution<int> index(-90, 90);
    std::vector<Reflection> rows(203);  // no multiple of any lane count
    for (Reflection& r : rows) {
        r.h = index(gen);
        r.k = index(gen);
        r.l = index(gen);
        r.s = 0.01 * (std::abs(static_cast<int>(r.h)) + 1);
    }
    rows[0].h = rows[0].k = rows[0].l = 0;  // the origin: every phase 0
    rows[0].s = 0;
    const std::vector<PhaseSumUnit>& units = availablePhaseSums();
    ASSERT_EQ(std::string(units.back().name), "scalar");
    EXPECT_EQ(widestPhaseSum().name, units.front().name);

    std::vector<Reflection> scalar = rows;
    bool asfError = false;
    {
        StructureFactors sf(cell, asf, RadiationKind::XRay, 1);
        for (Reflection& r : scalar) sf.FCalc(r, asfError);
    }
    for (const PhaseSumUnit& unit : units) {
        SCOPED_TRACE(unit.name);
        std::vector<Reflection> forward = rows, backward(rows.rbegin(), rows.rend());
        structureFactorsOfRows(forward, 0, forward.size(), cell, asf, RadiationKind::XRay, 1, asfError, 1, unit);
        structureFactorsOfRows(backward, 0, backward.size(), cell, asf, RadiationKind::XRay, 1, asfError, 1, unit);
        for (std::size_t n = 0; n < rows.size(); ++n) {
            const Reflection& f = forward[n];
            const Reflection& b = backward[rows.size() - 1 - n];  // the same row in another lane
            EXPECT_EQ(f.a.raw(), b.a.raw()) << "row " << n;
            EXPECT_EQ(f.b.raw(), b.b.raw()) << "row " << n;
            EXPECT_TRUE(withinOneStep(f.a.raw(), scalar[n].a.raw())) << "row " << n;
            EXPECT_TRUE(withinOneStep(f.b.raw(), scalar[n].b.raw())) << "row " << n;
        }
        EXPECT_EQ(forward[0].b.raw(), 0.0f);
        EXPECT_FALSE(std::signbit(forward[0].b.raw()));
    }
    EXPECT_FALSE(asfError);
}

// The share of work done, reported from the building threads, stays within
// 0 to 1 and reaches 1 by the end, with sites and without.
TEST(ParallelReflectionList, ReportsProgressUpToTheWholeWork) {
    const CrystalModel m = test::cubicModel(9);
    for (bool withSites : {true, false}) {
        std::mutex lock;
        std::vector<double> shares;
        ReflectionListInput in;
        in.dmin = 0.5;
        in.minusH = in.minusK = in.minusL = true;
        in.sgSymbol = "P 1";
        in.progress = [&](double share) {
            const std::lock_guard<std::mutex> hold(lock);
            shares.push_back(share);
        };
        const AtomSites sites = withSites ? AtomSites{test::atomSite("O1", "O", 0, 0, 0)} : AtomSites{};
        buildReflectionList(in, m, sites, randomCell(10, 2), {}, table());
        ASSERT_GT(shares.size(), 3u) << withSites;
        for (double s : shares) EXPECT_TRUE(s >= 0 && s <= 1) << s;
        EXPECT_EQ(*std::max_element(shares.begin(), shares.end()), 1.0) << withSites;
    }
}

TEST(ParallelRows, CoversEveryRowOnceAndPassesOnAFailure) {
    for (unsigned threads : {1u, 2u, 5u, 0u}) {
        std::vector<int> seen(10007, 0);
        parallelRows(seen.size(), threads, 100, [&](std::size_t begin, std::size_t end) {
            for (std::size_t i = begin; i < end; ++i) ++seen[i];
        });
        EXPECT_EQ(std::count(seen.begin(), seen.end(), 1), static_cast<long>(seen.size())) << threads;
    }
    parallelRows(0, 4, 1, [](std::size_t, std::size_t) { FAIL() << "no rows, no call"; });
    EXPECT_THROW(parallelRows(5000, 4, 10,
                              [](std::size_t begin, std::size_t end) {
                                  if (begin <= 4321 && 4321 < end) throw LimitError("Overflow");
                              }),
                 LimitError);
}

}  // namespace
}  // namespace qx

// The size-broadened d* histogram: bin and grid sizes, the refusals at the
// 16-bit limits, the Laue weights and the accumulation, fast and threaded
// against the definition written out literally.

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <numeric>

#include "patterns/dstar_histogram.h"
#include "tests/patterns/pattern_fixtures.h"

namespace qx::test {
namespace {

CrystalModel withDmin(CrystalModel m, double dmin) {
    m.Dmin = dmin;
    return m;
}

struct GridCase {
    const char* name;
    double a;     // cubic cell edge, Å
    double dmin;  // Å
    double P;     // P = Q = R
    int nhist;
    int half;
    double step;  // index units
    const char* label;
    DstarHistKind kind = kPowderHist;
};

TEST(DstarGrid, BinsAndHalfSizes) {
    const GridCase cases[] = {
        {"large crystallite", 4, 1, 10000, 5000, 1, 0.0008, " 1 1 1"},
        {"Dmin 0.3", 4, 0.3, 10000, 16666, 1, 0.0008, " 1 1 1"},
        {"capped at 100", 2, 1, 1, 5000, 100, 0.02, " 100 100 100"},
        {"P 120 on a* 0.25", 4, 1, 120, 5000, 21, 0.0008, " 21 21 21"},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DstarGridPlan plan = planDstarHist(withDmin(cubicModel(c.a), c.dmin), c.P, c.P, c.P, c.kind);
        ASSERT_TRUE(plan.grid) << plan.refusal;
        EXPECT_EQ(plan.grid->NHist, Int16(c.nhist));
        EXPECT_EQ(plan.grid->lastBin, c.nhist + c.kind.margin);
        EXPECT_EQ(plan.grid->GridH, Int16(c.half));
        EXPECT_EQ(plan.grid->GridL, Int16(c.half));
        EXPECT_FLOAT_EQ(plan.grid->StepH, c.step);
        EXPECT_EQ(plan.grid->label, c.label);
        if (c.kind.formsGridProduct) {
            EXPECT_EQ(plan.grid->GridProduct, Real(c.half * c.half * c.half));
        }
    }
}

TEST(DstarGrid, BinWidthForDmin03) {
    const DstarGrid g = *planDstarHist(withDmin(cubicModel(4), 0.3), 10000, 10000, 10000, kPowderHist).grid;
    EXPECT_NEAR(1 / (static_cast<double>(g.Dmin) * g.NHist), 0.00020000799, 1e-11);
}

struct RefusalCase {
    const char* name;
    double dmin, P, Q, R;
    DstarHistKind kind;
    const char* names;  // the value the message tells to change
};

TEST(DstarGrid, RefusesWhatTheSizesCannotHold) {
    const RefusalCase cases[] = {
        {"Dmin 0", 0, 10000, 10000, 10000, kPowderHist, "Dmin"},
        {"Dmin negative", -1, 10000, 10000, 10000, kRingHist, "Dmin"},
        {"P 0", 1, 0, 10000, 10000, kPowderHist, "P must"},
        {"Q negative", 1, 10000, -5, 10000, kPowderHist, "Q must"},
        {"R 0 on the ring", 1, 10000, 10000, 0, kRingHist, "R must"},
        {"powder bins past 16 bits", 0.1573, 10000, 10000, 10000, kPowderHist, "raise Dmin above 0.15739"},
        {"ring bins past 16 bits", 0.2196, 10000, 10000, 10000, kRingHist, "raise Dmin above 0.21961"},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DstarGridPlan plan = planDstarHist(withDmin(cubicModel(4), c.dmin), c.P, c.Q, c.R, c.kind);
        EXPECT_FALSE(plan.grid);
        EXPECT_NE(plan.refusal.find(c.names), std::string::npos) << plan.refusal;
    }
    // Just inside the limits, and the ring forms no grid product.
    EXPECT_TRUE(planDstarHist(withDmin(cubicModel(4), 0.1574), 1e4, 1e4, 1e4, kPowderHist).grid);
    EXPECT_TRUE(planDstarHist(withDmin(cubicModel(4), 0.2197), 1e4, 1e4, 1e4, kRingHist).grid);
}

TEST(DstarGrid, PowderGridProductPast16BitsIsKept) {
    // 63 x 63 x 63 = 250047 and, at the cap, 1,000,000: both exact.
    for (const auto& [P, product] : {std::pair{40.0, 250047.0}, std::pair{1.0, 1e6}}) {
        const DstarGridPlan plan = planDstarHist(withDmin(cubicModel(4), 1), P, P, P, kPowderHist);
        ASSERT_TRUE(plan.grid) << plan.refusal;
        EXPECT_EQ(static_cast<double>(plan.grid->GridProduct), product);
    }
}

TEST(DstarGrid, TinyCrystalliteReachesTheCapInsteadOfOverflowing) {
    // The unbounded half-size would be about 5E+07, past 16 bits.
    const DstarGridPlan plan = planDstarHist(withDmin(cubicModel(2), 1), 1e-5, 1e-5, 1e-5, kRingHist);
    ASSERT_TRUE(plan.grid) << plan.refusal;
    EXPECT_EQ(plan.grid->GridH, Int16(100));
    EXPECT_FLOAT_EQ(plan.grid->StepH, (2 / 1e-5) / 100);
}

TEST(LaueGrid, IsTheInterferenceFunctionRelativeToItsMaximum) {
    const double P = 7, a = 4;
    const DstarGrid g = *planDstarHist(withDmin(cubicModel(a), 1), P, P, P, kRingHist).grid;
    const std::vector<float> laue = laueGrid(g, P, P, P);
    const int nj = g.GridK + 2, nk = g.GridL + 2;
    auto at = [&](int i, int j, int k) { return laue[(static_cast<std::size_t>(i) * nj + j) * nk + k]; };
    EXPECT_EQ(at(0, 0, 0), 1.0f);
    auto one = [&](int i) {
        const double x = static_cast<float>(i * static_cast<double>(g.StepH));
        if (x == 0) return 1.0;
        return std::pow(std::sin(P * M_PI * x) / (P * std::sin(M_PI * x)), 2);
    };
    for (int i : {1, 5, 20, g.GridH.operator int()})
        for (int j : {0, 3})
            EXPECT_NEAR(at(i, j, 2), one(i) * one(j) * one(2), 1e-4) << i << " " << j;
    // The last index of each axis is never written.
    EXPECT_EQ(at(g.GridH + 1, 0, 0), 0.0f);
}

TEST(LaueGrid, LargeCrystalliteNeighbourIsWeak) {
    const double a = 3;  // a* = 1/3
    const DstarGrid g = *planDstarHist(withDmin(cubicModel(a), 1), 10000, 10000, 10000, kRingHist).grid;
    const std::vector<float> laue = laueGrid(g, 10000, 10000, 10000);
    const double neighbour = laue[(1 * 3 + 0) * 3 + 0];  // one step along a*
    EXPECT_GT(neighbour, 0);
    EXPECT_LE(neighbour, std::pow((1 / a) / (2 * M_PI), 2));
}

// P = 1E+20 makes P * P past the 32-bit range in the first stored step,
// though the divisions that follow would bring it back to 1: refused.
TEST(LaueGrid, AStepPastThe32BitRangeIsRefused) {
    const double P = 1e20;
    const DstarGrid g = *planDstarHist(withDmin(cubicModel(4), 1), P, 10000, 10000, kRingHist).grid;
    EXPECT_THROW(laueGrid(g, P, 10000, 10000), LimitError);
    EXPECT_NO_THROW(laueGrid(g, 1e10, 10000, 10000));
}

// ---- Accumulation -------------------------------------------------------------

TEST(DstarHist, LargeCrystalliteKeepsTheIntensityInItsOwnBin) {
    CrystalModel m = withDmin(cubicModel(4), 1);
    const ReflectionTable t = tableOf({{2, 1, 0}}, {1000});
    const DstarGrid g = *planDstarHist(m, 10000, 10000, 10000, kPowderHist).grid;
    const std::vector<float> hist = buildDstarHistogram(g, m, t, 1, 10000, 10000, 10000);
    const int own = static_cast<int>(std::floor(1.0 * static_cast<double>(reciprocalLength(m, 2, 1, 0)) * 5000));
    const double total = std::accumulate(hist.begin(), hist.end(), 0.0);
    EXPECT_GT(hist[static_cast<std::size_t>(own)], 0.9 * total);
    // Every offset lands somewhere: the total is the intensity times the sum of the weights.
    const std::vector<float> laue = laueGrid(g, 10000, 10000, 10000);
    double weights = 0;
    for (int i = -1; i <= 1; ++i)
        for (int j = -1; j <= 1; ++j)
            for (int k = -1; k <= 1; ++k) weights += laue[(std::abs(i) * 3 + std::abs(j)) * 3 + std::abs(k)];
    EXPECT_NEAR(total, 1000 * weights, 1e-3);
}

TEST(DstarHist, ZeroIntensityAddsNothingAndEqualSpacingsAddUp) {
    CrystalModel m = withDmin(cubicModel(4), 1);
    const DstarGrid g = *planDstarHist(m, 50, 50, 50, kRingHist).grid;
    const std::vector<float> none = buildDstarHistogram(g, m, tableOf({{1, 1, 0}}, {0}), 1, 50, 50, 50);
    EXPECT_TRUE(std::all_of(none.begin(), none.end(), [](float v) { return v == 0; }));

    const std::vector<float> one = buildDstarHistogram(g, m, tableOf({{1, 0, 0}}, {10}), 1, 50, 50, 50);
    const std::vector<float> two = buildDstarHistogram(g, m, tableOf({{1, 0, 0}, {0, 1, 0}}, {10, 10}), 2, 50, 50, 50);
    int filled = 0;
    for (std::size_t b = 0; b < one.size(); ++b) {
        EXPECT_NEAR(two[b], 2 * one[b], 5e-5 * one[b] + 1e-30) << b;
        filled += one[b] > 0;
    }
    EXPECT_GT(filled, 10);  // the small crystallite spreads over many bins
}

struct ExactCase {
    const char* name;
    CrystalModel model;
    double P, Q, R;
    std::vector<std::array<int, 3>> hkl;
    std::vector<double> intensity;
    DstarHistKind kind;
};

// Threads and the fast evaluation change no bit of any bin.
TEST(DstarHist, EqualsTheLiteralDefinitionOnAnyNumberOfThreads) {
    const ExactCase cases[] = {
        {"triclinic, fine grid", withDmin(cellModel(5, 6, 7, 80, 95, 100), 0.8), 40, 45, 50,
         {{1, 0, 0}, {1, -1, 2}, {2, 1, -1}, {0, 0, 3}}, {100, 37.5, 3.25, 800}, kRingHist},
        {"powder grid", withDmin(cubicModel(5.4309), 0.5), 300, 250, 200, {{1, 1, 1}, {2, 2, 0}, {1, 1, 1}},
         {1000, 600, 7}, kPowderHist},
        {"monoclinic, uneven axes", withDmin(cellModel(9, 4.5, 6, 90, 104, 90), 0.5), 60, 20, 35,
         {{-2, 1, 1}, {3, 0, -2}}, {55, 1e4}, kRingHist},
        // Near 1/Dmin a small crystallite throws offsets past the last bin: dropped.
        {"past the last bin", withDmin(cubicModel(3), 0.25), 0.5, 0.5, 0.5, {{7, 7, 7}}, {9}, kRingHist},
    };
    for (const ExactCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DstarGridPlan plan = planDstarHist(c.model, c.P, c.Q, c.R, c.kind);
        ASSERT_TRUE(plan.grid) << plan.refusal;
        const ReflectionTable t = tableOf(c.hkl, c.intensity);
        const int n = static_cast<int>(c.hkl.size());
        const std::vector<float> literal = literalHistogram(*plan.grid, c.model, t, n, c.P, c.Q, c.R);
        for (int threads : {1, 3, 8}) {
            int reported = 0;
            const std::vector<float> fast = buildDstarHistogram(*plan.grid, c.model, t, n, c.P, c.Q, c.R,
                                                           [&](int k) { reported = k; }, threads);
            ASSERT_EQ(fast.size(), literal.size());
            EXPECT_EQ(reported, n);
            std::size_t differ = 0;
            for (std::size_t b = 0; b < fast.size(); ++b) differ += fast[b] != literal[b];
            EXPECT_EQ(differ, 0u) << "threads " << threads;
        }
    }
}

// The crystal window's list holds many rows of intensity 0 (beyond the
// 2-theta limit of the wavelength); they are skipped, and every bin comes
// out bit for bit as with those rows taken out of the list, on any number of
// threads, with the progress still counting every row.
TEST(DstarHist, RowsOfIntensityZeroChangeNoBit) {
    CrystalModel m = siliconModel(0.5);
    ReflectionListInput in;
    in.dmin = m.Dmin;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = "F d -3 m";
    const AtomSites sites{atomSite("Si1", "Si", 0, 0, 0, 1, 0.46)};
    const ReflectionListResult list = buildReflectionList(in, m, sites, siliconCell(), {}, siliconScattering());
    const int nref = static_cast<int>(list.nref);
    ReflectionTable kept;
    kept.rows.push_back({});
    for (int n = 1; n <= nref; ++n)
        if (list.table.rows[static_cast<std::size_t>(n)].i != 0.0) kept.rows.push_back(list.table.rows[static_cast<std::size_t>(n)]);
    const int nkept = static_cast<int>(kept.rows.size()) - 1;
    ASSERT_GT(nref - nkept, nref / 2) << "the list should hold many rows beyond the 2-theta limit";
    ASSERT_GT(nkept, 20);

    // Half-sizes of 20: enough points per reflection for the threads to share them.
    for (const double P : {92.0, 10000.0}) {
        const DstarGridPlan plan = planDstarHist(m, P, P, P, kPowderHist);
        ASSERT_TRUE(plan.grid) << plan.refusal;
        for (int threads : {1, 3, 0}) {
            int reported = 0;
            const std::vector<float> all =
                buildDstarHistogram(*plan.grid, m, list.table, nref, P, P, P, [&](int k) { reported = k; }, threads);
            const std::vector<float> without = buildDstarHistogram(*plan.grid, m, kept, nkept, P, P, P, {}, threads);
            EXPECT_EQ(reported, nref) << "threads " << threads;
            ASSERT_EQ(all.size(), without.size());
            EXPECT_EQ(std::memcmp(all.data(), without.data(), all.size() * sizeof(float)), 0)
                << "P " << P << ", threads " << threads;
            EXPECT_GT(std::accumulate(all.begin(), all.end(), 0.0), 0.0);
        }
    }
}

// A whole list on an oblique cell, where many reflections overlap in d*:
// the threads split the bins into many narrow windows, each reflection
// reaches several of them and most rows cross a window's edge.  Every bin
// comes out bit for bit as on one thread.
TEST(DstarHist, ManyNarrowWindowsChangeNoBit) {
    const CrystalModel m = withDmin(cellModel(5.1, 5.3, 5.2, 88, 93, 91), 1.2);
    std::vector<std::array<int, 3>> hkl;
    std::vector<double> intensity;
    for (int h = -3; h <= 3; ++h)
        for (int k = -3; k <= 3; ++k)
            for (int l = -3; l <= 3; ++l)
                if ((h || k || l) && std::abs(h) + std::abs(k) + std::abs(l) <= 4) {
                    hkl.push_back({h, k, l});
                    intensity.push_back(1 + std::abs(3 * h - k + 2 * l) * 17.25);
                }
    const ReflectionTable t = tableOf(hkl, intensity);
    const int n = static_cast<int>(hkl.size());
    const double P = 45, Q = 60, R = 50;  // half-sizes of 20 to 45
    const DstarGridPlan plan = planDstarHist(m, P, Q, R, kRingHist);
    ASSERT_TRUE(plan.grid) << plan.refusal;
    const std::vector<float> one = buildDstarHistogram(*plan.grid, m, t, n, P, Q, R, {}, 1);
    EXPECT_GT(std::accumulate(one.begin(), one.end(), 0.0), 0.0);
    for (int threads : {2, 5, 8}) {
        const std::vector<float> many = buildDstarHistogram(*plan.grid, m, t, n, P, Q, R, {}, threads);
        ASSERT_EQ(many.size(), one.size());
        EXPECT_EQ(std::memcmp(many.data(), one.data(), one.size() * sizeof(float)), 0) << "threads " << threads;
    }
}

TEST(DstarHist, PastTheLastBinIsDroppedNotWritten) {
    CrystalModel m = withDmin(cubicModel(3), 0.25);
    const DstarGridPlan plan = planDstarHist(m, 0.5, 0.5, 0.5, kRingHist);
    ASSERT_TRUE(plan.grid);
    const DstarGrid& g = *plan.grid;
    // Offsets of up to 4 index units around (7 7 7) reach d* = 6.35, past the
    // last bin at 6.0: the bins up to the end fill, the rest is dropped.
    const std::vector<float> hist = buildDstarHistogram(g, m, tableOf({{7, 7, 7}}, {1}), 1, 0.5, 0.5, 0.5);
    ASSERT_EQ(hist.size(), static_cast<std::size_t>(g.NHist + 10000 + 1));
    EXPECT_GT(hist.back(), 0.0f);
}

}  // namespace
}  // namespace qx::test

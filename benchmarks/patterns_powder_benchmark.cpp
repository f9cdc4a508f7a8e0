// Speed of the powder and ring calculations for silicon (CuKa): the
// histogram and the profile as "CALC" runs them, for large crystallites and
// for a grid at the cap of 100 steps per axis.

#include <benchmark/benchmark.h>

#include "patterns/dstar_histogram.h"
#include "patterns/powder_profile.h"
#include "patterns/ring_profile.h"
#include "tests/patterns/pattern_fixtures.h"

namespace qx {
namespace {

struct Silicon {
    CrystalModel model;
    ReflectionListResult list;
    explicit Silicon(double dmin) : model(test::siliconModel(dmin)), list(test::siliconList(model)) {}
    // The list as the crystal window builds it by default: -H, -K and -L ticked.
    Silicon(double dmin, bool allSigns) : model(test::siliconModel(dmin)) {
        ReflectionListInput in;
        in.dmin = dmin;
        in.minusH = in.minusK = in.minusL = allSigns;
        in.sgSymbol = "F d -3 m";
        const AtomSites sites{test::atomSite("Si1", "Si", 0, 0, 0, 1, 0.46)};
        list = buildReflectionList(in, model, sites, test::siliconCell(), {}, test::siliconScattering());
    }
};

double rowsWithIntensity(const ReflectionListResult& list) {
    int n = 0;
    for (int i = 1; i <= static_cast<int>(list.nref); ++i) n += list.table.rows[static_cast<std::size_t>(i)].i != 0.0;
    return n;
}

// XDCalc's calculation: histogram, profile over 0..Ttmax, peak list.
void powderCalc(benchmark::State& state, double dmin, double P, bool allSigns = false) {
    const Silicon si(dmin, allSigns);
    const DstarGrid grid = *planDstarHist(si.model, P, P, P, kPowderHist).grid;
    const double ttmax = 2 * static_cast<double>(ArcSin(si.model.Rambda / 2.0 / si.model.Dmin));
    const PowderSettings settings{0, ttmax, 0.2, 50, si.model.Rambda};
    for (auto _ : state) {
        const std::vector<float> hist = buildDstarHistogram(grid, si.model, si.list.table, si.list.nref, P, P, P);
        const PowderProfileResult r = buildPowderProfile(settings, grid, hist);
        benchmark::DoNotOptimize(powderPeakList(r.Profile, r.Imax, 0, ttmax, si.model.Rambda));
    }
    state.counters["Nref"] = static_cast<double>(static_cast<int>(si.list.nref));
    state.counters["withI"] = rowsWithIntensity(si.list);
    state.counters["GridH"] = static_cast<double>(static_cast<int>(grid.GridH));
}

// DRCalc's calculation: histogram, profile over 0..1/Dmin, peak list.
void ringCalc(benchmark::State& state, double dmin, double P, bool allSigns = false) {
    const Silicon si(dmin, allSigns);
    const DstarGrid grid = *planDstarHist(si.model, P, P, P, kRingHist).grid;
    const Real drmax = 1 / dmin;
    for (auto _ : state) {
        const std::vector<float> hist = buildDstarHistogram(grid, si.model, si.list.table, si.list.nref, P, P, P);
        const std::vector<float> profile = buildRingProfile({drmax, 0.003, false}, grid, hist);
        benchmark::DoNotOptimize(ringPeakList(profile, ringMaximum(profile), drmax));
    }
    state.counters["Nref"] = static_cast<double>(static_cast<int>(si.list.nref));
}

void BM_XDCalc_Si_Dmin03_P10000(benchmark::State& s) { powderCalc(s, 0.3, 10000); }
void BM_DRCalc_Si_Dmin03_P10000(benchmark::State& s) { ringCalc(s, 0.3, 10000); }
// P = Q = R = 10 makes every half-size 100, the cap: 201³ points per reflection.
void BM_XDCalc_Si_Dmin05_GridAtCap(benchmark::State& s) { powderCalc(s, 0.5, 10); }

// The crystal window's own list (-H, -K, -L ticked: 1362 rows at Dmin 0.5,
// most of them beyond the 2-theta limit of CuKa with intensity 0) at the
// grid cap.
void BM_XDCalc_Si_Dmin05_AllSigns_GridAtCap(benchmark::State& s) { powderCalc(s, 0.5, 10, true); }
void BM_XDCalc_Si_Dmin10_AllSigns_GridAtCap(benchmark::State& s) { powderCalc(s, 1.0, 10, true); }
void BM_DRCalc_Si_Dmin05_AllSigns_GridAtCap(benchmark::State& s) { ringCalc(s, 0.5, 10, true); }
void BM_DRCalc_Si_Dmin10_AllSigns_GridAtCap(benchmark::State& s) { ringCalc(s, 1.0, 10, true); }

BENCHMARK(BM_XDCalc_Si_Dmin03_P10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DRCalc_Si_Dmin03_P10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XDCalc_Si_Dmin05_GridAtCap)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_XDCalc_Si_Dmin05_AllSigns_GridAtCap)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_XDCalc_Si_Dmin10_AllSigns_GridAtCap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_DRCalc_Si_Dmin05_AllSigns_GridAtCap)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_DRCalc_Si_Dmin10_AllSigns_GridAtCap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qx

namespace qx {
namespace {
// One reflection at the cap on 1 and on every thread: the cost per point.
void BM_DstarHist_OneReflectionAtCap(benchmark::State& state) {
    const Silicon si(0.5);
    const DstarGrid grid = *planDstarHist(si.model, 10, 10, 10, kPowderHist).grid;
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildDstarHistogram(grid, si.model, si.list.table, 1, 10, 10, 10, {}, threads));
    state.SetItemsProcessed(state.iterations() * 201LL * 201 * 201);
}
BENCHMARK(BM_DstarHist_OneReflectionAtCap)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The histogram alone for the crystal window's list at Dmin 1.0 at the cap,
// on 1 thread and on every core: how much of the one-thread work the
// threads share out.
void BM_DstarHist_Si_Dmin10_AllSigns_Threads(benchmark::State& state) {
    const Silicon si(1.0, true);
    const DstarGrid grid = *planDstarHist(si.model, 10, 10, 10, kPowderHist).grid;
    const int threads = static_cast<int>(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(
            buildDstarHistogram(grid, si.model, si.list.table, si.list.nref, 10, 10, 10, {}, threads));
}
BENCHMARK(BM_DstarHist_Si_Dmin10_AllSigns_Threads)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1);
}  // namespace
}  // namespace qx

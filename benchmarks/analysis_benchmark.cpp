// Speed of the Kikuchi pattern analysis: the run from three marked lines to
// the listed solutions over the 125,000 candidate triplets of 50
// reflections, and the pattern-centre search around the adjusted solution.

#include <benchmark/benchmark.h>

#include "analysis/analysis_run.h"
#include "analysis/solution_view.h"
#include "tests/analysis/analysis_scene.h"

namespace qx {
namespace {

const std::array<Hkl, 3> kPlanes{Hkl{2, 0, 0}, Hkl{-1, -1, 1}, Hkl{-2, 2, 0}};

AnalysisRunInput runInput(const test::Scene& s, double tolerance, bool omitEquivalent) {
    AnalysisRunInput in;
    in.Nref = s.model.Nref;
    in.camera = s.camera;
    in.settings = test::matchSettings(tolerance);
    in.settings.omitEquivalent = omitEquivalent;
    in.Nhkl3new = s.triplets.nhkl3new;
    return in;
}

// Args: omit equivalent directions (0 or 1), tolerance in degrees.
void BM_AnalysisRun_N50(benchmark::State& state) {
    const test::Scene s;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    const AnalysisRunInput in = runInput(s, static_cast<double>(state.range(1)), state.range(0) != 0);
    SolutionStore store;
    long long listed = 0;
    for (auto _ : state) {
        const AnalysisRunResult r = runAnalysis(in, lines, s.model, s.triplets.tables, store);
        listed = static_cast<int>(store.Nsol);
        benchmark::DoNotOptimize(r.match.lines.data());
    }
    state.counters["T"] = static_cast<double>(s.triplets.tables.T);
    state.counters["Nsol"] = static_cast<double>(listed);
}
BENCHMARK(BM_AnalysisRun_N50)->Args({0, 2})->Args({1, 2})->Args({0, 8})->Args({1, 8})->Unit(benchmark::kMillisecond);

// Arg 0: SearchN (2: 125 trials, 5: 1331 trials, 20: 68,921 trials, 30:
// 226,981 trials, the widest range the window takes: 2,248,091 trials).
void BM_PatternCentreSearch(benchmark::State& state) {
    const test::Scene s;
    KikuchiCamera truth = s.camera;
    truth.XShiftDeg = 0.3;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, truth);
    SolutionStore first;
    runAnalysis(runInput(s, 2.0, false), lines, s.model, s.triplets.tables, first);

    SearchInput in;
    in.run = runInput(s, 2.0, false);
    in.run.settings.AdjustOn = 1;
    in.run.settings.AdjustNo = 1;
    in.SearchN = static_cast<int>(state.range(0));
    in.AreaStep = in.XStep = 0.1;
    in.YStep = 0.1;
    long long trials = 0;
    for (auto _ : state) {
        SolutionStore store = first;
        const SearchResult r = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
        trials = r.trials;
        benchmark::DoNotOptimize(r.BestResidual);
    }
    state.counters["trials"] = static_cast<double>(trials);
}
BENCHMARK(BM_PatternCentreSearch)->Arg(2)->Arg(5)->Arg(20)->Arg(30)->Arg(kMaxSearchRange)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qx

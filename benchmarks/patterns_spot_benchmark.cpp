// Speed of the spot and fiber pattern redraws for silicon: the spot pattern
// of a zone axis over an area of 1/Dmin, the spot search at a high Laue zone
// and over a wide area (which set the spot window's work limits), and the
// fiber pattern (the sort of the reflection list and the arcs) of the list to
// Dmin 0.5 Å and at the heaviest the fiber window draws.

#include <benchmark/benchmark.h>

#include <algorithm>

#include "benchmarks/reflection_case.h"
#include "crystal/reflection_list.h"
#include "patterns/fiber_pattern.h"
#include "patterns/spot_pattern.h"
#include "tests/patterns/pixel_canvas.h"
#include "tests/patterns/pattern_fixtures.h"

namespace qx {
namespace {

struct Silicon {
    Silicon() : model(test::siliconModel(0.5)), cell(test::siliconCell()), asf(test::siliconScattering()) {
        model.Lt = "F";
    }
    CrystalModel model;
    UnitCellAtoms cell;
    ScatteringTable asf;
};

// Zone [u v w] of silicon over the area 1/Dmin = 2 (R = 1), into a 566-pixel picture.
void BM_SpotPatternRedraw(benchmark::State& state) {
    const Silicon si;
    SpotPatternInput in;
    in.R = 1;
    in.U = 1;
    in.V = 1;
    in.W = static_cast<double>(state.range(0));
    in.Psize = kSpotDefaultPsize;
    const SpotCrystal crystal{si.model, si.cell, si.asf, RadiationKind::Electron};
    test::PixelCanvas canvas(566, 566);
    std::size_t spots = 0;
    for (auto _ : state) {
        const SpotPatternResult out = drawSpotPattern(in, crystal, canvas);
        benchmark::DoNotOptimize(out.Imax);
        spots = canvas.discs.size();
    }
    state.counters["spots"] = static_cast<double>(spots);
}
BENCHMARK(BM_SpotPatternRedraw)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The reflection list of silicon to Dmin 0.5 Å with every sign of index, in
// the order the list leaves it; each redraw sorts a fresh copy by intensity.
void BM_FiberPatternRedraw(benchmark::State& state) {
    const Silicon si;
    ReflectionListInput list;
    list.dmin = 0.5;
    list.minusH = list.minusK = list.minusL = true;
    list.sgSymbol = "F d -3 m";
    AtomSites sites(1);
    const ReflectionListResult ref = buildReflectionList(list, si.model, sites, si.cell, {}, si.asf);
    FiberPatternInput in;
    in.R = 1;
    in.H0 = 0;
    in.K0 = 0;
    in.L0 = 1;
    in.Sigma = state.range(0) == 0 ? kFiberDefaultSigma : static_cast<double>(state.range(0));
    in.Psize = kFiberDefaultPsize;
    in.pixelWidth = in.pixelHeight = 380;
    test::PixelCanvas canvas(380, 380);
    bool refused = false;
    for (auto _ : state) {
        state.PauseTiming();
        ReflectionTable table = ref.table;
        state.ResumeTiming();
        const FiberPatternResult out = drawFiberPattern(in, si.model, table, ref.nref, canvas);
        benchmark::DoNotOptimize(out.refusal.data());
        refused = !out.refusal.empty();
    }
    state.counters["Nref"] = static_cast<double>(ref.nref);
    state.counters["refused"] = refused;
}
// Arg: the dispersion in degrees (0: the default 0.5).  At 180 the arcs are
// whole circles, the widest the window draws.
BENCHMARK(BM_FiberPatternRedraw)->Arg(0)->Arg(180)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The spot search at the Laue zone of order Arg of [0 0 1], area 2: almost
// every index pair walked lies outside the view.  pairs/s sets the search
// limit kSpotSearchPairs.
void BM_SpotSearch_Si001_HighLevel(benchmark::State& state) {
    const Silicon si;
    SpotPatternInput in;
    in.R = 1;
    in.U = 0;
    in.V = 0;
    in.W = 1;
    in.UpperLevel = static_cast<int>(state.range(0));
    in.Psize = kSpotDefaultPsize;
    const SpotCrystal crystal{si.model, si.cell, si.asf, RadiationKind::Electron};
    const double bound = std::floor(std::hypot(2 * std::sqrt(2.0) * in.R, in.UpperLevel / 5.4309) * 5.4309) + 1;
    const double pairs = (2 * bound + 1) * (2 * bound + 1);
    std::string refusal;
    for (auto _ : state) {
        const SpotList list = spotPatternSpots(in, crystal);
        refusal = list.refusal;
        benchmark::DoNotOptimize(list.spots.data());
    }
    state.counters["pairs"] = pairs;
    state.counters["pairs_per_s"] = benchmark::Counter(pairs, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["refused"] = !refusal.empty();
}
BENCHMARK(BM_SpotSearch_Si001_HighLevel)->Arg(2000)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The spot search over a wide area where weighing the reflections in view
// (their structure factors) outweighs the walk: the benchmark crystal of the
// reflection list (cubic P, a = 20 Å, 100 atoms) at [0 0 1], area Arg (1/Å).
// terms/s (reflections weighed times the cell's atoms) sets the weighing
// limit kSpotWeighTerms.
void BM_SpotSearch_Cubic20_WideArea(benchmark::State& state) {
    const CrystalModel model = bench::cubicModel(bench::kCaseCell);
    const UnitCellAtoms cell = bench::randomCell(bench::kCaseAtoms);
    const ScatteringTable asf = bench::caseTable();
    SpotPatternInput in;
    in.R = static_cast<double>(state.range(0)) / 2;
    in.U = 0;
    in.V = 0;
    in.W = 1;
    in.Psize = kSpotDefaultPsize;
    const SpotCrystal crystal{model, cell, asf, RadiationKind::Electron};
    SpotList list;
    for (auto _ : state) list = spotPatternSpots(in, crystal);
    const double terms = static_cast<double>(list.weighed) * static_cast<double>(cell.size());
    state.counters["spots"] = static_cast<double>(list.spots.size());
    state.counters["terms"] = terms;
    state.counters["terms_per_s"] = benchmark::Counter(terms, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["refused"] = !list.refusal.empty();
}
BENCHMARK(BM_SpotSearch_Cubic20_WideArea)->Arg(8)->Unit(benchmark::kMillisecond)->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The heaviest fiber redraw the window lets through: silicon's own list for
// 200 kV electrons (every sign of index) to Dmin 0.1 Å, past which every row
// is too weak to draw (below a millionth of the strongest), dispersion 180
// (whole circles, the widest drawn), over the area that takes the most
// steps within the step limit (the drawn rows just inside the picture's
// corners, or the widest short of the limit), on all cores.  Arg: threads
// (0: every core).
void BM_FiberPatternRedraw_Heaviest(benchmark::State& state) {
    const Silicon si;
    ReflectionListInput list;
    list.dmin = 0.1;
    list.minusH = list.minusK = list.minusL = true;
    list.sgSymbol = "F d -3 m";
    list.radiation = RadiationKind::Electron;
    AtomSites sites(1);
    CrystalModel model = si.model;
    model.Rambda = 0.02508;
    model.MMo = 1.3914;
    model.Dmin = 0.1;
    const ReflectionListResult ref = buildReflectionList(list, model, sites, si.cell, {}, si.asf);
    FiberPatternInput in;
    in.H0 = 0;
    in.K0 = 0;
    in.L0 = 1;
    in.Sigma = 180;
    in.Psize = kFiberDefaultPsize;
    in.pixelWidth = in.pixelHeight = 380;
    // The area, in steps of 1 %, that takes the most steps the limit lets through.
    double steps = 0, area = 0;
    for (double a = 0.5; a <= 40; a *= 1.01) {
        in.R = a / 2;
        const double n = fiberPatternSteps(in, model, ref.table, ref.nref);
        if (n <= kFiberMaxSteps && n > steps) steps = n, area = a;
    }
    in.R = area / 2;
    test::PixelCanvas canvas(380, 380);
    bool refused = false;
    for (auto _ : state) {
        state.PauseTiming();
        ReflectionTable table = ref.table;
        state.ResumeTiming();
        const FiberDrawing out = planFiberPattern(in, model, table, ref.nref, {}, static_cast<int>(state.range(0)));
        paintFiberPattern(in, out, canvas);
        refused = !out.refusal.empty();
    }
    state.counters["area"] = 2 * static_cast<double>(in.R);
    state.counters["Nref"] = static_cast<double>(ref.nref);
    state.counters["steps"] = steps;
    state.counters["steps_per_s"] = benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["refused"] = refused;
}
BENCHMARK(BM_FiberPatternRedraw_Heaviest)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime()
    ->Repetitions(3)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qx

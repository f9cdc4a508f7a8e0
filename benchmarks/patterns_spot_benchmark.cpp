// Speed of the spot and fiber pattern redraws for silicon: the spot pattern
// of a zone axis over an area of 1/Dmin, and the fiber pattern (the sort of
// the reflection list and the arcs) of the list to Dmin 0.5 Å.

#include <benchmark/benchmark.h>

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

}  // namespace
}  // namespace qx

// The zone-axis map drawn on a canvas that only counts, so the figure is
// the map's own arithmetic: the unit range every redraw with "Zone Axis
// Map" ticked draws, and the largest range a box accepts.  Each keystroke in
// a range box runs the map again, so the largest range (with the southern
// half and the overlay) must stay well under 50 ms.

#include <benchmark/benchmark.h>

#include "crystal/cell_calc.h"
#include "kikuchi/zone_axis_map.h"
#include "tests/support/canvas_stub.h"

namespace qx {
namespace {

class CountingCanvas : public test::CanvasStub {
public:
    long long calls = 0;
    using CanvasStub::pset;
    void pset(double, double, Color) override { ++calls; }
    using CanvasStub::line;
    void line(double, double, double, double, Color) override { ++calls; }
    void box(double, double, double, double, Color, bool) override { ++calls; }
    using CanvasStub::circle;
    void circle(double, double, double, Color) override { ++calls; }
    void print(const std::string&) override { ++calls; }
};

void BM_ZoneAxisMap(benchmark::State& state) {
    CrystalModel cell;
    cell.At = cell.Bt = cell.Ct = 5.4309;
    cell.Alphat = cell.Betat = cell.Gammat = 90;
    const CrystalModel m = CellCalc(cell).model;
    ZoneAxisMapInput in;
    in.pole = {1, 2, 5, 5, 5, -3, 0.3f};
    in.AcqAngle = 37;
    in.umax = in.vmax = in.wmax = static_cast<int>(state.range(0));
    in.overlay = true;
    in.southern = true;
    // The window's labels (8-point digits on its 424-pixel map), kept apart.
    in.labels = {424, 13, 7, 3.5, 4.5};
    CountingCanvas map, kikuchi;
    for (auto _ : state) {
        const ZoneAxisMapResult r = drawZoneAxisMap(in, m, map, &kikuchi);
        benchmark::DoNotOptimize(r);
    }
    state.counters["directions"] = double((2 * in.umax + 1) * (2 * in.vmax + 1) * (2 * in.wmax + 1));
}
BENCHMARK(BM_ZoneAxisMap)->Arg(1)->Arg(3)->Arg(kMaxMapRange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qx

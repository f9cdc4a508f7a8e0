// The zone-axis map drawn on a canvas that only counts, so the figure is
// the map's own arithmetic: the unit range every redraw with "Zone Axis
// Map" ticked draws, and the largest range a box accepts.

#include <benchmark/benchmark.h>

#include "crystal/cell_calc.h"
#include "kikuchi/zone_axis_map.h"

namespace qx {
namespace {

class CountingCanvas : public Canvas {
public:
    long long calls = 0;
    void scale(double, double, double, double) override {}
    void clear() override {}
    void setForeColor(Color c) override { fore_ = c; }
    Color foreColor() const override { return fore_; }
    void setFillColor(Color) override {}
    void setFillStyle(FillStyle) override {}
    void setFontSize(double) override {}
    void pset(double, double) override { ++calls; }
    void pset(double, double, Color) override { ++calls; }
    void line(double, double, double, double) override { ++calls; }
    void line(double, double, double, double, Color) override { ++calls; }
    void box(double, double, double, double, Color, bool) override { ++calls; }
    void circle(double, double, double) override { ++calls; }
    void circle(double, double, double, Color) override { ++calls; }
    void print(const std::string&) override { ++calls; }
    void setCurrentPosition(double, double) override {}
    Color point(double, double) const override { return kWhite; }

private:
    Color fore_ = kBlack;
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
    CountingCanvas map, kikuchi;
    for (auto _ : state) {
        const ZoneAxisMapResult r = ZoneAxisMap(in, m, map, &kikuchi);
        benchmark::DoNotOptimize(r);
    }
    state.counters["directions"] = double((2 * in.umax + 1) * (2 * in.vmax + 1) * (2 * in.wmax + 1));
}
BENCHMARK(BM_ZoneAxisMap)->Arg(1)->Arg(3)->Arg(kMaxMapRange)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qx

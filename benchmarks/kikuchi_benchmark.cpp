// Speed of a Kikuchi redraw (the sort of the whole list, the intensity pass
// over every row and 100 bands drawn into a 516-pixel picture) and of the
// point-to-direction conversion.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "crystal/canvas.h"
#include "kikuchi/band_renderer.h"
#include "kikuchi/band_sort.h"
#include "kikuchi/zone_calc.h"
#include "tests/kikuchi/kikuchi_fixtures.h"
#include "tests/support/canvas_stub.h"

namespace qx {
namespace {

// A 516 by 516 raster that really sets the pixels of its lines.
class RasterCanvas : public test::CanvasStub {
public:
    static constexpr int kSize = 516;
    RasterCanvas() : pixels_(kSize * kSize, kWhite) {}

    void scale(double l, double t, double r, double b) override {
        left_ = l;
        top_ = t;
        sx_ = (kSize - 1) / (r - l);
        sy_ = (kSize - 1) / (b - t);
    }
    void clear() override { std::fill(pixels_.begin(), pixels_.end(), kWhite); }
    using CanvasStub::pset;
    void pset(double x, double y, Color c) override { put(px(x), py(y), c); }
    using CanvasStub::line;
    void line(double x1, double y1, double x2, double y2, Color c) override {
        const double ax = px(x1), ay = py(y1), bx = px(x2), by = py(y2);
        const int steps = static_cast<int>(std::min(4.0 * kSize, std::max(std::fabs(bx - ax), std::fabs(by - ay)))) + 1;
        for (int i = 0; i <= steps; ++i) put(ax + (bx - ax) * i / steps, ay + (by - ay) * i / steps, c);
    }
    using CanvasStub::circle;
    void circle(double x, double y, double, Color c) override { pset(x, y, c); }
    Color point(double x, double y) const override {
        const int i = static_cast<int>(px(x)), j = static_cast<int>(py(y));
        return i >= 0 && i < kSize && j >= 0 && j < kSize ? pixels_[j * kSize + i] : -1;
    }

private:
    double px(double x) const { return (x - left_) * sx_; }
    double py(double y) const { return (y - top_) * sy_; }
    void put(double x, double y, Color c) {
        const int i = static_cast<int>(x), j = static_cast<int>(y);
        if (i >= 0 && i < kSize && j >= 0 && j < kSize) pixels_[j * kSize + i] = c;
    }
    std::vector<Color> pixels_;
    double left_ = 0, top_ = 0, sx_ = 1, sy_ = 1;
};

// One full redraw per iteration, each from the list as the reflection list
// leaves it (ordered by s), so the sort has all its work to do.
void redraw(benchmark::State& state, const test::CrystalList& list) {
    KikuchiPatternSettings settings;
    settings.bandCount = 100;
    KikuchiCamera camera;
    camera.AcqAngle = 37;
    camera.XYRatio = 1;
    PatternView view;
    view.U = 1;
    view.V = 2;
    view.W = 3;
    RasterCanvas picture;
    CrystalModel model = list.model;
    ReflectionTable table = list.table;
    std::size_t bands = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(list.table.rows.begin(), list.table.rows.end(), table.rows.begin());
        state.ResumeTiming();
        const KikuchiPatternResult r = drawKikuchiPattern(picture, settings, camera, model, view, table);
        bands = r.listRows.size();
        benchmark::DoNotOptimize(r.listRows.data());
    }
    state.counters["Nref"] = static_cast<double>(list.model.Nref);
    state.counters["bands"] = static_cast<double>(bands);
}

// Silicon to Dmin 0.3 Å (target: under 10 ms).
void BM_KikuchiPattern_Silicon03(benchmark::State& state) {
    static const test::CrystalList list = test::silicon(0.3);
    redraw(state, list);
}
BENCHMARK(BM_KikuchiPattern_Silicon03)->Unit(benchmark::kMillisecond);

// A 20 Å cubic cell to Dmin 0.5 Å, about 270 000 rows (target: under 150 ms).
void BM_KikuchiPattern_Cubic20(benchmark::State& state) {
    static const test::CrystalList list = test::largeCubicList(20, 0.5);
    redraw(state, list);
}
BENCHMARK(BM_KikuchiPattern_Cubic20)->Unit(benchmark::kMillisecond);

// The sort alone on the long list.
void BM_BandSort_Cubic20(benchmark::State& state) {
    static const test::CrystalList list = test::largeCubicList(20, 0.5);
    std::vector<Reflection> rows = list.table.rows;
    for (auto _ : state) {
        state.PauseTiming();
        std::copy(list.table.rows.begin(), list.table.rows.end(), rows.begin());
        state.ResumeTiming();
        sortBandRows(rows, list.model.Nref);
        benchmark::DoNotOptimize(rows.data());
    }
}
BENCHMARK(BM_BandSort_Cubic20)->Unit(benchmark::kMillisecond);

// One picture click (target: under 50 µs).
void BM_DirectionOfPoint(benchmark::State& state) {
    const CrystalModel m = test::cellModel(5, 6, 7, 80, 100, 110);
    PatternView view;
    view.U = 1;
    view.V = 2;
    view.W = 3;
    view.H0 = 3;
    view.K0 = 3;
    view.L0 = -3;
    view.Xp = 0.21;
    view.Yp = -0.13;
    for (auto _ : state) {
        const DirectionFound r = directionOfPoint(m, view);
        benchmark::DoNotOptimize(r.Ui);
    }
}
BENCHMARK(BM_DirectionOfPoint)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qx

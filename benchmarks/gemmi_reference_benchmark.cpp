// The reference for the reflection list's speed: gemmi's direct structure-
// factor calculator (Debian's gemmi-dev, IT92 X-ray coefficients) doing the
// job of BM_ReflectionList_Cubic20 on the same case: the same index box and
// Dmin, the same atoms, occupancies and B values, one structure factor per
// Friedel pair, 2-theta, Lorentz-polarisation intensity and a text line per
// row, and the sort by s.  Built only when gemmi's headers are found.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <cstdio>
#include <numeric>
#include <string>
#include <vector>

#include <gemmi/it92.hpp>
#include <gemmi/sfcalc.hpp>
#include <gemmi/small.hpp>

#include "benchmarks/reflection_case.h"

namespace qx {
namespace {

struct GemmiRow {
    gemmi::Miller hkl;
    double s = 0;
    std::complex<double> f;
    double tt = 0, intensity = 0;
};

gemmi::SmallStructure gemmiCase() {
    gemmi::SmallStructure small;
    small.cell.set(bench::kCaseCell, bench::kCaseCell, bench::kCaseCell, 90, 90, 90);
    for (const CellAtom& atom : bench::randomCell(bench::kCaseAtoms)) {
        gemmi::SmallStructure::Site site;
        site.label = atom.name;
        site.type_symbol = atom.elem;
        site.element = gemmi::Element(atom.elem);
        site.fract = gemmi::Fractional(atom.xyz[0], atom.xyz[1], atom.xyz[2]);
        site.occ = atom.occ;
        site.u_iso = atom.b / (8 * gemmi::pi() * gemmi::pi());
        small.sites.push_back(site);
    }
    return small;
}

void BM_GemmiReference_Cubic20(benchmark::State& state) {
    const gemmi::SmallStructure small = gemmiCase();
    const double lambda = bench::kCaseLambda;
    const double inverseDmin = 1 / bench::kCaseDmin;
    const int hmax = static_cast<int>(std::floor(2 / bench::kCaseDmin * bench::kCaseCell));
    const double volume = small.cell.volume;
    std::size_t count = 0;
    for (auto _ : state) {
        gemmi::StructureFactorCalculator<gemmi::IT92<double>> calc(small.cell);
        std::vector<GemmiRow> rows;
        for (int h = -hmax; h <= hmax; ++h)
            for (int k = -hmax; k <= hmax; ++k)
                for (int l = -hmax; l <= hmax; ++l) {
                    if (h == 0 && k == 0 && l == 0) continue;
                    const gemmi::Miller hkl{{h, k, l}};
                    const double g = std::sqrt(small.cell.calculate_1_d2(hkl));
                    if (g > inverseDmin) continue;
                    rows.push_back({hkl, g / 2, {}, 0, 0});
                }
        // The box is symmetric about the origin: row i and row n-1-i are Friedel mates.
        const std::size_t n = rows.size();
        for (std::size_t i = 0; i < (n + 1) / 2; ++i) {
            rows[i].f = calc.calculate_sf_from_small_structure(small, rows[i].hkl);
            rows[n - 1 - i].f = std::conj(rows[i].f);
        }
        std::vector<std::string> lines;
        lines.reserve(n);
        char line[128];
        for (GemmiRow& r : rows) {
            const double theta = std::asin(r.s * lambda);
            r.tt = 2 * theta * 180 / gemmi::pi();
            const double c2 = std::cos(2 * theta), sinT = std::sin(theta), cosT = std::cos(theta);
            const double lp = (c2 * c2 + 1) / sinT / sinT / cosT;
            const double f = std::abs(r.f);
            r.intensity = f * lp * f / volume / volume * 100;
            std::snprintf(line, sizeof line, "%4d%4d%4d%8.3f%9.4f%8.3f%8.2f%8.2f%8.2f%11.3f", r.hkl[0], r.hkl[1],
                          r.hkl[2], r.s, 1 / r.s / 2, r.tt, r.f.real(), r.f.imag(), f, r.intensity);
            lines.emplace_back(line);
        }
        std::vector<std::size_t> order(n);
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return rows[a].s < rows[b].s; });
        benchmark::DoNotOptimize(order.data());
        benchmark::DoNotOptimize(lines.data());
        count = n;
    }
    state.counters["Nref"] = static_cast<double>(count);
}
BENCHMARK(BM_GemmiReference_Cubic20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qx

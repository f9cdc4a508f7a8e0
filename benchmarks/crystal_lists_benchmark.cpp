// Speed of the two list builders of a "Calc": the reflection list of a large
// cell with structure factors, and the candidate triplet table.

#include <benchmark/benchmark.h>

#include <random>

#include "crystal/cell_calc.h"
#include "crystal/reflection_list.h"
#include "analysis/triplet_table.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::asfRecord;

CrystalModel cubicModel(double a) {
    CrystalModel out = test::cubicModel(a);
    out.Rambda = 1.542;
    out.MMo = 1;
    out.Sg = 221;
    return out;
}

ScatteringTable table() {
    return {asfRecord("O", {3.0485, 13.2771, 2.2868, 5.7011, 1.5463, 0.3239, 0.867, 32.9089, 0.2508}, 8),
            asfRecord("Si", {6.2915, 2.4386, 3.0353, 32.3337, 1.9891, 0.6785, 1.541, 81.6937, 1.1407}, 14),
            asfRecord("Fe", {11.7695, 4.7611, 7.3573, 0.3072, 3.5222, 15.3535, 2.3045, 76.8805, 1.0369}, 26),
            asfRecord("Na", {4.7626, 3.285, 3.1736, 8.8422, 1.2674, 0.3136, 1.1128, 129.424, 0.676}, 11)};
}

UnitCellAtoms randomCell(int atoms) {
    std::mt19937 gen(42);
    std::uniform_real_distribution<double> u(0, 1);
    const char* elems[] = {"O", "Si", "Fe", "Na"};
    UnitCellAtoms cell;
    for (int j = 0; j < atoms; ++j) {
        CellAtom a;
        a.elem = elems[j % 4];
        a.name = a.elem + std::to_string(j / 4 + 1);
        a.occ = 1;
        a.xyz = {u(gen), u(gen), u(gen)};
        a.b = 0.3 + 0.1 * (j % 4);
        cell.push_back(a);
    }
    return cell;
}

ReflectionListInput allMinus(double dmin) {
    ReflectionListInput in;
    in.dmin = dmin;
    in.minusH = in.minusK = in.minusL = true;
    in.sgSymbol = "P m -3 m";
    return in;
}

// Cubic P, a = 20 Å, Dmin 0.5 Å, all minus indices, 100 cell atoms, X-rays.
void BM_ReflectionList_Cubic20(benchmark::State& state) {
    const CrystalModel m = cubicModel(20);
    const UnitCellAtoms cell = randomCell(100);
    AtomSites sites(1);
    const ScatteringTable asf = table();
    const ReflectionListInput in = allMinus(0.5);
    long long nref = 0;
    for (auto _ : state) {
        ReflectionListResult r = RefCalc(in, m, sites, cell, {}, asf);
        nref = r.nref;
        benchmark::DoNotOptimize(r.lines.data());
    }
    state.counters["Nref"] = static_cast<double>(nref);
}
BENCHMARK(BM_ReflectionList_Cubic20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The triplet table for N strongest reflections of a list with intensities.
void BM_TripletTable(benchmark::State& state) {
    const CrystalModel m = cubicModel(8);
    const UnitCellAtoms cell = randomCell(16);
    AtomSites sites(1);
    const ReflectionListResult list = RefCalc(allMinus(0.8), m, sites, cell, {}, table());
    const auto n = static_cast<double>(state.range(0));
    long long triples = 0;
    for (auto _ : state) {
        ReflectionTable t = list.table;
        TripletTableResult r = Hkl3make(n, t, list.nref, m);
        triples = r.tables.T;
        benchmark::DoNotOptimize(r.tables.SolVal.data());
    }
    state.counters["T"] = static_cast<double>(triples);
    state.counters["Nref"] = static_cast<double>(list.nref);
}
BENCHMARK(BM_TripletTable)->Arg(50)->Arg(kMaxTripletReflections)->Unit(benchmark::kMillisecond)
    ->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace qx

// Speed of the two list builders of a "Calc": the reflection list of a large
// cell with structure factors, and the candidate triplet table.

#include <benchmark/benchmark.h>

#include "crystal/cell_calc.h"
#include "crystal/reflection_list.h"
#include "analysis/triplet_table.h"
#include "benchmarks/reflection_case.h"

namespace qx {
namespace {

using bench::allMinus;
using bench::cubicModel;
using bench::randomCell;

ScatteringTable table() { return bench::caseTable(); }

// Cubic P, a = 20 Å, Dmin 0.5 Å, all minus indices, 100 cell atoms, X-rays
// (the case of benchmarks/reflection_case.h), on `threads` threads (0: all).
void runCubic20(benchmark::State& state, unsigned threads) {
    const CrystalModel m = cubicModel(bench::kCaseCell);
    const UnitCellAtoms cell = randomCell(bench::kCaseAtoms);
    AtomSites sites(1);
    const ScatteringTable asf = table();
    ReflectionListInput in = allMinus(bench::kCaseDmin);
    in.threads = threads;
    long long nref = 0;
    for (auto _ : state) {
        ReflectionListResult r = buildReflectionList(in, m, sites, cell, {}, asf);
        nref = r.nref;
        benchmark::DoNotOptimize(r.lines.data());
    }
    state.counters["Nref"] = static_cast<double>(nref);
}

void BM_ReflectionList_Cubic20(benchmark::State& state) { runCubic20(state, 0); }
BENCHMARK(BM_ReflectionList_Cubic20)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ReflectionList_Cubic20_OneThread(benchmark::State& state) { runCubic20(state, 1); }
BENCHMARK(BM_ReflectionList_Cubic20_OneThread)->Unit(benchmark::kMillisecond)->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The triplet table for N strongest reflections of a list with intensities.
void BM_TripletTable(benchmark::State& state) {
    const CrystalModel m = cubicModel(8);
    const UnitCellAtoms cell = randomCell(16);
    AtomSites sites(1);
    const ReflectionListResult list = buildReflectionList(allMinus(0.8), m, sites, cell, {}, table());
    const auto n = static_cast<double>(state.range(0));
    long long triples = 0;
    for (auto _ : state) {
        ReflectionTable t = list.table;
        TripletTableResult r = buildTripletTables(n, t, list.nref, m);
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

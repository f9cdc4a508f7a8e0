// Benchmark loop that runs spotsOf on a default Input each iteration and keeps the result from
// being optimised away.
static void BM_Spots(benchmark::State& s) { for (auto _ : s) benchmark::DoNotOptimize(spotsOf(Input{})); }

// Speed of the number-to-text conversions that every list row goes through.
// The values are a spread of magnitudes such as list columns carry, so no
// conversion is measured on one lucky input only.

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string_view>
#include <vector>

#include "crystal/number_text.h"

namespace qx {
namespace {

std::vector<double> spreadOfValues() {
    std::mt19937 gen(7);
    std::uniform_real_distribution<double> mantissa(-1, 1);
    std::uniform_int_distribution<int> decade(-4, 4);
    std::vector<double> v(1024);
    for (double& x : v) x = mantissa(gen) * std::pow(10.0, decade(gen));
    return v;
}

template <typename Convert>
void runOver(benchmark::State& state, Convert convert) {
    const std::vector<double> values = spreadOfValues();
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(convert(values[i]));
        i = (i + 1) % values.size();
    }
}

// The patterns of the list columns, each with a 32-bit real.
void BM_DigitPatternReal(benchmark::State& state, std::string_view pattern) {
    runOver(state, [&](double x) { return digitPattern(Real(x), pattern); });
}
BENCHMARK_CAPTURE(BM_DigitPatternReal, fraction3, std::string_view("##0.000"));
BENCHMARK_CAPTURE(BM_DigitPatternReal, factor, std::string_view(" ###0.00"));
BENCHMARK_CAPTURE(BM_DigitPatternReal, intensity, std::string_view("###0.000"));
BENCHMARK_CAPTURE(BM_DigitPatternReal, optionalDigits, std::string_view("#0.0####"));
BENCHMARK_CAPTURE(BM_DigitPatternReal, noPoint, std::string_view("##0"));

void BM_DigitPatternDouble(benchmark::State& state) {
    runOver(state, [](double x) { return digitPattern(x, "#0.0000"); });
}
BENCHMARK(BM_DigitPatternDouble);

void BM_DigitPatternInteger(benchmark::State& state) {
    runOver(state, [](double x) { return digitPattern(Int16(std::fmod(x * 7, 30000.0)), "##0"); });
}
BENCHMARK(BM_DigitPatternInteger);

void BM_NumericTextReal(benchmark::State& state) {
    runOver(state, [](double x) { return numericText(Real(x)); });
}
BENCHMARK(BM_NumericTextReal);

void BM_NumericTextDouble(benchmark::State& state) {
    runOver(state, [](double x) { return numericText(x); });
}
BENCHMARK(BM_NumericTextDouble);

}  // namespace
}  // namespace qx

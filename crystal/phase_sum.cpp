#include "crystal/phase_sum.h"

#include <cmath>

namespace qx {

#if defined(__x86_64__)
void phaseSumAvx512(const PhaseSumBlock& in);
void phaseSumAvx2(const PhaseSumBlock& in);
void phaseSumSse2(const PhaseSumBlock& in);
#endif

namespace {

// One reflection with the C library's sine and cosine: the arithmetic the
// vector units reproduce lane by lane.
void phaseSumScalar(const PhaseSumBlock& in) {
    const double h = in.h[0], k = in.k[0], l = in.l[0];
    float A = 0, B = 0;
    for (std::size_t j = 0; j < in.atoms; ++j) {
        const double phase = 6.28318 * (h * in.x[j] + k * in.y[j] + l * in.z[j]);
        A = static_cast<float>(in.w[j] * std::cos(phase) * in.t[j] + A);
        B = static_cast<float>(in.w[j] * std::sin(phase) * in.t[j] + B);
    }
    in.a[0] = A;
    in.b[0] = B;
}

std::vector<PhaseSumUnit> detectUnits() {
    std::vector<PhaseSumUnit> units;
#if defined(__x86_64__)
    __builtin_cpu_init();
    if (__builtin_cpu_supports("avx512f")) units.push_back({"avx512f", 8, phaseSumAvx512});
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("fma")) units.push_back({"avx2", 4, phaseSumAvx2});
    units.push_back({"sse2", 2, phaseSumSse2});
#endif
    units.push_back({"scalar", 1, phaseSumScalar});
    return units;
}

}  // namespace

const std::vector<PhaseSumUnit>& availablePhaseSums() {
    // Fixed for the life of the process: the machine does not change.
    static const std::vector<PhaseSumUnit> units = detectUnits();
    return units;
}

const PhaseSumUnit& widestPhaseSum() { return availablePhaseSums().front(); }

}  // namespace qx

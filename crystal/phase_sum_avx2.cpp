// 4 lanes, AVX2 with FMA inside SLEEF.  Built with -mavx2 -ffp-contract=off (crystal/CMakeLists.txt).
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#include "crystal/phase_sum_lanes.h"

namespace qx {
namespace {
// Operations of lanes::phaseSum on four doubles in a 256-bit register. toFloat rounds each lane to
// float and widens it back, which gives the 32-bit rounding after every atom. storeFloat narrows
// the four lanes to a 128-bit float vector and stores it unaligned.
struct Avx2 {
    using D = __m256d;
    static constexpr std::size_t kLanes = 4;
    static D load(const double* p) { return _mm256_loadu_pd(p); }
    static D set(double v) { return _mm256_set1_pd(v); }
    static D add(D a, D b) { return _mm256_add_pd(a, b); }
    static D mul(D a, D b) { return _mm256_mul_pd(a, b); }
    static D toFloat(D a) { return _mm256_cvtps_pd(_mm256_cvtpd_ps(a)); }
    static void storeFloat(float* p, D a) { _mm_storeu_ps(p, _mm256_cvtpd_ps(a)); }
    static void sincos(D x, D& s, D& c) {
        const Sleef___m256d_2 r = Sleef_sincosd4_u10avx2(x);
        s = r.x;
        c = r.y;
    }
};
}  // namespace

void phaseSumAvx2(const PhaseSumBlock& in) { lanes::phaseSum<Avx2>(in); }

}  // namespace qx
#endif

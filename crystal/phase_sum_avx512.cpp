// 8 lanes, AVX-512F.  Built with -mavx512f -ffp-contract=off (crystal/CMakeLists.txt).
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#include "crystal/phase_sum_lanes.h"

namespace qx {
namespace {
// Operations of lanes::phaseSum on eight doubles in a 512-bit register. toFloat rounds each lane
// to float and widens it back, which gives the 32-bit rounding after every atom. storeFloat
// narrows the eight lanes to a 256-bit float vector and writes it to the results unaligned.
struct Avx512 {
    using D = __m512d;
    static constexpr std::size_t kLanes = 8;
    static D load(const double* p) { return _mm512_loadu_pd(p); }
    static D set(double v) { return _mm512_set1_pd(v); }
    static D add(D a, D b) { return _mm512_add_pd(a, b); }
    static D mul(D a, D b) { return _mm512_mul_pd(a, b); }
    static D toFloat(D a) { return _mm512_cvtps_pd(_mm512_cvtpd_ps(a)); }
    static void storeFloat(float* p, D a) { _mm256_storeu_ps(p, _mm512_cvtpd_ps(a)); }
    static void sincos(D x, D& s, D& c) {
        const Sleef___m512d_2 r = Sleef_sincosd8_u10avx512f(x);
        s = r.x;
        c = r.y;
    }
};
}  // namespace

void phaseSumAvx512(const PhaseSumBlock& in) { lanes::phaseSum<Avx512>(in); }

}  // namespace qx
#endif

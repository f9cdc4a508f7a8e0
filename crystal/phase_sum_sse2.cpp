// 2 lanes, SSE2 (every x86-64 machine).  Built with -ffp-contract=off (crystal/CMakeLists.txt).
#if defined(__x86_64__)
#include <immintrin.h>
#include <sleef.h>

#include "crystal/phase_sum_lanes.h"

namespace qx {
namespace {
// Operations of lanes::phaseSum on two doubles in a 128-bit register. toFloat rounds each lane to
// float and widens it back, which gives the 32-bit rounding after every atom.
struct Sse2 {
    using D = __m128d;
    static constexpr std::size_t kLanes = 2;
    static D load(const double* p) { return _mm_loadu_pd(p); }
    static D set(double v) { return _mm_set1_pd(v); }
    static D add(D a, D b) { return _mm_add_pd(a, b); }
    static D mul(D a, D b) { return _mm_mul_pd(a, b); }
    static D toFloat(D a) { return _mm_cvtps_pd(_mm_cvtpd_ps(a)); }
    // Narrowing two doubles yields a four-float vector whose upper two lanes are zero. It goes
    // through an aligned local buffer so that only the two result floats are written to p.
    static void storeFloat(float* p, D a) {
        alignas(16) float f[4];
        _mm_store_ps(f, _mm_cvtpd_ps(a));
        p[0] = f[0];
        p[1] = f[1];
    }
    static void sincos(D x, D& s, D& c) {
        const Sleef___m128d_2 r = Sleef_sincosd2_u10sse2(x);
        s = r.x;
        c = r.y;
    }
};
}  // namespace

void phaseSumSse2(const PhaseSumBlock& in) { lanes::phaseSum<Sse2>(in); }

}  // namespace qx
#endif

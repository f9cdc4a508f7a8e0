#pragma once
// The structure-factor sum of several reflections at once, one reflection per
// vector lane, with SLEEF's vector sine and cosine (1-ulp accuracy).  Each
// lane does exactly the arithmetic of the one-reflection sum: the phase
// 6.28318·(h·x + k·y + l·z) in double, then atom after atom in their order
// A = w·cos φ·T + A and B = w·sin φ·T + B, each rounded to 32 bits at once
// (no fused multiply-add anywhere).  A lane's result depends only on its own
// inputs, never on its neighbours, so any grouping of rows gives the same
// values.  The widest vectors the machine has are chosen at run time.

#include <cstddef>
#include <vector>

namespace qx {

// One block of `lanes` reflections against `atoms` cell atoms.
struct PhaseSumBlock {
    std::size_t atoms = 0;
    const double *x = nullptr, *y = nullptr, *z = nullptr;  // per atom, fractional position
    const double *h = nullptr, *k = nullptr, *l = nullptr;  // per lane, the indices
    // Per atom and lane (atom-major, w[j * lanes + lane]): the weight
    // f·occupancy as stored (32-bit) and the temperature factor (double).
    const double *w = nullptr, *t = nullptr;
    float *a = nullptr, *b = nullptr;  // per lane, the results
};

using PhaseSumKernel = void (*)(const PhaseSumBlock&);

struct PhaseSumUnit {
    const char* name = "";  // "avx512f", "avx2", "sse2" or "scalar"
    std::size_t lanes = 1;
    PhaseSumKernel kernel = nullptr;
};

// The widest unit this machine runs.
const PhaseSumUnit& widestPhaseSum();

// Every unit this machine runs, widest first (the last is "scalar", with the
// C library's sine and cosine).
const std::vector<PhaseSumUnit>& availablePhaseSums();

}  // namespace qx

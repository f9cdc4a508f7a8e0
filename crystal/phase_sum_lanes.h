#pragma once
// The lane loop shared by the vector units of phase_sum.h.  V supplies the
// vector type and its operations for one instruction set; each unit's source
// file is compiled for its own instruction set and includes this file.

#include "crystal/phase_sum.h"

namespace qx::lanes {

template <class V>
void phaseSum(const PhaseSumBlock& in) {
    using D = typename V::D;
    const D h = V::load(in.h), k = V::load(in.k), l = V::load(in.l);
    const D twoPi = V::set(6.28318);
    D A = V::set(0.0), B = V::set(0.0);
    for (std::size_t j = 0; j < in.atoms; ++j) {
        const D inner = V::add(V::add(V::mul(h, V::set(in.x[j])), V::mul(k, V::set(in.y[j]))),
                               V::mul(l, V::set(in.z[j])));
        D sinP, cosP;
        V::sincos(V::mul(twoPi, inner), sinP, cosP);
        const D w = V::load(in.w + j * V::kLanes), t = V::load(in.t + j * V::kLanes);
        A = V::toFloat(V::add(V::mul(V::mul(w, cosP), t), A));
        B = V::toFloat(V::add(V::mul(V::mul(w, sinP), t), B));
    }
    V::storeFloat(in.a, A);
    V::storeFloat(in.b, B);
}

}  // namespace qx::lanes

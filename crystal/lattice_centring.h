#pragma once
// The reflections a centred lattice forbids, for the letter of the lattice
// ("P", "A", "B", "C", "I", "F" or "R"; any other letter forbids none).

#include <string_view>

namespace qx {

enum class Centring { None, A, B, C, I, F, R };

inline Centring centringOf(std::string_view lt) {
    if (lt == "A") return Centring::A;
    if (lt == "B") return Centring::B;
    if (lt == "C") return Centring::C;
    if (lt == "I") return Centring::I;
    if (lt == "F") return Centring::F;
    if (lt == "R") return Centring::R;
    return Centring::None;
}

inline bool centringForbids(Centring lt, int h, int k, int l) {
    const auto odd = [](int x) { return x % 2 != 0; };
    switch (lt) {
        case Centring::A: return odd(k + l);
        case Centring::B: return odd(h + l);
        case Centring::C: return odd(h + k);
        case Centring::I: return odd(h + k + l);
        case Centring::F: return odd(h + k) || odd(k + l) || odd(h + l);
        case Centring::R: return (-h + k + l) % 3 != 0;
        case Centring::None: break;
    }
    return false;
}

}  // namespace qx

/*
 * Builds the Laue classes of space groups 1 to 230 and uses them to spread JCPDS card intensities
 * over symmetry-equivalent reflections. buildClasses runs once, through laueClasses, and gives
 * each class its sorted group numbers, its intensity factors and its index maps. laueClassOf finds
 * a group's class by binary search. JcpdsCalc maps every equivalent of each integral card line to
 * that line's weighted intensity under a packed key. apply then copies a matching row's value into
 * the row's A part, and JCPDSCalc does both steps for one row.
 */
#include "crystal/jcpds_intensity.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <cstdlib>

namespace qx {

namespace {

constexpr LaueComponent H{LaueIndex::H}, K{LaueIndex::K}, L{LaueIndex::L}, I{LaueIndex::I},
    HK{LaueIndex::HK};
constexpr LaueComponent neg(LaueComponent c) { return {c.index, !c.negated}; }
// neg flips only the sign flag, so negating a component twice gives it back.
constexpr LaueComponent mH = neg(H), mK = neg(K), mL = neg(L);

// The 8 sign combinations of an ordered triple, in the order the classes test them.
void addSigns(std::vector<LaueEquivalent>& out, LaueComponent a, LaueComponent b, LaueComponent c) {
    out.push_back({a, b, c});
    out.push_back({a, b, neg(c)});
    out.push_back({a, neg(b), c});
    out.push_back({neg(a), b, c});
    out.push_back({a, neg(b), neg(c)});
    out.push_back({neg(a), b, neg(c)});
    out.push_back({neg(a), neg(b), c});
    out.push_back({neg(a), neg(b), neg(c)});
}

// The orders are expanded one after another, eight signs each, so 4/mmm with two orders gets 16
// equivalents and m-3m with six orders gets 48.
std::vector<LaueEquivalent> signs(std::initializer_list<std::array<LaueComponent, 3>> orders) {
    std::vector<LaueEquivalent> out;
    for (const auto& o : orders) addSigns(out, o[0], o[1], o[2]);
    return out;
}

std::vector<LaueEquivalent> join(std::vector<LaueEquivalent> a, const std::vector<LaueEquivalent>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

std::vector<int> range(int first, int last) {
    std::vector<int> out;
    for (int g = first; g <= last; ++g) out.push_back(g);
    return out;
}

// Equivalents that coincide for one reflection, such as (0 0 l) under sign changes, yield the same
// key and only overwrite each other with the same value.
std::vector<LaueClass> buildClasses() {
    using C = LaueCondition;
    const std::vector<LaueEquivalent> trigonal = {
        {H, K, L}, {mH, mK, mL}, {K, I, L}, {mK, HK, mL}, {I, H, L}, {HK, mH, mL}};
    const std::vector<LaueEquivalent> trigonalMirror = {
        {K, H, mL}, {mK, mH, L}, {I, K, mL}, {HK, mK, L}, {H, I, mL}, {mH, HK, L}};
    const std::vector<LaueEquivalent> hexagonalMirror = {
        {H, K, mL}, {mH, mK, L}, {K, I, mL}, {mK, HK, L}, {I, H, mL}, {HK, mH, L}};
    const std::vector<LaueEquivalent> hexagonalDiad = {
        {K, H, L}, {mK, mH, mL}, {I, K, L}, {HK, mK, mL}, {H, I, L}, {mH, HK, mL}};

    // Trigonal groups with diads or mirrors come in two settings: in P312 ...
    // P-31c (31m) the point group swaps x and y keeping z, so (K H L) is an
    // equivalent of (H K L); in the others of 149-167, P321 ... R-3c (3m1),
    // it is (K H -L).
    const std::vector<int> trigonal31m = {149, 151, 153, 157, 159, 162, 163};
    // The 3m1 list is filled in ascending order from 149 to 167, which keeps it sorted for
    // laueClassOf's binary search. trigonal31m must also stay sorted, both for that search and for
    // the binary_search in this loop.
    std::vector<int> trigonal3m1;
    for (int g = 149; g <= 167; ++g)
        if (!std::binary_search(trigonal31m.begin(), trigonal31m.end(), g)) trigonal3m1.push_back(g);

    std::vector<LaueClass> c;
    c.push_back({"-1", range(1, 2), {}, {{H, K, L}, {mH, mK, mL}}});
    c.push_back({"2/m", range(3, 15), {{C::KZero, 2}}, {{H, K, L}, {mH, mK, mL}, {H, mK, L}, {mH, K, mL}}});
    c.push_back({"mmm", range(16, 74), {{C::HZero, 2}, {C::KZero, 2}, {C::LZero, 2}}, signs({{H, K, L}})});
    c.push_back({"4/m", range(75, 88), {{C::HKZero, 4}, {C::LZero, 2}},
                 {{H, K, L}, {mH, mK, L}, {mK, H, L}, {K, mH, L}, {mH, mK, mL}, {H, K, mL}, {K, mH, mL},
                  {mK, H, mL}}});
    // Factors multiply together: for a line (1 1 0), LZero and AbsHK both hold, so its intensity
    // is scaled by 2 · 2 = 4.
    c.push_back({"4/mmm", range(89, 142), {{C::HZero, 2}, {C::KZero, 2}, {C::LZero, 2}, {C::AbsHK, 2}},
                 signs({{H, K, L}, {K, H, L}})});
    c.push_back({"-3", range(143, 148), {{C::HKZero, 3}}, trigonal});
    c.push_back({"-3m1", trigonal3m1, {{C::HKZero, 6}}, join(trigonal, trigonalMirror)});
    c.push_back({"-31m", trigonal31m, {{C::HKZero, 6}}, join(trigonal, hexagonalDiad)});
    c.push_back({"6/m", range(168, 176), {{C::HKZero, 6}, {C::LZero, 2}}, join(trigonal, hexagonalMirror)});
    c.push_back({"6/mmm", range(177, 194), {{C::HKZero, 6}, {C::LZero, 2}},
                 join(join(join(trigonal, hexagonalMirror), hexagonalDiad), trigonalMirror)});
    c.push_back({"m-3", range(195, 206), {{C::HZero, 2}, {C::KZero, 2}, {C::LZero, 2}, {C::AbsHKL, 3}},
                 signs({{H, K, L}, {K, L, H}, {L, H, K}})});
    c.push_back({"m-3m", range(207, 230),
                 {{C::HZero, 2}, {C::KZero, 2}, {C::LZero, 2}, {C::AbsHK, 2}, {C::AbsKL, 2}, {C::AbsLH, 2}},
                 signs({{H, K, L}, {K, L, H}, {L, H, K}, {L, K, H}, {H, L, K}, {K, H, L}})});
    return c;
}

int componentValue(LaueComponent c, int h, int k, int l) {
    int v = 0;
    switch (c.index) {
        case LaueIndex::H: v = h; break;
        case LaueIndex::K: v = k; break;
        case LaueIndex::L: v = l; break;
        case LaueIndex::I: v = -h - k; break;
        case LaueIndex::HK: v = h + k; break;
    }
    return c.negated ? -v : v;
}

// The conditions are tested on the card line's real indices, read directly from the line.
bool holds(LaueCondition when, double h, double k, double l) {
    const double ah = std::abs(h), ak = std::abs(k), al = std::abs(l);
    switch (when) {
        case LaueCondition::HZero: return h == 0;
        case LaueCondition::KZero: return k == 0;
        case LaueCondition::LZero: return l == 0;
        case LaueCondition::HKZero: return h == 0 && k == 0;
        case LaueCondition::AbsHK: return ah == ak;
        case LaueCondition::AbsKL: return ak == al;
        case LaueCondition::AbsLH: return al == ah;
        case LaueCondition::AbsHKL: return ah == ak && ak == al;
    }
    return false;
}

std::optional<std::array<int, 3>> integralIndices(const JcpdsLine& line) {
    std::array<int, 3> out{};
    const double v[3] = {line.h, line.k, line.l};
    for (int c = 0; c < 3; ++c) {
        // A value beyond ±32767 is refused so that every accepted index fits the 16-bit indices of
        // a Reflection row.
        if (v[c] != std::floor(v[c]) || std::abs(v[c]) > 32767) return std::nullopt;
        out[c] = static_cast<int>(v[c]);
    }
    return out;
}

// Indices of equivalents stay within ±65536 (sums of two 16-bit indices).
std::uint64_t keyOf(int h, int k, int l) {
    // The 2^20 offset makes each index non-negative within its own 21-bit field. Because
    // equivalents stay within ±65536, the three fields never overlap; for example, (0 0 0) packs
    // 1048576 into each field.
    constexpr int kOffset = 1 << 20;
    return (static_cast<std::uint64_t>(h + kOffset) << 42) | (static_cast<std::uint64_t>(k + kOffset) << 21) |
           static_cast<std::uint64_t>(l + kOffset);
}

}  // namespace

const std::vector<LaueClass>& laueClasses() {
    static const std::vector<LaueClass> classes = buildClasses();
    return classes;
}

// A group number in no class, such as 0 or 231, returns null, and JcpdsCalc then keeps an empty
// map.
const LaueClass* laueClassOf(int sg) {
    for (const auto& c : laueClasses())
        if (std::binary_search(c.groups.begin(), c.groups.end(), sg)) return &c;
    return nullptr;
}

std::vector<std::array<int, 3>> laueEquivalents(const LaueClass& c, int h, int k, int l) {
    std::vector<std::array<int, 3>> out;
    out.reserve(c.equivalents.size());
    for (const auto& e : c.equivalents)
        out.push_back({componentValue(e[0], h, k, l), componentValue(e[1], h, k, l), componentValue(e[2], h, k, l)});
    return out;
}

// The factors scale the card intensity; a line that meets no condition keeps its intensity
// unchanged.
Real laueWeightedIntensity(const LaueClass& c, const JcpdsLine& line) {
    Real v = line.i;
    for (const auto& f : c.factors)
        if (holds(f.when, line.h, line.k, line.l)) v *= f.factor;
    return v;
}

JcpdsCalc::JcpdsCalc(int sg, const JcpdsLines& lines) {
    const LaueClass* c = laueClassOf(sg);
    if (c == nullptr) return;
    // Later lines overwrite earlier ones: the last matching card line wins.
    for (const auto& line : lines) {
        // The class's index maps are unimodular, so a line with a non-integral
        // (or out-of-range) index has no integral equivalent: it matches no row.
        const auto hkl = integralIndices(line);
        if (!hkl) continue;
        const Real v = laueWeightedIntensity(*c, line);
        for (const auto& e : laueEquivalents(*c, (*hkl)[0], (*hkl)[1], (*hkl)[2]))
            valueOf_[keyOf(e[0], e[1], e[2])] = v;
    }
}

void JcpdsCalc::apply(Reflection& row) const {
    // An empty map, from an unknown group or from no integral lines, leaves every row untouched.
    if (valueOf_.empty()) return;
    const auto it = valueOf_.find(keyOf(row.h, row.k, row.l));
    // A row with no matching card line keeps the A value it already had.
    if (it != valueOf_.end()) row.a = it->second;
}

// The map is built from every card line on each call and then applied to the single row.
void JCPDSCalc(int sg, const JcpdsLines& lines, Reflection& row) { JcpdsCalc(sg, lines).apply(row); }

}  // namespace qx

#pragma once
// Card intensities for a crystal described by JCPDS lines instead of atom
// sites.  A reflection takes the intensity of a card line that is equivalent
// to it under the Laue symmetry of the space group, multiplied by a factor
// for lines lying on symmetry elements (zero or equal-sized indices).

#include <array>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "crystal/crystal_tables.h"
#include "crystal/numbers.h"

namespace qx {

// One component of an equivalent index triple: H, K, L, i = -(H+K) or H+K,
// possibly negated.
enum class LaueIndex : std::int8_t { H = 1, K = 2, L = 3, I = 4, HK = 5 };
struct LaueComponent {
    LaueIndex index;
    bool negated = false;
};
using LaueEquivalent = std::array<LaueComponent, 3>;

// Conditions on a card line's indices under which its value is multiplied.
enum class LaueCondition : std::int8_t {
    HZero, KZero, LZero, HKZero,    // H = 0, K = 0, L = 0, H = K = 0
    AbsHK, AbsKL, AbsLH, AbsHKL     // |H| = |K|, |K| = |L|, |L| = |H|, all three equal
};
struct LaueFactor {
    LaueCondition when;
    int factor;
};

struct LaueClass {
    std::string_view name;       // "-1", "2/m", ... "m-3m"
    std::vector<int> groups;     // space-group numbers of the class, ascending
    std::vector<LaueFactor> factors;          // applied in this order
    std::vector<LaueEquivalent> equivalents;  // in the order tested
};

// The 11 Laue classes, groups 1 to 230; the trigonal groups with mirrors or
// diads split by the setting of those (-3m1 and -31m).
const std::vector<LaueClass>& laueClasses();

// The class of a space-group number; nullptr outside 1..230.
const LaueClass* laueClassOf(int sg);

// The equivalents of (H, K, L) in the class's order.
std::vector<std::array<int, 3>> laueEquivalents(const LaueClass& c, int H, int K, int L);

// The card intensity times the factors whose conditions hold, each product
// rounded to a Real.
Real laueWeightedIntensity(const LaueClass& c, const JcpdsLine& line);

// JCPDSCalc for every row of one list: the class is looked up and the
// equivalents of every card line are tabled once.  apply() sets a row's A to
// the value of the last card line (in card order) that has the row among its
// equivalents, and leaves A alone when none has.
class JcpdsCalc {
public:
    JcpdsCalc(int sg, const JcpdsLines& lines);
    void apply(Reflection& row) const;

private:
    std::unordered_map<std::uint64_t, Real> valueOf_;
};

// One row on its own (builds the table for that call).
void JCPDSCalc(int sg, const JcpdsLines& lines, Reflection& row);

}  // namespace qx

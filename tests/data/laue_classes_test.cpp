// The JCPDS Laue classes against the space groups' own operator files: the
// equivalents of a reflection in a group's class are exactly the images of
// (h k l) under the rotation parts of its operators and their negatives.

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>

#include "crystal/jcpds_intensity.h"
#include "tests/data/data_files.h"

namespace qx::test {
namespace {

using Triple = std::array<int, 3>;

// (h k l) times each rotation R of the file (h'_j = sum_i h_i R_ij), with Friedel's mates.
std::set<Triple> imagesUnderOperators(const OperatorFile& f, Triple hkl) {
    std::set<Triple> out;
    for (const Operator& op : f.ops) {
        Triple t{};
        for (int j = 0; j < 3; ++j) {
            double v = 0;
            for (int i = 0; i < 3; ++i) v += hkl[i] * op.m[3 * i + j];
            t[j] = static_cast<int>(std::lround(v));
        }
        out.insert(t);
        out.insert({-t[0], -t[1], -t[2]});
    }
    return out;
}

TEST(LaueClasses, EquivalentsAreTheImagesUnderEachGroupsOperators) {
    for (int g = 1; g <= 230; ++g) {
        const OperatorFile f = readOperatorFile(g);
        const LaueClass* c = laueClassOf(g);
        ASSERT_NE(c, nullptr) << g;
        // Two general reflections pin down every index map of the class.
        for (const Triple hkl : {Triple{1, 2, 5}, Triple{3, -7, 2}}) {
            const auto listed = laueEquivalents(*c, hkl[0], hkl[1], hkl[2]);
            const std::set<Triple> fromClass(listed.begin(), listed.end());
            EXPECT_EQ(fromClass, imagesUnderOperators(f, hkl)) << "group " << g << " " << f.symbol << ", class " << c->name;
            EXPECT_EQ(fromClass.size(), listed.size()) << "group " << g << ": an equivalent listed twice";
        }
    }
}

}  // namespace
}  // namespace qx::test

/*
 * Tests how card lines are weighted and matched to reflection rows by Laue class. laueClassOf maps
 * a space group to a class holding a table of index transforms, and laueEquivalents applies that
 * table to one triple. laueWeightedIntensity multiplies a line's intensity by a factor that
 * depends on the class and the line. JCPDSCalc, or a JcpdsCalc built once and applied to rows,
 * writes that weighted value into the field a of every row equivalent to a line. Rows that match
 * no line keep the value they had.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <set>
#include <vector>

#include "crystal/jcpds_intensity.h"

namespace qx {
namespace {

using Triple = std::array<int, 3>;

// The default a of 0 lets a test see whether a row was written at all.
Reflection rowOf(int h, int k, int l, double a = 0) {
    Reflection r;
    r.h = h;
    r.k = k;
    r.l = l;
    r.a = a;
    return r;
}

JcpdsLine lineOf(int h, int k, int l, double i) { return JcpdsLine{h, k, l, i}; }

// Builds one row holding the value before, passes it through JCPDSCalc with the lines, and returns
// the row's a afterwards.
double valueFor(int sg, const JcpdsLines& lines, Triple hkl, double before = 0) {
    Reflection r = rowOf(hkl[0], hkl[1], hkl[2], before);
    JCPDSCalc(sg, lines, r);
    return r.a;
}

// firstGroup and lastGroup are two space groups of the class; equivalents is the number of
// transforms in its table.
struct ClassCase {
    int firstGroup, lastGroup;  // two groups of the class
    const char* name;
    std::size_t equivalents;
    friend std::ostream& operator<<(std::ostream& os, const ClassCase& c) { return os << c.name; }
};

class LaueClassTable : public testing::TestWithParam<ClassCase> {};

TEST_P(LaueClassTable, CoversItsGroupsWithAClosedSetOfEquivalents) {
    const ClassCase& c = GetParam();
    for (int sg : {c.firstGroup, c.lastGroup}) {
        const LaueClass* lc = laueClassOf(sg);
        ASSERT_NE(lc, nullptr);
        EXPECT_EQ(lc->name, c.name);
    }
    const LaueClass& lc = *laueClassOf(c.firstGroup);
    EXPECT_EQ(lc.equivalents.size(), c.equivalents);
    // A general triple has as many distinct equivalents as the class has
    // members, the first is the triple itself, and every equivalent has the
    // same set again: the table is a group, not a list with typing slips.
    const auto set = laueEquivalents(lc, 1, 2, 5);
    EXPECT_EQ(set.front(), (Triple{1, 2, 5}));
    const std::set<Triple> distinct(set.begin(), set.end());
    EXPECT_EQ(distinct.size(), c.equivalents);
    // Closure: expanding any equivalent gives the same set back, which a mistyped transform would
    // break.
    for (const Triple& e : set) {
        const auto again = laueEquivalents(lc, e[0], e[1], e[2]);
        EXPECT_EQ(std::set<Triple>(again.begin(), again.end()), distinct) << e[0] << " " << e[1] << " " << e[2];
    }
}

// The two -3m classes interleave within 149-167, so their cases use the groups 150/167 and
// 149/163; test names come from firstGroup.
INSTANTIATE_TEST_SUITE_P(Classes, LaueClassTable,
                         testing::Values(ClassCase{1, 2, "-1", 2}, ClassCase{3, 15, "2/m", 4},
                                         ClassCase{16, 74, "mmm", 8}, ClassCase{75, 88, "4/m", 8},
                                         ClassCase{89, 142, "4/mmm", 16}, ClassCase{143, 148, "-3", 6},
                                         ClassCase{150, 167, "-3m1", 12}, ClassCase{149, 163, "-31m", 12},
                                         ClassCase{168, 176, "6/m", 12},
                                         ClassCase{177, 194, "6/mmm", 24}, ClassCase{195, 206, "m-3", 24},
                                         ClassCase{207, 230, "m-3m", 48}),
                         [](const auto& info) { return "Groups" + std::to_string(info.param.firstGroup); });

// Groups outside 1-230 have no class, so callers must check for nullptr.
TEST(LaueClassTable, GroupsOutsideTheTableHaveNoClass) {
    EXPECT_EQ(laueClassOf(0), nullptr);
    EXPECT_EQ(laueClassOf(231), nullptr);
    EXPECT_EQ(laueClassOf(-3), nullptr);
    EXPECT_EQ(laueClassOf(250), nullptr);
}

// factor is the multiplier the line's intensity gets in that group's class.
struct FactorCase {
    int sg;
    Triple line;
    double factor;
    friend std::ostream& operator<<(std::ostream& os, const FactorCase& c) {
        return os << "sg" << c.sg << "_" << c.line[0] << c.line[1] << c.line[2];
    }
};

class LaueFactors : public testing::TestWithParam<FactorCase> {};

// Each case is checked twice: through laueWeightedIntensity directly and through a row carrying
// the line's own indices.
TEST_P(LaueFactors, MultiplyTheCardIntensity) {
    const FactorCase& c = GetParam();
    const JcpdsLine line = lineOf(c.line[0], c.line[1], c.line[2], 10);
    EXPECT_DOUBLE_EQ(static_cast<double>(laueWeightedIntensity(*laueClassOf(c.sg), line)), 10 * c.factor);
    // The row of the line itself receives that value.
    EXPECT_DOUBLE_EQ(valueFor(c.sg, {line}, c.line), 10 * c.factor);
}

// The factor depends on the class and on which indices are zero or equal: in group 225, 1 1 0 gets
// 4 while 1 -1 2 gets 2, and 0 0 0 gets 8 in group 80 but 1 in group 2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LaueFactors,
    testing::Values(FactorCase{225, {1, 1, 0}, 4}, FactorCase{225, {1, 1, 1}, 8}, FactorCase{200, {1, 1, 1}, 3},
                    FactorCase{225, {0, 0, 2}, 8}, FactorCase{200, {0, 0, 2}, 4},
                    FactorCase{80, {0, 0, 2}, 4}, FactorCase{80, {0, 2, 1}, 1}, FactorCase{80, {2, 1, 0}, 2},
                    FactorCase{80, {0, 0, 0}, 8}, FactorCase{123, {2, 2, 0}, 4}, FactorCase{123, {1, 0, 0}, 4},
                    FactorCase{10, {1, 0, 2}, 2}, FactorCase{2, {0, 0, 0}, 1}, FactorCase{60, {0, 1, 0}, 4},
                    FactorCase{147, {0, 0, 3}, 3}, FactorCase{160, {0, 0, 3}, 6}, FactorCase{170, {0, 0, 3}, 6},
                    FactorCase{170, {1, 0, 0}, 2}, FactorCase{190, {0, 0, 3}, 6}, FactorCase{190, {1, 1, 0}, 2},
                    FactorCase{190, {1, 2, 3}, 1}, FactorCase{225, {-2, 2, 2}, 8}, FactorCase{225, {1, -1, 2}, 2}));

TEST(JcpdsCalc, CubicLineReachesAllTwelveFaceDiagonals) {
    const JcpdsLines lines = {lineOf(1, 1, 0, 25)};
    int matched = 0;
    for (int h = -1; h <= 1; ++h)
        for (int k = -1; k <= 1; ++k)
            for (int l = -1; l <= 1; ++l) {
                const int zeros = (h == 0) + (k == 0) + (l == 0);
                const double v = valueFor(225, lines, {h, k, l});
                if (zeros == 1) {
                    EXPECT_DOUBLE_EQ(v, 100) << h << k << l;
                    ++matched;
                } else {
                    EXPECT_EQ(v, 0) << h << k << l;
                }
            }
    EXPECT_EQ(matched, 12);
}

// Group 146 belongs to class -3: 1 0 2 reaches these six rows, but not 0 1 2.
TEST(JcpdsCalc, TrigonalLineMatchesItsSixEquivalents) {
    const JcpdsLines lines = {lineOf(1, 0, 2, 7)};
    for (const Triple t : {Triple{1, 0, 2}, Triple{0, -1, 2}, Triple{-1, 1, 2}, Triple{-1, 0, -2}, Triple{0, 1, -2},
                           Triple{1, -1, -2}})
        EXPECT_DOUBLE_EQ(valueFor(146, lines, t), 7) << t[0] << t[1] << t[2];
    EXPECT_EQ(valueFor(146, lines, {0, 1, 2}), 0);
    // The mirror of -3m is not part of -3.
    const JcpdsLines general = {lineOf(1, 2, 3, 7)};
    // 2 1 -3 is a mirror image of 1 2 3, reached in 160 (-3m1) but not in 146 (-3).
    EXPECT_EQ(valueFor(146, general, {2, 1, -3}), 0);
    EXPECT_DOUBLE_EQ(valueFor(160, general, {2, 1, -3}), 7);
}

// P-31m's diads lie along a, b and a+b: (1 2 5) goes with (-2 -1 -5), while
// P-3m1 sends it to (-2 -1 5).
TEST(JcpdsCalc, TrigonalMirrorsFollowTheGroupsSetting) {
    const JcpdsLines line = {lineOf(1, 2, 5, 9)};
    struct Case { int sg; Triple row; double value; };
    for (const Case& c : {Case{162, {-2, -1, -5}, 9}, Case{162, {-2, -1, 5}, 0}, Case{162, {2, 1, 5}, 9},
                          Case{164, {-2, -1, 5}, 9}, Case{164, {-2, -1, -5}, 0}, Case{164, {2, 1, -5}, 9}})
        EXPECT_EQ(valueFor(c.sg, line, c.row), c.value) << c.sg << ": " << c.row[0] << c.row[1] << c.row[2];
    // Every group of 149-167 has one of the two.
    for (int sg = 149; sg <= 167; ++sg) {
        // These seven groups are the -31m settings; the rest of 149-167 are -3m1.
        const bool t31m = sg == 149 || sg == 151 || sg == 153 || sg == 157 || sg == 159 || sg == 162 || sg == 163;
        EXPECT_EQ(laueClassOf(sg)->name, t31m ? "-31m" : "-3m1") << sg;
    }
}

// A row keeps its value when no line matches it, when the group has no class, or when there are no
// lines.
TEST(JcpdsCalc, UnmatchedRowsKeepTheirValue) {
    const JcpdsLines lines = {lineOf(1, 0, 0, 50)};
    EXPECT_DOUBLE_EQ(valueFor(225, lines, {1, 1, 1}, 3.5), 3.5);
    for (int sg : {0, 231, 250}) EXPECT_DOUBLE_EQ(valueFor(sg, lines, {1, 0, 0}, 3.5), 3.5) << sg;
    EXPECT_DOUBLE_EQ(valueFor(225, {}, {1, 0, 0}, 3.5), 3.5);
}

// Group 191 is 6/mmm; a line with a fractional index is never matched, even where an equivalent
// index such as -(H+K) = -1 would come out whole.
TEST(JcpdsCalc, ANonIntegralIndexMatchesNoRow) {
    // 0.5 0.5 0 of a hexagonal class would give -(H+K) = -1: still no integral equivalent.
    const JcpdsLines lines = {JcpdsLine{0.5, 0.5, 0, 50}, JcpdsLine{1, 0, 2.5, 40}};
    for (const Triple t : {Triple{0, 0, 0}, Triple{-1, 0, 0}, Triple{1, 0, 2}, Triple{1, 0, 3}})
        EXPECT_DOUBLE_EQ(valueFor(191, lines, t, 3.5), 3.5) << t[0] << t[1] << t[2];
}

// In 221, 1 0 0 and 0 1 0 are equivalent, so the later line (20) is written to their rows, times 8
// giving 160; 1 1 1 at 5 gives 40 on -1 1 -1.
TEST(JcpdsCalc, TheLaterOfTwoEquivalentLinesWins) {
    const JcpdsLines lines = {lineOf(1, 0, 0, 50), lineOf(0, 1, 0, 20), lineOf(1, 1, 1, 5)};
    const JcpdsCalc calc(221, lines);
    for (const Triple t : {Triple{1, 0, 0}, Triple{0, 0, -1}, Triple{0, -1, 0}}) {
        Reflection r = rowOf(t[0], t[1], t[2]);
        calc.apply(r);
        EXPECT_DOUBLE_EQ(static_cast<double>(r.a), 20 * 8) << t[0] << t[1] << t[2];
    }
    Reflection r = rowOf(-1, 1, -1);
    calc.apply(r);
    EXPECT_DOUBLE_EQ(static_cast<double>(r.a), 5 * 8);
}

TEST(JcpdsCalc, FactorProductsAreStoredAt32Bits) {
    // A line h h h of m-3 gets the one factor 3; the product is rounded to 32 bits.
    const JcpdsLine line = lineOf(1, 1, 1, 0.1);
    // 0.1f times 3 is done in double and then rounded to float; the next check shows this float
    // differs from the double product, so a result kept at double precision would fail.
    const float expected = static_cast<float>(static_cast<double>(0.1f) * 3);
    EXPECT_EQ(laueWeightedIntensity(*laueClassOf(200), line).raw(), expected);
    EXPECT_NE(static_cast<double>(expected), static_cast<double>(0.1f) * 3);
}

}  // namespace
}  // namespace qx

/*
 * Checks the text form of symmetry operators and the groups built from them. parseOperatorText
 * turns spellings such as "-y+1/2, x, z+3/4" into an integer rotation matrix and a translation
 * counted in 24ths, or returns an empty result. exactOperator matches a floating-point operator to
 * that exact form. generatedGroup multiplies generators until the set closes, or gives up at a
 * size cap.
 */
#include "imports/symop_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qx {
namespace {

struct OperatorCase {
    const char* text;
    std::array<std::array<int, 3>, 3> r;
    // Translations come back reduced into 0..23: 3/2 is 36 twenty-fourths and becomes 12, and -1/3
    // is -8 and becomes 16.
    std::array<int, 3> t;  // 24ths
};

TEST(OperatorText, SpellingsFilesUse) {
    const OperatorCase cases[] = {
        {"x,y,z", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 0}},
        {"'-y+1/2, x, z+3/4'", {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {12, 0, 18}},
        {"1/2+X,-Y,+Z", {{{1, 0, 0}, {0, -1, 0}, {0, 0, 1}}}, {12, 0, 0}},
        {"x-y, x, z+0.5", {{{1, -1, 0}, {1, 0, 0}, {0, 0, 1}}}, {0, 0, 12}},
        {"-x+y,-x,-z-1/3", {{{-1, 1, 0}, {-1, 0, 0}, {0, 0, -1}}}, {0, 0, 16}},
        {"x+1/6, y+5/6, z+1/8", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {4, 20, 3}},
        {"x+1, y-1, z+3/2", {{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}}, {0, 0, 12}},
    };
    for (const OperatorCase& c : cases) {
        SCOPED_TRACE(c.text);
        const auto op = parseOperatorText(c.text);
        // ASSERT rather than EXPECT, because the lines below dereference op.
        ASSERT_TRUE(op);
        EXPECT_EQ(op->r, c.r);
        EXPECT_EQ(op->t, c.t);
    }
}

// Each text must yield an empty result, never an exception. 1/5 fails because it is not a whole
// number of 24ths.
TEST(OperatorText, TextsThatAreNoOperator) {
    for (const std::string& text : std::vector<std::string>{"", "x,y", "x,y,z,x", "a,b,c", "x,,z", "x+1/5,y,z", "x+-y,y,z", "x,y,z+1/0", "x y z",
                             "1/2,y,z", "x,y,z+",
                             // Numbers far beyond any operator's, which must
                             // neither overflow nor escape as an exception.
                             "1111111111158128y,x,z", "x,y,z+1/" + std::string(400, '9'),
                             std::string(400, '9') + "+x,y,z", "x,y,z+1.2.5"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseOperatorText(text));
    }
}

TEST(OperatorText, GroupFileOperatorsCompareWithTheirText) {
    SymmetryOperator op;
    op.m = {{{0, -1, 0}, {1, -1, 0}, {0, 0, 1}}};
    op.t = {Real(0.6666667), Real(0.33333334), Real(0.33333334)};
    EXPECT_EQ(exactOperator(op), parseOperatorText("-y+2/3, x-y+1/3, z+1/3"));
    // 0.3 is 7.2 twenty-fourths, so it matches no exact translation.
    op.t[0] = Real(0.3);
    EXPECT_FALSE(exactOperator(op));
}

TEST(GeneratedGroup, GeneratorsCloseIntoTheWholeGroup) {
    const auto ops = [](std::initializer_list<const char*> texts) {
        std::vector<ExactOperator> out;
        // Dereferences without a check, so every generator text must parse.
        for (const char* t : texts) out.push_back(*parseOperatorText(t));
        return out;
    };
    // P21/c from a screw axis and the inversion; F centring adds its copies.
    const auto p21c = generatedGroup(ops({"-x, y+1/2, -z+1/2", "-x, -y, -z"}), 1000);
    ASSERT_TRUE(p21c);
    EXPECT_EQ(p21c->size(), 4u);
    EXPECT_TRUE(p21c->count(*parseOperatorText("x, -y+1/2, z+1/2")));
    const auto fm3m = generatedGroup(ops({"z,x,y", "-y,x,z", "-x,-y,-z", "x,y+1/2,z+1/2", "x+1/2,y,z+1/2"}), 1000);
    ASSERT_TRUE(fm3m);
    EXPECT_EQ(fm3m->size(), 192u);
    // A shear repeats without end: no space group, and no endless loop.
    EXPECT_FALSE(generatedGroup(ops({"x+y, y, z"}), 1000));
    // The 3-fold and 4-fold axes plus the inversion already give 48 operators, which is past the
    // cap of 10, so the result is empty.
    EXPECT_FALSE(generatedGroup(ops({"x+1/2,y,z", "-x,-y,-z", "z,x,y", "-y,x,z"}), 10));
}

}  // namespace
}  // namespace qx

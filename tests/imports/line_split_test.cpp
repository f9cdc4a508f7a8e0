/*
 * Checks LineSplit, which fills a TokenTable with the blank-separated tokens of a line, and the
 * two helpers that trim a token. The table is read from position 1 up to count, and position 0
 * stays empty. Positions past count keep the tokens of an earlier line. A line of more than 100
 * tokens is refused and leaves the table as it was.
 */
#include "imports/line_split.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

TEST(LineSplit, BlanksSeparateAndTabsStayInTokens) {
    TokenTable t;
    ASSERT_TRUE(LineSplit("  Na1  Na1+\t4 a  ", t));
    EXPECT_EQ(t.count, 3);
    EXPECT_EQ(t[1], "Na1");
    // A tab does not separate tokens, so it stays inside the token.
    EXPECT_EQ(t[2], "Na1+\t4");
    EXPECT_EQ(t[3], "a");
    EXPECT_EQ(t[0], "");
}

TEST(LineSplit, ShortLineLeavesHigherPositionsStale) {
    TokenTable t;
    ASSERT_TRUE(LineSplit("a b c d", t));
    ASSERT_TRUE(LineSplit("x y", t));
    EXPECT_EQ(t.count, 2);
    EXPECT_EQ(t[1], "x");
    // Nothing past count is cleared, so a caller must check count before it reads a position.
    EXPECT_EQ(t[3], "c");
    EXPECT_EQ(t[4], "d");
    ASSERT_TRUE(LineSplit("    ", t));
    EXPECT_EQ(t.count, 0);
    EXPECT_EQ(t[1], "x");
}

TEST(LineSplit, HundredTokensFitAndOneMoreIsRefusedUntouched) {
    std::string line;
    for (int i = 1; i <= 100; ++i) line += "t" + std::to_string(i) + " ";
    TokenTable t;
    ASSERT_TRUE(LineSplit(line, t));
    EXPECT_EQ(t.count, 100);
    EXPECT_EQ(t[100], "t100");
    // The refusal returns false and leaves count and every entry from the previous split.
    EXPECT_FALSE(LineSplit(line + "t101", t));
    EXPECT_EQ(t.count, 100);
    EXPECT_EQ(t[1], "t1");
}

struct CutCase {
    const char* in;
    const char* atParenthesis;
    const char* beforeDigit;
};
// Lets gtest print the input of a failing case.
std::ostream& operator<<(std::ostream& os, const CutCase& c) { return os << '"' << c.in << '"'; }

class Cuts : public testing::TestWithParam<CutCase> {};
TEST_P(Cuts, CutAtParenthesisAndBeforeDigit) {
    EXPECT_EQ(cutAtParenthesis(GetParam().in), GetParam().atParenthesis);
    EXPECT_EQ(cutBeforeDigit(GetParam().in), GetParam().beforeDigit);
}
// cutAtParenthesis drops everything from the first '(' on. cutBeforeDigit keeps only the text
// before the first digit, so "5.43(2)" gives "" and "Ab9c1" gives "Ab".
INSTANTIATE_TEST_SUITE_P(Tokens, Cuts,
                         testing::Values(CutCase{"5.43(2)", "5.43", ""}, CutCase{"(3)", "", "("},
                                         CutCase{"Fe2+", "Fe2+", "Fe"}, CutCase{"O2-", "O2-", "O"},
                                         CutCase{"Si", "Si", "Si"}, CutCase{"Na1+", "Na1+", "Na"},
                                         CutCase{"Ab9c1", "Ab9c1", "Ab"}, CutCase{"", "", ""}));

}  // namespace
}  // namespace qx

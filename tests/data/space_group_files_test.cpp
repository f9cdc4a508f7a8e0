// The 250 space-group operator files: they read back with the record reader,
// each group is closed under composition modulo lattice translations, its
// operator count is the point-group order times the centring, and the
// lattice letter and crystal system agree with the group number.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <tuple>

#include "tests/data/data_files.h"

namespace qx::test {
namespace {

// Files 231-250: origin choice 2 of these groups, in this order.
constexpr int kOriginChoice2[20] = {59, 68, 70, 85, 86, 88, 125, 129, 130, 133,
                                    137, 138, 141, 142, 201, 203, 222, 224, 227, 228};

int baseGroup(int file) { return file <= 230 ? file : kOriginChoice2[file - 231]; }

std::string expectedSystem(int g) {
    if (g <= 2) return "TRICLINIC";
    if (g <= 15) return "MONO";
    if (g <= 74) return "ORTHO";
    if (g <= 142) return "TETRA";
    if (g <= 167) return "TRIGO";
    if (g <= 194) return "HEXA";
    return "CUBIC";
}

// The lattice letter of every group that is not primitive.
char expectedLattice(int g) {
    static const std::set<int> c = {5, 8, 9, 12, 15, 20, 21, 35, 36, 37, 63, 64, 65, 66, 67, 68};
    static const std::set<int> a = {38, 39, 40, 41};
    static const std::set<int> f = {22, 42, 43, 69, 70, 196, 202, 203, 209, 210, 216, 219, 225, 226, 227, 228};
    static const std::set<int> i = {23,  24,  44,  45,  46,  71,  72,  73,  74,  79,  80,  82,  87,
                                    88,  97,  98,  107, 108, 109, 110, 119, 120, 121, 122, 139, 140,
                                    141, 142, 197, 199, 204, 206, 211, 214, 217, 220, 229, 230};
    static const std::set<int> r = {146, 148, 155, 160, 161, 166, 167};
    if (c.count(g)) return 'C';
    if (a.count(g)) return 'A';
    if (f.count(g)) return 'F';
    if (i.count(g)) return 'I';
    if (r.count(g)) return 'R';
    return 'P';
}

// Order of the point group of each range of group numbers (crystal classes).
int pointGroupOrder(int g) {
    struct Range { int last, order; };
    static const Range ranges[] = {{1, 1},    {2, 2},    {5, 2},    {9, 2},    {15, 4},   {24, 4},   {46, 4},
                                   {74, 8},   {80, 4},   {82, 4},   {88, 8},   {98, 8},   {110, 8},  {122, 8},
                                   {142, 16}, {146, 3},  {148, 6},  {155, 6},  {161, 6},  {167, 12}, {173, 6},
                                   {174, 6},  {176, 12}, {182, 12}, {186, 12}, {190, 12}, {194, 24}, {199, 12},
                                   {206, 24}, {214, 24}, {220, 24}, {230, 48}};
    for (const Range& r : ranges)
        if (g <= r.last) return r.order;
    return 0;
}

int centringMultiplicity(char letter) {
    switch (letter) {
        case 'P': return 1;
        case 'R': return 3;
        case 'F': return 4;
        default: return 2;  // A, B, C, I
    }
}

// An operator in exact integer form: rotation entries and translations in
// 24ths modulo 1.
using ExactOp = std::tuple<std::array<int, 9>, std::array<int, 3>>;

int wrap24(int t) { return ((t % 24) + 24) % 24; }

ExactOp exact(const Operator& op) {
    std::array<int, 9> m{};
    std::array<int, 3> t{};
    for (int k = 0; k < 9; ++k) m[k] = static_cast<int>(std::lround(op.m[k]));
    for (int k = 0; k < 3; ++k) t[k] = wrap24(static_cast<int>(std::lround(op.t[k] * 24)));
    return {m, t};
}

ExactOp compose(const ExactOp& a, const ExactOp& b) {  // a after b
    const auto& [ma, ta] = a;
    const auto& [mb, tb] = b;
    std::array<int, 9> m{};
    std::array<int, 3> t{};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            for (int k = 0; k < 3; ++k) m[r * 3 + c] += ma[r * 3 + k] * mb[k * 3 + c];
        int s = ta[r];
        for (int k = 0; k < 3; ++k) s += ma[r * 3 + k] * tb[k];
        t[r] = wrap24(s);
    }
    return {m, t};
}

struct GroupFileCase {
    int file;
};
std::ostream& operator<<(std::ostream& os, const GroupFileCase& c) { return os << "No" << c.file; }

class OperatorFileTest : public ::testing::TestWithParam<GroupFileCase> {};

TEST_P(OperatorFileTest, ReadsBackAndIsTheGroupItNames) {
    const int file = GetParam().file;
    const int g = baseGroup(file);
    const OperatorFile f = readOperatorFile(file);

    EXPECT_EQ(f.system, expectedSystem(g));
    ASSERT_FALSE(f.symbol.empty());
    EXPECT_EQ(f.symbol[0], expectedLattice(g)) << f.symbol;
    EXPECT_EQ(f.symbol.find(' '), std::string::npos) << f.symbol;
    EXPECT_EQ(f.symbol.ends_with(":2"), file > 230) << f.symbol;
    EXPECT_EQ(f.nop, pointGroupOrder(g) * centringMultiplicity(expectedLattice(g)));
    ASSERT_EQ(static_cast<int>(f.ops.size()), f.nop);
    EXPECT_TRUE(f.endsAfterLastOperator);

    std::set<ExactOp> group;
    std::set<std::array<int, 9>> rotations;
    int centrings = 0;
    for (const Operator& op : f.ops) {
        for (int k = 0; k < 9; ++k) EXPECT_EQ(op.m[k], std::round(op.m[k]));
        for (double t : op.t) {
            // Each translation is the 32-bit value nearest its exact fraction.
            const double n = std::round(t * 24);
            EXPECT_EQ(static_cast<float>(t), static_cast<float>(n / 24)) << t;
            EXPECT_GE(t, 0.0);
            EXPECT_LT(t, 1.0);
        }
        const ExactOp e = exact(op);
        EXPECT_TRUE(group.insert(e).second) << "repeated operator in " << f.symbol;
        rotations.insert(std::get<0>(e));
        if (std::get<0>(e) == std::array<int, 9>{1, 0, 0, 0, 1, 0, 0, 0, 1}) ++centrings;
    }
    EXPECT_EQ(static_cast<int>(rotations.size()), pointGroupOrder(g));
    EXPECT_EQ(centrings, centringMultiplicity(expectedLattice(g)));
    // The identity comes first, so a site's first copy is the site itself.
    EXPECT_EQ(exact(f.ops.front()), (ExactOp{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}}));

    for (const ExactOp& a : group)
        for (const ExactOp& b : group)
            if (!group.count(compose(a, b))) {
                ADD_FAILURE() << f.symbol << " is not closed under composition";
                return;
            }
}

std::vector<GroupFileCase> allFiles() {
    std::vector<GroupFileCase> v;
    for (int n = 1; n <= 250; ++n) v.push_back({n});
    return v;
}

INSTANTIATE_TEST_SUITE_P(AllGroups, OperatorFileTest, ::testing::ValuesIn(allFiles()),
                         [](const auto& info) {
                             char name[16];
                             std::snprintf(name, sizeof name, "No%03d", info.param.file);
                             return std::string(name);
                         });

TEST(OperatorFiles, CountsOfTheBestKnownGroups) {
    const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {14, 4}, {136, 16}, {167, 36},
                                         {194, 24}, {225, 192}, {227, 192}, {229, 96}, {249, 192}};
    for (const auto& [file, nop] : cases) EXPECT_EQ(readOperatorFile(file).nop, nop) << file;
}

TEST(OperatorFiles, SymbolsAreShortHermannMauguin) {
    const std::pair<int, const char*> cases[] = {
        {1, "P1"},        {2, "P-1"},        {3, "P2"},      {14, "P21/c"},    {15, "C2/c"},
        {62, "Pnma"},     {123, "P4/mmm"},   {136, "P42/mnm"}, {166, "R-3m"},  {167, "R-3c"},
        {194, "P63/mmc"}, {221, "Pm-3m"},    {225, "Fm-3m"}, {227, "Fd-3m"},   {229, "Im-3m"},
        {231, "Pmmn:2"},  {249, "Fd-3m:2"},  {250, "Fd-3c:2"}};
    for (const auto& [file, symbol] : cases) EXPECT_EQ(readOperatorFile(file).symbol, symbol) << file;
}

// Files 231-250 hold the same group as their origin-choice-1 file: the same
// symbol before ":2", the same rotations, the same count.
TEST(OperatorFiles, SecondOriginChoicesMatchTheirGroups) {
    for (int file = 231; file <= 250; ++file) {
        const OperatorFile two = readOperatorFile(file);
        const OperatorFile one = readOperatorFile(baseGroup(file));
        EXPECT_EQ(two.symbol, one.symbol + ":2");
        EXPECT_EQ(two.system, one.system);
        EXPECT_EQ(two.nop, one.nop);
        std::set<std::array<int, 9>> r1, r2;
        for (const Operator& op : one.ops) r1.insert(std::get<0>(exact(op)));
        for (const Operator& op : two.ops) r2.insert(std::get<0>(exact(op)));
        EXPECT_EQ(r1, r2) << two.symbol;
    }
}

// Origin choice 2 puts an inversion centre at the origin; choice 1 does not
// (for Fd-3m it lies at 1/8, 1/8, 1/8, so the inversion carries 1/4 shifts).
TEST(OperatorFiles, OriginChoiceOneAndTwoOfFd3m) {
    const ExactOp inversionAtOrigin{{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {0, 0, 0}};
    std::set<ExactOp> one, two;
    for (const Operator& op : readOperatorFile(227).ops) one.insert(exact(op));
    for (const Operator& op : readOperatorFile(249).ops) two.insert(exact(op));
    EXPECT_FALSE(one.count(inversionAtOrigin));
    EXPECT_TRUE(one.count(ExactOp{{-1, 0, 0, 0, -1, 0, 0, 0, -1}, {6, 6, 6}}));
    EXPECT_TRUE(two.count(inversionAtOrigin));
}

}  // namespace
}  // namespace qx::test

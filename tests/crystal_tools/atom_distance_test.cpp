#include "crystal_tools/atom_distance.h"

#include <gtest/gtest.h>

#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::atomSite;
using test::cellAtom;
using test::cubicModel;

TEST(DistCalc, DiamondSiliconHasFourNeighboursAt2_3513) {
    const DistanceCell cell = distanceCellOf(cubicModel(5.43));
    UnitCellAtoms atoms;
    const double p[8][3] = {{0, 0, 0},     {0, .5, .5},     {.5, 0, .5},     {.5, .5, 0},
                            {.25, .25, .25}, {.25, .75, .75}, {.75, .25, .75}, {.75, .75, .25}};
    for (const auto& q : p) atoms.push_back(cellAtom("Si1", "Si", q[0], q[1], q[2]));
    const std::vector<std::string> rows = DistCalc(cell, {atomSite("Si1", "Si", 0, 0, 0)}, atoms, 2.5);
    const std::string row = "    Si1      (Si) -    Si1     (Si)   2.3513";
    EXPECT_EQ(rows, (std::vector<std::string>{row, row, row, row, "------------------------"}));
}

TEST(DistCalc, RowsFollowTheLoopOrderWithOneSeparatorPerSite) {
    DistanceCell cell{2.0, 2.0, 2.0, 0.0, 0.0, 0.0};
    const UnitCellAtoms atoms{cellAtom("A", "X", 0.5, 0, 0), cellAtom("B", "Y", 0, 0.25, 0)};
    const AtomSites sites{atomSite("S1", "X", 0, 0, 0), atomSite("S2", "Y", 0.5, 0.5, 0.5)};
    const std::vector<std::string> rows = DistCalc(cell, sites, atoms, 1.0);
    // Site S1: the image of A in the cell at tx = -1 comes first, then A and
    // B of the origin cell.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[0], "     S1      (X) -      A      (X)   1.0000");
    EXPECT_EQ(rows[1], "     S1      (X) -      A      (X)   1.0000");
    EXPECT_EQ(rows[2], "     S1      (X) -      B      (Y)   0.5000");
    EXPECT_EQ(rows[3], "------------------------");
    EXPECT_EQ(rows[4], "------------------------");  // S2 is more than 1 Å from every atom
}

struct LimitCase {
    const char* name;
    double x;      // fractional x of the one cell atom, cell edge 2 Å
    double max;
    std::size_t rows;  // separator included
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

class DistanceLimits : public testing::TestWithParam<LimitCase> {};
TEST_P(DistanceLimits, ListOnlyWithinTheMaximumAndBeyondAHundredthOfAnAngstrom) {
    const DistanceCell cell{2.0, 2.0, 2.0, 0.0, 0.0, 0.0};
    const auto rows =
        DistCalc(cell, {atomSite("S", "X", 0, 0, 0)}, {cellAtom("A", "X", GetParam().x, 0, 0)}, GetParam().max);
    EXPECT_EQ(rows.size(), GetParam().rows);
}
INSTANTIATE_TEST_SUITE_P(Cases, DistanceLimits,
                         testing::Values(LimitCase{"EqualToTheMaximumIsListed", 0.5, 1.0, 3},  // at -1 and +1 Å
                                         LimitCase{"JustBelowTheDistanceIsNot", 0.5, 0.9999, 1},
                                         LimitCase{"OwnImageIsNever", 0.0, 1.9, 1},
                                         LimitCase{"CloserThanAHundredthIsNot", 0.004, 1.9, 1},
                                         LimitCase{"JustOverAHundredthIs", 0.0051, 1.9, 2},
                                         LimitCase{"NeighbourCellsAreSearched", 0.0, 2.0, 7},
                                         LimitCase{"MaximumZeroListsNothing", 0.5, 0.0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DistCalc, NoCellAtomsGiveOneSeparatorPerSiteNoSitesNothing) {
    const DistanceCell cell{2.0, 2.0, 2.0, 0.0, 0.0, 0.0};
    EXPECT_EQ(DistCalc(cell, {atomSite("A", "X", 0, 0, 0), atomSite("B", "X", 0, 0, 0)}, {}, 3.0).size(), 2u);
    EXPECT_TRUE(DistCalc(cell, {}, {cellAtom("A", "X", 0.5, 0, 0)}, 3.0).empty());
}

TEST(DistanceRow, LongTextsAreShownWholeShortOnesStayShort) {
    const std::string row =
        distanceRow(atomSite("LongLabel12", "O", 0, 0, 0), cellAtom("", "Element99", 0, 0, 0), Real(12.34567));
    EXPECT_EQ(row, std::string("LongLabel12") + "      (O) -" + "      " + "(Element99)   " + "12.3457");
}

TEST(Distance, ObliqueCellUsesAllThreeCosines) {
    const DistanceCell cell{3.0, 4.0, 5.0, 0.5, -0.25, 0.1};
    const double d2 = 2 * (0.2 * 0.3 * 4 * 5 * 0.5 + 0.1 * 0.2 * 3 * 4 * 0.1 + 0.1 * 0.3 * 5 * 3 * -0.25) +
                      0.8 * 0.8 + 0.3 * 0.3 + 1.5 * 1.5;
    EXPECT_NEAR(Distance(cell, 0.1, 0.2, 0.3), std::sqrt(d2), 1e-6);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

using test::atomSite;
using test::cellAtom;
using test::cellModel;

// Every pair up to the reach must be in the 27-cell list: count the pairs of
// a search over 7 x 7 x 7 cells that lie within the reach and compare.
int pairsWithin(const DistanceCell& cell, const AtomSites& sites, const UnitCellAtoms& atoms, double limit,
                int cells) {
    int n = 0;
    for (const AtomSite& s : sites)
        for (int tx = -cells; tx <= cells; ++tx)
            for (int ty = -cells; ty <= cells; ++ty)
                for (int tz = -cells; tz <= cells; ++tz)
                    for (const CellAtom& a : atoms) {
                        const double d = Distance(cell, Real(tx + a.xyz[0] - s.xyz[0]), Real(ty + a.xyz[1] - s.xyz[1]),
                                                  Real(tz + a.xyz[2] - s.xyz[2]));
                        n += d > 0.01 && d <= limit;
                    }
    return n;
}

TEST(DistanceReach, IsTheNearestFaceOfTheSearchedBlockAndListsEveryPairWithinIt) {
    struct Case {
        const char* name;
        CrystalModel model;
        AtomSites sites;
        double reach;  // the nearest face of the block, by hand
    } cases[] = {
        // Cubic: the face one edge away from the site at the origin.
        {"diamond", cellModel(5.43, 5.43, 5.43, 90, 90, 90), {atomSite("Si1", "Si", 0, 0, 0)}, 5.43},
        // Hexagonal Mg: (100) planes are a sin 120 = 2.7794 apart; x = 1/3
        // lies 4/3 of a spacing from the face at -1.
        {"magnesium", cellModel(3.2094, 3.2094, 5.2108, 90, 90, 120),
         {atomSite("Mg1", "Mg", 1.0 / 3, 2.0 / 3, 0.25)}, 3.2094 * std::sqrt(3.0) / 2 * 4 / 3},
        // A site shifted out of the cell sees the block's face nearer.
        {"shifted", cellModel(4, 4, 4, 90, 90, 90), {atomSite("X1", "X", 1.5, 0, 0)}, 2.0},
    };
    for (const Case& c : cases) {
        const DistanceCell cell = distanceCellOf(c.model);
        const double reach = completeSearchReach(cell, c.sites);
        EXPECT_NEAR(reach, c.reach, 1e-4) << c.name;
        UnitCellAtoms atoms;
        for (const AtomSite& s : c.sites) atoms.push_back(cellAtom(s.name, s.elem, s.xyz[0], s.xyz[1], s.xyz[2]));
        int listed = 0;
        for (const std::string& row : DistCalc(cell, c.sites, atoms, Real(reach)))
            listed += row != "------------------------";
        EXPECT_EQ(listed, pairsWithin(cell, c.sites, atoms, Real(reach), 3)) << c.name;
    }
}

TEST(DistanceReach, NoteOnlyPastTheReach) {
    EXPECT_EQ(distanceReachNote(5.43, 5.43), "");
    EXPECT_EQ(distanceReachNote(5.43, 2.5), "");
    EXPECT_EQ(distanceReachNote(5.43, 6),
              "Only the 27 cells around the unit cell are searched, so pairs further apart than 5.4300 A may be "
              "missing from the list.");
    EXPECT_EQ(completeSearchReach(distanceCellOf(cellModel(0, 0, 0, 0, 0, 0)), {atomSite("A", "X", 0, 0, 0)}), 0.0);
}

}  // namespace
}  // namespace qx

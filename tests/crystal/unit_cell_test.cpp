/*
 * Tests how atom sites become the unit-cell atom list. It covers reading space-group operator
 * files and their header, loading the symbol table of all groups, turning an axis-setting text
 * into a permutation, and AtomCcalc's expansion, wrapping, merging, listing and size limit.
 * AtomCcalc is driven either from an operator file written into a temporary documents folder or
 * directly from operators built out of 12-number rows. Refusals are expected as LimitError, and
 * the Expansion cases pin the exact 32-bit coordinates each setting and merge rule yields.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "crystal/axis_setting.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"
#include "tests/crystal/operator_fixture.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::kIdentity;
using test::kInversion;
using test::OperatorRow;

AtomSite site(const std::string& name, const std::string& elem, double x, double y, double z, double occ = 1,
              double b = 0.5) {
    return test::atomSite(name, elem, x, y, z, occ, b);
}

// Each row holds nine row-major matrix entries and then three translation components. For example,
// kGlide's 0, 0.5, 0.5 at positions 9 to 11 become t.
std::vector<SymmetryOperator> operators(const std::vector<OperatorRow>& rows) {
    std::vector<SymmetryOperator> ops(rows.size());
    for (std::size_t j = 0; j < rows.size(); ++j) {
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) ops[j].m[r][c] = rows[j][3 * r + c];
        for (int c = 0; c < 3; ++c) ops[j].t[c] = rows[j][9 + c];
    }
    return ops;
}

// ---- operator files and the symbol table ----

TEST(SpaceGroupFile, PathHasThreeDigits) {
    // The group number is padded to three digits. The list prefix gives No and the box prefix NO.
    EXPECT_EQ(spaceGroupFilePath(kSpaceGroupListPrefix, 5), "C:\\My Documents\\Quolix\\SpaceGr\\No005.dat");
    EXPECT_EQ(spaceGroupFilePath(kSpaceGroupBoxPrefix, 225), "C:\\My Documents\\Quolix\\SpaceGr\\NO225.dat");
}

TEST(SpaceGroupFile, ReadsHeaderAndOperatorsWhateverThePrefixCase) {
    test::TempDocuments docs;
    test::writeOperatorFile(docs, "No002.dat", test::operatorFileText("TRICLINIC", "P-1", {kIdentity, kInversion}));
    // The file was written as No002.dat but is read through the NO path, so the lookup must match
    // regardless of prefix case.
    const std::string boxPath = spaceGroupFilePath(kSpaceGroupBoxPrefix, 2);

    const SpaceGroupFile header = readSpaceGroupHeader(boxPath, docs.root());
    EXPECT_EQ(header.CrystalSystem, "TRICLINIC");
    EXPECT_EQ(header.SgSymbol, "P-1");

    const SpaceGroupFile f = readSpaceGroupFile(boxPath, docs.root());
    ASSERT_EQ(f.operators.size(), 2u);
    // Operator 1 is the inversion, so its diagonal entries are −1 and its off-diagonal entries are
    // 0.
    EXPECT_EQ(f.operators[1].m[1][1].raw(), -1.0f);
    EXPECT_EQ(f.operators[1].m[0][1].raw(), 0.0f);
}

struct BadFileCase {
    const char* name;
    std::string text;  // empty: no file at all
    friend std::ostream& operator<<(std::ostream& os, const BadFileCase& c) { return os << c.name; }
};

class BadOperatorFile : public testing::TestWithParam<BadFileCase> {};

TEST_P(BadOperatorFile, IsRefusedAndTheCellKept) {
    test::TempDocuments docs;
    const std::string path = "C:\\My Documents\\Quolix\\SpaceGr\\No010.dat";
    // An empty text writes no file, which gives the Missing case.
    if (!GetParam().text.empty()) test::writeOperatorFile(docs, "No010.dat", GetParam().text);
    const AtomSites sites = {site("Fe1", "Fe", 0.1, 0.2, 0.3)};
    AtomCcalcResult kept;
    kept.Label20 = " 3(3.0)";
    try {
        // If AtomCcalc throws, the assignment never happens, so the earlier result marked by its
        // Label20 survives the refused file.
        kept = AtomCcalc(sites, path, "abc", docs.root());
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        EXPECT_FALSE(std::string(e.what()).empty());
    }
    EXPECT_EQ(kept.Label20, " 3(3.0)");
}

// The refused files are: no file, a count of 2 with one operator, a count of 1001, a negative
// count, and a header alone.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOperatorFile,
    testing::Values(BadFileCase{"Missing", ""},
                    BadFileCase{"ShorterThanItsCount", test::operatorFileText("MONO", "P2/m", {kIdentity}, 2)},
                    BadFileCase{"TooManyOperators", test::operatorFileText("CUBIC", "P1", {kIdentity}, 1001)},
                    BadFileCase{"NegativeCount", test::operatorFileText("CUBIC", "P1", {}, -1)},
                    BadFileCase{"OnlyTheHeader", "\"CUBIC\",\"Pm-3m\"\r\n"}),
    [](const testing::TestParamInfo<BadFileCase>& i) { return std::string(i.param.name); });

TEST(SpaceGroupFile, NoGroupChosenYet) {
    test::TempDocuments docs;
    try {
        // An empty path means no group has been chosen, and the message must say so by mentioning
        // the space group.
        AtomCcalc(AtomSites{}, "", "abc", docs.root());
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("space group"), std::string::npos) << e.what();
    }
}

TEST(SpaceGrLoad, ReadsTheSymbolsOfAll250Groups) {
    test::TempDocuments docs;
    for (int i = 1; i <= 250; ++i) {
        char name[16];
        std::snprintf(name, sizeof name, "No%03d.dat", i);
        test::writeOperatorFile(docs, name, test::operatorFileText("SYS", "G" + std::to_string(i), {kIdentity}));
    }
    // The 301 entries are indexed by group number. Entry 0 and entries above 250 stay empty, while
    // 1 to 250 hold each file's symbol.
    const std::vector<std::string> names = SpaceGrLoad(docs.root());
    ASSERT_EQ(names.size(), 301u);
    EXPECT_EQ(names[0], "");
    EXPECT_EQ(names[1], "G1");
    EXPECT_EQ(names[137], "G137");
    EXPECT_EQ(names[250], "G250");
    EXPECT_EQ(names[251], "");
}

TEST(SpaceGrLoad, AMissingFileIsNamed) {
    test::TempDocuments docs;
    for (int i = 1; i <= 250; ++i) {
        // Group 137 is skipped, so loading must stop and name that number.
        if (i == 137) continue;
        char name[16];
        std::snprintf(name, sizeof name, "No%03d.dat", i);
        test::writeOperatorFile(docs, name, test::operatorFileText("SYS", "G", {kIdentity}));
    }
    try {
        SpaceGrLoad(docs.root());
        FAIL() << "accepted";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("137"), std::string::npos) << e.what();
    }
}

// ---- axis settings ----

TEST(AxisSetting, PermutationsAreExactTexts) {
    // The array gives, for each new axis, the old axis it takes. Any text outside the accepted set
    // yields nothing, and c-ba and -cba give the same order 2, 1, 0.
    EXPECT_EQ(axisPermutation("abc"), (std::array<int, 3>{0, 1, 2}));
    EXPECT_EQ(axisPermutation("cab"), (std::array<int, 3>{2, 0, 1}));
    EXPECT_EQ(axisPermutation("bca"), (std::array<int, 3>{1, 2, 0}));
    EXPECT_EQ(axisPermutation("a-cb"), (std::array<int, 3>{0, 2, 1}));
    EXPECT_EQ(axisPermutation("ba-c"), (std::array<int, 3>{1, 0, 2}));
    EXPECT_EQ(axisPermutation("-cba"), (std::array<int, 3>{2, 1, 0}));
    EXPECT_EQ(axisPermutation("c-ba"), axisPermutation("-cba"));
    EXPECT_FALSE(axisPermutation("ABC"));
    EXPECT_FALSE(axisPermutation("abc "));
    EXPECT_FALSE(axisPermutation(""));
}

// ---- AtomCcalc ----

TEST(AtomCcalc, NoSitesGiveAnEmptyCell) {
    // With no sites the label shows count 0 and occupancy sum 0.0.
    const AtomCcalcResult r = AtomCcalc(AtomSites{}, operators({kIdentity, kInversion}), "abc");
    EXPECT_TRUE(r.cell.empty());
    EXPECT_TRUE(r.List1.empty());
    EXPECT_EQ(r.Label20, " 0(0.0)");
}

TEST(AtomCcalc, FaceCentredSitesFillTheCell) {
    test::TempDocuments docs;
    const std::string path = test::writeOperatorFile(
        docs, "No225.dat", test::operatorFileText("CUBIC", "Fm-3m", test::faceCentred({kIdentity, kInversion})));
    const AtomSites sites = {site("Na1", "Na", 0, 0, 0), site("Cl1", "Cl", 0.5, 0.5, 0.5)};
    // Atoms come out site by site: the four Na images first, then the four Cl.
    const AtomCcalcResult r = AtomCcalc(sites, path, "abc", docs.root());
    ASSERT_EQ(r.cell.size(), 8u);
    EXPECT_EQ(r.Label20, " 8(8.0)");
    EXPECT_EQ(r.cell[0].name, "Na1");
    EXPECT_EQ(r.cell[3].name, "Na1");
    EXPECT_EQ(r.cell[4].elem, "Cl");
    // Second Na: (0, 1/2, 1/2); first Cl: (1/2, 1/2, 1/2); second Cl wraps to (1/2, 0, 0).
    EXPECT_EQ(r.cell[1].xyz, (std::array<Real, 3>{0, 0.5, 0.5}));
    EXPECT_EQ(r.cell[5].xyz, (std::array<Real, 3>{0.5, 0, 0}));
    ASSERT_EQ(r.List1.size(), 8u);
}

TEST(AtomCcalc, ListRowAndLabelColumns) {
    const AtomSites sites = {site("Fe1", "Fe", 0.25, 0.5, 0, 0.5, 0.125)};
    // Label20 holds the atom count and the occupancy sum to one decimal, so two atoms of occupancy
    // 0.5 give 2(1.0).
    const AtomCcalcResult r = AtomCcalc(sites, operators({kIdentity, kInversion}), "abc");
    ASSERT_EQ(r.List1.size(), 2u);
    // The fixed-width columns are sequence number, label, element, occupancy, x, y, z and b. The
    // inversion sends (0.25, 0.5, 0) to (0.75, 0.5, 0) after wrapping.
    EXPECT_EQ(r.List1[0], " 1      Fe1     Fe      0.5       0.25      0.5       0.0       0.125     ");
    EXPECT_EQ(r.List1[1], " 2      Fe1     Fe      0.5       0.75      0.5       0.0       0.125     ");
    EXPECT_EQ(r.Label20, " 2(1.0)");
}

struct ExpansionCase {
    const char* name;
    std::vector<OperatorRow> ops;
    AtomSites sites;
    std::string axisSet;
    std::vector<std::array<double, 3>> expected;  // cell positions in order
    friend std::ostream& operator<<(std::ostream& os, const ExpansionCase& c) { return os << c.name; }
};

class Expansion : public testing::TestWithParam<ExpansionCase> {};

TEST_P(Expansion, GivesTheseCellAtoms) {
    const ExpansionCase& c = GetParam();
    const AtomCcalcResult r = AtomCcalc(c.sites, operators(c.ops), c.axisSet);
    ASSERT_EQ(r.cell.size(), c.expected.size());
    for (std::size_t k = 0; k < r.cell.size(); ++k)
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(r.cell[k].xyz[i].raw(), static_cast<float>(c.expected[k][i])) << "atom " << k + 1 << " axis " << i;
    EXPECT_EQ(r.List1.size(), r.cell.size());
}

// Under this glide, (0.125, 0.25, 0.375) goes to (0.125, 0.25, 0.875) in abc. In a-cb the point's
// y and z play the operator's z and y, so y = 0.25 + 1/2 and z = −0.375 + 1/2.
const OperatorRow kGlide = {1, 0, 0, 0, -1, 0, 0, 0, 1, 0, 0.5, 0.5};  // x, -y+1/2, z+1/2

// An inverted 1e-9 lands at 1 and merges with the identity image at 1e-9 across the cell edge.
// Copies merge only when label and element match and the positions are near. Pairs just under a
// hundredth apart merge, 0 with 0.01 or with 0.99 stays apart, and 0 with 0.995 merges across the
// edge. An unrecognised setting, whether empty or in capitals, puts every image at the origin,
// leaving one atom per distinct site.
INSTANTIATE_TEST_SUITE_P(
    Cases, Expansion,
    testing::Values(
        ExpansionCase{"OriginWithInversionIsOneAtom", {kIdentity, kInversion}, {site("A", "Fe", 0, 0, 0)}, "abc",
                      {{0, 0, 0}}},
        ExpansionCase{"NegativeCoordinateWraps", {kInversion}, {site("A", "Fe", 0.25, 0.5, 0.125)}, "abc",
                      {{0.75, 0.5, 0.875}}},
        // 1 - 1E-09 rounds to exactly 1 at 32 bits.
        ExpansionCase{"TinyNegativeBecomesOne", {kInversion}, {site("A", "Fe", 1e-9, 0, 0)}, "abc", {{1, 0, 0}}},
        ExpansionCase{"OneIsTheSameAsZero", {kIdentity, kInversion}, {site("A", "Fe", 1e-9, 0, 0)}, "abc",
                      {{static_cast<float>(1e-9), 0, 0}}},
        ExpansionCase{"SameLabelAndElementMerge", {kIdentity},
                      {site("A", "Fe", 0.2, 0.2, 0.2), site("A", "Fe", 0.2, 0.2, 0.2)}, "abc", {{0.2, 0.2, 0.2}}},
        ExpansionCase{"DifferentLabelsStayApart", {kIdentity},
                      {site("A", "Fe", 0.2, 0.2, 0.2), site("B", "Fe", 0.2, 0.2, 0.2)}, "abc",
                      {{0.2, 0.2, 0.2}, {0.2, 0.2, 0.2}}},
        ExpansionCase{"DifferentElementsStayApart", {kIdentity},
                      {site("A", "Fe", 0.2, 0.2, 0.2), site("A", "Ni", 0.2, 0.2, 0.2)}, "abc",
                      {{0.2, 0.2, 0.2}, {0.2, 0.2, 0.2}}},
        // The 32-bit difference of 0 and 0.01 equals the 32-bit 0.01: not near.
        ExpansionCase{"ZeroAndOneHundredthStayApart", {kIdentity},
                      {site("A", "Fe", 0, 0, 0), site("A", "Fe", 0.01, 0, 0)}, "abc", {{0, 0, 0}, {0.01, 0, 0}}},
        ExpansionCase{"HalfAndFiftyOneHundredthsMerge", {kIdentity},
                      {site("A", "Fe", 0.5, 0, 0), site("A", "Fe", 0.51, 0, 0)}, "abc", {{0.5, 0, 0}}},
        ExpansionCase{"TenthAndElevenHundredthsMerge", {kIdentity},
                      {site("A", "Fe", 0, 0.1, 0), site("A", "Fe", 0, 0.11, 0)}, "abc", {{0, 0.1, 0}}},
        ExpansionCase{"ZeroAndNinetyNineHundredthsStayApart", {kIdentity},
                      {site("A", "Fe", 0, 0, 0), site("A", "Fe", 0, 0, 0.99)}, "abc", {{0, 0, 0}, {0, 0, 0.99}}},
        ExpansionCase{"ZeroAndNearOneMerge", {kIdentity},
                      {site("A", "Fe", 0, 0, 0), site("A", "Fe", 0, 0, 0.995)}, "abc", {{0, 0, 0}}},
        ExpansionCase{"StandardSetting", {kGlide}, {site("A", "Fe", 0.125, 0.25, 0.375)}, "abc", {{0.125, 0.25, 0.875}}},
        ExpansionCase{"SettingACB", {kGlide}, {site("A", "Fe", 0.125, 0.25, 0.375)}, "a-cb", {{0.125, 0.75, 0.125}}},
        // "cab": the operator's third row acts on x, its first on y, its second on z.
        ExpansionCase{"SettingCAB", {kGlide}, {site("A", "Fe", 0.125, 0.25, 0.375)}, "cab", {{0.625, 0.25, 0.125}}},
        ExpansionCase{"SettingCMinusBA", {kGlide}, {site("A", "Fe", 0.125, 0.25, 0.375)}, "c-ba", {{0.625, 0.25, 0.375}}},
        ExpansionCase{"UnknownSettingSendsAllToTheOrigin", {kIdentity, kGlide, kInversion},
                      {site("A", "Fe", 0.1, 0.2, 0.3), site("B", "Fe", 0.4, 0.4, 0.4)}, "",
                      {{0, 0, 0}, {0, 0, 0}}},
        ExpansionCase{"SettingTextIsCaseSensitive", {kIdentity}, {site("A", "Fe", 0.1, 0.2, 0.3)}, "ABC",
                      {{0, 0, 0}}}),
    [](const testing::TestParamInfo<ExpansionCase>& i) { return std::string(i.param.name); });

TEST(AtomCcalc, MoreThan2000CellAtomsIsRefused) {
    std::vector<OperatorRow> ops;
    // 50 translations 0.02 apart along x give 50 separate images of each site. 41 sites with
    // distinct labels make 2050, which is refused; 40 sites make exactly 2000, which is accepted.
    for (int j = 0; j < 50; ++j) ops.push_back(test::translated(kIdentity, j * 0.02, 0, 0));
    AtomSites sites;
    for (int i = 0; i < 41; ++i) sites.push_back(site("S" + std::to_string(i), "Fe", 0, 0, 0));
    EXPECT_THROW(AtomCcalc(sites, operators(ops), "abc"), LimitError);
    sites.pop_back();
    EXPECT_EQ(AtomCcalc(sites, operators(ops), "abc").cell.size(), 2000u);
}

}  // namespace
}  // namespace qx

/*
 * Tests the reader of ICSD text exports. A "Unit Cell" line writes the six cell boxes, an "SG
 * Number" line writes box 7, and rows after an "Atom # OX SITE" header become sites. Parameterized
 * examples compare the exact box writes and sites. Parameterized refusals check the fault line and
 * a part of the reason, and require that neither box writes nor sites survive. Separate tests
 * cover a fixture export, a file with nothing recognised, the 1000-site cap and a path that cannot
 * be opened.
 */
#include "imports/icsd_import.h"

#include <gtest/gtest.h>

#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

using test::expectSites;
using test::linesOf;
using test::SiteExpect;

struct IcsdCase {
    const char* name;
    const char* text;
    std::vector<BoxWrite> boxes;
    std::vector<SiteExpect> sites;
};
// Gives each parameter its case name in failure output; the instantiation uses the same name as
// the test suffix.
std::ostream& operator<<(std::ostream& os, const IcsdCase& c) { return os << c.name; }

class IcsdImports : public testing::TestWithParam<IcsdCase> {};

TEST_P(IcsdImports, GiveBoxesAndSites) {
    const IcsdCase& c = GetParam();
    const StructureImport r = importIcsdLines(linesOf(c.text), "icsd.txt");
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.boxWrites, c.boxes);
    expectSites(r.sites, c.sites);
}

// Cell texts lose their uncertainty ("5.43(2)" gives "5.43") but otherwise stay as written
// ("90."). A site row has one item more than its header because SITE is written as multiplicity
// and letter. Its name joins the element and the # column, so "Si" and "1" give "Si1". A header
// without ITF(B) gives B 0 and ignores the trailing item, as in the Fe row. An empty line repeats
// the last cell, group or site write, and a "Lbl" line ends the site block.
const IcsdCase kIcsdCases[] = {
    {"CellAndGroup",
     "Unit Cell 5.43(2) 5.43(2) 5.43(2) 90. 90. 90.\n"
     "SG Number 227\n",
     {{1, "5.43"}, {2, "5.43"}, {3, "5.43"}, {4, "90."}, {5, "90."}, {6, "90."}, {7, "227"}},
     {}},
    {"HeaderWithBColumn",
     "Atom # OX SITE x y z SOF H ITF(B)\n"
     "Si 1 0 8 a 0. 0. 0. 1. 0 0.4\n",
     {},
     {{"Si1", "Si", 1, 0, 0, 0, 0.4}}},
    {"HeaderWithoutBColumnGivesBZero",
     "Atom # OX SITE x y z SOF H\n"
     "Fe 2 3 4 c 0.25(1) 0.5 0.75(2) 0.5(1) 0 0.9\n",
     {},
     {{"Fe2", "Fe", 0.5, 0.25, 0.5, 0.75, 0}}},
    {"EmptyLineInTheBlockRepeatsTheSite",
     "Atom # OX SITE x y z SOF H ITF(B)\n"
     "O 1 -2 4 e 0.1 0.2 0.3 1. 0 0.7\n"
     "\n"
     "*end\n"
     "\n",
     {},
     {{"O1", "O", 1, 0.1, 0.2, 0.3, 0.7}, {"O1", "O", 1, 0.1, 0.2, 0.3, 0.7}}},
    {"EmptyLinesRepeatTheCellGroupAndHeader",
     "Unit Cell 5.43(2) 5.43(2) 5.43(2) 90. 90. 90.\n"
     "\n"
     "SG Number 227\n"
     "\n"
     "Atom # OX SITE x y z SOF H ITF(B)\n"
     "\n"
     "Si 1 0 8 a 0. 0. 0. 1. 0 0.4\n",
     {{1, "5.43"}, {2, "5.43"}, {3, "5.43"}, {4, "90."}, {5, "90."}, {6, "90."},
      {1, "5.43"}, {2, "5.43"}, {3, "5.43"}, {4, "90."}, {5, "90."}, {6, "90."},
      {7, "227"}, {7, "227"}},
     {{"Si1", "Si", 1, 0, 0, 0, 0.4}}},
    {"LblEndsTheBlock",
     "Atom # OX SITE x y z SOF H ITF(B)\n"
     "Na 1 1 4 a 0 0 0 1. 0 1.1\n"
     "Lbl Type B11 B22 B33\n"
     "Na1 Na1+ 0.5 0.5 0.5\n",
     {},
     {{"Na1", "Na", 1, 0, 0, 0, 1.1}}},
    {"ShortHeaderDoesNotTakeAnEarlierITFB",
     "Atom # OX SITE x y z SOF H ITF(B)\n"
     "Atom # OX SITE x y z SOF H\n"
     "Cl 1 -1 4 b 0.5 0.5 0.5 1. 0\n",
     {},
     {{"Cl1", "Cl", 1, 0.5, 0.5, 0.5, 0}}},
    {"LinesOutsideTheBlockAreIgnored",
     "Title Na Cl\nZ 4\n     Na 1 1 4 a 0 0 0 1. 0 1.1\nSG Number 225\n",
     {{7, "225"}},
     {}},
};
INSTANTIATE_TEST_SUITE_P(Examples, IcsdImports, testing::ValuesIn(kIcsdCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct IcsdRefusal {
    const char* name;
    const char* text;
    int line;
    const char* reason;
};
std::ostream& operator<<(std::ostream& os, const IcsdRefusal& c) { return os << c.name; }

class IcsdRefusals : public testing::TestWithParam<IcsdRefusal> {};

// Reasons are matched as substrings, so a case may give only the words that tell it apart.
TEST_P(IcsdRefusals, NameLineAndFaultAndKeepNothing) {
    const IcsdRefusal& c = GetParam();
    const StructureImport r = importIcsdLines(linesOf(c.text), "icsd.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->line, c.line);
    EXPECT_NE(r.fault->reason.find(c.reason), std::string::npos) << r.fault->reason;
    EXPECT_TRUE(r.boxWrites.empty());
    EXPECT_TRUE(r.sites.empty());
}

const IcsdRefusal kIcsdRefusals[] = {
    {"ShortCellLine", "Unit Cell 5.43 5.43 5.43\n", 1, "the cell line has 5 items, but 8 are needed"},
    // Tokens 6 to 8 of the title would otherwise stand in for b, c and alpha.
    {"ShortCellLineAfterALongerLine", "Title a b c d 4 4 4 4\nUnit Cell 5.43 5.43 5.43\n", 2,
     "the cell line has 5 items"},
    {"GroupNumberOutsideTheTable", "SG Number 300\n", 1, "the space-group number 300 is not between 1 and 250"},
    {"GroupLineWithoutItsNumber", "Unit Cell 4 4 4 90 90 90\nTrans a 227\nSG\n", 3,
     "the space-group line has 1 item, but 3 are needed"},
    {"GroupSymbolInsteadOfNumber", "Unit Cell 4 4 4 90 90 90\nSG F d -3 m\n", 2, "\"d\" of the space-group number"},
    {"FirstSiteMissingItsB", "Atom # OX SITE x y z SOF H ITF(B)\nSi 1 0 8 a 0 0 0 1.\n", 2,
     "the site row has 9 items, but 11 are needed"},
    // The second site would take the first one's B.
    {"LaterSiteMissingItsB", "Atom # OX SITE x y z SOF H ITF(B)\nSi 1 0 8 a 0 0 0 1. 0 0.4\nO 1 -2 16 c 0.1 0.1 0.1 1.\n",
     3, "the site row has 9 items, but 11 are needed"},
    {"SiteMissingItsOccupancy", "Atom # OX SITE x y z SOF H\nSi 1 0 8 a 0 0 0 1. 0\nO 1 -2 16 c 0.1 0.1 0.1\n", 3,
     "the site row has 8 items, but 9 are needed"},
    {"PositionNotANumber", "Atom # OX SITE x y z SOF H ITF(B)\nSi 1 0 8 a 0 x 0 1. 0 0.4\n", 2, "\"x\" of y"},
};
INSTANTIATE_TEST_SUITE_P(Faults, IcsdRefusals, testing::ValuesIn(kIcsdRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The fixture export gives all seven box writes and its three sites in file order.
TEST(IcsdImport, DatabaseExportFile) {
    const StructureImport r = importIcsd(test::fixturePath("icsd/icsd.txt"));
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.boxWrites, (std::vector<BoxWrite>{{1, "8.0832"},
                                                  {2, "8.0832"},
                                                  {3, "8.0832"},
                                                  {4, "90."},
                                                  {5, "90."},
                                                  {6, "90."},
                                                  {7, "227"}}));
    expectSites(r.sites, {{"Mg1", "Mg", 1, 0.125, 0.125, 0.125, 0.42},
                          {"Al1", "Al", 1, 0.5, 0.5, 0.5, 0.38},
                          {"O1", "O", 1, 0.26243, 0.26243, 0.26243, 0.55}});
}

TEST(IcsdImport, FileWithNothingRecognisedIsRefused) {
    const StructureImport r = importIcsdLines(linesOf("Title Na Cl\nZ 4\n"), "icsd.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->line, 0);
}

TEST(IcsdImport, MoreThanAThousandSitesAreRefused) {
    std::string text = "Atom # OX SITE x y z SOF H ITF(B)\n";
    for (int i = 0; i < 1001; ++i) text += "C 1 0 1 a 0.1 0.1 0.1 1. 0 0.5\n";
    const StructureImport r = importIcsdLines(linesOf(text), "big.txt");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->line, 1002);
    EXPECT_EQ(r.fault->message(), "big.txt, line 1002: more than 1000 atom sites");
}

// A folder path is refused with the same reason as a missing file.
TEST(IcsdImport, UnreadableFileIsRefused) {
    test::TempDocuments docs;
    const StructureImport r = importIcsd(docs.root());  // a folder, not a file
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->reason, "the file cannot be opened");
}

}  // namespace
}  // namespace qx

/*
 * Tests the two line readers that fill the atom grid: one reads label-x-y-z tables, the other
 * eight-column Mincryst rows. Most tests go through the in-memory entry points, and only the
 * missing-file test opens files. Each accepted read is checked row by row as label, element,
 * occupancy, x, y, z and B texts, plus the grid's current cell. Each refusal must name its line
 * and reason and keep no row. The limits of 200 rows and 100 items per line are tried at their
 * edges.
 */
#include "imports/grid_import.h"

#include <gtest/gtest.h>

#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

using test::linesOf;

// Nine input lines, two of them empty or blank-only, give seven rows, so such lines are skipped.
// Occupancy and B are filled in as "1.0" and "0.0", a coordinate such as "0.5(2)" stays as
// written, and a fifth item is dropped. The element is expected as "O" and "Si" for O1 and Si12,
// but as "C1" for C1.
TEST(AtomTableImport, LabelsPositionsAndTheElementRule) {
    const GridImport g = importAtomTableLines(
        linesOf("O1 0.1 0.2 0.3\n\nSi12 0 0 0\n   \nC1 0.5 0.5(2) 0.5 extra\nOs1 0.25 0.25 0.25\nOs 0 0 0\n"
                "Osx 0 0 0\nOW1 0 0 0\n"),
        "t.txt");
    ASSERT_TRUE(g.ok());
    ASSERT_EQ(g.rows.size(), 7u);
    EXPECT_EQ(g.rows[0], (AtomGridRow{"O1", "O", "1.0", "0.1", "0.2", "0.3", "0.0"}));
    EXPECT_EQ(g.rows[1], (AtomGridRow{"Si12", "Si", "1.0", "0", "0", "0", "0.0"}));
    EXPECT_EQ(g.rows[2], (AtomGridRow{"C1", "C1", "1.0", "0.5", "0.5(2)", "0.5", "0.0"}));
    // Osmium stays osmium; every other label that begins with O is oxygen.
    EXPECT_EQ(g.rows[3][1], "Os");
    EXPECT_EQ(g.rows[4][1], "Os");
    EXPECT_EQ(g.rows[5][1], "O");
    EXPECT_EQ(g.rows[6][1], "O");
    // The current cell is row 7, the number of rows read, in column 7; the empty file below gives
    // row 0.
    EXPECT_EQ(g.current, (GridCell{7, 7}));
}

TEST(MincrystImport, ColumnsAndEmptyLinesAreSkipped) {
    // Mincryst items map as follows: items 2 to 4 give x, y, z, item 5 gives B, item 6 gives both
    // label and element, and item 8 gives the occupancy. Items 1 and 7 are not kept.
    const GridImport g = importMincrystLines(linesOf("1 0.1 0.2 0.3 0.45 Fe1 x 0.9\n\n3 0.5 0.5 0.5 1.2 O1 y 1\n"),
                                             "m.txt");
    ASSERT_TRUE(g.ok());
    ASSERT_EQ(g.rows.size(), 2u);
    EXPECT_EQ(g.rows[0], (AtomGridRow{"Fe1", "Fe1", "0.9", "0.1", "0.2", "0.3", "0.45"}));
    EXPECT_EQ(g.rows[1], (AtomGridRow{"O1", "O1", "1", "0.5", "0.5", "0.5", "1.2"}));
    EXPECT_EQ(g.current, (GridCell{2, 7}));

    // "OK" stores both sites: no empty row stands between them.
    GridTexts t = emptyGrid(atomGridShape());
    for (std::size_t i = 0; i < g.rows.size(); ++i)
        for (int c = 0; c < 7; ++c) t[i + 1][c + 1] = g.rows[i][c];
    EXPECT_EQ(gridCount(t), 2);
}

// Rows that "OK" would read as sites at made-up places refuse the file.
struct RowFault {
    const char* name;
    bool mincryst;
    const char* text;
    int line;
    const char* reason;
};

TEST(GridImports, RowsWithoutTheirValuesAreRefused) {
    const RowFault cases[] = {
        {"TableLabelOnly", false, "A1 0.1 0.2 0.3\nB1\n", 2, "the row has 1 item, but a label and x, y, z are needed"},
        {"TableHeaderLine", false, "Label x y z\nA1 0.1 0.2 0.3\n", 1, "the value \"x\" of x is not a number"},
        {"TableUnknownZ", false, "A1 0.1 0.2 ?\n", 1, "the value \"?\" of z is not a number"},
        // The menu item is called "CIF": a real CIF file is named as one.
        {"TableIsARealCifFile", false, "#\\#CIF_1.1\ndata_si\n_cell_length_a 5.43\n", 1,
         "this is a CIF file, not a table of label, x, y, z; the crystal data window's \"Import from CIF\" reads it"},
        {"CifWithoutItsMagicLine", false, "data_si\n_cell_length_a 5.43\n", 1,
         "this is a CIF file, not a table of label, x, y, z; the crystal data window's \"Import from CIF\" reads it"},
        {"TableWithACommentLine", false, "# my sites\nA1 0.1 0.2 0.3\n", 1,
         "the row has 3 items, but a label and x, y, z are needed"},
        {"MincrystShortRow", true, "1 0.1 0.2 0.3 0.45 Fe1 x\n", 1,
         "the row has 7 items, but eight items are needed"},
        {"MincrystOccupancyNotANumber", true, "1 0.1 0.2 0.3 0.45 Fe1 x 0.9\n2 0 0 0 1 O1 y full\n", 2,
         "the value \"full\" of the occupancy is not a number"},
    };
    for (const RowFault& c : cases) {
        SCOPED_TRACE(c.name);
        const GridImport g =
            c.mincryst ? importMincrystLines(linesOf(c.text), "f.txt") : importAtomTableLines(linesOf(c.text), "f.txt");
        ASSERT_FALSE(g.ok());
        EXPECT_EQ(g.fault->line, c.line);
        EXPECT_EQ(g.fault->reason, c.reason);
        EXPECT_TRUE(g.rows.empty());
    }
}

TEST(GridImports, EmptyFileGivesNoRowAndTheHeaderRow) {
    const GridImport g = importAtomTableLines({}, "e.txt");
    ASSERT_TRUE(g.ok());
    EXPECT_TRUE(g.rows.empty());
    EXPECT_EQ(g.current, (GridCell{0, 7}));
}

// Each copy gets its own line end, so a line that already ends in one is followed by an empty
// line.
std::string repeatLines(const std::string& line, int n) {
    std::string s;
    for (int i = 0; i < n; ++i) s += line + "\n";
    return s;
}

struct LimitCase {
    const char* name;
    bool mincryst;
    std::string text;
    int line;  // 0: accepted
    const char* reason;
};
std::ostream& operator<<(std::ostream& os, const LimitCase& c) { return os << c.name; }

class GridImportLimits : public testing::TestWithParam<LimitCase> {};
TEST_P(GridImportLimits, RefuseBeyondTheGrid) {
    const LimitCase& c = GetParam();
    const GridImport g =
        c.mincryst ? importMincrystLines(linesOf(c.text), "f.txt") : importAtomTableLines(linesOf(c.text), "f.txt");
    if (c.line == 0) {
        EXPECT_TRUE(g.ok());
        EXPECT_EQ(g.rows.size(), 200u);
        return;
    }
    ASSERT_FALSE(g.ok());
    EXPECT_EQ(g.fault->line, c.line);
    EXPECT_EQ(g.fault->reason, c.reason);
    EXPECT_TRUE(g.rows.empty());
}
INSTANTIATE_TEST_SUITE_P(
    Cases, GridImportLimits,
    testing::Values(LimitCase{"TwoHundredTableLinesFit", false, repeatLines("A 0 0 0", 200) + "\n\n", 0, ""},
                    LimitCase{"TableLine201", false, repeatLines("A 0 0 0\n", 201), 401, "more than 200 rows for the grid"},
                    LimitCase{"MincrystEmptyLinesDoNotCount", true,
                              repeatLines("", 150) + repeatLines("1 0 0 0 0 A x 1", 200), 0, ""},
                    LimitCase{"MincrystLine201", true, repeatLines("", 3) + repeatLines("1 0 0 0 0 A x 1", 201), 204,
                              "more than 200 rows for the grid"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridImports, LineOfMoreThanAHundredTokensIsRefused) {
    std::string wide;
    for (int i = 0; i < 101; ++i) wide += "1 ";
    const GridImport g = importMincrystLines({"1 0 0 0 0 A x 1", wide}, "w.txt");
    ASSERT_FALSE(g.ok());
    EXPECT_EQ(g.fault->message(), "w.txt, line 2: more than 100 items on one line");
}

// A missing path faults before any row is read, while the Mincryst reader accepts a row written to
// disk with a CR LF end.
TEST(GridImports, MissingFileIsRefused) {
    test::TempDocuments docs;
    const GridImport g = importAtomTable(docs.path("none.txt"));
    ASSERT_FALSE(g.ok());
    EXPECT_EQ(g.fault->reason, "the file cannot be opened");
    EXPECT_TRUE(importMincryst(docs.write("m.txt", "1 0.1 0.2 0.3 0.4 K1 x 1\r\n")).ok());
}

}  // namespace
}  // namespace qx

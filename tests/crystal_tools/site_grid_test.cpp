/*
 * Checks the site grid helpers: loading atom sites or JCPDS card lines into a table of cell texts,
 * editing it with key presses, reading rows back on OK, and deleting a row. The grid is a vector
 * of rows of strings: row 0 holds the column headers, column 0 the row numbers, and rows 1 to 200
 * the data. Loading returns the texts with the cell where typing starts, or a message when the
 * sites do not fit. gridKeyPress threads a typing buffer and the current cell through successive
 * calls, and each Enter may hand back the text to store in the cell it leaves.
 */
#include "crystal_tools/site_grid.h"

#include <gtest/gtest.h>

#include "crystal/number_text.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

// The values in the grid's column order.
AtomSite site(const std::string& name, const std::string& elem, double occ, double x, double y, double z, double b) {
    // The fixture takes coordinates before occupancy and B; this wrapper takes them in the grid's
    // column order so the rows read like the grid.
    return test::atomSite(name, elem, x, y, z, occ, b);
}

TEST(GridLoad, SitesFillRowsAndTheNextRowBecomesCurrent) {
    const GridLoad g = loadAtomGrid({site("Fe1", "Fe", 1, 0, 0.5, 0.25, 0.3), site("O1", "O", 0.5, 0.1, 0.2, 0.3, 0),
                                     site("O2", "O", 1, 1.0 / 3, 0, 0, 1.5)});
    ASSERT_FALSE(g.message);
    // With three sites loaded, typing starts at row 4, the first free row, in the name column.
    EXPECT_EQ(g.current, (GridCell{4, 1}));
    EXPECT_EQ(g.texts[0], (std::vector<std::string>{"", "Site Name", "Element", "Occupancy", "X", "Y", "Z", "Biso"}));
    // Row numbers carry a leading blank; whole values show without decimals and 1/3 shows as
    // "0.3333333".
    EXPECT_EQ(g.texts[1], (std::vector<std::string>{" 1", "Fe1", "Fe", "1", "0", "0.5", "0.25", "0.3"}));
    EXPECT_EQ(g.texts[3], (std::vector<std::string>{" 3", "O2", "O", "1", "0.3333333", "0", "0", "1.5"}));
    EXPECT_EQ(g.texts[4], (std::vector<std::string>{" 4", "", "", "", "", "", "", ""}));
    // Row 200 exists and is numbered even though no site fills it.
    EXPECT_EQ(g.texts[200][0], " 200");
}

TEST(GridLoad, NoSitesShowOnlyNumbersAndHeaders) {
    const GridLoad g = loadAtomGrid({});
    // With nothing loaded, typing starts in the first data cell and the texts equal a fresh empty
    // atom grid.
    EXPECT_EQ(g.current, (GridCell{1, 1}));
    EXPECT_EQ(g.texts, emptyGrid(atomGridShape()));
}

TEST(GridLoad, MoreSitesThanRowsAreNotLoaded) {
    // 201 default sites exceed the 200 rows: a message and no texts, while exactly 200 load
    // without a message.
    const GridLoad g = loadAtomGrid(AtomSites(201));
    ASSERT_TRUE(g.message);
    EXPECT_EQ(*g.message, "The crystal has 201 atom sites; the grid holds at most 200.");
    EXPECT_TRUE(g.texts.empty());
    EXPECT_FALSE(loadAtomGrid(AtomSites(200)).message);
}

TEST(GridLoad, JcpdsLines) {
    // The JCPDS grid has four data columns, intensity then H, K and L; two lines put the current
    // cell at row 3.
    const GridLoad g = loadJcpdsGrid({{1, 1, 1, 100.0}, {2, 0, -2, 60.5}});
    EXPECT_EQ(g.texts[0], (std::vector<std::string>{"", "I/Io", "H", "K", "L"}));
    EXPECT_EQ(g.texts[2], (std::vector<std::string>{" 2", "60.5", "2", "0", "-2"}));
    EXPECT_EQ(g.current, (GridCell{3, 1}));
}

// ---------------------------------------------------------------- typing

struct KeysCase {
    const char* name;
    std::string keys;  // '\r' Enter, '\b' Backspace
    GridCell start;
    // Column where Enter wraps to the next row: 7 for the atom grid, 4 for the JCPDS grid.
    int lastColumn;
    std::vector<std::string> storedTexts;  // cell texts stored by the Enters, in order
    GridCell end;
    // Text still in the buffer after the last key, not yet stored in any cell.
    std::string buffer;
};
std::ostream& operator<<(std::ostream& os, const KeysCase& c) { return os << c.name; }

class GridTyping : public testing::TestWithParam<KeysCase> {};
TEST_P(GridTyping, BufferEnterAndBackspace) {
    const KeysCase& c = GetParam();
    std::string buffer;
    GridCell cell = c.start;
    std::vector<std::string> stored;
    // Keys go in one at a time, each outcome's buffer and cell feeding the next call, as the
    // window would feed them.
    for (char ch : c.keys) {
        // Only carriage return and backspace are mapped to the window's key codes; every other
        // character is passed as its own code.
        const int key = ch == '\r' ? kKeyEnter : ch == '\b' ? kKeyBackspace : ch;
        const GridKeyOutcome o = gridKeyPress(key, buffer, cell, c.lastColumn);
        // None of these cases reaches row 200's last cell, so no key may produce a message.
        EXPECT_FALSE(o.message);
        if (o.cellText) stored.push_back(*o.cellText);
        buffer = o.buffer;
        cell = o.current;
    }
    EXPECT_EQ(stored, c.storedTexts);
    EXPECT_EQ(cell, c.end);
    EXPECT_EQ(buffer, c.buffer);
}
// Trace of StepsThroughARow: from {5, 1} the first six Enters store a to f and step to column 7,
// the seventh stores g and wraps to {6, 1}, and the eighth stores h and moves to {6, 2}.
INSTANTIATE_TEST_SUITE_P(
    Keys, GridTyping,
    testing::Values(KeysCase{"TypeAndEnterMovesRight", "0.25\r", {1, 4}, 7, {"0.25"}, {1, 5}, ""},
                    KeysCase{"EnterInLastColumnGoesToNextRow", "x\r", {3, 7}, 7, {"x"}, {4, 1}, ""},
                    KeysCase{"JcpdsLastColumnIsFour", "\r", {2, 4}, 4, {}, {3, 1}, ""},
                    KeysCase{"EmptyBufferOnlyMoves", "\r\r", {1, 1}, 7, {}, {1, 3}, ""},
                    KeysCase{"BackspaceRemovesTheLastCharacter", "12\b3\r", {1, 1}, 7, {"13"}, {1, 2}, ""},
                    KeysCase{"BackspaceOnEmptyBufferDoesNothing", "\b\bA", {1, 1}, 7, {}, {1, 1}, "A"},
                    KeysCase{"EscapeIsTypedLikeAnyKey", "\x1b" "a", {1, 1}, 7, {}, {1, 1}, "\x1b" "a"},
                    KeysCase{"StepsThroughARow", "a\rb\rc\rd\re\rf\rg\rh\r", {5, 1}, 7,
                             {"a", "b", "c", "d", "e", "f", "g", "h"}, {6, 2}, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridTyping, EnterInTheLastCellOfRow200StoresButDoesNotLeaveTheGrid) {
    // At the last cell of the grid, Enter still hands back the typed text and clears the buffer,
    // but the cell stays put and a message explains why.
    const GridKeyOutcome o = gridKeyPress(kKeyEnter, "9", {200, 7}, 7);
    EXPECT_EQ(o.cellText, "9");
    EXPECT_EQ(o.current, (GridCell{200, 7}));
    EXPECT_EQ(o.buffer, "");
    ASSERT_TRUE(o.message);
    EXPECT_EQ(*o.message, "Row 200 is the last row of the grid.");
    // One column earlier on row 200, Enter moves to column 7 as usual.
    EXPECT_EQ(gridKeyPress(kKeyEnter, "", {200, 6}, 7).current, (GridCell{200, 7}));
}

// ---------------------------------------------------------------- OK

GridTexts atomRows(const std::vector<std::vector<std::string>>& rows) {
    // Places each given row's texts from column 1 of data row i + 1, leaving the header row and
    // the number column as emptyGrid made them.
    GridTexts t = emptyGrid(atomGridShape());
    for (std::size_t i = 0; i < rows.size(); ++i)
        for (std::size_t c = 0; c < rows[i].size(); ++c) t[i + 1][c + 1] = rows[i][c];
    return t;
}

// gridCount counts rows from row 1 until the first empty name, so the gap at row 4 hides row 5;
// all 200 named rows count 200, and an empty row 1 gives 0.
TEST(GridOk, CountStopsAtTheFirstEmptyName) {
    GridTexts t = atomRows({{"A"}, {"B"}, {"C"}, {"", "X"}, {"E"}});
    EXPECT_EQ(gridCount(t), 3);
    for (int r = 1; r <= kGridRows; ++r) t[r][1] = "S";
    EXPECT_EQ(gridCount(t), 200);
    t[1][1] = "";
    EXPECT_EQ(gridCount(t), 0);
}

TEST(GridOk, SitesWithOriginShiftAndLeadingNumbers) {
    const GridTexts t = atomRows({{"Fe1", "Fe", "1", "0.1", "0.2(3)", "0.3", "0.5"},
                                  {"O1", "O", "abc", "0.5", "", "-0.5", ""},
                                  {"", "skipped"},
                                  {"Z9", "Z", "1", "1", "1", "1", "1"}});
    // The three texts shift x, y and z; an empty shift adds nothing, and the row after the first
    // empty name (Z9) is not read.
    const AtomSites s = atomSitesFromGrid(t, "0.5", "", "-0.25");
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[0].name, "Fe1");
    EXPECT_EQ(s[0].elem, "Fe");
    EXPECT_EQ(s[0].occ, Real(1));
    EXPECT_EQ(s[0].xyz[0], Real(0.1 + 0.5));
    // "0.2(3)" yields its leading number 0.2; the uncertainty in brackets is dropped.
    EXPECT_EQ(s[0].xyz[1], Real(0.2));
    EXPECT_EQ(s[0].xyz[2], Real(0.3 + Real(-0.25)));
    EXPECT_EQ(s[0].b, Real(0.5));
    // A text without a leading number, such as "abc", reads as zero.
    EXPECT_EQ(s[1].occ, Real(0));
    // 0.5 + 0.5 gives 1.0: shifted coordinates are not wrapped back into the cell.
    EXPECT_EQ(s[1].xyz[0], Real(1.0));
    EXPECT_EQ(s[1].xyz[1], Real(0));
    // An empty y stays 0, and z of -0.5 shifted by -0.25 gives -0.75.
    EXPECT_EQ(s[1].xyz[2], Real(-0.75));

    // A later load shows the shifted coordinates.
    const GridLoad g = loadAtomGrid(s);
    // Column 4 is X and column 6 is Z, so a reload shows the shifted values "1" and "-0.75".
    EXPECT_EQ(g.texts[2][4], "1");
    EXPECT_EQ(g.texts[2][6], "-0.75");
}

TEST(GridOk, ValuesBeyondTheirKindRaiseALimit) {
    // 1e39 is too large for the value kinds these columns read into, so reading throws LimitError
    // instead of storing it; the JCPDS case puts it in the H column.
    EXPECT_THROW(atomSitesFromGrid(atomRows({{"A", "A", "1e39"}}), "", "", ""), LimitError);
    GridTexts t = emptyGrid(jcpdsGridShape());
    t[1] = {" 1", "100", "1e39", "0", "0"};
    EXPECT_THROW(jcpdsLinesFromGrid(t), LimitError);
}

TEST(GridOk, JcpdsLinesFromRows) {
    GridTexts t = emptyGrid(jcpdsGridShape());
    t[1] = {" 1", "100", "1", "1", "1"};
    t[2] = {" 2", "60", "2", "0", "-2"};
    const JcpdsLines l = jcpdsLinesFromGrid(t);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].i, Real(100));
    // H, K and L come back as integer values; the casts compare them as plain ints.
    EXPECT_EQ(static_cast<int>(l[1].h), 2);
    EXPECT_EQ(static_cast<int>(l[1].l), -2);
    EXPECT_EQ(l[1].i, Real(60));
}

// ---------------------------------------------------------------- delete a row

TEST(GridDeleteRow, RowsBelowMoveUpAndRow200StaysTwice) {
    GridTexts t = atomRows({{"A"}, {"B"}, {"C"}, {"D"}});
    t[200][1] = "LAST";
    // Deleting row 2 moves rows 3 to 200 up by one; row 200 keeps its old text, so it appears in
    // both rows 199 and 200, and the returned cell is {199, 7}.
    const GridCell cell = deleteGridRow(t, {2, 3}, 7);
    EXPECT_EQ(cell, (GridCell{199, 7}));
    EXPECT_EQ(t[1][1], "A");
    EXPECT_EQ(t[2][1], "C");
    EXPECT_EQ(t[3][1], "D");
    EXPECT_EQ(t[4][1], "");
    EXPECT_EQ(t[199][1], "LAST");
    EXPECT_EQ(t[200][1], "LAST");
    // Only the data columns move; column 0 keeps each row's own number.
    EXPECT_EQ(t[2][0], " 2");  // the row numbers stay
}

TEST(GridDeleteRow, OnRow200OrTheHeaderRowNothingChanges) {
    GridTexts t = atomRows({{"A"}});
    t[200][1] = "LAST";
    const GridTexts before = t;
    // On row 200 or the header row the call returns the given cell and leaves every text as it
    // was.
    EXPECT_EQ(deleteGridRow(t, {200, 2}, 7), (GridCell{200, 2}));
    EXPECT_EQ(deleteGridRow(t, {0, 7}, 7), (GridCell{0, 7}));
    EXPECT_EQ(t, before);
}

}  // namespace
}  // namespace qx

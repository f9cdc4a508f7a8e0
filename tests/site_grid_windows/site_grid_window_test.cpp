// The atom-site and JCPDS grid windows: load, typing buffer, OK, CANCEL,
// deleting cells and rows, and the two imports of the atom grid.

#include <QMainWindow>

#include "app/InputAtom.h"
#include "app/InputJCPDS.h"
#include "app/Main1.h"
#include "tests/support/windows_fixture.h"

namespace qx::test {
namespace {

// Fixture and tests for the atom-site grid (InputAtom) and the JCPDS grid (InputJCPDS). Both grids
// work on the workbench wb, whose atomSites, cellAtoms and jcpds tables change only when OK is
// pressed. The helpers type keys onto a grid, read or fill a row's data columns, and put three
// sites straight into the table. The dialogs object scripts the file answers and collects
// messages, and docs writes the files that imports read. Each test prepares the table or the grid,
// acts through buttons or keys, then compares grid cells, the cursor, the tables and Main1's
// labels.
struct GridWindow : WindowTest {
    // Runs before every TEST_F body; a test that needs another space group, such as 227,
    // overwrites Text7 itself.
    GridWindow() {
        installData();
        // Space group 1: every site is one atom of the cell.
        wb.Main1().Text7->setText("1");
    }
    // Shorthands for the two grid windows held by wb; they return references, so every call acts
    // on the same window.
    InputAtom& atoms() { return wb.InputAtom(); }
    InputJCPDS& lines() { return wb.InputJCPDS(); }

    // Keys typed on the grid: '\n' is Enter, '\b' Backspace.
    static void typeOnGrid(SiteGridForm& w, const std::string& keys) {
        // The grid takes the focus before the keys, as it would for a user typing into it.
        w.G->setFocus();
        // Any character other than '\n' and '\b' is typed as text, so "0.25" sends four key
        // clicks.
        for (char k : keys) {
            if (k == '\n')
                QTest::keyClick(w.G->widget(), Qt::Key_Return);
            else if (k == '\b')
                QTest::keyClick(w.G->widget(), Qt::Key_Backspace);
            else
                QTest::keyClicks(w.G->widget(), QString(QChar(k)));
        }
    }
    // The current cell as {row, column}, compared against GridCell values in the tests.
    static GridCell current(SiteGridForm& w) { return {w.G->row(), w.G->col()}; }
    // Column 0 holds the row number and is left out. The default last of 7 returns the atom grid's
    // seven data columns, and the JCPDS tests pass 4.
    static std::vector<std::string> row(SiteGridForm& w, int r, int last = 7) {
        std::vector<std::string> out;
        for (int c = 1; c <= last; ++c) out.push_back(w.G->textMatrix(r, c));
        return out;
    }
    // Writes the cells straight into the grid, bypassing the typing buffer; cells[0] lands in
    // column 1, so seven items fill columns 1 to 7.
    static void fillRow(SiteGridForm& w, int r, const std::vector<std::string>& cells) {
        for (std::size_t c = 0; c < cells.size(); ++c) w.G->setTextMatrix(r, static_cast<int>(c) + 1, cells[c]);
    }
    // The arguments run name, element, x, y, z, occupancy, Biso, as the grid later shows: Na1
    // appears with occupancy 0.5, x 0.125, z 1 and Biso 1.25.
    void threeSites() {
        wb.atomSites = {site("Si1", "Si", 0, 0, 0, 1, 0.5), site("O1", "O", 0.25, 0.5, 0.75, 1, 0.8),
                        site("Na1", "Na", 0.125, 0, 1, 0.5, 1.25)};
    }
};

// Three sites fill rows 1 to 3, so the cursor starts at row 4, column 1. The grid has 201 rows
// (heading row 0 plus 200 numbered rows) and 8 columns (the number plus seven fields).
TEST_F(GridWindow, AtomGridShowsTheSitesAndStartsBelowThem) {
    threeSites();
    atoms().show();
    EXPECT_EQ(atoms().caption(), "Atomic Coordinates");
    EXPECT_EQ(atoms().G->rows(), 201);
    EXPECT_EQ(atoms().G->cols(), 8);
    EXPECT_EQ(atoms().G->colWidth(0), 500);
    EXPECT_EQ(atoms().G->colWidth(7), 1000);
    EXPECT_EQ(row(atoms(), 0), (std::vector<std::string>{"Site Name", "Element", "Occupancy", "X", "Y", "Z", "Biso"}));
    // Row numbers carry a leading space, such as " 1" and " 200".
    EXPECT_EQ(atoms().G->textMatrix(1, 0), " 1");
    EXPECT_EQ(atoms().G->textMatrix(200, 0), " 200");
    EXPECT_EQ(row(atoms(), 2), (std::vector<std::string>{"O1", "O", "1", "0.25", "0.5", "0.75", "0.8"}));
    EXPECT_EQ(row(atoms(), 3), (std::vector<std::string>{"Na1", "Na", "0.5", "0.125", "0", "1", "1.25"}));
    EXPECT_EQ(current(atoms()), (GridCell{4, 1}));
    EXPECT_EQ(atoms().Command1->caption(), "OK");
    EXPECT_EQ(atoms().Command2->caption(), "CANCEL");
    EXPECT_EQ(atoms().Command3->caption(), "delete a cell");
    EXPECT_EQ(atoms().Command4->caption(), "delete a row");
    EXPECT_EQ(atoms().Label1->caption(), "origin shift =");
    EXPECT_EQ(atoms().Import->caption(), "Import");
}

// With no sites the cursor starts at row 1, column 1 and every data cell is empty.
TEST_F(GridWindow, EmptyCrystalShowsOnlyNumbersAndHeaders) {
    atoms().show();
    EXPECT_EQ(current(atoms()), (GridCell{1, 1}));
    EXPECT_EQ(row(atoms(), 1), std::vector<std::string>(7));
    EXPECT_EQ(atoms().G->textMatrix(0, 1), "Site Name");
}

// The window must really become active before the focus can be checked, which is why the test
// waits.
TEST_F(GridWindow, TheGridHasTheFocusWhenTheWindowIsActive) {
    atoms().show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(atoms().window()));
    EXPECT_EQ(atoms().focusedControl(), &*atoms().G);
}

// Typing fills the Text1 buffer, not the cell. Enter writes the buffer to the cell, clears Text1
// and moves right: from column 4 to 5, then two Enters with an empty buffer reach column 7, and
// Enter on column 7 wraps to row 2, column 1.
TEST_F(GridWindow, EnterStoresTheBufferAndStepsThroughTheColumns) {
    atoms().G->setRow(1);
    atoms().G->setCol(4);
    typeOnGrid(atoms(), "0.25");
    EXPECT_EQ(atoms().Text1->text(), "0.25");
    EXPECT_EQ(atoms().G->textMatrix(1, 4), "");  // the grid itself never edits a cell
    typeOnGrid(atoms(), "\n");
    EXPECT_EQ(atoms().G->textMatrix(1, 4), "0.25");
    EXPECT_EQ(atoms().Text1->text(), "");
    EXPECT_EQ(current(atoms()), (GridCell{1, 5}));
    typeOnGrid(atoms(), "\n\n");  // an empty buffer only moves
    EXPECT_EQ(atoms().G->textMatrix(1, 5), "");
    EXPECT_EQ(current(atoms()), (GridCell{1, 7}));
    typeOnGrid(atoms(), "1.5\n");
    EXPECT_EQ(atoms().G->textMatrix(1, 7), "1.5");
    EXPECT_EQ(current(atoms()), (GridCell{2, 1}));
}

// Typing "12", Backspace, "3" leaves "13", which Enter stores in row 1, column 1. Backspace on the
// empty buffer then changes nothing, and the cursor stays on column 2.
TEST_F(GridWindow, BackspaceEditsTheBuffer) {
    typeOnGrid(atoms(), "12\b3\n");
    EXPECT_EQ(atoms().G->textMatrix(1, 1), "13");
    typeOnGrid(atoms(), "\b\b");
    EXPECT_EQ(atoms().Text1->text(), "");
    EXPECT_EQ(current(atoms()), (GridCell{1, 2}));
}

// The JCPDS grid has four data columns, so Enter on column 4 wraps to column 1 of the next row.
TEST_F(GridWindow, JcpdsEnterWrapsAfterItsFourthColumn) {
    lines().G->setRow(1);
    lines().G->setCol(4);
    typeOnGrid(lines(), "1\n");
    EXPECT_EQ(lines().G->textMatrix(1, 4), "1");
    EXPECT_EQ(current(lines()), (GridCell{2, 1}));
}

// Row 200, column 7 has no next cell: the value is still stored, the cursor stays put, and exactly
// one message appears.
TEST_F(GridWindow, EnterInTheLastCellOfTheGridStaysAndSaysSo) {
    atoms().G->setRow(200);
    atoms().G->setCol(7);
    typeOnGrid(atoms(), "9\n");
    EXPECT_EQ(atoms().G->textMatrix(200, 7), "9");
    EXPECT_EQ(current(atoms()), (GridCell{200, 7}));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

// Row 2 ends with an empty Biso (the final "\n\n"), which OK reads as 0. OK also closes the
// window, and Label19 shows the site count with a leading space.
TEST_F(GridWindow, TypedSitesReachTheTableOnOk) {
    atoms().show();
    typeOnGrid(atoms(), "Si1\nSi\n1\n0\n0\n0\n0.5\nO1\nO\n1\n0.25\n0.25\n0.25\n\n");
    atoms().Command1->click();
    ASSERT_EQ(wb.atomSites.size(), 2u);
    EXPECT_EQ(wb.atomSites[1].name, "O1");
    EXPECT_EQ(wb.atomSites[1].xyz[2], Real(0.25));
    EXPECT_EQ(wb.atomSites[0].b, Real(0.5));
    EXPECT_EQ(wb.atomSites[1].b, Real(0));
    EXPECT_FALSE(atoms().isLoaded());
    EXPECT_EQ(wb.Main1().Label19->caption(), " 2");
    // OK expands the sites into the unit cell at once.
    EXPECT_EQ(wb.cellAtoms.size(), 2u);
    // In space group 1 each site gives one cell atom, so Main1's List1 also has two entries.
    EXPECT_EQ(wb.Main1().List1->listCount(), 2);
}

// Rows 1, 2, 3 and 5 are filled. The empty name in row 4 ends the read, so row 5 is never taken
// and the count is 3.
TEST_F(GridWindow, OkCountsTheRowsBeforeTheFirstEmptyName) {
    for (int r : {1, 2, 3, 5}) fillRow(atoms(), r, {"A" + std::to_string(r), "Si", "1", "0", "0", "0", "0"});
    atoms().Command1->click();
    EXPECT_EQ(wb.atomSites.size(), 3u);
    EXPECT_EQ(wb.Natom(), Int16(3));
    EXPECT_EQ(wb.Main1().Label19->caption(), " 3");
}

// With row 1's name emptied, no row comes before the first empty name, so OK leaves zero sites and
// no cell atoms.
TEST_F(GridWindow, AnEmptyGridLeavesACrystalWithoutSites) {
    threeSites();
    atoms().G->setTextMatrix(1, 1, "");
    atoms().Command1->click();
    EXPECT_EQ(wb.Natom(), Int16(0));
    EXPECT_EQ(wb.Main1().Label19->caption(), " 0");
    EXPECT_TRUE(wb.cellAtoms.empty());
}

// Text2 and Text4 hold the x and z shifts. O1 at (0.25, 0.5, 0.75) becomes (0.75, 0.5, 0.5), and
// Na1 at (0.125, 0, 1) becomes (0.625, 0, 0.75).
TEST_F(GridWindow, OriginShiftMovesEverySiteAndIsForgottenOnTheNextLoad) {
    threeSites();
    atoms().Text2->setText("0.5");
    atoms().Text4->setText("-0.25");
    atoms().Command1->click();
    EXPECT_EQ(wb.atomSites[1].xyz[0], Real(0.75));
    EXPECT_EQ(wb.atomSites[1].xyz[1], Real(0.5));
    EXPECT_EQ(wb.atomSites[1].xyz[2], Real(0.5));
    EXPECT_EQ(wb.atomSites[2].xyz[0], Real(0.625));
    EXPECT_EQ(wb.atomSites[2].xyz[2], Real(0.75));
    // Showing the grid again reloads it from the shifted table and clears the shift boxes.
    atoms().show();
    EXPECT_EQ(row(atoms(), 2)[3], "0.75");
    EXPECT_EQ(atoms().Text2->text(), "");
    EXPECT_EQ(atoms().Text4->text(), "");
}

// CANCEL closes the window without copying anything into the table, and the close box does the
// same. After either one, the grid again holds the table's Si1 rather than the edit.
TEST_F(GridWindow, CancelAndTheCloseBoxLeaveTheTable) {
    threeSites();
    atoms().G->setTextMatrix(1, 1, "Changed");
    atoms().Text2->setText("0.5");
    atoms().Command2->click();
    EXPECT_FALSE(atoms().isLoaded());
    EXPECT_EQ(wb.atomSites[0].name, "Si1");
    EXPECT_EQ(wb.atomSites[0].xyz[0], Real(0));

    atoms().show();
    EXPECT_EQ(atoms().G->textMatrix(1, 1), "Si1");  // the edit was discarded
    atoms().G->setTextMatrix(1, 1, "Again");
    atoms().window()->close();
    EXPECT_FALSE(atoms().isLoaded());
    EXPECT_EQ(wb.atomSites[0].name, "Si1");
    EXPECT_EQ(atoms().G->textMatrix(1, 1), "Si1");
}

// Only the current cell, row 2 column 4, is emptied; it held O1's x of 0.25.
TEST_F(GridWindow, DeleteACellEmptiesTheCurrentCell) {
    threeSites();
    atoms().G->setRow(2);
    atoms().G->setCol(4);
    atoms().Command3->click();
    EXPECT_EQ(row(atoms(), 2), (std::vector<std::string>{"O1", "O", "1", "", "0.5", "0.75", "0.8"}));
}

// Deleting row 2 moves rows 3 and 4 up and leaves row 4 empty. The numbers in column 0 stay, and
// the cursor ends at row 199, column 7.
TEST_F(GridWindow, DeleteARowMovesTheRowsBelowUp) {
    for (int r = 1; r <= 4; ++r) fillRow(atoms(), r, {"A" + std::to_string(r), "Si", "1", "0", "0", "0", "0"});
    atoms().G->setRow(2);
    atoms().G->setCol(3);
    atoms().Command4->click();
    EXPECT_EQ(atoms().G->textMatrix(1, 1), "A1");
    EXPECT_EQ(atoms().G->textMatrix(2, 1), "A3");
    EXPECT_EQ(atoms().G->textMatrix(3, 1), "A4");
    EXPECT_EQ(atoms().G->textMatrix(4, 1), "");
    EXPECT_EQ(current(atoms()), (GridCell{199, 7}));
    EXPECT_EQ(atoms().G->textMatrix(3, 0), " 3");  // the numbers stay
}

// Row 200 has no row below it, so deleting it changes nothing. Deleting row 10 moves the rows
// below up, so row 200's content is copied to 199 and also stays in 200.
TEST_F(GridWindow, DeleteARowKeepsAFilledLastRowInPlace) {
    fillRow(atoms(), 200, {"Z", "Si", "1", "0", "0", "0", "0"});
    atoms().G->setRow(200);
    atoms().G->setCol(1);
    atoms().Command4->click();  // on row 200: nothing changes
    EXPECT_EQ(atoms().G->textMatrix(199, 1), "");
    EXPECT_EQ(current(atoms()), (GridCell{200, 1}));
    atoms().G->setRow(10);
    atoms().Command4->click();
    EXPECT_EQ(atoms().G->textMatrix(199, 1), "Z");
    EXPECT_EQ(atoms().G->textMatrix(200, 1), "Z");
}

// 201 sites exceed the 200 grid rows: showing the grid gives one message and disables OK, so
// clicking OK leaves all 201 sites in the table.
TEST_F(GridWindow, MoreSitesThanTheGridHoldsAreNotOfferedForEditing) {
    for (int i = 0; i < 201; ++i) wb.atomSites.push_back(site("S" + std::to_string(i), "Si", 0.001 * i, 0, 0));
    atoms().show();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_FALSE(atoms().Command1->enabled());
    atoms().Command1->click();
    EXPECT_EQ(wb.atomSites.size(), 201u);
}

// ---- Imports -----------------------------------------------------------------

TEST_F(GridWindow, AtomTableImportFillsRowsWithElementsFromTheLabels) {
    threeSites();
    // Each line holds a label, then x, y and z. The blank line is skipped, and the extra word on
    // the Os1 line is ignored. O1 gives element O and Si12 gives Si, occupancy is written as 1.0
    // and Biso as 0.0, and "0.1(2)" stays as written in the cell.
    dialogs.files.push_back(docs.write("table.txt", "O1 0.1 0.2 0.3\n\nSi12 0 0 0\nC1 0.5 0.5 0.5\nOs1 0.1(2) 0 0 extra\n"));
    atoms().CIF->click();
    EXPECT_EQ(row(atoms(), 1), (std::vector<std::string>{"O1", "O", "1.0", "0.1", "0.2", "0.3", "0.0"}));
    EXPECT_EQ(row(atoms(), 2), (std::vector<std::string>{"Si12", "Si", "1.0", "0", "0", "0", "0.0"}));
    EXPECT_EQ(row(atoms(), 3)[1], "C1");
    EXPECT_EQ(row(atoms(), 4), (std::vector<std::string>{"Os1", "Os", "1.0", "0.1(2)", "0", "0", "0.0"}));
    EXPECT_EQ(row(atoms(), 5)[0], "");
    // The cursor ends on the last filled row, in column 7.
    EXPECT_EQ(current(atoms()), (GridCell{4, 7}));
    EXPECT_EQ(wb.atomSites[0].name, "Si1");  // nothing reaches the table before OK
    atoms().Command1->click();
    ASSERT_EQ(wb.atomSites.size(), 4u);
    EXPECT_EQ(wb.atomSites[3].xyz[0], Real(0.1));  // the number before the uncertainty
    EXPECT_EQ(wb.atomSites[3].occ, Real(1));
}

TEST_F(GridWindow, MincrystImportTakesARowForEverySiteLine) {
    dialogs.files.push_back(
        docs.write("mincryst.txt", "1 0.125 0.125 0.125 0.42 Mg x 1.0\n\n3 0.5 0.5 0.5 0.38 Al x 0.9\n"));
    atoms().MINCRYST->click();
    EXPECT_EQ(row(atoms(), 1), (std::vector<std::string>{"Mg", "Mg", "1.0", "0.125", "0.125", "0.125", "0.42"}));
    EXPECT_EQ(row(atoms(), 2), (std::vector<std::string>{"Al", "Al", "0.9", "0.5", "0.5", "0.5", "0.38"}));
    EXPECT_EQ(row(atoms(), 3), std::vector<std::string>(7));
    EXPECT_EQ(current(atoms()), (GridCell{2, 7}));
    atoms().Command1->click();
    ASSERT_EQ(wb.atomSites.size(), 2u);  // the empty line between them lost no site
    EXPECT_EQ(wb.atomSites[0].b, Real(0.42));
    EXPECT_EQ(wb.atomSites[1].occ, Real(0.9));
}

// With no file queued in dialogs, the open is cancelled. The grid is still emptied down to its
// numbers and headings, while atomSites keeps its three sites.
TEST_F(GridWindow, CancelledImportEmptiesTheGridButNotTheTable) {
    threeSites();
    atoms().CIF->click();  // no answer: cancelled
    EXPECT_EQ(row(atoms(), 1), std::vector<std::string>(7));
    EXPECT_EQ(atoms().G->textMatrix(1, 0), " 1");
    EXPECT_EQ(atoms().G->textMatrix(0, 7), "Biso");
    EXPECT_EQ(wb.atomSites.size(), 3u);
}

TEST_F(GridWindow, RefusedImportLeavesTheGridAsItWas) {
    threeSites();
    std::string text;
    for (int i = 0; i < 201; ++i) text += "A" + std::to_string(i) + " 0 0 0\n";
    dialogs.files.push_back(docs.write("long.txt", text));
    atoms().CIF->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("long.txt, line 201"), std::string::npos);
    EXPECT_EQ(atoms().G->textMatrix(3, 1), "Na1");

    dialogs.files.push_back(docs.path("missing.txt"));
    atoms().MINCRYST->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(atoms().G->textMatrix(3, 1), "Na1");
}

TEST_F(GridWindow, SitesPastTheCellsCapacityAreRefusedOnOkAndNothingChanges) {
    // Fd-3m: 192 atoms for each general position, so 200 sites fill far more than a cell holds.
    wb.Main1().Text7->setText("227");
    threeSites();
    wb.Main1().AtomCcalc();
    // List1's rows before the import, kept to show that the refused OK leaves them as they were.
    const std::vector<std::string> cellRows = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < wb.Main1().List1->listCount(); ++i) out.push_back(wb.Main1().List1->list(i));
        return out;
    }();
    const std::size_t cellAtoms = wb.cellAtoms.size();
    std::string text;
    // Line i reads "A<i> 0.<100+i> 0.13 0.27", so x runs from 0.100 to 0.299 and no two sites
    // share a position.
    for (int i = 0; i < 200; ++i) text += "A" + std::to_string(i) + " 0." + std::to_string(100 + i) + " 0.13 0.27\n";
    dialogs.files.push_back(docs.write("general.txt", text));
    atoms().show();
    atoms().CIF->click();
    // The import itself raises no message; the refusal comes only at OK, and its message contains
    // 2000.
    ASSERT_TRUE(dialogs.messages.empty());
    WindowHands::click(*atoms().Command1);  // OK
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("2000"), std::string::npos) << dialogs.messages[0].text;
    // The grid stays open with its rows; the table, the cell and the labels are as before.
    EXPECT_TRUE(atoms().isVisible());
    EXPECT_EQ(atoms().G->textMatrix(200, 1), "A199");
    ASSERT_EQ(wb.atomSites.size(), 3u);
    EXPECT_EQ(wb.atomSites[2].name, "Na1");
    EXPECT_EQ(wb.cellAtoms.size(), cellAtoms);
    EXPECT_EQ(wb.Main1().List1->listCount(), static_cast<int>(cellRows.size()));
    EXPECT_EQ(wb.Main1().List1->list(0), cellRows.front());
}

// Sites read from a file replace another structure's: "OK" builds their list
// as a load does, so no row of the sites before stays on show.
TEST_F(GridWindow, ImportedSitesGetTheirOwnListOnOk) {
    Main1& m = wb.Main1();
    const char* cell[] = {"4", "4", "4", "90", "90", "90"};
    ui::Ctl<ui::TextBox>* boxes[] = {&m.Text1, &m.Text2, &m.Text3, &m.Text4, &m.Text5, &m.Text6};
    for (int i = 0; i < 6; ++i) (*boxes[i])->setText(cell[i]);
    threeSites();
    m.AtomCcalc();
    // Command6 fills List2 from the current sites, giving the list that the test records as
    // before.
    WindowHands::click(*m.Command6);
    // Reads List2's rows afresh on every call.
    const auto listed = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < m.List2->listCount(); ++i) out.push_back(m.List2->list(i));
        return out;
    };
    const std::vector<std::string> before = listed();
    ASSERT_FALSE(before.empty());

    dialogs.files.push_back(docs.write("mincryst.txt", "1 0.125 0.125 0.125 0.42 Mg x 1.0\n"));
    atoms().show();
    atoms().MINCRYST->click();
    // OK after an import rebuilds List2 at once, so it differs from before, and pressing Command6
    // again leaves it unchanged.
    WindowHands::click(*atoms().Command1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::vector<std::string> after = listed();
    EXPECT_NE(after, before);
    WindowHands::click(*m.Command6);
    EXPECT_EQ(listed(), after);

    // Sites edited in the grid wait for Calc, as before.
    atoms().show();
    retype(*atoms().Text2, "0.125");  // the origin shift in x
    WindowHands::click(*atoms().Command1);
    // Mg's x of 0.125 plus the 0.125 shift gives 0.25, yet List2 keeps the imported list until the
    // next Calc.
    EXPECT_EQ(wb.atomSites[0].xyz[0], Real(0.25));
    EXPECT_EQ(listed(), after);
}

// ---- The JCPDS grid -------------------------------------------------------------

TEST_F(GridWindow, JcpdsGridShowsAndStoresTheCardLines) {
    // The intensity, 100, is last in the braces but first in the grid, under I/Io before H, K and
    // L.
    wb.jcpds = {JcpdsLine{1, 1, 1, 100}};
    lines().show();
    EXPECT_EQ(lines().caption(), "JCPDS input");
    EXPECT_EQ(lines().G->cols(), 5);
    EXPECT_EQ(row(lines(), 0, 4), (std::vector<std::string>{"I/Io", "H", "K", "L"}));
    EXPECT_EQ(row(lines(), 1, 4), (std::vector<std::string>{"100", "1", "1", "1"}));
    EXPECT_EQ(current(lines()), (GridCell{2, 1}));

    // One cell atom is set so the test can show that OK on the JCPDS grid leaves cellAtoms alone.
    wb.cellAtoms = {CellAtom{"X", "Si", 1, {0, 0, 0}, 0}};
    // Typed from row 2: I/Io 60, H 2, K 0, L 0, which become the second card line.
    typeOnGrid(lines(), "60\n2\n0\n0\n");
    lines().Command1->click();
    ASSERT_EQ(wb.jcpds.size(), 2u);
    EXPECT_EQ(wb.jcpds[1].i, Real(60));
    EXPECT_EQ(wb.jcpds[1].h, Real(2));
    // Label31 shows the number of card lines, with a leading space.
    EXPECT_EQ(wb.Main1().Label31->caption(), " 2");
    EXPECT_EQ(wb.cellAtoms.size(), 1u);  // no unit-cell expansion after the JCPDS grid
    EXPECT_FALSE(lines().isLoaded());
}

}  // namespace
}  // namespace qx::test

// Flex grid: size, fixed row and column, current cell, Clear, keys.

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// Tests the flex-grid control on a small form whose load handler sizes the grid to 201 rows and 8
// columns, with row 0 and column 0 fixed. Grid coordinates include the fixed row and column. So
// grid cell (r, c) with r and c above zero is QTableWidget item (r-1, c-1), while fixed texts map
// to the table's header items. Widths are set in twips and shown in pixels. Typed keys go to
// onKeyPress without editing the cell, while arrows and clicks move the current cell.
class GridForm : public Form {
public:
    explicit GridForm(Dialogs& d) : Form(d, "Grid", 9000, 5000) {}
    Ctl<FlexGrid> G{*this};
    Ctl<TextBox> Text1{*this};

protected:
    void createControls() override {
        // Rectangles are left, top, width and height in twips.
        make(G, {0, 0, 8000, 4000});
        make(Text1, {0, 4200, 2000, 285});
    }
    void Form_Load() override {
        // Row and column counts include the fixed row 0 and column 0.
        G->setRows(201);
        G->setCols(8);
        G->setColWidth(0, 500);
        for (int c = 1; c < 8; ++c) G->setColWidth(c, 1000);
        G->setTextMatrix(0, 1, "Site Name");
        G->setTextMatrix(5, 0, " 5");
        // The current cell starts at (1, 1), the first cell that is not fixed; the key test checks
        // it is unchanged.
        G->setRow(1);
        G->setCol(1);
    }
};

struct GridTest : ::testing::Test {
    ScriptedDialogs dialogs;
    GridForm form{dialogs};
    // The grid's widget is a QTableWidget, whose rows and columns leave out the fixed ones.
    QTableWidget* table() { return static_cast<QTableWidget*>(form.G->widget()); }
};

TEST_F(GridTest, SizeWidthsAndFixedCells) {
    EXPECT_EQ(form.G->rows(), 201);
    EXPECT_EQ(form.G->cols(), 8);
    EXPECT_EQ(form.G->colWidth(0), 500);
    // Table column 0 is grid column 1, 1000 twips wide, not the 500-twip fixed column.
    EXPECT_EQ(table()->columnWidth(0), twipsToPixels(1000));
    // Fixed row texts are horizontal headers: grid (0, 1) is header item 0.
    EXPECT_EQ(table()->horizontalHeaderItem(0)->text(), "Site Name");
    // Fixed column texts are vertical headers: grid (5, 0) is header item 4.
    EXPECT_EQ(table()->verticalHeaderItem(4)->text(), " 5");
    EXPECT_EQ(form.G->textMatrix(0, 1), "Site Name");
}

TEST_F(GridTest, CurrentCellTextAndRowColIncludingZero) {
    form.G->setRow(3);
    form.G->setCol(2);
    form.G->setText("0.25");
    EXPECT_EQ(form.G->textMatrix(3, 2), "0.25");
    // Grid (3, 2) is table item (2, 1), one off on each axis.
    EXPECT_EQ(table()->item(2, 1)->text(), "0.25");
    form.G->setCol(0);
    EXPECT_EQ(form.G->col(), 0);
    form.G->setText(" 3");
    EXPECT_EQ(form.G->textMatrix(3, 0), " 3");
    form.G->setRow(0);
    EXPECT_EQ(form.G->text(), "");
    // Rows run from 0 to 200, so row 201 throws.
    EXPECT_THROW(form.G->setRow(201), std::out_of_range);
}

TEST_F(GridTest, ClearEmptiesEveryCellAndKeepsTheSize) {
    form.G->setTextMatrix(2, 3, "x");
    form.G->clear();
    // clear blanks fixed cells as well as ordinary ones, while the row and column counts stay.
    EXPECT_EQ(form.G->textMatrix(0, 1), "");
    EXPECT_EQ(form.G->textMatrix(5, 0), "");
    EXPECT_EQ(form.G->textMatrix(2, 3), "");
    EXPECT_EQ(form.G->rows(), 201);
    EXPECT_EQ(form.G->cols(), 8);
}

TEST_F(GridTest, TypedCharactersGoToKeyPressAndNeverEditTheCell) {
    std::vector<int> keys;
    form.G->onKeyPress = [&](int& k) { keys.push_back(k); };
    form.G->setFocus();
    QTest::keyClicks(table(), "0.2");
    QTest::keyClick(table(), Qt::Key_Return);
    QTest::keyClick(table(), Qt::Key_Backspace);
    QTest::keyClick(table(), Qt::Key_Escape);
    // Return, Backspace and Escape arrive as codes 13, 8 and 27.
    EXPECT_EQ(keys, (std::vector<int>{'0', '.', '2', 13, 8, 27}));
    EXPECT_EQ(form.G->text(), "");
    EXPECT_EQ(form.G->row(), 1);
    EXPECT_EQ(form.G->col(), 1);
}

TEST_F(GridTest, ArrowKeysAndClicksMoveTheCurrentCell) {
    form.show();
    form.G->setFocus();
    // Right then Down from (1, 1) gives (2, 2).
    QTest::keyClick(table(), Qt::Key_Right);
    QTest::keyClick(table(), Qt::Key_Down);
    EXPECT_EQ(form.G->row(), 2);
    EXPECT_EQ(form.G->col(), 2);
    // Table index (3, 4) is grid cell (4, 5).
    const QRect cell = table()->visualRect(table()->model()->index(3, 4));
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_EQ(form.G->row(), 4);
    EXPECT_EQ(form.G->col(), 5);
}

}  // namespace
}  // namespace qx::test

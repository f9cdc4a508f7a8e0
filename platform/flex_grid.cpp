/*
 * Keeps every cell's text in cells_, indexed by grid row and column, and mirrors it into a
 * QTableWidget whose headers show the fixed row and column. The current cell lives in row_ and
 * col_: showCurrent pushes it to the table, and currentCellChanged brings user moves back. Only
 * resize changes the dimensions, redrawing every cell and column width. setTextMatrix and clear
 * update single cells through show, and typed characters go to onKeyPress and are swallowed.
 */
#include "platform/flex_grid.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QSignalBlocker>
#include <QTableWidget>
#include <algorithm>
#include <stdexcept>

#include "platform/key_codes.h"

namespace qx::ui {

// The fixed row and column are the table's header sections, so they stay
// in view while the cells scroll: grid cell (r, c) with r, c >= 1 is table
// cell (r - 1, c - 1).
FlexGrid::FlexGrid(Form& form, QWidget* parent) : Control(form, new QTableWidget(parent)) {
    QTableWidget* t = table();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setSelectionBehavior(QAbstractItemView::SelectItems);
    t->setTabKeyNavigation(false);
    t->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    t->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font: text height plus 4 pixels.
    t->verticalHeader()->setDefaultSectionSize(t->fontMetrics().height() + 4);
    t->horizontalHeader()->setHighlightSections(false);
    t->verticalHeader()->setHighlightSections(false);
    t->horizontalHeader()->setSectionsClickable(false);
    t->verticalHeader()->setSectionsClickable(false);
    t->verticalHeader()->setDefaultAlignment(Qt::AlignRight | Qt::AlignVCenter);
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QObject::connect(t, &QTableWidget::currentCellChanged, this, [this](int r, int c, int, int) {
        // Qt reports -1 when no cell is current; the grid position then stays as it was.
        if (r < 0 || c < 0) return;
        // Table cell (0, 0) is grid cell (1, 1).
        row_ = r + 1;
        col_ = c + 1;
    });
    QObject::connect(t, &QTableWidget::cellClicked, this, [this](int, int) { fire(onClick); });
    // The least useful grid: the fixed row and column plus one cell.
    resize(2, 2);
}

QTableWidget* FlexGrid::table() const { return static_cast<QTableWidget*>(widget()); }
QWidget* FlexGrid::focusTarget() const { return widget(); }

void FlexGrid::resize(int rows, int cols) {
    // Both counts include the fixed row and column, so 1 is allowed and leaves the table with no
    // cells.
    if (rows < 1 || cols < 1) throw std::invalid_argument("a grid needs a fixed row and column");
    rows_ = rows;
    cols_ = cols;
    cells_.resize(rows);
    for (auto& r : cells_) r.resize(cols);
    // Added columns start at 960 twips, and existing widths are kept.
    colWidths_.resize(cols, 960);
    QTableWidget* t = table();
    // Blocked so that a shrinking table reports no current-cell change into row_ and col_; they
    // are clamped by hand below.
    const QSignalBlocker quiet(t);
    t->setRowCount(rows - 1);
    t->setColumnCount(cols - 1);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) show(r, c);
    for (int c = 0; c < cols; ++c) setColWidth(c, colWidths_[c]);
    // Clamped to the last index: with row_ at 5 and a resize to 3 rows, row_ becomes 2.
    row_ = std::min(row_, rows - 1);
    col_ = std::min(col_, cols - 1);
    showCurrent();
}

void FlexGrid::setRows(int n) { resize(n, cols_); }
void FlexGrid::setCols(int n) { resize(rows_, n); }

int FlexGrid::colWidth(int col) const { return colWidths_.at(col); }

void FlexGrid::setColWidth(int col, int twips) {
    colWidths_.at(col) = twips;
    const int px = twipsToPixels(twips);
    // Column 0 is the vertical header, so its width is fixed there instead of on a column.
    if (col == 0)
        table()->verticalHeader()->setFixedWidth(px);
    else
        table()->setColumnWidth(col - 1, px);
}

void FlexGrid::show(int r, int c) {
    const QString text = QString::fromStdString(cells_[r][c]);
    QTableWidget* t = table();
    if (r == 0 && c == 0) return;  // the corner shows nothing
    if (r == 0) {
        auto* item = t->horizontalHeaderItem(c - 1);
        if (!item) t->setHorizontalHeaderItem(c - 1, item = new QTableWidgetItem);
        item->setText(text);
    } else if (c == 0) {
        auto* item = t->verticalHeaderItem(r - 1);
        if (!item) t->setVerticalHeaderItem(r - 1, item = new QTableWidgetItem);
        item->setText(text);
    } else {
        auto* item = t->item(r - 1, c - 1);
        if (!item) {
            // Empty text creates no item, so a blank cell stays without one.
            if (text.isEmpty()) return;
            t->setItem(r - 1, c - 1, item = new QTableWidgetItem);
        }
        item->setText(text);
    }
}

void FlexGrid::showCurrent() {
    const QSignalBlocker quiet(table());
    // With a fixed row or column current, the nearest body cell becomes current without being
    // selected: row_ 0 and col_ 3 give table cell (0, 2) with no selection.
    if (row_ >= 1 && col_ >= 1)
        table()->setCurrentCell(row_ - 1, col_ - 1);
    else
        table()->setCurrentCell(std::max(row_, 1) - 1, std::max(col_, 1) - 1, QItemSelectionModel::NoUpdate);
}

void FlexGrid::setRow(int r) {
    if (r < 0 || r >= rows_) throw std::out_of_range("grid row out of range");
    row_ = r;
    showCurrent();
}

void FlexGrid::setCol(int c) {
    if (c < 0 || c >= cols_) throw std::out_of_range("grid column out of range");
    col_ = c;
    showCurrent();
}

// Indexed without checks; setRow, setCol and resize keep row_ and col_ in range.
std::string FlexGrid::text() const { return cells_[row_][col_]; }
void FlexGrid::setText(const std::string& text) { setTextMatrix(row_, col_, text); }

std::string FlexGrid::textMatrix(int r, int c) const { return cells_.at(r).at(c); }

void FlexGrid::setTextMatrix(int r, int c, const std::string& text) {
    cells_.at(r).at(c) = text;
    show(r, c);
}

void FlexGrid::clear() {
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < cols_; ++c) {
            cells_[r][c].clear();
            show(r, c);
        }
}

bool FlexGrid::keyPressed(QKeyEvent& e) {
    const int typed = keyAsciiOf(e);
    if (typed < 0) return false;  // arrows and other keys move the current cell
    int k = typed;
    // The handler runs through fire, inside the form's guard.
    if (onKeyPress) fire([&] { onKeyPress(k); });
    return true;  // the grid itself never does anything with a typed character
}

}  // namespace qx::ui

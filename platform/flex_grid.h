#pragma once
// Flex grid: rows and columns with one fixed row (0) and one fixed column
// (0) that code writes; the cell texts live here.  Row and Col name the
// current cell (code may set them to 0 too); clicks and the arrow keys move
// it.  Cells are never edited in place: every typed character goes to
// KeyPress (Enter 13, Backspace 8), which may consume it.

#include <functional>
#include <string>
#include <vector>

#include "platform/control.h"

class QTableWidget;

namespace qx::ui {

class FlexGrid : public Control {
public:
    FlexGrid(Form& form, QWidget* parent);

    int rows() const { return rows_; }
    int cols() const { return cols_; }
    void setRows(int n);
    void setCols(int n);
    int colWidth(int col) const;  // twips
    void setColWidth(int col, int twips);

    int row() const { return row_; }
    int col() const { return col_; }
    void setRow(int r);
    void setCol(int c);
    // Text of the current cell.
    std::string text() const;
    void setText(const std::string& text);
    std::string textMatrix(int r, int c) const;
    void setTextMatrix(int r, int c, const std::string& text);
    // Empties every cell, the fixed row and column too; the size stays.
    void clear();

    std::function<void(int& keyAscii)> onKeyPress;
    std::function<void()> onClick;

protected:
    bool keyPressed(QKeyEvent& e) override;
    QWidget* focusTarget() const override;

private:
    QTableWidget* table() const;
    void resize(int rows, int cols);
    void show(int r, int c);
    void showCurrent();
    int rows_ = 0;
    int cols_ = 0;
    int row_ = 0;
    int col_ = 0;
    std::vector<std::vector<std::string>> cells_;
    std::vector<int> colWidths_;  // twips
};

}  // namespace qx::ui

/*
 * Runs the shared grid window: subclasses supply tableToGrid and gridToTable, and this code lays
 * out the grid and buttons, loads the table into the grid and routes keys and clicks. Keys typed
 * on the grid go through gridKeyPress, which returns the new typing buffer, any cell text to store
 * and the next current cell; the form only applies that outcome. "OK" reads every grid text back
 * and hands it to gridToTable before closing, while a table too long to show leaves "OK" disabled.
 */
#include "app/site_grid_form.h"

#include "app/workbench.h"

namespace qx {

SiteGridForm::SiteGridForm(Workbench& w, std::string caption, GridShape shape, int width, int height)
    : Form(w.dialogs, std::move(caption), width, height), wb(w), shape_(std::move(shape)) {}

void SiteGridForm::createGridControls(int gridHeight, int buttonsTop) {
    // With lastColumn 4 the grid is 500 + 4000 + 360 = 4860 twips wide.
    const int gridWidth = 500 + shape_.lastColumn * 1000 + 360;  // the row numbers, the columns, a scroll bar
    make(G, {120, 120, gridWidth, gridHeight});
    // Row 0 is the header, so kGridRows data rows need one row more.
    G->setRows(kGridRows + 1);
    G->setCols(shape_.lastColumn + 1);
    make(Text1, {120, buttonsTop, 2400, 285});
    make(Command1, {120, buttonsTop + 420, 1100, 375}).setCaption("OK");
    make(Command2, {1320, buttonsTop + 420, 1100, 375}).setCaption("CANCEL");
    make(Command3, {2640, buttonsTop + 420, 1500, 375}).setCaption("delete a cell");
    make(Command4, {4260, buttonsTop + 420, 1500, 375}).setCaption("delete a row");
    G->onKeyPress = [this](int& k) { G_KeyPress(k); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
}

void SiteGridForm::Form_Load() {
    G->setColWidth(0, 500);
    for (int c = 1; c <= shape_.lastColumn; ++c) G->setColWidth(c, 1000);
    const GridLoad load = tableToGrid();
    tableTooLong_ = load.message.has_value();
    if (tableTooLong_) {
        // A table longer than the grid is not shown, and "OK" could only cut it short.
        showGrid(emptyGrid(shape_));
        setCurrent({1, 1});
        Command1->setEnabled(false);
        msgBox(*load.message, caption());
        return;
    }
    showGrid(load.texts);
    setCurrent(load.current);
}

void SiteGridForm::Form_Activate() { G->setFocus(); }

GridTexts SiteGridForm::gridTexts() {
    GridTexts t(kGridRows + 1, std::vector<std::string>(shape_.lastColumn + 1));
    for (int r = 0; r <= kGridRows; ++r)
        for (int c = 0; c <= shape_.lastColumn; ++c) t[r][c] = G->textMatrix(r, c);
    return t;
}

void SiteGridForm::showGrid(const GridTexts& texts) {
    for (int r = 0; r <= kGridRows; ++r)
        for (int c = 0; c <= shape_.lastColumn; ++c) G->setTextMatrix(r, c, texts[r][c]);
}

void SiteGridForm::setCurrent(GridCell cell) {
    G->setRow(cell.row);
    G->setCol(cell.col);
}

void SiteGridForm::G_KeyPress(int& keyAscii) {
    const GridKeyOutcome out = gridKeyPress(keyAscii, Text1->text(), {G->row(), G->col()}, shape_.lastColumn);
    // The key comes back as 0, so the grid gets no key of its own; the outcome below does all the
    // editing.
    keyAscii = 0;
    if (out.cellText) G->setText(*out.cellText);
    Text1->setText(out.buffer);
    setCurrent(out.current);
    if (out.message) msgBox(*out.message, caption());
}

void SiteGridForm::Command1_Click() {  // "OK"
    // Checked as well as the disabled button, because Command1_Click is public and can be called
    // directly.
    if (tableTooLong_) return;
    // gridToTable runs before hide, so if it throws, the window stays open and the table stays as
    // it was.
    gridToTable(gridTexts());
    hide();
    unload();
    afterOk();
}

void SiteGridForm::Command2_Click() {  // "CANCEL"
    hide();
    unload();
}

void SiteGridForm::Command3_Click() { G->setText(""); }  // "delete a cell"

void SiteGridForm::Command4_Click() {  // "delete a row"
    GridTexts texts = gridTexts();
    const GridCell current{G->row(), G->col()};
    const GridCell next = deleteGridRow(texts, current, shape_.lastColumn);
    // When deleteGridRow hands back the same cell, the edited texts are dropped and the grid stays
    // as it was.
    if (next == current) return;
    showGrid(texts);
    setCurrent(next);
}

}  // namespace qx

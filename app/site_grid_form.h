#pragma once
// What the atom-site grid and the JCPDS grid windows share: the grid with
// its fixed header row and row-number column, the typing buffer Text1 that
// collects the keys typed on the grid until Enter stores them in the current
// cell, and the buttons "OK", "CANCEL", "delete a cell" and "delete a row".
// Each window says which table it edits and what "OK" stores.

#include <string>

#include "crystal_tools/site_grid.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class SiteGridForm : public ui::Form {
public:
    ui::Ctl<ui::FlexGrid> G{*this};
    ui::Ctl<ui::TextBox> Text1{*this};           // the typing buffer
    ui::Ctl<ui::CommandButton> Command1{*this};  // "OK"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "CANCEL"
    ui::Ctl<ui::CommandButton> Command3{*this};  // "delete a cell"
    ui::Ctl<ui::CommandButton> Command4{*this};  // "delete a row"

    void G_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();

protected:
    SiteGridForm(Workbench& wb, std::string caption, GridShape shape, int clientWidthTwips, int clientHeightTwips);

    // The grid and the buttons, placed for the window's width; the window adds its own controls.
    void createGridControls(int gridHeightTwips, int buttonsTopTwips);
    void Form_Load() override;
    void Form_Activate() override;

    // The table as grid texts (a message when it does not fit the grid).
    virtual GridLoad tableToGrid() const = 0;
    // "OK": makes the table from the grid texts and stores it.  Whatever it
    // throws leaves the table as it was.
    virtual void gridToTable(const GridTexts& texts) = 0;
    // After "OK" has closed the window.
    virtual void afterOk() {}

    GridTexts gridTexts();
    void showGrid(const GridTexts& texts);
    void setCurrent(GridCell cell);
    const GridShape& shape() const { return shape_; }

    Workbench& wb;

private:
    GridShape shape_;
    bool tableTooLong_ = false;  // the loaded table did not fit: "OK" stores nothing
};

}  // namespace qx

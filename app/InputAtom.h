#pragma once
// The atom-site grid "Atomic Coordinates": the sites of the crystal in a
// grid, the origin shift applied on "OK", and the "Import" menu that fills
// the grid from a plain atom table ("CIF") or a MINCRYST table.

#include "app/site_grid_form.h"

namespace qx {

struct GridImport;

class InputAtom : public SiteGridForm {
public:
    explicit InputAtom(Workbench& wb);

    ui::Ctl<ui::Label> Label1{*this};   // "origin shift ="
    ui::Ctl<ui::TextBox> Text2{*this};  // x shift
    ui::Ctl<ui::TextBox> Text3{*this};  // y shift
    ui::Ctl<ui::TextBox> Text4{*this};  // z shift
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};
    ui::Ctl<ui::Menu> Import{*this};
    ui::Ctl<ui::Menu> MINCRYST{*this};
    ui::Ctl<ui::Menu> CIF{*this};

    void CIF_Click();
    void MINCRYST_Click();

protected:
    void createControls() override;
    void Form_Load() override;
    GridLoad tableToGrid() const override;
    void gridToTable(const GridTexts& texts) override;
    void afterOk() override;

private:
    using Reader = GridImport (*)(const std::string& path);
    void importRows(Reader reader);

    // Rows read from a file since the grid opened: their "OK" replaces the
    // sites of another structure, and the list is built for them at once.
    bool rowsImported_ = false;
};

}  // namespace qx

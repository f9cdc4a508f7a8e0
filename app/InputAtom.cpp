#include "app/InputAtom.h"

#include "app/Main1.h"
#include "imports/grid_import.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "crystal/unit_cell.h"

namespace qx {

InputAtom::InputAtom(Workbench& w) : SiteGridForm(w, "Atomic Coordinates", atomGridShape(), 8340, 5880) {}

void InputAtom::createControls() {
    createGridControls(4200, 4440);
    make(Label1, {2760, 4470, 1400, 255}).setCaption("origin shift =");
    make(Text2, {4200, 4440, 900, 285});
    make(Text3, {5160, 4440, 900, 285});
    make(Text4, {6120, 4440, 900, 285});
    make(CommonDialog1);
    ui::Menu& import = makeMenu(Import, "Import");
    makeMenu(MINCRYST, "MINCRYST", &import).onClick = [this] { MINCRYST_Click(); };
    makeMenu(CIF, "CIF", &import).onClick = [this] { CIF_Click(); };
}

void InputAtom::Form_Load() {
    rowsImported_ = false;
    SiteGridForm::Form_Load();
}

GridLoad InputAtom::tableToGrid() const { return loadAtomGrid(wb.atomSites); }

void InputAtom::gridToTable(const GridTexts& texts) {
    AtomSites sites = atomSitesFromGrid(texts, Text2->text(), Text3->text(), Text4->text());
    // The expansion that follows must fit the unit cell: tried first on the
    // new sites, so a refusal keeps the sites, cell atoms and list before.
    Main1& main = wb.Main1();
    if (!sites.empty() && !main.sgFile().empty()) qx::AtomCcalc(sites, main.sgFile(), main.AxisSet, wb.documentsRoot);
    const int n = static_cast<int>(sites.size());
    if (n > 0)
        wb.atomSites = std::move(sites);
    else
        wb.setNoSites(0);
    main.Label19->setCaption(numericText(n));
}

void InputAtom::afterOk() {
    wb.Main1().AtomCcalc();
    if (rowsImported_) wb.Main1().calcNewCrystal();
}

void InputAtom::CIF_Click() { importRows(importAtomTable); }
void InputAtom::MINCRYST_Click() { importRows(importMincryst); }

void InputAtom::importRows(Reader reader) {
    CommonDialog1->showOpen();
    const std::string path = CommonDialog1->fileName;
    if (path.empty()) {
        // A cancelled import leaves the grid emptied, its numbers and headers kept.
        showGrid(emptyGrid(shape()));
        return;
    }
    // A file that cannot be read leaves the grid as it was.
    const GridImport in = reader(path);
    if (!in.ok()) {
        msgBox(in.fault->message(), "Import");
        return;
    }
    GridTexts texts = emptyGrid(shape());
    for (std::size_t i = 0; i < in.rows.size(); ++i)
        for (int c = 1; c <= 7; ++c) texts[i + 1][c] = in.rows[i][static_cast<std::size_t>(c - 1)];
    showGrid(texts);
    setCurrent(in.current);
    rowsImported_ = true;
}

}  // namespace qx

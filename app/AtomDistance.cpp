/*
 * Lists, for each atom site, the unit-cell atoms within the maximum distance DistMax. Typing keeps
 * DistMax updated through leadingNumber. Calc and Enter both lead to DistCalc, which reads the box
 * strictly, fills List1 from qx::DistCalc over the workbench's cell, sites and cell atoms, and
 * then shows any note that distanceReachNote returns.
 */
#include "app/AtomDistance.h"

#include "crystal_tools/atom_distance.h"
#include "app/workbench.h"
#include "crystal/number_text.h"

namespace qx {

AtomDistance::AtomDistance(Workbench& w) : Form(w.dialogs, "Atom Distance", 6600, 6300), wb(w) {}

void AtomDistance::createControls() {
    make(Label1, {120, 150, 2100, 255}).setCaption("distance maximum (A)=");
    make(Text1, {2280, 120, 1100, 285});
    make(Command1, {3600, 90, 1100, 345}).setCaption("Calc");
    make(List1, {120, 600, 6360, 5580});
    Text1->onChange = [this] { Text1_Change(); };
    Text1->onKeyPress = [this](int& k) { Text1_KeyPress(k); };
    Command1->onClick = [this] { Command1_Click(); };
}

void AtomDistance::Text1_Change() { DistMax = leadingNumber(Text1->text()); }

void AtomDistance::Text1_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    DistCalc();
}

void AtomDistance::Command1_Click() { DistCalc(); }

void AtomDistance::DistCalc() {
    // The search reads the whole box: "3.2x" is refused, not taken as 3.2.
    // An empty box (the window opened again) leaves the maximum in memory.
    if (const auto typed = boxNumberIfAny(Text1->text(), Label1->caption())) DistMax = *typed;
    // DistMax is the strictly read box value when the box holds one; otherwise it is the value
    // left by earlier typing or an earlier use of the window.
    const std::vector<std::string> rows =
        qx::DistCalc(distanceCellOf(wb.model), wb.atomSites, wb.cellAtoms, DistMax);
    List1->clear();
    for (const std::string& row : rows) List1->addItem(row);
    const std::string note =
        distanceReachNote(completeSearchReach(distanceCellOf(wb.model), wb.atomSites), DistMax);
    if (!note.empty()) msgBox(note, "Atom Distance");
}

}  // namespace qx

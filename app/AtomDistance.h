#pragma once
// The interatomic distance window: for every atom site, the unit-cell atoms
// within the maximum distance, listed when "Calc" (or Enter in the box) asks.
// The maximum lives in the window object, so a reopened window with an empty
// box lists with the maximum of its last use.

#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class AtomDistance : public ui::Form {
public:
    explicit AtomDistance(Workbench& wb);

    ui::Ctl<ui::Label> Label1{*this};            // "distance maximum (A)="
    ui::Ctl<ui::TextBox> Text1{*this};           // the maximum distance
    ui::Ctl<ui::CommandButton> Command1{*this};  // "Calc"
    ui::Ctl<ui::ListBox> List1{*this};           // the distance list

    void Command1_Click();
    void Text1_Change();
    void Text1_KeyPress(int& keyAscii);

protected:
    void createControls() override;

private:
    void DistCalc();

    Workbench& wb;
    Real DistMax;
};

}  // namespace qx

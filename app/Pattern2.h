#pragma once
// The Kikuchi pattern window.  So far it holds what the crystal data window
// writes into it: the accelerating voltage box, the crystal's name and the
// "Intensity Fix" box that loading a crystal clears.

#include "platform/controls.h"

namespace qx {

class Workbench;

class Pattern2 : public ui::Form {
public:
    explicit Pattern2(Workbench& wb);

    ui::Ctl<ui::Label> Label21{*this};
    ui::Ctl<ui::TextBox> Text21{*this};  // accelerating voltage (kV)
    ui::Ctl<ui::Label> Label18{*this};   // crystal file title
    ui::Ctl<ui::CheckBox> Check4{*this};  // "Intensity Fix"

protected:
    void createControls() override;

private:
    Workbench& wb;
};

}  // namespace qx

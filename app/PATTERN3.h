#pragma once
// The Kikuchi pattern analysis window.  So far it holds the camera boxes
// that the camera parameters window writes: acquisition angle (Text3) and
// the X and Y shifts (Text14, Text15).

#include "platform/controls.h"

namespace qx {

class Workbench;

class PATTERN3 : public ui::Form {
public:
    explicit PATTERN3(Workbench& wb);

    ui::Ctl<ui::Label> Label3{*this};
    ui::Ctl<ui::Label> Label14{*this};
    ui::Ctl<ui::Label> Label15{*this};
    ui::Ctl<ui::TextBox> Text3{*this};   // acquisition angle (deg.)
    ui::Ctl<ui::TextBox> Text14{*this};  // X shift (deg.)
    ui::Ctl<ui::TextBox> Text15{*this};  // Y shift (deg.)

protected:
    void createControls() override;

private:
    Workbench& wb;
};

}  // namespace qx

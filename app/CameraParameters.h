#pragma once
// The camera parameters window: the six stored camera values in boxes,
// with "Load", "Save" and "Close".

#include "platform/controls.h"

namespace qx {

class Workbench;

class CameraParameters : public ui::Form {
public:
    explicit CameraParameters(Workbench& wb);

    ui::Ctl<ui::Label> Label1{*this};
    ui::Ctl<ui::Label> Label2{*this};
    ui::Ctl<ui::Label> Label3{*this};
    ui::Ctl<ui::Label> Label5{*this};
    ui::Ctl<ui::Label> Label6{*this};
    ui::Ctl<ui::Label> Label7{*this};
    ui::Ctl<ui::TextBox> Text1{*this};  // AcqAngle
    ui::Ctl<ui::TextBox> Text2{*this};  // XShiftDeg
    ui::Ctl<ui::TextBox> Text3{*this};  // YShiftDeg
    ui::Ctl<ui::TextBox> Text5{*this};  // DetArea
    ui::Ctl<ui::TextBox> Text6{*this};  // XYRatio
    ui::Ctl<ui::TextBox> Text7{*this};  // SubNormal
    ui::Ctl<ui::CommandButton> Command1{*this};  // "Load"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Save"
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Close"
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text5_Change();
    void Text6_Change();
    void Text7_Change();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    // Writes the six values into their boxes (each box stores its value back).
    void showValues();
    // The dialog set up on the Quolix folder and the current camera file.
    void prepareDialog();

    Workbench& wb;
};

}  // namespace qx

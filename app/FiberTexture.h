#pragma once
// The fiber texture pattern window ("Fiber Texture Pattern"): the fiber
// axis, arc dispersion, area and rotation of the pattern that paintFiberPattern
// draws into its picture.  Every value it draws with is shared (the pattern
// view and the camera's acquisition angle); the window keeps only its
// rotation pitch.

#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class FiberTexture : public ui::Form {
public:
    explicit FiberTexture(Workbench& wb);

    ui::Ctl<ui::PictureBox> Picture1{*this};
    ui::Ctl<ui::Label> Label1{*this};  // "area(A-1)="
    ui::Ctl<ui::TextBox> Text1{*this};
    ui::Ctl<ui::Label> Label2{*this};  // "Dispersion (degree)="
    ui::Ctl<ui::Label> Label7{*this};  // note: a dispersion past 180 drawn as 180
    ui::Ctl<ui::TextBox> Text2{*this};
    ui::Ctl<ui::Label> Label6{*this};  // "Fiber direction"
    ui::Ctl<ui::Label> Label3{*this}, Label4{*this}, Label5{*this};  // "H=", "K=", "L="
    ui::Ctl<ui::TextBox> Text3{*this}, Text4{*this}, Text5{*this};
    ui::Ctl<ui::Frame> Frame1{*this};   // "Intensity"
    ui::Ctl<ui::TextBox> Text6{*this};  // power exponent
    ui::Ctl<ui::CommandButton> Command8{*this};  // "Calc"
    ui::Ctl<ui::CommandButton> Command1{*this};  // "close"
    ui::Ctl<ui::CommandButton> Command2{*this}, Command3{*this};  // "Zoom Up", "Zoom Dwn"
    ui::Ctl<ui::CommandButton> Command6{*this}, Command7{*this};  // "CW", "ACW"
    ui::Ctl<ui::CommandButton> Command11{*this}, Command12{*this};  // fine steps
    ui::Ctl<ui::CommandButton> Command9{*this}, Command10{*this};   // coarse steps
    ui::Ctl<ui::CheckBox> Check3{*this};  // "Index"
    ui::Ctl<ui::CommandButton> Command5{*this};  // "Copy"
    ui::Ctl<ui::ProgressBar> ProgressBar1{*this};  // the arcs drawn so far
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};
    ui::Ctl<ui::Menu> Isave{*this};  // "Pattern Save"
    ui::Ctl<ui::Menu> Others{*this};
    ui::Ctl<ui::Menu> Fsize{*this}, Rpitch{*this}, Imagesize{*this}, Spotsize{*this};

    // The rotation step, degrees.
    Real AnglePitch;

    void Text1_Change();
    void Text2_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text3_KeyDown(int keyCode);
    void Text4_KeyDown(int keyCode);
    void Text5_KeyDown(int keyCode);
    void Command8_Click();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command6_Click();
    void Command7_Click();
    void Command9_Click();
    void Command10_Click();
    void Command11_Click();
    void Command12_Click();
    void Command5_Click();
    void Isave_Click();
    void Spotsize_Click();
    void Rpitch_Click();
    void Fsize_Click();
    void Imagesize_Click();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    // The fiber pattern on this window's picture.
    // The boxes a redraw reads must hold numbers.
    void requireDrawingBoxes();
    bool redraw();  // false when refused
    void zoom(bool in);
    void rotate(double radians);

    Workbench& wb;
};

}  // namespace qx

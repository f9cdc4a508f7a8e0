#pragma once
// The zone-axis map window: a polar map of the small-index directions
// around the zone axis of the Kikuchi pattern, the angles of six reference
// directions and of a typed one, a ring at typed angles, and the labels of
// the directions inside the Kikuchi picture written onto that picture.
// The Kikuchi window shows it and runs Calc after every redraw while its
// "Zone Axis Map" box is ticked.

#include "crystal/numbers.h"
#include "kikuchi/zone_axis_map.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class Zaxis : public ui::Form {
public:
    explicit Zaxis(Workbench& wb);

    ui::Ctl<ui::PictureBox> Picture1{*this};
    ui::Ctl<ui::Label> Label1{*this}, Label2{*this}, Label3{*this};  // "U Max=", "V Max=", "W Max="
    ui::Ctl<ui::TextBox> Text1{*this}, Text2{*this}, Text3{*this};   // index ranges
    ui::Ctl<ui::OptionButton> Option1{*this};  // "Detector normal"
    ui::Ctl<ui::OptionButton> Option2{*this};  // "Substrate normal"
    ui::Ctl<ui::CheckBox> Check1{*this};       // "Draw the southern semisphere"
    ui::Ctl<ui::CheckBox> Check2{*this};       // "Theta as latitude"
    ui::Ctl<ui::CheckBox> Check3{*this};       // "Show [uvw] on Kikuchi pattern"
    ui::Ctl<ui::Label> Label4{*this}, Label5{*this}, Label6{*this};  // "[uvw]", "phi", "Theta"
    ui::Ctl<ui::Label> Label7{*this}, Label8{*this}, Label9{*this}, Label10{*this}, Label11{*this},
        Label12{*this};  // "[100]" .. "[011]"
    ui::CtlArray<ui::Label> Label_phi{*this};    // 0..5
    ui::CtlArray<ui::Label> Label_theta{*this};  // 0..5
    ui::Ctl<ui::TextBox> Text4{*this}, Text5{*this}, Text6{*this};  // a typed direction
    ui::Ctl<ui::TextBox> Text7{*this}, Text8{*this};                // its azimuth and elevation
    ui::Ctl<ui::CommandButton> Command1{*this};  // "PLOT"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Zoom Up"
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Zoom Dwn"
    ui::Ctl<ui::Menu> SaveMap{*this};            // "SAVE MAP"
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // Draws the map about the zone axis of the last Kikuchi redraw.
    void Calc();

    void TypedDirection_Change();
    void Text4_KeyPress(int& keyAscii);
    void Text5_KeyPress(int& keyAscii);
    void Text6_KeyPress(int& keyAscii);
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void SaveMap_Click();

    Real mapScale() const { return MapScale; }
    // What Calc draws from: the pole and camera in force and the controls.
    ZoneAxisMapInput mapInput();
    // The size of the map's labels on its picture, so the map keeps them apart.
    MapLabelMetrics labelMetrics();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    Workbench& wb;
    Real MapScale = 1.3;
    Int16 NoClear = 0;
};

}  // namespace qx

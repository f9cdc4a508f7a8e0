#pragma once
// The Kikuchi pattern analysis window.  So far it holds its pattern picture
// (which the Kikuchi window lays under its simulation), the camera boxes
// that the camera parameters window writes: acquisition angle (Text3) and
// the X and Y shifts (Text14, Text15); the voltage box and crystal name
// that the crystal data window writes; and the candidate triplet table with
// its reflection count (Hkl3make).

#include "crystal/numbers.h"
#include "analysis/triplet_table.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class PATTERN3 : public ui::Form {
public:
    explicit PATTERN3(Workbench& wb);

    ui::Ctl<ui::PictureBox> Picture1{*this};  // the recorded pattern, 512 x 512 pixels
    ui::Ctl<ui::Label> Label3{*this};
    ui::Ctl<ui::Label> Label14{*this};
    ui::Ctl<ui::Label> Label15{*this};
    ui::Ctl<ui::TextBox> Text3{*this};   // acquisition angle (deg.)
    ui::Ctl<ui::TextBox> Text14{*this};  // X shift (deg.)
    ui::Ctl<ui::TextBox> Text15{*this};  // Y shift (deg.)
    ui::Ctl<ui::Label> Label5{*this};
    ui::Ctl<ui::TextBox> Text5{*this};   // accelerating voltage (kV)
    ui::Ctl<ui::Label> Label6{*this};    // crystal file title
    ui::Ctl<ui::Label> Label2{*this};
    ui::Ctl<ui::TextBox> Text2{*this};   // "Nhkl=": strongest reflections that form triples
    ui::Ctl<ui::Label> Label8{*this};    // Nhkl3new

    // Requested and extended counts of strongest reflections, and the
    // candidate triplets built from them.
    Real Nhkl3;
    Real Nhkl3new;
    TripletTables triplets;

    // Reorders the reflection list strongest first and rebuilds the
    // candidate triplets.
    void Hkl3make();

protected:
    void createControls() override;
    void Form_Load() override;

private:
    Workbench& wb;
};

}  // namespace qx

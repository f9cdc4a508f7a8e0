#pragma once
// The Kikuchi pattern window: the simulated backscatter pattern of the
// current crystal with its zone axis, camera boxes, contrast settings and
// band list, and the ways to move through orientation space: a typed zone
// axis, a click that reads out the direction of a point, a double click or
// the arrows that make a point the new centre, in-plane rotation, zoom,
// a direction given by two angles, and the red edges of one band.  It can
// lay the analysis window's image under the simulation, save the picture
// and print itself.

#include <optional>
#include <string>

#include "crystal/numbers.h"
#include "kikuchi/band_renderer.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class Pattern2 : public ui::Form {
public:
    explicit Pattern2(Workbench& wb);

    // "ON" while a recorded image lies under the simulation; lives with the
    // window object, not with its load.
    std::string Fnameofimage;

    ui::Ctl<ui::PictureBox> Picture1{*this};
    ui::Ctl<ui::Label> Label18{*this};  // crystal file title

    // Zone axis at the pattern centre.
    ui::Ctl<ui::Label> Label3{*this}, Label4{*this}, Label5{*this};  // "u=", "v=", "w="
    ui::Ctl<ui::TextBox> Text3{*this}, Text4{*this}, Text5{*this};

    // Camera and drawing settings.
    ui::Ctl<ui::Label> Label1{*this};  // "area(deg.)="
    ui::Ctl<ui::TextBox> Text1{*this};
    ui::Ctl<ui::Label> Label14{*this}, Label15{*this};  // "X-shift(deg)=", "Y-shift(deg)="
    ui::Ctl<ui::TextBox> Text14{*this}, Text15{*this};
    ui::Ctl<ui::Label> Label21{*this};  // "Acc. Vol (kv)="
    ui::Ctl<ui::TextBox> Text21{*this};  // accelerating voltage (kV)
    ui::Ctl<ui::Label> Label19{*this};  // "Number of band ="
    ui::Ctl<ui::TextBox> Text19{*this};
    ui::Ctl<ui::Label> Label2{*this};  // "Intensity Min. (0-255)="
    ui::Ctl<ui::TextBox> Text2{*this};
    ui::Ctl<ui::Label> Label7{*this};  // "Radius (deg.)="
    ui::Ctl<ui::TextBox> Text9{*this};
    ui::Ctl<ui::Frame> Frame1{*this};  // "CONTRAST"
    ui::Ctl<ui::OptionButton> Option1{*this};  // "I"
    ui::Ctl<ui::OptionButton> Option2{*this};  // "Sqr( I )"
    ui::Ctl<ui::TextBox> Text10{*this};        // grey-level exponent
    ui::Ctl<ui::CheckBox> Check1{*this};  // "Grid"
    ui::Ctl<ui::CheckBox> Check2{*this};  // "Zone Axis Map"
    ui::Ctl<ui::CheckBox> Check3{*this};  // "Express as Line"
    ui::Ctl<ui::CheckBox> Check4{*this};  // "Intensity Fix"
    ui::Ctl<ui::CheckBox> Check5{*this};  // "Center Position"
    ui::Ctl<ui::CheckBox> Check6{*this};  // "Normal Position"

    // Read-outs of a converted point.
    ui::Ctl<ui::Label> Label6{*this};  // "uvw="
    ui::Ctl<ui::TextBox> Text6{*this}, Text7{*this}, Text8{*this};
    ui::Ctl<ui::Label> Label16{*this};  // "hkl ="
    ui::Ctl<ui::TextBox> Text16{*this}, Text17{*this}, Text18{*this};
    ui::Ctl<ui::Label> Label9{*this};   // rotation of the transfer
    ui::Ctl<ui::Label> Label10{*this};  // reference reflection of the direction

    // A direction by two angles, and a band to mark in red.
    ui::Ctl<ui::TextBox> Text22{*this}, Text23{*this};  // azimuth, elevation (deg.)
    ui::Ctl<ui::TextBox> Text11{*this}, Text12{*this}, Text13{*this};
    ui::Ctl<ui::ListBox> List1{*this};  // band list

    // Commands.
    ui::Ctl<ui::CommandButton> Command8{*this};   // "Calc"
    ui::Ctl<ui::CommandButton> Command4{*this};   // "Transfer"
    ui::CtlArray<ui::CommandButton> Command1{*this};  // arrows 0 right, 1 up, 2 left, 3 down
    ui::Ctl<ui::CommandButton> Command6{*this};   // "CW"
    ui::Ctl<ui::CommandButton> Command7{*this};   // "ACW"
    ui::Ctl<ui::CommandButton> Command9{*this}, Command10{*this};   // x10, right of CW and ACW
    ui::Ctl<ui::CommandButton> Command11{*this}, Command12{*this};  // x1/10, left of CW and ACW
    ui::Ctl<ui::CommandButton> Command2{*this};   // "Zoom Up"
    ui::Ctl<ui::CommandButton> Command3{*this};   // "Zoom Dwn"
    ui::Ctl<ui::CommandButton> Command14{*this};  // "UP"
    ui::Ctl<ui::CommandButton> Command15{*this};  // "DOWN"
    ui::Ctl<ui::CommandButton> Command18{*this};  // "plot"
    ui::Ctl<ui::CommandButton> Command13{*this};  // "Display"
    ui::Ctl<ui::CommandButton> Command16{*this};  // "Crystal Select"
    ui::Ctl<ui::CommandButton> Command17{*this};  // "Grid"
    ui::Ctl<ui::CommandButton> Command5{*this};   // "Copy"

    // Menus.
    ui::Ctl<ui::Menu> ISAVE{*this};      // "PATTERN SAVE"
    ui::Ctl<ui::Menu> Others{*this};     // "Others"
    ui::Ctl<ui::Menu> Rpitch{*this};     // "Rotation angle pitch"
    ui::Ctl<ui::Menu> Spitch{*this};     // "Shift angle pitch"
    ui::Ctl<ui::Menu> Zpitch{*this};     // "Zoom pitch"
    ui::Ctl<ui::Menu> Imagesize{*this};  // "Image size"
    ui::Ctl<ui::Menu> Image{*this};      // "Image"
    ui::Ctl<ui::Menu> ImageLoad{*this};  // "Superpose"
    ui::Ctl<ui::Menu> ImageClear{*this};  // "Clear"
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // Event handlers.
    void Command8_Click();
    void Text5_KeyDown(int keyCode, int shift);
    void Command4_Click();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_DblClick();
    void Command1_Click(int index);
    void rotate(int sense, double factor);  // CW, ACW and the four small buttons
    void Command2_Click();
    void Command3_Click();
    void Command14_Click();
    void Command15_Click();
    void Command18_Click();
    void Text22_KeyPress(int& keyAscii);
    void Text23_KeyPress(int& keyAscii);
    void Command13_Click();
    void Text11_Change();
    void Text12_Change();
    void Text13_Change();
    void Text11_KeyPress(int& keyAscii);
    void Text12_KeyPress(int& keyAscii);
    void Text13_KeyPress(int& keyAscii);
    void List1_Click();
    void Command16_Click();
    void Command17_Click();
    void Command5_Click();
    void Text1_Change();
    void Text14_Change();
    void Text15_Change();
    void Text3_Change();
    void Text4_Change();
    void Text5_Change();
    void Text3_KeyDown(int keyCode, int shift);
    void Text4_KeyDown(int keyCode, int shift);
    void Text19_Change();
    void Text21_LostFocus();
    void ISAVE_Click();
    void Rpitch_Click();
    void Spitch_Click();
    void Zpitch_Click();
    void Imagesize_Click();
    void ImageLoad_Click();
    void ImageClear_Click();

    // The step values, readable for tests and the status of the window.
    Real rotPitch() const { return RotPitch; }
    Real shiftPitch() const { return ShiftPitch; }
    Real zoomRatio() const { return ZoomRatio; }

protected:
    void createControls() override;
    void Form_Load() override;

private:
    // The whole pattern again (and the zone-axis map while it is ticked).
    void redraw();
    // The grading and markers of a redraw from the boxes; nullopt with a
    // message when a box holds a number past its kind.
    std::optional<KikuchiPatternSettings> readPatternSettings();
    // A shift past the room the area leaves draws a blank picture: refused
    // with a message naming the box and its range.
    bool shiftsInRange();
    // Whether a redraw would go ahead (the settings and shifts checked, with
    // a message when not), asked before a button changes the view.
    bool redrawable();
    // "Calc": the boxes read and checked, then the redraw; nothing without a zone axis.
    void calc();
    bool zoneAxisTyped() const;
    // A "Display" index box's Change: its index, or a message and the old one.
    void displayIndexChanged(const ui::TextBox& box, const char* caption, Int16& index);
    // A redraw without a zone axis is refused with a message.
    bool zoneAxisReady();
    // The direction of a point or of two angles, then the read-out;
    // false with a message when there is no frame to convert in.  The
    // direction read is the simplest within `resolution` (gnomonic units
    // for a point, degrees for angles; 0: none).
    bool convert(bool fromPoint, double resolution);
    // The edge of the plane Hdisp Kdisp Ldisp in red over the picture.
    void redLine();
    // The direction and plane of the point or angles just converted.
    void DirectionReadout();
    void transfer();
    void plot(bool marker);
    // The input box of a pitch: "[ 5] Input ..."; a non-empty answer sets it.
    void askPitch(Real& pitch, const std::string& text, const std::string& title, bool nonZero);

    Workbench& wb;
    Real RotPitch = 5;
    Real ShiftPitch;
    Real ZoomRatio = 1.4142;
};

}  // namespace qx

/*
 * Builds and drives a window that computes a spot pattern for the zone axis [u v w] and draws it
 * into a picture box. The typed boxes write straight into the workbench's shared view and camera
 * values. Each button or menu first checks the drawing boxes, changes one shared value and then
 * calls redraw. redraw settles defaults, copies the crystal data, finds the spots off the window
 * thread, draws them and keeps the intensity maximum the drawing reports. Form_Load sets the
 * pitch, the square-root scale and the area box, and the first Calc or Return in w draws.
 */
#include "app/Pattern.h"

#include "app/Main1.h"
#include "app/button_pictures.h"
#include "app/hourglass.h"
#include "app/pattern_window_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/spot_pattern.h"
#include "platform/background_job.h"

namespace qx {

// Keeps a reference to the workbench, so the workbench must outlive the window; the caption and
// 11000 by 9000 size go to the Form base.
Pattern::Pattern(Workbench& w) : Form(w.dialogs, "ED PATTERN", 11000, 9000), wb(w) {}

// Places every control at fixed coordinates and binds each event to its member handler through a
// lambda that captures this.
void Pattern::createControls() {
    ui::PictureBox& picture = make(Picture1, {360, 360, 8500, 8500});
    picture.setBackColor(kWhite);
    picture.setFillStyle(FillStyle::Solid);

    make(Label3, {600, 15, 345, 255}).setCaption("u=");
    make(Label4, {1680, 15, 345, 255}).setCaption("v=");
    make(Label5, {2760, 15, 345, 255}).setCaption("w=");
    // Each change handler stores the box's leading number into the shared view on every edit, so a
    // redraw reads whatever was typed last.
    make(Text3, {960, 0, 615, 270}).onChange = [this] { Text3_Change(); };
    make(Text4, {2040, 0, 615, 270}).onChange = [this] { Text4_Change(); };
    make(Text5, {3120, 0, 615, 270}).onChange = [this] { Text5_Change(); };
    // Return walks u to v to w, and Return in w runs Calc.
    Text3->onKeyDown = [this](int code, int) { Text3_KeyDown(code); };
    Text4->onKeyDown = [this](int code, int) { Text4_KeyDown(code); };
    Text5->onKeyDown = [this](int code, int) { Text5_KeyDown(code); };

    make(Label2, {8940, 510, 645, 255}).setCaption("Level=");
    Label2->setAlignment(ui::Align::Right);
    make(Text2, {9600, 480, 615, 375}).onChange = [this] { Text2_Change(); };
    make(Command5, {10200, 480, 255, 180}).onClick = [this] { Command5_Click(); };
    make(Command14, {10200, 720, 255, 180}).onClick = [this] { Command14_Click(); };
    // Arrow pictures 1 and 3 are the up and down arrows, shrunk to 9 by 9 so they fit the small
    // level buttons.
    Command5->setPicture(arrowPicture(1).scaled(9, 9, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Command14->setPicture(arrowPicture(3).scaled(9, 9, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    Command5->setToolTip("Level up by one");
    Command14->setToolTip("Level down by one");

    make(Option1, {9240, 1800, 915, 255}).setCaption("I");
    make(Option2, {9240, 2040, 915, 255}).setCaption("Sqr( I )");
    make(Command4, {10200, 1680, 615, 255}).setCaption("UP");
    make(Command13, {10200, 1920, 615, 255}).setCaption("DWN");
    Command4->onClick = [this] { Command4_Click(); };
    Command13->onClick = [this] { Command13_Click(); };

    make(Frame1, {9120, 2520, 1215, 735}).setCaption("Frame1");
    // Text6 sits inside Frame1; redraw reads its text through powerBoxValue as the pattern's
    // power.
    make(Text6, {120, 300, 975, 285}, Frame1.get());

    make(Check3, {9120, 4320, 975, 255}).setCaption("Index");
    make(Command8, {9120, 4800, 1215, 495}).setCaption("Calc");
    make(Command1, {9120, 5400, 735, 375}).setCaption("close");
    make(Command2, {9120, 6000, 975, 255}).setCaption("Zoom Up");
    make(Command3, {9120, 6240, 975, 255}).setCaption("Zoom Dwn");
    make(Command6, {9360, 6600, 735, 375}).setCaption("CW");
    make(Command7, {9360, 6960, 735, 375}).setCaption("ACW");
    make(Command11, {9120, 6600, 255, 375});
    make(Command12, {9120, 6960, 255, 375});
    make(Command9, {10080, 6600, 255, 375});
    make(Command10, {10080, 6960, 255, 375});
    // The four narrow buttons get their turn pictures here; they rotate by five pitches or a fifth
    // of a pitch.
    showTurnButtons(*Command11, *Command9, *Command12, *Command10);
    Command8->onClick = [this] { Command8_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
    Command10->onClick = [this] { Command10_Click(); };
    Command11->onClick = [this] { Command11_Click(); };
    Command12->onClick = [this] { Command12_Click(); };

    make(Label1, {9120, 8250, 1335, 255}).setCaption("area(A-1)=");
    make(Text1, {9840, 8520, 615, 270}).onChange = [this] { Text1_Change(); };

    make(CommonDialog1);
    makeMenu(Isave, "PATTERN SAVE").onClick = [this] { Isave_Click(); };
    ui::Menu& others = makeMenu(Others, "Others");
    makeMenu(Spotsize, "Diffraction spot size", &others).onClick = [this] { Spotsize_Click(); };
    makeMenu(Rpitch, "Rotation angle pitch", &others).onClick = [this] { Rpitch_Click(); };
    makeMenu(Fsize, "Font size", &others).onClick = [this] { Fsize_Click(); };
}

// AnglePitch is the amount pitchRadians converts for each CW or ACW press; the square-root scale
// is the one selected at start.
void Pattern::Form_Load() {
    AnglePitch = 5;
    Option2->setValue(true);
    Check3->setValue(0);
    defaultArea(wb.camera.AcqAngle, *Text1);
}

// ---- Boxes ----------------------------------------------------------------------

void Pattern::Text1_Change() { wb.camera.AcqAngle = leadingNumber(Text1->text()) / 2; }
// wholeBoxChanged handles the level box and names it as "The level" when its text is refused.
void Pattern::Text2_Change() { wholeBoxChanged(*this, *Text2, wb.view.UpperLevel, "The level"); }
void Pattern::Text3_Change() { wb.view.U = leadingNumber(Text3->text()); }
void Pattern::Text4_Change() { wb.view.V = leadingNumber(Text4->text()); }
void Pattern::Text5_Change() { wb.view.W = leadingNumber(Text5->text()); }

void Pattern::Text3_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Text4->setFocus();
}
void Pattern::Text4_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Text5->setFocus();
}
void Pattern::Text5_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Command8_Click();
}

// ---- Drawing ----------------------------------------------------------------------

void Pattern::requireDrawingBoxes() {
    // Each box is paired with its caption, so a bad box is named as the user sees it; every
    // drawing action calls this before changing a shared value.
    requireBoxNumbers({{*Text1, "area(A-1)="},
                       {*Text2, "Level="},
                       {*Text3, "u="},
                       {*Text4, "v="},
                       {*Text5, "w="},
                       {*Text6, "Frame1"}});
}

// Returns true only when spots were drawn; false when the window closed during the search or the
// drawing was refused.
bool Pattern::redraw() {
    requireDrawingBoxes();
    PatternView& v = wb.view;
    // spotDefaults reports which boxes hold values that cannot be drawn and gives the spot size to
    // use; the level box is reset to 0 and the area to 1.
    const SpotDefaults defaults = spotDefaults(v.UpperLevel, wb.camera.AcqAngle, v.Psize);
    if (defaults.levelBox) Text2->setText(numericText(0));
    if (defaults.areaBox) {
        wb.camera.AcqAngle = 1;
        Text1->setText(numericText(1));
    }
    v.Psize = defaults.Psize;

    Hourglass busy(*this);
    SpotPatternInput in;
    in.R = wb.camera.AcqAngle;
    in.U = v.U;
    in.V = v.V;
    in.W = v.W;
    in.UpperLevel = v.UpperLevel;
    in.Rangle = v.Rangle;
    in.Psize = v.Psize;
    in.Imax = v.Imax;
    // Option1 wins over Option2; with neither selected the spots are drawn unscaled.
    in.scale = Option1->value() ? SpotScale::Intensity : Option2->value() ? SpotScale::SquareRoot : SpotScale::None;
    in.power = powerBoxValue(Text6->text());
    in.labels = Check3->value() != 0;
    // The radiation follows Option2 of the main window: set means electrons, otherwise X-rays.
    const RadiationKind kind = wb.Main1().Option2->value() ? RadiationKind::Electron : RadiationKind::XRay;

    // A wide view takes a while: its spots are found off the window thread,
    // on a copy of the crystal, while the windows keep painting.
    const CrystalModel model = wb.model;
    // These are copies taken on the window thread, so edits made to the workbench while the search
    // runs do not reach it.
    const UnitCellAtoms cell = wb.cellAtoms;
    const ScatteringTable asf = wb.Main1().asf.AsfX;
    SpotList list;
    // The lambda captures by reference, so in, list and the copies must stay alive until the
    // search returns.
    ui::runKeepingWindowsPainted([&] { list = spotPatternSpots(in, SpotCrystal{model, cell, asf, kind}); });
    if (!isLoaded()) return false;  // closed while it ran

    // A non-empty refusal means nothing was drawn; the message is shown and Imax keeps its old
    // value.
    const SpotPatternResult out = drawSpots(in, list, *Picture1);
    if (!out.refusal.empty()) {
        msgBox(out.refusal);
        return false;
    }
    // The stored maximum is the base that UP and DWN halve or double on the next press.
    v.Imax = out.Imax;
    return true;
}

void Pattern::Command8_Click() { redraw(); }

void Pattern::Command1_Click() { hide(); }

void Pattern::zoom(bool in) {
    requireDrawingBoxes();
    // zoomAndRedraw changes the acquisition angle and area box, then calls back into redraw.
    zoomAndRedraw(*this, wb.camera.AcqAngle, *Text1, in, [this] { return redraw(); });
}
void Pattern::Command2_Click() { zoom(true); }
void Pattern::Command3_Click() { zoom(false); }

void Pattern::rotate(double radians) {
    requireDrawingBoxes();
    // Rotation accumulates: with AnglePitch 5, two CW presses add twice pitchRadians(5) to Rangle.
    wb.view.Rangle = wb.view.Rangle + radians;
    redraw();
}
void Pattern::Command6_Click() { rotate(pitchRadians(AnglePitch)); }
void Pattern::Command7_Click() { rotate(-pitchRadians(AnglePitch)); }
// Command9 and Command10 turn by five pitches, Command11 and Command12 by a fifth of one.
void Pattern::Command9_Click() { rotate(5 * pitchRadians(AnglePitch)); }
void Pattern::Command10_Click() { rotate(-5 * pitchRadians(AnglePitch)); }
void Pattern::Command11_Click() { rotate(pitchRadians(AnglePitch) / 5); }
void Pattern::Command12_Click() { rotate(-pitchRadians(AnglePitch) / 5); }

void Pattern::Command4_Click() {  // "UP": a brighter scale
    requireDrawingBoxes();
    // Halving the maximum brightens every spot: a last Imax of 100 draws against 50.
    wb.view.Imax = wb.view.Imax / 2;
    redraw();
}
void Pattern::Command13_Click() {  // "DWN"
    requireDrawingBoxes();
    wb.view.Imax = wb.view.Imax * 2;
    redraw();
}

void Pattern::stepLevel(int by) {
    requireDrawingBoxes();
    // Adds to the level box's leading number: a box holding 3 becomes 4, or 2 for the down button.
    Text2->setText(numericText(leadingNumber(Text2->text()) + by));
    redraw();
}
void Pattern::Command5_Click() { stepLevel(1); }
void Pattern::Command14_Click() { stepLevel(-1); }

// ---- Menus ------------------------------------------------------------------------

void Pattern::Isave_Click() { savePatternPicture(*CommonDialog1, *Picture1); }

void Pattern::Spotsize_Click() {
    requireDrawingBoxes();
    // askSpotSize writes the chosen size into the shared view, and the pattern is redrawn with it.
    askSpotSize(*this, wb.view.Psize);
    redraw();
}

// Only the pitch changes; the picture stays until the next rotation.
void Pattern::Rpitch_Click() { askAnglePitch(*this, AnglePitch); }

void Pattern::Fsize_Click() {
    requireDrawingBoxes();
    // The pattern is redrawn only when askFontSize reports a new size.
    if (askFontSize(*this, *Picture1)) redraw();
}

}  // namespace qx

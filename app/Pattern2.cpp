/*
 * Builds and drives the Kikuchi pattern window, whose boxes write into the workbench's shared
 * camera, view and model values. Each drawing button checks the zone axis and reads and validates
 * every setting, changes one value and redraws through drawKikuchiPattern, which also fills the
 * band list. Clicking the picture or pressing an arrow turns a point into a direction shown in the
 * uvw and hkl read-outs, and Transfer makes that direction the new zone axis. Typed angles give a
 * direction the same way, and an hkl typed or picked from the list is drawn as a red band edge
 * over the current picture. view.Transfer tracks whether the axis was edited, a transfer redraw is
 * running, or neither.
 */
#include "app/Pattern2.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Zaxis.h"
#include "app/camera_box_writes.h"
#include "app/hourglass.h"
#include "app/button_pictures.h"
#include "app/pattern_window_steps.h"
#include "app/picture_window_commands.h"
#include "app/workbench.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/band_renderer.h"
#include "kikuchi/camera_boxes.h"
#include "kikuchi/pattern_steps.h"
#include "kikuchi/zone_calc.h"
#include "platform/key_codes.h"

namespace qx {

namespace {

// Every control beside the picture is placed relative to this column, so moving it moves the whole
// panel.
constexpr int kColumn = 8040;  // left edge of the controls beside the picture

// The number a calculation reads from one of its boxes: an empty box counts
// as 0 (the renderer's defaults apply), any other text must be one number.
double calcBoxNumber(const ui::TextBox& box, std::string_view caption) {
    // boxNumberIfAny gives no value for an empty box, which then counts as 0; boxReal still sees
    // the original text and caption to judge it.
    return boxReal(boxNumberIfAny(box.text(), caption).value_or(0), box.text(), caption);
}

// The leading number of a box as its Change handler stores it into an
// integer kind.  Past the kind's range the message names the box, quotes
// its text and gives the range, and the value in force stays (nullopt).
std::optional<long long> integerOfBox(const ui::Form& form, const ui::TextBox& box, const std::string& caption,
                                      long long low, long long high, long long kept) {
    // The leading number is rounded by halfEven before the range check, so a value just past a
    // limit may still round back inside it.
    const double value = halfEven(leadingNumber(box.text()));
    if (value >= static_cast<double>(low) && value <= static_cast<double>(high)) return static_cast<long long>(value);
    // For example 40000 in an Int16 box gives this message and nullopt, and the caller keeps its
    // value.
    form.msgBox("Overflow: \"" + caption + "\" holds \"" + box.text() + "\", outside the range of " +
                std::to_string(low) + " to " + std::to_string(high) + "; it stays " + std::to_string(kept) + ".");
    return std::nullopt;
}

// Half the 0.01 degree of the angle read-outs.
constexpr double kTypedAngleResolutionDeg = 0.005;

// Ranges of 16- and 32-bit signed integers, used to check boxes whose values are stored into Int16
// or Int32.
constexpr long long kInt16Low = -32768, kInt16High = 32767;
constexpr long long kInt32Low = -2147483648LL, kInt32High = 2147483647LL;
// Grey levels run 0 to 255 and a band is drawn when it passes the minimum.
constexpr int kMaxIntensityMin = 254;

}  // namespace

// Keeps a reference to the workbench, which must outlive the window.
Pattern2::Pattern2(Workbench& w) : Form(w.dialogs, "KIKUCHI PATTERN", 13500, 9300), wb(w) {}

void Pattern2::createControls() {
    make(Picture1, {120, 120, 7740, 7740});
    Picture1->setBackColor(kWhite);
    Picture1->setPointer(ui::Pointer::Cross);
    // The mouse handler receives the point in the picture's own coordinates; the button and shift
    // values are ignored.
    Picture1->onMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture1->onDblClick = [this] { Picture1_DblClick(); };

    // Label18 gets no caption here.
    make(Label18, {kColumn, 120, 5340, 255});

    // Zone axis, Calc and Transfer.
    make(Label3, {kColumn, 480, 300, 255}).setCaption("u=");
    make(Text3, {kColumn + 300, 450, 640, 300});
    make(Label4, {kColumn + 1020, 480, 300, 255}).setCaption("v=");
    make(Text4, {kColumn + 1320, 450, 640, 300});
    make(Label5, {kColumn + 2040, 480, 300, 255}).setCaption("w=");
    make(Text5, {kColumn + 2340, 450, 640, 300});
    make(Command8, {kColumn + 3120, 420, 1020, 360}).setCaption("Calc");
    make(Command4, {kColumn + 4220, 420, 1120, 360}).setCaption("Transfer");

    // Camera boxes.
    make(Label1, {kColumn, 900, 1260, 255}).setCaption("area(deg.)=");
    make(Text1, {kColumn + 1260, 870, 800, 300});
    make(Label21, {kColumn + 2340, 900, 1500, 255}).setCaption("Acc. Vol (kv)=");
    make(Text21, {kColumn + 3840, 870, 800, 300});
    make(Label14, {kColumn, 1290, 1260, 255}).setCaption("X-shift(deg)=");
    make(Text14, {kColumn + 1260, 1260, 800, 300});
    make(Label15, {kColumn + 2340, 1290, 1500, 255}).setCaption("Y-shift(deg)=");
    make(Text15, {kColumn + 3840, 1260, 800, 300});

    // Drawing settings.
    make(Label19, {kColumn, 1680, 1560, 255}).setCaption("Number of band =");
    make(Text19, {kColumn + 1560, 1650, 700, 300});
    make(Label7, {kColumn + 2640, 1680, 1380, 255}).setCaption("Radius (deg.)=");
    make(Text9, {kColumn + 4020, 1650, 620, 300});
    make(Label2, {kColumn, 2070, 2160, 255}).setCaption("Intensity Min. (0-255)=");
    make(Text2, {kColumn + 2160, 2040, 620, 300});
    make(Frame1, {kColumn, 2430, 3300, 660}).setCaption("CONTRAST");
    make(Option1, {120, 300, 600, 255}, Frame1.get()).setCaption("I");
    make(Option2, {780, 300, 1140, 255}, Frame1.get()).setCaption("Sqr( I )");
    make(Text10, {2040, 270, 1140, 300}, Frame1.get());
    Option1->setValue(true);
    make(Check1, {kColumn, 3180, 1560, 255}).setCaption("Grid");
    make(Check2, {kColumn + 1620, 3180, 1800, 255}).setCaption("Zone Axis Map");
    make(Check3, {kColumn + 3480, 3180, 1860, 255}).setCaption("Express as Line");
    make(Check4, {kColumn, 3480, 1560, 255}).setCaption("Intensity Fix");
    make(Check5, {kColumn + 1620, 3480, 1800, 255}).setCaption("Center Position");
    make(Check6, {kColumn + 3480, 3480, 1860, 255}).setCaption("Normal Position");

    // The arrows in a cross, the rotation buttons, zoom and contrast.
    const int cross = kColumn + 780, crossTop = 3900, b = 390;
    // The order right, up, left, down is the arrow index that both arrowPicture and ArrowPoint
    // take.
    const ui::Twips arrows[] = {{cross + b, crossTop + b, b, b},  // 0 right
                            {cross, crossTop, b, b},          // 1 up
                            {cross - b, crossTop + b, b, b},  // 2 left
                            {cross, crossTop + 2 * b, b, b}};  // 3 down
    for (int i = 0; i < 4; ++i) {
        // Command1 is a control array; i is captured by value so each arrow passes its own index.
        make(Command1, i, arrows[i]).setPicture(arrowPicture(i));
        Command1[i].onClick = [this, i] { Command1_Click(i); };
    }
    const int rot = kColumn + 2160;
    make(Command11, {rot, 3960, 330, 360}).setPicture(turnPicture(true, false));
    make(Command6, {rot + 360, 3960, 780, 360}).setCaption("CW");
    make(Command9, {rot + 1170, 3960, 330, 360}).setPicture(turnPicture(true, true));
    make(Command12, {rot, 4380, 330, 360}).setPicture(turnPicture(false, false));
    make(Command7, {rot + 360, 4380, 780, 360}).setCaption("ACW");
    make(Command10, {rot + 1170, 4380, 330, 360}).setPicture(turnPicture(false, true));
    Command11->setToolTip("CW, a tenth of the pitch");
    Command9->setToolTip("CW, ten pitches");
    Command12->setToolTip("ACW, a tenth of the pitch");
    Command10->setToolTip("ACW, ten pitches");
    make(Command2, {rot + 1620, 3960, 1200, 360}).setCaption("Zoom Up");
    make(Command3, {rot + 1620, 4380, 1200, 360}).setCaption("Zoom Dwn");
    make(Command14, {rot, 4800, 780, 360}).setCaption("UP");
    make(Command15, {rot + 810, 4800, 780, 360}).setCaption("DOWN");
    make(Command17, {rot + 1620, 4800, 1200, 360}).setCaption("Grid");

    // Read-outs.
    make(Label6, {kColumn, 5340, 540, 255}).setCaption("uvw=");
    make(Text6, {kColumn + 540, 5310, 760, 300});
    make(Text7, {kColumn + 1320, 5310, 760, 300});
    make(Text8, {kColumn + 2100, 5310, 760, 300});
    make(Label9, {kColumn + 3000, 5340, 2340, 255});
    make(Label16, {kColumn, 5730, 540, 255}).setCaption("hkl =");
    make(Text16, {kColumn + 540, 5700, 760, 300});
    make(Text17, {kColumn + 1320, 5700, 760, 300});
    make(Text18, {kColumn + 2100, 5700, 760, 300});
    make(Label10, {kColumn + 3000, 5730, 2340, 255});

    // A direction by angles, a band in red.
    make(Text22, {kColumn, 6120, 760, 300});
    make(Text23, {kColumn + 780, 6120, 760, 300});
    make(Command18, {kColumn + 1560, 6090, 800, 360}).setCaption("plot");
    make(Text11, {kColumn + 2520, 6120, 560, 300});
    make(Text12, {kColumn + 3100, 6120, 560, 300});
    make(Text13, {kColumn + 3680, 6120, 560, 300});
    make(Command13, {kColumn + 4260, 6090, 1080, 360}).setCaption("Display");

    make(Command16, {kColumn, 6540, 1800, 360}).setCaption("Crystal Select");
    make(Command5, {kColumn + 1860, 6540, 1080, 360}).setCaption("Copy");

    make(List1, {kColumn, 7020, 5340, 2160});

    // Handlers.
    Command8->onClick = [this] { Command8_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    // Sense -1 turns CW and +1 ACW; the factor is one pitch, ten pitches or a tenth of one.
    Command6->onClick = [this] { rotate(-1, 1); };
    Command7->onClick = [this] { rotate(1, 1); };
    Command9->onClick = [this] { rotate(-1, 10); };
    Command10->onClick = [this] { rotate(1, 10); };
    Command11->onClick = [this] { rotate(-1, 0.1); };
    Command12->onClick = [this] { rotate(1, 0.1); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command14->onClick = [this] { Command14_Click(); };
    Command15->onClick = [this] { Command15_Click(); };
    Command18->onClick = [this] { Command18_Click(); };
    Command13->onClick = [this] { Command13_Click(); };
    Command16->onClick = [this] { Command16_Click(); };
    Command17->onClick = [this] { Command17_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    Text14->onChange = [this] { Text14_Change(); };
    Text15->onChange = [this] { Text15_Change(); };
    Text3->onChange = [this] { Text3_Change(); };
    Text4->onChange = [this] { Text4_Change(); };
    Text5->onChange = [this] { Text5_Change(); };
    Text3->onKeyDown = [this](int k, int s) { Text3_KeyDown(k, s); };
    Text4->onKeyDown = [this](int k, int s) { Text4_KeyDown(k, s); };
    Text5->onKeyDown = [this](int k, int s) { Text5_KeyDown(k, s); };
    Text19->onChange = [this] { Text19_Change(); };
    // The voltage is taken when the box loses focus, not on every keystroke.
    Text21->onLostFocus = [this] { Text21_LostFocus(); };
    // Key-press handlers take the key by reference so that setting it to 0 swallows it.
    Text22->onKeyPress = [this](int& k) { Text22_KeyPress(k); };
    Text23->onKeyPress = [this](int& k) { Text23_KeyPress(k); };
    Text11->onChange = [this] { Text11_Change(); };
    Text12->onChange = [this] { Text12_Change(); };
    Text13->onChange = [this] { Text13_Change(); };
    Text11->onKeyPress = [this](int& k) { Text11_KeyPress(k); };
    Text12->onKeyPress = [this](int& k) { Text12_KeyPress(k); };
    Text13->onKeyPress = [this](int& k) { Text13_KeyPress(k); };
    List1->onClick = [this] { List1_Click(); };

    // Menus.
    makeMenu(ISAVE, "PATTERN SAVE").onClick = [this] { ISAVE_Click(); };
    makeMenu(Others, "Others");
    makeMenu(Rpitch, "Rotation angle pitch", Others.get()).onClick = [this] { Rpitch_Click(); };
    makeMenu(Spitch, "Shift angle pitch", Others.get()).onClick = [this] { Spitch_Click(); };
    makeMenu(Zpitch, "Zoom pitch", Others.get()).onClick = [this] { Zpitch_Click(); };
    makeMenu(Imagesize, "Image size", Others.get()).onClick = [this] { Imagesize_Click(); };
    makeMenu(Image, "Image");
    makeMenu(ImageLoad, "Superpose", Image.get()).onClick = [this] { ImageLoad_Click(); };
    makeMenu(ImageClear, "Clear", Image.get()).onClick = [this] { ImageClear_Click(); };
    make(CommonDialog1);
}

// The boxes show the shared camera values; the shift pitch starts at a tenth of the area, so 37
// degrees gives 3.7, and two zoom steps of 1.4142 nearly double or halve the area.
void Pattern2::Form_Load() {
    Text14->setText(numericText(wb.camera.XShiftDeg));
    Text15->setText(numericText(wb.camera.YShiftDeg));
    Text1->setText(numericText(wb.camera.AcqAngle));
    RotPitch = 5;
    ShiftPitch = wb.camera.AcqAngle / 10;
    ZoomRatio = 1.4142;
    // A window opened before the crystal data window still draws bands of a width.
    if (wb.model.Rambda == 0) wb.model.Rambda = defaultKikuchiRambda();
}

// ---- Drawing ------------------------------------------------------------------

bool Pattern2::zoneAxisReady() {
    // wholeZoneAxis makes a whole-number triple of U, V and W; zoneReferenceFault returns an empty
    // string when the axis and its azimuth reference are usable.
    const PatternView& v = wb.view;
    const auto axis = wholeZoneAxis(v.U, v.V, v.W);
    const char* fault =
        zoneReferenceFault(wb.model, axis[0], axis[1], axis[2], AzimuthRef(axis[0], axis[1], axis[2]));
    if (!*fault) return true;
    msgBox(fault);
    return false;
}

// Settings are read and shifts checked before anything is drawn, so a refusal leaves the picture
// as it was.
void Pattern2::redraw() {
    const Hourglass busy(*this);
    const std::optional<KikuchiPatternSettings> settings = readPatternSettings();
    if (!settings || !shiftsInRange()) return;
    const CameraValues& cam = wb.camera;
    const KikuchiCamera camera{cam.AcqAngle, cam.XShiftDeg, cam.YShiftDeg, cam.XYRatio, cam.SubNormal};

    KikuchiHooks hooks;
    // Called by the renderer when it needs a new area: it stores 37 degrees, shows it and returns
    // it.
    hooks.resetAcqAngle = [this] {
        wb.camera.AcqAngle = 37;
        Text1->setText(numericText(wb.camera.AcqAngle));
        return wb.camera.AcqAngle;
    };
    hooks.clearPicture = [this] {
        Picture1->setBackColor(kWhite);
        Picture1->setForeColor(kBlack);
        Picture1->clear();
    };
    hooks.zoneAxisMap = [this] {
        // The map comes up beside the pattern; the keyboard stays here.  A
        // map that cannot be drawn says so without stopping this redraw.
        Zaxis& map = wb.Zaxis();
        try {
            map.showInactive();
            map.Calc();
        } catch (const LimitError& e) {
            map.msgBox(e.what());
        }
    };

    // When nothing is drawn the message explains why and the list keeps its old rows; otherwise
    // the rows are replaced and any message is shown after them.
    const KikuchiPatternResult r =
        drawKikuchiPattern(*Picture1, *settings, camera, wb.model, wb.view, wb.reflections, hooks);
    if (!r.drawn) {
        msgBox(r.message);
        return;
    }
    List1->clear();
    for (const std::string& row : r.listRows) List1->addItem(row);
    if (!r.message.empty()) msgBox(r.message);
}

bool Pattern2::shiftsInRange() {
    const CameraValues& cam = wb.camera;
    // The captions are passed so a fault names the shift boxes as the user sees them.
    const std::string fault =
        shiftRangeFault(cam.AcqAngle, cam.XShiftDeg, cam.YShiftDeg, Label14->caption(), Label15->caption());
    if (fault.empty()) return true;
    msgBox("The pattern cannot be drawn. " + fault);
    return false;
}

// Runs the same checks as redraw, with the same messages, so a button can refuse before it changes
// a value.
bool Pattern2::redrawable() { return readPatternSettings() && shiftsInRange(); }

std::optional<KikuchiPatternSettings> Pattern2::readPatternSettings() {
    // A box's leading number stored into an integer kind; past its range the
    // redraw is refused with the box and the text typed.
    const auto integer = [](const std::string& text, const char* box, long long low, long long high) {
        const double x = halfEven(leadingNumber(text));
        if (x >= static_cast<double>(low) && x <= static_cast<double>(high)) return static_cast<long long>(x);
        throw LimitError("Overflow: the " + std::string(box) + " \"" + text + "\" lies outside the range of " +
                         std::to_string(low) + " to " + std::to_string(high));
    };
    KikuchiPatternSettings s;
    try {
        // For example an intensity minimum of 40000 is refused with this message.
        s.intensityMin = Int16(integer(Text2->text(), "intensity minimum", kInt16Low, kInt16High));
        s.bandCount = Int32(integer(Text19->text(), "number of bands", kInt32Low, kInt32High));
    } catch (const LimitError& e) {
        msgBox(std::string("The pattern cannot be drawn. ") + e.what());
        return std::nullopt;
    }
    // Values that would draw no band at all.
    if (s.intensityMin > kMaxIntensityMin) {
        // A minimum of 255 or more is refused, since no grey level can pass it.
        msgBox("The pattern cannot be drawn: \"" + Label2->caption() + "\" holds \"" + Text2->text() +
               "\", and a band is drawn only when its grey level (0 to 255) passes it; it takes " +
               std::to_string(kInt16Low) + " to " + std::to_string(kMaxIntensityMin) + ". The picture stays as it was.");
        return std::nullopt;
    }
    // 0 means every band, so only negative counts are refused.
    if (s.bandCount < 0) {
        msgBox("The pattern cannot be drawn: \"" + Label19->caption() + "\" holds \"" + Text19->text() +
               "\"; it takes 0 (every band) to " + std::to_string(kInt32High) + ". The picture stays as it was.");
        return std::nullopt;
    }
    s.keepIntensityScale = Check4->value() == 1;
    // Any text in the contrast box selects a power law with that exponent and overrides both
    // option buttons.
    if (!Text10->text().empty()) {
        s.greyLaw = GreyLaw::Power;
        s.exponent = leadingReal(Text10->text(), "CONTRAST");
    } else {
        s.greyLaw = Option2->value() ? GreyLaw::SquareRoot : GreyLaw::Linear;
    }
    s.traces = Check3->value() == 1;
    s.centreMarker = Check5->value() == 1;
    s.normalMarker = Check6->value() == 1;
    // An empty radius box leaves circleDeg at its default.
    if (!Text9->text().empty()) s.circleDeg = leadingReal(Text9->text(), Label7->caption());
    s.grid = Check1->value() == 1;
    s.zoneAxisMap = Check2->value() == 1;
    // Fnameofimage is set by Superpose and emptied by Clear; only whether it is empty matters
    // here.
    s.superposed = !Fnameofimage.empty();
    return s;
}

void Pattern2::redLine() {
    // Draws the band in the shared view's Display indices over the current picture, as a line when
    // "Express as Line" is checked.
    drawBandEdge(*Picture1, wb.model, wb.view, wb.camera.AcqAngle, Check3->value() == 1);
}

// fromPoint reads the clicked point from Xp and Yp, otherwise the typed angles from PhiP and
// ThetaP; resolution is how exact that input is.
bool Pattern2::convert(bool fromPoint, double resolution) {
    const DirectionFound r = fromPoint ? directionOfPoint(wb.model, wb.view, resolution)
                                       : directionOfAngles(wb.model, wb.view, resolution);
    if (!r.ok) {
        msgBox(r.message);
        return false;
    }
    r.applyTo(wb.view);
    // Only a clicked point fills the angle boxes, so typed angles stay as they were typed.
    if (fromPoint) {
        Text22->setText(r.Text22);
        Text23->setText(r.Text23);
    }
    if (r.Label9) Label9->setCaption(*r.Label9);
    Label10->setCaption(r.Label10);
    DirectionReadout();
    return true;
}

void Pattern2::DirectionReadout() {
    // Builds texts from the direction in Ui, Vi and Wi; when no hkl is given, the hkl boxes keep
    // their old text.
    const DirectionReadoutTexts t = qx::DirectionReadout(wb.model, wb.view.Ui, wb.view.Vi, wb.view.Wi);
    Text6->setText(t.uvw[0]);
    Text7->setText(t.uvw[1]);
    Text8->setText(t.uvw[2]);
    if (!t.hkl) return;
    Text16->setText((*t.hkl)[0]);
    Text17->setText((*t.hkl)[1]);
    Text18->setText((*t.hkl)[2]);
}

// ---- Zone axis, Calc and Transfer ------------------------------------------------

void Pattern2::Command8_Click() {  // "Calc"
    // An axis of 0 0 0 gives no direction, so Calc stops here with a message.
    if (!zoneAxisTyped()) {
        msgBox("The zone axis [0 0 0] has no direction: enter u, v and w.");
        return;
    }
    calc();
}

bool Pattern2::zoneAxisTyped() const {
    const PatternView& v = wb.view;
    return v.U != 0 || v.V != 0 || v.W != 0;
}

void Pattern2::calc() {
    PatternView& v = wb.view;
    // calc is also reached from Superpose and Clear, where an empty axis returns quietly instead.
    if (!zoneAxisTyped()) return;
    // Every box is checked before anything is stored.
    calcBoxNumber(*Text3, "u=");
    calcBoxNumber(*Text4, "v=");
    calcBoxNumber(*Text5, "w=");
    // The camera values wait in locals so that none is stored unless all six boxes pass.
    const Real area = calcBoxNumber(*Text1, "area(deg.)=");
    const Real xShift = calcBoxNumber(*Text14, "X-shift(deg)=");
    const Real yShift = calcBoxNumber(*Text15, "Y-shift(deg)=");
    wb.camera.AcqAngle = area;
    wb.camera.XShiftDeg = xShift;
    wb.camera.YShiftDeg = yShift;
    redraw();
    // Set idle only after the redraw, so the renderer still sees an edited axis while it draws.
    v.Transfer = kTransferIdle;
}

void Pattern2::Text3_Change() {
    // The number is read first, so a refused text leaves both Transfer and U unchanged.
    const Real u = leadingReal(Text3->text(), Label3->caption());
    wb.view.Transfer = kZoneAxisEdited;
    wb.view.U = u;
}
void Pattern2::Text4_Change() {
    const Real v = leadingReal(Text4->text(), Label4->caption());
    wb.view.Transfer = kZoneAxisEdited;
    wb.view.V = v;
}
void Pattern2::Text5_Change() {
    const Real w = leadingReal(Text5->text(), Label5->caption());
    wb.view.Transfer = kZoneAxisEdited;
    wb.view.W = w;
}

void Pattern2::Text3_KeyDown(int keyCode, int) {
    if (keyCode == ui::key::kKeyReturn) Text4->setFocus();
}
void Pattern2::Text4_KeyDown(int keyCode, int) {
    if (keyCode == ui::key::kKeyReturn) Text5->setFocus();
}
void Pattern2::Text5_KeyDown(int keyCode, int) {
    if (keyCode == ui::key::kKeyReturn) Command8_Click();
}

void Pattern2::Command4_Click() { transfer(); }  // "Transfer"

void Pattern2::Picture1_DblClick() { transfer(); }

// The read-out direction becomes the zone axis and the pattern is redrawn about it.
void Pattern2::transfer() {
    // Empty read-outs would make 0 0 0 the zone axis.
    if (leadingNumber(Text6->text()) == 0 && leadingNumber(Text7->text()) == 0 &&
        leadingNumber(Text8->text()) == 0) {
        msgBox("There is no direction to transfer: click a point of the pattern first");
        return;
    }
    PatternView& v = wb.view;
    // The axis in force before the transfer is kept in Up, Vp and Wp.
    v.Up = leadingNumber(Text3->text());
    v.Vp = leadingNumber(Text4->text());
    v.Wp = leadingNumber(Text5->text());
    Text3->setText(Text6->text());
    Text4->setText(Text7->text());
    Text5->setText(Text8->text());
    // The guard resets Transfer and Rangle2 on every way out of this function, including an
    // exception thrown by redraw.
    struct Done {
        PatternView& v;
        ~Done() {
            v.Transfer = kTransferIdle;
            v.Rangle2 = 0;
        }
    } done{v};
    // Marks the redraw as one that follows a transfer.
    v.Transfer = kTransferRedrawing;
    redraw();
}

void Pattern2::Picture1_MouseDown(int, int, double x, double y) {
    // The click is stored in the shared view, where convert reads it.
    wb.view.Xp = x;
    wb.view.Yp = y;
    // A click is as exact as one pixel of the picture.
    convert(true, Picture1->userUnitsPerPixel());
}

// ---- Arrows, rotation, zoom, contrast --------------------------------------------

void Pattern2::Command1_Click(int index) {
    // ArrowPoint gives the point for this arrow at ShiftPitch; resolution 0 asks for the exact
    // direction, and success transfers at once, so each press moves the axis and redraws.
    const GnomonicPoint p = ArrowPoint(index, ShiftPitch);
    wb.view.Xp = p.x;
    wb.view.Yp = p.y;
    if (convert(true, 0)) transfer();
}

void Pattern2::rotate(int sense, double factor) {
    // A refused redraw leaves the rotation, zoom and contrast as they were.
    if (!zoneAxisReady() || !redrawable()) return;
    // RotationStep adds sense times factor times RotPitch to the current angle.
    wb.view.Rangle = RotationStep(wb.view.Rangle, sense, factor, RotPitch);
    redraw();
}

void Pattern2::Command2_Click() {  // "Zoom Up"
    if (!zoneAxisReady() || !redrawable()) return;
    // It stops at the smallest angle the renderer draws.
    wb.camera.AcqAngle = std::max(static_cast<double>(wb.camera.AcqAngle / ZoomRatio), kMinAcqAngle);
    Text1->setText(ZoomAngleText(wb.camera.AcqAngle));
    redraw();
}

void Pattern2::Command3_Click() {  // "Zoom Dwn"
    if (!zoneAxisReady() || !redrawable()) return;
    // Zooming out multiplies by the ratio, so about 26.16 goes back to about 37.
    wb.camera.AcqAngle = wb.camera.AcqAngle * ZoomRatio;
    Text1->setText(ZoomAngleText(wb.camera.AcqAngle));
    redraw();
}

void Pattern2::Command14_Click() {  // "UP": brighter
    if (!zoneAxisReady() || !redrawable()) return;
    // Checking "Intensity Fix" makes the next settings keep the intensity scale that this step
    // sets.
    Check4->setValue(1);
    // Two presses halve Imax, since each divides by the square root of 2.
    wb.view.Imax = wb.view.Imax / std::sqrt(2.0);
    redraw();
}

void Pattern2::Command15_Click() {  // "DOWN": darker
    if (!zoneAxisReady() || !redrawable()) return;
    Check4->setValue(1);
    wb.view.Imax = wb.view.Imax * std::sqrt(2.0);
    redraw();
}

void Pattern2::Command17_Click() {  // "Grid"
    if (!zoneAxisReady() || !redrawable()) return;
    // Toggles the grid box between 0 and 1 and redraws with the new state.
    Check1->setValue(Check1->value() == 1 ? 0 : 1);
    redraw();
}

// ---- A direction by two angles ----------------------------------------------------

void Pattern2::plot(bool marker) {
    // The angles are typed in degrees and stored in radians; empty boxes count as 0.
    const double phi = calcBoxNumber(*Text22, "phi (deg.)");
    const double theta = calcBoxNumber(*Text23, "theta (deg.)");
    const double area = calcBoxNumber(*Text1, "area(deg.)=");
    wb.view.PhiP = phi * kDeg;
    wb.view.ThetaP = theta * kDeg;
    if (marker) {
        // The red circle marks the typed direction on the picture at the current area.
        const PlotMarker m = PlotMarkerAt(wb.view.PhiP, wb.view.ThetaP, area);
        Picture1->circle(m.x, m.y, m.r, kRed);
    }
    // Typed angles are read to the 0.01 degree the read-outs show.
    convert(false, kTypedAngleResolutionDeg);
}

// plot draws the marker only when theta is above 10 degrees; Enter in either angle box always
// draws it.
void Pattern2::Command18_Click() { plot(calcBoxNumber(*Text23, "theta (deg.)") > 10); }  // "plot"

void Pattern2::Text22_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    // Setting the key to 0 swallows Enter so the box does not take it.
    keyAscii = 0;
    plot(true);
}

void Pattern2::Text23_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    plot(true);
}

// ---- A band in red ---------------------------------------------------------------

void Pattern2::Command13_Click() {  // "Display"
    // All three indices are read before any is stored, so one out-of-range box leaves Hdisp, Kdisp
    // and Ldisp as they were.
    const auto index = [this](const ui::TextBox& box, const char* caption) {
        const double x = halfEven(calcBoxNumber(box, caption));
        if (!(x >= kInt16Low && x <= kInt16High))
            throw LimitError("Overflow: \"" + std::string(caption) + "\" holds \"" + box.text() +
                             "\", outside the range of -32768 to 32767.");
        return Int16(x);
    };
    const Int16 h = index(*Text11, "h of Display");
    const Int16 k = index(*Text12, "k of Display");
    const Int16 l = index(*Text13, "l of Display");
    wb.view.Hdisp = h;
    wb.view.Kdisp = k;
    wb.view.Ldisp = l;
    redLine();
}

void Pattern2::Text11_Change() { displayIndexChanged(*Text11, "h of Display", wb.view.Hdisp); }
void Pattern2::Text12_Change() { displayIndexChanged(*Text12, "k of Display", wb.view.Kdisp); }
void Pattern2::Text13_Change() { displayIndexChanged(*Text13, "l of Display", wb.view.Ldisp); }

void Pattern2::displayIndexChanged(const ui::TextBox& box, const char* caption, Int16& index) {
    // On overflow integerOfBox reports the kept index and returns nullopt, so the index stays
    // unchanged.
    if (const auto x = integerOfBox(*this, box, caption, kInt16Low, kInt16High, index)) index = Int16(*x);
}

// Enter walks h to k to l, and Enter in l draws the band.
void Pattern2::Text11_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Text12->setFocus();
}

void Pattern2::Text12_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Text13->setFocus();
}

void Pattern2::Text13_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    redLine();
}

void Pattern2::List1_Click() {
    // Rows match bandHkl by position; no selection (-1) or a row past the table does nothing.
    const int i = List1->listIndex();
    const auto& table = wb.reflections.bandHkl;
    if (i < 0 || static_cast<std::size_t>(i) >= table.size()) return;
    const auto& hkl = table[static_cast<std::size_t>(i)];
    wb.view.Hdisp = hkl[0];
    wb.view.Kdisp = hkl[1];
    wb.view.Ldisp = hkl[2];
    redLine();
}

// ---- Crystal, print, camera boxes -------------------------------------------------

void Pattern2::Command16_Click() { wb.Main1().CRYSTAL_SELECT(); }  // "Crystal Select"

void Pattern2::Command5_Click() { printWindow(*this, *CommonDialog1); }  // "Copy"

// acqAngleBoxChanged stores the area box, naming it by its caption.
void Pattern2::Text1_Change() { acqAngleBoxChanged(wb, *Text1, Label1->caption()); }
void Pattern2::Text14_Change() { wb.camera.XShiftDeg = leadingReal(Text14->text(), Label14->caption()); }
void Pattern2::Text15_Change() { wb.camera.YShiftDeg = leadingReal(Text15->text(), Label15->caption()); }

void Pattern2::Text19_Change() {
    // A count outside the Int32 range keeps the current Nrefdraw; 0 stores Nref, so with Nref 120
    // typing 0 draws all 120 bands.
    const auto n = integerOfBox(*this, *Text19, "Number of band =", kInt32Low, kInt32High, wb.model.Nrefdraw);
    if (!n) return;
    wb.model.Nrefdraw = *n == 0 ? static_cast<long long>(wb.model.Nref) : *n;
}

void Pattern2::Text21_LostFocus() {
    // The getter lets voltageBoxLostFocus reach the voltage box of the PATTERN3 window.
    voltageBoxLostFocus(wb, *Text21, Label21->caption(), [this]() -> ui::TextBox& { return *wb.PATTERN3().Text5; });
}

// ---- Menus ------------------------------------------------------------------------

void Pattern2::ISAVE_Click() {  // "PATTERN SAVE"
    // Names are resolved through the workbench's path before saving.
    savePatternPicture(*CommonDialog1, *Picture1, [this](const std::string& name) { return wb.path(name); });
}

// The prompt starts with the current value in brackets; an empty answer keeps the pitch, and with
// nonZero an answer of 0 is refused.
void Pattern2::askPitch(Real& pitch, const std::string& text, const std::string& title, bool nonZero) {
    const std::string answer = inputBox("[" + numericText(pitch) + text, title);
    if (answer.empty()) return;
    const Real value = leadingNumber(answer);
    if (nonZero && value == 0) {
        msgBox("The zoom increment must not be 0; it stays" + numericText(pitch), title);
        return;
    }
    pitch = value;
}

void Pattern2::Rpitch_Click() { askAnglePitch(*this, RotPitch); }
// The shift pitch may be 0; the zoom ratio may not, since Zoom Up divides by it.
void Pattern2::Spitch_Click() { askPitch(ShiftPitch, "] Input Shift Angle  (deg.)", "Shift Angle Pitch", false); }
void Pattern2::Zpitch_Click() { askPitch(ZoomRatio, "] Input Zoom increment (ratio)", "Zoom increment", true); }

void Pattern2::Imagesize_Click() {
    // The size box takes whole numbers up to 32767; -0.5 to 0.5 becomes 0 and changes nothing.
    const std::string answer = inputBox(imageSizePrompt(Picture1->width()), "Image size");
    const double typed = leadingNumber(answer);
    // Sizes are 16-bit twips; a negative one cannot be drawn.
    if (!(typed >= -0.5 && typed < 32767.5)) {
        msgBox("The size of the image must lie between 1 and 32767", "Image size");
        return;
    }
    // Conversion drops the fraction: 8000.7 gives an 8000 by 8000 picture.
    const Int16 n = typed;
    if (n == 0) return;
    Picture1->setSize(n, n);
    const PatternView& v = wb.view;
    // A new size is redrawn only when a zone axis has been typed.
    if (v.U != 0 || v.V != 0 || v.W != 0) redraw();
}

void Pattern2::ImageLoad_Click() {  // "Superpose"
    // Marks the picture as superposed and lays the PATTERN3 window's image under it before calc
    // redraws.
    Fnameofimage = "ON";
    Picture1->setPicture(wb.PATTERN3().Picture1->persistentImage());
    calc();
}

void Pattern2::ImageClear_Click() {  // "Clear"
    // Emptying the name turns superposing off before calc redraws.
    Fnameofimage = "";
    Picture1->clearPicture();
    calc();
}

}  // namespace qx

/*
 * Lays out the fiber texture window and draws a fiber pattern into its picture on request. The
 * axis, dispersion and area boxes write their numbers straight into shared workbench values
 * (camera acquisition angle, pattern view), and the window itself keeps only AnglePitch. redraw
 * checks the boxes, applies defaults, and works out the arcs on a worker thread from copies. Only
 * after that succeeds does it store the sorted reflection rows and paint. Zoom, turn, spot size,
 * font size and image size each change one value and then call redraw.
 */
#include "app/FiberTexture.h"

#include "app/button_pictures.h"
#include "app/hourglass.h"
#include "app/picture_window_commands.h"
#include "app/pattern_window_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "patterns/fiber_pattern.h"
#include "platform/job_progress.h"

namespace qx {

namespace {
// Picture sizes the image-size prompt takes, twips.
constexpr int kMinImageTwips = 150;
}  // namespace

FiberTexture::FiberTexture(Workbench& w) : Form(w.dialogs, "Fiber Texture Pattern", 8000, 7500), wb(w) {}

void FiberTexture::createControls() {
    ui::PictureBox& picture = make(Picture1, {360, 720, 5760, 5760});
    picture.setBackColor(kWhite);
    picture.setFillStyle(FillStyle::Solid);

    make(Label6, {240, 390, 1500, 255}).setCaption("Fiber direction");
    make(Label3, {1920, 390, 345, 255}).setCaption("H=");
    make(Label4, {3000, 390, 345, 255}).setCaption("K=");
    make(Label5, {4080, 390, 345, 255}).setCaption("L=");
    make(Text3, {2280, 360, 615, 270}).onChange = [this] { Text3_Change(); };
    make(Text4, {3360, 360, 615, 270}).onChange = [this] { Text4_Change(); };
    make(Text5, {4440, 360, 615, 270}).onChange = [this] { Text5_Change(); };
    Text3->onKeyDown = [this](int code, int) { Text3_KeyDown(code); };
    Text4->onKeyDown = [this](int code, int) { Text4_KeyDown(code); };
    Text5->onKeyDown = [this](int code, int) { Text5_KeyDown(code); };

    make(Label2, {5280, 60, 2535, 255}).setCaption("Dispersion (degree)=");
    Label2->setAlignment(ui::Align::Right);
    make(Text2, {7080, 360, 735, 270}).onChange = [this] { Text2_Change(); };
    make(Label7, {6240, 720, 1575, 495});
    Label7->setWordWrap(true);

    make(Check3, {6240, 1440, 975, 255}).setCaption("Index");
    make(Frame1, {6240, 1920, 1575, 735}).setCaption("Intensity");
    // The intensity box is made inside Frame1 rather than on the form.
    make(Text6, {120, 300, 975, 285}, Frame1.get());

    make(ProgressBar1, {6240, 5760, 1575, 255});
    make(Command8, {6240, 6120, 735, 375}).setCaption("Calc");
    make(Command5, {6360, 6600, 615, 255}).setCaption("Copy");
    make(Command1, {6360, 6840, 615, 255}).setCaption("close");
    make(Command2, {120, 6600, 975, 255}).setCaption("Zoom Up");
    make(Command3, {120, 6840, 975, 255}).setCaption("Zoom Dwn");
    make(Command6, {2520, 6600, 735, 375}).setCaption("CW");
    make(Command7, {2520, 6960, 735, 375}).setCaption("ACW");
    make(Command11, {2280, 6600, 255, 375});
    make(Command12, {2280, 6960, 255, 375});
    make(Command9, {3240, 6600, 255, 375});
    make(Command10, {3240, 6960, 255, 375});
    showTurnButtons(*Command11, *Command9, *Command12, *Command10);
    Command8->onClick = [this] { Command8_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
    Command10->onClick = [this] { Command10_Click(); };
    Command11->onClick = [this] { Command11_Click(); };
    Command12->onClick = [this] { Command12_Click(); };

    make(Label1, {3540, 6510, 975, 255}).setCaption("area(A-1)=");
    Label1->setAlignment(ui::Align::Right);
    make(Text1, {4560, 6480, 975, 270}).onChange = [this] { Text1_Change(); };

    make(CommonDialog1);
    makeMenu(Isave, "Pattern Save").onClick = [this] { Isave_Click(); };
    ui::Menu& others = makeMenu(Others, "Others");
    makeMenu(Fsize, "Font size", &others).onClick = [this] { Fsize_Click(); };
    makeMenu(Rpitch, "Rotation Angle Pitch", &others).onClick = [this] { Rpitch_Click(); };
    makeMenu(Imagesize, "Image Size", &others).onClick = [this] { Imagesize_Click(); };
    makeMenu(Spotsize, "Diffraction Size", &others).onClick = [this] { Spotsize_Click(); };
}

void FiberTexture::Form_Load() {
    // Default pitch of 5 degrees: CW/ACW turn one pitch, the coarse buttons five pitches (25
    // degrees) and the fine buttons a fifth (1 degree).
    AnglePitch = 5;
    Check3->setValue(0);
    // The area box holds twice AcqAngle, because its change handler halves the leading number
    // typed: typing 4 stores 2.
    defaultArea(wb.camera.AcqAngle, *Text1);
}

// ---- Boxes ----------------------------------------------------------------------

void FiberTexture::Text1_Change() { wb.camera.AcqAngle = leadingNumber(Text1->text()) / 2; }
// Dispersion is read as degrees; text that does not start with a number gives whatever
// leadingNumber returns for it.
void FiberTexture::Text2_Change() { wb.view.Sigma = leadingNumber(Text2->text()); }

// The three fiber-axis boxes feed the shared view's H0, K0 and L0, so every window reading the
// view sees the new axis.
void FiberTexture::Text3_Change() { wholeBoxChanged(*this, *Text3, wb.view.H0, "H"); }
void FiberTexture::Text4_Change() { wholeBoxChanged(*this, *Text4, wb.view.K0, "K"); }
void FiberTexture::Text5_Change() { wholeBoxChanged(*this, *Text5, wb.view.L0, "L"); }

// Return walks H to K to L, and Return in L runs Calc.
void FiberTexture::Text3_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Text4->setFocus();
}
void FiberTexture::Text4_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Text5->setFocus();
}
void FiberTexture::Text5_KeyDown(int keyCode) {
    if (keyCode == ui::key::kKeyReturn) Command8_Click();
}

// ---- Drawing ----------------------------------------------------------------------

void FiberTexture::requireDrawingBoxes() {
    // Each box is paired with the caption shown beside it, so a complaint can name the box by its
    // caption.
    requireBoxNumbers({{*Text1, "area(A-1)="},
                       {*Text2, "Dispersion (degree)="},
                       {*Text3, "H="},
                       {*Text4, "K="},
                       {*Text5, "L="},
                       {*Text6, "Intensity"}});
}

// Returns false when the window closes while the arcs are computed, or when the planner refuses.
bool FiberTexture::redraw() {
    requireDrawingBoxes();
    PatternView& v = wb.view;
    // fiberDefaults decides whether the area and dispersion need defaults; Psize is always
    // replaced by its value.
    const FiberDefaults defaults = fiberDefaults(wb.camera.AcqAngle, v.Psize, v.Sigma);
    if (defaults.areaBox) {
        wb.camera.AcqAngle = 2;
        Text1->setText(numericText(2));
    }
    v.Psize = defaults.Psize;
    if (defaults.sigmaBox) {
        v.Sigma = kFiberDefaultSigma;
        Text2->setText(numericText(Real(kFiberDefaultSigma)));
    }

    // The busy cursor lasts until redraw returns, across the whole computation and painting.
    Hourglass busy(*this);
    FiberPatternInput in;
    in.R = wb.camera.AcqAngle;
    in.H0 = v.H0;
    in.K0 = v.K0;
    in.L0 = v.L0;
    in.Sigma = v.Sigma;
    in.Rangle = v.Rangle;
    in.Psize = v.Psize;
    in.power = powerBoxValue(Text6->text());
    in.labels = Check3->value() != 0;
    in.pixelWidth = Picture1->pixelWidth();
    in.pixelHeight = Picture1->pixelHeight();

    // The arcs are worked out off the window thread, on a copy of the
    // crystal and of the list, while the windows keep painting and the bar
    // shows the share of the arcs done; the sorted list and the picture are
    // written here.
    const CrystalModel model = wb.model;
    // The worker sorts this copy; it is written back only on success, so a refusal or a closed
    // window leaves wb.reflections unchanged.
    ReflectionTable table = wb.reflections;
    FiberDrawing out;
    ui::JobProgress shown;
    // The planner reports a share from 0 to 1, scaled to the 0 to 100 bar: a share of 0.4 shows
    // 40.
    shown.setRange(0, 100);
    shown.showOn(*ProgressBar1);
    // The last lambda gives the bar only while the window is loaded, and null after it has closed.
    ui::runShowingProgress(
        [&] { out = planFiberPattern(in, model, table, model.Nref, [&](double share) { shown.raiseValue(100 * share); }); },
        shown, [this]() -> ui::ProgressBar* { return isLoaded() ? ProgressBar1.get() : nullptr; });
    if (!isLoaded()) return false;  // closed while it ran
    // The bar ends full on success and empty on a refusal.
    shown.setValue(out.refusal.empty() ? 100 : 0);
    shown.showOn(*ProgressBar1);
    if (!out.refusal.empty()) {
        msgBox(out.refusal);
        return false;
    }
    // Only the rows are taken from the worked copy; the rest of wb.reflections stays as it was.
    wb.reflections.rows = std::move(table.rows);
    paintFiberPattern(in, out, *Picture1);
    // When the planner drew with another dispersion than the one asked for, Label7 reports the
    // drawn value; otherwise it is cleared.
    const bool widened = static_cast<double>(out.drawnSigma) != static_cast<double>(in.Sigma);
    Label7->setCaption(widened ? "drawn as " + plainText(out.drawnSigma) + " (whole circles)" : "");
    return true;
}

void FiberTexture::Command8_Click() { redraw(); }

void FiberTexture::Command1_Click() { hide(); }

void FiberTexture::zoom(bool in) {
    requireDrawingBoxes();
    // zoomAndRedraw changes AcqAngle and the area box, then calls back into redraw.
    zoomAndRedraw(*this, wb.camera.AcqAngle, *Text1, in, [this] { return redraw(); });
}
void FiberTexture::Command2_Click() { zoom(true); }
void FiberTexture::Command3_Click() { zoom(false); }

// The fiber window turns the other way round from the spot window.
void FiberTexture::rotate(double radians) {
    requireDrawingBoxes();
    // The angle accumulates with no wrapping, so repeated turns can grow it past a full circle.
    wb.view.Rangle = wb.view.Rangle + radians;
    redraw();
}
// A negative step turns CW; the spot window uses the opposite sign.
void FiberTexture::Command6_Click() { rotate(-pitchRadians(AnglePitch)); }
void FiberTexture::Command7_Click() { rotate(pitchRadians(AnglePitch)); }
void FiberTexture::Command9_Click() { rotate(-5 * pitchRadians(AnglePitch)); }
void FiberTexture::Command10_Click() { rotate(5 * pitchRadians(AnglePitch)); }
void FiberTexture::Command11_Click() { rotate(-pitchRadians(AnglePitch) / 5); }
void FiberTexture::Command12_Click() { rotate(pitchRadians(AnglePitch) / 5); }

void FiberTexture::Command5_Click() { printWindow(*this, *CommonDialog1); }

// ---- Menus ------------------------------------------------------------------------

void FiberTexture::Isave_Click() { savePatternPicture(*CommonDialog1, *Picture1); }

void FiberTexture::Spotsize_Click() {
    requireDrawingBoxes();
    // The pattern is redrawn whatever askSpotSize does with Psize.
    askSpotSize(*this, wb.view.Psize);
    redraw();
}

// Only the pitch changes, with no redraw; the new pitch applies from the next turn.
void FiberTexture::Rpitch_Click() { askAnglePitch(*this, AnglePitch); }

void FiberTexture::Fsize_Click() {
    requireDrawingBoxes();
    // Redrawn only when askFontSize reports a change.
    if (askFontSize(*this, *Picture1)) redraw();
}

void FiberTexture::Imagesize_Click() {
    requireDrawingBoxes();
    const std::string answer = inputBox(imageSizePrompt(Picture1->width()), "Image size");
    // halfEven rounds the typed number to a whole count of twips before the range check.
    const double n = halfEven(leadingNumber(answer));
    // 0 (an empty answer too) keeps the size; the pattern is redrawn either way.
    if (n != 0) {
        // A size below 150 twips, such as 100, is refused with a message and nothing is redrawn;
        // 3000 makes the picture a 3000 by 3000 square.
        if (!(n >= kMinImageTwips && n <= 32767)) {
            msgBox("The image size must lie between " + plainText(kMinImageTwips) +
                   " and 32767 twips; it stays " + plainText(Picture1->width()) + ".");
            return;
        }
        Picture1->setSize(static_cast<int>(n), static_cast<int>(n));
    }
    redraw();
}

}  // namespace qx

/*
 * Corrects the row distortion of a pattern image. The user drags markers A, B and a chain of fit
 * points over the picture. CALCULATE(LSM) fits a polynomial of order FitOrder through them into
 * Coef and turns it into one shift per image row in RowShift. CORRECT moves each picture row by
 * its shift, and PARAMETER STORE writes RowShift to a correction file and records it in
 * storedShifts_. Both use whatever RowShift the last CALCULATE left. Vertical Average builds
 * ColumnProfile, which Save writes.
 */
#include "corrector/Mian1.h"

#include <utility>
#include <vector>

#include "corrector/corrector_files.h"
#include "crystal/number_text.h"
#include "crystal/row_straightening.h"
#include "platform/pattern_image.h"
#include "platform/picture_pixels.h"

namespace qx::corrector {

namespace {
constexpr double kMarkerRadius = 2;
// This folder is not used as it stands: Command2_Click maps it under documentsRoot_ with mapPath
// before offering it as the save dialog's starting folder.
constexpr const char* kCorrectionFolder = "C:\\My Documents\\Quolix";

}  // namespace

// endProgram_ may be empty; Form_Unload calls it only when it is set.
Mian1::Mian1(ui::Dialogs& dialogs, std::function<void()> endProgram, std::string documentsRoot)
    : Form(dialogs, "EBSP correction ", 10110, 9165),
      endProgram_(std::move(endProgram)),
      documentsRoot_(std::move(documentsRoot)) {}

// Positions are Twips. Each button's lambda calls its member handler through the pointer it was
// given.
void Mian1::createControls() {
    auto& pic = make(Picture1, {0, 0, 7740, 7740});
    pic.setBackColor(kWhite);
    pic.setFillStyle(FillStyle::Solid);
    pic.setFillColor(kBlack);
    pic.setPersistentDrawing(true);
    pic.onMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    pic.onMouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    pic.onMouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };

    make(List1, {7920, 0, 1575, 4380});
    auto button = [this](ui::Ctl<ui::CommandButton>& c, const ui::Twips& at, const char* caption,
                         void (Mian1::*handler)()) {
        auto& b = make(c, at);
        b.setCaption(caption);
        b.onClick = [this, handler] { (this->*handler)(); };
    };
    button(Command1, {7920, 4680, 1935, 375}, "CALCULATE(LSM)", &Mian1::Command1_Click);
    button(Command4, {7920, 5160, 1935, 375}, "CORRECT", &Mian1::Command4_Click);
    button(Command2, {7920, 5640, 1935, 375}, "PARAMETER STORE", &Mian1::Command2_Click);
    make(ProgressBar2, {7920, 6120, 1935, 135});
    make(Label1, {7800, 6480, 735, 255}).setCaption("Order=");
    make(Text1, {8400, 6480, 495, 270}).onChange = [this] { Text1_Change(); };
    button(Command3, {7920, 7800, 1815, 375}, "Vertical Average", &Mian1::Command3_Click);
    button(Command5, {8880, 8160, 855, 375}, "Save", &Mian1::Command5_Click);

    auto& frame = make(Frame1, {120, 7800, 2775, 1215});
    frame.setCaption("width measure ");
    make(Option3, {240, 240, 1935, 255}, &frame).setCaption("Image correction");
    make(Option1, {240, 480, 1695, 255}, &frame).setCaption("Line 1");
    make(Option2, {1320, 480, 855, 255}, &frame).setCaption("Line 2");
    // Option3 starts ticked, so a press on the picture drags a marker rather than placing a width
    // line.
    Option3->setValue(true);
    make(Label2, {240, 840, 2295, 255}, &frame).setCaption("Line2 - Line1 = ");
    make(Label3, {3120, 7920, 1935, 375}).setCaption("Ver 2.1 (03/07/19)");
    make(CommonDialog1);

    auto& menu = makeMenu(Image, "Image");
    makeMenu(ImageLoad, "LOAD", &menu).onClick = [this] { ImageLoad_Click(); };
    makeMenu(ImageSave, "SAVE", &menu).onClick = [this] { ImageSave_Click(); };
    makeMenu(Imageclear, "CLEAR", &menu).onClick = [this] { Imageclear_Click(); };
}

void Mian1::Form_Load() {
    Picture1->clear();
    Picture1->scale(0, 512, 512, 0);
    // startMarkers supplies the first positions; the second clear removes anything drawn before
    // MarkerDraw paints them.
    markers = startMarkers();
    Picture1->clear();
    MarkerDraw();
    // FitOrder starts at 4, and Text1 is given the same number so the box and the field agree.
    NData = kFitPoints;
    FitOrder = 4;
    Text1->setText(numericText(4));
}

void Mian1::Form_Unload() {
    if (endProgram_) endProgram_();
}

// A fitted correction that was never stored is asked about, as the crystal
// window asks about its crystal: Yes stores it as "PARAMETER STORE" does
// (a cancelled or failed store keeps the window), No gives it up, Cancel
// keeps the window.
bool Mian1::Form_QueryUnload() {
    if (!correctionUnstored()) return true;
    switch (dialogs().ask("Store the correction?", dialogs().programName)) {
        case ui::Answer::Yes:
            Command2_Click();
            // Command2_Click returns on an empty file name without touching storedShifts_, so a
            // cancelled save is asked about again here and keeps the window open.
            return !correctionUnstored();
        case ui::Answer::No: return true;
        case ui::Answer::Cancel: break;
    }
    return false;
}

void Mian1::Text1_Change() {
    // leadingNumber takes the number at the start of the text.
    const double order = leadingNumber(Text1->text());
    // Half to even: -32768.5 still gives -32768, 32767.5 would give 32768.
    if (!(order >= -32768.5 && order < 32767.5))
        throw LimitError("The order " + Text1->text() + " is outside the range of a whole number.");
    // Following the rounding noted above, 4.5 gives order 4 and 5.5 gives 6.
    FitOrder = Int16(order);
}

// ---- markers ----

void Mian1::drawMarker(int index, const std::string& label) {
    auto& p = *Picture1;
    const double x = markers.PointX[index];
    const double y = markers.PointY[index];
    p.circle(x, y, kMarkerRadius);
    p.setCurrentPosition(x, y);
    p.print(label);
}

// Markers 0 and 1 are drawn red as A and B and joined. Markers 2 to kFitPoints+1 are drawn green
// as 1 to kFitPoints and joined in a chain, so PointX and PointY need kFitPoints+2 entries.
void Mian1::MarkerDraw(bool clearFirst) {
    auto& p = *Picture1;
    if (clearFirst) p.clear();
    p.setForeColor(kRed);
    drawMarker(0, "A");
    drawMarker(1, "B");
    p.line(markers.PointX[0], markers.PointY[0], markers.PointX[1], markers.PointY[1]);
    p.setForeColor(kGreen);
    drawMarker(2, "1");
    // For k = 2 the loop draws the line from marker 2 to marker 3 and labels marker 3 as "2". The
    // last pass reaches index kFitPoints+1.
    for (int k = 2; k <= kFitPoints; ++k) {
        p.line(markers.PointX[k], markers.PointY[k], markers.PointX[k + 1], markers.PointY[k + 1]);
        drawMarker(k + 1, numericText(k));
    }
}

// The pointer reaches the handlers as 32-bit reals, the precision of every
// stored coordinate; the distances and the rounding start from those.
void Mian1::Picture1_MouseDown(int, int, double pointerX, double pointerY) {
    const Real x = pointerX;
    const Real y = pointerY;
    if (Option3->value()) {
        // The nearest marker jumps to the pointer at once. Dragging = 1 lets MouseMove follow it
        // until MouseUp resets the flag.
        const int i = nearestMarker(markers, x, y);
        DragIndex = i;
        markers.PointX[i] = x;
        markers.PointY[i] = y;
        MarkerDraw();
        Dragging = 1;
    } else if (Option1->value() || Option2->value()) {
        widthMeasure(x);
    }
}

void Mian1::Picture1_MouseMove(int, int, double x, double y) {
    if (Dragging != 1) return;  // the marker stores the pointer at 32 bits
    markers.PointX[DragIndex] = x;
    markers.PointY[DragIndex] = y;
    MarkerDraw();
}

void Mian1::Picture1_MouseUp(int, int, double, double) { Dragging = 0; }

void Mian1::widthMeasure(Real x) {
    // Converting to Int16 rounds the column the same way Text1_Change rounds the order. Only the
    // line chosen by Option1 or Option2 moves, and the other keeps its column.
    const Int16 at = Int16(x);
    if (Option1->value())
        Line1X = at;
    else
        Line2X = at;
    auto& p = *Picture1;
    // Clearing removes the markers and any curve, so only the two width lines remain after a
    // measurement.
    p.clear();
    p.line(Line1X, 0, Line1X, 511, kRed);
    p.line(Line2X, 0, Line2X, 511, kGreen);
    Label2->setCaption(widthMeasureText(Line1X, Line2X));
}

// ---- CALCULATE(LSM) ----

void Mian1::Command1_Click() {
    const FitData d = fitDataFromMarkers(markers);
    FitX = d.FitX;
    FitDev = d.FitDev;
    // A zero determinant only shows DET=0. The curve and the row shifts below are still built from
    // Coef as fitDeviation left it.
    if (!fitDeviation(d, FitOrder, Coef)) msgBox("DET=0", "ERROR", ui::MessageIcon::Exclamation);
    // The markers are redrawn first so the blue curve lies over them.
    MarkerDraw();
    drawFittedCurve(d);
    RowShift = rowShifts(Coef, FitOrder);
    showRowShifts();
}

void Mian1::drawFittedCurve(const FitData& d) {
    auto& p = *Picture1;
    p.setForeColor(kBlue);
    const std::vector<CurvePoint> pts = fittedCurve(d, Coef, FitOrder);
    for (std::size_t i = 1; i < pts.size(); ++i) p.line(pts[i - 1].x, pts[i - 1].y, pts[i].x, pts[i].y);
}

void Mian1::showRowShifts() {
    List1->clear();
    // The list gets one line per image row, 0 to kImageSize-1, matching the RowShift indexes
    // CORRECT reads.
    for (int y = 0; y < kImageSize; ++y) List1->addItem(shiftListLine(y, RowShift[y]));
}

// ---- CORRECT ----

void Mian1::Command4_Click() {
    auto& p = *Picture1;
    p.clear();
    ProgressBar2->setMin(0);
    ProgressBar2->setMax(511);
    setPointer(ui::Pointer::Hourglass);
    p.setPersistentDrawing(true);
    // The loop stops at whichever comes first, kImageSize or the picture's pixel height, so a
    // smaller picture has only its own rows changed. Rows with shift 0 are skipped.
    for (int y = 0; y < kImageSize && y < p.pixelHeight(); ++y) {
        ProgressBar2->setValue(y);
        const int s = RowShift[y];
        if (s == 0) continue;
        // The unshifted row is kept and passed along with the shifted copy to writePictureRow.
        const std::vector<Color> before = pictureRow(p, y);
        std::vector<Color> after = before;
        straightenRow(after, s);
        writePictureRow(p, y, before, after);
    }
    p.setPersistentDrawing(false);
    setPointer(ui::Pointer::Default);
}

// ---- files ----

void Mian1::Command2_Click() {
    // The correction file belongs in the folder where the analysis window
    // looks for it; the pattern image is never proposed for it.
    CommonDialog1->filter = "";
    CommonDialog1->initDir = mapPath(kCorrectionFolder, documentsRoot_);
    CommonDialog1->fileName = correctionFile_;
    CommonDialog1->showSave();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    // The check runs before anything is written, so the error leaves the file and storedShifts_
    // unchanged.
    if (sameFile(chosen, imageFile_))
        throw LimitError(chosen + " is the pattern image. Choose another name for the correction file; nothing was written.");
    writeCorrectionFile(chosen, RowShift);
    FilePath = chosen;
    correctionFile_ = chosen;
    // storedShifts_ is updated only after writeCorrectionFile returns, so a write that throws
    // leaves the shifts counted as unstored.
    storedShifts_ = RowShift;
}

void Mian1::Command5_Click() {
    // Like the correction file, the profile is never proposed over the image.
    CommonDialog1->filter = "";
    CommonDialog1->fileName = profileFile_;
    CommonDialog1->showSave();
    const std::string name = CommonDialog1->fileName;
    if (name.empty()) return;
    if (sameFile(name, imageFile_))
        throw LimitError(name + " is the pattern image. Choose another name for the profile; nothing was written.");
    writeProfileFile(name, ColumnProfile);
    profileFile_ = name;
}

void Mian1::ImageLoad_Click() {
    CommonDialog1->filter = "bmp|*.bmp|";
    CommonDialog1->showOpen();
    const std::string chosen = CommonDialog1->fileName;
    if (!chosen.empty()) {
        // Read first: a file that is no pattern image leaves the window as it was.
        const QImage image = ui::readPatternImage(chosen);
        FilePath = chosen;
        imageFile_ = chosen;
        auto& p = *Picture1;
        p.setPicture(image);
        p.setPersistentDrawing(false);
        // After a load the picture's scale runs from 0 to 511, not the 0 to 512 that Form_Load
        // set.
        p.scale(0, 511, 511, 0);
    }
    // This runs even when the dialog was cancelled, drawing the markers without clearing over
    // whatever the picture shows.
    MarkerDraw(false);
}

void Mian1::ImageSave_Click() {
    // The image is proposed under its own name, never as the correction file.
    CommonDialog1->fileName = imageFile_;
    CommonDialog1->showSave();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    Picture1->savePicture(chosen);
    FilePath = chosen;
    // imageFile_ takes the new name, so the later sameFile checks in the store and save handlers
    // guard the name just saved.
    imageFile_ = chosen;
}

// Image > CLEAR has no action: choosing it leaves the picture, the markers
// and the fit as they are.
void Mian1::Imageclear_Click() {}

// ---- Vertical Average ----

void Mian1::Command3_Click() {
    auto& p = *Picture1;
    ProgressBar2->setMin(0);
    ProgressBar2->setMax(511);
    setPointer(ui::Pointer::Hourglass);
    p.clear();
    const PixelGrid grid = picturePixels(p);
    // columnProfile reports each column it reaches through the callback, which moves the progress
    // bar.
    ColumnProfile = columnProfile(grid, [this](int x) { ProgressBar2->setValue(x); });
    const std::vector<ProfilePoint> curve = profileCurve(ColumnProfile);
    p.setPersistentDrawing(true);
    for (std::size_t i = 1; i < curve.size(); ++i)
        p.line(curve[i - 1].x, curve[i - 1].y, curve[i].x, curve[i].y, kRed);
    p.setPersistentDrawing(false);
    setPointer(ui::Pointer::Default);
}

}  // namespace qx::corrector

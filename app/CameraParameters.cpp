/*
 * Edits the workbench's six camera values through six boxes, and each box's Change writes its
 * parsed text straight into wb.camera. Form_Load fills the boxes from wb.camera. Load reads a
 * record file, stores it, and copies the angle and shift texts into the analysis window. Save
 * checks every box strictly before it writes the file, and only then stores the record and the
 * file name. Both file commands open the common dialog after prepareDialog has set its folder and
 * file.
 */
#include "app/CameraParameters.h"

#include "app/PATTERN3.h"
#include "app/workbench.h"
#include "crystal/number_text.h"

namespace qx {

namespace {
constexpr const char* kQuolixFolder = "C:\\My Documents\\Quolix";
}

CameraParameters::CameraParameters(Workbench& w) : Form(w.dialogs, "Camera Parameters", 5040, 3660), wb(w) {}

void CameraParameters::createControls() {
    // One row per label and box pair, together with the member its box's Change calls. The loop
    // places the rows 420 apart from 300, so the sixth box sits at 300 + 5·420 = 2400. After the
    // loop top is 2820, and the extra 180 puts the buttons at 3000.
    struct Row {
        ui::Ctl<ui::Label>& label;
        const char* caption;
        ui::Ctl<ui::TextBox>& box;
        void (CameraParameters::*change)();
    };
    const Row rows[] = {
        {Label1, "Acquisition angle (deg.) =", Text1, &CameraParameters::Text1_Change},
        {Label2, "X-shift (deg.) =", Text2, &CameraParameters::Text2_Change},
        {Label3, "Y-shift (deg.) =", Text3, &CameraParameters::Text3_Change},
        {Label5, "Detector area (mm) =", Text5, &CameraParameters::Text5_Change},
        {Label6, "XY-ratio = ", Text6, &CameraParameters::Text6_Change},
        {Label7, "Substrate normal (deg.) =", Text7, &CameraParameters::Text7_Change},
    };
    int top = 300;
    for (const Row& r : rows) {
        auto& label = make(r.label, {300, top + 30, 2700, 255});
        label.setCaption(r.caption);
        label.setAlignment(ui::Align::Right);
        // The member pointer is captured by value because r refers into the local array, which is
        // gone once createControls returns.
        make(r.box, {3120, top, 1500, 300}).onChange = [this, f = r.change] { (this->*f)(); };
        top += 420;
    }
    top += 180;
    make(Command1, {300, top, 1335, 420}).setCaption("Load");
    make(Command2, {1800, top, 1335, 420}).setCaption("Save");
    make(Command3, {3300, top, 1335, 420}).setCaption("Close");
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    make(CommonDialog1);
}

void CameraParameters::Form_Load() { showValues(); }

void CameraParameters::showValues() {
    Text1->setText(numericText(wb.camera.AcqAngle));
    Text2->setText(numericText(wb.camera.XShiftDeg));
    Text3->setText(numericText(wb.camera.YShiftDeg));
    Text5->setText(numericText(wb.camera.DetArea));
    Text6->setText(numericText(wb.camera.XYRatio));
    Text7->setText(numericText(wb.camera.SubNormal));
}

// Past the 32-bit real a box's number is refused by name and the value kept.
void CameraParameters::Text1_Change() { wb.camera.AcqAngle = leadingReal(Text1->text(), cameraValueName(0)); }
void CameraParameters::Text2_Change() { wb.camera.XShiftDeg = leadingReal(Text2->text(), cameraValueName(1)); }
void CameraParameters::Text3_Change() { wb.camera.YShiftDeg = leadingReal(Text3->text(), cameraValueName(2)); }
// Index 3 goes with Text5: the names are numbered by value, not by box. This is the same order as
// the boxes array in Save.
void CameraParameters::Text5_Change() { wb.camera.DetArea = leadingReal(Text5->text(), cameraValueName(3)); }
void CameraParameters::Text6_Change() { wb.camera.XYRatio = leadingReal(Text6->text(), cameraValueName(4)); }
void CameraParameters::Text7_Change() { wb.camera.SubNormal = leadingReal(Text7->text(), cameraValueName(5)); }

void CameraParameters::prepareDialog() {
    // Both paths pass through wb.path: the folder from the fixed constant, and the file name from
    // the stored camera file.
    CommonDialog1->initDir = wb.path(kQuolixFolder);
    CommonDialog1->fileName = wb.path(wb.camera.CameraFile);
}

void CameraParameters::Command1_Click() {  // "Load"
    prepareDialog();
    CommonDialog1->showOpen();
    const std::string chosen = CommonDialog1->fileName;
    // An empty name ends the command, and nothing has been changed.
    if (chosen.empty()) return;
    // Read first: a file that cannot be read changes nothing.
    const CameraRecord r = readCameraFile(wb.path(chosen));
    // The name is stored as chosen, while reading resolves it through wb.path.
    wb.camera.CameraFile = chosen;
    wb.camera.setRecord(r);
    showValues();
    PATTERN3& analysis = wb.PATTERN3();
    // The copies come after showValues, so the analysis boxes receive the text of the record just
    // loaded.
    analysis.Text3->setText(Text1->text());
    analysis.Text14->setText(Text2->text());
    analysis.Text15->setText(Text3->text());
}

void CameraParameters::Command2_Click() {  // "Save"
    prepareDialog();
    CommonDialog1->showSave();
    const std::string chosen = CommonDialog1->fileName;
    if (chosen.empty()) return;
    // What the boxes show is what is saved: a text that is no number, or a
    // value that makes no camera, is refused before anything is written.
    const ui::TextBox* boxes[kCameraRecordValues] = {&*Text1, &*Text2, &*Text3, &*Text5, &*Text6, &*Text7};
    Real values[kCameraRecordValues];
    for (int i = 0; i < kCameraRecordValues; ++i) {
        const std::string text = boxes[i]->text();
        // Checked as typed: a number past the real's range gets the camera's range too.
        const double value = boxNumber(text, cameraValueName(i));
        if (const auto fault = cameraValueFault(i, value, text)) throw LimitError(*fault + ". Nothing was saved.");
        values[i] = value;
    }
    const CameraRecord r{values[0], values[1], values[2], values[3], values[4], values[5]};
    // The file is written before the record is stored, so an exception from writing leaves the
    // stored record and file name as they were.
    writeCameraFile(wb.path(chosen), r);
    wb.camera.setRecord(r);
    wb.camera.CameraFile = chosen;
}

// Hiding keeps the form and its boxes, so a reopened window still has them.
void CameraParameters::Command3_Click() { hide(); }  // "Close"

}  // namespace qx

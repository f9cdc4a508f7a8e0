#pragma once
// The corrector's one window: a pattern image, markers A and B on the ends
// of a feature that should be straight, eight points along it as recorded,
// the least-squares fit of their deviation, the straightened image, the
// correction file, the width measure and the column profile.  Closing the
// window ends the program, after asking to store a correction that would
// otherwise be lost.

#include <functional>
#include <string>

#include "corrector/column_profile.h"
#include "corrector/distortion_fit.h"
#include "crystal/doc_paths.h"
#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx::corrector {

class Mian1 : public ui::Form {
public:
    // `endProgram` runs when the user closes the window; `documentsRoot` is
    // where "C:\My Documents" lies on this machine (the correction folder).
    explicit Mian1(ui::Dialogs& dialogs, std::function<void()> endProgram = {},
                   std::string documentsRoot = defaultDocumentsRoot());

    // Public values; they live for the whole run.
    Markers markers;  // PointX, PointY: 0 = A, 1 = B, 2..9 = points 1..8
    std::array<Real, kFitPoints + 1> FitX{};
    std::array<Real, kFitPoints + 1> FitDev{};
    Int16 NData = 0;
    Int16 FitOrder = 0;
    Coefficients Coef{};
    RowShifts RowShift{};
    corrector::ColumnProfile ColumnProfile{};
    Int16 Dragging = 0;
    Int16 DragIndex = 0;
    Int16 Line1X = 0;
    Int16 Line2X = 0;
    std::string FilePath;  // the file last loaded or saved

    ui::Ctl<ui::PictureBox> Picture1{*this};
    ui::Ctl<ui::ListBox> List1{*this};
    ui::Ctl<ui::CommandButton> Command1{*this};  // "CALCULATE(LSM)"
    ui::Ctl<ui::CommandButton> Command4{*this};  // "CORRECT"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "PARAMETER STORE"
    ui::Ctl<ui::ProgressBar> ProgressBar2{*this};
    ui::Ctl<ui::Label> Label1{*this};
    ui::Ctl<ui::TextBox> Text1{*this};
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Vertical Average"
    ui::Ctl<ui::CommandButton> Command5{*this};  // "Save"
    ui::Ctl<ui::Frame> Frame1{*this};
    ui::Ctl<ui::OptionButton> Option3{*this};  // "Image correction"
    ui::Ctl<ui::OptionButton> Option1{*this};  // "Line 1"
    ui::Ctl<ui::OptionButton> Option2{*this};  // "Line 2"
    ui::Ctl<ui::Label> Label2{*this};
    ui::Ctl<ui::Label> Label3{*this};
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};
    ui::Ctl<ui::Menu> Image{*this};
    ui::Ctl<ui::Menu> ImageLoad{*this};
    ui::Ctl<ui::Menu> ImageSave{*this};
    ui::Ctl<ui::Menu> Imageclear{*this};

    // Handlers.
    void Text1_Change();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Command1_Click();  // CALCULATE
    void Command4_Click();  // CORRECT
    void Command2_Click();  // the correction file
    void Command3_Click();  // Vertical Average
    void Command5_Click();  // the column profile file
    void ImageLoad_Click();
    void ImageSave_Click();
    void Imageclear_Click();

    // Draws A, B, the line A-B and the eight points joined in order.
    void MarkerDraw(bool clearFirst = true);

protected:
    void createControls() override;
    void Form_Load() override;
    void Form_Unload() override;
    bool Form_QueryUnload() override;

private:
    void drawMarker(int index, const std::string& label);
    void widthMeasure(Real x);
    void drawFittedCurve(const FitData& d);
    void showRowShifts();
    // Whether the row shifts differ from those last stored (none stored: from
    // no shift at all), so that closing would lose them.
    bool correctionUnstored() const { return RowShift != storedShifts_; }
    std::function<void()> endProgram_;
    std::string documentsRoot_;
    std::string imageFile_;       // the image last loaded or saved
    std::string correctionFile_;  // the correction file last stored
    std::string profileFile_;     // the profile file last stored
    RowShifts storedShifts_{};    // the shifts last stored
};

}  // namespace qx::corrector

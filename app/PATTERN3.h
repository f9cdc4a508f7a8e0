#pragma once
// The Kikuchi pattern analysis window: a recorded 512 x 512 pattern in
// Picture1 on which the user marks three bands (three lines, or both edges
// of each band in the band-width mode), the analysis run that matches the
// measured angles against the candidate triplets and lists the crystal
// orientations, the click on a listed solution that shows it in the Kikuchi
// window, and the camera panel: the geometry in degrees and millimetres,
// the adjust panel with its pattern-centre search, and the centre-position
// and Si(001) calibrations.

#include <string>

#include "analysis/band_measure.h"
#include "analysis/camera_panel.h"
#include "analysis/line_table.h"
#include "analysis/triplet_match.h"
#include "analysis/triplet_table.h"
#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx {

class Workbench;
struct AnalysisRunInput;
struct AnalysisRunResult;

// The correction file the CORRECTOR button applies until another is chosen.
inline constexpr const char* kDefaultCorrectionFile = "c:\\My Documents\\Quolix\\Corrector_Standard";

class PATTERN3 : public ui::Form {
public:
    explicit PATTERN3(Workbench& wb);

    // ---- Controls ----
    ui::Ctl<ui::PictureBox> Picture1{*this};  // the recorded pattern, 512 x 512 pixels
    ui::Ctl<ui::Label> Label6{*this};         // crystal file title

    ui::Ctl<ui::CommandButton> Command5{*this};  // "CRYSTAL SELECT"
    ui::Ctl<ui::CommandButton> Command1{*this};  // "CALC"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Clear"
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Redraw"
    ui::Ctl<ui::CommandButton> Command6{*this};  // "Grid"
    ui::Ctl<ui::CommandButton> Command4{*this};  // "CORRECTOR"

    // Camera geometry.
    ui::Ctl<ui::Label> Label3{*this};   // "Area (deg.)="
    ui::Ctl<ui::TextBox> Text3{*this};  // acquisition angle (deg.)
    ui::Ctl<ui::Label> Label14{*this};  // "X-shift(deg)="
    ui::Ctl<ui::TextBox> Text14{*this};
    ui::Ctl<ui::Label> Label15{*this};  // "Y-shift(deg)="
    ui::Ctl<ui::TextBox> Text15{*this};
    ui::Ctl<ui::Label> Label12{*this};  // "Detector Position (mm) ="
    ui::Ctl<ui::TextBox> Text12{*this};
    ui::Ctl<ui::Label> Label13{*this};  // "X-shift(mm)="
    ui::Ctl<ui::TextBox> Text13{*this};
    ui::Ctl<ui::Label> Label18{*this};  // "Y-shift(mm)="
    ui::Ctl<ui::TextBox> Text16{*this};
    ui::Ctl<ui::Label> Label10{*this};  // "(enter required)"
    ui::Ctl<ui::Label> Label4{*this};   // "WD change (mm) ="
    ui::Ctl<ui::TextBox> Text4{*this};
    ui::Ctl<ui::Label> Label7{*this};   // "Detector incline (deg)="
    ui::Ctl<ui::TextBox> Text7{*this};
    ui::Ctl<ui::Label> Label5{*this};   // "Acc. Vol (kv)="
    ui::Ctl<ui::TextBox> Text5{*this};  // accelerating voltage (kV)

    // Matching settings.
    ui::Ctl<ui::Label> Label9{*this};   // "Tolerance(deg.)="
    ui::Ctl<ui::TextBox> Text1{*this};
    ui::Ctl<ui::Label> Label2{*this};   // "Nhkl="
    ui::Ctl<ui::TextBox> Text2{*this};  // strongest reflections that form triples
    ui::Ctl<ui::Label> Label8{*this};   // Nhkl3new
    ui::Ctl<ui::CheckBox> Check1{*this};  // "Omit equivalent direction"
    ui::Ctl<ui::CheckBox> Check2{*this};  // "Consider band width (6 lines required)"
    ui::Ctl<ui::Label> Label16{*this};    // "Width tolerance (%) ="
    ui::Ctl<ui::TextBox> Text17{*this};

    ui::CtlArray<ui::Label> Label1{*this};  // one caption per band, 0..2
    ui::Ctl<ui::ProgressBar> ProgressBar1{*this};  // triplet table and matching
    ui::Ctl<ui::ProgressBar> ProgressBar2{*this};  // correction and search
    ui::Ctl<ui::ListBox> List1{*this};             // the solutions

    // Adjust panel (hidden until "Parameter_Adjust").
    ui::Ctl<ui::Label> Label19{*this}, Label20{*this}, Label21{*this};  // "Area step (deg.)=" ...
    ui::Ctl<ui::TextBox> Text6{*this}, Text8{*this}, Text9{*this};  // steps of A, Xs, Ys
    ui::Ctl<ui::CommandButton> Command7{*this}, Command8{*this};    // "+" / "-": A by its step
    ui::Ctl<ui::CommandButton> Command11{*this}, Command12{*this};  // "+" / "-": Xs by its step
    ui::Ctl<ui::CommandButton> Command13{*this}, Command14{*this};  // "+" / "-": Ys by its step
    ui::Ctl<ui::Label> Label22{*this};   // "range (steps)="
    ui::Ctl<ui::TextBox> Text10{*this};  // SearchN
    ui::Ctl<ui::Label> Label23{*this};   // "row="
    ui::Ctl<ui::TextBox> Text11{*this};  // AdjustNo
    ui::Ctl<ui::CommandButton> Command15{*this};  // "Search"
    ui::Ctl<ui::Label> Label24{*this};   // what a search covers

    // Si(001) calibration (hidden until "Si(001)").
    ui::Ctl<ui::Frame> Frame1{*this};  // "Si(001)"
    ui::Ctl<ui::OptionButton> Option1{*this}, Option2{*this}, Option3{*this};  // "<001>" "<112>" "<111>"
    ui::CtlArray<ui::CommandButton> Command10{*this};  // nudge: 0 up, 1 left, 2 right, 3 down
    ui::Ctl<ui::CommandButton> Command9{*this};        // "Calc"

    // Menus.
    ui::Ctl<ui::Menu> Image{*this};       // "Image"
    ui::Ctl<ui::Menu> ImageLoad{*this};   // "LOAD"
    ui::Ctl<ui::Menu> ImageSAve{*this};   // "SAVE"
    ui::Ctl<ui::Menu> Imageclear{*this};  // "CLEAR"
    ui::Ctl<ui::Menu> Option{*this};      // "Option"
    ui::Ctl<ui::Menu> CorrectFile{*this};  // "Correct File"
    ui::Ctl<ui::Menu> Imatch{*this};       // "Matching Method"
    ui::Ctl<ui::Menu> Camera_Parameters_Set{*this};  // "Camera_Parameters_Set"
    ui::Ctl<ui::Menu> CP_Setting_Show{*this};        // "Parameter_Adjust"
    ui::Ctl<ui::Menu> CenterPosition{*this};         // "Center Position "
    ui::Ctl<ui::Menu> CPS_Si001{*this};              // "Si(001)"
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // ---- Public values (they outlive an unload of the window) ----
    Real Tolerance;  // degrees
    Real Nhkl3;      // requested count of strongest reflections
    Real Nhkl3new;   // the count the candidate triplets were built for
    TripletTables triplets;

    LineTable lines;       // the marked lines
    std::string ImageFile;  // the image last loaded or saved
    std::string CorrFile;   // the correction file of CORRECTOR

    BandMeasurement measured;  // the bands of the last analysis run
    SolutionStore store;       // the listed solutions
    Int16 MatchMode;           // 0 triangle and direction, 1 only triangle
    Int16 AdjustOn, AdjustNo, SearchN;
    double AreaStep = 0, XStep = 0;
    Real YStep;
    Real BestResidual;
    Real WDChange, Incline;
    Int16 CenterMode, SiMode;
    SiPoles poles;
    Real PCx, PCy, Lpix;  // pattern centre and distance of the last Si(001) calibration, picture units

    // Reorders the reflection list strongest first and rebuilds the
    // candidate triplets.
    void Hkl3make();

    // ---- Event handlers ----
    void Command1_Click();   // "CALC"
    void Command15_Click();  // "Search"
    void Command5_Click();   // "CRYSTAL SELECT"
    void Imatch_Click();
    void List1_Click();
    void Text1_Change();
    void Text2_LostFocus();
    void Text10_Change();
    void Text11_Change();

    void Check2_Click();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture1_MouseMove(int button, int shift, double x, double y);
    void Picture1_MouseUp(int button, int shift, double x, double y);
    void Command2_Click();  // "Clear"
    void Command3_Click();  // "Redraw"
    void Command6_Click();  // "Grid"
    void Command4_Click();  // "CORRECTOR"
    void ImageLoad_Click();
    void ImageSAve_Click();
    void Imageclear_Click();
    void CorrectFile_Click();

    void Text3_Change();
    void Text14_Change();
    void Text15_Change();
    void Text12_KeyPress(int& keyAscii);
    void Text13_KeyPress(int& keyAscii);
    void Text16_KeyPress(int& keyAscii);
    void Text4_Change();
    void Text7_Change();
    void Text5_LostFocus();
    void Text6_Change();
    void Text8_Change();
    void Text9_Change();
    void Command7_Click();
    void Command8_Click();
    void Command11_Click();
    void Command12_Click();
    void Command13_Click();
    void Command14_Click();
    void CP_Setting_Show_Click();
    void CenterPosition_Click();
    void CPS_Si001_Click();
    void Command10_Click(int index);
    void Command9_Click();  // Si(001) "Calc"

protected:
    void createControls() override;
    void Form_Load() override;

private:
    AnalysisRunInput runInput();
    void showRun(const AnalysisRunResult& r);
    void showAdjustPanel(bool on);
    void showSiFrame(bool on);
    PoleChoice poleChoice();
    // Text12 Enter: A from the distance, then the two shifts from millimetres.
    void distanceEntered();
    void xShiftMmEntered();
    void yShiftMmEntered();
    void writeCameraBoxes();
    void setTriplets(TripletTables&& built);
    // Refusals before a run: tables built for another crystal or count, an
    // adjusted line of a list made on other tables, a box that holds no number.
    void requireCurrentTables();
    void requireAdjustRow();
    void requireAdjustStep(ui::TextBox& step, const char* name);
    // Label24: the span of each value a search with the current steps and range tries.
    void showSearchSpan();
    // A range box keeps the value in force: a refused keystroke puts back
    // the last text it took.
    void rangeBoxChanged(ui::TextBox& box, std::string& accepted, int lowest, int highest, const std::string& rule,
                         Int16& value);

    Workbench& wb;
    // A listed line names its triplet by its place in the tables; these
    // tell whether the tables were built anew since the list was made.
    unsigned tablesBuild_ = 0;
    unsigned listBuild_ = 0;
    bool listMade_ = false;  // a run listed solutions on the tables of listBuild_
    int listedCount_ = 0;    // solution lines of the last whole list (not an adjust run)
    std::string searchRangeText_, adjustRowText_;  // the texts Text10 and Text11 last took
};

}  // namespace qx

#pragma once
// The electron Debye-Scherrer ring window: the size-broadened ring profile
// of the current crystal drawn as a curve and as concentric grey rings, its
// peak list, read-outs on both pictures, the profile file, the ring picture
// as a bitmap and a printout.

#include <vector>

#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class Dring : public ui::Form {
public:
    explicit Dring(Workbench& wb);

    ui::Ctl<ui::CommandButton> Command3{*this};  // "SAVE IMAGE"
    ui::Ctl<ui::CommandButton> Command5{*this};  // "copy"
    ui::Ctl<ui::Label> Label2{*this};            // "d*-max(A-1)="
    ui::Ctl<ui::TextBox> Text2{*this};           // Drmax
    ui::Ctl<ui::Label> Label3{*this};            // "half.width ="
    ui::Ctl<ui::TextBox> Text3{*this};           // Omega
    ui::Ctl<ui::CommandButton> Command1{*this};  // "CALC"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Clear"
    ui::Ctl<ui::Label> Label1{*this};            // d read-out of the rings
    ui::Ctl<ui::CheckBox> Check1{*this};         // "Sqr( I )"
    ui::Ctl<ui::CheckBox> Check2{*this};         // "Center Origin"
    ui::Ctl<ui::CheckBox> Check3{*this};         // "Color Inverse"
    ui::Ctl<ui::PictureBox> Picture2{*this};     // the rings
    ui::Ctl<ui::PictureBox> Picture1{*this};     // the profile
    ui::Ctl<ui::TextBox> Text5{*this};           // Imax
    ui::Ctl<ui::Label> Label5{*this};            // intensity read-out of the profile
    ui::Ctl<ui::Label> Label4{*this};            // d read-out of the profile
    ui::Ctl<ui::CommandButton> Command4{*this};  // "save to file"
    ui::Ctl<ui::CommandButton> Command6{*this};  // "I-up"
    ui::Ctl<ui::CommandButton> Command7{*this};  // "I-dwn"
    ui::Ctl<ui::ListBox> List1{*this};
    ui::Ctl<ui::Label> Label8{*this}, Label9{*this}, Label10{*this};  // "P=", "Q=", "R="
    ui::Ctl<ui::TextBox> Text6{*this}, Text7{*this}, Text8{*this};    // Pmax, Mmax, Nmax
    ui::Ctl<ui::Label> Label6{*this};                                 // grid half-sizes
    ui::Ctl<ui::ProgressBar> ProgressBar1{*this};
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // Public values.
    Real Drmax, Omega, Imax;
    Real Pmax, Mmax, Nmax;

    // Public procedures.
    void DRCalc();

    // Event handlers.
    void Command1_Click();
    void Command2_Click();  // also the Click of the three check boxes
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Picture1_MouseDown(int button, int shift, double x, double y);
    void Picture2_MouseDown(int button, int shift, double x, double y);

    const std::vector<float>& dstarHist() const { return DstarHist; }
    const std::vector<float>& ringProfile() const { return RingProfile; }

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void boxChanged(ui::TextBox& box, Real& value, bool keepWhenEmpty, bool bothPictures);
    void clearPictures();
    void requireCalculationBoxes();

    // The normaliser the last calculation showed in its box: a CALC while
    // the box still holds it takes the new profile's own maximum.
    Real ImaxShown;

    Workbench& wb;
    std::vector<float> DstarHist;
    std::vector<float> RingProfile;  // empty until the first calculation
};

}  // namespace qx

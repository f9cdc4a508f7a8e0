#pragma once
// The X-ray powder profile window: the size-broadened powder profile of the
// current crystal, its peak list, a read-out at a clicked point, rescaling,
// the profile file, the picture as a bitmap and a printout.

#include <vector>

#include "crystal/numbers.h"
#include "patterns/dstar_histogram.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class Xd : public ui::Form {
public:
    explicit Xd(Workbench& wb);

    ui::Ctl<ui::Label> Label1{*this}, Label2{*this}, Label3{*this}, Label4{*this};
    ui::Ctl<ui::TextBox> Text1{*this};  // Ttmin
    ui::Ctl<ui::TextBox> Text2{*this};  // Ttmax
    ui::Ctl<ui::TextBox> Text3{*this};  // Omega
    ui::Ctl<ui::TextBox> Text4{*this};  // Gratio
    ui::Ctl<ui::CommandButton> Command1{*this};  // "CALC"
    ui::Ctl<ui::CommandButton> Command2{*this};  // "Clear"
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Save to file"
    ui::Ctl<ui::CommandButton> Command4{*this};  // "Save Image"
    ui::Ctl<ui::CommandButton> Command5{*this};  // "Copy"
    ui::Ctl<ui::TextBox> Text5{*this};           // ImaxG
    ui::Ctl<ui::Label> Label8{*this}, Label9{*this}, Label10{*this};  // "P=", "Q=", "R="
    ui::Ctl<ui::TextBox> Text6{*this}, Text7{*this}, Text8{*this};    // Pmax, Mmax, Nmax
    ui::Ctl<ui::ProgressBar> ProgressBar1{*this};
    ui::Ctl<ui::Label> Label12{*this};           // grid half-sizes
    ui::Ctl<ui::CommandButton> Command6{*this};  // "▲"
    ui::Ctl<ui::CommandButton> Command7{*this};  // "▼"
    ui::Ctl<ui::Label> Label5{*this}, Label6{*this}, Label7{*this};  // read-out
    ui::Ctl<ui::PictureBox> Picture1{*this};
    ui::Ctl<ui::ListBox> List1{*this};
    ui::Ctl<ui::CommonDialog> CommonDialog1{*this};

    // Public values.
    Real Ttmin, Ttmax, Omega, Gratio;
    Real Imax, ImaxG;
    Real Pmax, Mmax, Nmax;

    // Public procedures.
    void XDCalc();

    // Event handlers.
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void Command7_Click();
    void Text5_KeyPress(int& keyAscii);
    void Picture1_MouseDown(int button, int shift, double x, double y);

    // Bins of the last calculation, for a look from outside.
    const std::vector<float>& dstarHist() const { return DstarHist; }
    const std::vector<float>& profile() const { return Profile; }

protected:
    void createControls() override;
    void Form_Load() override;

private:
    void boxChanged(ui::TextBox& box, Real& value, bool keepWhenEmpty);
    void drawProfile(Real N);
    void rescale(Real newImaxG);

    Workbench& wb;
    std::vector<float> DstarHist;
    std::vector<float> Profile;  // empty until the first calculation
    Int16 NHist;
};

}  // namespace qx

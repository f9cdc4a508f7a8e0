#pragma once
// The utility window: five small calculators beside the crystal work.  The
// equivalent vector and the angle between two vectors use the current
// crystal's metric; the matrix tool inverts a 3 x 3 matrix; the two
// photograph tools find a direction from its angles, and a tilt from its
// lengths, in two SEM photographs.  The window's values live in the object
// and outlive its boxes: a reopened window computes with the values of its
// last use until a box is edited.

#include <array>
#include <functional>

#include "crystal/numbers.h"
#include "platform/controls.h"

namespace qx {

class Workbench;

class Utility : public ui::Form {
public:
    explicit Utility(Workbench& wb);

    // Equivalent vector.
    ui::Ctl<ui::Label> Label20{*this};  // "Equivalent vector"
    ui::Ctl<ui::Label> Label12{*this};  // "u, v, w ="
    ui::Ctl<ui::TextBox> Text10{*this}, Text11{*this}, Text12{*this};
    ui::Ctl<ui::CommandButton> Command4{*this};  // "Calc": [u v w] -> (h k l)
    ui::Ctl<ui::Label> Label13{*this};           // "h, k, l = "
    ui::Ctl<ui::TextBox> Text13{*this}, Text14{*this}, Text15{*this};
    ui::Ctl<ui::CommandButton> Command5{*this};  // "Calc": (h k l) -> [u v w]

    // Angle between two vectors.
    ui::Ctl<ui::Label> Label21{*this};  // "Angle between two vectors"
    ui::Ctl<ui::TextBox> Text46{*this}, Text47{*this}, Text48{*this};
    ui::Ctl<ui::TextBox> Text49{*this}, Text50{*this}, Text51{*this};
    ui::Ctl<ui::Frame> Frame1{*this};
    ui::Ctl<ui::OptionButton> Option1{*this};  // "[u,v,w]"
    ui::Ctl<ui::OptionButton> Option2{*this};  // "h,k,l"
    ui::Ctl<ui::OptionButton> Option3{*this};  // "(h,k,l)"
    ui::Ctl<ui::Label> Label59{*this};         // "Angle(deg.)="
    ui::Ctl<ui::TextBox> Text52{*this};

    // Inverse matrix.
    ui::Ctl<ui::Label> Label8{*this};  // "Inverse Matrix Calculation"
    ui::CtlArray<ui::TextBox> Text5{*this};  // 0..8, row by row
    ui::Ctl<ui::CommandButton> Command2{*this};
    ui::CtlArray<ui::Label> Label10{*this};  // 0..8, row by row

    // Direction from two photographs.
    ui::Ctl<ui::Label> Label7{*this};
    ui::Ctl<ui::Label> Label1{*this}, Label2{*this}, Label3{*this}, Label4{*this};
    ui::Ctl<ui::TextBox> Text1{*this};  // phi-1
    ui::Ctl<ui::TextBox> Text2{*this};  // rotation of photograph 1
    ui::Ctl<ui::TextBox> Text3{*this};  // phi-2
    ui::Ctl<ui::TextBox> Text4{*this};  // rotation of photograph 2
    ui::Ctl<ui::CommandButton> Command1{*this};  // "Calc."
    ui::Ctl<ui::Label> Label5{*this}, Label6{*this}, Label9{*this}, Label11{*this};

    // Tilt from lengths.
    ui::Ctl<ui::Label> Label19{*this}, Label18{*this}, Label17{*this}, Label16{*this};
    ui::Ctl<ui::TextBox> Text9{*this};  // length_1
    ui::Ctl<ui::TextBox> Text8{*this};  // rotation of photograph 1
    ui::Ctl<ui::TextBox> Text7{*this};  // length_2
    ui::Ctl<ui::TextBox> Text6{*this};  // rotation of photograph 2
    ui::Ctl<ui::CommandButton> Command3{*this};  // "Calc."
    ui::Ctl<ui::Label> Label15{*this}, Label14{*this};

    // The window's own arc cosine (radians), used by the direction tool.
    Real ArcCos(Real X) const;

    void Command1_Click();  // direction from two photographs
    void Command2_Click();  // inverse matrix
    void Command3_Click();  // tilt from lengths
    void Command4_Click();  // [u v w] -> (h k l)
    void Command5_Click();  // (h k l) -> [u v w]
    void VectorAngle();

protected:
    void createControls() override;

private:
    void createVectorTools();
    void createMatrixTool();
    void createPhotographTools();
    // A box whose change stores its leading number into a value of the window.
    // `name` names the box in a message.
    ui::TextBox& valueBox(ui::Ctl<ui::TextBox>& box, const ui::Twips& at, Real& value, const char* name,
                          bool angle = false);
    // Runs a tool; a result past the 32-bit range is refused by the tool's name.
    void runTool(const char* tool, const std::function<void()>& calc);
    // Enter is consumed and moves the focus to the next box (or runs a tool).
    void onEnter(ui::TextBox& box, std::function<void()> action);

    Workbench& wb;
    Real EqU, EqV, EqW;
    Real EqH, EqK, EqL;
    std::array<Real, 3> Vec1{}, Vec2{};
    Real SemPhi1, SemPhi2;
    Real SemRot1, SemRot2;
    Real Len1, Len2;
};

}  // namespace qx

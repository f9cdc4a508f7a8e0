/*
 * Builds the utility window's controls and wires its five calculators. Each box either stores its
 * leading number into a window value whenever it changes, or is read only when its tool runs. A
 * tool's click reads its boxes through calcNumber, which refuses an empty or non-numeric box by
 * name before anything is stored. It then copies the numbers into the window's values, runs the
 * crystal_tools calculation inside runTool and writes the result texts back. Enter moves the focus
 * along a fixed chain of boxes; in the last box of a photograph tool, Enter runs that tool.
 */
#include "app/Utility.h"

#include "crystal_tools/utility_photographs.h"
#include "crystal_tools/utility_vectors.h"
#include "app/workbench.h"
#include "crystal/number_text.h"

namespace qx {

namespace {
// Vertical step between successive rows. The second equivalent-vector row, for example, sits at
// 420 + 360 = 780.
constexpr int kRow = 360;     // rows of boxes
constexpr int kBoxH = 285;
constexpr int kLabelH = 255;

// The number a tool's calculation reads from a box: a box that is empty or
// holds no number is refused by name before anything is computed or stored.
Real calcNumber(const ui::TextBox& box, const std::string& name) { return boxReal(box.text(), name); }
}  // namespace

Utility::Utility(Workbench& w) : Form(w.dialogs, "Utility", 12480, 5400), wb(w) {}

Real Utility::ArcCos(Real X) const { return UtilityArcCos(X); }

ui::TextBox& Utility::valueBox(ui::Ctl<ui::TextBox>& box, const ui::Twips& at, Real& value, const char* name,
                               bool angle) {
    ui::TextBox& b = make(box, at);
    // The lambda holds box and value by reference; both are members of this window, so they live
    // as long as its controls. Angle boxes also recompute the angle on every edit, so the read-out
    // follows the typing.
    b.onChange = [this, &box, &value, name, angle] {
        value = leadingReal(box->text(), name);
        if (angle) VectorAngle();
    };
    return b;
}

void Utility::runTool(const char* tool, const std::function<void()>& calc) {
    try {
        calc();
    } catch (const LimitError& e) {
        // Only a LimitError whose message is exactly "Overflow" is rewritten to name the tool and
        // the range. Any other LimitError is rethrown unchanged, and other exception types pass
        // through untouched.
        if (std::string_view(e.what()) != "Overflow") throw;
        throw LimitError(std::string("Overflow: a value of \"") + tool +
                         "\" passes the range of a 32-bit real, from -3.4E+38 to 3.4E+38; use smaller numbers.");
    }
}

void Utility::onEnter(ui::TextBox& box, std::function<void()> action) {
    box.onKeyPress = [action = std::move(action)](int& key) {
        // Keys other than Enter pass through unchanged.
        if (key != ui::key::kEnter) return;
        // Zeroing the key swallows the Enter, so the box itself gets no keystroke from it.
        key = 0;
        // An empty action is allowed: Enter is then consumed and nothing else happens.
        if (action) action();
    };
}

void Utility::createControls() {
    createVectorTools();
    createMatrixTool();
    createPhotographTools();
}

void Utility::createVectorTools() {
    make(Label20, {120, 120, 3600, kLabelH}).setCaption("Equivalent vector");
    Label20->setBold(true);
    make(Label12, {120, 450, 1000, kLabelH}).setCaption("u, v, w =");
    valueBox(Text10, {1140, 420, 760, kBoxH}, EqU, "u");
    valueBox(Text11, {1960, 420, 760, kBoxH}, EqV, "v");
    valueBox(Text12, {2780, 420, 760, kBoxH}, EqW, "w");
    make(Command4, {3660, 405, 900, 315}).setCaption("Calc");
    make(Label13, {120, 450 + kRow, 1000, kLabelH}).setCaption("h, k, l = ");
    valueBox(Text13, {1140, 420 + kRow, 760, kBoxH}, EqH, "h");
    valueBox(Text14, {1960, 420 + kRow, 760, kBoxH}, EqK, "k");
    valueBox(Text15, {2780, 420 + kRow, 760, kBoxH}, EqL, "l");
    make(Command5, {3660, 405 + kRow, 900, 315}).setCaption("Calc");
    Command4->onClick = [this] { Command4_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    // The chain stops at Text14 → Text15; Enter in Text15 is left to the box, and the Calc buttons
    // must be clicked.
    onEnter(*Text10, [this] { Text11->setFocus(); });
    onEnter(*Text11, [this] { Text12->setFocus(); });
    onEnter(*Text12, [this] { Text13->setFocus(); });
    onEnter(*Text13, [this] { Text14->setFocus(); });
    onEnter(*Text14, [this] { Text15->setFocus(); });

    make(Label21, {120, 1320, 3600, kLabelH}).setCaption("Angle between two vectors");
    Label21->setBold(true);
    // The six vector boxes are angle boxes: each edit stores the value into Vec1 or Vec2 and calls
    // VectorAngle.
    valueBox(Text46, {1140, 1650, 760, kBoxH}, Vec1[0], "vector 1, first value", true);
    valueBox(Text47, {1960, 1650, 760, kBoxH}, Vec1[1], "vector 1, second value", true);
    valueBox(Text48, {2780, 1650, 760, kBoxH}, Vec1[2], "vector 1, third value", true);
    valueBox(Text49, {1140, 1650 + kRow, 760, kBoxH}, Vec2[0], "vector 2, first value", true);
    valueBox(Text50, {1960, 1650 + kRow, 760, kBoxH}, Vec2[1], "vector 2, second value", true);
    valueBox(Text51, {2780, 1650 + kRow, 760, kBoxH}, Vec2[2], "vector 2, third value", true);
    // Text51 has no Enter handler, because its change already recomputes the angle.
    onEnter(*Text46, [this] { Text47->setFocus(); });
    onEnter(*Text47, [this] { Text48->setFocus(); });
    onEnter(*Text48, [this] { Text49->setFocus(); });
    onEnter(*Text49, [this] { Text50->setFocus(); });
    onEnter(*Text50, [this] { Text51->setFocus(); });
    make(Frame1, {3660, 1500, 1500, 1140});
    // The option buttons are children of Frame1, so their positions are relative to the frame
    // rather than the window.
    make(Option1, {120, 240, 1260, kLabelH}, &*Frame1).setCaption("[u,v,w]");
    make(Option2, {120, 540, 1260, kLabelH}, &*Frame1).setCaption("h,k,l");
    make(Option3, {120, 840, 1260, kLabelH}, &*Frame1).setCaption("(h,k,l)");
    Option1->onClick = [this] { VectorAngle(); };
    Option2->onClick = [this] { VectorAngle(); };
    Option3->onClick = [this] { VectorAngle(); };
    make(Label59, {120, 2790, 1300, kLabelH}).setCaption("Angle(deg.)=");
    // Text52 only shows the result; it has no change handler and stores nothing.
    make(Text52, {1440, 2760, 2100, kBoxH});
}

void Utility::createMatrixTool() {
    make(Label8, {120, 3300, 4400, kLabelH}).setCaption("Inverse Matrix Calculation");
    Label8->setBold(true);
    for (int i = 0; i <= 8; ++i) {
        // The nine boxes are laid out row by row. For example, i = 5 gives r = 1, c = 2, so its
        // box sits at x = 120 + 2·820 = 1760, y = 3630 + 360 = 3990, and its label at x = 4840, y
        // = 4020.
        const int r = i / 3, c = i % 3;
        ui::TextBox& box = make(Text5, i, {120 + c * 820, 3630 + r * kRow, 760, kBoxH});
        // Enter in box 8 does nothing more; the inversion runs only from Command2.
        onEnter(box, [this, i] {
            if (i < 8) Text5[i + 1].setFocus();
        });
        ui::Label& out = make(Label10, i, {2640 + c * 1100, 3660 + r * kRow, 1040, kLabelH});
        out.setBorder(true);
    }
    make(Command2, {120, 3630 + 3 * kRow + 60, 900, 315}).setCaption("Calc");
    Command2->onClick = [this] { Command2_Click(); };
}

void Utility::createPhotographTools() {
    const int x0 = 8160;  // the photograph tools' column starts at x0 - 1560
    make(Label7, {x0 - 1560, 120, 5760, 2 * kLabelH + 30})
        .setCaption("Determination of direction from two SEM photographs with different rotations.");
    Label7->setWordWrap(true);
    Label7->setBold(true);
    struct Pair {
        ui::Ctl<ui::Label>& label;
        const char* caption;
        ui::Ctl<ui::TextBox>& box;
        Real& value;
        const char* name;
        int left, top;
    };
    // The two rotate captions are alike, but their message names differ, so a refusal says which
    // row holds the bad value.
    const Pair direction[] = {
        {Label1, "phi-1(deg.) = ", Text1, SemPhi1, "phi-1(deg.)", x0 - 1560, 720},
        {Label2, "rotate-1(deg.) = ", Text2, SemRot1, "rotate-1(deg.) beside phi-1", x0 + 1200, 720},
        {Label3, "phi-2(deg.) = ", Text3, SemPhi2, "phi-2(deg.)", x0 - 1560, 720 + kRow},
        {Label4, "rotate-1(deg.) = ", Text4, SemRot2, "rotate-1(deg.) beside phi-2", x0 + 1200, 720 + kRow},
    };
    for (const Pair& p : direction) {
        make(p.label, {p.left, p.top + 30, 1500, kLabelH}).setCaption(p.caption);
        p.label->setAlignment(ui::Align::Right);
        valueBox(p.box, {p.left + 1560, p.top, 1080, kBoxH}, p.value, p.name);
    }
    onEnter(*Text1, [this] { Text2->setFocus(); });
    onEnter(*Text2, [this] { Text3->setFocus(); });
    onEnter(*Text3, [this] { Text4->setFocus(); });
    onEnter(*Text4, [this] { Command1_Click(); });
    make(Command1, {x0 - 1560, 1500, 900, 315}).setCaption("Calc.");
    Command1->onClick = [this] { Command1_Click(); };
    make(Label5, {x0 - 1560, 1920, 2400, kLabelH});
    make(Label6, {x0 + 1200, 1920, 2400, kLabelH});
    make(Label9, {x0 - 1560, 1920 + kRow, 2400, kLabelH});
    make(Label11, {x0 + 1200, 1920 + kRow, 2400, kLabelH});

    // The length tool reads its boxes when it runs; they store nothing on change.
    struct Box {
        ui::Ctl<ui::Label>& label;
        const char* caption;
        ui::Ctl<ui::TextBox>& box;
        int left, top;
    };
    const Box lengths[] = {
        {Label19, "length_1 = ", Text9, x0 - 1560, 3300},
        {Label18, "rotate-1(deg.) = ", Text8, x0 + 1200, 3300},
        {Label17, "length_2 = ", Text7, x0 - 1560, 3300 + kRow},
        {Label16, "rotate-1(deg.) = ", Text6, x0 + 1200, 3300 + kRow},
    };
    for (const Box& b : lengths) {
        make(b.label, {b.left, b.top + 30, 1500, kLabelH}).setCaption(b.caption);
        b.label->setAlignment(ui::Align::Right);
        make(b.box, {b.left + 1560, b.top, 1080, kBoxH});
    }
    onEnter(*Text9, [this] { Text8->setFocus(); });
    onEnter(*Text8, [this] { Text7->setFocus(); });
    onEnter(*Text7, [this] { Text6->setFocus(); });
    onEnter(*Text6, [this] { Command3_Click(); });
    make(Command3, {x0 - 1560, 3300 + 2 * kRow + 60, 900, 315}).setCaption("Calc.");
    Command3->onClick = [this] { Command3_Click(); };
    make(Label15, {x0 - 1560, 4560, 2400, kLabelH});
    make(Label14, {x0 + 1200, 4560, 2400, kLabelH});
}

void Utility::Command4_Click() {  // [u v w] -> (h k l)
    // All three boxes are read before anything is stored, so one refused box leaves EqU, EqV and
    // EqW untouched.
    const Vector3 uvw{calcNumber(*Text10, "u"), calcNumber(*Text11, "v"), calcNumber(*Text12, "w")};
    EqU = uvw[0];
    EqV = uvw[1];
    EqW = uvw[2];
    EquivalentVectorResult r;
    // If runTool throws, the exception leaves this handler and r is never used.
    runTool("Equivalent vector", [&] { r = UvwToHkl(wb.model, uvw); });
    // On a message, the h, k, l boxes and EqH..EqL keep their old contents, although EqU..EqW
    // already hold the new input.
    if (r.message) {
        msgBox(*r.message, "Utility");
        return;
    }
    EqH = r.values[0];
    EqK = r.values[1];
    EqL = r.values[2];
    Text13->setText(r.texts[0]);
    Text14->setText(r.texts[1]);
    Text15->setText(r.texts[2]);
}

void Utility::Command5_Click() {  // (h k l) -> [u v w]
    const Vector3 hkl{calcNumber(*Text13, "h"), calcNumber(*Text14, "k"), calcNumber(*Text15, "l")};
    EqH = hkl[0];
    EqK = hkl[1];
    EqL = hkl[2];
    EquivalentVectorResult r;
    runTool("Equivalent vector", [&] { r = HklToUvw(wb.model, hkl); });
    if (r.message) {
        msgBox(*r.message, "Utility");
        return;
    }
    EqU = r.values[0];
    EqV = r.values[1];
    EqW = r.values[2];
    Text10->setText(r.texts[0]);
    Text11->setText(r.texts[1]);
    Text12->setText(r.texts[2]);
}

void Utility::VectorAngle() {
    // The first ticked option wins. With none ticked, AngleOption::None is passed to the
    // calculation as it is.
    AngleOption option = AngleOption::None;
    if (Option1->value())
        option = AngleOption::Direction;
    else if (Option2->value())
        option = AngleOption::Reciprocal;
    else if (Option3->value())
        option = AngleOption::Planes;
    std::optional<std::string> text;
    runTool("Angle between two vectors", [&] { text = qx::VectorAngle(wb.model, option, Vec1, Vec2); });
    // With no text returned, Text52 keeps its previous result.
    if (text) Text52->setText(*text);
}

void Utility::Command2_Click() {  // inverse matrix
    std::array<std::string, 9> boxes;
    for (int i = 0; i <= 8; ++i) {
        // The raw texts go to inverseMatrix. calcNumber only validates each box and its value is
        // discarded. For i = 7 a refusal names "matrix row 3, column 2".
        boxes[i] = Text5[i].text();
        calcNumber(Text5[i], "matrix row " + std::to_string(i / 3 + 1) + ", column " + std::to_string(i % 3 + 1));
    }
    InverseMatrixResult r;
    runTool("Inverse Matrix Calculation", [&] { r = inverseMatrix(boxes); });
    // A singular matrix still has its labels written from r.labels after the message.
    if (r.singular) msgBox("DET=0", "ERROR");
    for (int i = 0; i <= 8; ++i) Label10[i].setCaption(r.labels[i]);
}

void Utility::Command1_Click() {  // direction from two photographs
    // The search runs on what the four boxes show.
    const DirectionSearchInput in{calcNumber(*Text1, "phi-1(deg.)"), calcNumber(*Text2, "rotate-1(deg.) beside phi-1"),
                                  calcNumber(*Text3, "phi-2(deg.)"), calcNumber(*Text4, "rotate-1(deg.) beside phi-2")};
    SemPhi1 = in.SemPhi1;
    SemRot1 = in.SemRot1;
    SemPhi2 = in.SemPhi2;
    SemRot2 = in.SemRot2;
    DirectionSearchResult r;
    runTool("Determination of direction", [&] { r = directionFromPhotographs(in); });
    // Text1 and Text3 are overwritten with the search's texts, while SemPhi1 and SemPhi2 keep the
    // numbers read before the search.
    Text1->setText(r.Text1);
    Text3->setText(r.Text3);
    Label5->setCaption(r.Label5);
    Label6->setCaption(r.Label6);
    Label9->setCaption(r.Label9);
    Label11->setCaption(r.Label11);
}

void Utility::Command3_Click() {  // tilt from lengths
    // These calls only validate the four boxes; tiltFromLengths receives the raw texts and parses
    // them itself.
    calcNumber(*Text9, "length_1");
    calcNumber(*Text8, "rotate-1(deg.) beside length_1");
    calcNumber(*Text7, "length_2");
    calcNumber(*Text6, "rotate-1(deg.) beside length_2");
    LengthTiltResult r;
    runTool("Tilt from lengths", [&] { r = tiltFromLengths(Text9->text(), Text8->text(), Text7->text(), Text6->text()); });
    // On a message, Len1, Len2, the rotations and the result labels keep their previous values.
    if (r.message) {
        msgBox(*r.message, "Utility");
        return;
    }
    // The lengths are stored only after a successful run, parsed again from the boxes with
    // leadingNumber.
    Len1 = leadingNumber(Text9->text());
    Len2 = leadingNumber(Text7->text());
    // The tilt tool's rotations share SemRot1 and SemRot2 with the direction tool, so a later
    // direction search starts from these values until its boxes are edited.
    SemRot1 = r.SemRot1;
    SemRot2 = r.SemRot2;
    Label15->setCaption(r.Label15);
    Label14->setCaption(r.Label14);
}

}  // namespace qx

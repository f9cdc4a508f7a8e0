/*
 * Runs the Kikuchi pattern analysis window: a 512 by 512 picture with camera-geometry, matching,
 * adjust-panel and Si(001) controls beside it, and a solution list below. The camera values live
 * in the workbench's camera record, are edited through degree boxes with millimetre read-outs, and
 * are copied into the camera-parameters window's boxes. CALC builds an AnalysisRunInput from the
 * boxes and the window's fields, runs runAnalysis over the lines, the crystal model, the triplet
 * tables and the solution store, and showRun fills the band captions and List1. Clicking a list
 * line sends that solution to Pattern2 to draw. The adjust panel steps or searches the camera
 * values and then lists again, and the Si(001) frame calibrates the camera from nudged poles.
 */
#include "app/PATTERN3.h"

#include <chrono>
#include <cmath>
#include <optional>
#include <utility>

#include "analysis/analysis_run.h"
#include "analysis/match_method.h"
#include "analysis/solution_view.h"
#include "app/CameraParameters.h"
#include "app/Main1.h"
#include "app/Pattern2.h"
#include "app/camera_box_writes.h"
#include "app/hourglass.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "kikuchi/camera_boxes.h"
#include "kikuchi/camera_readouts.h"
#include "platform/job_progress.h"
#include "platform/key_codes.h"

namespace qx {

namespace {

// The picture spans 120 to 7860 across, so this column starts 180 to its right.
constexpr int kColumn = 8040;  // left edge of the controls beside the picture
// 10800: a left pair takes 1800 for its label and 840 for its box, ending at kColumn+2640, 120
// short of this column.
constexpr int kRight = kColumn + 2760;  // the second column of label and box
// One row of label and box: a 300-high box plus a 60 gap.
constexpr int kRow = 360;
// The band captions of a six-line run ("Phi=", "Theta=", "Width=", "  Angle=")
// are the widest texts beside the picture.
constexpr int kCaptionWidth = 9300;
// 8040 + 9300 + 120 = 17460, giving the right edge the same 120 margin the picture has on the
// left.
constexpr int kFormWidth = kColumn + kCaptionWidth + 120;

// A progress bar that follows a scan: the platform repaints at once, so
// the engines call this only a few hundred times per run.
template <class Bar>
auto progressOn(Bar& bar) {
    // The bar is captured by reference, so it must outlive the run it is handed to. Min and max
    // are set only when they differ, so calls with the same max only move the value; value 40 of
    // max 200 gives range 0 to 200 with value 40.
    return [&bar](auto value, auto max) {
        if (bar.min() != 0) bar.setMin(0);
        if (bar.max() != static_cast<double>(max)) bar.setMax(static_cast<double>(max));
        bar.setValue(static_cast<double>(value));
    };
}

}  // namespace

// Only the caption and size are set here; the controls are made in createControls.
PATTERN3::PATTERN3(Workbench& w) : Form(w.dialogs, "KIKUCHI PATTERN ANALYSIS", kFormWidth, 10500), wb(w) {}

void PATTERN3::createControls() {
    // 512 x 512 pixels inside the 2-pixel border.
    make(Picture1, {120, 120, 7740, 7740});
    // The cursor is a cross over the picture.
    Picture1->setBackColor(kWhite);
    Picture1->setPointer(ui::Pointer::Cross);
    // All three mouse handlers get button, shift and position, in the 0 to 511 scale that
    // Form_Load sets.
    Picture1->onMouseDown = [this](int b, int s, double x, double y) { Picture1_MouseDown(b, s, x, y); };
    Picture1->onMouseMove = [this](int b, int s, double x, double y) { Picture1_MouseMove(b, s, x, y); };
    Picture1->onMouseUp = [this](int b, int s, double x, double y) { Picture1_MouseUp(b, s, x, y); };

    // Label6 gets no caption here; it spans the full caption width at the top of the column.
    make(Label6, {kColumn, 120, kCaptionWidth, 255});

    // Commands.
    make(Command5, {kColumn, 420, 1740, 360}).setCaption("CRYSTAL SELECT");
    // The six commands share row 420; each starts 60 after the one before it ends (for example
    // CALC at kColumn+1800, after the 1740-wide CRYSTAL SELECT).
    make(Command1, {kColumn + 1800, 420, 900, 360}).setCaption("CALC");
    make(Command2, {kColumn + 2760, 420, 840, 360}).setCaption("Clear");
    make(Command3, {kColumn + 3660, 420, 900, 360}).setCaption("Redraw");
    make(Command6, {kColumn + 4620, 420, 780, 360}).setCaption("Grid");
    make(Command4, {kColumn + 5460, 420, 1380, 360}).setCaption("CORRECTOR");

    // Camera geometry: degrees on the left, millimetres on the right.
    auto leftPair = [&](ui::Ctl<ui::Label>& label, const char* caption, ui::Ctl<ui::TextBox>& box, int top) {
        // The label sits 30 lower than the 300-high box so that their texts line up; it is
        // right-aligned against the box.
        make(label, {kColumn, top + 30, 1800, 255}).setCaption(caption);
        label->setAlignment(ui::Align::Right);
        make(box, {kColumn + 1800, top, 840, 300});
    };
    auto rightPair = [&](ui::Ctl<ui::Label>& label, const char* caption, ui::Ctl<ui::TextBox>& box, int top) {
        // The right pair is wider: a 2340 label for the millimetre captions and a 960 box.
        make(label, {kRight, top + 30, 2340, 255}).setCaption(caption);
        label->setAlignment(ui::Align::Right);
        make(box, {kRight + 2340, top, 960, 300});
    };
    // The five geometry rows fall at 900, 1260, 1620, 1980 and 2340.
    int top = 900;
    leftPair(Label3, "Area (deg.)=", Text3, top);
    rightPair(Label12, "Detector Position (mm) =", Text12, top);
    top += kRow;
    leftPair(Label14, "X-shift(deg)=", Text14, top);
    rightPair(Label13, "X-shift(mm)=", Text13, top);
    top += kRow;
    leftPair(Label15, "Y-shift(deg)=", Text15, top);
    rightPair(Label18, "Y-shift(mm)=", Text16, top);
    top += kRow;
    leftPair(Label5, "Acc. Vol (kv)=", Text5, top);
    // Label10 covers the whole right pair (2340 + 960) of the voltage row, where no box stands.
    make(Label10, {kRight, top + 30, 3300, 255}).setCaption("(enter required)");
    Label10->setAlignment(ui::Align::Right);
    top += kRow;
    leftPair(Label4, "WD change (mm) =", Text4, top);
    rightPair(Label7, "Detector incline (deg)=", Text7, top);

    // Matching settings.
    top += kRow + 120;
    // After a gap of 480 the tolerance row falls at 2820.
    leftPair(Label9, "Tolerance(deg.)=", Text1, top);
    rightPair(Label2, "Nhkl=", Text2, top);
    // Label8 sits just past the Nhkl box, which ends at kRight+3300.
    make(Label8, {kRight + 3360, top + 30, 720, 255});
    top += kRow;
    make(Check1, {kColumn, top, 3000, 255}).setCaption("Omit equivalent direction");
    top += 300;
    make(Check2, {kColumn, top, 4200, 255}).setCaption("Consider band width (6 lines required)");
    top += 300;
    make(Label16, {kColumn, top + 30, 2460, 255}).setCaption("Width tolerance (%) =");
    Label16->setAlignment(ui::Align::Right);
    make(Text17, {kColumn + 2460, top, 840, 300});
    // The width tolerance label and box start hidden.
    Label16->setVisible(false);
    Text17->setVisible(false);

    // The measured bands, then the solution shown.
    top += kRow + 60;
    // Three Label1 elements, 300 apart, show the measured band captions after a run and the
    // rotation texts of a clicked solution.
    for (int i = 0; i < 3; ++i) make(Label1, i, {kColumn, top + 300 * i, kCaptionWidth, 255});

    // Adjust panel: per value its step, "+" and "-" (each followed by CALC);
    // beside them the search range, the list line adjusted and "Search".
    top += 1020;
    // Each row binds the members of one adjusted value by reference, so the loop below can lay out
    // all three the same way.
    const struct {
        ui::Ctl<ui::Label>& label;
        const char* caption;
        ui::Ctl<ui::TextBox>& step;
        ui::Ctl<ui::CommandButton>& plus;
        ui::Ctl<ui::CommandButton>& minus;
        const char* what;
    } adjust[] = {{Label19, "Area step (deg.)=", Text6, Command7, Command8, "the area"},
                  {Label20, "X-shift step (deg)=", Text8, Command11, Command12, "the X shift"},
                  {Label21, "Y-shift step (deg)=", Text9, Command13, Command14, "the Y shift"}};
    for (int i = 0; i < 3; ++i) {
        // Rows are 390 apart: the area at top, X shift at top+390 and Y shift at top+780.
        const int y = top + 390 * i;
        make(adjust[i].label, {kColumn, y + 60, 1800, 255}).setCaption(adjust[i].caption);
        adjust[i].label->setAlignment(ui::Align::Right);
        // The tooltip is built from the row's name, for example "Step of the area".
        make(adjust[i].step, {kColumn + 1800, y + 30, 840, 300}).setToolTip(std::string("Step of ") + adjust[i].what);
        make(adjust[i].plus, {kColumn + 2700, y, 480, 360}).setCaption("+");
        make(adjust[i].minus, {kColumn + 3240, y, 480, 360}).setCaption("-");
        adjust[i].plus->setToolTip(std::string("Raise ") + adjust[i].what + " by the step, then CALC");
        adjust[i].minus->setToolTip(std::string("Lower ") + adjust[i].what + " by the step, then CALC");
    }
    // The search column starts right of the "-" buttons, which end at kColumn+3720.
    const int search = kColumn + 3840;
    make(Label22, {search, top + 60, 1500, 255}).setCaption("range (steps)=");
    Label22->setAlignment(ui::Align::Right);
    make(Text10, {search + 1500, top + 30, 720, 300}).setToolTip("Search range: steps either side");
    make(Label23, {search, top + 450, 1500, 255}).setCaption("row=");
    Label23->setAlignment(ui::Align::Right);
    make(Text11, {search + 1500, top + 420, 720, 300}).setToolTip("List line to adjust");
    make(Command15, {search + 1500, top + 780, 1080, 360}).setCaption("Search");
    // Label24 is 3120 wide and 1080 high beside all three rows, and wraps the span text that
    // showSearchSpan writes.
    make(Label24, {search + 2340, top + 60, kCaptionWidth - 3840 - 2340, 1080});
    Label24->setWordWrap(true);
    // The panel stays hidden until Parameter_Adjust turns adjust mode on.
    showAdjustPanel(false);

    // Si(001) calibration.
    top += 1260;
    make(Frame1, {kColumn, top, 3000, 1380}).setCaption("Si(001)");
    // The options are placed in the frame's own coordinates.
    make(Option1, {120, 270, 1000, 255}, Frame1.get()).setCaption("<001>");
    make(Option2, {120, 570, 1000, 255}, Frame1.get()).setCaption("<112>");
    make(Option3, {120, 870, 1000, 255}, Frame1.get()).setCaption("<111>");
    make(Command9, {1500, 480, 1200, 400}, Frame1.get()).setCaption("Calc");
    // <001> starts selected; poleChoice also falls back to <001> when neither other option is set.
    Option1->setValue(true);
    // The four nudge buttons form a cross of 390 squares around the centre square at (cx+b, cy+b).
    const int cx = kColumn + 3600, cy = top + 120, b = 390;
    const ui::Twips nudge[] = {{cx + b, cy, b, b},           // 0 up
                               {cx, cy + b, b, b},           // 1 left
                               {cx + 2 * b, cy + b, b, b},   // 2 right
                               {cx + b, cy + 2 * b, b, b}};  // 3 down
    const char* nudgeTips[] = {"Move the pole up", "Move the pole left", "Move the pole right", "Move the pole down"};
    for (int i = 0; i < 4; ++i) {
        // Each copy passes its index (0 up, 1 left, 2 right, 3 down) to Command10_Click and on to
        // nudgePole.
        make(Command10, i, nudge[i]).setToolTip(nudgeTips[i]);
        Command10[i].onClick = [this, i] { Command10_Click(i); };
    }
    // The frame and nudge buttons show only in Si(001) mode.
    showSiFrame(false);

    // The list starts at 7980, just below the picture's bottom edge at 7860, and spans the form.
    make(List1, {120, 7980, kFormWidth - 240, 2040});
    // ProgressBar1 follows CALC and ProgressBar2 follows Search.
    make(ProgressBar1, {120, 10110, 7260, 240});
    make(ProgressBar2, {7620, 10110, kFormWidth - 7740, 240});
    make(CommonDialog1);

    // Handlers.
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };
    Command4->onClick = [this] { Command4_Click(); };
    Command5->onClick = [this] { Command5_Click(); };
    Command6->onClick = [this] { Command6_Click(); };
    Command7->onClick = [this] { Command7_Click(); };
    Command8->onClick = [this] { Command8_Click(); };
    Command9->onClick = [this] { Command9_Click(); };
    Command11->onClick = [this] { Command11_Click(); };
    Command12->onClick = [this] { Command12_Click(); };
    Command13->onClick = [this] { Command13_Click(); };
    Command14->onClick = [this] { Command14_Click(); };
    Command15->onClick = [this] { Command15_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
    List1->onClick = [this] { List1_Click(); };
    // Boxes read on every keystroke use Change; the millimetre boxes (Text12, Text13, Text16) use
    // KeyPress and convert only on Enter; Text2 and Text5 act on losing the focus.
    Text1->onChange = [this] { Text1_Change(); };
    Text2->onLostFocus = [this] { Text2_LostFocus(); };
    Text3->onChange = [this] { Text3_Change(); };
    Text4->onChange = [this] { Text4_Change(); };
    Text5->onLostFocus = [this] { Text5_LostFocus(); };
    Text6->onChange = [this] { Text6_Change(); };
    Text7->onChange = [this] { Text7_Change(); };
    Text8->onChange = [this] { Text8_Change(); };
    Text9->onChange = [this] { Text9_Change(); };
    Text10->onChange = [this] { Text10_Change(); };
    Text11->onChange = [this] { Text11_Change(); };
    Text12->onKeyPress = [this](int& k) { Text12_KeyPress(k); };
    Text13->onKeyPress = [this](int& k) { Text13_KeyPress(k); };
    Text14->onChange = [this] { Text14_Change(); };
    Text15->onChange = [this] { Text15_Change(); };
    Text16->onKeyPress = [this](int& k) { Text16_KeyPress(k); };

    // Menus.
    makeMenu(Image, "Image");
    // Each menu item is made under its parent and gets its handler in the same expression.
    makeMenu(ImageLoad, "LOAD", Image.get()).onClick = [this] { ImageLoad_Click(); };
    makeMenu(ImageSAve, "SAVE", Image.get()).onClick = [this] { ImageSAve_Click(); };
    makeMenu(Imageclear, "CLEAR", Image.get()).onClick = [this] { Imageclear_Click(); };
    makeMenu(Option, "Option");
    makeMenu(CorrectFile, "Correct File", Option.get()).onClick = [this] { CorrectFile_Click(); };
    makeMenu(Imatch, "Matching Method", Option.get()).onClick = [this] { Imatch_Click(); };
    makeMenu(Camera_Parameters_Set, "Camera_Parameters_Set");
    makeMenu(CP_Setting_Show, "Parameter_Adjust", Camera_Parameters_Set.get()).onClick = [this] {
        CP_Setting_Show_Click();
    };
    makeMenu(CenterPosition, "Center Position ", Camera_Parameters_Set.get()).onClick = [this] {
        CenterPosition_Click();
    };
    makeMenu(CPS_Si001, "Si(001)", Camera_Parameters_Set.get()).onClick = [this] { CPS_Si001_Click(); };
}

void PATTERN3::Form_Load() {
    // Adjust mode starts off, so a run is not an adjust run.
    AdjustOn = 0;
    // With no voltage in the model the box starts at 20.
    Text5->setText(wb.model.Acvol == 0 ? std::string("20") : numericText(wb.model.Acvol));
    Text1->setText("2.0");
    Text2->setText("50");
    Text17->setText("25");
    // Nhkl3 starts at 50, the same value Text2 shows.
    Nhkl3 = 50;
    // The triplet tables start empty until Hkl3make builds them.
    setTriplets(TripletTables{});
    Text14->setText(numericText(wb.camera.XShiftDeg));
    Text15->setText(numericText(wb.camera.YShiftDeg));
    Text3->setText(numericText(wb.camera.AcqAngle));
    Picture1->clear();
    Picture1->scale(0, 511, 511, 0);
    // Tables are built only when the crystal has reflections.
    if (wb.model.Nref > 0) Hkl3make();
    // The line defaults depend on whether band widths are considered.
    loadLineDefaults(lines, Check2->value() == 1);
    // A correction file chosen before is kept; only an empty name takes the default.
    if (CorrFile.empty()) CorrFile = kDefaultCorrectionFile;
    MatchMode = 0;
    SiMode = 0;
}

// ---- Analysis run ------------------------------------------------------------------

AnalysisRunInput PATTERN3::runInput() {
    AnalysisRunInput in;
    // Each run reads the camera from the workbench, so edits made in other windows count.
    in.Nref = wb.model.Nref;
    const CameraValues& c = wb.camera;
    in.camera = {c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    // The band-width check sets both the run's mode and the matcher's considerWidth.
    in.bandWidthMode = Check2->value() == 1;
    in.settings.Tolerance = Tolerance;
    in.settings.omitEquivalent = Check1->value() == 1;
    in.settings.considerWidth = in.bandWidthMode;
    // With band widths the box is read strictly under its label's caption; without them only its
    // leading number is taken, so its text cannot stop a run that ignores widths.
    in.settings.widthTolerance =
        in.bandWidthMode ? boxNumber(Text17->text(), Label16->caption()) : leadingNumber(Text17->text());
    in.settings.MatchMode = MatchMode;
    in.settings.AdjustOn = AdjustOn;
    in.settings.AdjustNo = AdjustNo;
    in.Nhkl3new = Nhkl3new;
    return in;
}

void PATTERN3::showRun(const AnalysisRunResult& r) {
    // A run that did not take place leaves the captions and the list as they were.
    if (!r.ran) return;
    measured = r.measured;
    for (int k = 0; k < 3; ++k) Label1[k].setCaption(measured.captions[static_cast<std::size_t>(k)]);
    List1->clear();
    // The list is tagged with the tables' build, so List1_Click can tell when the tables were
    // rebuilt afterwards.
    listBuild_ = tablesBuild_;
    listMade_ = true;
    // An adjust run lists its one line; the rows it may adjust stay those of the whole list.
    if (AdjustOn != 1) listedCount_ = store.Nsol;
    for (const SolutionLine& line : r.match.lines) {
        List1->addItem(line.text);
        // Only lines with a colour other than black get one set.
        if (line.color != kBlack) List1->setItemColor(List1->listCount() - 1, line.color);
    }
}

void PATTERN3::Command1_Click() {  // "CALC"
    // Fewer than three reflections cannot make a triplet, so CALC does nothing.
    if (wb.model.Nref < 3) return;
    requireCurrentTables();
    if (AdjustOn == 1) requireAdjustRow();
    // All three boxes are read before any camera value is stored.
    const double A = boxNumber(Text3->text(), Label3->caption());
    const double Xs = boxNumber(Text14->text(), Label14->caption());
    const double Ys = boxNumber(Text15->text(), Label15->caption());
    // Tolerance follows this box on every keystroke; a run takes it only when it is one number.
    boxNumber(Text1->text(), Label9->caption());
    wb.camera.AcqAngle = A;
    wb.camera.XShiftDeg = Xs;
    wb.camera.YShiftDeg = Ys;
    // The hourglass shows for the rest of the run.
    const Hourglass busy(*this);
    // The run's progress goes to ProgressBar1.
    showRun(runAnalysis(runInput(), lines, wb.model, triplets, store, progressOn(*ProgressBar1)));
}

void PATTERN3::Command15_Click() {  // "Search"
    // As in CALC, fewer than three reflections leave Search with nothing to do.
    if (wb.model.Nref < 3) return;
    requireCurrentTables();
    // A search always adjusts one list line, so the row is checked even outside adjust mode.
    requireAdjustRow();
    // The values in force follow these boxes; a search takes them only when each is one number.
    boxNumber(Text3->text(), Label3->caption());
    boxNumber(Text14->text(), Label14->caption());
    boxNumber(Text15->text(), Label15->caption());
    boxNumber(Text1->text(), Label9->caption());
    boxNumber(Text6->text(), Label19->caption());
    boxNumber(Text8->text(), Label20->caption());
    boxNumber(Text9->text(), Label21->caption());
    boxNumber(Text10->text(), Label22->caption());
    // The search takes the run's input plus the range and the three steps.
    SearchInput in;
    in.run = runInput();
    in.SearchN = SearchN;
    in.AreaStep = AreaStep;
    in.XStep = XStep;
    in.YStep = YStep;
    const Hourglass busy(*this);
    // The search takes up to seconds: it runs off the window thread on its
    // own copies, since a window event served meanwhile may run a handler
    // that edits the lines, the crystal or the tables.  A window closed
    // meanwhile takes nothing back.
    const LineTable searchLines = lines;
    const CrystalModel model = wb.model;
    const TripletTables tables = triplets;
    const auto build = tablesBuild_;
    SolutionStore searched = store;
    ui::JobProgress shown;
    SearchResult r;
    // The job reports into shown; the bar getter returns null once the window is unloaded, so
    // progress is not drawn on a closed window.
    ui::runShowingProgress(
        [&] {
            r = searchPatternCentre(in, searchLines, model, tables, searched, [&shown](int value, int max) {
                shown.setRange(0, max);
                shown.setValue(value);
            });
        },
        shown, [this]() -> ui::ProgressBar* { return isLoaded() ? ProgressBar2.get() : nullptr; },
        {std::chrono::milliseconds(300), false});
    // A window closed during the search keeps none of the results.
    if (!isLoaded()) return;
    shown.showOn(*ProgressBar2);
    // The store the search filled replaces the window's own.
    store = std::move(searched);
    BestResidual = r.BestResidual;
    wb.camera.AcqAngle = r.camera.AcqAngle;
    wb.camera.XShiftDeg = r.camera.XShiftDeg;
    wb.camera.YShiftDeg = r.camera.YShiftDeg;
    // Each setText runs its box's Change handler, which refreshes the millimetre read-outs and the
    // camera-parameters boxes.
    writeCameraBoxes();
    showRun(r.finalRun);
    // showRun tags the list with the current tables' build, which an event during the search may
    // have changed; this puts back the build that was searched.
    listBuild_ = build;  // the list names the planes of the tables searched
}

void PATTERN3::writeCameraBoxes() {
    // Each setText runs the box's Change handler, so the values are read back into the camera and
    // their read-outs follow.
    Text3->setText(numericText(wb.camera.AcqAngle));
    Text14->setText(numericText(wb.camera.XShiftDeg));
    Text15->setText(numericText(wb.camera.YShiftDeg));
}

void PATTERN3::Command5_Click() {  // "CRYSTAL SELECT"
    // The crystal selected in Main1 needs new triplets, so Hkl3make follows.
    wb.Main1().CRYSTAL_SELECT();
    Hkl3make();
}

void PATTERN3::Imatch_Click() {  // "Matching Method"
    const std::string answer = inputBox(matchMethodPrompt(MatchMode), kMatchMethodTitle);
    // An answer that names no method leaves MatchMode unchanged.
    if (const auto mode = matchMethodAnswer(answer)) MatchMode = *mode;
}

// Tolerance follows every keystroke.
void PATTERN3::Text1_Change() { Tolerance = leadingReal(Text1->text(), Label9->caption()); }
void PATTERN3::rangeBoxChanged(ui::TextBox& box, std::string& accepted, int lowest, int highest,
                               const std::string& rule, Int16& value) {
    // The number is rounded half to even before the range check: "2.5" gives 2, "3.5" gives 4.
    const double n = halfEven(leadingNumber(box.text()));
    if (n < lowest || n > highest) {
        const std::string text = box.text();
        box.setText(accepted);  // its own Change handler takes the previous value again
        // The box is restored before the throw, so the value and the accepted text stay a pair.
        throw LimitError(rule + ": \"" + text + "\" is outside, so it stays" + numericText(value) + ".");
    }
    // The value is within the range, so the Int16 conversion keeps it.
    value = Int16(n);
    // The text just accepted becomes the text a later refused entry goes back to.
    accepted = box.text();
}

void PATTERN3::Text10_Change() {  // search range of the adjust panel
    rangeBoxChanged(*Text10, searchRangeText_, 0, kMaxSearchRange,
                    "The search range takes 0 to " + std::to_string(kMaxSearchRange) +
                        " steps either side (a wider one takes too long: use larger steps)",
                    SearchN);
    // The span label is refreshed with the new SearchN.
    showSearchSpan();
}
void PATTERN3::Text11_Change() {  // adjust row of the adjust panel
    // An emptied box reads 0 while it is retyped; a run refuses it.
    rangeBoxChanged(*Text11, adjustRowText_, 0, kMaxSolutions,
                    "The adjust row takes a line of the list, 1 to " + std::to_string(kMaxSolutions), AdjustNo);
}

// ---- Solution display ----------------------------------------------------------------

void PATTERN3::List1_Click() {
    // Only a click on a solution line, not the count line or past it, requires current tables.
    if (List1->listIndex() + 1 <= store.Nsol && List1->listIndex() >= 0) requireCurrentTables();
    // If the tables were rebuilt after the list was made, its lines would name the wrong planes.
    if (listBuild_ != tablesBuild_ && List1->listIndex() + 1 <= store.Nsol) {
        msgBox("The candidate triplets were built anew (another crystal or Nhkl) after this list was made, so "
               "its lines no longer name their planes. Press CALC to list the solutions again.");
        return;
    }
    const CameraValues& c = wb.camera;
    const KikuchiCamera camera{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    // The count line and anything past it show nothing.
    const auto view = solutionView(List1->listIndex() + 1, store, triplets, measured.bands, camera, wb.model);
    if (!view) return;
    for (int k = 0; k < 3; ++k) Label1[k].setCaption(view->rotationTexts[static_cast<std::size_t>(k)]);
    // The solution's rotation angle is kept in the workbench view for the other windows.
    wb.view.Rangle = view->Rangle;

    Pattern2& kp = wb.Pattern2();
    // Pattern2 is shown first and then its boxes are filled with the solution's area, shifts and
    // direction.
    kp.show();
    kp.Text1->setText(view->areaText);
    kp.Text14->setText(view->xShiftText);
    kp.Text15->setText(view->yShiftText);
    kp.Text3->setText(view->uText);
    kp.Text4->setText(view->vText);
    kp.Text5->setText(view->wText);
    // The measured image is copied to Pattern2 only when its Fnameofimage is "ON".
    if (kp.Fnameofimage == "ON") kp.Picture1->setPicture(Picture1->persistentImage());
    // The simulated pattern is drawn before the plane edges, which are drawn over it.
    kp.Command8_Click();  // the simulated pattern
    for (const Hkl& g : view->planes) {
        // Each plane is drawn as g and as -g: for (1,1,0) the edges of (1,1,0) and (-1,-1,0).
        for (const int sign : {1, -1}) {
            wb.view.Hdisp = Int16(sign * g.h);
            wb.view.Kdisp = Int16(sign * g.k);
            wb.view.Ldisp = Int16(sign * g.l);
            // Enter in the plane boxes draws the red edge of Hdisp Kdisp Ldisp.
            int enter = ui::key::kEnter;
            // enter is a variable because the handler takes the key by reference.
            kp.Text13_KeyPress(enter);
        }
    }
}

// ---- Camera geometry ------------------------------------------------------------------

void PATTERN3::Text3_Change() {  // "Area (deg.)="
    // The read-out below reads the camera's acquisition angle after this call.
    acqAngleBoxChanged(wb, *Text3, Label3->caption());
    // A read-out without a value (no detector width) stays as it was.
    if (wb.camera.AcqAngle > 0)
        if (const auto L = DetDistance(wb.camera.AcqAngle, wb.camera.DetArea); L && std::isfinite(*L))
            Text12->setText(decimalsText(*L, 2));
    // The camera-parameters window shows the same text.
    wb.CameraParameters().Text1->setText(Text3->text());
}

namespace {
// The millimetre read-out of a shift, or nothing when the camera gives none.
std::optional<std::string> shiftReadout(double shiftDeg, const CameraValues& c, int decimals) {
    // A LimitError from the conversion turns into no read-out, so the millimetre box keeps its
    // text.
    try {
        return shiftMmText(shiftDeg, c.AcqAngle, c.DetArea, decimals);
    } catch (const LimitError&) {
        return std::nullopt;
    }
}
}  // namespace

void PATTERN3::Text14_Change() {  // "X-shift(deg)="
    wb.camera.XShiftDeg = leadingReal(Text14->text(), Label14->caption());
    // The X read-out takes 3 decimals, the Y one below 2.
    if (const auto mm = shiftReadout(wb.camera.XShiftDeg, wb.camera, 3)) Text13->setText(*mm);
    // The camera-parameters window's X-shift box follows this one.
    wb.CameraParameters().Text2->setText(Text14->text());
}

void PATTERN3::Text15_Change() {  // "Y-shift(deg)="
    wb.camera.YShiftDeg = leadingReal(Text15->text(), Label15->caption());
    if (const auto mm = shiftReadout(wb.camera.YShiftDeg, wb.camera, 2)) Text16->setText(*mm);
    wb.CameraParameters().Text3->setText(Text15->text());
}

void PATTERN3::distanceEntered() {
    const double D = wb.camera.DetArea;
    // The new angle is worked out from the distance in millimetres and the detector area.
    const std::string angle = angleFromDistanceText(leadingNumber(Text12->text()), D);
    // The shifts must convert at that angle too before any box changes.
    shiftDegText(leadingNumber(Text13->text()), leadingNumber(angle), D);
    shiftDegText(leadingNumber(Text16->text()), leadingNumber(angle), D);
    // Text3 is set first: its Change handler updates the acquisition angle that the two shift
    // conversions below read.
    Text3->setText(angle);
    xShiftMmEntered();
    yShiftMmEntered();
}
void PATTERN3::xShiftMmEntered() {
    Text14->setText(shiftDegText(leadingNumber(Text13->text()), wb.camera.AcqAngle, wb.camera.DetArea));
}
void PATTERN3::yShiftMmEntered() {
    Text15->setText(shiftDegText(leadingNumber(Text16->text()), wb.camera.AcqAngle, wb.camera.DetArea));
}

void PATTERN3::Text12_KeyPress(int& keyAscii) {  // "Detector Position (mm) ="
    if (keyAscii != ui::key::kEnter) return;
    // Setting the key to 0 cancels the Enter, so the box only converts.
    keyAscii = 0;
    distanceEntered();
}
void PATTERN3::Text13_KeyPress(int& keyAscii) {  // "X-shift(mm)="
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    xShiftMmEntered();
}
void PATTERN3::Text16_KeyPress(int& keyAscii) {  // "Y-shift(mm)="
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    yShiftMmEntered();
}

void PATTERN3::Text4_Change() {  // "WD change (mm) ="
    // Both boxes are read on either change, since the result needs both.
    const Real wd = leadingReal(Text4->text(), Label4->caption());
    const Real incline = leadingReal(Text7->text(), Label7->caption());
    WDChange = wd;
    Incline = incline;
    // The change starts from the stored camera, not from unsaved edits.
    const CameraRecord stored = readCameraFile(wb.path(wb.camera.CameraFile));
    const WorkingDistanceTexts t =
        workingDistanceTexts(stored.AcqAngle, stored.YShiftDeg, stored.DetArea, WDChange, Incline);
    // The stored record replaces the camera in force, dropping unsaved edits.
    wb.camera.setRecord(stored);
    // These boxes react only to Enter, so distanceEntered converts them to degrees explicitly.
    Text12->setText(t.distanceMm);
    Text16->setText(t.yShiftMm);
    distanceEntered();
}
// The incline goes through the same recomputation as the working-distance change.
void PATTERN3::Text7_Change() { Text4_Change(); }  // "Detector incline (deg)="

void PATTERN3::Text5_LostFocus() {
    // Pattern2's voltage box is handed over through a callback, fetched only when
    // voltageBoxLostFocus calls it.
    voltageBoxLostFocus(wb, *Text5, Label5->caption(), [this]() -> ui::TextBox& { return *wb.Pattern2().Text21; });
}

// ---- Adjust panel ----------------------------------------------------------------------

void PATTERN3::showAdjustPanel(bool on) {
    // The 18 controls of the adjust panel show and hide together.
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             Label19.get(), Label20.get(), Label21.get(), Label22.get(), Label23.get(), Label24.get(), Text6.get(),
             Text8.get(), Text9.get(), Text10.get(), Text11.get(), Command7.get(), Command8.get(), Command11.get(),
             Command12.get(), Command13.get(), Command14.get(), Command15.get()})
        c->setVisible(on);
}

void PATTERN3::CP_Setting_Show_Click() {  // "Parameter_Adjust"
    // A second click turns adjust mode off and hides the panel.
    if (AdjustOn == 1) {
        AdjustOn = 0;
        showAdjustPanel(false);
        return;
    }
    AdjustOn = 1;
    showAdjustPanel(true);
    // The fields are set before the boxes, so the Change handlers that the setText calls run see
    // these values when they refresh the span.
    AreaStep = 0.1;
    XStep = 0.1;
    YStep = 0.1;
    AdjustNo = 1;
    SearchN = 2;
    Text6->setText(numericText(AreaStep));
    Text8->setText(numericText(XStep));
    Text9->setText(numericText(YStep));
    Text10->setText(numericText(SearchN));
    Text11->setText(numericText(AdjustNo));
}

void PATTERN3::Text6_Change() {
    const double step = leadingNumber(Text6->text());
    // The step is checked against the box before it is taken.
    boxReal(step, Text6->text(), Label19->caption());  // a step past 32 bits cannot be added to the area
    AreaStep = step;
    showSearchSpan();
}
void PATTERN3::Text8_Change() {
    const double step = leadingNumber(Text8->text());
    boxReal(step, Text8->text(), Label20->caption());
    XStep = step;
    showSearchSpan();
}
void PATTERN3::Text9_Change() {
    // The Y step is read with leadingReal, like the other camera boxes.
    YStep = leadingReal(Text9->text(), Label21->caption());
    showSearchSpan();
}

void PATTERN3::showSearchSpan() {
    // The label shows how far the search reaches with the range and the three steps.
    Label24->setCaption(searchSpanText(SearchN, AreaStep, XStep, YStep));
}

void PATTERN3::Command7_Click() {
    // The step box is checked before the camera value moves.
    requireAdjustStep(*Text6, Label19->caption().c_str());
    // The sum is checked under the step's caption: area 20 with step 0.1 becomes 20.1.
    wb.camera.AcqAngle = boxReal(static_cast<double>(wb.camera.AcqAngle) + AreaStep, Text6->text(), Label19->caption());
    // The box shows the new value, and CALC then lists with it.
    Text3->setText(numericText(wb.camera.AcqAngle));
    Command1_Click();
}
void PATTERN3::Command8_Click() {
    requireAdjustStep(*Text6, Label19->caption().c_str());
    wb.camera.AcqAngle = boxReal(static_cast<double>(wb.camera.AcqAngle) - AreaStep, Text6->text(), Label19->caption());
    Text3->setText(numericText(wb.camera.AcqAngle));
    Command1_Click();
}
void PATTERN3::Command11_Click() {
    requireAdjustStep(*Text8, Label20->caption().c_str());
    // As for the area, with the X shift and its step.
    wb.camera.XShiftDeg = boxReal(static_cast<double>(wb.camera.XShiftDeg) + XStep, Text8->text(), Label20->caption());
    Text14->setText(numericText(wb.camera.XShiftDeg));
    Command1_Click();
}
void PATTERN3::Command12_Click() {
    requireAdjustStep(*Text8, Label20->caption().c_str());
    wb.camera.XShiftDeg = boxReal(static_cast<double>(wb.camera.XShiftDeg) - XStep, Text8->text(), Label20->caption());
    Text14->setText(numericText(wb.camera.XShiftDeg));
    Command1_Click();
}
void PATTERN3::Command13_Click() {
    requireAdjustStep(*Text9, Label21->caption().c_str());
    // As for the area, with the Y shift and its step.
    wb.camera.YShiftDeg = boxReal(static_cast<double>(wb.camera.YShiftDeg) + YStep, Text9->text(), Label21->caption());
    Text15->setText(numericText(wb.camera.YShiftDeg));
    Command1_Click();
}
void PATTERN3::Command14_Click() {
    requireAdjustStep(*Text9, Label21->caption().c_str());
    wb.camera.YShiftDeg = boxReal(static_cast<double>(wb.camera.YShiftDeg) - YStep, Text9->text(), Label21->caption());
    Text15->setText(numericText(wb.camera.YShiftDeg));
    Command1_Click();
}

// ---- Centre position and Si(001) ----------------------------------------------------------

void PATTERN3::CenterPosition_Click() {  // "Center Position "
    // Centre mode toggles and turns Si(001) mode off, so only one of the two is on at a time.
    SiMode = 0;
    CenterMode = CenterMode == 0 ? 1 : 0;
}

void PATTERN3::showSiFrame(bool on) {
    Frame1->setVisible(on);
    for (int i = 0; i < 4; ++i) Command10[i].setVisible(on);
}

void PATTERN3::CPS_Si001_Click() {  // "Si(001)"
    CenterMode = 0;
    // Si(001) mode toggles and turns centre mode off; the frame shows only while it is on.
    const bool on = SiMode == 0;
    showSiFrame(on);
    SiMode = on ? 1 : 0;
}

PoleChoice PATTERN3::poleChoice() {
    // <112> is checked first, then <111>; otherwise <001>.
    if (Option2->value()) return PoleChoice::Pole112;
    if (Option3->value()) return PoleChoice::Pole111;
    return PoleChoice::Pole001;
}

void PATTERN3::Command10_Click(int index) {
    // The nudge buttons act only in Si(001) mode.
    if (SiMode != 1) return;
    nudgePole(poles, poleChoice(), index);
    // The poles are redrawn after every nudge.
    drawPoles(poles, *Picture1);
}

void PATTERN3::Command9_Click() {  // "Calc" of the Si(001) frame
    // The calibration works from the poles as nudged and the camera's SubNormal.
    const SiCalibrationResult r = siCalibration(siCalibrationInput(poles, wb.camera.SubNormal));
    PCx = r.PCx;
    PCy = r.PCy;
    Lpix = r.Lpix;
    // The camera values are stored before the boxes, whose Change handlers then read them back
    // with their read-outs.
    wb.camera.AcqAngle = r.AcqAngle;
    wb.camera.XShiftDeg = r.XShiftDeg;
    wb.camera.YShiftDeg = r.YShiftDeg;
    Text3->setText(r.areaText);
    Text14->setText(r.xShiftText);
    Text15->setText(r.yShiftText);
}

}  // namespace qx

/*
 * Runs the zone-axis map window. The range boxes, the options and the check boxes each call Calc.
 * Calc gathers a ZoneAxisMapInput from the workbench's pattern view and camera and from the
 * controls, draws the map in one batch, and fills the six reference rows and the typed direction's
 * angles. Typing a direction redraws through TypedDirection_Change, which keeps NoClear at 1 only
 * for that call. PLOT draws a ring at the angles in Text7 and Text8, and the zoom buttons step
 * MapScale before redrawing.
 */
#include "app/Zaxis.h"

#include <algorithm>

#include "app/Pattern2.h"
#include "app/pattern_window_steps.h"
#include "app/workbench.h"
#include "crystal/number_text.h"
#include "platform/key_codes.h"

namespace qx {

namespace {
// Left edges of the three table columns shared by the labels and boxes below.
constexpr int kColumn1 = 6600;  // [uvw], the range labels, the options
constexpr int kColumn2 = 7980;  // phi
constexpr int kColumn3 = 8700;  // Theta
}  // namespace

Zaxis::Zaxis(Workbench& w) : Form(w.dialogs, "Zone Axis", 10200, 6600), wb(w) {}

void Zaxis::createControls() {
    make(Picture1, {120, 120, 6360, 6360});

    // Index ranges; "1" stands in them before their handlers are wired.
    struct Range {
        ui::Ctl<ui::Label>& label;
        const char* caption;
        ui::Ctl<ui::TextBox>& box;
    };
    // Rows step by 345, so the U, V and W boxes stand at tops 120, 465 and 810.
    const Range ranges[] = {{Label1, "U Max=", Text1}, {Label2, "V Max=", Text2}, {Label3, "W Max=", Text3}};
    int top = 120;
    for (const Range& r : ranges) {
        make(r.label, {kColumn1, top + 30, 900, 255}).setCaption(r.caption);
        make(r.box, {kColumn1 + 960, top, 600, 285}).setText("1");
        r.box->onChange = [this] { Calc(); };
        top += 345;
    }

    make(Option1, {kColumn1, 1200, 2700, 255}).setCaption("Detector normal");
    make(Option2, {kColumn1, 1470, 2700, 255}).setCaption("Substrate normal");
    Option1->setValue(true);
    Option1->onClick = [this] { Calc(); };
    Option2->onClick = [this] { Calc(); };
    make(Check1, {kColumn1, 1830, 3480, 255}).setCaption("Draw the southern semisphere");
    make(Check2, {kColumn1, 2100, 3480, 255}).setCaption("Theta as latitude");
    make(Check3, {kColumn1, 2370, 3480, 255}).setCaption("Show [uvw] on Kikuchi pattern");
    Check1->onClick = [this] { Calc(); };
    Check2->onClick = [this] { Calc(); };
    Check3->onClick = [this] { Calc(); };

    // The reference table.
    make(Label4, {kColumn1, 2820, 1300, 255}).setCaption("[uvw]");
    make(Label5, {kColumn2, 2820, 650, 255}).setCaption("phi");
    make(Label6, {kColumn3, 2820, 650, 255}).setCaption("Theta");
    ui::Ctl<ui::Label>* rows[] = {&Label7, &Label8, &Label9, &Label10, &Label11, &Label12};
    const char* names[] = {"[100]", "[010]", "[001]", "[110]", "[101]", "[011]"};
    for (int i = 0; i < 6; ++i) {
        // Rows step by 285: row 5 sits at 4545, above the typed-direction row at 4920.
        const int y = 3120 + 285 * i;
        make(*rows[i], {kColumn1, y, 1300, 255}).setCaption(names[i]);
        // Creates element i of each control array, so Label_phi[i] and Label_theta[i] line up with
        // names[i].
        make(Label_phi, i, {kColumn2, y, 650, 255});
        make(Label_theta, i, {kColumn3, y, 650, 255});
    }

    // The typed direction and its angles.
    make(Text4, {kColumn1, 4920, 420, 285});
    make(Text5, {kColumn1 + 450, 4920, 420, 285});
    make(Text6, {kColumn1 + 900, 4920, 420, 285});
    make(Text7, {kColumn2, 4920, 650, 285});
    make(Text8, {kColumn3, 4920, 650, 285});
    // All three index boxes share one handler, so any change redraws with the typed direction.
    for (ui::Ctl<ui::TextBox>* box : {&Text4, &Text5, &Text6}) (*box)->onChange = [this] { TypedDirection_Change(); };
    Text4->onKeyPress = [this](int& k) { Text4_KeyPress(k); };
    Text5->onKeyPress = [this](int& k) { Text5_KeyPress(k); };
    Text6->onKeyPress = [this](int& k) { Text6_KeyPress(k); };

    make(Command1, {kColumn1, 5400, 1300, 375}).setCaption("PLOT");
    make(Command2, {kColumn1, 5940, 1300, 375}).setCaption("Zoom Up");
    make(Command3, {kColumn2, 5940, 1370, 375}).setCaption("Zoom Dwn");
    Command1->onClick = [this] { Command1_Click(); };
    Command2->onClick = [this] { Command2_Click(); };
    Command3->onClick = [this] { Command3_Click(); };

    makeMenu(SaveMap, "SAVE MAP").onClick = [this] { SaveMap_Click(); };
    make(CommonDialog1);
}

void Zaxis::Form_Load() {
    // Each load restarts at scale 1.3 and with clearing on, so zoom steps from an earlier showing
    // do not carry over.
    MapScale = 1.3;
    NoClear = 0;
}

namespace {
// The size of labels printed on `pic` at `points`.
MapLabelMetrics labelMetricsOn(const ui::PictureBox& pic, double points) {
    const auto width = [&](const std::string& text) { return pic.printedSize(text, points).width(); };
    MapLabelMetrics m;
    m.pixelsAcross = pic.pixelWidth();
    m.pixelsDown = pic.pixelHeight();
    m.lineHeight = pic.printedSize("0", points).height();
    // Uses the widest of the ten digits, so a label of n digits fits in n times digitWidth.
    for (char digit = '0'; digit <= '9'; ++digit) m.digitWidth = std::max(m.digitWidth, width(std::string(1, digit)));
    m.blankWidth = width(" ");
    m.minusWidth = width("-");
    m.bracketWidth = std::max(width("["), width("]"));
    return m;
}
}  // namespace

ZoneAxisMapInput Zaxis::mapInput() {
    ZoneAxisMapInput in;
    const PatternView& v = wb.view;
    in.pole = {v.U, v.V, v.W, v.H0, v.K0, v.L0, v.Rangle};
    in.SubNormal = wb.camera.SubNormal;
    in.AcqAngle = wb.camera.AcqAngle;
    in.XShiftDeg = wb.camera.XShiftDeg;
    in.YShiftDeg = wb.camera.YShiftDeg;
    // A range past the map's limit (or past 16 bits) is refused by name.
    const auto range = [](const ui::TextBox& box, const char* caption) {
        const auto refuse = [&] {
            return LimitError("\"" + std::string(caption) + "\" holds \"" + box.text() +
                              "\": U Max, V Max and W Max may be at most " + std::to_string(kMaxMapRange));
        };
        Int16 r;
        try {
            r = MapRange(box.text());
        } catch (const LimitError&) {
            throw refuse();
        }
        if (r > kMaxMapRange) throw refuse();
        return r;
    };
    in.umax = range(*Text1, "U Max=");
    in.vmax = range(*Text2, "V Max=");
    in.wmax = range(*Text3, "W Max=");
    in.substrate = Option2->value();
    // Only the value 1 counts as ticked.
    in.southern = Check1->value() == 1;
    in.latitude = Check2->value() == 1;
    in.overlay = Check3->value() == 1;
    in.MapScale = MapScale;
    // NoClear is non-zero only while TypedDirection_Change runs Calc.
    in.noClear = NoClear != 0;
    in.typedU = leadingNumber(Text4->text());
    in.typedV = leadingNumber(Text5->text());
    in.typedW = leadingNumber(Text6->text());
    in.labels = labelMetrics();
    if (in.overlay) {
        // The labels go onto the Kikuchi picture in the scale and font its last redraw left.
        const ui::PictureBox& kikuchi = *wb.Pattern2().Picture1;
        in.kikuchiLabels = labelMetricsOn(kikuchi, kikuchi.fontSize());
        // Takes the Kikuchi picture's current scale corners, so the overlaid labels land in that
        // picture's coordinates.
        in.kikuchiScale = {kikuchi.scaleLeft(), kikuchi.scaleTop(), kikuchi.scaleRight(), kikuchi.scaleBottom()};
    }
    return in;
}

void Zaxis::Calc() {
    const ZoneAxisMapInput in = mapInput();
    // The overlay writes into the Kikuchi picture, loading that window hidden.
    Canvas* kikuchi = in.overlay ? static_cast<Canvas*>(&*wb.Pattern2().Picture1) : nullptr;
    // Thousands of dots and labels at the larger ranges: one painter for them all.
    const ZoneAxisMapResult r = [&] {
        const ui::PictureBox::Batch batch(*Picture1);
        return drawZoneAxisMap(in, wb.model, *Picture1, kikuchi);
    }();

    // The six result entries follow the order of the reference rows, [100] through [011].
    for (int i = 0; i < 6; ++i) {
        const MapAngleTexts& texts = r.reference[static_cast<std::size_t>(i)];
        Label_phi[i].setCaption(texts.phi);
        Label_theta[i].setCaption(texts.theta);
    }
    // Without a typed direction in the result, Text7 and Text8 keep their earlier text.
    if (r.typed) {
        Text7->setText(r.typed->phi);
        Text8->setText(r.typed->theta);
    }
}

MapLabelMetrics Zaxis::labelMetrics() { return labelMetricsOn(*Picture1, kMapFontSize); }

void Zaxis::TypedDirection_Change() {
    // Typing draws over the map, so the rings of PLOT stay.
    NoClear = 1;
    struct Reset {
        Int16& flag;
        // Runs even when Calc throws, for example on a refused range, so a failed redraw never
        // leaves later redraws drawing over the old map.
        ~Reset() { flag = 0; }
    } reset{NoClear};
    Calc();
}

void Zaxis::Text4_KeyPress(int& keyAscii) {
    // Enter steps from U to V; V steps to W; Enter in W plots. Zeroing the key keeps it out of the
    // box.
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Text5->setFocus();
}

void Zaxis::Text5_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Text6->setFocus();
}

void Zaxis::Text6_KeyPress(int& keyAscii) {
    if (keyAscii != ui::key::kEnter) return;
    keyAscii = 0;
    Command1_Click();
}

void Zaxis::Command1_Click() {  // "PLOT"
    // A box that holds no number stops PLOT before anything is drawn; the names go into the
    // message.
    const double phi = boxNumber(Text7->text(), "phi");
    const double elevation = boxNumber(Text8->text(), "Theta");
    MapPlot(phi, elevation, Check2->value() == 1, MapScale, *Picture1);
}

void Zaxis::Command2_Click() {  // "Zoom Up"
    // Zoom Up passes -0.1 and Zoom Dwn passes +0.1 to MapZoom; both redraw because the map is
    // drawn at MapScale.
    MapScale = MapZoom(MapScale, -0.1);
    Calc();
}

void Zaxis::Command3_Click() {  // "Zoom Dwn"
    MapScale = MapZoom(MapScale, 0.1);
    Calc();
}

void Zaxis::SaveMap_Click() {
    // The chosen file name is resolved through the workbench's path before the picture is saved.
    savePatternPicture(*CommonDialog1, *Picture1, [this](const std::string& name) { return wb.path(name); });
}

}  // namespace qx

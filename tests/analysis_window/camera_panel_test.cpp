// The camera panel of the analysis window: degree boxes and their
// millimetre read-outs, the millimetre boxes on Enter, the working-distance
// change, the voltage box, the adjust panel, the centre-position click and
// the Si(001) calibration, each checked against the geometry of the camera
// (L = (D / 2) / tan A, shift = L · tan angle).

#include <cmath>
#include <numbers>

#include "app/CameraParameters.h"
#include "app/MAIN_MENU.h"
#include "crystal/number_text.h"
#include "tests/analysis_window/analysis_window_fixture.h"
#include "tests/support/shown_whole.h"

namespace qx::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
double tanDeg(double a) { return std::tan(a * kDegree); }
double atanDeg(double v) { return std::atan(v) / kDegree; }
// A box value with k decimals, cut off (not rounded), as the boxes show it.
std::string cut(double v, int k) {
    const double s = std::pow(10.0, k);
    return numericText(std::floor(v * s) / s);
}

TEST_F(AnalysisWindowTest, DegreeBoxesShowMillimetresAndMirrorIntoTheCameraWindow) {
    an().show();
    const double L = 20 / tanDeg(30);  // the 40 mm detector at 30 degrees
    EXPECT_EQ(an().Text3->text(), " 30");
    EXPECT_EQ(an().Text12->text(), cut(L, 2));
    EXPECT_EQ(an().Text5->text(), "20");

    retype(*an().Text14, "5");
    EXPECT_EQ(wb->camera.XShiftDeg, Real(5));
    EXPECT_EQ(an().Text13->text(), cut(L * tanDeg(5), 3));
    retype(*an().Text15, "-4");
    EXPECT_EQ(an().Text16->text(), cut(L * tanDeg(-4), 2));
    EXPECT_EQ(wb->CameraParameters().Text2->text(), "5");
    EXPECT_EQ(wb->CameraParameters().Text3->text(), "-4");

    // An angle of 0 has no distance: the read-out stays, the mirror still gets the text.
    const std::string distance = an().Text12->text();
    retype(*an().Text3, "0");
    EXPECT_EQ(an().Text12->text(), distance);
    EXPECT_EQ(wb->CameraParameters().Text1->text(), "0");
    expectNoMessages();
}

TEST_F(AnalysisWindowTest, MillimetreBoxesSetTheDegreesOnEnter) {
    an().show();
    retype(*an().Text12, "30");
    EXPECT_EQ(wb->camera.AcqAngle, Real(30));  // nothing before Enter
    enter(*an().Text12);
    const std::string a = cut(atanDeg(20.0 / 30), 3);
    EXPECT_EQ(an().Text3->text(), a);
    // The distance is written again from the angle, with 2 decimals.
    EXPECT_EQ(an().Text12->text(), cut(20 / tanDeg(leadingNumber(a)), 2));

    const double A = leadingNumber(a);
    retype(*an().Text13, "3.5");
    enter(*an().Text13);
    EXPECT_EQ(an().Text14->text(), cut(atanDeg(2 * 3.5 * tanDeg(A) / 40), 2));
    EXPECT_EQ(an().Text13->text(), cut(20 / tanDeg(A) * tanDeg(leadingNumber(an().Text14->text())), 3));
    retype(*an().Text16, "-2");
    enter(*an().Text16);
    EXPECT_EQ(an().Text15->text(), cut(atanDeg(2 * -2 * tanDeg(A) / 40), 2));
    expectNoMessages();
}

TEST_F(AnalysisWindowTest, MillimetresWithoutADetectorWidthAreRefusedAndTheBoxesStay) {
    wb->camera.DetArea = 0;
    an().show();
    EXPECT_TRUE(dialogs.messages.empty());  // the read-outs are left empty, silently
    retype(*an().Text12, "30");
    enter(*an().Text12);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(an().Text3->text(), " 30");
    EXPECT_EQ(wb->camera.AcqAngle, Real(30));
}

TEST_F(AnalysisWindowTest, WorkingDistanceAndInclineStartFromTheStoredCamera) {
    an().show();
    retype(*an().Text3, "33");  // an edit the file does not hold
    retype(*an().Text7, "90");
    retype(*an().Text4, "5");
    expectNoMessages();
    // The bundled file: A = 35, Ys = 0, D = 40.  L + WD sin I, L tan Ys - WD cos I.
    const double L = 20 / tanDeg(35);
    const std::string distance = cut(L + 5 * std::sin(90 * kDegree), 2);
    const double A = leadingNumber(cut(atanDeg(20 / leadingNumber(distance)), 3));
    EXPECT_EQ(wb->camera.AcqAngle, Real(A));
    EXPECT_EQ(an().Text3->text(), numericText(Real(A)));
    EXPECT_EQ(an().WDChange, Real(5));
    EXPECT_EQ(an().Incline, Real(90));

    // Without the camera file the change is refused and the camera stays.
    std::filesystem::remove(docs.path("Quolix/Camera_Parameters_New"));
    dialogs.messages.clear();
    retype(*an().Text4, "7");
    EXPECT_FALSE(dialogs.messages.empty());
    EXPECT_EQ(wb->camera.AcqAngle, Real(A));
}

TEST_F(AnalysisWindowTest, TheVoltageBoxSetsTheWavelengthWhenItLosesTheFocus) {
    an().show();
    retype(*an().Text5, "30");
    EXPECT_EQ(wb->model.Acvol, Real(0));
    an().Text1->setFocus();
    EXPECT_EQ(wb->model.Acvol, Real(30));
    EXPECT_EQ(wb->Pattern2().Text21->text(), "30");
    EXPECT_NEAR(wb->model.Rambda, 0.069791, 2e-6);
    EXPECT_NEAR(wb->model.MMo, 1.05871, 5e-5);
}

TEST_F(AnalysisWindowTest, TheAdjustPanelStepsTheCameraBothWays) {
    an().show();
    EXPECT_FALSE(an().Command7->visible());
    an().CP_Setting_Show->click();
    EXPECT_EQ(int(an().AdjustOn), 1);
    for (ui::Control* c : {static_cast<ui::Control*>(an().Text6.get()), static_cast<ui::Control*>(an().Command15.get()),
                           static_cast<ui::Control*>(an().Command14.get())})
        EXPECT_TRUE(c->visible());
    EXPECT_EQ(an().Text10->text(), " 2");
    EXPECT_EQ(an().Text11->text(), " 1");

    retype(*an().Text6, "0.5");
    click(*an().Command7);
    EXPECT_EQ(wb->camera.AcqAngle, Real(30.5));
    EXPECT_EQ(an().Text3->text(), " 30.5");
    click(*an().Command8);
    click(*an().Command8);
    EXPECT_EQ(wb->camera.AcqAngle, Real(29.5));
    click(*an().Command11);
    EXPECT_EQ(wb->camera.XShiftDeg, Real(0.1));
    click(*an().Command14);
    EXPECT_EQ(wb->camera.YShiftDeg, Real(-0.1));
    EXPECT_EQ(wb->CameraParameters().Text3->text(), numericText(Real(-0.1)));

    an().CP_Setting_Show->click();
    EXPECT_EQ(int(an().AdjustOn), 0);
    EXPECT_FALSE(an().Command7->visible());
}

// Every control of the adjust panel says what it is: each step row names
// its value, its buttons the direction; the search range and the adjusted
// row have captions; and a line says what span of each value a search tries.
TEST_F(AnalysisWindowTest, TheAdjustPanelNamesItsValuesDirectionsAndTheSearchSpan) {
    an().show();
    an().CP_Setting_Show->click();
    const auto geometry = [](const ui::Control& c) { return c.widget()->geometry(); };
    // The caption stands left of its box on the same row.
    const auto besideLeft = [&](const ui::Label& label, const ui::Control& box) {
        EXPECT_TRUE(label.visible()) << label.caption();
        const QRect l = geometry(label), b = geometry(box);
        EXPECT_LE(l.right(), b.left()) << label.caption();
        EXPECT_LT(l.top(), b.bottom()) << label.caption();
        EXPECT_GT(l.bottom(), b.top()) << label.caption();
    };
    const struct Row {
        ui::Label* label;
        ui::TextBox* step;
        ui::CommandButton *plus, *minus;
        const char* value;
    } rows[] = {{&*an().Label19, &*an().Text6, &*an().Command7, &*an().Command8, "Area"},
                {&*an().Label20, &*an().Text8, &*an().Command11, &*an().Command12, "X-shift"},
                {&*an().Label21, &*an().Text9, &*an().Command13, &*an().Command14, "Y-shift"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        EXPECT_EQ(r.label->caption().rfind(r.value, 0), 0u) << r.label->caption();
        besideLeft(*r.label, *r.step);
        EXPECT_EQ(r.plus->caption(), "+");
        EXPECT_EQ(r.minus->caption(), "-");
        EXPECT_LE(geometry(*r.step).right(), geometry(*r.plus).left());
        EXPECT_LE(geometry(*r.plus).right(), geometry(*r.minus).left());
    }
    EXPECT_NE(an().Label22->caption().find("range"), std::string::npos);
    besideLeft(*an().Label22, *an().Text10);
    EXPECT_NE(an().Label23->caption().find("row"), std::string::npos);
    besideLeft(*an().Label23, *an().Text11);

    // The span follows the range and the steps as they are typed.
    EXPECT_NE(an().Label24->caption().find("area \u00b10.2, X-shift \u00b10.2, Y-shift \u00b10.2 deg."),
              std::string::npos)
        << an().Label24->caption();
    retype(*an().Text10, "10");
    retype(*an().Text8, "0.25");
    EXPECT_NE(an().Label24->caption().find("area \u00b11, X-shift \u00b12.5, Y-shift \u00b11 deg."),
              std::string::npos)
        << an().Label24->caption();
    expectEverythingShownWhole(an());

    an().CP_Setting_Show->click();
    for (const ui::Label* l : {&*an().Label19, &*an().Label22, &*an().Label24}) EXPECT_FALSE(l->visible());
}

// 1e308 pasted into a real box of the window is refused by name: the box,
// the text and the range, with the camera, the voltage and the steps as
// they were.  Each box keeps the refused text (the incline comes before
// the working distance, whose handler reads both).
TEST_F(AnalysisWindowTest, ANumberPastTheRealRangeNamesItsBox) {
    an().show();
    an().CP_Setting_Show->click();
    const struct Case {
        ui::TextBox* box;
        const char* caption;
        bool onLeaving;
    } cases[] = {{&*an().Text3, "Area (deg.)=", false},      {&*an().Text14, "X-shift(deg)=", false},
                 {&*an().Text15, "Y-shift(deg)=", false},    {&*an().Text1, "Tolerance(deg.)=", false},
                 {&*an().Text7, "Detector incline (deg)=", false}, {&*an().Text4, "WD change (mm) =", false},
                 {&*an().Text6, "Area step (deg.)=", false}, {&*an().Text9, "Y-shift step (deg)=", false},
                 {&*an().Text5, "Acc. Vol (kv)=", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        const CameraValues camera = wb->camera;
        const Real acvol = wb->model.Acvol, tolerance = an().Tolerance;
        dialogs.messages.clear();
        c.box->setFocus();
        c.box->edit()->selectAll();
        c.box->edit()->insert("1e308");
        if (c.onLeaving) an().Text3->setFocus();
        ASSERT_FALSE(dialogs.messages.empty());
        const std::string& text = dialogs.messages.back().text;
        const std::string caption(c.caption);  // named without its closing "="
        EXPECT_NE(text.find("\"" + caption.substr(0, caption.find_last_not_of("= :") + 1) + "\" holds \"1e308\""),
                  std::string::npos)
            << text;
        EXPECT_NE(text.find("from -3.4E+38 to 3.4E+38"), std::string::npos) << text;
        EXPECT_EQ(wb->camera.AcqAngle.raw(), camera.AcqAngle.raw());
        EXPECT_EQ(wb->camera.XShiftDeg.raw(), camera.XShiftDeg.raw());
        EXPECT_EQ(wb->camera.YShiftDeg.raw(), camera.YShiftDeg.raw());
        EXPECT_EQ(wb->model.Acvol.raw(), acvol.raw());
        EXPECT_EQ(an().Tolerance.raw(), tolerance.raw());
        EXPECT_EQ(an().AreaStep, 0.1);
        EXPECT_EQ(an().YStep, Real(0.1));
    }
}

TEST_F(AnalysisWindowTest, ACentreClickSetsTheShiftsOfThePoint) {
    an().show();
    an().CenterPosition->click();
    EXPECT_EQ(int(an().CenterMode), 1);
    pressPicture(255, 255);
    EXPECT_EQ(wb->camera.XShiftDeg, Real(0));
    EXPECT_EQ(wb->camera.YShiftDeg, Real(0));
    pressPicture(510, 255);
    EXPECT_NEAR(wb->camera.XShiftDeg, 30, 1e-4);
    EXPECT_EQ(wb->camera.YShiftDeg, Real(0));
    EXPECT_EQ(an().Text14->text(), "30.");  // "###.##" keeps the point
    // A red cross at the click, and no line was started.
    EXPECT_EQ(an().Picture1->point(505, 255), rgb(255, 0, 0));
    EXPECT_EQ(an().Picture1->point(510, 250), rgb(255, 0, 0));
    EXPECT_EQ(int(an().lines.LineDrag), 0);
    EXPECT_EQ(int(an().lines.LineDone[0]), 0);

    // Off again: clicks mark lines.
    an().CenterPosition->click();
    drag(100, 100, 300, 100);
    EXPECT_EQ(int(an().lines.LineDone[0]), 1);
}

// Poles of a silicon (001) pattern seen through a known camera: the <001>
// pole (the specimen normal) lies tan S above the pattern centre, the <112>
// pole tan(35.264 - S) below it, in units of the screen distance.
TEST_F(AnalysisWindowTest, TheSi001CalibrationRecoversTheCamera) {
    an().show();
    const double A = 28, Xs = 2, Ys = -3, S = 20;
    const double Lpix = 255.5 / tanDeg(A);
    const double PCx = 255.5 + Lpix * tanDeg(Xs), PCy = 255.5 + Lpix * tanDeg(Ys);
    const double p1y = PCy + Lpix * tanDeg(S), p2y = PCy - Lpix * tanDeg(35.264 - S);

    an().CPS_Si001->click();
    EXPECT_TRUE(an().Frame1->visible());
    EXPECT_TRUE(an().Command10[0].visible());
    QTest::mouseClick(an().Option1->widget(), Qt::LeftButton);
    pressPicture(std::round(PCx), std::round(p1y));
    QTest::mouseClick(an().Option2->widget(), Qt::LeftButton);
    pressPicture(std::round(PCx) + 1, std::round(p2y));
    EXPECT_EQ(an().poles.PoleAngle, Real(35.264));
    // One nudge to the left puts pole 2 half a pixel nearer the line of pole 1.
    click(an().Command10[1]);
    EXPECT_EQ(an().poles.Pole2X, Real(std::round(PCx) + 0.5));
    EXPECT_EQ(int(an().lines.LineDone[0]), 0);  // no line was marked
    click(*an().Command9);
    expectNoMessages();
    // Pixel positions carry half a pixel: a tenth of a degree at most.
    EXPECT_NEAR(wb->camera.AcqAngle, A, 0.1);
    EXPECT_NEAR(wb->camera.XShiftDeg, Xs, 0.15);
    EXPECT_NEAR(wb->camera.YShiftDeg, Ys, 0.15);
    // The boxes show two decimals, and the camera holds what they show.
    EXPECT_EQ(wb->camera.AcqAngle, Real(leadingNumber(an().Text3->text())));
    EXPECT_EQ(wb->camera.YShiftDeg, Real(leadingNumber(an().Text15->text())));
    EXPECT_EQ(an().Text15->text(), numericText(Real(std::round(wb->camera.YShiftDeg * 100) / 100)));

    // <111> replaces the second pole and its angle.
    QTest::mouseClick(an().Option3->widget(), Qt::LeftButton);
    pressPicture(300, 100);
    EXPECT_EQ(an().poles.PoleAngle, Real(54.735));
    EXPECT_EQ(an().poles.Pole2X, Real(300));
}

TEST_F(AnalysisWindowTest, PolesOnOneRowAreRefusedAndTheCameraStays) {
    an().show();
    an().CPS_Si001->click();
    pressPicture(200, 300);  // <001>
    QTest::mouseClick(an().Option2->widget(), Qt::LeftButton);
    pressPicture(260, 300);
    click(*an().Command9);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(wb->camera.AcqAngle, Real(30));
    EXPECT_EQ(an().Text3->text(), " 30");
    // The two modes exclude each other; the frame stays shown.
    an().CenterPosition->click();
    EXPECT_EQ(int(an().SiMode), 0);
    EXPECT_TRUE(an().Frame1->visible());
}

// Closing the window ends the Si(001) mode and hides its frame and the
// adjust panel; the centre mode and the correction file live with the window object.
TEST_F(AnalysisWindowTest, AReloadKeepsTheWindowsValues) {
    an().show();
    an().CPS_Si001->click();
    an().CenterPosition->click();
    an().CP_Setting_Show->click();
    an().CorrFile = "c:\\My Documents\\Quolix\\Other";
    an().unload();
    an().show();
    EXPECT_EQ(int(an().CenterMode), 1);
    EXPECT_EQ(int(an().SiMode), 0);
    EXPECT_FALSE(an().Frame1->visible());
    EXPECT_FALSE(an().Command15->visible());
    EXPECT_EQ(an().CorrFile, "c:\\My Documents\\Quolix\\Other");
    EXPECT_EQ(an().Text1->text(), "2.0");
}

TEST_F(AnalysisWindowTest, TheStartMenuAndTheCrystalWindowOpenTheAnalysis) {
    docs.write("Quolix/Camera_Parameters_New", "25,1.5,-2,36,1,15\r\n");
    wb->MAIN_MENU().Command3->click();
    EXPECT_TRUE(an().isVisible());
    EXPECT_EQ(wb->camera.AcqAngle, Real(25));
    EXPECT_EQ(wb->camera.SubNormal, Real(15));
    EXPECT_EQ(an().Text3->text(), " 25");
    EXPECT_EQ(an().Text14->text(), " 1.5");
    an().hide();
    wb->Main1().Command13->click();
    EXPECT_TRUE(an().isVisible());
    EXPECT_EQ(an().caption(), "KIKUCHI PATTERN ANALYSIS");
}

}  // namespace
}  // namespace qx::test

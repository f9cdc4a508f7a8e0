// The whole way through the window: the Kikuchi engines say where three
// bands of silicon fall on the picture for a known orientation, the user
// drags three lines onto their traces and presses CALC, and a click on the
// listed solution shows that orientation in the Kikuchi window with the red
// edges of the three bands.

#include <QImage>
#include <QTimer>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "analysis/solution_view.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"
#include "app/CameraParameters.h"
#include "kikuchi/gnomonic_window.h"
#include "tests/analysis_window/analysis_window_fixture.h"

namespace qx::test {
namespace {

constexpr double kDegree = std::numbers::pi / 180;
const std::array<double, 3> kAxis{1, 2, 5};
constexpr double kRangle = 0.3;  // radians
// Strong silicon planes whose traces cross a 30-degree picture about
// [1 2 5]; they meet at 90, 29.5 and 64.8 degrees.
const std::array<Hkl, 3> kPlanes{Hkl{2, -2, 0}, Hkl{1, 1, -1}, Hkl{3, 1, -1}};

double cubicAngle(const std::array<double, 3>& p, const std::array<double, 3>& q) {
    const double c = (p[0] * q[0] + p[1] * q[1] + p[2] * q[2]) /
                     std::sqrt((p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) * (q[0] * q[0] + q[1] * q[1] + q[2] * q[2]));
    return std::acos(std::clamp(c, -1.0, 1.0)) / kDegree;
}

double rotationGap(double a, double b) {
    const double d = std::fmod(std::fabs(a - b), 2 * std::numbers::pi);
    return std::min(d, 2 * std::numbers::pi - d);
}

struct Trace {
    double ax, ay, bx, by;  // picture units
};

// Where the engines put the trace of each plane, 0.3 gnomonic units either
// side of its foot point.
// The line of a plane's trace (asLine) or of its band edge, in picture units.
Trace markedLine(const CrystalModel& m, const KikuchiCamera& cam, Hkl g, bool asLine) {
    const GnomonicWindow w = WindowCalc(cam);
    const ZoneReference zone = makeZoneReference(m, kAxis[0], kAxis[1], kAxis[2], AzimuthRef(kAxis[0], kAxis[1], kAxis[2]));
    auto toPicture = [&w](double gx, double gy) {
        return std::array<double, 2>{(gx - w.xMin) / (w.xMax - w.xMin) * 511.0,
                                     (gy - w.yMin) / (w.yMax - w.yMin) * 511.0};
    };
    const BandSegmentResult s = BandSegment(m, g, zone, kRangle, 1, asLine, CosineClamp::Keep);
    const auto a = toPicture(s.px + 0.3 * s.uy, s.py - 0.3 * s.ux);
    const auto b = toPicture(s.px - 0.3 * s.uy, s.py + 0.3 * s.ux);
    return {a[0], a[1], b[0], b[1]};
}

std::array<Trace, 3> traces(const CrystalModel& m, const KikuchiCamera& cam, const std::array<Hkl, 3>& planes) {
    std::array<Trace, 3> out{};
    for (std::size_t k = 0; k < 3; ++k) out[k] = markedLine(m, cam, planes[k], true);
    return out;
}

// Red pixels of a picture within `reach` pixels of the segment.
int redNear(const QImage& img, const Trace& t, double reach) {
    int n = 0;
    const double dx = t.bx - t.ax, dy = t.by - t.ay, len = std::hypot(dx, dy);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != qRgb(255, 0, 0)) continue;
            const double px = x, py = 511 - y;  // picture units, y up
            const double along = ((px - t.ax) * dx + (py - t.ay) * dy) / len;
            const double across = std::fabs((px - t.ax) * dy - (py - t.ay) * dx) / len;
            if (along > -20 && along < len + 20 && across <= reach) ++n;
        }
    return n;
}

// The listed line nearest the simulated zone axis among those within half a
// degree of its rotation, and its zone-axis error; line -1 when there is none.
std::pair<int, double> simulatedLine(Workbench& wb, const KikuchiCamera& cam) {
    PATTERN3& an = wb.PATTERN3();
    int found = -1;
    double best = 1e9;
    for (int n = 1; n <= an.store.Nsol; ++n) {
        const auto v = solutionView(n, an.store, an.triplets, an.measured.bands, cam, wb.model);
        if (!v) continue;
        const double err = cubicAngle({v->U, v->V, v->W}, kAxis);
        if (rotationGap(v->Rangle, kRangle) < 0.5 * kDegree && err < best) {
            best = err;
            found = n;
        }
    }
    return {found, best};
}

TEST_F(AnalysisWindowTest, MarkedTracesGiveTheOrientationAndItsPatternShowsWithRedEdges) {
    loadCrystal("Si");
    an().show();
    const CameraValues& c = wb->camera;
    const KikuchiCamera cam{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    const std::array<Trace, 3> t = traces(wb->model, cam, kPlanes);
    for (const Trace& tr : t)
        for (double v : {tr.ax, tr.ay, tr.bx, tr.by}) ASSERT_TRUE(v > 0 && v < 511) << "a trace leaves the picture";

    for (const Trace& tr : t) drag(tr.ax, tr.ay, tr.bx, tr.by);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(int(an().lines.LineDone[i]), 1);
    click(*an().Command1);  // CALC
    expectNoMessages();

    // The measured angles are those of the planes, and the labels say so.
    EXPECT_NEAR(an().measured.bands.Angle3[0], 90.0, 0.5);
    EXPECT_NEAR(an().measured.bands.Angle3[1], 29.50, 0.5);
    EXPECT_NEAR(an().measured.bands.Angle3[2], 64.76, 0.5);
    EXPECT_EQ(an().Label1[0].caption().rfind("Phi=", 0), 0u);

    const auto list = rows();
    ASSERT_GE(list.size(), 2u);
    const int nsol = an().store.Nsol;
    EXPECT_EQ(list.back(), "    No. of solution = " + numericText(Real(nsol)));
    ASSERT_EQ(int(list.size()), nsol + 1);

    // The line that gives the simulated orientation back.
    const auto [found, best] = simulatedLine(*wb, cam);
    ASSERT_GE(found, 1) << "no listed line has the rotation of the simulation";
    EXPECT_LT(best, 0.5);

    clickRow(*an().List1, found - 1);
    expectNoMessages();
    Pattern2& kp = wb->Pattern2();
    ASSERT_TRUE(kp.isVisible());
    const std::array<double, 3> shown{leadingNumber(kp.Text3->text()), leadingNumber(kp.Text4->text()),
                                      leadingNumber(kp.Text5->text())};
    EXPECT_LT(cubicAngle(shown, kAxis), 0.5);
    EXPECT_LT(rotationGap(wb->view.Rangle, kRangle), 0.5 * kDegree);
    EXPECT_EQ(kp.Text1->text(), numericText(wb->camera.AcqAngle));
    // The labels now hold the rotations, each near the simulated one.
    for (int k = 0; k < 3; ++k)
        EXPECT_LT(rotationGap(leadingNumber(an().Label1[k].caption()) * kDegree, kRangle), 1.0 * kDegree)
            << an().Label1[k].caption();

    // Both red edges of each band lie along its marked trace, a Bragg angle either side.
    const QImage shownImage = kp.Picture1->shownImage();
    for (const Trace& tr : t) EXPECT_GT(redNear(shownImage, tr, 25), 150);
}

// A listed line names its triplet by its place in the candidate tables.
// Once the tables are built for another count (or another crystal) that
// place holds other planes: a click then says so and shows nothing, while a
// rebuild that gives the same tables keeps the list usable.
TEST_F(AnalysisWindowTest, AListFromTablesSinceRebuiltIsNotShown) {
    loadCrystal("Si");
    an().show();
    const CameraValues& c = wb->camera;
    const KikuchiCamera cam{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    for (const Trace& tr : traces(wb->model, cam, kPlanes)) drag(tr.ax, tr.ay, tr.bx, tr.by);
    click(*an().Command1);
    const int found = simulatedLine(*wb, cam).first;
    ASSERT_GE(found, 1);
    const std::string caption = an().Label1[0].caption();

    // The same count again rebuilds identical tables: the click still shows the solution.
    retype(*an().Text2, "50");
    an().Text1->setFocus();
    clickRow(*an().List1, found - 1);
    expectNoMessages();
    ASSERT_TRUE(wb->Pattern2().isVisible());
    EXPECT_LT(rotationGap(wb->view.Rangle, kRangle), 0.5 * kDegree);
    wb->Pattern2().hide();

    // Another count: the list stays on screen, but its lines are refused.
    const std::string shown = an().Label1[0].caption();
    const double rangle = wb->view.Rangle;
    an().show();
    retype(*an().Text2, "40");
    an().Text1->setFocus();
    ASSERT_EQ(an().Nhkl3, Real(40));
    ASSERT_EQ(int(rows().size()), an().store.Nsol + 1);
    clickRow(*an().List1, found - 1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("CALC"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_FALSE(wb->Pattern2().isVisible());
    EXPECT_EQ(an().Label1[0].caption(), shown);
    EXPECT_EQ(wb->view.Rangle, rangle);

    // CALC lists against the new tables, and a click shows again.
    click(*an().Command1);
    EXPECT_NE(an().Label1[0].caption(), shown);
    EXPECT_EQ(an().Label1[0].caption(), caption);
    const int again = simulatedLine(*wb, cam).first;
    ASSERT_GE(again, 1);
    clickRow(*an().List1, again - 1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_TRUE(wb->Pattern2().isVisible());
    EXPECT_LT(rotationGap(wb->view.Rangle, kRangle), 0.5 * kDegree);
}

TEST_F(AnalysisWindowTest, AClickOnTheCountLineOrAnEmptyListShowsNothing) {
    loadCrystal("Si");
    an().show();
    // Three lines that meet at no angle of the candidates: only the count line.
    drag(100, 100, 400, 100);
    drag(100, 100, 100, 400);
    drag(100, 400, 400, 100);
    retype(*an().Text1, "0.01");
    click(*an().Command1);
    ASSERT_EQ(rows(), std::vector<std::string>{"    No. of solution =  0"});
    clickRow(*an().List1, 0);
    EXPECT_FALSE(wb->Pattern2().isVisible());
    expectNoMessages();
}

// Six lines on both edges of three bands, in the band-width mode: the labels
// give each band's d-spacing and the listed solution has width columns.  The
// marks are straight, the edges slightly curved: bands off the centre, whose
// edges curve alike, keep the mean line on the trace.
TEST_F(AnalysisWindowTest, SixEdgeLinesMeasureTheBandWidths) {
    const std::array<Hkl, 3> planes{Hkl{2, -2, 0}, Hkl{1, 1, -1}, Hkl{2, 2, 0}};
    loadCrystal("Si");
    an().show();
    retype(*an().Text5, "20");  // 20 kV electrons
    an().Text1->setFocus();
    const double rambda = wb->model.Rambda;
    ASSERT_NEAR(rambda, 0.085885, 2e-5);
    click(*an().Check2);
    const CameraValues& c = wb->camera;
    const KikuchiCamera cam{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    for (const Hkl& g : planes)
        for (const Hkl& edge : {g, Hkl{Int16(-g.h), Int16(-g.k), Int16(-g.l)}}) {
            const Trace t = markedLine(wb->model, cam, edge, false);
            for (double v : {t.ax, t.ay, t.bx, t.by}) ASSERT_TRUE(v > 0 && v < 511) << "an edge leaves the picture";
            drag(t.ax, t.ay, t.bx, t.by);
        }
    click(*an().Command1);
    expectNoMessages();
    for (std::size_t k = 0; k < 3; ++k) {
        const Hkl g = planes[k];
        const double d = 5.4309 / std::sqrt(double(g.h * g.h + g.k * g.k + g.l * g.l));
        const std::string label = an().Label1[int(k)].caption();
        const auto at = label.find("Width=");
        ASSERT_NE(at, std::string::npos) << label;
        EXPECT_NEAR(leadingNumber(label.substr(at + 6)), d, 0.1 * d) << label;
    }
    const auto [line, error] = simulatedLine(*wb, cam);
    ASSERT_GE(line, 1);
    EXPECT_LT(error, 0.5);
    // Three width deviations in percent (six characters each) end the line,
    // each within the 25 % of the tolerance box; a pixel of the edges is 5 % here.
    const std::string text = an().List1->list(line - 1);
    ASSERT_GE(text.size(), 18u);
    for (int i = 0; i < 3; ++i) {
        const std::string column = text.substr(text.size() - 18 + 6 * i, 6);
        EXPECT_EQ(column.find_first_not_of(' '), column.find_last_of(' ') + 1) << "one number per column: " << text;
        EXPECT_LT(std::fabs(std::stod(column)), 10) << text;
    }

    // Without a wavelength there is no width: a message, the list stays.
    const auto before = rows();
    wb->model.Rambda = 0;
    click(*an().Command1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(rows(), before);
}

// The pattern centre of the simulation lies 1 degree right of and 0.5 below
// where the window's camera puts it.  The search over two steps of 0.5 each
// way leaves the camera on the grid point of the lowest residual for the
// adjusted line: lower than at the start, and nearer the true centre.  (The
// mouse places ends to a pixel, so the residual is not zero anywhere; the
// engine tests recover the exact grid point from exact lines.)
TEST_F(AnalysisWindowTest, TheSearchMovesTheCameraTowardsTheShiftedPatternCentre) {
    loadCrystal("Si");
    an().show();
    const CameraValues& c = wb->camera;
    const KikuchiCamera window{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    KikuchiCamera truth = window;
    truth.XShiftDeg = 1;
    truth.YShiftDeg = -0.5;
    for (const Trace& tr : traces(wb->model, truth, kPlanes)) drag(tr.ax, tr.ay, tr.bx, tr.by);
    click(*an().Command1);
    const auto [line, error] = simulatedLine(*wb, window);
    ASSERT_GE(line, 1);

    an().CP_Setting_Show->click();
    retype(*an().Text11, std::to_string(line));
    EXPECT_EQ(int(an().AdjustNo), line);
    for (ui::TextBox* step : {an().Text6.get(), an().Text8.get(), an().Text9.get()}) retype(*step, "0.5");
    // CALC in adjust mode lists the adjusted line alone, with its residual.
    click(*an().Command1);
    ASSERT_EQ(rows().size(), 2u);
    const Real startResidual = an().store.Residual;

    click(*an().Command15);  // "Search"
    expectNoMessages();
    EXPECT_EQ(an().ProgressBar2->max(), 4);
    EXPECT_LT(an().BestResidual, startResidual);
    EXPECT_EQ(an().store.Residual, an().BestResidual);
    // On the grid, nearer the true centre.
    for (double v : {double(c.AcqAngle) - 30, double(c.XShiftDeg), double(c.YShiftDeg)})
        EXPECT_NEAR(std::remainder(v, 0.5), 0, 1e-5) << v;
    EXPECT_LT(std::hypot(c.XShiftDeg - 1, c.YShiftDeg + 0.5), std::hypot(1, 0.5));
    EXPECT_EQ(an().Text14->text(), numericText(c.XShiftDeg));
    EXPECT_EQ(an().Text15->text(), numericText(c.YShiftDeg));
    EXPECT_EQ(wb->CameraParameters().Text2->text(), an().Text14->text());
    // The tolerance is back; the list is the adjusted line's, ended by the count line.
    EXPECT_EQ(an().Tolerance, Real(2));
    const auto list = rows();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list.back(), "    No. of solution =  1");
}

// A wide search runs off the window thread: while Search has not returned,
// timers fire under the hourglass; afterwards the camera and the list are
// those of the best grid point.  A window closed during a search takes
// nothing back.
TEST_F(AnalysisWindowTest, ALongSearchKeepsTheWindowsServed) {
    loadCrystal("Si");
    an().show();
    const CameraValues& c = wb->camera;
    const KikuchiCamera window{c.AcqAngle, c.XShiftDeg, c.YShiftDeg, c.XYRatio, c.SubNormal};
    for (const Trace& tr : traces(wb->model, window, kPlanes)) drag(tr.ax, tr.ay, tr.bx, tr.by);
    click(*an().Command1);
    const auto [line, error] = simulatedLine(*wb, window);
    ASSERT_GE(line, 1);
    an().CP_Setting_Show->click();
    retype(*an().Text11, std::to_string(line));
    for (ui::TextBox* step : {an().Text6.get(), an().Text8.get(), an().Text9.get()}) retype(*step, "0.02");
    retype(*an().Text10, "25");  // 51^3 trials
    expectNoMessages();

    bool returned = false, servedDuring = false;
    ui::Pointer pointerDuring = ui::Pointer::Default;
    QTimer::singleShot(20, [&] {
        if (returned) return;
        servedDuring = true;
        pointerDuring = an().pointer();
    });
    QTest::mouseClick(an().Command15->widget(), Qt::LeftButton);  // "Search"
    returned = true;
    expectNoMessages();
    EXPECT_TRUE(servedDuring) << "no event was served while the search ran";
    EXPECT_EQ(pointerDuring, ui::Pointer::Hourglass);
    EXPECT_EQ(an().pointer(), ui::Pointer::Default);
    EXPECT_EQ(an().ProgressBar2->max(), 50);
    EXPECT_EQ(an().ProgressBar2->value(), 50);
    EXPECT_EQ(an().store.Residual, an().BestResidual);
    EXPECT_LT(an().BestResidual, Real(10000));
    EXPECT_EQ(an().Text3->text(), numericText(c.AcqAngle));
    EXPECT_EQ(an().Text14->text(), numericText(c.XShiftDeg));
    EXPECT_EQ(an().Text15->text(), numericText(c.YShiftDeg));
    ASSERT_EQ(rows().size(), 2u);
    EXPECT_EQ(rows().back(), "    No. of solution =  1");

    // Closed while it searches: the camera stays as it was.
    const CameraValues before = c;
    QTimer::singleShot(20, [&] { an().unload(); });
    click(*an().Command15);
    QTest::qWait(20);
    EXPECT_FALSE(an().isLoaded());
    expectNoMessages();
    EXPECT_EQ(c.AcqAngle, before.AcqAngle);
    EXPECT_EQ(c.XShiftDeg, before.XShiftDeg);
    EXPECT_EQ(c.YShiftDeg, before.YShiftDeg);
}

}  // namespace
}  // namespace qx::test

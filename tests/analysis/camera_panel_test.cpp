/*
 * Checks the camera-panel conversions between angles, millimetres and clicks, and the Si
 * calibration that turns two marked poles into a camera setting. Text helpers are checked by their
 * exact strings, and numeric results against the tangent formulas they follow. Pole marking and
 * nudging change one SiPoles value call by call, and drawPoles is checked through the calls a
 * RecordingCanvas keeps.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/camera_panel.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "tests/analysis/recording_canvas.h"

namespace qx {
namespace {

TEST(CameraPanel, BoxesKeepTheirDecimalsByFloor) {
    // Extra digits are cut toward minus infinity, so 123.456 gives 123.45 and -1.234 gives -1.24;
    // a non-negative value gets a leading space where a minus would stand.
    EXPECT_EQ(decimalsText(123.456, 2), " 123.45");
    EXPECT_EQ(decimalsText(-1.234, 2), "-1.24");
    EXPECT_EQ(decimalsText(2.9999, 3), " 2.999");
    // Distance for A = 30 and a 40 mm detector: 20 / tan 30 = 34.641 mm.
    EXPECT_EQ(distanceText(30, 40), " 34.64");
    // The shift is the distance times the tangent of the shift angle: 34.641016 × tan 5° ≈ 3.031
    // mm, cut to three decimals.
    EXPECT_EQ(shiftMmText(5, 30, 40, 3), decimalsText(34.641016 * std::tan(5 * kDeg), 3));
    // Enter on the distance: the angle with three decimals.
    EXPECT_EQ(angleFromDistanceText(34.64, 40), decimalsText(std::atan(20 / 34.64) / kDeg, 3));
}

// Each conversion that would divide by a zero angle, distance or detector size throws LimitError
// instead of returning text.
TEST(CameraPanel, ConversionsWithoutAValueAreRefused) {
    EXPECT_THROW(distanceText(0, 40), LimitError);
    EXPECT_THROW(shiftMmText(5, 0, 40, 3), LimitError);
    EXPECT_THROW(angleFromDistanceText(0, 40), LimitError);
    EXPECT_THROW(shiftDegText(2, 30, 0), LimitError);
    EXPECT_THROW(workingDistanceTexts(0, 1, 40, 5, 10), LimitError);
}

TEST(CameraPanel, WorkingDistanceMovesTheDistanceAndVerticalShift) {
    const WorkingDistanceTexts w = workingDistanceTexts(30, 2, 40, 5, 10);
    const double L = 20 / std::tan(30 * kDeg);
    EXPECT_EQ(w.distanceMm, decimalsText(L + 5 * std::sin(10 * kDeg), 2));
    EXPECT_EQ(w.yShiftMm, decimalsText(L * std::tan(2 * kDeg) - 5 * std::cos(10 * kDeg), 2));
}

TEST(CameraPanel, CentreClick) {
    // The offset from 255 is scaled by tan A / 255 and turned back into an angle: x = 510 gives
    // atan(tan 30°) = 30°, and y = 100 gives a negative vertical shift.
    const CentreClick centre = centreClick(255, 255, 30);
    EXPECT_EQ(centre.XShiftDeg, 0);
    EXPECT_EQ(centre.YShiftDeg, 0);
    const CentreClick right = centreClick(510, 255, 30);
    EXPECT_NEAR(right.XShiftDeg, 30, 1e-3);
    EXPECT_NEAR(leadingNumber(right.xShiftText), 30, 1e-9);
    // The x text starts with its digits, not with the space decimalsText puts before positive
    // values.
    EXPECT_NE(right.xShiftText[0], ' ');
    const CentreClick low = centreClick(255, 100, 30);
    EXPECT_NEAR(low.YShiftDeg, std::atan(-155.0 / 255 * std::tan(30 * kDeg)) / kDeg, 1e-4);
    EXPECT_NEAR(leadingNumber(low.yShiftText), low.YShiftDeg, 0.006);
}

TEST(SiPoleMarking, ClicksSetThePolesAndTheAngle) {
    SiPoles p;
    // A 112 click fills pole 2 and sets PoleAngle; the 001 click after it fills pole 1 and keeps
    // that angle.
    markPole(p, PoleChoice::Pole112, 200, 100);
    markPole(p, PoleChoice::Pole001, 210, 400);
    EXPECT_FLOAT_EQ(p.PoleAngle, kPole112);  // <001> afterwards keeps the angle
    EXPECT_EQ(p.Pole1X, 210);
    EXPECT_EQ(p.Pole2Y, 100);
    markPole(p, PoleChoice::Pole111, 220, 50);
    EXPECT_FLOAT_EQ(p.PoleAngle, kPole111);
    EXPECT_EQ(p.Pole2X, 220);
    EXPECT_EQ(p.Pole1Y, 400);

    test::RecordingCanvas c;
    // One clear, then a two-bar cross per pole reaching 5 units either side, so the cross at x =
    // 210 runs 205 to 215.
    drawPoles(p, c);
    ASSERT_EQ(c.calls.size(), 5u);
    EXPECT_EQ(c.calls[0].what, "clear");
    EXPECT_EQ(c.calls[1].x1, 205);  // horizontal bar of the <001> cross
    EXPECT_EQ(c.calls[1].x2, 215);
    EXPECT_EQ(c.calls[4].y1, 45);   // vertical bar of the second
    EXPECT_EQ(c.calls[4].color, rgb(255, 0, 0));
}

TEST(SiPoleMarking, NudgeMovesTheChosenPoleHalfAUnit) {
    struct Case {
        PoleChoice choice;
        int index;
        double dx, dy;
    };
    // Index 0 moves y by +0.5, 1 moves x by −0.5, 2 moves x by +0.5, 3 moves y by −0.5; Pole001
    // moves pole 1, the other choices pole 2.
    for (const Case c : {Case{PoleChoice::Pole001, 0, 0, 0.5}, Case{PoleChoice::Pole112, 1, -0.5, 0},
                         Case{PoleChoice::Pole111, 2, 0.5, 0}, Case{PoleChoice::Pole001, 3, 0, -0.5}}) {
        SiPoles p{100, 200, 300, 50, 0};
        nudgePole(p, c.choice, c.index);
        const bool first = c.choice == PoleChoice::Pole001;
        EXPECT_EQ(p.Pole1X, 100 + (first ? c.dx : 0)) << c.index;
        EXPECT_EQ(p.Pole1Y, 200 + (first ? c.dy : 0)) << c.index;
        EXPECT_EQ(p.Pole2X, 300 + (first ? 0 : c.dx)) << c.index;
        EXPECT_EQ(p.Pole2Y, 50 + (first ? 0 : c.dy)) << c.index;
    }
}

TEST(SiCalibration, VerticallyAlignedPoles) {
    SiCalibrationInput in;
    in.P1x = 260;
    in.P1y = 400;
    in.P2x = 260;
    in.P2y = 100;
    in.SubNormal = 20;
    in.PoleAngle = kPole112;
    const SiCalibrationResult r = siCalibration(in);
    // The 300-unit vertical gap splits as Lpix·tan S plus Lpix·tan(β − S), and the centre lies on
    // the shared column x = 260.
    const double ta = std::tan(20 * kDeg), tb = std::tan((kPole112 - 20) * kDeg);
    EXPECT_FLOAT_EQ(r.PCx, 260);
    EXPECT_NEAR(r.Lpix, 300 / (ta + tb), 1e-3);
    EXPECT_NEAR(r.PCy, 400 - r.Lpix * ta, 1e-3);
}

TEST(SiCalibration, DivisionsByZeroAreRefused) {
    SiCalibrationInput level;
    level.P1x = 100;
    level.P1y = 300;
    level.P2x = 200;
    level.P2y = 300;
    level.SubNormal = 20;
    level.PoleAngle = kPole112;
    EXPECT_THROW(siCalibration(level), LimitError);
    // The second pole never marked: PoleAngle 0 and S 0 give tan S + tan(β − S) = 0.
    SiCalibrationInput unmarked;
    unmarked.P1x = 100;
    unmarked.P1y = 300;
    unmarked.SubNormal = 0;
    unmarked.PoleAngle = 0;
    EXPECT_THROW(siCalibration(unmarked), LimitError);
}

}  // namespace
}  // namespace qx

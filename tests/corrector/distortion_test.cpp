/*
 * Tests the distortion fit chain: start markers, picking the marker nearest a pointer,
 * fitDataFromMarkers turning markers into fit data, fitDeviation filling the coefficients, and
 * fittedCurve and rowShifts drawing on those coefficients. Markers 0 (A) and 1 (B) define a line x
 * = g·y + l. Each of the eight points gives its row as FitX and its horizontal distance from that
 * line as FitDev. The list-text helpers format the per-row shifts and a width reading.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "corrector/distortion_fit.h"

namespace qx::corrector {
namespace {

// A sits at (256,10) and B at (256,500); the eight points sit at x 300 on rows 32, 96, …, 480,
// which are 64 apart.
TEST(Markers, StartPositions) {
    const Markers m = startMarkers();
    EXPECT_EQ(m.PointX[0], 256.0);
    EXPECT_EQ(m.PointY[0], 10.0);
    EXPECT_EQ(m.PointX[1], 256.0);
    EXPECT_EQ(m.PointY[1], 500.0);
    for (int k = 1; k <= 8; ++k) {
        EXPECT_EQ(m.PointX[k + 1], 300.0);
        EXPECT_EQ(m.PointY[k + 1], 64.0 * k - 32.0);
    }
}

struct NearestCase {
    const char* name;
    double x, y;
    int expected;
    friend std::ostream& operator<<(std::ostream& os, const NearestCase& c) { return os << c.name; }
};

class NearestMarker : public testing::TestWithParam<NearestCase> {};

// betweenAAndPoint1 at (278,21) is 22²+11² = 605 squared distance from both A (256,10) and point 1
// (300,32), so the lower index, 0, wins.
TEST_P(NearestMarker, PicksTheClosestLowerIndexOnTies) {
    EXPECT_EQ(nearestMarker(startMarkers(), GetParam().x, GetParam().y), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Pointer, NearestMarker,
    testing::Values(NearestCase{"onA", 256, 10, 0}, NearestCase{"nearB", 250, 495, 1},
                    NearestCase{"nearPoint3", 301, 161, 4}, NearestCase{"betweenAAndPoint1", 278, 21, 0},
                    NearestCase{"betweenPoint1And2", 300, 64, 2}, NearestCase{"betweenBAndPoint8", 278, 490, 1},
                    // The pointer counts at 32 bits: 278.00001 is 278, a tie.
                    NearestCase{"pointerHeldAt32Bits", 278.00001, 21, 0}),
    [](const testing::TestParamInfo<NearestCase>& i) { return std::string(i.param.name); });

// With A and B both at x 256, g is 0 and l is 256. Each point at x 300 therefore deviates by
// 300−256 = 44.
TEST(FitData, StartStateDeviatesBy44Everywhere) {
    const FitData d = fitDataFromMarkers(startMarkers());
    EXPECT_EQ(d.g, 0.0);
    EXPECT_EQ(d.l, 256.0);
    for (int i = 1; i <= 8; ++i) {
        EXPECT_EQ(d.FitX[i], 64.0 * i - 32.0);
        EXPECT_EQ(d.FitDev[i], 44.0);
    }
}

// g = (149−100)/(500−10) = 0.1, held at 32 bits as raw() shows, and l = 100−0.1·10 = 99 is the
// line's x at row 0; point 1 on row 32 deviates by 300−(3.2+99) = 197.8.
TEST(FitData, TiltedLine) {
    Markers m = startMarkers();
    m.PointX[0] = 100.0;  // A at (100, 10), B at (149, 500): slope 0.1
    m.PointX[1] = 149.0;
    const FitData d = fitDataFromMarkers(m);
    EXPECT_FLOAT_EQ(d.g.raw(), 0.1f);
    EXPECT_NEAR(d.l, 99.0, 1e-5);
    EXPECT_NEAR(d.FitDev[1], 300.0 - (0.1 * 32 + 99.0), 1e-4);
}

// When A and B share a row the slope has no finite value, and the call throws LimitError.
TEST(FitData, AAndBOnOneRowAreRefused) {
    Markers m = startMarkers();
    m.PointY[1] = m.PointY[0];
    EXPECT_THROW(fitDataFromMarkers(m), LimitError);
}

// An order-4 fit to a constant deviation of 44 gives 514 points: (l, 0) first, then one point for
// each row from 0 to 512, all at about x 300.
TEST(FittedCurve, StartStateIsTheVerticalThroughThePoints) {
    const FitData d = fitDataFromMarkers(startMarkers());
    Coefficients coef{};
    ASSERT_TRUE(fitDeviation(d, 4, coef));
    const auto pts = fittedCurve(d, coef, 4);
    ASSERT_EQ(pts.size(), 514u);
    EXPECT_EQ(pts[0].x, 256.0);  // the first segment runs along row 0 from l
    EXPECT_EQ(pts[0].y, 0.0);
    for (std::size_t i = 1; i < pts.size(); ++i) {
        EXPECT_NEAR(pts[i].x, 300.0, 0.01);
        EXPECT_EQ(pts[i].y, static_cast<double>(i - 1));
    }
}

// Coefficients are 1-based with the constant in coef[1]. The 1e-9 slope adds at most about 5e-7 by
// row 511, which is far below a rounding step, so every row rounds alike and loses the same least
// value.
TEST(RowShifts, ConstantFitGivesZeroShifts) {
    Coefficients coef{};
    coef[1] = 44.0;
    coef[2] = 1e-9;
    const RowShifts s = rowShifts(coef, 4);
    for (int y = 0; y < 512; ++y) EXPECT_EQ(s[y], 0) << y;
}

// Shifts are the rounded polynomial minus its smallest rounded value, so none is negative. The
// curve bottoms out at y 64, where p = 10−2+1 = 9, so row 0 gets 10−9 = 1.
TEST(RowShifts, SmallestRoundedValueIsTakenOff) {
    Coefficients coef{};
    coef[1] = 10.0;   // 10 - y/32 + (y/256)^2 * 16: falls, then rises
    coef[2] = -1.0 / 32;
    coef[3] = 16.0 / 65536;
    const RowShifts s = rowShifts(coef, 2);
    int least = 100000;
    for (int y = 0; y < 512; ++y) {
        const double p = 10.0 - y / 32.0 + 16.0 * y * y / 65536.0;
        EXPECT_GE(s[y], 0);
        least = std::min(least, static_cast<int>(std::floor(p + 0.5)));
    }
    for (int y = 0; y < 512; ++y) {
        const double p = 10.0 - y / 32.0 + 16.0 * y * y / 65536.0;
        EXPECT_EQ(s[y], static_cast<int>(std::floor(p + 0.5)) - least) << y;
    }
}

// A constant 1500 on every row comes out as 500, not 0: when every shift is at least 1000, 1000 is
// taken off.
TEST(RowShifts, AllAtLeast1000Lose1000) {
    Coefficients coef{};
    coef[1] = 1500.0;
    const RowShifts s = rowShifts(coef, 0);
    for (int y = 0; y < 512; ++y) EXPECT_EQ(s[y], 500);
}

// Order -1 uses no coefficient, so coef[1] is ignored.
TEST(RowShifts, OrderMinusOneGivesZeroShifts) {
    Coefficients coef{};
    coef[1] = 77.0;
    const RowShifts s = rowShifts(coef, -1);
    for (int y = 0; y < 512; ++y) EXPECT_EQ(s[y], 0);
}

// 100·511 = 51100 passes the 16-bit limit of 32767. In the second case −30000+120·y runs from
// −30000 to 31320: each row fits, but the span of 61320 does not.
TEST(RowShifts, BeyondSixteenBitsIsALimit) {
    Coefficients coef{};
    coef[2] = 100.0;  // 51100 at the top row
    EXPECT_THROW(rowShifts(coef, 1), LimitError);
    coef[1] = -30000.0;  // fits every row, but the span does not
    coef[2] = 120.0;
    EXPECT_THROW(rowShifts(coef, 1), LimitError);
}

// Each shift line is the row and then its shift; the width text is the second argument minus the
// first.
TEST(ListText, ShiftLineAndWidthMeasure) {
    EXPECT_EQ(shiftListLine(0, 14), " 0   14");
    EXPECT_EQ(shiftListLine(511, 0), " 511   0");
    EXPECT_EQ(widthMeasureText(100, 125), "Line2-Line1= 25");
    EXPECT_EQ(widthMeasureText(108, 100), "Line2-Line1=-8");
    EXPECT_EQ(widthMeasureText(40, 0), "Line2-Line1=-40");
}

}  // namespace
}  // namespace qx::corrector

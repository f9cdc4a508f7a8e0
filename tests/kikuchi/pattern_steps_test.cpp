// The Kikuchi window's read-out of a direction and its step arithmetic.

#include "kikuchi/pattern_steps.h"

#include <gtest/gtest.h>

#include <cmath>

#include "crystal/metric.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

TEST(DirectionReadout, ThePlaneNormalToTheDirectionInPercent) {
    struct Case {
        const char* name;
        CrystalModel m;
        int u, v, w;
        std::array<const char*, 3> hkl;
    };
    const Case cases[] = {
        // Cubic: the plane normal to [u v w] is (u v w).
        {"cubic 210", test::cubicModel(5.43), 2, 1, 0, {" 66", " 33", " 0"}},
        // Whole percents stay whole: the metric's cosine of 90 degrees is
        // about 3E-06, not 0, which must not floor 100 to 99 or 0 to -1.
        {"cubic 001", test::cubicModel(5.4309), 0, 0, 1, {" 0", " 0", " 100"}},
        {"cubic 1-10", test::cubicModel(5.4309), 1, -1, 0, {" 50", "-50", " 0"}},
        {"hexagonal 001", test::cellModel(3.2, 3.2, 5.2, 90, 90, 120), 0, 0, 1, {" 0", " 0", " 100"}},
        {"cubic 124", test::cubicModel(4), 1, 2, 4, {" 14", " 28", " 57"}},
        {"cubic 1-24 floors down", test::cubicModel(4), 1, -2, 4, {" 14", "-29", " 57"}},
        // Hexagonal: [1 0 0] is normal to (2 -1 0): 66.7 and -33.3 percent.
        {"hexagonal 100", test::cellModel(3.2, 3.2, 5.2, 90, 90, 120), 1, 0, 0, {" 66", "-34", " 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const DirectionReadoutTexts t = DirectionReadout(c.m, c.u, c.v, c.w);
        ASSERT_TRUE(t.hkl);
        for (int i = 0; i < 3; ++i) EXPECT_EQ((*t.hkl)[i], c.hkl[i]);
    }
    const DirectionReadoutTexts t = DirectionReadout(test::cubicModel(4), -1000, 7, 0);
    EXPECT_EQ(t.uvw[0], "-1000");
    EXPECT_EQ(t.uvw[1], " 7");
    EXPECT_EQ(t.uvw[2], " 0");
}

TEST(DirectionReadout, TheDirection000LeavesThePlaneBoxes) {
    const DirectionReadoutTexts t = DirectionReadout(test::cubicModel(4), 0, 0, 0);
    EXPECT_FALSE(t.hkl);
    EXPECT_EQ(t.uvw[0], " 0");
}

TEST(ArrowPoint, OppositeTheArrowByTheShiftStep) {
    const double t = std::tan(3.7 * kDeg);
    struct Case {
        int index;
        double x, y;
    };
    for (const Case& c : {Case{0, -t, 0.00001}, Case{1, 0.00001, -t}, Case{2, t, 0.00001}, Case{3, 0.00001, t}}) {
        const GnomonicPoint p = ArrowPoint(c.index, 3.7);
        EXPECT_NEAR(p.x, c.x, 1e-7) << c.index;
        EXPECT_NEAR(p.y, c.y, 1e-7) << c.index;
    }
}

TEST(PlotMarker, AtTheElevationsGnomonicRadius) {
    const PlotMarker m = PlotMarkerAt(90 * kDeg, 60 * kDeg, 37);
    EXPECT_NEAR(m.x, 0, 1e-5);
    EXPECT_NEAR(m.y, std::tan(30 * kDeg), 1e-5);
    EXPECT_NEAR(m.r, 0.01 * std::atan(37 * kDeg), 1e-9);
}

}  // namespace
}  // namespace qx

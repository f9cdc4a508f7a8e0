#include <gtest/gtest.h>

#include <string>

#include "analysis/band_measure.h"
#include "crystal/metric.h"

#include <cmath>

namespace qx {
namespace {

KikuchiCamera camera30() {
    KikuchiCamera c;
    c.AcqAngle = 30;
    c.XShiftDeg = 0;
    c.YShiftDeg = 0;
    c.XYRatio = 1;
    c.SubNormal = 20;
    return c;
}

LineTable linesOf(const std::vector<std::array<double, 4>>& ends) {
    LineTable t;
    loadLineDefaults(t, ends.size() == 6);
    for (std::size_t i = 0; i < ends.size(); ++i) {
        t.Px[0][i] = ends[i][0];
        t.Py[0][i] = ends[i][1];
        t.Px[1][i] = ends[i][2];
        t.Py[1][i] = ends[i][3];
        t.LineDone[i] = 1;
    }
    return t;
}

TEST(BandMeasure, HorizontalAndVerticalLines) {
    // Above the centre, below it, and to the right of it.
    const LineTable t = linesOf({{100, 400, 400, 400}, {100, 100, 400, 100}, {400, 100, 400, 400}});
    const BandMeasurement m = measureBands(t, camera30(), false, 0);
    EXPECT_FLOAT_EQ(m.bands.PhiN[0], static_cast<float>(6.28318 - 3.14159 / 2));
    EXPECT_FLOAT_EQ(m.bands.PhiN[1], static_cast<float>(3.14159 / 2));
    EXPECT_EQ(m.Slope[2], 100000);
    EXPECT_NEAR(m.bands.PhiN[2], 3.14159, 1e-4);  // the normal runs left, towards the centre
    // Above and below: the normals' angle to the centre from the line distance.
    const double d = (400 - 255.5) / 511.0 * 2 * std::tan(30 * kDeg);
    EXPECT_NEAR(m.LineDist[0], d, 1e-5);
    EXPECT_NEAR(m.bands.ThetaN[0], 3.14159 / 2 - std::atan(d), 1e-5);
    // Lines on opposite sides of the centre, both horizontal: the normals'
    // angle is the sum of the two lines' angular distances.
    const double d1 = (255.5 - 100) / 511.0 * 2 * std::tan(30 * kDeg);
    EXPECT_NEAR(m.bands.Angle3[0], (std::atan(d) + std::atan(d1)) / kDeg, 1e-3);
}

TEST(BandMeasure, BandWidthFromTwoEdgesOnOneSideOrBoth) {
    const double lambda = 0.0866;
    const double unit = 2 * std::tan(30 * kDeg) / 511.0;  // gnomonic units per picture unit
    // Band 1: edges at 20 and 40 units above the centre (same side).
    // Band 2: edges 10 either side of the centre, vertical.  Band 3: a slanted pair.
    const LineTable t = linesOf({{0, 275.5, 511, 275.5}, {0, 295.5, 511, 295.5},
                                 {245.5, 0, 245.5, 511}, {265.5, 0, 265.5, 511},
                                 {0, 100, 511, 300}, {0, 110, 511, 310}});
    const BandMeasurement m = measureBands(t, camera30(), true, lambda);
    const double half1 = (std::atan(40 * unit) - std::atan(20 * unit)) / 2;
    EXPECT_NEAR(m.bands.BandS[0], std::sin(half1) / lambda, 1e-4 * m.bands.BandS[0]);
    const double half2 = std::atan(10 * unit);
    EXPECT_NEAR(m.bands.BandS[1], std::sin(half2) / lambda, 1e-4 * m.bands.BandS[1]);
    // Items 0..2 hold the means of the edges: band 1 lies 30 units above.
    EXPECT_NEAR(m.LineDist[0], 30 * unit, 1e-6);
    EXPECT_EQ(m.Slope[1], 100000);
    for (const std::string& label : m.captions) EXPECT_NE(label.find("Width="), std::string::npos) << label;
}

TEST(BandMeasure, LimitsOfTheBandWidthModeAreRefused) {
    const LineTable good = linesOf({{0, 275.5, 511, 275.5}, {0, 295.5, 511, 295.5}, {245.5, 0, 245.5, 511},
                                    {265.5, 0, 265.5, 511}, {0, 100, 511, 300}, {0, 110, 511, 310}});
    try {
        measureBands(good, camera30(), true, 0);
        FAIL();
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("wavelength"), std::string::npos) << e.what();
    }
    // Band 2 with both edges on one line.
    const LineTable same = linesOf({{0, 275.5, 511, 275.5}, {0, 295.5, 511, 295.5}, {265.5, 0, 265.5, 511},
                                    {265.5, 0, 265.5, 511}, {0, 100, 511, 300}, {0, 110, 511, 310}});
    try {
        measureBands(same, camera30(), true, 0.0866);
        FAIL();
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("Band 2"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace qx

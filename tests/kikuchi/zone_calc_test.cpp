#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "crystal/metric.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/zone_calc.h"
#include "tests/kikuchi/kikuchi_fixtures.h"
#include "tests/kikuchi/screen_geometry.h"

namespace qx {
namespace {

// A view centred on [u v w] with the reference a redraw leaves.
PatternView viewOn(double u, double v, double w, double rangle = 0) {
    PatternView view;
    view.U = u;
    view.V = v;
    view.W = w;
    const Hkl g0 = AzimuthRef(u, v, w);
    view.H0 = g0.h;
    view.K0 = g0.k;
    view.L0 = g0.l;
    view.Rangle = rangle;
    return view;
}

TEST(DirectionOfPoint, ScreenAzimuthAndElevationReadouts) {
    const CrystalModel m = test::cubicModel(4);
    struct Case {
        double x, y;
        const char* azimuth;
        const char* elevation;
    };
    const std::vector<Case> cases = {
        {0, 0, "-90.00", "90.00"},  // the centre
        {0, 0.3, "90.00", "73.30"},
        {0, -0.3, "-90.00", "73.30"},
        {-0.3, 0, "180.00", "73.30"},
        {0.3, 0, "0.00", "73.30"},
        {-0.2, -0.2, "-135.00", "74.21"},
    };
    for (const double rangle : {0.0, 0.4}) {
        for (const Case& c : cases) {
            PatternView view = viewOn(1, 2, 3, rangle);
            view.Xp = c.x;
            view.Yp = c.y;
            const DirectionFound r = directionOfPoint(m, view);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_EQ(r.Text22, c.azimuth) << c.x << " " << c.y;
            EXPECT_EQ(r.Text23, c.elevation) << c.x << " " << c.y;
            // PhiP is the azimuth in the camera frame: the screen's minus the rotation.
            EXPECT_NEAR(r.PhiP + rangle, std::stod(c.azimuth) * kDeg, 1e-4);
        }
    }
}

// The centre comes back as the zone axis up to the floor of 1000·d: the
// elevation 3.14159/2 leans the direction by about 1E-06 towards the
// screen, and a component that falls a hair below its share floors one
// lower ([1 1 1] reads [1000 999 999]).
TEST(DirectionOfPoint, TheCentreGivesTheZoneAxisBack) {
    struct Case {
        CrystalModel model;
        std::array<double, 3> zone;
    };
    const std::vector<Case> cases = {{test::cubicModel(5.4309), {1, 1, 1}},
                                     {test::cubicModel(5.4309), {0, 0, 1}},
                                     {test::cellModel(5, 6, 7, 80, 100, 110), {1, 2, 3}},
                                     {test::cellModel(5, 6, 7, 80, 100, 110), {-2, 1, -1}}};
    for (const Case& c : cases) {
        const PatternView view = viewOn(c.zone[0], c.zone[1], c.zone[2]);
        const DirectionFound r = directionOfPoint(c.model, view);
        ASSERT_TRUE(r.ok);
        const double largest = std::max({std::fabs(c.zone[0]), std::fabs(c.zone[1]), std::fabs(c.zone[2])});
        const std::array<int, 3> got{r.Ui, r.Vi, r.Wi};
        // Reduced or not, the indices are the axis scaled to 1000 (less at most 1 each).
        const int scale = std::max({std::abs(got[0]), std::abs(got[1]), std::abs(got[2])});
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(got[j] * 1000.0 / scale, 1000 * c.zone[j] / largest, 1.0001)
                << c.zone[0] << c.zone[1] << c.zone[2] << " component " << j;
    }
}

// A point on a plane's trace gives a direction in that plane, in any cell,
// zone and rotation: the frame of the conversion is the frame of the drawing.
// With the click's resolution (a pixel), a point within a pixel of the
// centre reads the zone axis itself, in any cell, and the transfer to it
// turns by nothing; a point several pixels away reads another direction.
TEST(DirectionOfPoint, WithinAPixelOfTheCentreTheAxisReadsExactly) {
    struct Case {
        CrystalModel model;
        std::array<int, 3> zone;
    };
    const std::vector<Case> cases = {{test::cubicModel(5.4309), {1, 1, 1}},
                                     {test::cubicModel(5.4309), {0, 0, 1}},
                                     {test::cellModel(3.2, 3.2, 5.2, 90, 90, 120), {0, 0, 1}},
                                     {test::cellModel(5, 6, 7, 80, 100, 110), {1, 2, 3}},
                                     {test::cellModel(5, 6, 7, 80, 100, 110), {-2, 1, -1}}};
    const double pixel = 0.003;  // a 512-pixel picture 1.5 across
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.zone[0] << " " << c.zone[1] << " " << c.zone[2]);
        for (const auto& [x, y] : {std::pair{0.0, 0.0}, std::pair{0.0015, -0.0015}, std::pair{-0.002, 0.0}}) {
            PatternView view = viewOn(c.zone[0], c.zone[1], c.zone[2], 0.3);
            view.Xp = x;
            view.Yp = y;
            const DirectionFound r = directionOfPoint(c.model, view, pixel);
            ASSERT_TRUE(r.ok) << r.message;
            EXPECT_EQ((std::array<int, 3>{r.Ui, r.Vi, r.Wi}), c.zone) << x << " " << y;
            EXPECT_EQ(r.Label9, "0");
            EXPECT_EQ(*r.Rangle2, Real(0));
        }
        PatternView view = viewOn(c.zone[0], c.zone[1], c.zone[2], 0.3);
        view.Xp = 10 * pixel;
        const DirectionFound far = directionOfPoint(c.model, view, pixel);
        EXPECT_NE((std::array<int, 3>{far.Ui, far.Vi, far.Wi}), c.zone);
    }
}

TEST(DirectionOfPoint, PointOnATraceLiesInItsPlane) {
    const CrystalModel m = test::cellModel(5, 6, 7, 80, 100, 110);
    struct Case {
        std::array<double, 3> zone;
        Hkl g;
        double rangle, along;
    };
    const std::vector<Case> cases = {
        {{1, 2, 3}, {1, 1, -1}, 0, 0.3},
        {{1, 2, 3}, {2, -1, 0}, 0.8, -0.2},
        {{0, 0, 1}, {1, 0, 1}, -1.3, 0.1},
        {{-1, 1, 2}, {1, 1, 0}, 2.5, 0.4},
    };
    for (const Case& c : cases) {
        PatternView view = viewOn(c.zone[0], c.zone[1], c.zone[2], c.rangle);
        const ZoneReference zone = makeZoneReference(m, view.U, view.V, view.W, {view.H0, view.K0, view.L0});
        const BandSegmentResult trace = BandSegment(m, c.g, zone, view.Rangle, 1, true, CosineClamp::Clamp);
        view.Xp = trace.px + c.along * trace.uy;
        view.Yp = trace.py - c.along * trace.ux;
        const DirectionFound r = directionOfPoint(m, view);
        ASSERT_TRUE(r.ok);
        const int zoneLaw = c.g.h * r.Ui + c.g.k * r.Vi + c.g.l * r.Wi;
        // Each index is floored from 1000·d, so the sum is off by at most |h| + |k| + |l|.
        EXPECT_LE(std::abs(zoneLaw), std::abs(c.g.h) + std::abs(c.g.k) + std::abs(c.g.l))
            << c.g.h << c.g.k << c.g.l << " -> " << r.Ui << " " << r.Vi << " " << r.Wi;
        // ... and it is not the zone axis itself (which lies in every zone plane's trace only at the centre).
        const double cross = std::fabs(r.Vi * c.zone[2] - r.Wi * c.zone[1]) +
                             std::fabs(r.Wi * c.zone[0] - r.Ui * c.zone[2]) +
                             std::fabs(r.Ui * c.zone[1] - r.Vi * c.zone[0]);
        const double lengths = std::hypot(double(r.Ui), double(r.Vi), double(r.Wi)) * std::hypot(c.zone[0], c.zone[1], c.zone[2]);
        EXPECT_GT(cross / lengths, 0.05) << r.Ui << " " << r.Vi << " " << r.Wi;
    }
}

// A transfer makes the clicked direction the new centre and turns the
// pattern by Rangle2, so the old centre then lies opposite the click.  The
// turn is taken from the two references rather than carried along the
// move, so it holds to about a degree; a wrong sign misses by 2·Rangle2.
TEST(DirectionOfPoint, TransferKeepsTheOldCentreOppositeTheClick) {
    for (const CrystalModel& m : {test::cubicModel(4), test::cellModel(5, 6, 7, 80, 100, 110)}) {
        for (const double rangle : {0.0, 0.7}) {
            for (const auto& p : std::vector<std::array<double, 2>>{{0.2, 0.1}, {-0.3, 0.05}, {0.05, -0.25}}) {
                PatternView view = viewOn(1, 2, 3, rangle);
                view.Xp = p[0];
                view.Yp = p[1];
                const DirectionFound r = directionOfPoint(m, view);
                ASSERT_TRUE(r.ok && r.Rangle2);
                // The new centre and the redraw's rotation.
                const CameraFrame f = CamFrame(m, r.Ui, r.Vi, r.Wi, AzimuthRef(r.Ui, r.Vi, r.Wi));
                const double turned = rangle + *r.Rangle2 * kDeg;
                const double f1 = directDot(m, 1, 2, 3, f.e1[0], f.e1[1], f.e1[2]);
                const double f2 = directDot(m, 1, 2, 3, f.e2[0], f.e2[1], f.e2[2]);
                const double oldCentre = std::atan2(f2, f1) + turned;
                const double miss = std::remainder(oldCentre - std::atan2(p[1], p[0]) - M_PI, 2 * M_PI);
                EXPECT_LT(std::fabs(miss) / kDeg, 1.5) << m.At << " " << rangle << " " << p[0] << " " << p[1];
            }
        }
    }
}

// Re-centring is a pure tilt: every direction moves on the screen as the
// rotation that takes the new centre's old place to the centre moves it,
// from axes with U = V, off-axis and general, in a cubic and a triclinic
// cell, for clicks near and far from the centre.
TEST(DirectionOfPoint, TransferIsAPureTiltOverAGridOfClicks) {
    const std::vector<test::Vec3> starts{{0, 0, 1}, {1, 1, 1}, {0, 1, 1}, {3, 5, 7}};
    const std::vector<test::Vec3> probes{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {-1, 2, 1}, {2, -1, 3}};
    for (const CrystalModel& m : {test::cubicModel(5.4309), test::cellModel(5, 6, 7, 80, 100, 110)}) {
        const test::CartesianCell cell(m);
        for (const test::Vec3& start : starts)
            for (const double rangle : {0.0, 0.7})
                for (const double x : {-0.6, -0.2, 0.25, 0.55})
                    for (const double y : {-0.5, -0.05, 0.3, 0.6}) {
                        PatternView view = viewOn(start[0], start[1], start[2], rangle);
                        view.Xp = x;
                        view.Yp = y;
                        const DirectionFound r = directionOfPoint(m, view);
                        ASSERT_TRUE(r.ok && r.Rangle2) << r.message;
                        const test::Vec3 next{double(r.Ui), double(r.Vi), double(r.Wi)};
                        const double turned = rangle + *r.Rangle2 * kDeg;
                        const test::Vec3 wasAt = cell.onScreen(start, rangle, next);
                        for (const test::Vec3& t : probes) {
                            const test::Vec3 expected = test::tiltOnto(wasAt, {0, 0, 1}, cell.onScreen(start, rangle, t));
                            EXPECT_LT(test::angleDeg(cell.onScreen(next, turned, t), expected), 0.1)
                                << m.Alphat << " [" << start[0] << start[1] << start[2] << "] " << rangle << " (" << x
                                << ", " << y << ") probe [" << t[0] << t[1] << t[2] << "]";
                        }
                    }
    }
}

TEST(DirectionOfPoint, AnglesInTheScreenPlaneAndTheirReference) {
    const CrystalModel m = test::cubicModel(4);
    PatternView view = viewOn(0, 0, 1);
    view.Rangle2 = 33;
    // Along e1, the normal of the reference (1 1 0): w = 0, so the new
    // reference is (0 0 1), the old centre itself.  It lies at azimuth 0 of
    // the new frame and must show opposite the click: half a turn.
    view.ThetaP = 1e-4;  // just above the screen plane, so w floors to 0
    view.PhiP = 0;
    DirectionFound r = directionOfAngles(m, view);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.Wi, 0);
    EXPECT_EQ(r.Ui, r.Vi);
    EXPECT_EQ(r.Label10, " 0  0  1");
    ASSERT_TRUE(r.Rangle2);
    EXPECT_NEAR(std::fabs(*r.Rangle2), 180, 0.01);
    r.applyTo(view);
    EXPECT_EQ(view.Rangle2.raw(), r.Rangle2->raw());

    // A quarter turn further, [-1 1 0]: the old reference now lies 90° round.
    view.PhiP = kPi / 2;
    r = directionOfAngles(m, view);
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.Ui, -r.Vi);
    ASSERT_TRUE(r.Rangle2);
    EXPECT_NEAR(std::fabs(*r.Rangle2), 90, 0.01);
    // Plain numeric text: no leading blank.
    ASSERT_TRUE(r.Label9);
    EXPECT_NE(r.Label9->front(), ' ');
    EXPECT_NEAR(std::stod(*r.Label9), *r.Rangle2, 1e-3);
    // directionOfAngles leaves the elevation as its caller set it.
    EXPECT_EQ(r.ThetaP.raw(), Real(1e-4).raw());
}

TEST(DirectionOfPoint, WithoutAReferenceNothingIsFound) {
    const CrystalModel m = test::cubicModel(4);
    PatternView view;  // before the first redraw: H0 K0 L0 = 0 0 0
    view.W = 1;
    const DirectionFound r = directionOfPoint(m, view);
    EXPECT_FALSE(r.ok);
    EXPECT_NE(r.message, "");
    PatternView stored = view;
    stored.Ui = 7;
    r.applyTo(stored);
    EXPECT_EQ(stored.Ui, 7);
}

TEST(DirectionOfPoint, ReductionAndDisplayScaling) {
    struct Reduction {
        std::array<int, 3> in, out;
    };
    for (const Reduction& c : std::vector<Reduction>{{{500, 500, 0}, {1, 1, 0}},
                                                      {{1000, 999, 2}, {1000, 999, 2}},
                                                      {{-1000, 500, 250}, {-4, 2, 1}},
                                                      {{1000, 0, 0}, {1, 0, 0}},
                                                      {{-999, 333, -1}, {-999, 333, -1}}})
        EXPECT_EQ(ReduceIndices(c.in), c.out) << c.in[0] << " " << c.in[1] << " " << c.in[2];

    struct Scaling {
        std::array<long long, 3> in, out;
    };
    for (const Scaling& c : std::vector<Scaling>{{{5, 5, -1200}, {4, 4, -1000}},
                                                  {{1000, -1000, 3}, {1000, -1000, 3}},
                                                  {{2000, 1500, 3}, {1000, 750, 1}},
                                                  // h first, then k as h's scaling left it
                                                  {{1500, 3000, 7}, {500, 1000, 2}},
                                                  {{-1001, 1, 0}, {-1000, 0, 0}}})
        EXPECT_EQ(ScaleForDisplay(c.in), c.out) << c.in[0] << " " << c.in[1] << " " << c.in[2];
}

}  // namespace
}  // namespace qx

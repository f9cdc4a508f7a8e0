// The zone-axis map: its angles checked against a Cartesian computation of
// the same geometry, the directions it draws, the reference texts, the
// overlay on the Kikuchi picture and the limits.

#include "kikuchi/zone_axis_map.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <numbers>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "tests/kikuchi/map_recorder.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

using test::MapRecorder;
using Vec = std::array<double, 3>;

double dot(const Vec& a, const Vec& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec cross(const Vec& a, const Vec& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec unit(const Vec& a) {
    const double n = std::sqrt(dot(a, a));
    return {a[0] / n, a[1] / n, a[2] / n};
}

// The cell as Cartesian vectors, and the angles of a direction about a pole
// in the frame whose x axis is the reference reflection and whose z axis is
// the pole: the geometry the map stands for, computed without its formulas.
struct CartesianCell {
    Vec a, b, c, as, bs, cs;
    CartesianCell(double A, double B, double C, double al, double be, double ga) {
        const double d = std::numbers::pi / 180;
        a = {A, 0, 0};
        b = {B * std::cos(ga * d), B * std::sin(ga * d), 0};
        const double cx = C * std::cos(be * d);
        const double cy = C * (std::cos(al * d) - std::cos(be * d) * std::cos(ga * d)) / std::sin(ga * d);
        c = {cx, cy, std::sqrt(C * C - cx * cx - cy * cy)};
        const double v = dot(a, cross(b, c));
        const Vec bc = cross(b, c), ca = cross(c, a), ab = cross(a, b);
        as = {bc[0] / v, bc[1] / v, bc[2] / v};
        bs = {ca[0] / v, ca[1] / v, ca[2] / v};
        cs = {ab[0] / v, ab[1] / v, ab[2] / v};
    }
    Vec direct(double u, double v, double w) const {
        return {u * a[0] + v * b[0] + w * c[0], u * a[1] + v * b[1] + w * c[1], u * a[2] + v * b[2] + w * c[2]};
    }
    Vec recip(double h, double k, double l) const {
        return {h * as[0] + k * bs[0] + l * cs[0], h * as[1] + k * bs[1] + l * cs[1],
                h * as[2] + k * bs[2] + l * cs[2]};
    }
    // theta from the pole; phi counter-clockwise from the reference, plus the rotation.
    std::pair<double, double> angles(const MapPole& p, const Vec& dir) const {
        const Vec e3 = unit(direct(p.U, p.V, p.W));
        const Vec e1 = unit(recip(p.H0, p.K0, p.L0));
        const Vec e2 = cross(e3, e1);
        const Vec d = unit(dir);
        return {std::acos(dot(d, e3)), std::atan2(dot(d, e2), dot(d, e1)) + p.Rangle};
    }
};

double angleGap(double a, double b) {
    const double twoPi = 2 * std::numbers::pi;
    double d = std::fmod(a - b, twoPi);
    if (d > std::numbers::pi) d -= twoPi;
    if (d < -std::numbers::pi) d += twoPi;
    return std::abs(d);
}

struct GeometryCase {
    const char* name;
    std::array<double, 6> cell;
    MapPole pole;
};

class MapAnglesGeometry : public ::testing::TestWithParam<GeometryCase> {};

TEST_P(MapAnglesGeometry, AgreesWithTheCartesianFrameForEveryDirectionOfTheUnitRange) {
    const GeometryCase& g = GetParam();
    const auto& p = g.cell;
    const CrystalModel m = test::cellModel(p[0], p[1], p[2], p[3], p[4], p[5]);
    const CartesianCell cart(p[0], p[1], p[2], p[3], p[4], p[5]);
    int checked = 0;
    for (int u = -2; u <= 2; ++u)
        for (int v = -2; v <= 2; ++v)
            for (int w = -2; w <= 2; ++w) {
                const Vec d = cart.direct(u, v, w);
                const Vec n = cross(d, cart.direct(g.pole.U, g.pole.V, g.pole.W));
                const auto a = MapAngles(m, g.pole, u, v, w);
                if (std::sqrt(dot(n, n)) < 1e-9) {  // 0 0 0 or parallel to the pole
                    EXPECT_FALSE(a) << u << v << w;
                    continue;
                }
                ASSERT_TRUE(a) << u << v << w;
                const auto [theta, phi] = cart.angles(g.pole, d);
                // 32-bit cosines near -1 or 1 leave up to sqrt(2 * 6E-08) in the angle.
                EXPECT_NEAR(a->theta, theta, 1e-3) << u << v << w;
                EXPECT_LT(angleGap(a->phi, phi), 1e-3) << u << v << w << " phi " << a->phi << " vs " << phi;
                ++checked;
            }
    EXPECT_GT(checked, 100);
}

INSTANTIATE_TEST_SUITE_P(
    Cells, MapAnglesGeometry,
    ::testing::Values(GeometryCase{"SiAt001", {5.431, 5.431, 5.431, 90, 90, 90}, {0, 0, 1, 1, 1, 0, 0}},
                      GeometryCase{"CubicTurned", {4.0, 4.0, 4.0, 90, 90, 90}, {1, -1, 2, 2, 2, 0, 0.7f}},
                      GeometryCase{"Hexagonal", {3.2, 3.2, 5.2, 90, 90, 120}, {1, 0, 1, 1, 1, -1, -0.3f}},
                      GeometryCase{"Triclinic", {5.1, 6.3, 7.7, 81, 97, 104}, {2, 1, -1, -1, -1, -3, 2.5f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapAngles, NoResultWithoutAPoleOrReference) {
    const CrystalModel m = test::cubicModel(5.431);
    EXPECT_FALSE(MapAngles(m, {0, 0, 0, 1, 1, 0, 0}, 1, 0, 0));  // pole 0 0 0
    EXPECT_FALSE(MapAngles(m, {0, 0, 1, 0, 0, 0, 0}, 1, 0, 0));  // reference 0 0 0
    EXPECT_FALSE(MapAngles(m, {0, 0, 1, 1, 1, 0, 0}, 0, 0, -3));  // opposite the pole
}

TEST(MapAngles, ReferenceTableOfSiAt001) {
    // At [0 0 1] with the reference (1 1 0) along the map's x axis: [110]
    // lies on it, [100] 45 degrees clockwise and [010] 45 degrees
    // anticlockwise, on the horizon; [101] and [011] halfway up.
    const CrystalModel m = test::cubicModel(5.431);
    const MapPole pole{0, 0, 1, 1, 1, 0, 0};
    struct Row {
        std::array<int, 3> d;
        double phiDeg, elevationDeg;
    };
    const Row rows[] = {{{1, 0, 0}, -45, 0}, {{0, 1, 0}, 45, 0}, {{1, 1, 0}, 0, 0},
                        {{1, 0, 1}, -45, 45}, {{0, 1, 1}, 45, 45}};
    for (const Row& r : rows) {
        const auto a = MapAngles(m, pole, r.d[0], r.d[1], r.d[2]);
        ASSERT_TRUE(a);
        EXPECT_NEAR(a->phi / kDeg, r.phiDeg, 1e-3);
        EXPECT_NEAR(90 - a->theta / kDeg, r.elevationDeg, 1e-3);
    }
}

TEST(MapTexts, FloorsToATenthOfADegree) {
    // An angle of 45.67 degrees from the pole shows the elevation 44.4; a
    // negative azimuth floors away from zero.
    const MapAngleTexts t = MapTexts({45.67 * kDeg, -12.34 * kDeg});
    EXPECT_EQ(t.theta, "44.4");
    EXPECT_EQ(t.phi, "-12.4");
    EXPECT_EQ(MapTexts({0.0, 400.0 * kDeg}).phi, "400");  // not brought into 0..360
    // 90 - 83.4 in double is 6.599999999999994: the text is the stored 6.6.
    EXPECT_EQ(MapTexts({83.45 * kDeg, 0.0}).theta, "6.6");
}

TEST(SubstrateTilt, ZeroTiltKeepsTheAngleAndBringsTheAzimuthInto0To360) {
    const MapAngle a{1.0, -0.5};
    const MapAngle t = SubstrateTilt(a, 0);
    EXPECT_NEAR(t.theta, 1.0, 1e-4);
    EXPECT_NEAR(t.phi, 2 * std::numbers::pi - 0.5, 1e-4);
}

TEST(SubstrateTilt, TurnsAboutTheMapXAxis) {
    // The pole itself tilted by 20 degrees lies 20 degrees away, straight
    // down the map (phi 270); a point on the x axis stays on it.
    const MapAngle pole = SubstrateTilt({0.0, 0.0}, 20);
    EXPECT_NEAR(pole.theta / kDeg, 20, 1e-3);
    EXPECT_NEAR(pole.phi / kDeg, 270, 1e-3);
    const MapAngle onX = SubstrateTilt({std::numbers::pi / 2, 0.0}, 20);
    EXPECT_NEAR(onX.theta / kDeg, 90, 1e-2);
    EXPECT_NEAR(onX.phi, 0, 1e-3);
}

TEST(MapRadius, OrthographicAndEquidistant) {
    struct Case {
        double theta;
        bool latitude;
        double r;
    };
    const Case cases[] = {{0.5, false, std::sin(0.5)},
                          {std::numbers::pi / 2, false, 1},
                          {2.5, false, std::sin(2.5)},  // southern: radius of its mirror image
                          {0.5, true, 0.5 / 1.5708},
                          {2.5, true, (3.14159 - 2.5) / 1.5708}};
    for (const Case& c : cases) EXPECT_NEAR(MapRadius(c.theta, c.latitude), c.r, 1e-5) << c.theta;
}

TEST(MapRange, EmptyIsOneTextWithoutNumberIsZero) {
    EXPECT_EQ(MapRange(""), 1);
    EXPECT_EQ(MapRange("abc"), 0);
    EXPECT_EQ(MapRange("2.5"), 2);
    EXPECT_EQ(MapRange("3.5"), 4);
    EXPECT_THROW(MapRange("40000"), LimitError);
}

class ZoneAxisMapDrawing : public ::testing::Test {
protected:
    CrystalModel m = test::cubicModel(5.431);
    ZoneAxisMapInput in;
    MapRecorder map;
    ZoneAxisMapDrawing() {
        in.pole = {0, 0, 1, 1, 1, 0, 0};
        in.AcqAngle = 37;
    }
    double dotRadius() const { return 0.01 * in.MapScale; }
};

TEST_F(ZoneAxisMapDrawing, UnitRangeDrawsTheUpperHalfAndTheHorizon) {
    // Of the 26 directions, [0 0 +-1] lie along the pole; the 8 with w = 0
    // lie on the horizon and count as northern; 8 lie above and 8 below.
    drawZoneAxisMap(in, m, map, nullptr);
    EXPECT_EQ(map.clears, 1);
    EXPECT_FLOAT_EQ(map.left, -1.3);
    EXPECT_FLOAT_EQ(map.top, 1.3);
    const auto dots = map.dots(dotRadius());
    EXPECT_EQ(dots.size(), 16u);
    for (const auto& d : dots) EXPECT_EQ(d.outline, kBlack);
    ASSERT_NE(map.textAt(" 1  0  0 "), nullptr);
    EXPECT_NEAR(std::hypot(map.textAt(" 1  0  0 ")->x, map.textAt(" 1  0  0 ")->y), 1, 1e-6);
    EXPECT_EQ(map.textAt(" 1  1 -1 "), nullptr);

    in.southern = true;
    drawZoneAxisMap(in, m, map, nullptr);
    const auto all = map.dots(dotRadius());
    EXPECT_EQ(all.size(), 24u);
    int cyan = 0;
    for (const auto& d : all) cyan += d.outline == rgb(0, 255, 255);
    EXPECT_EQ(cyan, 8);
    // A southern direction sits at the radius of its mirror image.
    const auto* south = map.textAt(" 1  0 -1 ");
    ASSERT_NE(south, nullptr);
    EXPECT_NEAR(std::hypot(south->x, south->y), std::sin(135 * std::numbers::pi / 180), 1e-4);
}

TEST_F(ZoneAxisMapDrawing, DoubledDirectionsAreSkippedButTriplesAreNot) {
    in.umax = 3;
    in.vmax = 0;
    in.wmax = 0;
    drawZoneAxisMap(in, m, map, nullptr);
    EXPECT_NE(map.textAt(" 1  0  0 "), nullptr);
    EXPECT_NE(map.textAt(" 3  0  0 "), nullptr);
    EXPECT_EQ(map.textAt(" 2  0  0 "), nullptr);
    EXPECT_EQ(map.dots(dotRadius()).size(), 4u);  // -3, -1, 1, 3
}

TEST_F(ZoneAxisMapDrawing, ThetaAsLatitudeChangesTheRadiiButNotTheTexts) {
    in.umax = 1;
    const ZoneAxisMapResult plain = drawZoneAxisMap(in, m, map, nullptr);
    in.latitude = true;
    const ZoneAxisMapResult lat = drawZoneAxisMap(in, m, map, nullptr);
    const auto* d = map.textAt(" 1  0  1 ");  // 45 degrees from the pole
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(std::hypot(d->x, d->y), 0.5, 1e-4);
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_FALSE(plain.reference[i].theta.empty());
        EXPECT_EQ(plain.reference[i].phi, lat.reference[i].phi);
        EXPECT_EQ(plain.reference[i].theta, lat.reference[i].theta);
    }
    // The frame circles at 10/90 .. 80/90.
    int frameCircles = 0;
    for (const auto& c : map.circles)
        if (!c.filled && std::abs(c.r - 40.0 / 90) < 1e-12) ++frameCircles;
    EXPECT_EQ(frameCircles, 1);
}

TEST_F(ZoneAxisMapDrawing, ReferenceAndTypedTexts) {
    in.typedU = 1;
    in.typedV = 1;
    in.typedW = 1;
    const ZoneAxisMapResult r = drawZoneAxisMap(in, m, map, nullptr);
    // [001] is the pole: its elevation, no azimuth.
    EXPECT_EQ(r.reference[2].phi, "");
    EXPECT_EQ(r.reference[2].theta, "90");
    EXPECT_EQ(r.reference[0].theta, "0");      // [100] on the horizon
    EXPECT_EQ(r.reference[4].theta, "45");     // [101]
    ASSERT_TRUE(r.typed);
    // [111] is 54.7356 degrees from [001]: floored to 54.7, elevation 35.3.
    EXPECT_EQ(r.typed->theta, "35.3");
    // Its plane holds the reference's normal: the azimuth is 90 degrees
    // minus ArcCos(0), which is 90.0003, so a hair below 0 floors to -0.1.
    EXPECT_EQ(r.typed->phi, "-0.1");
}

TEST_F(ZoneAxisMapDrawing, NoPoleOrNoReferenceDrawsTheFrameOnly) {
    for (const MapPole p : {MapPole{0, 0, 0, 1, 1, 0, 0}, MapPole{0, 0, 1, 0, 0, 0, 0}}) {
        in.pole = p;
        in.typedU = 1;
        const ZoneAxisMapResult r = drawZoneAxisMap(in, m, map, nullptr);
        EXPECT_TRUE(map.texts.empty());
        EXPECT_EQ(map.lines, 37);
        // No row keeps angles: only the pole's own direction has an elevation.
        for (std::size_t i = 0; i < r.reference.size(); ++i) {
            EXPECT_EQ(r.reference[i].phi, "");
            EXPECT_EQ(r.reference[i].theta, i == 2 && p.W != 0 ? "90" : "");
        }
        EXPECT_FALSE(r.typed);
    }
}

// Each map writes every row of the reference table from its own pole, so
// no row keeps an earlier pole's angles.
TEST_F(ZoneAxisMapDrawing, EveryReferenceRowFollowsThePole) {
    const struct Case {
        MapPole pole;
        std::array<const char*, 6> theta;
    } cases[] = {
        {{1, 0, 0, 0, 0, 1, 0}, {"90", "0", "0", "45", "45", "0"}},
        {{0, 0, 1, 1, 1, 0, 0}, {"0", "0", "90", "0", "45", "45"}},
        {{0, 0, -1, -1, -1, 0, 0}, {"0", "0", "-90", "0", "-45", "-45"}},
        {{0, 1, 1, 1, 1, -1, 0}, {"0", "45", "45", "30", "30", "90"}},
    };
    for (const Case& c : cases) {
        in.pole = c.pole;
        const ZoneAxisMapResult r = drawZoneAxisMap(in, m, map, nullptr);
        for (std::size_t i = 0; i < 6; ++i) {
            const double elevation = leadingNumber(r.reference[i].theta);
            EXPECT_NEAR(elevation, leadingNumber(c.theta[i]), 0.11) << c.pole.U << c.pole.V << c.pole.W << " row " << i;
            EXPECT_FALSE(r.reference[i].theta.empty());
            // Along the pole: no azimuth; elsewhere one.
            EXPECT_EQ(r.reference[i].phi.empty(), std::fabs(elevation) == 90) << i;
        }
    }
}

// At the largest range the map and its overlay draw exactly what the rule
// gives direction by direction: every dot and label in loop order, in the
// same place.
TEST_F(ZoneAxisMapDrawing, TheLargestRangeDrawsEveryDirectionByTheRule) {
    in.pole = {1, 2, 5, 5, 5, -3, 0.3};
    in.umax = in.vmax = in.wmax = kMaxMapRange;
    in.southern = true;
    in.overlay = true;
    in.SubNormal = 20;
    for (const bool substrate : {false, true}) {
        in.substrate = substrate;
        MapRecorder drawn, kikuchi;
        drawZoneAxisMap(in, m, drawn, &kikuchi);
        std::vector<MapRecorder::Text> labels, overlay;
        const double limit = 1.5 * std::tan(37 * kDeg);
        for (int u = -kMaxMapRange; u <= kMaxMapRange; ++u)
            for (int v = -kMaxMapRange; v <= kMaxMapRange; ++v)
                for (int w = -kMaxMapRange; w <= kMaxMapRange; ++w) {
                    if (u % 2 == 0 && v % 2 == 0 && w % 2 == 0) continue;
                    const auto a = MapAngles(m, in.pole, u, v, w);
                    if (!a) continue;
                    const double t = std::tan(static_cast<double>(a->theta));
                    if (a->theta < Real(kPi / 2) && t <= limit)
                        overlay.push_back({t * std::cos(a->phi), t * std::sin(a->phi), rgb(255, 0, 0),
                                           "[" + MapIndexText(u, v, w) + "]"});
                    const MapAngle shown = substrate ? SubstrateTilt(*a, in.SubNormal) : *a;
                    const double r = MapRadius(shown.theta, false);
                    labels.push_back({r * std::cos(shown.phi), r * std::sin(shown.phi), kBlack, MapIndexText(u, v, w)});
                }
        const auto dots = drawn.dots(dotRadius());
        ASSERT_EQ(dots.size(), labels.size());
        ASSERT_EQ(drawn.texts.size(), labels.size());
        for (std::size_t i = 0; i < labels.size(); ++i) {
            ASSERT_EQ(drawn.texts[i].text, labels[i].text) << i;
            ASSERT_EQ(drawn.texts[i].x, labels[i].x) << labels[i].text;
            ASSERT_EQ(drawn.texts[i].y, labels[i].y) << labels[i].text;
            ASSERT_EQ(dots[i].x, labels[i].x) << labels[i].text;
        }
        ASSERT_EQ(kikuchi.texts.size(), overlay.size());
        for (std::size_t i = 0; i < overlay.size(); ++i) {
            EXPECT_EQ(kikuchi.texts[i].text, overlay[i].text);
            EXPECT_EQ(kikuchi.texts[i].x, overlay[i].x);
            EXPECT_EQ(kikuchi.texts[i].color, overlay[i].color);
        }
    }
}

TEST_F(ZoneAxisMapDrawing, NoClearDrawsOverTheOldMap) {
    drawZoneAxisMap(in, m, map, nullptr);
    in.noClear = true;
    drawZoneAxisMap(in, m, map, nullptr);
    EXPECT_EQ(map.clears, 1);
    EXPECT_EQ(map.dots(dotRadius()).size(), 32u);
}

TEST_F(ZoneAxisMapDrawing, OverlayLabelsOnlyInsideOneAndAHalfTangentsOfTheField) {
    // A = 37: tan(theta) <= 1.5 tan 37 = 1.13, theta <= 48.5 degrees.  Of the
    // unit range only the four <101> directions at 45 degrees qualify;
    // <111> at 54.7 does not.
    MapRecorder kikuchi;
    kikuchi.setForeColor(rgb(1, 2, 3));
    in.overlay = true;
    drawZoneAxisMap(in, m, map, &kikuchi);
    ASSERT_EQ(kikuchi.texts.size(), 4u);
    for (const auto& t : kikuchi.texts) {
        EXPECT_EQ(t.color, rgb(255, 0, 0));
        EXPECT_NEAR(std::hypot(t.x, t.y), 1.0, 1e-4);  // tan 45
    }
    EXPECT_NE(kikuchi.textAt("[ 1  0  1 ]"), nullptr);
    EXPECT_NE(kikuchi.textAt("[ 0 -1  1 ]"), nullptr);
    ASSERT_EQ(kikuchi.points.size(), 4u);
    EXPECT_EQ(kikuchi.points[0].color, kWhite);
    EXPECT_EQ(kikuchi.foreColor(), rgb(1, 2, 3));  // the drawing colour comes back
    EXPECT_EQ(kikuchi.clears, 0);

    // A narrower field (30 degrees: tan(theta) <= 0.87) labels nothing; a shift widens it again.
    kikuchi.texts.clear();
    in.AcqAngle = 30;
    drawZoneAxisMap(in, m, map, &kikuchi);
    EXPECT_TRUE(kikuchi.texts.empty());
    in.XShiftDeg = -7;
    drawZoneAxisMap(in, m, map, &kikuchi);
    EXPECT_EQ(kikuchi.texts.size(), 4u);

    // Without the box, nothing is written.
    kikuchi.texts.clear();
    in.overlay = false;
    drawZoneAxisMap(in, m, map, &kikuchi);
    EXPECT_TRUE(kikuchi.texts.empty());
}

TEST_F(ZoneAxisMapDrawing, RangesBeyondTheLimitAreRefusedBeforeDrawing) {
    in.vmax = kMaxMapRange + 1;
    EXPECT_THROW(drawZoneAxisMap(in, m, map, nullptr), LimitError);
    EXPECT_EQ(map.clears, 0);
    in.vmax = -1;  // an empty loop
    drawZoneAxisMap(in, m, map, nullptr);
    EXPECT_TRUE(map.texts.empty());
}

TEST(MapPlot, RingAtTheTypedAngles) {
    MapRecorder map;
    MapPlot(90, 30, false, 1.3, map);
    ASSERT_EQ(map.circles.size(), 1u);
    const auto& c = map.circles[0];
    EXPECT_FALSE(c.filled);
    EXPECT_EQ(c.outline, rgb(255, 0, 0));
    EXPECT_NEAR(c.x, 0, 1e-4);
    EXPECT_NEAR(c.y, std::sin(60 * std::numbers::pi / 180), 1e-4);
    EXPECT_NEAR(c.r, 0.012 * 1.3, 1e-7);
}

TEST(MapZoom, KeepsTheScaleAboveZero) {
    Real s = 1.3;
    for (int i = 0; i < 12; ++i) s = MapZoom(s, -0.1);
    EXPECT_NEAR(s, 0.1, 1e-5);
    s = MapZoom(s, -0.1);  // would reach about 0
    EXPECT_GT(s, 0);
    EXPECT_NEAR(s, 0.1, 1e-5);
    EXPECT_NEAR(MapZoom(s, 0.1), 0.2, 1e-5);
}

}  // namespace
}  // namespace qx

namespace qx {
namespace {

// A label whose dot sits near an edge turns to the side where it shows whole;
// where it fits below right of its dot it stays there, as every label was.
TEST(PlaceLabels, ALabelAtAnEdgeTurnsInsideThePicture) {
    MapLabelMetrics metrics;
    metrics.pixelsAcross = 101;  // one pixel a unit on a 0..100 scale
    metrics.lineHeight = 10;
    metrics.digitWidth = 6;
    metrics.blankWidth = 3;  // "1 1 1": three digits and two blanks, 24 pixels
    const LabelScale scale{0, 0, 100, 100};
    struct Case {
        const char* where;
        double x, y, placedX, placedY;
    } cases[] = {
        {"middle", 50, 50, 50, 50},
        {"right edge", 98, 50, 74, 50},
        {"bottom edge", 50, 97, 50, 87},
        {"bottom right corner", 98, 97, 74, 87},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        const auto places = PlaceLabels({{c.x, c.y, 1, 1, 1, "1 1 1"}}, metrics, scale);
        ASSERT_TRUE(places[0].has_value());
        EXPECT_DOUBLE_EQ((*places[0])[0], c.placedX);
        EXPECT_DOUBLE_EQ((*places[0])[1], c.placedY);
    }
}

}  // namespace
}  // namespace qx

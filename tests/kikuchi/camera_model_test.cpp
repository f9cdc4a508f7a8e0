#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "kikuchi/band_geometry.h"
#include "kikuchi/camera_boxes.h"
#include "kikuchi/camera_readouts.h"
#include "kikuchi/gnomonic_window.h"
#include "tests/kikuchi/kikuchi_fixtures.h"

namespace qx {
namespace {

// The program's degree is 3.14159/180.
const double kTan37 = std::tan(37 * kDeg);  // about 0.75355
const double kTan5 = std::tan(5 * kDeg);

TEST(AzimuthRef, ReferenceOfADirection) {
    struct Case {
        double u, v, w;
        Hkl g0;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, {1, 1, 0}},
        {1, 1, 0, {0, 0, 1}},      // w = 0
        {1, -1, 2, {2, 2, 0}},
        {0.2, 0.2, 0.3, {0, 0, 0}},  // the limit: no reference
        {3, -7, 5, {5, 5, 4}},
        {-2.5, 0.5, -1.5, {-1, -1, 2}},  // floor(x + .5) on halves: -1.5 → -1, 2.5 → 2
    };
    for (const Case& c : cases) EXPECT_EQ(AzimuthRef(c.u, c.v, c.w), c.g0) << c.u << " " << c.v << " " << c.w;
    // The reference of an integer direction lies in its zone.
    for (const auto& d : std::vector<std::array<int, 3>>{{1, 2, 3}, {-4, 1, 7}, {0, 5, -2}, {6, 0, 1}}) {
        const Hkl g = AzimuthRef(d[0], d[1], d[2]);
        EXPECT_EQ(g.h * d[0] + g.k * d[1] + g.l * d[2], 0);
    }
    EXPECT_THROW(AzimuthRef(0, 0, 40000), LimitError);
}

TEST(WindowCalc, BoundsAndHalfWidth) {
    const GnomonicWindow w = WindowCalc(37, 0, 0, 1);
    EXPECT_NEAR(w.xMin, -kTan37, 1e-6);
    EXPECT_NEAR(w.xMax, kTan37, 1e-6);
    EXPECT_NEAR(w.yMin, -kTan37, 1e-6);
    EXPECT_NEAR(w.yMax, kTan37, 1e-6);
    EXPECT_NEAR(w.V, 0.7536, 1e-4);

    // The pattern centre 5° right of the picture centre moves the window left.
    const GnomonicWindow s = WindowCalc(37, 5, 0, 1);
    EXPECT_NEAR(s.xMin, -kTan37 - kTan5, 1e-6);
    EXPECT_NEAR(s.xMax, kTan37 - kTan5, 1e-6);
    EXPECT_EQ(s.V.raw(), std::fabs(s.xMin.raw()));

    // The ratio scales the vertical bounds only.
    const GnomonicWindow r = WindowCalc(37, 0, 3, 0.75);
    EXPECT_NEAR(r.xMax, kTan37, 1e-6);
    EXPECT_NEAR(r.yMin, (-kTan37 - std::tan(3 * kDeg)) * 0.75, 1e-6);
    EXPECT_NEAR(r.yMax, (kTan37 - std::tan(3 * kDeg)) * 0.75, 1e-6);
    EXPECT_NEAR(r.V, kTan37, 1e-6);
}

TEST(WindowCalc, PictureUnitsToGnomonic) {
    const GnomonicWindow w = WindowCalc(37, 5, -4, 0.8);
    const GnomonicPoint low = PictureToGnomonic(0, 0, w), high = PictureToGnomonic(511, 511, w);
    EXPECT_NEAR(low.x, w.xMin, 1e-12);
    EXPECT_NEAR(low.y, w.yMin, 1e-12);
    EXPECT_NEAR(high.x, w.xMax, 1e-12);
    EXPECT_NEAR(high.y, w.yMax, 1e-12);
    // The pattern centre sits at 255.5 · (1 + tan Xs / tan A).
    const double pcx = 255.5 * (1 + kTan5 / kTan37);
    EXPECT_NEAR(PictureToGnomonic(pcx, 0, w).x, 0, 1e-6);
}

TEST(ClampAcqAngle, FourTestsInOrder) {
    struct Case {
        double typed, xs, ys;
        double result;
        int rewrites;
    };
    const std::vector<Case> cases = {
        {80, 10, 0, 75, 1},    // Xs + A = 90 > 85
        {80, -10, 0, 75, 1},   // A − Xs = 90 > 85
        {80, 0, 10, 75, 1},    // Ys + A
        {85, 0, 0, 85, 0},     // strict: 85 stays
        {37, 0, 0, 37, 0},
        // A − Xs fires (75); inside its rewrite A − Ys fires again (65); the
        // outer tests then read 65 and fire no more.
        {100, -10, -20, 65, 2},
    };
    for (const Case& c : cases) {
        Real A = c.typed;
        std::vector<std::string> box;
        // The box's change handler reads the text back and clamps again.
        std::function<void(Real)> rewrite = [&](Real a) {
            box.push_back(numericText(a));
            ClampAcqAngle(box.back(), "area(deg.)=", A, c.xs, c.ys, rewrite);
        };
        ClampAcqAngle(numericText(Real(c.typed)), "area(deg.)=", A, c.xs, c.ys, rewrite);
        EXPECT_DOUBLE_EQ(A, c.result) << c.typed << " " << c.xs << " " << c.ys;
        ASSERT_EQ(static_cast<int>(box.size()), c.rewrites) << c.typed << " " << c.xs << " " << c.ys;
        if (c.rewrites > 0) {
            EXPECT_EQ(leadingNumber(box.back()), c.result);
        }
    }
}

TEST(RambdaCalc, VoltageBox) {
    const RambdaCalcResult kv200 = RambdaCalc("200");
    EXPECT_TRUE(kv200.electron);
    EXPECT_EQ(kv200.acvol.raw(), 200.0f);
    // The same values the crystal window's list gives 200 kV, not sqrt(150 / V).
    EXPECT_EQ(kv200.rambda.raw(), 0.0251f);
    EXPECT_EQ(kv200.mmo.raw(), 1.388f);
    EXPECT_EQ(kv200.wavelengthText, numericText(kv200.rambda));

    // Low voltages are relativistic too: 20 kV is 0.085885 angstrom, not 0.0866.
    const RambdaCalcResult kv20 = RambdaCalc("20");
    EXPECT_NEAR(kv20.rambda, 0.085885, 2e-5);
    EXPECT_NEAR(kv20.mmo, 1.0391, 5e-5);

    const RambdaCalcResult text = RambdaCalc("CuKa");
    EXPECT_FALSE(text.electron);
    EXPECT_EQ(text.acvol.raw(), 0.0f);
    EXPECT_EQ(text.rambda.raw(), 0.0f);

    const RambdaCalcResult negative = RambdaCalc("-5");
    EXPECT_FALSE(negative.electron);
    EXPECT_EQ(negative.acvol.raw(), -5.0f);  // stored all the same
}

TEST(CameraReadouts, MillimetresAndBack) {
    const double A = 37, D = 40;
    const double L = *DetDistance(A, D);
    EXPECT_NEAR(L, 20 / kTan37, 1e-9);
    EXPECT_NEAR(XShiftMm(L, 5), L * kTan5, 1e-6);
    EXPECT_NEAR(*AcqAngleFromDistance(L, D), A, 1e-9);
    EXPECT_NEAR(*XShiftDegFromMm(XShiftMm(L, 5), A, D), 5, 1e-9);
    EXPECT_NEAR(*YShiftDegFromMm(YShiftMm(L, -3), A, D), -3, 1e-9);
    // A detector turned by 90°: the whole change goes into the distance.
    const WorkingDistanceResult wd = WorkingDistanceChange(L, 2, 3, 90);
    EXPECT_NEAR(wd.L, L + 3, 1e-4);
    EXPECT_NEAR(wd.Ymm, L * std::tan(2 * kDeg), 1e-4);
    // The limits give no value.
    EXPECT_FALSE(DetDistance(0, D));
    EXPECT_FALSE(AcqAngleFromDistance(0, D));
    EXPECT_FALSE(XShiftDegFromMm(1, A, 0));
}

// Direct-space dot product of two frame vectors.
double dot(const CrystalModel& m, const std::array<Real, 3>& a, const std::array<Real, 3>& b) {
    return directDot(m, a[0], a[1], a[2], b[0], b[1], b[2]);
}

TEST(CamFrame, RightHandedOrthonormalInAnObliqueCell) {
    const CrystalModel m = test::cellModel(5, 6, 7, 80, 100, 110);
    for (const auto& b : std::vector<std::array<double, 3>>{{0, 0, 1}, {1, 2, 3}, {-2, 1, 1}}) {
        const Hkl g0 = AzimuthRef(b[0], b[1], b[2]);
        const CameraFrame f = CamFrame(m, b[0], b[1], b[2], g0);
        EXPECT_NEAR(dot(m, f.e1, f.e1), 1, 1e-5);
        EXPECT_NEAR(dot(m, f.e2, f.e2), 1, 1e-5);
        EXPECT_NEAR(dot(m, f.e3, f.e3), 1, 1e-5);
        EXPECT_NEAR(dot(m, f.e1, f.e2), 0, 1e-5);
        EXPECT_NEAR(dot(m, f.e1, f.e3), 0, 1e-5);
        EXPECT_NEAR(dot(m, f.e2, f.e3), 0, 1e-5);
        // Right-handed: the triple product of lattice components times the cell volume is +1.
        const auto& a = f.e1;
        const auto& c = f.e2;
        const auto& e = f.e3;
        const double det = a[0] * (c[1] * e[2] - c[2] * e[1]) - a[1] * (c[0] * e[2] - c[2] * e[0]) +
                           a[2] * (c[0] * e[1] - c[1] * e[0]);
        EXPECT_NEAR(det * m.Vt, 1, 1e-4);
        // e3 is the zone axis itself.
        const double len = directLength(m, b[0], b[1], b[2]);
        for (int j = 0; j < 3; ++j) EXPECT_NEAR(e[j], b[j] / len, 1e-6);
    }
}

TEST(BandAzimuth, CubicZone001) {
    const CrystalModel m = test::cubicModel(4);
    const Hkl g0 = AzimuthRef(0, 0, 1);
    struct Case {
        Hkl g;
        double D, angle;
        double tolerance;  // ArcCos is steep next to 1 after the 32-bit roundings
    };
    // (1 1 0) is the reference itself; (1 0 0) and (0 1 0) lie 45° either side of it.
    const std::vector<Case> cases = {
        {{1, 1, 0}, 0, 0, 0.3},
        {{1, 0, 0}, 0, 45, 2e-3},
        {{0, 1, 0}, 0, -45, 2e-3},
        {{-1, -1, 0}, 0, 180, 0.3},
        {{1, 1, 1}, 90 - 54.7356, 0, 0.3},
        {{0, 0, -1}, -90, 0, 0},
    };
    for (const Case& c : cases) {
        const BandAzimuthResult r = BandAzimuth(m, c.g, 0, 0, 1, g0, CosineClamp::Keep);
        EXPECT_NEAR(r.D, c.D, 2e-3) << c.g.h << c.g.k << c.g.l;
        if (std::fabs(c.D) == 90) {
            EXPECT_TRUE(r.alongAxis);
            continue;
        }
        EXPECT_FALSE(r.alongAxis);
        EXPECT_NEAR(std::fabs(r.angle), std::fabs(c.angle), c.tolerance) << c.g.h << c.g.k << c.g.l;
    }
    // The two in-plane neighbours of the reference turn opposite ways.
    EXPECT_EQ(BandAzimuth(m, {1, 0, 0}, 0, 0, 1, g0, CosineClamp::Keep).s,
              -BandAzimuth(m, {0, 1, 0}, 0, 0, 1, g0, CosineClamp::Keep).s);
    // A zone axis of no length, or one without a reference, is refused.
    EXPECT_THROW(BandAzimuth(m, {1, 0, 0}, 0, 0, 0, {0, 0, 1}, CosineClamp::Clamp), LimitError);
    EXPECT_THROW(BandAzimuth(m, {1, 0, 0}, 0.2, 0.2, 0.3, {0, 0, 0}, CosineClamp::Clamp), LimitError);
}

// The line through two points, as its distance from the origin along its unit normal.
double signedDistance(const BandSegmentResult& b) { return b.px * b.ux + b.py * b.uy; }

TEST(BandSegment, TracesOfZonePlanesAreLinesThroughTheCentre) {
    const CrystalModel m = test::cubicModel(4);
    const ZoneReference zone = makeZoneReference(m, 0, 0, 1, AzimuthRef(0, 0, 1));
    const BandSegmentResult a = BandSegment(m, {1, 0, 0}, zone, 0.3, 1, true, CosineClamp::Clamp);
    const BandSegmentResult b = BandSegment(m, {0, 1, 0}, zone, 0.3, 1, true, CosineClamp::Clamp);
    // ArcCos(0) is about 3E-04 degrees above 90, so "through" is within 1E-05.
    for (const auto* s : {&a, &b}) {
        EXPECT_NEAR(s->px, 0, 1e-5);
        EXPECT_NEAR(s->py, 0, 1e-5);
        EXPECT_NEAR((s->x1 + s->x2) / 2, 0, 1e-5);
        EXPECT_NEAR((s->y1 + s->y2) / 2, 0, 1e-5);
    }
    const double dax = a.x2 - a.x1, day = a.y2 - a.y1, dbx = b.x2 - b.x1, dby = b.y2 - b.y1;
    EXPECT_NEAR((dax * dbx + day * dby) / std::hypot(dax, day) / std::hypot(dbx, dby), 0, 1e-4);
    // Half-length 2H along the line.
    EXPECT_NEAR(std::hypot(dax, day), 4, 1e-5);
}

TEST(BandSegment, EdgesOfGAndMinusGAreTwoBraggAnglesApart) {
    test::CrystalList si = test::silicon(1);
    const CrystalModel& m = si.model;
    const ZoneReference zone = makeZoneReference(m, 1, 2, 5, AzimuthRef(1, 2, 5));
    for (const Hkl g : {Hkl{1, 1, 1}, Hkl{2, 2, 0}, Hkl{-3, 1, 1}, Hkl{0, 0, 4}}) {
        const Hkl minus{-g.h, -g.k, -g.l};
        const BandSegmentResult plus = BandSegment(m, g, zone, 0.7, 1, false, CosineClamp::Clamp);
        const BandSegmentResult other = BandSegment(m, minus, zone, 0.7, 1, false, CosineClamp::Clamp);
        // The two edges are parallel lines on the same normal (up to the
        // 32-bit cosine of the in-plane angle).
        EXPECT_NEAR(plus.ux, -other.ux, 2e-4);
        EXPECT_NEAR(plus.uy, -other.uy, 2e-4);
        // Seen from the specimen a line at distance d lies atan(d) from the centre.
        const double apart = std::atan(signedDistance(other) * -1) - std::atan(signedDistance(plus));
        const double thetaB = std::asin(reciprocalLength(m, g.h, g.k, g.l) * m.Rambda / 2);
        EXPECT_NEAR(std::fabs(apart), 2 * thetaB, 5e-5) << g.h << g.k << g.l;
        // The plane's trace lies between them.
        const BandSegmentResult trace = BandSegment(m, g, zone, 0.7, 1, true, CosineClamp::Clamp);
        const double t = std::atan(signedDistance(trace));
        EXPECT_NEAR(t, (std::atan(signedDistance(plus)) + std::atan(-signedDistance(other))) / 2, 5e-5);
    }
}

TEST(BandSegment, PlaneInTheZoneHasItsEdgeBraggAngleFromTheCentre) {
    test::CrystalList si = test::silicon(1);
    const ZoneReference zone = makeZoneReference(si.model, 0, 0, 1, AzimuthRef(0, 0, 1));
    const BandSegmentResult b = BandSegment(si.model, {2, 2, 0}, zone, 0, 1, false, CosineClamp::Clamp);
    EXPECT_NEAR(b.azimuth.D, 0, 1e-3);  // ArcCos(0) is 3E-04 above 90
    EXPECT_NEAR(b.px, std::tan(-b.thetaB * kDeg) * b.ux, 1e-5);
    EXPECT_NEAR(b.py, std::tan(-b.thetaB * kDeg) * b.uy, 1e-5);
    EXPECT_GT(b.thetaB, 0.5);  // about 0.66° for 20 kV electrons
}

}  // namespace
}  // namespace qx

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "crystal/metric.h"
#include "kikuchi/band_renderer.h"
#include "tests/kikuchi/kikuchi_fixtures.h"

namespace qx {
namespace {

using test::RecordingCanvas;
using test::reflection;
using test::tableOf;

TEST(BandListRow, FixedColumns) {
    EXPECT_EQ(BandListRow(3, 1, -1, 1, 12.34, 45.0, 200), "   3   1  -1   1  12.3  45.0 200");
    EXPECT_EQ(BandListRow(12, -10, 0, 7, 0, 359.96, 5), "  12 -10   0   7   0.0 360.0   5");
}

// A cubic P crystal (a = 4 Å) seen along [0 0 1] with 20 kV electrons and a
// 37° camera: a list of six rows whose bands are easy to place by hand.
//   (1 0 1) lies 45° from the centre, inside 2V; (1 0 2) 63° out, outside.
class BandRendererTest : public ::testing::Test {
protected:
    BandRendererTest() {
        model = test::cubicModel(4);
        model.Rambda = std::sqrt(150.0 / 20 / 1000);
        model.Lt = "P";
        view.U = 0;
        view.V = 0;
        view.W = 1;
        camera.AcqAngle = 37;
        camera.XYRatio = 1;
        camera.SubNormal = 20;
        setRows({reflection(1, 0, 0, 0.125, 100), reflection(0, 1, 0, 0.125, 60),
                 reflection(1, 1, 0, s110, 200), reflection(1, 0, 2, 0.2795085, 1000),
                 reflection(0, 0, 0, 0, 5), reflection(1, 0, 1, s110, 41)});
    }
    void setRows(const std::vector<Reflection>& rows) {
        table = tableOf(rows);
        model.Nref = static_cast<int>(rows.size());
    }
    KikuchiPatternResult draw(const KikuchiHooks& hooks = {}) {
        return drawKikuchiPattern(canvas, settings, camera, model, view, table, hooks);
    }
    std::vector<std::string> planesListed(const KikuchiPatternResult& r) const {
        std::vector<std::string> out;
        for (std::size_t n = 0; n < r.listRows.size(); ++n) {
            const auto& b = table.bandHkl[n];
            out.push_back(std::to_string(b[0]) + " " + std::to_string(b[1]) + " " + std::to_string(b[2]));
        }
        return out;
    }
    static double column(const std::string& row, int index) {  // the index-th field of a band list row
        static const int starts[] = {0, 4, 8, 12, 16, 22, 28};
        static const int widths[] = {4, 4, 4, 4, 6, 6, 4};
        return std::stod(row.substr(starts[index], widths[index]));
    }

    static constexpr double s110 = 0.1767767;  // 1/(2d) of {1 1 0}
    CrystalModel model;
    PatternView view;
    KikuchiCamera camera;
    KikuchiPatternSettings settings;
    ReflectionTable table;
    RecordingCanvas canvas;
};

TEST_F(BandRendererTest, DrawsTheVisibleBandsWeakestFirst) {
    const KikuchiPatternResult r = draw();
    ASSERT_TRUE(r.drawn) << r.message;
    EXPECT_EQ(r.message, "");
    EXPECT_EQ(r.g0, (Hkl{1, 1, 0}));
    EXPECT_EQ(view.H0, 1);
    EXPECT_EQ(view.K0, 1);
    EXPECT_EQ(view.L0, 0);
    EXPECT_EQ(model.Nrefdraw, 6);
    // Imax: the strongest band inside 2V, (1 1 0) with I = 2·s·I; (1 0 2) is too far out.
    EXPECT_NEAR(view.Imax, 2 * s110 * 200, 1e-4);

    // Sorted ascending by s·I, so the list runs from the weakest band up.
    EXPECT_EQ(planesListed(r), (std::vector<std::string>{"1 0 1", "0 1 0", "1 0 0", "1 1 0"}));
    ASSERT_EQ(r.listRows.size(), 4u);
    const int greys[] = {52, 54, 90, 255};  // floor(I / Imax · 255)
    for (int n = 0; n < 4; ++n) {
        EXPECT_EQ(column(r.listRows[n], 0), n + 1);
        EXPECT_EQ(column(r.listRows[n], 6), greys[n]) << r.listRows[n];
        EXPECT_EQ(canvas.lines[n].color, rgb(255 - greys[n], 255 - greys[n], 255 - greys[n]));
    }
    EXPECT_EQ(column(r.listRows[0], 4), 45.0);  // |D| of (1 0 1)
    EXPECT_EQ(column(r.listRows[3], 4), 0.0);
    // (1 1 0) is the reference: its band lies along e1 and its inward vector points back, 180°.
    EXPECT_NEAR(column(r.listRows[3], 5), 180.0, 0.15);
    // (1 0 0) and (0 1 0) lie 45° either side of it.
    const std::set<double> sides = {column(r.listRows[1], 5), column(r.listRows[2], 5)};
    EXPECT_EQ(sides, (std::set<double>{135.0, 225.0}));

    // Cleared, scaled to the window, the bands, fill style solid at the end.
    EXPECT_EQ(canvas.clears, 1);
    ASSERT_FALSE(canvas.scales.empty());
    EXPECT_NEAR(canvas.scales[0].left, -std::tan(37 * kDeg), 1e-6);
    EXPECT_NEAR(canvas.scales[0].top, std::tan(37 * kDeg), 1e-6);
    EXPECT_EQ(canvas.calls.back(), "fillSolid");
}

TEST_F(BandRendererTest, TracesOfZonePlanesCrossAtTheCentre) {
    settings.traces = true;
    setRows({reflection(1, 0, 0, 0.125, 100), reflection(0, 1, 0, 0.125, 60)});
    ASSERT_TRUE(draw().drawn);
    ASSERT_EQ(canvas.lines.size(), 2u);
    const auto& a = canvas.lines[0];
    const auto& b = canvas.lines[1];
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1, bx = b.x2 - b.x1, by = b.y2 - b.y1;
    EXPECT_NEAR((ax * bx + ay * by) / std::hypot(ax, ay) / std::hypot(bx, by), 0, 1e-4);
    for (const auto* l : {&a, &b}) {
        EXPECT_NEAR((l->x1 + l->x2) / 2, 0, 1e-5);
        EXPECT_NEAR((l->y1 + l->y2) / 2, 0, 1e-5);
    }
}

TEST_F(BandRendererTest, RotationTurnsTheBandsAndTheListedAzimuth) {
    view.Rangle = 0.5;  // radians, counter-clockwise
    const KikuchiPatternResult r = draw();
    ASSERT_EQ(r.listRows.size(), 4u);
    // The azimuth of the turned band, in degrees: 180 + 28.65.
    EXPECT_NEAR(column(r.listRows[3], 5), 180.0 + 0.5 / kDeg, 0.15);

    // A transfer turns by Rangle2 (degrees) once more and keeps it in Rangle.
    view.Rangle = 0;
    view.Rangle2 = 200;
    view.Transfer = 1;
    const KikuchiPatternResult t = draw();
    EXPECT_NEAR(view.Rangle, 200 * kDeg, 1e-6);
    EXPECT_NEAR(column(t.listRows[3], 5), 20.0, 0.15);  // 180 + 200 wraps to 20
}

TEST_F(BandRendererTest, IntensityMinimumBandCountAndFixedNormaliser) {
    settings.intensityMin = 90;  // g equal to the minimum is not drawn
    EXPECT_EQ(planesListed(draw()), (std::vector<std::string>{"1 1 0"}));

    settings.intensityMin = 255;
    EXPECT_TRUE(draw().listRows.empty());

    settings.intensityMin = 0;
    settings.bandCount = 2;  // the last two rows after the sort: (1 1 0) and the invisible (1 0 2)
    EXPECT_EQ(planesListed(draw()), (std::vector<std::string>{"1 1 0"}));
    settings.bandCount = 50;  // more than the list: every row
    EXPECT_EQ(draw().listRows.size(), 4u);
    EXPECT_EQ(model.Nrefdraw, 50);

    // Intensity Fix keeps a normaliser that is not 0: half of it saturates (1 1 0).
    settings.keepIntensityScale = true;
    view.Imax = s110 * 200;
    const KikuchiPatternResult fixed = draw();
    EXPECT_NEAR(view.Imax, s110 * 200, 1e-4);
    EXPECT_EQ(column(fixed.listRows[2], 6), 180);  // 25 / 35.36 · 255
    EXPECT_EQ(column(fixed.listRows[3], 6), 255);  // clamped
    // ... and recomputes one of 0.
    view.Imax = 0;
    draw();
    EXPECT_NEAR(view.Imax, 2 * s110 * 200, 1e-4);
}

// The four {1 0 0} bands differ in intensity only by rounding noise: the
// band count takes them all or none, and they grade alike.
TEST_F(BandRendererTest, AFamilyOfEqualIntensityIsCountedAndGradedWhole) {
    setRows({reflection(1, 1, 0, s110, 10), reflection(1, 0, 0, 0.125, 100), reflection(0, 1, 0, 0.125, 99.9998),
             reflection(-1, 0, 0, 0.125, 100), reflection(0, -1, 0, 0.125, 99.9998), reflection(1, 0, 1, s110, 41)});
    for (const int count : {2, 3, 4}) {
        settings.bandCount = count;
        const KikuchiPatternResult r = draw();
        ASSERT_TRUE(r.drawn) << r.message;
        std::set<std::string> planes;
        for (const std::string& p : planesListed(r)) planes.insert(p);
        EXPECT_EQ(planes, (std::set<std::string>{"1 0 0", "0 1 0", "-1 0 0", "0 -1 0"})) << count;
        for (const std::string& row : r.listRows) EXPECT_EQ(column(row, 6), 255) << row;
    }
    settings.bandCount = 5;  // the next band below the family
    const KikuchiPatternResult r = draw();
    EXPECT_EQ(r.listRows.size(), 5u);
    EXPECT_EQ(planesListed(r)[0], "1 0 1");
}

TEST_F(BandRendererTest, GreyLaws) {
    settings.greyLaw = GreyLaw::SquareRoot;
    KikuchiPatternResult r = draw();
    EXPECT_EQ(column(r.listRows[2], 6), 151);  // floor(sqrt(25 / 70.71) · 255)

    settings.greyLaw = GreyLaw::Power;  // an exponent typed wins over the option
    settings.exponent = 2;
    r = draw();
    EXPECT_EQ(column(r.listRows[2], 6), 31);  // floor(0.125 · 255)

    // An exponent whose grey level passes every integer range is clamped to 255.
    settings.exponent = -40;
    r = draw();
    ASSERT_TRUE(r.drawn);
    for (const auto& row : r.listRows) EXPECT_EQ(column(row, 6), 255) << row;
}

TEST_F(BandRendererTest, YellowTonesWhileAnImageIsSuperposed) {
    settings.superposed = true;
    // (1 0 0) at I / Imax = 0.005 gives g = 1.
    setRows({reflection(1, 0, 0, 0.125, 2 * s110 * 200 * 0.005 / (2 * 0.125) * 1.02),
             reflection(1, 1, 0, s110, 200)});
    const KikuchiPatternResult r = draw();
    ASSERT_EQ(r.listRows.size(), 2u);
    EXPECT_EQ(column(r.listRows[0], 6), 1);
    EXPECT_EQ(canvas.lines[0].color, rgb(127, 127, 0));
    EXPECT_EQ(canvas.lines[1].color, rgb(254, 254, 0));
}

TEST_F(BandRendererTest, CentringAbsentRowsSetNoNormaliserButAreDrawn) {
    setRows({reflection(1, 1, 0, s110, 50), reflection(1, 0, 0, 0.125, 400)});
    model.Lt = "I";  // (1 0 0) is absent in I
    const KikuchiPatternResult r = draw();
    EXPECT_NEAR(view.Imax, 2 * s110 * 50, 1e-4);
    EXPECT_EQ(planesListed(r), (std::vector<std::string>{"1 1 0", "1 0 0"}));
    EXPECT_EQ(column(r.listRows[1], 6), 255);
    model.Lt = "P";
    draw();
    EXPECT_NEAR(view.Imax, 2 * 0.125 * 400, 1e-4);
}

// A reflection a few parts in 10^10 of the list's strongest is one the
// symmetry forbids: no band and no list row, even under a steep grey law.
TEST_F(BandRendererTest, ForbiddenReflectionsDrawNoBand) {
    setRows({reflection(1, 0, 0, 0.125, 4e-8), reflection(0, 1, 0, 0.125, 60), reflection(1, 1, 0, s110, 200)});
    settings.greyLaw = GreyLaw::Power;  // a contrast exponent that greys anything above 0
    settings.exponent = 0.1;
    const KikuchiPatternResult r = draw();
    ASSERT_TRUE(r.drawn) << r.message;
    EXPECT_EQ(planesListed(r), (std::vector<std::string>{"0 1 0", "1 1 0"}));
    EXPECT_EQ(canvas.lines.size(), 2u);
}

TEST_F(BandRendererTest, BandWiderThanThePictureCountsButIsNotDrawn) {
    // A 5° camera and a wavelength of 1 Å: (1 0 0) has θB ≈ 7.2°, between V and 2V.
    camera.AcqAngle = 5;
    model.Rambda = 1;
    setRows({reflection(1, 0, 0, 0.125, 100)});
    const KikuchiPatternResult r = draw();
    EXPECT_NEAR(view.Imax, 25, 1e-4);
    EXPECT_TRUE(r.listRows.empty());
    EXPECT_TRUE(canvas.lines.empty());
}

TEST_F(BandRendererTest, MarkersAndGridInOrder) {
    settings.centreMarker = true;
    settings.normalMarker = true;
    settings.circleDeg = Real(10);
    settings.grid = true;
    setRows({reflection(1, 1, 0, s110, 200)});
    draw();
    const double V = std::tan(37 * kDeg);
    ASSERT_EQ(canvas.circles.size(), 3u);
    EXPECT_EQ(canvas.circles[0].color, rgb(0, 0, 255));
    EXPECT_NEAR(canvas.circles[0].r, 0.01 * V, 1e-7);
    EXPECT_NEAR(canvas.circles[1].y, std::tan(20 * kDeg), 1e-7);  // the specimen normal
    EXPECT_EQ(canvas.circles[2].fill, FillStyle::Transparent);
    EXPECT_NEAR(canvas.circles[2].r, std::tan(10 * kDeg), 1e-7);
    // The grid: 16 green lines in a 0..511 scale, then the gnomonic scale again.
    const auto green = std::count_if(canvas.lines.begin(), canvas.lines.end(),
                                     [](const auto& l) { return l.color == rgb(0, 255, 0); });
    EXPECT_EQ(green, 16);
    ASSERT_EQ(canvas.scales.size(), 3u);
    EXPECT_EQ(canvas.scales[1].right, 511);
    EXPECT_EQ(canvas.scales[2].left, canvas.scales[0].left);
    const std::vector<std::string> tail(canvas.calls.end() - 3, canvas.calls.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"line", "scale", "fillSolid"}));
}

TEST_F(BandRendererTest, HooksForTheAngleBoxAndTheZoneAxisMap) {
    camera.AcqAngle = 2;
    int resets = 0, maps = 0;
    KikuchiHooks hooks;
    hooks.resetAcqAngle = [&] {
        ++resets;
        return Real(30);  // what the box's clamp left
    };
    hooks.zoneAxisMap = [&] {
        ++maps;
        EXPECT_EQ(view.H0, 1);  // the map reads the new reference
    };
    settings.zoneAxisMap = true;
    const KikuchiPatternResult r = draw(hooks);
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(maps, 1);
    EXPECT_EQ(r.AcqAngle.raw(), 30.0f);
    EXPECT_NEAR(r.window.V, std::tan(30 * kDeg), 1e-6);
    // Without a hook the default of 37 is used.
    EXPECT_EQ(draw().AcqAngle.raw(), 37.0f);
}

TEST_F(BandRendererTest, RefusedRedrawsChangeNothing) {
    draw();
    const std::size_t linesBefore = canvas.lines.size();
    const auto bandsBefore = table.bandHkl;
    const PatternView viewBefore = view;

    struct Case {
        const char* what;
        double U, V, W;
    };
    for (const Case c : {Case{"zone axis 0 0 0", 0, 0, 0}, Case{"reference past 16 bits", 20000, 20000, 1}}) {
        view.U = c.U;
        view.V = c.V;
        view.W = c.W;
        const auto rowsBefore = table.rows;
        const KikuchiPatternResult r = draw();
        EXPECT_FALSE(r.drawn) << c.what;
        EXPECT_NE(r.message, "") << c.what;
        EXPECT_TRUE(r.listRows.empty());
        EXPECT_EQ(canvas.lines.size(), linesBefore) << c.what;
        EXPECT_EQ(canvas.clears, 1) << c.what;
        EXPECT_EQ(view.H0, viewBefore.H0);
        EXPECT_EQ(view.Imax.raw(), viewBefore.Imax.raw());
        EXPECT_EQ(table.bandHkl, bandsBefore);
        for (std::size_t j = 0; j < rowsBefore.size(); ++j) EXPECT_EQ(table.rows[j].h, rowsBefore[j].h);
    }
    view = viewBefore;
    model.Nref = 0;
    EXPECT_FALSE(draw().drawn);
    model.Nref = 6;
    camera.XYRatio = 0;  // a picture of no height
    const KikuchiPatternResult flat = draw();
    EXPECT_FALSE(flat.drawn);
    EXPECT_NE(flat.message, "");
    EXPECT_EQ(canvas.clears, 1);
}

TEST_F(BandRendererTest, NumbersPastTheirRangeRefuseTheRedraw) {
    draw();
    const std::size_t linesBefore = canvas.lines.size();
    const PatternView viewBefore = view;
    // [1 1 32000] has the reference (32000 32000 -2): (3 1 0) × g0 passes 16 bits.
    view.W = 32000;
    setRows({reflection(1, 0, 0, 0.125, 100), reflection(3, 1, 0, 0.395, 100)});
    KikuchiPatternResult r = draw();
    EXPECT_FALSE(r.drawn);
    EXPECT_NE(r.message.find("16-bit"), std::string::npos) << r.message;
    view.W = 1;
    EXPECT_EQ(canvas.lines.size(), linesBefore);
    EXPECT_EQ(canvas.clears, 1);
    EXPECT_EQ(view.H0, viewBefore.H0);
    EXPECT_EQ(view.Imax.raw(), viewBefore.Imax.raw());
}

// A fractional zone axis draws exactly the pattern of the whole axis of
// its direction: the same reference, bands and list.
TEST(BandRendererAxes, AFractionalAxisDrawsThePatternOfItsWholeDirection) {
    const struct Case {
        double u, v, w;
        double U, V, W;
    } cases[] = {{0.3, 0.2, 1, 3, 2, 10}, {0.5, 0.5, 1, 1, 1, 2}, {-0.25, 1, 0.75, -1, 4, 3}};
    KikuchiCamera camera;
    camera.AcqAngle = 37;
    camera.XYRatio = 1;
    KikuchiPatternSettings settings;
    for (const Case& c : cases) {
        const auto draw = [&](double u, double v, double w) {
            test::CrystalList si = test::silicon(0.9);
            PatternView view;
            view.U = u;
            view.V = v;
            view.W = w;
            RecordingCanvas canvas;
            KikuchiPatternResult r = drawKikuchiPattern(canvas, settings, camera, si.model, view, si.table);
            EXPECT_TRUE(r.drawn) << r.message;
            return std::make_pair(r, canvas.lines.size());
        };
        const auto fractional = draw(c.u, c.v, c.w);
        const auto whole = draw(c.U, c.V, c.W);
        SCOPED_TRACE(std::to_string(c.u) + " " + std::to_string(c.v) + " " + std::to_string(c.w));
        EXPECT_EQ(fractional.first.g0, whole.first.g0);
        // The reference lies in the screen plane: the zone law holds.
        const Hkl g0 = whole.first.g0;
        EXPECT_EQ(g0.h * c.U + g0.k * c.V + g0.l * c.W, 0);
        EXPECT_GT(whole.first.listRows.size(), 10u);
        EXPECT_EQ(fractional.first.listRows, whole.first.listRows);
        EXPECT_EQ(fractional.second, whole.second);
    }
}

TEST(WholeZoneAxis, WholeAxesStayFractionalOnesScaleToTheirSmallestWholeDirection) {
    const struct Case {
        double u, v, w;
        std::array<double, 3> whole;
    } cases[] = {
        {0.3, 0.2, 1, {3, 2, 10}},   {0.5, 0.5, 1, {1, 1, 2}},  {Real(0.7), 0, Real(0.35), {2, 0, 1}},
        {2, 4, 6, {2, 4, 6}},        {1, 2, 3, {1, 2, 3}},      {-0.25, 1, 0.75, {-1, 4, 3}},
        {0, 0, 0, {0, 0, 0}},        {0.001, 0, 1, {1, 0, 1000}},
    };
    for (const Case& c : cases) {
        const Real u = c.u, v = c.v, w = c.w;  // as the boxes store them
        EXPECT_EQ(wholeZoneAxis(u, v, w), c.whole) << c.u << " " << c.v << " " << c.w;
    }
}

TEST_F(BandRendererTest, NoVisibleBandSaysSo) {
    setRows({reflection(1, 0, 2, 0.2795085, 1000), reflection(0, 0, 0, 0, 5)});
    settings.centreMarker = true;
    const KikuchiPatternResult r = draw();
    EXPECT_TRUE(r.drawn);
    EXPECT_NE(r.message, "");
    EXPECT_TRUE(r.listRows.empty());
    EXPECT_TRUE(canvas.lines.empty());
    EXPECT_EQ(canvas.circles.size(), 1u);  // the markers are still drawn
    EXPECT_EQ(view.Imax.raw(), 0.0f);
}

TEST_F(BandRendererTest, RedLineOfOnePlane) {
    draw();
    const std::size_t before = canvas.lines.size();
    view.Hdisp = 1;
    view.Kdisp = 0;
    view.Ldisp = 0;
    ASSERT_TRUE(drawBandEdge(canvas, model, view, 37, false));
    view.Hdisp = -1;
    ASSERT_TRUE(drawBandEdge(canvas, model, view, 37, false));
    ASSERT_EQ(canvas.lines.size(), before + 2);
    const auto& a = canvas.lines[before];
    const auto& b = canvas.lines[before + 1];
    EXPECT_EQ(a.color, rgb(255, 0, 0));
    // The two edges of one band: parallel, on either side of the trace through the centre.
    const double ax = a.x2 - a.x1, ay = a.y2 - a.y1;
    const double cross = ax * (b.y2 - b.y1) - ay * (b.x2 - b.x1);
    EXPECT_NEAR(cross / std::hypot(ax, ay) / std::hypot(b.x2 - b.x1, b.y2 - b.y1), 0, 1e-3);
    const double side = [&] {
        const double mx = (a.x1 + a.x2) / 2, my = (a.y1 + a.y2) / 2, nx = (b.x1 + b.x2) / 2, ny = (b.y1 + b.y2) / 2;
        return mx * nx + my * ny;
    }();
    EXPECT_LT(side, 0);
    // Half-length 2·tan A.
    EXPECT_NEAR(std::hypot(ax, ay), 4 * std::tan(37 * kDeg), 1e-5);

    // Nothing for the plane (0 0 0) or a plane along the zone axis.
    view.Hdisp = 0;
    EXPECT_FALSE(drawBandEdge(canvas, model, view, 37, false));
    view.Ldisp = 2;
    EXPECT_FALSE(drawBandEdge(canvas, model, view, 37, false));
    EXPECT_EQ(canvas.lines.size(), before + 2);
}

}  // namespace
}  // namespace qx

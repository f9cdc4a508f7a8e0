/*
 * Runs the whole analysis on made-up patterns. Known planes are projected for a chosen zone axis
 * and rotation, their traces are marked as lines, and runAnalysis must list a solution that gives
 * back that axis and rotation. A Scene supplies the crystal model, reflection table, triplet
 * tables and camera. Each run fills a SolutionStore, and solutionView reads it by 1-based solution
 * number. Further cases cover band widths from six edge lines, the direction test, other cells,
 * the pattern-centre search, and the Si two-pole calibration, whose poles are computed from a
 * known camera and fed back.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "analysis/analysis_run.h"
#include "analysis/camera_panel.h"
#include "analysis/solution_view.h"
#include "crystal/number_text.h"
#include "tests/analysis/analysis_scene.h"

namespace qx {
namespace {

using test::Scene;

// The rotation used when marking the bands, expected back as a listed solution's Rangle.
constexpr double kRangle = 0.3;  // radians
const std::array<double, 3> kAxis{1, 2, 5};
// Three strong planes whose traces cross a 30-degree picture about [1 2 5]:
// the planes make 54.7, 90 and 45 degrees with one another.
const std::array<Hkl, 3> kPlanes{Hkl{2, 0, 0}, Hkl{-1, -1, 1}, Hkl{-2, 2, 0}};

// Angles are compared the short way round: 0.1 and 6.2 differ by 6.1 by subtraction but by about
// 0.183 after folding.
double rangleDifference(double a, double b) {
    double d = std::fmod(std::fabs(a - b), 2 * M_PI);
    return std::min(d, 2 * M_PI - d);
}

// The best of the listed solutions: the smallest zone-axis error among those
// whose rotation lies within 0.5 degrees.
struct Found {
    bool any = false;
    double axisError = 1e9;
    int line = 0;
};
// Solutions run from 1 to Nsol; a number for which solutionView gives nothing is skipped, and line
// keeps the chosen number for reading its report line.
Found findSolution(const Scene& s, const SolutionStore& store, const MeasuredBands& bands, const KikuchiCamera& cam) {
    Found f;
    for (int n = 1; n <= store.Nsol; ++n) {
        const auto view = solutionView(n, store, s.triplets.tables, bands, cam, s.model);
        if (!view) continue;
        const double err = test::directionAngle(s.model, {view->U, view->V, view->W}, kAxis);
        // Rangle is in radians, so the 0.5° window is converted before comparing.
        if (rangleDifference(view->Rangle, kRangle) < 0.5 * M_PI / 180 && err < f.axisError) {
            f.any = true;
            f.axisError = err;
            f.line = n;
        }
    }
    return f;
}

AnalysisRunInput runInput(const Scene& s, const KikuchiCamera& cam, bool widths) {
    AnalysisRunInput in;
    in.Nref = s.model.Nref;
    in.camera = cam;
    in.bandWidthMode = widths;
    in.settings = test::matchSettings(1.0);
    in.Nhkl3new = s.triplets.nhkl3new;
    return in;
}

TEST(AnalysisRoundTrip, ThreeMarkedTracesGiveTheZoneAxisAndRotation) {
    const Scene s;
    const LineTable lines = test::markBands(s, kPlanes, kAxis[0], kAxis[1], kAxis[2], kRangle, false, s.camera);
    SolutionStore store;
    const AnalysisRunResult r = runAnalysis(runInput(s, s.camera, false), lines, s.model, s.triplets.tables, store);
    ASSERT_TRUE(r.ran);
    // Angle3[k] is the angle between planes k and k + 1 (mod 3), folded to 90° or less:
    // (200)/(−1−11) is 125.26° folded to 54.74°, (−1−11)/(−220) is 90°, and (−220)/(200) is 135°
    // folded to 45°.
    EXPECT_NEAR(r.measured.bands.Angle3[0], 54.7356, 0.05);
    EXPECT_NEAR(r.measured.bands.Angle3[1], 90.0, 0.05);
    EXPECT_NEAR(r.measured.bands.Angle3[2], 45.0, 0.05);
    ASSERT_GT(static_cast<int>(store.Nsol), 0);
    // The report ends with the count line, made with numericText from the same Nsol.
    EXPECT_EQ(r.match.lines.back().text, "    No. of solution = " + numericText(store.Nsol));

    const Found f = findSolution(s, store, r.measured.bands, s.camera);
    ASSERT_TRUE(f.any) << "no listed solution has the rotation";
    EXPECT_LT(f.axisError, 0.5);
    // The labels hold the measured parts and no width in the three-line mode.
    for (const std::string& label : r.measured.captions) {
        // rfind at position 0 holds only when the caption starts with "Phi=".
        EXPECT_EQ(label.rfind("Phi=", 0), 0u) << label;
        EXPECT_NE(label.find("Theta="), std::string::npos) << label;
        EXPECT_NE(label.find("  Angle="), std::string::npos) << label;
        EXPECT_EQ(label.find("Width="), std::string::npos) << label;
    }
}

// The direction test keeps the candidates whose bands turn about the
// direction as the marked ones do: each listed solution then rotates all
// three bands alike.  Without it, mirrored assignments are listed too.
TEST(AnalysisRoundTrip, TheDirectionTestKeepsOnlyConsistentBandOrders) {
    const Scene s;
    const LineTable lines = test::markBands(s, kPlanes, kAxis[0], kAxis[1], kAxis[2], kRangle, false, s.camera);
    SolutionStore store;
    AnalysisRunInput in = runInput(s, s.camera, false);
    const AnalysisRunResult ordered = runAnalysis(in, lines, s.model, s.triplets.tables, store);
    const int withTest = store.Nsol;
    // The spread is the largest difference between the rotations the view gives for its three
    // bands, in degrees.
    auto spread = [&](int n, const MeasuredBands& b) {
        const auto v = solutionView(n, store, s.triplets.tables, b, s.camera, s.model);
        double worst = 0;
        for (int k = 0; k < 3; ++k)
            worst = std::max(worst, rangleDifference(v->rot[static_cast<std::size_t>(k)],
                                                     v->rot[static_cast<std::size_t>((k + 1) % 3)]));
        return worst / kDeg;
    };
    // A consistent order keeps the three rotations within twice the 1.0 passed to matchSettings,
    // plus a little for rounding.
    for (int n = 1; n <= withTest; ++n) EXPECT_LT(spread(n, ordered.measured.bands), 2 * 1.0 + 0.01) << n;

    // MatchMode 1 reruns into the same store without the direction test, so more solutions are
    // listed and some rotate their bands unequally.
    in.settings.MatchMode = 1;
    const AnalysisRunResult all = runAnalysis(in, lines, s.model, s.triplets.tables, store);
    EXPECT_GT(static_cast<int>(store.Nsol), withTest);
    int inconsistent = 0;
    for (int n = 1; n <= store.Nsol; ++n) inconsistent += spread(n, all.measured.bands) > 2.01;
    EXPECT_GT(inconsistent, 0);
}

TEST(AnalysisRoundTrip, SixEdgeLinesGiveTheSolutionAndTheBandWidths) {
    const Scene s;
    const LineTable lines = test::markBands(s, kPlanes, kAxis[0], kAxis[1], kAxis[2], kRangle, true, s.camera);
    SolutionStore store;
    const AnalysisRunResult r = runAnalysis(runInput(s, s.camera, true), lines, s.model, s.triplets.tables, store);
    ASSERT_TRUE(r.ran);
    for (int k = 0; k < 3; ++k) {
        const Hkl g = kPlanes[static_cast<std::size_t>(k)];
        // d is 1/|g*|, so the expected BandS is 1/(2d) = |g*|/2, to be met within 1 %.
        const double d = 1.0 / reciprocalLength(s.model, g.h, g.k, g.l);
        EXPECT_NEAR(r.measured.bands.BandS[static_cast<std::size_t>(k)], 1.0 / (2 * d), 1.0 / (2 * d) * 0.01) << k;
        EXPECT_NE(r.measured.captions[static_cast<std::size_t>(k)].find("Width="), std::string::npos);
    }
    const Found f = findSolution(s, store, r.measured.bands, s.camera);
    ASSERT_TRUE(f.any);
    EXPECT_LT(f.axisError, 0.5);
    // The width columns of that line: three deviations of at most 1 %.
    const std::string& line = r.match.lines[static_cast<std::size_t>(f.line - 1)].text;
    ASSERT_GE(line.size(), 18u);
    for (int c = 0; c < 3; ++c) {
        // The last 18 characters of the report line hold three 6-wide width-deviation columns,
        // each expected within ±1.
        const std::string column = line.substr(line.size() - 18 + 6 * c, 6);
        EXPECT_LE(std::fabs(std::stod(column)), 1.0) << line;
    }
}

// Other cells: three planes whose traces lie 3 to 20 degrees from the
// centre, with distinct angles between them, are marked and analysed.
struct CellCase {
    const char* name;
    std::array<double, 6> cell;
    std::array<double, 3> axis;
    double rangle;
};

class CellRoundTrip : public ::testing::TestWithParam<CellCase> {};

TEST_P(CellRoundTrip, ThreeTracesGiveTheZoneAxisAndRotation) {
    const CellCase& c = GetParam();
    const auto& p = c.cell;
    const Scene s(test::cellModel(p[0], p[1], p[2], p[3], p[4], p[5]));
    const Real U = c.axis[0], V = c.axis[1], W = c.axis[2];
    const ZoneReference zone = makeZoneReference(s.model, U, V, W, AzimuthRef(U, V, W));
    std::vector<Hkl> picked;
    // Rows 1 to Nref are scanned; a plane is kept when its trace lies 3 to 20 from the centre and
    // its folded angle to every plane already picked exceeds 10.
    for (int r = 1; r <= s.model.Nref && picked.size() < 3; ++r) {
        const Reflection& row = s.table.rows[static_cast<std::size_t>(r)];
        const Hkl g{row.h, row.k, row.l};
        const double D = BandAzimuth(s.model, g, zone, CosineClamp::Keep).D;
        if (D < 3 || D > 20) continue;
        bool distinct = true;
        for (const Hkl& q : picked) {
            const double a = foldedPlaneAngle(s.model, row, Reflection{q.h, q.k, q.l, reciprocalLength(s.model, q.h, q.k, q.l) / 2.0, {}, {}, {}, {}});
            distinct = distinct && a > 10;
        }
        if (distinct) picked.push_back(g);
    }
    ASSERT_EQ(picked.size(), 3u) << c.name;
    const std::array<Hkl, 3> planes{picked[0], picked[1], picked[2]};
    const LineTable lines = test::markBands(s, planes, U, V, W, c.rangle, false, s.camera);
    SolutionStore store;
    const AnalysisRunResult r = runAnalysis(runInput(s, s.camera, false), lines, s.model, s.triplets.tables, store);
    ASSERT_GT(static_cast<int>(store.Nsol), 0) << c.name;
    double best = 1e9;
    for (int n = 1; n <= store.Nsol; ++n) {
        const auto v = solutionView(n, store, s.triplets.tables, r.measured.bands, s.camera, s.model);
        // Only solutions within 0.5° of the marked rotation count, and the best axis error among
        // them must stay below 0.5.
        if (!v || rangleDifference(v->Rangle, c.rangle) > 0.5 * M_PI / 180) continue;
        best = std::min(best, test::directionAngle(s.model, {v->U, v->V, v->W}, c.axis));
    }
    EXPECT_LT(best, 0.5) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Cells, CellRoundTrip,
                         ::testing::Values(CellCase{"monoclinic", {5.1, 6.3, 7.2, 90, 105, 90}, {1, 2, 5}, 0.3},
                                           CellCase{"triclinic", {5.1, 6.3, 7.2, 82, 97, 105}, {2, -1, 4}, 1.2},
                                           CellCase{"hexagonal", {3.2, 3.2, 5.2, 90, 90, 120}, {1, 1, 3}, 5.9},
                                           CellCase{"orthorhombic", {4.1, 5.7, 9.3, 90, 90, 90}, {-3, 1, 4}, 2.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AnalysisRoundTrip, TheSearchFindsAShiftedPatternCentre) {
    Scene s;
    KikuchiCamera truth = s.camera;
    truth.XShiftDeg = 0.3;
    truth.YShiftDeg = -0.2;
    // The traces are marked with a centre shifted by 0.3 and −0.2, while the first run below still
    // assumes the unshifted camera.
    const LineTable lines = test::markBands(s, kPlanes, kAxis[0], kAxis[1], kAxis[2], kRangle, false, truth);

    // A first run with the nominal centre lists the solution to adjust.
    SolutionStore store;
    AnalysisRunResult first = runAnalysis(runInput(s, s.camera, false), lines, s.model, s.triplets.tables, store);
    const Found f = findSolution(s, store, first.measured.bands, s.camera);
    ASSERT_TRUE(f.any);

    SearchInput in;
    in.run = runInput(s, s.camera, false);
    // Adjust mode works on the solution at report line f.line instead of searching all triplets.
    in.run.settings.AdjustOn = 1;
    in.run.settings.AdjustNo = f.line;
    // SearchN 4 tries 2·4 + 1 = 9 values for each of the area, x shift and y shift, so 9³ = 729
    // trials, with progress reported 9 times against a maximum of 8.
    in.SearchN = 4;
    in.AreaStep = 0.1;
    in.XStep = 0.1;
    in.YStep = 0.1;
    int progressCalls = 0;
    const SearchResult r = searchPatternCentre(in, lines, s.model, s.triplets.tables, store,
                                               [&](int, int max) {
                                                   ++progressCalls;
                                                   EXPECT_EQ(max, 8);
                                               });
    EXPECT_EQ(r.trials, 729);
    EXPECT_EQ(progressCalls, 9);
    EXPECT_NEAR(r.camera.XShiftDeg, 0.3, 1e-4);
    EXPECT_NEAR(r.camera.YShiftDeg, -0.2, 1e-4);
    EXPECT_NEAR(r.camera.AcqAngle, 30, 1e-4);
    EXPECT_EQ(store.Nsol, 1);  // adjust mode lists the adjusted triplet alone
    EXPECT_LT(r.BestResidual, 0.01);
}

// The two poles of a Si(001) specimen as the camera sees them: [0 0 1] is
// the specimen normal and [1 1 2] lies beyond the pattern centre in the same
// vertical plane.
std::array<std::array<double, 2>, 2> siPoles(const KikuchiCamera& cam, double poleAngle) {
    const CrystalModel m = test::cubicModel(5.431);
    const double S = cam.SubNormal * kDeg;
    // The pattern-centre direction: S away from [0 0 1] towards [1 1 2].
    const Real U = std::sin(S) / std::sqrt(2.0) * 1000, V = U, W = std::cos(S) * 1000;
    const Hkl g0 = AzimuthRef(U, V, W);
    const CameraFrame f = CamFrame(m, U, V, W, g0);
    // Gives a direction's components along the camera axes e1, e2, e3, divided by its direct
    // length, so the result is a unit vector.
    auto frame = [&](std::array<double, 3> d) {
        const double len = directLength(m, d[0], d[1], d[2]);
        std::array<double, 3> out{};
        const std::array<Real, 3>* e[3] = {&f.e1, &f.e2, &f.e3};
        for (int i = 0; i < 3; ++i)
            out[static_cast<std::size_t>(i)] =
                directDot(m, (*e[i])[0], (*e[i])[1], (*e[i])[2], d[0], d[1], d[2]) / len;
        return out;
    };
    const auto n = frame({0, 0, 1});
    // The rotation that turns [0 0 1] straight up.
    const double rangle = M_PI / 2 - std::atan2(n[1], n[0]);
    // A poleAngle under 40 selects [1 1 2] as the second pole, otherwise [1 1 1].
    const std::array<double, 3> second = poleAngle < 40 ? std::array<double, 3>{1, 1, 2} : std::array<double, 3>{1, 1, 1};
    const GnomonicWindow w = WindowCalc(cam);
    std::array<std::array<double, 2>, 2> out{};
    int i = 0;
    for (const auto& d : {n, frame(second)}) {
        // Each pole is projected gnomonically: its polar angle from e3 gives the distance tan θ,
        // its azimuth plus the rotation gives the direction, and toPicture maps the point into
        // picture units.
        const double theta = std::acos(d[2]), phi = std::atan2(d[1], d[0]) + rangle;
        const auto p = test::toPicture(std::tan(theta) * std::cos(phi), std::tan(theta) * std::sin(phi), w);
        out[static_cast<std::size_t>(i++)] = p;
    }
    return out;
}

struct SiCase {
    const char* name;
    double A, Xs, Ys, S, poleAngle;
};

class SiCalibrationRoundTrip : public ::testing::TestWithParam<SiCase> {};

TEST_P(SiCalibrationRoundTrip, RecoversTheCameraFromThePoles) {
    const SiCase& c = GetParam();
    KikuchiCamera cam;
    cam.AcqAngle = c.A;
    cam.XShiftDeg = c.Xs;
    cam.YShiftDeg = c.Ys;
    cam.XYRatio = 1;
    cam.SubNormal = c.S;
    const auto poles = siPoles(cam, c.poleAngle);
    SiCalibrationInput in;
    in.P1x = poles[0][0];
    in.P1y = poles[0][1];
    in.P2x = poles[1][0];
    in.P2y = poles[1][1];
    in.SubNormal = c.S;
    in.PoleAngle = c.poleAngle;
    const SiCalibrationResult r = siCalibration(in);
    // The calibration must give back the acquisition angle and both shifts within 0.01° from the
    // computed poles; the texts get 0.011, as they are cut to their decimals.
    EXPECT_NEAR(r.AcqAngle, c.A, 0.01);
    EXPECT_NEAR(r.XShiftDeg, c.Xs, 0.01);
    EXPECT_NEAR(r.YShiftDeg, c.Ys, 0.01);
    EXPECT_NEAR(leadingNumber(r.areaText), c.A, 0.011);
    EXPECT_NEAR(leadingNumber(r.xShiftText), c.Xs, 0.011);
    EXPECT_NEAR(leadingNumber(r.yShiftText), c.Ys, 0.011);
    // The area text is positive, so it starts with the leading space.
    EXPECT_EQ(r.areaText[0], ' ');
}

// One centred and one shifted camera with the [1 1 2] pole, and a shifted one with a larger S and
// the [1 1 1] pole.
INSTANTIATE_TEST_SUITE_P(Cases, SiCalibrationRoundTrip,
                         ::testing::Values(SiCase{"centred_112", 30, 0, 0, 20, kPole112},
                                           SiCase{"shifted_112", 28, 1.5, -2.0, 20, kPole112},
                                           SiCase{"shifted_111", 35, -1.0, 3.0, 25, kPole111}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx

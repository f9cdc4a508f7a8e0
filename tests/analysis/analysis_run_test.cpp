#include <gtest/gtest.h>

#include "analysis/analysis_run.h"
#include "tests/analysis/analysis_scene.h"

namespace qx {
namespace {

const std::array<Hkl, 3> kPlanes{Hkl{2, 0, 0}, Hkl{-1, -1, 1}, Hkl{-2, 2, 0}};

TEST(AnalysisRun, FewerThanThreeReflectionsRunNothing) {
    const test::Scene s;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    AnalysisRunInput in;
    in.Nref = 2;
    in.camera = s.camera;
    in.settings = test::matchSettings(1);
    in.Nhkl3new = s.triplets.nhkl3new;
    SolutionStore store;
    store.Nsol = 3;
    const AnalysisRunResult r = runAnalysis(in, lines, s.model, s.triplets.tables, store);
    EXPECT_FALSE(r.ran);
    EXPECT_TRUE(r.match.lines.empty());
    EXPECT_EQ(static_cast<int>(store.Nsol), 3);
}

// Trials that list nothing leave the residual of an older run: equal
// residuals keep the first trial, and a residual of 10000 or more none.
struct FlatCase {
    double oldResidual;
    std::array<int, 3> best;
};
class FlatSearch : public ::testing::TestWithParam<FlatCase> {};

TEST_P(FlatSearch, KeepsTheFirstTrialOrTheStart) {
    const test::Scene s;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    SearchInput in;
    in.run.Nref = 2;
    in.run.camera = s.camera;
    in.run.settings = test::matchSettings(1);
    in.run.settings.AdjustOn = 1;
    in.SearchN = 2;
    in.AreaStep = 0.5;
    in.XStep = 0.25;
    in.YStep = 0.125;
    SolutionStore store;
    store.Residual = GetParam().oldResidual;
    const SearchResult r = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
    EXPECT_EQ(r.trials, 125);
    EXPECT_EQ(r.best, GetParam().best);
    EXPECT_FLOAT_EQ(r.camera.AcqAngle, 30 + 0.5 * r.best[0]);
    EXPECT_FLOAT_EQ(r.camera.XShiftDeg, 0.25 * r.best[1]);
    EXPECT_FLOAT_EQ(r.camera.YShiftDeg, 0.125 * r.best[2]);
}

INSTANTIATE_TEST_SUITE_P(Cases, FlatSearch,
                         ::testing::Values(FlatCase{5, {-2, -2, -2}}, FlatCase{10000, {0, 0, 0}}));

TEST(PatternCentreSearch, TrialAnglesAreClampedAgainstTheShifts) {
    // A + Xs may not pass 85 degrees: the trials above 84.5 are clamped.
    test::Scene s;
    s.camera.AcqAngle = 84.5;
    s.camera.XShiftDeg = 0.5;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    SearchInput in;
    in.run.Nref = 2;
    in.run.camera = s.camera;
    in.run.settings = test::matchSettings(1);
    in.SearchN = 1;
    in.AreaStep = 1;
    SolutionStore store;
    store.Residual = 1;  // the first trial (A = 83.5) is kept
    const SearchResult low = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
    EXPECT_FLOAT_EQ(low.camera.AcqAngle, 83.5);
    in.AreaStep = -1;  // now the first trial asks for 85.5
    const SearchResult high = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
    EXPECT_FLOAT_EQ(high.camera.AcqAngle, 84.5);
}

// The three trial values are stored before their boxes are written, so the
// angle box clamps against the shifts of the same trial, not of the last one.
struct ClampCase {
    double oldResidual;  // 5: the first trial wins; 10000: none does
    std::array<int, 3> best;
    double angle;
};
class ClampSearch : public ::testing::TestWithParam<ClampCase> {};

TEST_P(ClampSearch, ClampsAgainstTheShiftsOfTheSameGridPoint) {
    test::Scene s;
    s.camera.AcqAngle = 82;
    s.camera.XShiftDeg = 2;  // trials at Xs = -1, 2, 5; the last one (5) would clamp 82 to 80
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    SearchInput in;
    in.run.Nref = 2;
    in.run.camera = s.camera;
    in.run.settings = test::matchSettings(1);
    in.SearchN = 1;
    in.XStep = 3;
    SolutionStore store;
    store.Residual = GetParam().oldResidual;
    const SearchResult r = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
    EXPECT_EQ(r.best, GetParam().best);
    EXPECT_FLOAT_EQ(r.camera.XShiftDeg, 2 + 3 * r.best[1]);
    EXPECT_FLOAT_EQ(r.camera.AcqAngle, GetParam().angle);
}

INSTANTIATE_TEST_SUITE_P(Cases, ClampSearch,
                         ::testing::Values(ClampCase{5, {-1, -1, -1}, 82}, ClampCase{10000, {0, 0, 0}, 82}));

}  // namespace
}  // namespace qx

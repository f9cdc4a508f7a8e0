#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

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

// A run without three marked lines, without an acquisition angle, or with
// band widths on an X-ray wavelength is refused with a message that names
// what is missing; the store keeps the previous run's solutions.
struct RefusalCase {
    const char* name;
    std::function<void(LineTable&, AnalysisRunInput&, CrystalModel&)> spoil;
    std::vector<std::string> says;
};

TEST(AnalysisRun, RunsWithoutMeaningAreRefusedWithWhatIsMissing) {
    const test::Scene s;
    const RefusalCase cases[] = {
        {"cleared", [](LineTable& t, AnalysisRunInput&, CrystalModel&) { t.LineDone = {}; },
         {"three marked lines", "1A-1B, 2A-2B and 3A-3B are not marked"}},
        {"one line", [](LineTable& t, AnalysisRunInput&, CrystalModel&) { t.LineDone[1] = t.LineDone[2] = 0; },
         {"2A-2B and 3A-3B are not marked"}},
        {"a point",
         [](LineTable& t, AnalysisRunInput&, CrystalModel&) {
             t.Px[1][2] = t.Px[0][2];
             t.Py[1][2] = t.Py[0][2];
         },
         {"3A-3B is not marked"}},
        {"area 0", [](LineTable&, AnalysisRunInput& in, CrystalModel&) { in.camera.AcqAngle = 0; },
         {"\"Area (deg.)\" is 0", "above 0"}},
        {"X-ray widths",
         [](LineTable&, AnalysisRunInput& in, CrystalModel& m) {
             in.bandWidthMode = true;
             m.Acvol = 0;
             m.Rambda = 1.542;
         },
         {"electron wavelength", "X-ray", "1.542"}},
    };
    for (const RefusalCase& c : cases) {
        SCOPED_TRACE(c.name);
        CrystalModel model = s.model;
        AnalysisRunInput in;
        in.Nref = model.Nref;
        in.camera = s.camera;
        in.settings = test::matchSettings(1);
        in.Nhkl3new = s.triplets.nhkl3new;
        LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
        SolutionStore store;
        ASSERT_TRUE(runAnalysis(in, lines, model, s.triplets.tables, store).ran);
        const int listed = store.Nsol;
        ASSERT_GT(listed, 0);
        c.spoil(lines, in, model);
        if (in.bandWidthMode) {  // six lines, both edges marked
            lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, true, s.camera);
        }
        try {
            runAnalysis(in, lines, model, s.triplets.tables, store);
            ADD_FAILURE() << "no refusal";
        } catch (const LimitError& e) {
            for (const std::string& part : c.says) EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
        }
        EXPECT_EQ(static_cast<int>(store.Nsol), listed);
        // The search refuses the same before its first trial.
        SearchInput search;
        search.run = in;
        search.run.settings.AdjustOn = 1;
        search.SearchN = 1;
        EXPECT_THROW(searchPatternCentre(search, lines, model, s.triplets.tables, store), LimitError);
        EXPECT_EQ(static_cast<int>(store.Nsol), listed);
    }
    // Band widths on an electron wavelength run.
    AnalysisRunInput in;
    in.Nref = s.model.Nref;
    in.camera = s.camera;
    in.settings = test::matchSettings(2);
    in.Nhkl3new = s.triplets.nhkl3new;
    in.bandWidthMode = true;
    SolutionStore store;
    EXPECT_TRUE(runAnalysis(in, test::markBands(s, kPlanes, 1, 2, 5, 0.3, true, s.camera), s.model,
                            s.triplets.tables, store).ran);
}

// A search range past the bound, or a grid that reaches an area of 0, is
// refused before the first trial.
TEST(PatternCentreSearch, RangesThatRunForMinutesOrLeaveThePictureAreRefused) {
    const test::Scene s;
    const LineTable lines = test::markBands(s, kPlanes, 1, 2, 5, 0.3, false, s.camera);
    const struct {
        int range;
        double areaStep;
        const char* says;
    } cases[] = {{kMaxSearchRange + 1, 0.1, "0 to 65"}, {-1, 0.1, "0 to 65"}, {3, 10, "down to 0"},
                 {2, -16, "down to -2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.range);
        SearchInput in;
        in.run.Nref = s.model.Nref;
        in.run.camera = s.camera;
        in.run.settings = test::matchSettings(1);
        in.run.settings.AdjustOn = 1;
        in.run.Nhkl3new = s.triplets.nhkl3new;
        in.SearchN = c.range;
        in.AreaStep = c.areaStep;
        SolutionStore store;
        store.Nsol = 7;
        try {
            const SearchResult r = searchPatternCentre(in, lines, s.model, s.triplets.tables, store);
            ADD_FAILURE() << "no refusal after " << r.trials << " trials";
        } catch (const LimitError& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(static_cast<int>(store.Nsol), 7);
    }
}

}  // namespace
}  // namespace qx

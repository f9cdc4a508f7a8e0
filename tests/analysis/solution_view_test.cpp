/*
 * Checks that solutionView turns one stored solution into display values. The fixture stores a
 * single triplet at entry 1 and lists it as solution 1 with direction [0 0 1000]. It also sets
 * camera shifts and computes the three candidate band azimuths about that direction. bandsFor
 * offsets each measured azimuth from those by a chosen rotation. The tests read back the averaged
 * rotation, the formatted direction and shift texts and the band planes. They also check the rows
 * that give no view.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/solution_view.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

// One listed solution: direction [0 0 1000] with the bands (100), (010), (1-10).
struct OneSolution : ::testing::Test {
    CrystalModel model = test::cubicModel(3.0);
    TripletTables tables;
    SolutionStore store;
    KikuchiCamera camera;
    std::array<double, 3> az{};

    void SetUp() override {
        tables.T = 1;
        // Sol holds nine indices per entry and entry 0 is unused, so 18 values cover entry 1. The
        // per-band tables hold three values per entry, so 6 covers entry 1.
        tables.Sol.assign(18, Int16());
        tables.SolS.assign(6, Real());
        tables.SolI.assign(6, Real());
        tables.SolVal.assign(6, Real());
        const int hkl[9] = {1, 0, 0, 0, 1, 0, 1, -1, 0};
        for (int j = 0; j < 9; ++j) tables.Sol[9 + j] = hkl[j];
        store.Nsol = 1;
        store.ListSol[1] = 1;
        store.ListVal[1] = {Real(), 0, 0, 1000};
        camera.AcqAngle = 30;
        camera.XShiftDeg = 1.5;
        camera.YShiftDeg = -2;
        camera.XYRatio = 1;
        const Hkl g0 = AzimuthRef(0, 0, 1000);
        for (int k = 0; k < 3; ++k)
            az[static_cast<std::size_t>(k)] =
                BandAzimuth(model, Hkl{Int16(hkl[3 * k]), Int16(hkl[3 * k + 1]), Int16(hkl[3 * k + 2])}, 0, 0, 1000, g0,
                            CosineClamp::Keep)
                    .angle;
    }

    // Measured azimuths that give the rotations rot about the solution.
    MeasuredBands bandsFor(std::array<double, 3> rot) const {
        MeasuredBands b;
        // az is in degrees and kDeg converts it to radians, so each measured azimuth minus the
        // candidate azimuth equals rot[k].
        for (int k = 0; k < 3; ++k) b.PhiN[static_cast<std::size_t>(k)] = rot[k] + az[k] * kDeg;
        return b;
    }
};

TEST_F(OneSolution, RotationsAverageToRangleAndTheKikuchiBoxesGetTheSolution) {
    const auto v = solutionView(1, store, tables, bandsFor({0.5, 0.52, 0.54}), camera, model);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->Rangle, 0.52, 1e-5);
    EXPECT_NEAR(leadingNumber(v->rotationTexts[1]), 0.52 / kDeg, 1e-3);
    EXPECT_EQ(v->wText, " 1000");
    EXPECT_EQ(v->uText, " 0");
    EXPECT_EQ(v->xShiftText, " 1.5");
    EXPECT_EQ(v->yShiftText, "-2");
    EXPECT_EQ(v->planes[2], (Hkl{1, -1, 0}));
}

TEST_F(OneSolution, RotationsEitherSideOfZeroAreBroughtTogether) {
    // 6.25 rad lies just under 2π, so it is taken as 6.25 − 2π ≈ −0.033 rad. Averaged with 0.02
    // and 0.03 this gives about 0.0056 rad rather than a value near 2.1.
    const auto v = solutionView(1, store, tables, bandsFor({6.25, 0.02, 0.03}), camera, model);
    ASSERT_TRUE(v);
    EXPECT_NEAR(v->rot[0], 6.25 - 6.28318, 1e-5);
    EXPECT_NEAR(v->Rangle, (6.25 - 6.28318 + 0.05) / 3, 1e-5);
    EXPECT_EQ(v->rotationTexts[0][0], '-');
}

TEST_F(OneSolution, TheCountLineAndBeyondShowNothing) {
    const MeasuredBands b = bandsFor({0.1, 0.1, 0.1});
    // With Nsol = 1, row 2 is where the solution count is shown, so it has no view. Rows 0 and 50
    // are outside the list altogether.
    EXPECT_FALSE(solutionView(2, store, tables, b, camera, model));  // the count line
    EXPECT_FALSE(solutionView(0, store, tables, b, camera, model));
    EXPECT_FALSE(solutionView(50, store, tables, b, camera, model));
}

}  // namespace
}  // namespace qx

// The Debye-Scherrer ring profile: ring radii at 1/d, the grey levels, the
// peak list, the read-outs and the profile file.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "patterns/powder_profile.h"
#include "patterns/profile_peaks.h"
#include "patterns/ring_profile.h"
#include "tests/patterns/pattern_fixtures.h"

namespace qx::test {
namespace {

// Aluminium from its JCPDS card (a = 4.0494 Å, F m -3 m) to Dmin 0.8 Å.
ReflectionListResult aluminiumList(const CrystalModel& m) {
    ReflectionListInput in;
    in.dmin = m.Dmin;
    in.sgSymbol = "F m -3 m";
    const JcpdsLines card = {{1, 1, 1, 100}, {2, 0, 0, 47}, {2, 2, 0, 22}, {3, 1, 1, 24},
                             {2, 2, 2, 7},   {4, 0, 0, 2},  {3, 3, 1, 8},  {4, 2, 0, 8}};
    // The card's h, k, l and intensity rows supply the intensities, so no atoms or scattering
    // table are passed.
    return buildReflectionList(in, m, {}, {}, card, {});
}

CrystalModel aluminiumModel() {
    CrystalModel m = cubicModel(4.0494);
    m.Sg = 225;
    m.Rambda = 0.0251;
    m.MMo = 1;
    m.Dmin = 0.8;
    return m;
}

struct RingRun {
    DstarGrid grid;
    std::vector<float> profile;
};

// Follows the same order as runPowder, but with kRingHist and buildRingProfile. The third
// RingSettings field is the square-root option used in the test below.
RingRun runRing(const CrystalModel& m, const ReflectionTable& t, int nref, const RingSettings& s, double P) {
    const DstarGridPlan plan = planDstarHist(m, P, P, P, kRingHist);
    EXPECT_TRUE(plan.grid) << plan.refusal;
    const std::vector<float> hist = buildDstarHistogram(*plan.grid, m, t, nref, P, P, P);
    return {*plan.grid, buildRingProfile(s, *plan.grid, hist)};
}

TEST(RingProfile, AluminiumRingsLieAtOneOverD) {
    const CrystalModel m = aluminiumModel();
    const ReflectionListResult list = aluminiumList(m);
    ASSERT_GT(static_cast<int>(list.nref), 4);
    // The largest d* drawn is 1 / Dmin = 1.25 Å⁻¹. Each of the 1000 profile steps is therefore
    // 0.00125.
    const Real drmax = 1 / 0.8;
    const RingRun r = runRing(m, list.table, list.nref, {drmax, 0.003, false}, 10000);
    const Real imax = ringMaximum(r.profile);
    const double step = static_cast<double>(drmax) / 1000;

    DrawingRecorder curve, rings;
    // Both pictures are scaled before drawing.
    scaleRingPictures(curve, rings, drmax, false);
    ASSERT_TRUE(drawRingPattern(curve, rings, r.profile, drmax, imax, false));
    // Circle j − 1 belongs to profile index j. This is why the indexing below subtracts one.
    ASSERT_EQ(rings.marks.size(), 1001u);  // 1000 circles and the red centre
    EXPECT_EQ(rings.marks.back().kind, 'p');
    EXPECT_EQ(rings.marks.back().color, rgb(255, 0, 0));

    const std::vector<int> peaks = profilePeaks(r.profile, imax);
    for (const std::array<int, 3>& p : std::vector<std::array<int, 3>>{{1, 1, 1}, {2, 0, 0}, {2, 2, 0}, {3, 1, 1}}) {
        // d* = √(h² + k² + l²) / a. For 111 this is 1.732 / 4.0494 = 0.4277 Å⁻¹.
        const double dstar = std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]) / 4.0494;
        const auto near = std::find_if(peaks.begin(), peaks.end(),
                                       [&](int j) { return std::fabs(ringDstar(drmax, j) - dstar) <= step; });
        ASSERT_NE(near, peaks.end()) << p[0] << p[1] << p[2];
        // The circle there is the brightest of its neighbourhood.
        const auto& ring = rings.marks[static_cast<std::size_t>(*near - 1)];
        // A circle mark keeps its radius in x2.
        EXPECT_NEAR(ring.x2, dstar, step);
        // The peak's circle must be redder, that is brighter, than the circle five steps further
        // out.
        EXPECT_GT(redOf(ring.color), redOf(rings.marks[static_cast<std::size_t>(*near + 5)].color));
    }
    // The strongest ring is the spacing with the most intensity in the list, at full grey.
    std::map<int, double> bySpacing;  // h² + k² + l²
    for (int i = 1; i <= list.nref; ++i) {
        const Reflection& row = list.table.rows[static_cast<std::size_t>(i)];
        // Keying by h² + k² + l² sums all rows of one cubic spacing. max_element then picks the
        // largest total, taking the smallest key on a tie.
        bySpacing[row.h * row.h + row.k * row.k + row.l * row.l] += row.i;
    }
    const int strongest =
        std::max_element(bySpacing.begin(), bySpacing.end(), [](auto& a, auto& b) { return a.second < b.second; })
            ->first;
    const int top = static_cast<int>(std::max_element(r.profile.begin(), r.profile.end()) - r.profile.begin());
    EXPECT_NEAR(ringDstar(drmax, top), std::sqrt(strongest) / 4.0494, step);
    // The highest profile point is drawn at full grey, which is white when not inverted.
    EXPECT_EQ(rings.marks[static_cast<std::size_t>(top - 1)].color, rgb(255, 255, 255));
    // The curve reaches the top of its picture there.
    EXPECT_EQ(curve.top(), 1.0);

    const std::vector<std::string> lines = ringPeakList(r.profile, imax, drmax);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[0], "d     I/Io");
    EXPECT_EQ(lines[1].substr(0, 4), "2.34");  // d(111) = 2.338 Å
    const auto hundred = std::find_if(lines.begin(), lines.end(), [](const std::string& l) {
        return l.size() > 7 && l.substr(l.size() - 7) == "    100";
    });
    ASSERT_NE(hundred, lines.end());
    // The first four characters of the line marked 100 are read as its d.
    EXPECT_NEAR(std::stod(hundred->substr(0, 4)), 4.0494 / std::sqrt(strongest), 0.006);
}

TEST(RingProfile, SquareRootOptionRootsEveryPoint) {
    const CrystalModel m = aluminiumModel();
    const ReflectionListResult list = aluminiumList(m);
    const RingRun plain = runRing(m, list.table, list.nref, {1.25, 0.01, false}, 10000);
    const RingRun root = runRing(m, list.table, list.nref, {1.25, 0.01, true}, 10000);
    for (std::size_t j = 0; j < plain.profile.size(); ++j)
        EXPECT_EQ(root.profile[j], static_cast<float>(std::sqrt(static_cast<double>(plain.profile[j])))) << j;
}

struct GreyCase {
    double height, imax;
    bool inverse;
    int grey;
};

TEST(RingProfile, GreyLevelFollowsTheHeightAndStaysInRange) {
    // These cases show the grey level clamped to 0..255 at both ends and flipped by the inverse
    // flag. A negative Imax also lands at 0.
    const GreyCase cases[] = {
        {0, 100, false, 0},      {100, 100, false, 255}, {50, 100, false, 128},  // 127.5 half to even
        {300, 100, false, 255},  // above Imax (after "I-up"): full grey
        {100, 100, true, 0},     {300, 100, true, 0},  {0, 100, true, 255},
        {10, -100, false, 0},    // a typed negative Imax stays inside the grey range
    };
    for (const GreyCase& c : cases)
        EXPECT_EQ(ringGrey(c.height, c.imax, c.inverse), c.grey) << c.height << " " << c.imax << " " << c.inverse;
}

TEST(RingProfile, ScalesOfBothPictures) {
    DrawingRecorder curve, rings;
    scaleRingPictures(curve, rings, 2, true);
    // With the flag set, the rings picture is centred, running −2..2 on both axes. Without it, it
    // covers the quarter 0..2. The curve picture always spans 0..Drmax, with the same 1% margin in
    // y as the powder curve.
    EXPECT_EQ(std::vector<double>({rings.l, rings.t, rings.r, rings.b}), std::vector<double>({-2, 2, 2, -2}));
    EXPECT_EQ(std::vector<double>({curve.l, curve.t, curve.r, curve.b}), std::vector<double>({0, 1.01, 2, -0.01}));
    scaleRingPictures(curve, rings, 2, false);
    EXPECT_EQ(std::vector<double>({rings.l, rings.t, rings.r, rings.b}), std::vector<double>({0, 2, 2, 0}));
}

TEST(RingProfile, ReadOuts) {
    std::vector<float> p(1001, 0.0f);
    p[400] = 30;
    // 0.8 over Drmax 2 in 1000 steps gives index 400. Its height 30 over Imax 60 is 50.00%, and d
    // is 1 / 0.8 = 1.250.
    const auto r = ringProfileReadout(0.8, p, 2, 60);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->d, "d(A)=1.250");
    ASSERT_TRUE(r->intensity);
    EXPECT_EQ(*r->intensity, "I(%)=50.00");
    EXPECT_FALSE(ringProfileReadout(0, p, 2, 60));
    EXPECT_FALSE(ringProfileReadout(2.5, p, 2, 60)->intensity);  // past Drmax
    EXPECT_FALSE(ringProfileReadout(0.8, p, 2, 0)->intensity);   // Imax 0

    // The radius is √(0.09 + 0.16) = 0.5, so d is 1 / 0.5. The sign of x does not matter, and the
    // centre gives no read-out.
    EXPECT_EQ(ringReadout(0.3, 0.4), "d(A)=2.000");  // a ring of radius 0.5
    EXPECT_EQ(ringReadout(-0.3, 0.4), "d(A)=2.000");
    EXPECT_FALSE(ringReadout(0, 0));
}

TEST(RingProfile, NothingIsDrawnWithoutANormaliser) {
    std::vector<float> p(1001, 1.0f);
    DrawingRecorder curve, rings;
    // An Imax of 0 or a Drmax of 0 returns false, and neither picture gets a mark.
    EXPECT_FALSE(drawRingPattern(curve, rings, p, 1, 0, false));
    EXPECT_FALSE(drawRingPattern(curve, rings, p, 0, 5, false));
    EXPECT_TRUE(curve.marks.empty());
    EXPECT_TRUE(rings.marks.empty());
}

TEST(RingProfile, FileHas1001Lines) {
    std::vector<float> p(1001);
    for (int j = 0; j <= 1000; ++j) p[static_cast<std::size_t>(j)] = static_cast<float>(j) * 2;
    // Record j is d* = 1.25j / 1000 with value p[j]; for j = 400 that is .5 and 800, with the
    // leading zero dropped. Unlike the powder file, there are no header records.
    const std::vector<std::string> lines = ringProfileRecords(p, 1.25f);
    ASSERT_EQ(lines.size(), 1001u);
    EXPECT_EQ(lines[0], "0,0");
    EXPECT_EQ(lines[400], ".5,800");
    EXPECT_EQ(lines[1000], "1.25,2000");
}

}  // namespace
}  // namespace qx::test

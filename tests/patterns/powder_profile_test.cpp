// The X-ray powder profile: peak positions and heights against Bragg's law
// and the reflection list, the peak list, the drawing, the read-out and the
// profile file.

#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "crystal/number_text.h"
#include "patterns/powder_profile.h"
#include "patterns/profile_peaks.h"
#include "tests/patterns/pattern_fixtures.h"

namespace qx::test {
namespace {

// Holds each stage of one run (the grid, the histogram built on it and the profile built from
// both) so a test can inspect any of them.
struct PowderRun {
    DstarGrid grid;
    std::vector<float> hist;
    PowderProfileResult profile;
};

// The same P is passed for all three axes, and kPowderHist sets the histogram's size. The
// histogram must be built before the profile, because buildPowderProfile reads both the grid and
// the histogram. If the plan is refused, the refusal text is printed with the failure.
PowderRun runPowder(const CrystalModel& m, const ReflectionTable& t, int nref, const PowderSettings& s, double P) {
    PowderRun r;
    const DstarGridPlan plan = planDstarHist(m, P, P, P, kPowderHist);
    EXPECT_TRUE(plan.grid) << plan.refusal;
    r.grid = *plan.grid;
    r.hist = buildDstarHistogram(r.grid, m, t, nref, P, P, P);
    r.profile = buildPowderProfile(s, r.grid, r.hist);
    return r;
}

// Bragg's law λ = 2d sinθ solved for 2θ in degrees. For example, λ 1.542 and d 2.828 give sinθ
// 0.2726, θ 15.82°, so 2θ is 31.6°.
double braggTwoTheta(double lambda, double d) { return 2 * std::asin(lambda / (2 * d)) * 180 / M_PI; }

// A single 110 reflection with a large P gives one narrow peak. The list should therefore hold
// only its header and one line, with that peak normalised to 100.
TEST(PowderProfile, OneReflectionOnALargeCrystalliteIsOnePeakOfHundredAtHeightOne) {
    CrystalModel m = cubicModel(4);
    m.Rambda = 1.542;
    m.Dmin = 1;
    const PowderSettings s{0, 60, 0.2, 50, m.Rambda};
    const PowderRun r = runPowder(m, tableOf({{1, 1, 0}}, {500}), 1, s, 10000);
    const std::vector<std::string> list = powderPeakList(r.profile.Profile, r.profile.Imax, 0, 60, m.Rambda);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0], "2-Theta   d     I/Io");
    // d(110) = 2.828 Å: 2-theta 31.6 degrees; the line ends in 100.
    const std::string& line = list[1];
    EXPECT_EQ(line.substr(line.size() - 7), "    100") << line;
    // 0.06° is one sampling step: the 0..60 range split into 1000 intervals.
    EXPECT_NEAR(std::stod(line.substr(0, line.find(' '))), braggTwoTheta(1.542, 4 / std::sqrt(2.0)), 0.06);
    // d in the middle column, to three decimals: within a sampling step of 2.828.
    const std::size_t dFrom = line.find("    ") + 4, dTo = line.find("    ", dFrom);
    const std::string d = line.substr(dFrom, dTo - dFrom);
    // The length from the point to the end is 4, which means exactly three digits after the
    // decimal point.
    EXPECT_EQ(d.size() - d.find('.'), 4u) << line;
    // Half a 0.06° step in 2θ (θ shifts 0.03°, about 5.2e-4 rad) moves d by d·cotθ·Δθ. That is
    // 2.828 × 3.53 × 5.2e-4, about 0.005, hence the 0.006 tolerance.
    EXPECT_NEAR(std::stod(d), 4 / std::sqrt(2.0), 0.006) << line;

    DrawingRecorder c;
    ASSERT_TRUE(drawPowderProfile(c, r.profile.Profile, 0, 60, r.profile.Imax));
    // Drawing normalises to Imax, so the lone peak reaches exactly 1.
    EXPECT_EQ(c.top(), 1.0);
    EXPECT_EQ(c.l, 0);
    EXPECT_EQ(c.r, 60);
    // The y scale runs from -0.01 to 1.01, so a curve of height 0..1 sits just inside the picture.
    EXPECT_EQ(c.t, 1.01);
    EXPECT_EQ(c.b, -0.01);
    EXPECT_EQ(c.marks.size(), 1001u);  // a point, then 1000 lines
}

TEST(PowderProfile, SiliconPeaksSitAtBraggAnglesWithTheListsIntensities) {
    const CrystalModel m = siliconModel(1);
    const ReflectionListResult list = siliconList(m);
    ASSERT_GT(static_cast<int>(list.nref), 3);
    // A wide peak on a fine 2-theta grid keeps the sampling off the heights.
    const PowderSettings s{20, 70, 1.0, 50, m.Rambda};
    const PowderRun r = runPowder(m, list.table, list.nref, s, 10000);
    // One 2θ sampling step: the 20..70 range over 1000 intervals, 0.05°.
    const double step = 50.0 / 1000;

    // The list's intensity of each spacing, all rows of one d together.
    std::map<std::array<int, 3>, double> intensity;
    for (int i = 1; i <= list.nref; ++i) {
        const Reflection& row = list.table.rows[static_cast<std::size_t>(i)];
        // Sorting the absolute indices gives every symmetry equivalent the same key. For example,
        // (-1, 1, -1) and (1, -1, 1) both become (1, 1, 1).
        std::array<int, 3> key{std::abs(row.h), std::abs(row.k), std::abs(row.l)};
        std::sort(key.begin(), key.end(), std::greater<>());
        intensity[key] += row.i;
    }
    const std::array<int, 3> planes[] = {{1, 1, 1}, {2, 2, 0}, {3, 1, 1}};
    std::vector<double> heights;
    for (const auto& p : planes) {
        // Cubic spacing d = a / √(h² + k² + l²). For 111 this is 5.4309 / 1.732 = 3.1355 Å, so 2θ
        // is about 28.44°.
        const double d = 5.4309 / std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
        const double expected = braggTwoTheta(1.542, d);
        const std::vector<int> peaks = profilePeaks(r.profile.Profile, r.profile.Imax);
        const auto near = std::find_if(peaks.begin(), peaks.end(), [&](int j) {
            // powderTwoTheta maps profile index j back to its angle on the 20..70 range.
            return std::fabs(powderTwoTheta(20, 70, j) - expected) <= step;
        });
        ASSERT_NE(near, peaks.end()) << p[0] << p[1] << p[2] << " at " << expected;
        heights.push_back(r.profile.Profile[static_cast<std::size_t>(*near)]);
    }
    const double i111 = intensity[{1, 1, 1}];
    ASSERT_GT(i111, 0);
    const double r220 = intensity[{2, 2, 0}] / i111, r311 = intensity[{3, 1, 1}] / i111;
    // With all peaks sharing one width, height ratios track the list's summed intensity ratios to
    // within 2%.
    EXPECT_NEAR(heights[1] / heights[0], r220, 0.02 * r220);
    EXPECT_NEAR(heights[2] / heights[0], r311, 0.02 * r311);
}

struct PeakCase {
    const char* name;
    std::map<int, float> points;  // the rest is 0
    float imax;
    std::vector<int> peaks;
};

// A listed peak must be strictly higher than both neighbours and at least 1% of Imax. The first
// and last points are never listed, and an Imax of 0 lists nothing. With Imax 10 the threshold is
// 0.1, so 0.099 is dropped and 0.1 is kept. Point 1 is not a peak because point 2 is higher.
TEST(ProfilePeaks, StrictMaximaOfAtLeastOnePercent) {
    const PeakCase cases[] = {
        {"one peak", {{500, 10}, {499, 5}, {501, 5}}, 10, {500}},
        {"flat top of two equal points", {{500, 10}, {501, 10}}, 10, {}},
        {"below 1 %", {{300, 0.099f}, {500, 10}}, 10, {500}},
        {"exactly 1 %", {{300, 0.1f}, {500, 10}}, 10, {300, 500}},
        {"ends never listed", {{1, 1}, {2, 3}, {1000, 10}}, 10, {2}},
        {"Imax 0 lists nothing", {{500, 10}}, 0, {}},
    };
    for (const PeakCase& c : cases) {
        SCOPED_TRACE(c.name);
        // 1001 points, indices 0..1000, matching the profiles the engines build.
        std::vector<float> p(1001, 0.0f);
        for (const auto& [j, v] : c.points) p[static_cast<std::size_t>(j)] = v;
        EXPECT_EQ(profilePeaks(p, c.imax), c.peaks);
    }
}

TEST(PowderProfile, ReadOutAtAPoint) {
    CrystalModel m = cubicModel(4);
    m.Rambda = 1.542;
    std::vector<float> p(1001, 0.0f);
    p[500] = 250;
    // On 0..60 with 1000 steps, 30.001 / 0.06 = 500.02 gives index 500. Its height 250 over Imax
    // 1000 is 25.00%. The d read-out uses θ = X / 2 as given (15.0005°), not the grid angle.
    const auto r = powderReadout(30.001, m, p, 0, 60, 1000);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->twoTheta, "2-Theta=30.00");
    EXPECT_EQ(r->d, "d(A)=" + digitPattern(1.542 / 2 / std::sin(15.0005 * M_PI / 180), "#0.000"));
    ASSERT_TRUE(r->intensity);
    EXPECT_EQ(*r->intensity, "I(%)=25.00");
    EXPECT_FALSE(powderReadout(0, m, p, 0, 60, 1000));                // X = 0
    EXPECT_FALSE(powderReadout(10, m, p, 30, 30, 1000));              // no 2-theta range
    EXPECT_FALSE(powderReadout(70, m, p, 0, 60, 1000)->intensity);    // off the profile
    EXPECT_FALSE(powderReadout(30, m, p, 0, 60, 0)->intensity);       // after Clear
}

TEST(PowderProfile, NothingIsDrawnWithoutAScale) {
    std::vector<float> p(1001, 1.0f);
    DrawingRecorder c;
    // An Imax of 0, or a zero-width 2θ range, returns false before anything is marked.
    EXPECT_FALSE(drawPowderProfile(c, p, 0, 60, 0));
    EXPECT_FALSE(drawPowderProfile(c, p, 20, 20, 5));
    EXPECT_TRUE(c.marks.empty());
}

TEST(PowderProfile, FileHas1008Lines) {
    std::vector<float> p(1001);
    for (int j = 0; j <= 1000; ++j) p[static_cast<std::size_t>(j)] = static_cast<float>(j) / 4;
    // Seven header records come before the 1001 profile points. Record 7 + j is angle 10 + 0.05j
    // with value p[j]; for j = 500 that is 35 and 125. The number text drops a leading zero, as in
    // ".2".
    const std::vector<std::string> lines = powderProfileRecords(p, 10, 60, 0.2f, 50, 10000, 20, 30.5f);
    ASSERT_EQ(lines.size(), 1008u);
    EXPECT_EQ(lines[0], "\"2-theta min\",10");
    EXPECT_EQ(lines[1], "\"2-theta max\",60");
    EXPECT_EQ(lines[2], "\"FWHM(deg.)\",.2");
    EXPECT_EQ(lines[3], "\"Gratio\",50");
    EXPECT_EQ(lines[4], "\"P\",10000");
    EXPECT_EQ(lines[5], "\"Q\",20");
    EXPECT_EQ(lines[6], "\"R\",30.5");
    EXPECT_EQ(lines[7], "10,0");
    EXPECT_EQ(lines[507], "35,125");
    EXPECT_EQ(lines[1007], "60,250");
}

}  // namespace
}  // namespace qx::test

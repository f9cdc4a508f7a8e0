/*
 * Tests matchTriplets, which scans candidate triplets against three measured bands. For each
 * candidate that fits it writes a text line with a colour and stores the direction in
 * SolutionStore. The helpers build candidate tables with entry 0 unused, and measured bands from
 * the cosines between band normals and the pattern centre. The tests cover the layout of the list
 * columns, exact tolerance edges and band-width checks. They also cover the two-band solve for
 * bands of one zone, adjust mode, the solution cap, scan bounds, limits that leave the store
 * untouched, and the band order test. The last test checks the text prompt and answers for the
 * matching method.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "analysis/match_method.h"
#include "analysis/triplet_match.h"
#include "crystal/metric.h"
#include "kikuchi/band_geometry.h"
#include "tests/support/crystal_fixtures.h"

namespace qx {
namespace {

// One candidate triplet: the indices of its three planes, the angles between them, and the widths
// s and intensities i of its three bands.
struct Entry {
    std::array<int, 9> hkl;
    std::array<double, 3> val;           // SolVal
    std::array<double, 3> s{0.1, 0.1, 0.1};
    std::array<double, 3> i{10, 10, 10};
};

// Fills the tables from entry 1 onward so that entry e of the list is candidate e. T is set to the
// number of candidates.
TripletTables tablesOf(const std::vector<Entry>& entries) {
    TripletTables t;
    t.T = static_cast<long long>(entries.size());
    // One more slot than candidates, because entry 0 stays all zero.
    const auto n = entries.size() + 1;
    t.Sol.assign(n * 9, Int16());
    t.SolS.assign(n * 3, Real());
    t.SolI.assign(n * 3, Real());
    t.SolVal.assign(n * 3, Real());
    for (std::size_t e = 0; e < entries.size(); ++e) {
        for (int j = 0; j < 9; ++j) t.Sol[(e + 1) * 9 + j] = entries[e].hkl[j];
        for (int j = 0; j < 3; ++j) {
            t.SolVal[(e + 1) * 3 + j] = entries[e].val[j];
            t.SolS[(e + 1) * 3 + j] = entries[e].s[j];
            t.SolI[(e + 1) * 3 + j] = entries[e].i[j];
        }
    }
    return t;
}

// Bands whose normals make angles with cosines cx, cy, cz with the pattern
// centre, azimuths spread round the screen.
MeasuredBands bandsWithCosines(double cx, double cy, double cz, std::array<double, 3> angles) {
    MeasuredBands b;
    // ThetaN holds the angles whose cosines were given. The azimuths are fixed at 0.5, 2.5 and 4.5
    // rad.
    b.ThetaN = {std::acos(cx), std::acos(cy), std::acos(cz)};
    b.PhiN = {0.5, 2.5, 4.5};
    b.Angle3 = {angles[0], angles[1], angles[2]};
    return b;
}

MatchSettings triangleOnly(double tolerance) {
    MatchSettings m;
    m.Tolerance = tolerance;
    // Mode 1 matches by the triangle of angles alone, as the prompt test shows. AdjustOn = 0 runs
    // a full scan.
    m.MatchMode = 1;
    m.AdjustOn = 0;
    m.AdjustNo = 1;
    return m;
}

class Matching : public ::testing::Test {
protected:
    CrystalModel model = test::cubicModel(1.0);
    SolutionStore store;
};

TEST_F(Matching, ListLineColumnsFollowTheLayout) {
    // (-1 0 0), (0 1 0), (0 0 1) of a unit cube: X = (-cos1, cos2, cos3).
    const TripletTables t = tablesOf({{{-1, 0, 0, 0, 1, 0, 0, 0, 1}, {90.3, 89.8, 45}}});
    // The direction is X scaled so that its largest component is 1000. (−0.24995, 0.5, 0.1001)
    // gives (−500, 1000, 200), which is the text and ListVal checked below.
    const MeasuredBands b = bandsWithCosines(0.24995, 0.5, 0.1001, {90, 90, 47.5});
    // The fifth argument is cubed to give the number of candidates scanned. A value of 1 scans one
    // candidate.
    const MatchResult r = matchTriplets(b, triangleOnly(5), t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 2u);
    // The last three columns are the table angles minus the measured ones: 90.3 − 90, 89.8 − 90
    // and 45 − 47.5. Residual is their sum of squares.
    EXPECT_EQ(r.lines[0].text,
              " 1  -1   0   0   0   1   0   0   0   1  -500.  1000.   200.  0.3 -0.2 -2.5");
    EXPECT_EQ(r.lines[0].color, kBlack);
    EXPECT_EQ(r.lines[1].text, "    No. of solution =  1");
    EXPECT_EQ(static_cast<int>(store.Nsol), 1);
    EXPECT_EQ(static_cast<int>(store.ListSol[1]), 1);
    EXPECT_EQ(store.ListVal[1][1], -500);
    EXPECT_EQ(store.ListVal[1][3], 200);
    EXPECT_NEAR(store.Residual, 0.3 * 0.3 + 0.2 * 0.2 + 2.5 * 2.5, 1e-4);
}

TEST_F(Matching, AnAngleOffByExactlyTheToleranceFails) {
    const TripletTables t = tablesOf({{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}},
                                      {{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 71.5}}});
    // Against tolerance 2, 48 is exactly 2 from 50, so both candidates fail. The second candidate
    // is also 1.5 off in its third angle.
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {48, 60, 70});
    const MatchResult r = matchTriplets(b, triangleOnly(2), t, 2, model, store);
    EXPECT_EQ(static_cast<int>(store.Nsol), 0);
    EXPECT_EQ(r.lines.back().text, "    No. of solution =  0");
    // A run that lists nothing keeps the residual of the last line listed.
    store.Residual = 7;
    // With 48.5 both candidates fit. The first is off by 1.5, 0 and 0, the second by 1.5, 0 and
    // 1.5.
    const MeasuredBands near = bandsWithCosines(0.3, 0.4, 0.5, {48.5, 60, 70});
    matchTriplets(near, triangleOnly(2), t, 2, model, store);
    EXPECT_EQ(static_cast<int>(store.Nsol), 2);
    EXPECT_NEAR(store.Residual, 1.5 * 1.5 + 1.5 * 1.5, 1e-4);  // the second line's
}

TEST_F(Matching, WidthColumnsAndTestInTheBandWidthMode) {
    Entry e{{-1, 0, 0, 0, 1, 0, 0, 0, 1}, {90, 90, 45}, {0.5, 0.5, 0.5}, {1, 1, 1}};
    const TripletTables t = tablesOf({e});
    MeasuredBands b = bandsWithCosines(0.24995, 0.5, 0.1001, {90, 90, 45});
    b.BandS = {0.55, 0.45, 0.5};
    MatchSettings m = triangleOnly(1);
    m.considerWidth = true;
    // The measured widths 0.55 and 0.45 are each 10 % from the table's 0.5, so a limit of 10
    // rejects the candidate and only the count line is listed.
    m.widthTolerance = 10;  // 10 % exactly fails
    EXPECT_EQ(static_cast<int>(matchTriplets(b, m, t, 1, model, store).lines.size()), 1);
    m.widthTolerance = 10.5;
    const MatchResult r = matchTriplets(b, m, t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 2u);
    // The width columns are (measured − table) / table × 100: (0.55 − 0.5)/0.5 gives 10.0, 0.45
    // gives −10.0 and 0.5 gives 0.0.
    EXPECT_EQ(r.lines[0].text.substr(r.lines[0].text.size() - 18), "  10.0 -10.0   0.0");
}

TEST_F(Matching, ThreeBandsOfOneZoneUseTheTwoBandSolve) {
    // (100), (010), (110): singular; the pattern centre 60 degrees from (100)
    // and 50 from (010).
    const TripletTables t = tablesOf({{{1, 0, 0, 0, 1, 0, 1, 1, 0}, {90, 45, 45}}});
    const MeasuredBands b = bandsWithCosines(std::cos(60 * kDeg), std::cos(50 * kDeg), 0.7, {90, 45, 45});
    MatchResult r = matchTriplets(b, triangleOnly(1), t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[0].text.substr(r.lines[0].text.size() - 4), "  A1");
    EXPECT_EQ(r.lines[1].text.substr(r.lines[1].text.size() - 4), "  A2");
    EXPECT_EQ(r.lines[0].color, kBlack);
    // Status 22 records that the two-band solve was used instead of the 3 by 3 system.
    EXPECT_EQ(static_cast<int>(store.SolveStatus), 22);
    // The two roots are mirror images through the zone plane: w of opposite signs.
    EXPECT_EQ(store.ListVal[1][1], store.ListVal[2][1]);
    EXPECT_EQ(store.ListVal[1][2], 1000);
    EXPECT_LE(std::fabs(store.ListVal[1][3] + store.ListVal[2][3]), 1.0);  // floor of ±w
    EXPECT_GT(std::fabs(store.ListVal[1][3]), 800);

    // Omitting equivalent directions drops the second root of the same triplet.
    MatchSettings omit = triangleOnly(1);
    omit.omitEquivalent = true;
    r = matchTriplets(b, omit, t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].text.substr(r.lines[0].text.size() - 4), "  A1");
}

// Adjust mode stops after the adjusted triplet whether it was solved by the
// 3 by 3 system or by the two-band solve; the residual is that triplet's.
TEST_F(Matching, AdjustModeStopsAfterATwoBandTripletsRoots) {
    Entry zone{{1, 0, 0, 0, 1, 0, 1, 1, 0}, {90, 45, 45}};
    Entry later{{1, 0, 0, 0, 1, 0, 1, 1, 0}, {89.5, 45.5, 44.5}};
    // The later entries are 0.5 off in each angle, which is within tolerance 1, so all four fit.
    // Each has two roots, which makes the eight solutions asserted below.
    const TripletTables t = tablesOf({zone, later, later, later});
    const MeasuredBands b = bandsWithCosines(std::cos(60 * kDeg), std::cos(50 * kDeg), 0.7, {90, 45, 45});
    matchTriplets(b, triangleOnly(1), t, std::cbrt(4.0), model, store);
    ASSERT_EQ(static_cast<int>(store.Nsol), 8);  // two roots of each of the four

    MatchSettings adjust = triangleOnly(1);
    adjust.AdjustOn = 1;
    adjust.AdjustNo = 1;
    // With AdjustNo = 1, the scan restarts at the triplet of listed solution 1 and scans only that
    // one. This leaves its two roots, A1 and A2, plus the count line.
    const MatchResult r = matchTriplets(b, adjust, t, std::cbrt(4.0), model, store);
    EXPECT_EQ(r.scanned, 1);
    EXPECT_EQ(static_cast<int>(store.Nsol), 2);
    EXPECT_EQ(store.Residual, Real(0));  // the adjusted triplet's angles fit exactly
    ASSERT_EQ(r.lines.size(), 3u);
    EXPECT_EQ(r.lines[1].text.substr(r.lines[1].text.size() - 4), "  A2");
}

TEST_F(Matching, ZeroIntensityOrSMakesNoTripletEquivalent) {
    // Band 2 has intensity 0, so this triplet is not treated as equivalent and both roots stay
    // listed even with omitEquivalent on.
    Entry e{{1, 0, 0, 0, 1, 0, 1, 1, 0}, {90, 45, 45}, {0.5, 0.5, 0.7}, {10, 0, 10}};
    const TripletTables t = tablesOf({e});
    const MeasuredBands b = bandsWithCosines(std::cos(60 * kDeg), std::cos(50 * kDeg), 0.7, {90, 45, 45});
    MatchSettings omit = triangleOnly(1);
    omit.omitEquivalent = true;
    EXPECT_EQ(matchTriplets(b, omit, t, 1, model, store).lines.size(), 3u);  // both roots listed
}

TEST_F(Matching, NoRealRootListsTheFailedSolveInRed) {
    // (100) and (010) both within 10 degrees of the centre: impossible.
    const TripletTables t = tablesOf({{{1, 0, 0, 0, 1, 0, 1, 1, 0}, {90, 45, 45}}});
    // (100) and (010) are 90 degrees apart, so no direction lies within 10 degrees of both. The
    // solve has no real root and the line is coloured red.
    const MeasuredBands b = bandsWithCosines(std::cos(10 * kDeg), std::cos(10 * kDeg), 0.9, {90, 45, 45});
    const MatchResult r = matchTriplets(b, triangleOnly(1), t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 2u);
    EXPECT_EQ(r.lines[0].text.substr(r.lines[0].text.size() - 13), " No Real Ans.");
    EXPECT_EQ(r.lines[0].color, rgb(255, 0, 0));
}

TEST_F(Matching, ACandidateWithoutDirectionIsSkipped) {
    // An all-zero entry (as past the last triple of a table) fits angles of 0.
    const TripletTables t = tablesOf({{{0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0}}});
    // The zero angles match the measured zero angles, but all-zero indices give no direction, so
    // only the count line appears.
    const MeasuredBands b = bandsWithCosines(0.5, 0.5, 0.5, {0, 0, 0});
    const MatchResult r = matchTriplets(b, triangleOnly(1), t, 1, model, store);
    ASSERT_EQ(r.lines.size(), 1u);
    EXPECT_EQ(static_cast<int>(store.Nsol), 0);
}

TEST_F(Matching, MoreThanTenThousandSolutionsCutTheList) {
    // Every entry fits. The scan count is the cube root of the entry count plus 0.01 so that its
    // cube covers all entries. The list is cut at kMaxSolutions, followed by the count line and
    // the cut notice.
    std::vector<Entry> many(kMaxSolutions + 5, Entry{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}});
    const TripletTables t = tablesOf(many);
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {50, 60, 70});
    const MatchResult r = matchTriplets(b, triangleOnly(1), t, std::cbrt(static_cast<double>(many.size())) + 0.01,
                                     model, store);
    EXPECT_TRUE(r.cut);
    EXPECT_EQ(static_cast<int>(store.Nsol), kMaxSolutions);
    ASSERT_EQ(r.lines.size(), static_cast<std::size_t>(kMaxSolutions) + 2);
    EXPECT_EQ(r.lines[kMaxSolutions].text, "    No. of solution =  10000");
    EXPECT_EQ(r.lines.back().text, solutionsCutLine());
    EXPECT_NE(r.lines.back().text.find("cut"), std::string::npos);
}

TEST_F(Matching, TheScanNeverPassesTheTablesLastEntry) {
    // A fractional count: 2.4³ rounds to 14 candidates, the tables hold 8.
    std::vector<Entry> eight(8, Entry{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}});
    const TripletTables t = tablesOf(eight);
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {50, 60, 70});
    long long lastValue = 0, maxValue = 0;
    // The callback receives the progress value and its maximum. 2.4³ = 13.824 gives a maximum of
    // 14, but the value stops at 8, the last entry in the tables.
    const MatchResult r = matchTriplets(b, triangleOnly(1), t, 2.4, model, store, [&](long long v, long long m) {
        lastValue = v;
        maxValue = m;
    });
    EXPECT_EQ(r.scanned, 8);
    EXPECT_EQ(static_cast<int>(store.Nsol), 8);
    EXPECT_EQ(lastValue, 8);
    EXPECT_EQ(maxValue, 14);
}

TEST_F(Matching, AdjustModeStartsAtTheAdjustedLinesTripletAndStopsAfterOne) {
    std::vector<Entry> five(5, Entry{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}});
    // Angles of 10 cannot match the measured 50, 60 and 70, so entry 2 is left out and solution 2
    // is triplet 3.
    five[1].val = {10, 10, 10};  // does not fit
    const TripletTables t = tablesOf(five);
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {50, 60, 70});
    matchTriplets(b, triangleOnly(1), t, std::cbrt(5.0), model, store);
    ASSERT_EQ(static_cast<int>(store.Nsol), 4);  // triplets 1, 3, 4, 5
    ASSERT_EQ(static_cast<int>(store.ListSol[2]), 3);

    MatchSettings adjust = triangleOnly(1);
    adjust.AdjustOn = 1;
    adjust.AdjustNo = 2;
    // AdjustNo = 2 names listed solution 2, so the scan restarts at triplet 3 and stops after it.
    const MatchResult r = matchTriplets(b, adjust, t, std::cbrt(5.0), model, store);
    EXPECT_EQ(static_cast<int>(store.Nsol), 1);
    EXPECT_EQ(static_cast<int>(store.ListSol[1]), 3);
    EXPECT_EQ(r.scanned, 1);
    EXPECT_EQ(static_cast<int>(store.ListSol[3]), 4);  // entries past the new count keep older values
}

TEST_F(Matching, AnAdjustRowOutsideTheStoreIsRefusedUnchanged) {
    const TripletTables t = tablesOf({{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}}});
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {50, 60, 70});
    matchTriplets(b, triangleOnly(1), t, 1, model, store);
    MatchSettings adjust = triangleOnly(1);
    adjust.AdjustOn = 1;
    // Rows before the first solution or past kMaxSolutions throw LimitError, and the store keeps
    // its single solution.
    for (int row : {-1, 0, kMaxSolutions + 1}) {
        adjust.AdjustNo = row;
        EXPECT_THROW(matchTriplets(b, adjust, t, 1, model, store), LimitError) << row;
        EXPECT_EQ(static_cast<int>(store.Nsol), 1);
    }
}

TEST_F(Matching, ALimitMetDuringTheScanKeepsThePreviousSolutions) {
    const TripletTables good = tablesOf({{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}}});
    const MeasuredBands b = bandsWithCosines(0.3, 0.4, 0.5, {50, 60, 70});
    matchTriplets(b, triangleOnly(1), good, 1, model, store);
    ASSERT_EQ(static_cast<int>(store.Nsol), 1);
    const SolutionStore before = store;

    // (30 1 0) about the direction [1000 1000 200]: the band's azimuth needs
    // 30 x 2000, past 16 bits.
    const TripletTables huge = tablesOf({{{1, 0, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}},
                                         {{30, 1, 0, 0, 1, 0, 0, 0, 1}, {50, 60, 70}}});
    // With (010) at cosine 0.5 and (001) at 0.1, c1 makes (0.5, 0.5, 0.1) solve for (30 1 0):
    // 30·0.5 + 0.5 = 15.5. Scaled to 1000 this is [1000 1000 200].
    const double c1 = (30 * 0.5 + 0.5) / std::sqrt(901.0);
    MatchSettings withDirection = triangleOnly(1);
    // Mode 0 also compares band azimuths about the direction. This is where the (30 1 0) azimuth
    // computation hits the limit.
    withDirection.MatchMode = 0;
    try {
        matchTriplets(bandsWithCosines(c1, 0.5, 0.1, {50, 60, 70}), withDirection, huge, std::cbrt(2.0), model, store);
        FAIL() << "no limit";
    } catch (const LimitError& e) {
        EXPECT_NE(std::string(e.what()).find("The band of (30 1 0) about ["), std::string::npos) << e.what();
    }
    // The first candidate had already fitted in this run, yet the store still holds exactly what
    // it held before the run.
    EXPECT_EQ(static_cast<int>(store.Nsol), 1);
    EXPECT_EQ(static_cast<int>(store.ListSol[1]), static_cast<int>(before.ListSol[1]));
    EXPECT_EQ(store.ListVal[1], before.ListVal[1]);
    EXPECT_EQ(store.Residual, before.Residual);
}

// The band order test compares the measured and the candidate turns from
// band to band as plain numbers in 0..360: turns of 0.5 and 359.5 degrees
// differ by 359 there, though they are one degree apart on the circle.
TEST_F(Matching, BandOrderTestHasNoWrapAroundAt360) {
    // (100), (010), (010): the last two bands coincide, so the candidate turns
    // by exactly 0 from band 2 to band 3.  The 3 by 3 system is singular and
    // the two-band solve gives two roots.
    const TripletTables t = tablesOf({{{1, 0, 0, 0, 1, 0, 0, 1, 0}, {90, 0, 90}}});
    // Bands 2 and 3 both have cosine cos 50°, which matches the coinciding (010) bands.
    MeasuredBands b = bandsWithCosines(std::cos(60 * kDeg), std::cos(50 * kDeg), std::cos(50 * kDeg), {90, 0, 90});
    matchTriplets(b, triangleOnly(1), t, 1, model, store);
    ASSERT_EQ(static_cast<int>(store.Nsol), 2);
    const Real u = store.ListVal[1][1], v = store.ListVal[1][2], w = store.ListVal[1][3];
    const ZoneReference zone = makeZoneReference(model, u, v, w, AzimuthRef(u, v, w));
    const double az0 = BandAzimuth(model, Hkl{1, 0, 0}, zone, CosineClamp::Keep).angle;
    const double az1 = BandAzimuth(model, Hkl{0, 1, 0}, zone, CosineClamp::Keep).angle;

    MatchSettings withOrder = triangleOnly(1);
    withOrder.MatchMode = 0;
    // Puts band 1 at 1 rad and band 2 at the candidate's turn from (100) to (010), wrapped into
    // 0..2π. Band 3 is placed lastTurnDeg after band 2. The lambda reports whether root A1 was
    // listed in mode 0.
    auto firstRootListed = [&](double lastTurnDeg) {
        b.PhiN[0] = 1.0;
        b.PhiN[1] = 1.0 + (az1 - az0) * kDeg;
        if (b.PhiN[1] < 0) b.PhiN[1] += 2 * kPi;
        b.PhiN[2] = b.PhiN[1] + lastTurnDeg * kDeg;
        const MatchResult r = matchTriplets(b, withOrder, t, 1, model, store);
        for (const SolutionLine& line : r.lines)
            if (line.text.size() >= 4 && line.text.substr(line.text.size() - 4) == "  A1") return true;
        return false;
    };
    EXPECT_TRUE(firstRootListed(0.5));    // 0.5 against 0: within twice the tolerance
    EXPECT_FALSE(firstRootListed(-0.5));  // 359.5 against 0: no wrap-around
    EXPECT_FALSE(firstRootListed(3));     // 3 against 0: beyond twice the tolerance
}

TEST(MatchMethod, PromptAndAnswers) {
    EXPECT_EQ(matchMethodPrompt(0), "[ 0] Input matching method (0:triangle and direction 1:only triangle)");
    EXPECT_FALSE(matchMethodAnswer(""));
    EXPECT_EQ(static_cast<int>(*matchMethodAnswer("1")), 1);
    // " 0.5" is read as the number 0.5, and 0.5 rounds to 0.
    EXPECT_EQ(static_cast<int>(*matchMethodAnswer(" 0.5")), 0);  // half to even
    EXPECT_EQ(static_cast<int>(*matchMethodAnswer("abc")), 0);
    // An answer of 40000 is refused with LimitError rather than stored.
    EXPECT_THROW(matchMethodAnswer("40000"), LimitError);
}

}  // namespace
}  // namespace qx

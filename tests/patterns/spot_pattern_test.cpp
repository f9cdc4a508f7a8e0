// The spot pattern: where the spots of a zone lie, which reflections the
// lattice centring removes, their grey levels, and the views it refuses.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>

#include "crystal/number_text.h"
#include "patterns/spot_pattern.h"
#include "tests/patterns/pixel_canvas.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {
namespace {

const ScatteringTable& ironTable() {
    static const ScatteringTable table = {it92Record("Fe")};
    return table;
}

// A cubic crystal of edge a with one iron atom per lattice point.
struct CubicCrystal {
    explicit CubicCrystal(double a, const std::string& lattice = "P") : model(cubicModel(a)) {
        model.Lt = lattice;
        model.MMo = 1;
        cell = {cellAtom("Fe1", "Fe", 0, 0, 0)};
    }
    SpotCrystal crystal() const { return {model, cell, ironTable(), RadiationKind::XRay}; }
    CrystalModel model;
    UnitCellAtoms cell;
};

SpotPatternInput zone(double u, double v, double w, int level = 0, double R = 0.5) {
    SpotPatternInput in;
    in.R = R;
    in.U = u;
    in.V = v;
    in.W = w;
    in.UpperLevel = level;
    in.Psize = kSpotDefaultPsize;
    return in;
}

std::optional<Spot> find(const SpotList& list, int h, int k, int l) {
    for (const Spot& s : list.spots)
        if (s.h == h && s.k == k && s.l == l) return s;
    return std::nullopt;
}

TEST(SpotPattern, SpotsOfTheCubeZoneSitWhereTheReferenceReflectionPutsThem) {
    // Zone [0 0 1]: the reference g0 is (1 1 0) and points along +x, so a*
    // points 45 degrees below it and b* 45 degrees above, at |g|/2 = 1/(2a).
    const CubicCrystal c(4);
    const SpotList list = spotPatternSpots(zone(0, 0, 1), c.crystal());
    ASSERT_TRUE(list.refusal.empty()) << list.refusal;
    const double half = 0.125 / std::sqrt(2.0);
    struct Case { int h, k, l; double x, y; } cases[] = {
        {1, 0, 0, half, -half},
        {0, 1, 0, half, half},
        // Parallel to g0: the 1.0001 under the root moves it just below the axis.
        {1, 1, 0, 2 * half, -2 * half * 0.01},
        {-1, 0, 0, -half, half},
    };
    for (const Case& e : cases) {
        const auto s = find(list, e.h, e.k, e.l);
        ASSERT_TRUE(s) << e.h << e.k << e.l;
        EXPECT_NEAR(s->x, e.x, 2e-5) << e.h << e.k << e.l;
        EXPECT_NEAR(s->y, e.y, 2e-5) << e.h << e.k << e.l;
    }
    EXPECT_FALSE(find(list, 0, 0, 1)) << "(0 0 1) lies outside the zone of order 0";
}

TEST(SpotPattern, CubeZoneFormsASquareNetOfSpacingOneOverTwoA) {
    // Every drawn disc sits on the net (i e1 + j e2) / (2a), with e1 and e2
    // the unit vectors 45 degrees below and above +x, and every net point
    // well inside the view and within the index bounds (|h| <= 2R a) is
    // drawn, labelled with its own indices.
    const double a = 4, spacing = 1 / (2 * a);
    const CubicCrystal c(a);
    SpotPatternInput in = zone(0, 0, 1);
    in.labels = true;
    PixelCanvas canvas;
    ASSERT_TRUE(PatternDisp(in, c.crystal(), canvas).refusal.empty());

    const double r = 1 / std::sqrt(2.0);
    std::map<std::pair<int, int>, int> drawn;  // net point -> times drawn
    for (std::size_t n = 1; n < canvas.discs.size(); ++n) {  // disc 0 is the centre
        const auto& d = canvas.discs[n];
        const double i = (d.x * r - d.y * r) / spacing, j = (d.x * r + d.y * r) / spacing;
        const int ni = static_cast<int>(std::lround(i)), nj = static_cast<int>(std::lround(j));
        const double off = std::hypot(i - ni, j - nj) * spacing, dist = std::hypot(d.x, d.y);
        EXPECT_LT(off, 0.0101 * dist + 1e-5) << "disc at " << d.x << ", " << d.y;
        ++drawn[{ni, nj}];
    }
    int inside = 0;
    for (int i = -8; i <= 8; ++i)
        for (int j = -8; j <= 8; ++j) {
            const double x = (i + j) * r * spacing, y = (j - i) * r * spacing;
            if ((i == 0 && j == 0) || std::abs(x) > 0.49 || std::abs(y) > 0.49) continue;
            if (std::abs(i) > 2 * 0.5 * a || std::abs(j) > 2 * 0.5 * a) continue;
            ++inside;
            EXPECT_EQ(drawn[std::make_pair(i, j)], 1) << "net point " << i << ", " << j;
        }
    EXPECT_GT(inside, 40);
    ASSERT_EQ(canvas.texts.size(), canvas.discs.size());
    EXPECT_EQ(canvas.texts[0].text, "0 0 0");
    for (std::size_t n = 1; n < canvas.texts.size(); ++n) {
        const auto& t = canvas.texts[n];
        const double i = (t.x * r - t.y * r) / spacing, j = (t.x * r + t.y * r) / spacing;
        EXPECT_EQ(t.text, numericText(Int16(static_cast<int>(std::lround(i)))) + " " +
                              numericText(Int16(static_cast<int>(std::lround(j)))) + "  0 ");
    }
}

TEST(SpotPattern, LatticeCentringRemovesItsAbsentReflections) {
    struct Case { const char* lattice; int level; int h, k, l; bool kept; } cases[] = {
        {"F", 0, 2, 0, 0, true}, {"F", 1, 1, 1, 1, true}, {"F", 0, 1, 0, 0, false}, {"F", 0, 1, 1, 0, false},
        {"R", 1, 1, 0, 1, true}, {"R", 0, 1, 0, 0, false},
        {"I", 0, 1, 1, 0, true}, {"I", 0, 1, 0, 0, false},
        {"C", 0, 1, 1, 0, true}, {"C", 0, 1, 0, 0, false}, {"C", 1, 1, 1, 1, true},
        {"A", 1, 0, 1, 1, true}, {"A", 1, 1, 0, 1, false}, {"A", 0, 0, 1, 0, false},
        {"B", 1, 1, 0, 1, true}, {"B", 1, 0, 1, 1, false},
        {"P", 0, 1, 0, 0, true},
    };
    for (const Case& e : cases) {
        const CubicCrystal c(4, e.lattice);
        const SpotList list = spotPatternSpots(zone(0, 0, 1, e.level), c.crystal());
        EXPECT_EQ(find(list, e.h, e.k, e.l).has_value(), e.kept)
            << e.lattice << " (" << e.h << " " << e.k << " " << e.l << ")";
    }
}

TEST(SpotPattern, ZoneAxisWithWZeroTakesReferenceZeroZeroOne) {
    // [1 0 0]: g0 = (0 0 1) points along +x; (0 1 0) is at right angles.
    const CubicCrystal c(4);
    const SpotList list = spotPatternSpots(zone(1, 0, 0), c.crystal());
    const auto along = find(list, 0, 0, 1), across = find(list, 0, 1, 0);
    ASSERT_TRUE(along && across);
    EXPECT_NEAR(along->x, 0.125, 1e-6);
    EXPECT_NEAR(along->y, -0.00125, 1e-6);
    EXPECT_NEAR(across->x, 0, 1e-6);
    EXPECT_NEAR(std::abs(across->y), 0.125, 1e-4);
}

TEST(SpotPattern, ATinyButNonZeroWKeepsTheZoneOfItsOtherIndices) {
    // [1 0 1e-20] is [1 0 0] for the zone test (l·W never counts), but W is
    // not 0, so g0 = (0 0 -1) instead of (0 0 1): the same spots, each at the
    // same distance from the centre, and those off the g0 line turned half
    // a turn.  Whole ranges of l lie far from the zone plane for every other h.
    const CubicCrystal c(4);
    const SpotList flat = spotPatternSpots(zone(1, 0, 0, 0, 0.3), c.crystal());
    for (double w : {1e-20, -1e-20}) {
        const SpotList tiny = spotPatternSpots(zone(1, 0, w, 0, 0.3), c.crystal());
        ASSERT_TRUE(tiny.refusal.empty()) << tiny.refusal;
        ASSERT_EQ(tiny.spots.size(), flat.spots.size()) << w;
        for (const Spot& s : flat.spots) {
            const auto t = find(tiny, s.h, s.k, s.l);
            ASSERT_TRUE(t) << s.h << " " << s.k << " " << s.l;
            EXPECT_NEAR(std::hypot(t->x, t->y), std::hypot(s.x, s.y), 1e-6);
            if (s.k != 0) {
                EXPECT_NEAR(t->x, -s.x, 1e-6) << s.k << " " << s.l;
                EXPECT_NEAR(t->y, -s.y, 1e-6) << s.k << " " << s.l;
            }
        }
    }
}

TEST(SpotPattern, ASpotOnTheViewEdgeIsNotDrawn) {
    // (0 0 1) of zone [1 0 0] lies at x = 0.125 exactly.
    const CubicCrystal c(4);
    EXPECT_FALSE(find(spotPatternSpots(zone(1, 0, 0, 0, 0.125), c.crystal()), 0, 0, 1));
    EXPECT_TRUE(find(spotPatternSpots(zone(1, 0, 0, 0, 0.1251), c.crystal()), 0, 0, 1));
}

TEST(SpotPattern, RotationTurnsThePatternClockwise) {
    const CubicCrystal c(4);
    SpotPatternInput in = zone(1, 0, 0);
    in.Rangle = 3.14159 / 2;
    const auto s = find(spotPatternSpots(in, c.crystal()), 0, 0, 1);
    ASSERT_TRUE(s);
    // +x turned a quarter clockwise points down.
    EXPECT_NEAR(s->x, -0.00125, 1e-4);
    EXPECT_NEAR(s->y, -0.125, 1e-4);
}

TEST(SpotPattern, CentreDiscAndItsLabelOnlyInTheZeroLevel) {
    const CubicCrystal c(4);
    for (int level : {0, 1}) {
        SpotPatternInput in = zone(0, 0, 1, level);
        in.labels = true;
        PixelCanvas canvas;
        PatternDisp(in, c.crystal(), canvas);
        const bool centre = !canvas.discs.empty() && canvas.discs[0].x == 0 && canvas.discs[0].y == 0;
        EXPECT_EQ(centre, level == 0) << level;
        if (level == 0) {
            EXPECT_DOUBLE_EQ(canvas.discs[0].radius, 0.5 * static_cast<double>(Real(kSpotDefaultPsize)));
            EXPECT_EQ(canvas.discs[0].fill, kBlack);
            EXPECT_EQ(canvas.texts[0].text, "0 0 0");
        }
        int centreLabels = 0;
        for (const auto& t : canvas.texts) centreLabels += t.text == "0 0 0";
        EXPECT_EQ(centreLabels, level == 0 ? 1 : 0);
    }
}

TEST(SpotPattern, TheStrongestSpotsAreBlackAndSetTheScale) {
    // One atom per cell: the four {1 0 0} spots, the nearest, are the strongest.
    const CubicCrystal c(4);
    SpotPatternInput in = zone(0, 0, 1);
    PixelCanvas canvas;
    const SpotPatternResult first = PatternDisp(in, c.crystal(), canvas);
    const auto s100 = find(spotPatternSpots(in, c.crystal()), 1, 0, 0);
    ASSERT_TRUE(s100);
    EXPECT_EQ(first.Imax, s100->I);
    int black = 0;
    for (const auto& d : canvas.discs) black += d.fill == kBlack && d.outline == kBlack;
    EXPECT_EQ(black, 1 + 4);  // the centre and {1 0 0}

    // Half the scale ("UP"): more spots clamp to black; the scale is kept.
    in.Imax = first.Imax / 2;
    PixelCanvas brighter;
    EXPECT_EQ(PatternDisp(in, c.crystal(), brighter).Imax, in.Imax);
    int blackAfter = 0;
    for (const auto& d : brighter.discs) blackAfter += d.fill == kBlack;
    EXPECT_GT(blackAfter, black);
    EXPECT_EQ(brighter.discs.size(), canvas.discs.size());
}

TEST(SpotPattern, GreyLevelOfASpot) {
    const std::optional<Real> none;
    struct Case { double I, Imax; SpotScale scale; std::optional<Real> power; int previous, grey; } cases[] = {
        {100, 100, SpotScale::Intensity, none, 0, 0},
        {200, 100, SpotScale::SquareRoot, none, 0, 0},              // brighter than the scale: black
        {0.39, 100, SpotScale::Intensity, none, 0, 255},            // below Imax/255: white
        {25, 100, SpotScale::SquareRoot, none, 0, 255 - 127},       // sqrt(0.25) = 0.5
        {25, 100, SpotScale::Intensity, none, 0, 255 - 63},
        {25, 100, SpotScale::SquareRoot, Real(2), 0, 255 - 15},     // the power overrides the option
        {1e-6, 100, SpotScale::Intensity, Real(-3), 0, 0},          // a power past any level: clamped
        {25, 100, SpotScale::None, none, 77, 77},                   // no scale: the previous level
        {0, 0, SpotScale::SquareRoot, none, 0, 255},                // no scale found yet: nothing drawn
    };
    for (const auto& e : cases)
        EXPECT_EQ(spotGrey(e.I, e.Imax, e.scale, e.power, e.previous), e.grey) << e.I << " / " << e.Imax;
    EXPECT_FALSE(spotPower(""));
    EXPECT_EQ(*spotPower("0.5x"), Real(0.5));
    EXPECT_EQ(*spotPower("abc"), Real(0));
}

TEST(SpotPattern, ImpossibleViewsAreRefusedAndTheOldPictureStays) {
    const CubicCrystal c(4);
    struct Case { double u, v, w; int level; double R; const char* says; } cases[] = {
        {0, 0, 0, 0, 0.5, "length 0"},
        {0.2, 0, 0.3, 0, 0.5, "(0 0 0)"},          // W rounds to 0 and -U-V too
        // g0 = (3 3 -2) is not at right angles to [2 0 2.5]; it lies in the
        // zone of order 1, where dividing by cos E takes c past 1.
        {2, 0, 2.5, 1, 0.5, "right angles"},
        {0, 0, 1, 0, 20000, "32767"},
        // (2R / (1 / 2a))^2 = 230400 spots of the square net: far past the limit.
        {0, 0, 1, 0, 30, "The area 60 holds more than 100000 spots"},
    };
    for (const Case& e : cases) {
        PixelCanvas canvas;
        SpotPatternInput in = zone(e.u, e.v, e.w, e.level, e.R);
        in.Imax = 0;
        const SpotPatternResult out = PatternDisp(in, c.crystal(), canvas);
        EXPECT_NE(out.refusal.find(e.says), std::string::npos) << e.says << ": " << out.refusal;
        EXPECT_EQ(canvas.clears, 0);
        EXPECT_EQ(out.Imax, 0.0);
    }
}

TEST(SpotPattern, AWideViewIsDrawnWholeUpToTheSpotLimit) {
    // The cube zone's net has one spot per (1/2a)^2 = 1/64 of the view.  The
    // index bound 2R/a* keeps a* and b*, at 45 degrees to the view, within R
    // too, so the spots fill the regular octagon where the two squares of
    // half-width R overlap (area 8 R^2 tan 22.5), give or take its rim.
    const CubicCrystal c(4);
    const double R = 12;
    const SpotList list = spotPatternSpots(zone(0, 0, 1, 0, R), c.crystal());
    ASSERT_TRUE(list.refusal.empty()) << list.refusal;
    const double octagon = 8 * R * R * std::tan(std::acos(-1.0) / 8);
    const double rim = 16 * R * std::tan(std::acos(-1.0) / 8) * 8;  // perimeter over the spacing
    EXPECT_NEAR(static_cast<double>(list.spots.size()), octagon * 64, rim);
    EXPECT_LE(list.spots.size(), kSpotLimit);
}

TEST(SpotPattern, DefaultsForAFreshView) {
    const SpotDefaults fresh = spotDefaults(0, 0, 0);
    EXPECT_TRUE(fresh.levelBox);
    EXPECT_TRUE(fresh.areaBox);
    EXPECT_EQ(fresh.Psize, Real(0.015));
    const SpotDefaults set = spotDefaults(2, 0.3, 0.02);
    EXPECT_FALSE(set.levelBox);
    EXPECT_FALSE(set.areaBox);
    EXPECT_EQ(set.Psize, Real(0.02));
}

}  // namespace
}  // namespace qx::test

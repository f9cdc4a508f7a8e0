// The spot pattern: where the spots of a zone lie, which reflections the
// lattice centring removes, their grey levels, and the views it refuses.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <optional>

#include "crystal/number_text.h"
#include "patterns/index_label.h"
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
        // Parallel to g0: on the reference row itself.
        {1, 1, 0, 2 * half, 0},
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
    ASSERT_TRUE(drawSpotPattern(in, c.crystal(), canvas).refusal.empty());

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
    EXPECT_NEAR(along->y, 0, 1e-6);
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
    EXPECT_NEAR(s->x, 0, 1e-5);
    EXPECT_NEAR(s->y, -0.125, 1e-4);
}

TEST(SpotPattern, CentreDiscAndItsLabelOnlyInTheZeroLevel) {
    const CubicCrystal c(4);
    for (int level : {0, 1}) {
        SpotPatternInput in = zone(0, 0, 1, level);
        in.labels = true;
        PixelCanvas canvas;
        drawSpotPattern(in, c.crystal(), canvas);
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
    const SpotPatternResult first = drawSpotPattern(in, c.crystal(), canvas);
    const auto s100 = find(spotPatternSpots(in, c.crystal()), 1, 0, 0);
    ASSERT_TRUE(s100);
    EXPECT_EQ(first.Imax, s100->I);
    int black = 0;
    for (const auto& d : canvas.discs) black += d.fill == kBlack && d.outline == kBlack;
    EXPECT_EQ(black, 1 + 4);  // the centre and {1 0 0}

    // Half the scale ("UP"): more spots clamp to black; the scale is kept.
    in.Imax = first.Imax / 2;
    PixelCanvas brighter;
    EXPECT_EQ(drawSpotPattern(in, c.crystal(), brighter).Imax, in.Imax);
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
        const SpotPatternResult out = drawSpotPattern(in, c.crystal(), canvas);
        EXPECT_NE(out.refusal.find(e.says), std::string::npos) << e.says << ": " << out.refusal;
        EXPECT_EQ(canvas.clears, 0);
        EXPECT_EQ(out.Imax, 0.0);
    }
}

// A search through a vast index box is refused before it starts, blaming
// the box at fault: the level when the same area at level 0 searches, with
// the largest level it does; the area otherwise.  Either way in no time.
TEST(SpotPattern, AVastSearchIsRefusedUpFrontNamingTheBoxAtFault) {
    const CubicCrystal c(4);
    struct Case { double u, v, w; int level; double R; const char* starts; } cases[] = {
        {0, 0, 1, 30000, 0.5, "\"Level=\" 30000 (the Laue zone 30000 layers out along [0 0 1]) takes a search"},
        {0, 0, 1, -32767, 0.5, "\"Level=\" -32767"},
        {1, 0, 0, 20000, 0.5, "\"Level=\" 20000"},  // W = 0: the rows of l count too
        {0, 0, 1, 0, 2000, "The area 4000 takes a search over more than 100000000 index pairs"},
        {0, 0, 1, 5, 20000, "The area 40000 needs indices beyond 32767"},
    };
    for (const Case& e : cases) {
        SCOPED_TRACE(e.starts);
        const SpotList list = spotPatternSpots(zone(e.u, e.v, e.w, e.level, e.R), c.crystal());
        EXPECT_EQ(list.refusal.find(e.starts), 0u) << list.refusal;
        EXPECT_EQ(list.weighed, 0u);
        if (e.level == 0 || e.R > 1) continue;
        // The largest level it names passes the bound; one more is refused too.
        const std::size_t and_ = list.refusal.rfind(" and ");
        ASSERT_NE(and_, std::string::npos);
        const int highest = std::stoi(list.refusal.substr(and_ + 5));
        EXPECT_GT(highest, 100);
        EXPECT_LT(highest, std::abs(e.level));
        const SpotList past = spotPatternSpots(zone(e.u, e.v, e.w, highest + 1, e.R), c.crystal());
        EXPECT_EQ(past.refusal.find("\"Level=\" " + std::to_string(highest + 1)), 0u) << past.refusal;
    }
}

TEST(SpotPattern, AWideViewIsDrawnWholeUpToTheSpotLimit) {
    // The cube zone's net has one spot per (1/2a)^2 = 1/64 of the view: the
    // whole square of side 2R is filled, corners included, give or take its rim.
    const CubicCrystal c(4);
    const double R = 12;
    const SpotList list = spotPatternSpots(zone(0, 0, 1, 0, R), c.crystal());
    ASSERT_TRUE(list.refusal.empty()) << list.refusal;
    const double square = 4 * R * R;
    const double rim = 8 * R * 8;  // perimeter over the spacing
    EXPECT_NEAR(static_cast<double>(list.spots.size()), square * 64, rim);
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

// ---- Every reflection of the view, where it belongs ------------------------------

namespace qx::test {
namespace {

// Copper (fcc, a = 3.615 Å) and silicon (diamond, a = 5.4309 Å), one element each.
struct CubicStructure {
    const char* name;
    double a;
    std::string element;
    std::vector<std::array<double, 3>> atoms;
    bool diamond;  // the glide removes all-even reflections with h + k + l = 2 mod 4
};

std::vector<std::array<double, 3>> fccPositions(double shift) {
    return {{shift, shift, shift}, {shift, 0.5 + shift, 0.5 + shift}, {0.5 + shift, shift, 0.5 + shift},
            {0.5 + shift, 0.5 + shift, shift}};
}

CubicStructure copper() { return {"Cu", 3.615, "Cu", fccPositions(0), false}; }
CubicStructure silicon() {
    auto atoms = fccPositions(0);
    for (const auto& p : fccPositions(0.25)) atoms.push_back(p);
    return {"Si", 5.4309, "Si", atoms, true};
}

struct StructureCrystal {
    explicit StructureCrystal(const CubicStructure& s) : model(cubicModel(s.a)), table{it92Record(s.element)} {
        model.Lt = "F";
        model.MMo = 1;
        for (const auto& p : s.atoms) cell.push_back(cellAtom(s.element + "1", s.element, p[0], p[1], p[2]));
    }
    SpotCrystal crystal() const { return {model, cell, table, RadiationKind::XRay}; }
    CrystalModel model;
    UnitCellAtoms cell;
    ScatteringTable table;
};

// Whether the structure has a reflection (h k l): the fcc rule, and for the
// diamond structure the glide's extra absences.
bool reflects(const CubicStructure& s, int h, int k, int l) {
    const bool allEven = h % 2 == 0 && k % 2 == 0 && l % 2 == 0;
    const bool allOdd = h % 2 != 0 && k % 2 != 0 && l % 2 != 0;
    if (!allEven && !allOdd) return false;
    if (s.diamond && allEven && ((h + k + l) % 4 + 4) % 4 == 2) return false;
    return true;
}

struct Expected {
    int h, k, l;
    double x, y;
};

// The zero-order spots of a cubic crystal worked out in Cartesian terms: g =
// (h k l)/a, projected on the reference direction e1 (along g0) and on
// e2 = n x e1 in the plane; s = g / 2.  Searched over a cube of indices far
// wider than the view.
std::vector<Expected> expectedSpots(const CubicStructure& s, std::array<int, 3> uvw, double R) {
    const double u = uvw[0], v = uvw[1], w = uvw[2];
    const double g0[3] = {w != 0 ? std::floor(w + 0.5) : 0, w != 0 ? std::floor(w + 0.5) : 0,
                          w != 0 ? std::floor(-u - v + 0.5) : 1};
    const double nl = std::sqrt(u * u + v * v + w * w), gl = std::sqrt(g0[0] * g0[0] + g0[1] * g0[1] + g0[2] * g0[2]);
    const double n[3] = {u / nl, v / nl, w / nl}, e1[3] = {g0[0] / gl, g0[1] / gl, g0[2] / gl};
    const double e2[3] = {n[1] * e1[2] - n[2] * e1[1], n[2] * e1[0] - n[0] * e1[2], n[0] * e1[1] - n[1] * e1[0]};
    std::vector<Expected> out;
    const int M = static_cast<int>(std::ceil(4 * R * s.a)) + 2;
    for (int h = -M; h <= M; ++h)
        for (int k = -M; k <= M; ++k)
            for (int l = -M; l <= M; ++l) {
                if ((h == 0 && k == 0 && l == 0) || h * uvw[0] + k * uvw[1] + l * uvw[2] != 0) continue;
                if (!reflects(s, h, k, l)) continue;
                const double g[3] = {h / s.a, k / s.a, l / s.a};
                const double x = (g[0] * e1[0] + g[1] * e1[1] + g[2] * e1[2]) / 2;
                const double y = (g[0] * e2[0] + g[1] * e2[1] + g[2] * e2[2]) / 2;
                if (std::abs(x) < R && std::abs(y) < R) out.push_back({h, k, l, x, y});
            }
    return out;
}

TEST(SpotPatternView, EveryReflectionInsideTheSquareIsDrawnWhereItBelongs) {
    const std::array<int, 3> zones[] = {{0, 0, 1}, {0, 1, 1}, {1, 1, 1}};
    int corners = 0;
    for (const CubicStructure& structure : {copper(), silicon()}) {
        const StructureCrystal crystal(structure);
        for (const auto& uvw : zones)
            for (double area : {1.0, 2.828}) {
                const double R = area / 2;
                SCOPED_TRACE(std::string(structure.name) + " [" + std::to_string(uvw[0]) + std::to_string(uvw[1]) +
                             std::to_string(uvw[2]) + "] area " + std::to_string(area));
                const SpotList list = spotPatternSpots(zone(uvw[0], uvw[1], uvw[2], 0, R), crystal.crystal());
                ASSERT_TRUE(list.refusal.empty()) << list.refusal;
                const std::vector<Expected> expected = expectedSpots(structure, uvw, R);
                const double pixel = 2 * R / 566;  // the spot picture is 8500 twips wide
                int inside = 0;
                for (const Expected& e : expected) {
                    const auto s = find(list, e.h, e.k, e.l);
                    // A point within a hair of the edge may fall either way.
                    const bool nearEdge = std::max(std::abs(e.x), std::abs(e.y)) > R - 1e-5;
                    if (!nearEdge) {
                        ++inside;
                        EXPECT_TRUE(s) << "missing (" << e.h << " " << e.k << " " << e.l << ") at " << e.x << ", "
                                       << e.y;
                    }
                    if (!s) continue;
                    EXPECT_NEAR(s->x, e.x, 0.05 * pixel) << e.h << " " << e.k << " " << e.l;
                    EXPECT_NEAR(s->y, e.y, 0.05 * pixel) << e.h << " " << e.k << " " << e.l;
                }
                EXPECT_GT(inside, 3);
                EXPECT_EQ(list.spots.size(), expected.size()) << "spots drawn that are no reflection of the view";
                for (const Expected& e : expected) corners += std::hypot(e.x, e.y) > R;
            }
    }
    // The corners of the squares, beyond R from the centre, held reflections
    // to check (Cu [0 0 1] at area 1 alone has four, at (+-0.391, +-0.391)).
    EXPECT_GT(corners, 50);
}

TEST(SpotPatternView, FriedelPairsAreSymmetricThroughTheCentreAndTheReferenceRowIsStraight) {
    const StructureCrystal si(silicon());
    const std::array<int, 3> zones[] = {{0, 1, 1}, {0, 0, 1}, {1, 1, 1}, {1, 2, 3}};
    for (const auto& uvw : zones) {
        for (double rangle : {0.0, 0.7}) {
            SpotPatternInput in = zone(uvw[0], uvw[1], uvw[2], 0, 1.414);
            in.Rangle = rangle;
            const SpotList list = spotPatternSpots(in, si.crystal());
            ASSERT_TRUE(list.refusal.empty()) << list.refusal;
            const double pixel = 2 * 1.414 / 566;
            int pairs = 0;
            for (const Spot& s : list.spots) {
                const auto mate = find(list, -s.h, -s.k, -s.l);
                ASSERT_TRUE(mate) << s.h << " " << s.k << " " << s.l;
                EXPECT_NEAR(s.x, -mate->x, 0.01 * pixel) << s.h << " " << s.k << " " << s.l;
                EXPECT_NEAR(s.y, -mate->y, 0.01 * pixel) << s.h << " " << s.k << " " << s.l;
                ++pairs;
            }
            EXPECT_GT(pairs, 4);
        }
    }
    // [0 1 1]: g0 = (1 1 -1); it and its mate lie on the horizontal row.
    const SpotList list = spotPatternSpots(zone(0, 1, 1, 0, 1.414), si.crystal());
    for (const auto& hkl : {std::array<int, 3>{1, 1, -1}, {-1, -1, 1}, {4, 4, -4}, {-3, -3, 3}}) {
        const auto s = find(list, hkl[0], hkl[1], hkl[2]);
        ASSERT_TRUE(s) << hkl[0] << " " << hkl[1] << " " << hkl[2];
        EXPECT_EQ(static_cast<double>(s->y), 0.0) << hkl[0] << " " << hkl[1] << " " << hkl[2];
    }
}

TEST(SpotPatternView, ForbiddenReflectionsAreNeitherDrawnNorLabelledAtAnyPower) {
    // Silicon's (2 0 0) and (2 2 2) have structure factors of a few parts in
    // 10^10 of the strongest; a power of 0.1 would still grey them.
    const StructureCrystal si(silicon());
    struct Case { std::array<int, 3> zone; std::array<int, 3> forbidden; } cases[] = {
        {{0, 0, 1}, {2, 0, 0}}, {{0, 0, 1}, {0, -2, 0}}, {{1, -1, 0}, {2, 2, 2}}, {{1, -1, 0}, {0, 0, 2}},
    };
    for (const Case& e : cases) {
        SpotPatternInput in = zone(e.zone[0], e.zone[1], e.zone[2], 0, 0.6);
        in.power = Real(0.1);
        in.labels = true;
        PixelCanvas canvas;
        const SpotPatternResult out = drawSpotPattern(in, si.crystal(), canvas);
        ASSERT_TRUE(out.refusal.empty()) << out.refusal;
        const std::string label = indexLabel(e.forbidden[0], e.forbidden[1], e.forbidden[2]);
        for (const auto& t : canvas.texts) EXPECT_NE(t.text, label);
        EXPECT_FALSE(find(spotPatternSpots(in, si.crystal()), e.forbidden[0], e.forbidden[1], e.forbidden[2]))
            << label;
        // Allowed neighbours are still there: (2 2 0) and (1 1 1) families.
        EXPECT_GT(canvas.discs.size(), 8u);
    }
}

}  // namespace
}  // namespace qx::test

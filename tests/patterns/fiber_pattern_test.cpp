// The fiber pattern: the in-place sort by intensity against the plain
// selection sort, where the arcs of a reflection fall and how dark they get,
// and the views it refuses or draws as a bare frame.

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "patterns/fiber_pattern.h"
#include "tests/patterns/pixel_canvas.h"
#include "crystal/number_text.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {
namespace {

Reflection row(int h, int k, int l, double I) {
    Reflection r = reflection(h, k, l, 0, I);
    r.a = h + 10 * k;  // a marker that must travel with the row
    return r;
}

// Rows 1..n after the scratch row 0.
ReflectionTable tableOf(const std::vector<Reflection>& rows) {
    ReflectionTable t;
    t.rows.push_back(row(0, 0, 0, 0));
    for (const Reflection& r : rows) t.rows.push_back(r);
    return t;
}

// The sort as written: position i from 2 while i differs from Nref, a
// minimum starting at 1,000,000, a strictly smaller intensity taking over,
// then an exchange of whole rows.
void literalSort(std::vector<Reflection>& rows, int nref) {
    for (int i = 2; i != nref; ++i) {
        float minimum = 1000000;
        int at = 0;
        for (int j = i; j <= nref; ++j)
            if (static_cast<double>(rows[j].i) < minimum) {
                minimum = rows[j].i.raw();
                at = j;
            }
        std::swap(rows[i], rows[at]);
    }
}

TEST(FiberSort, LeavesTheOrderOfTheSelectionSortOnListsRichInTies) {
    std::mt19937 gen(1214);
    for (int trial = 0; trial < 3000; ++trial) {
        const int nref = std::uniform_int_distribution<int>(2, 70)(gen);
        const int levels = std::uniform_int_distribution<int>(1, 5)(gen);
        std::vector<Reflection> rows = {row(0, 0, 0, 0)};
        for (int n = 1; n <= nref; ++n)
            rows.push_back(row(n, n % 7, -n, std::uniform_int_distribution<int>(0, levels - 1)(gen) * 12.5));
        ReflectionTable table;
        table.rows = rows;
        literalSort(rows, nref);
        fiberSort(table, nref);
        for (int n = 0; n <= nref; ++n) {
            ASSERT_EQ(static_cast<int>(table.rows[n].h), static_cast<int>(rows[n].h)) << "trial " << trial << " row " << n;
            ASSERT_EQ(table.rows[n].a, rows[n].a);
            ASSERT_EQ(table.rows[n].i, rows[n].i);
        }
    }
}

TEST(FiberSort, RowOneStaysAndRowsBeyondTheSortsRangeGoLast) {
    // Intensities of 1,000,000 or more are never picked; they end behind the
    // others, in the order the exchanges leave them.
    ReflectionTable table = tableOf({row(9, 9, 9, 5), row(1, 0, 0, 2e6), row(2, 0, 0, 30), row(3, 0, 0, 1e6),
                                     row(4, 0, 0, 10)});
    fiberSort(table, 5);
    const int expected[] = {9, 4, 2, 3, 1};  // by h, rows 1..5
    for (int n = 1; n <= 5; ++n) EXPECT_EQ(static_cast<int>(table.rows[n].h), expected[n - 1]) << n;
}

// Cubic P, a = 4 Å: (1 0 0) at |g| = 0.25 and (1 0 1) at 0.3536 about the
// fiber axis (0 0 1), in a 512-pixel picture of half-width R = 1.
struct FiberView : ::testing::Test {
    CrystalModel model = cubicModel(4);
    FiberPatternInput in;
    PixelCanvas canvas;
    FiberView() {
        in.R = 1;
        in.H0 = 0;
        in.K0 = 0;
        in.L0 = 1;
        in.Sigma = kFiberDefaultSigma;
        in.Psize = kFiberDefaultPsize;
    }
    FiberPatternResult draw(ReflectionTable& table, int nref) {
        return drawFiberPattern(in, model, table, nref, canvas);
    }
};

TEST_F(FiberView, ArcsOfOneZeroZeroAndOneZeroOne) {
    ReflectionTable table = tableOf({row(0, 0, 2, 50), row(1, 0, 1, 100), row(1, 0, 0, 40)});
    ASSERT_TRUE(draw(table, 3).refusal.empty());
    // Sorted weakest first; row 1 stays.
    EXPECT_EQ(static_cast<int>(table.rows[2].h * 100 + table.rows[2].l), 100);
    EXPECT_EQ(static_cast<int>(table.rows[1].l), 2);

    // (1 0 1), the strongest (f = 1), is black at its arc centres, 45 degrees
    // either side of the axis (up).
    const double d = 0.25;
    EXPECT_EQ(canvas.greyAt(d, d), 0);
    EXPECT_EQ(canvas.greyAt(-d, d), 0);
    // (1 0 0), f = 0.4, at right angles: each centre is darkened by the two
    // sweeps that start there, 2 x floor(255 x 0.4).
    EXPECT_EQ(canvas.greyAt(0.25, 0), 255 - 2 * 102);
    EXPECT_EQ(canvas.greyAt(-0.25, 0), 255 - 2 * 102);
    // Row 1's (0 0 2), f = 0.5, lies on the axis: all four sweeps start
    // there, 4 x 127 past black.  Nothing below the centre or at 1/d of (1 0 0) up.
    EXPECT_EQ(canvas.greyAt(0, 0.5), 0);
    EXPECT_EQ(canvas.greyAt(0, 0.25), 255);
    EXPECT_EQ(canvas.greyAt(0, -0.25), 255);
    EXPECT_EQ(canvas.greyAt(0, -0.5), 255);
    // The arcs spread about +-2 Sigma: 1 degree away still marked, 3 degrees not.
    auto at = [](double g, double deg) { return std::make_pair(g * std::sin(deg * M_PI / 180), g * std::cos(deg * M_PI / 180)); };
    const auto [x1, y1] = at(0.25, 91);
    const auto [x3, y3] = at(0.25, 93);
    EXPECT_LT(canvas.darkestNear(x1, y1, 1), 255);
    EXPECT_EQ(canvas.darkestNear(x3, y3, 1), 255);
}

TEST_F(FiberView, IntensitiesBeyondTheSortsRangeStillScaleToTheStrongest) {
    // (1 0 1) at 2,000,000 stays out of the sort but is still the strongest:
    // it is black and (1 0 0) at 800,000 gets f = 0.4.
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 2e6), row(1, 0, 0, 8e5)});
    ASSERT_TRUE(draw(table, 3).refusal.empty());
    EXPECT_EQ(canvas.greyAt(0.25, 0.25), 0);
    EXPECT_EQ(canvas.greyAt(0.25, 0), 255 - 2 * 102);
}

TEST_F(FiberView, ArcsCrossingAPixelAddUpToBlack) {
    // (1 0 0) alone, f = 0.3: its centre gets 2 x 76.  With (0 1 0), on the
    // same arcs, the four darkenings pass 255 and the pixel stops at black.
    ReflectionTable alone = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100), row(1, 0, 0, 30)});
    draw(alone, 3);
    EXPECT_EQ(canvas.greyAt(0.25, 0), 255 - 2 * 76);
    ReflectionTable both = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100), row(1, 0, 0, 30), row(0, 1, 0, 30)});
    draw(both, 4);
    EXPECT_EQ(canvas.greyAt(0.25, 0), 0);
}

TEST_F(FiberView, TwoRowsDrawBothScaledToTheStrongest) {
    // Row 1 is the weaker: (0 0 2) at f = 0.2 on the axis gets 4 x 51.
    ReflectionTable table = tableOf({row(0, 0, 2, 200), row(1, 0, 0, 1000)});
    draw(table, 2);
    EXPECT_EQ(canvas.greyAt(0.25, 0), 0);
    EXPECT_EQ(canvas.greyAt(-0.25, 0), 0);
    EXPECT_EQ(canvas.greyAt(0, 0.5), 255 - 4 * 51);
}

TEST_F(FiberView, NoRowDrawsOnlyTheFrameAndOneRowIsDrawn) {
    in.labels = true;
    ReflectionTable table = tableOf({row(1, 0, 0, 50)});
    EXPECT_TRUE(draw(table, 0).refusal.empty());
    ASSERT_EQ(canvas.discs.size(), 1u);
    EXPECT_EQ(canvas.discs[0].radius, static_cast<double>(Real(kFiberDefaultPsize)));
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, "0 0 0");
    EXPECT_EQ(canvas.markedPixels(), 0);

    // A list of one reflection: it is the strongest, black at its arc centres.
    EXPECT_TRUE(draw(table, 1).refusal.empty());
    EXPECT_EQ(canvas.greyAt(0.25, 0), 0);
    EXPECT_EQ(canvas.greyAt(-0.25, 0), 0);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[1].text, " 1  0  0 ");
}

TEST_F(FiberView, FiberAxisOfLengthZeroIsRefusedAndChangesNothing) {
    in.H0 = 0;
    in.L0 = 0;
    ReflectionTable table = tableOf({row(0, 0, 2, 1000), row(1, 0, 1, 100), row(1, 0, 0, 40)});
    const FiberPatternResult out = draw(table, 3);
    EXPECT_NE(out.refusal.find("(0 0 0)"), std::string::npos) << out.refusal;
    EXPECT_EQ(canvas.clears, 0);
    EXPECT_EQ(static_cast<int>(table.rows[2].l), 1);  // not sorted
}

TEST_F(FiberView, APowerThatOverflowsTheGreyLevelClampsToBlack) {
    // f = I / Imax^0.01 is far above 1 for both rows.
    in.power = Real(0.01);
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 0, 5000), row(1, 0, 1, 90000)});
    ASSERT_TRUE(draw(table, 3).refusal.empty());
    EXPECT_EQ(canvas.greyAt(0.25, 0), 0);
    EXPECT_EQ(canvas.greyAt(0.25, 0.25), 0);
}

TEST_F(FiberView, PowerOfOneDrawsAsNoPower) {
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100), row(1, 0, 0, 40)});
    draw(table, 3);
    PixelCanvas plain = canvas;
    in.power = Real(1);
    canvas = PixelCanvas();
    draw(table, 3);
    EXPECT_EQ(canvas.greyAt(0.25, 0), plain.greyAt(0.25, 0));
    EXPECT_EQ(canvas.markedPixels(), plain.markedPixels());
}

TEST_F(FiberView, ReflectionsBeyondTheCornersAreSkipped) {
    // R = 0.2: |g| = 0.25 lies between R and 1.4142 R and is labelled; |g| =
    // 0.3536 lies beyond and is not.
    in.R = 0.2;
    in.labels = true;
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100), row(1, 0, 0, 40)});
    draw(table, 3);
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[1].text, " 1  0  0 ");
    // Labelled at the centre of the arc about -chi: left of the centre.
    EXPECT_NEAR(canvas.texts[1].x, -0.25, 1e-4);
    EXPECT_NEAR(canvas.texts[1].y, 0, 1e-4);
}

TEST_F(FiberView, NegativeDispersionDrawsOnlyTheLabels) {
    in.Sigma = -0.5;
    in.labels = true;
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100), row(1, 0, 0, 40)});
    draw(table, 3);
    EXPECT_EQ(canvas.texts.size(), 3u);
    EXPECT_EQ(canvas.markedPixels(), 2);  // the two label points
}

TEST_F(FiberView, RotationTurnsTheArcs) {
    // A quarter turn clockwise moves the arcs of (1 0 1) from the upper
    // corners to the right-hand ones.
    in.Rangle = 3.14159 / 2;
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(1, 0, 1, 100)});
    draw(table, 2);
    EXPECT_EQ(canvas.darkestNear(0.25, -0.25, 1), 0);
    EXPECT_EQ(canvas.darkestNear(0.25, 0.25, 1), 0);
    EXPECT_EQ(canvas.darkestNear(-0.25, 0.25, 1), 255);
}

TEST(FiberDefaults, FreshViewGetsAreaSpotAndDispersion) {
    const FiberDefaults fresh = fiberDefaults(0, 0, 0);
    EXPECT_TRUE(fresh.areaBox);
    EXPECT_TRUE(fresh.sigmaBox);
    EXPECT_EQ(fresh.Psize, Real(0.01));
    const FiberDefaults set = fiberDefaults(0.7, 0.03, -1);
    EXPECT_FALSE(set.areaBox);
    EXPECT_FALSE(set.sigmaBox);
    EXPECT_EQ(set.Psize, Real(0.03));
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// A reflection a few parts in 10^10 of the strongest is one the symmetry
// forbids: no arc and no label, whatever the power.
TEST_F(FiberView, AForbiddenReflectionIsNeitherDrawnNorLabelled) {
    in.labels = true;
    in.power = Real(0.1);
    ReflectionTable table = tableOf({row(0, 0, 2, 1000), row(1, 0, 1, 100), row(1, 0, 0, 4e-8), row(1, 1, 0, 0.01)});
    ASSERT_TRUE(draw(table, 4).refusal.empty());
    EXPECT_EQ(canvas.darkestNear(0.25, 0, 2), 255) << "(1 0 0) drawn";
    EXPECT_LT(canvas.darkestNear(0.25, 0.25, 1), 255);  // (1 0 1)
    EXPECT_LT(canvas.darkestNear(0.3536, 0, 2), 255);   // (1 1 0), weak but a reflection
    for (const auto& t : canvas.texts) EXPECT_NE(t.text, " 1  0  0 ");
    int labels = 0;
    for (const auto& t : canvas.texts) labels += t.text == " 1  1  0 " || t.text == " 1  0  1 ";
    EXPECT_EQ(labels, 2);
}

// Past 180 degrees every arc is a whole circle: a wider dispersion draws
// exactly the picture of 180, and says so.
TEST_F(FiberView, ADispersionPast180DrawsAs180) {
    const auto drawWith = [&](double sigma) {
        in.Sigma = sigma;
        ReflectionTable table = tableOf({row(0, 0, 2, 1000), row(1, 0, 1, 100), row(1, 0, 0, 40)});
        PixelCanvas picture;
        const FiberPatternResult out = drawFiberPattern(in, model, table, 3, picture);
        EXPECT_TRUE(out.refusal.empty()) << out.refusal;
        std::vector<int> greys;
        for (int j = 0; j < 64; ++j)
            for (int i = 0; i < 64; ++i) greys.push_back(picture.greyAt(-0.5 + i / 63.0, -0.5 + j / 63.0));
        return std::make_pair(out.drawnSigma, greys);
    };
    const auto [at180, picture180] = drawWith(180);
    EXPECT_EQ(at180, Real(180));
    for (double wide : {180.5, 1000.0, 100000.0}) {
        const auto [drawn, picture] = drawWith(wide);
        EXPECT_EQ(drawn, Real(180)) << wide;
        EXPECT_EQ(picture, picture180) << wide;
    }
    EXPECT_EQ(drawWith(2).first, Real(2));
}

// The work of a redraw is every sweep step of every arc: a list of many
// seconds' drawing at a wide dispersion is refused before anything is drawn
// or sorted, with the widest dispersion that would pass and the larger Dmin.
TEST_F(FiberView, TheWholeWorkOfARedrawIsBounded) {
    // Cubic a = 30 Å: some 300,000 rows inside the view, whole circles.
    model = cubicModel(30);
    std::vector<Reflection> rows{row(0, 0, 1, 1)};
    for (int h = -42; h <= 42; ++h)
        for (int k = -42; k <= 42; ++k)
            for (int l = 1; l <= 42; ++l) rows.push_back(row(h, k, l, 10 + (h * h + k + l) % 50));
    in.Sigma = 180;
    const int nref = static_cast<int>(rows.size()) - 1;
    ReflectionTable table = tableOf(rows);
    ASSERT_GT(fiberPatternSteps(in, model, table, nref), kFiberMaxSteps);
    const ReflectionTable before = table;
    const FiberPatternResult out = draw(table, nref);
    ASSERT_FALSE(out.refusal.empty());
    EXPECT_EQ(out.refusal.find("\"Dispersion (degree)\" 180 over the "), 0u) << out.refusal;
    EXPECT_NE(out.refusal.find("more than the " + digitPattern(kFiberMaxSteps, "0")), std::string::npos) << out.refusal;
    EXPECT_NE(out.refusal.find("a larger \"Dmin(A)\""), std::string::npos) << out.refusal;
    EXPECT_EQ(canvas.clears, 0);
    EXPECT_EQ(canvas.markedPixels(), 0);
    for (std::size_t n = 0; n < rows.size(); ++n) ASSERT_EQ(table.rows[n].i, before.rows[n].i) << n;

    // The dispersion it names passes, and a tenth of a degree more would not.
    const std::size_t at = out.refusal.find("at most ");
    ASSERT_NE(at, std::string::npos) << out.refusal;
    const double widest = std::stod(out.refusal.substr(at + 8));
    EXPECT_GT(widest, 1.0);
    in.Sigma = widest;
    EXPECT_LE(fiberPatternSteps(in, model, table, nref), kFiberMaxSteps);
    in.Sigma = widest + 0.1;
    EXPECT_GT(fiberPatternSteps(in, model, table, nref), kFiberMaxSteps);
}

// Work shared out over threads draws the same picture as one thread.
TEST_F(FiberView, ThePictureDoesNotDependOnTheThreads) {
    model = cubicModel(6);
    in.Sigma = 20;
    in.labels = true;
    std::vector<Reflection> rows;
    for (int h = -4; h <= 4; ++h)
        for (int k = -4; k <= 4; ++k)
            for (int l = -4; l <= 4; ++l) rows.push_back(row(h, k, l, 1 + (h * h * 7 + k * 3 + l * l) % 40));
    const int nref = static_cast<int>(rows.size());
    std::vector<FiberDrawing> drawings;
    for (int threads : {1, 3, 8}) {
        ReflectionTable table = tableOf(rows);
        drawings.push_back(planFiberPattern(in, model, table, nref, {}, threads));
        ASSERT_TRUE(drawings.back().refusal.empty());
    }
    ASSERT_GT(drawings[0].marks.size(), 1000u);
    for (std::size_t t = 1; t < drawings.size(); ++t) {
        ASSERT_EQ(drawings[t].marks.size(), drawings[0].marks.size());
        for (std::size_t i = 0; i < drawings[0].marks.size(); ++i) {
            ASSERT_EQ(drawings[t].marks[i].x, drawings[0].marks[i].x);
            ASSERT_EQ(drawings[t].marks[i].y, drawings[0].marks[i].y);
            ASSERT_EQ(drawings[t].marks[i].level, drawings[0].marks[i].level);
        }
        ASSERT_EQ(drawings[t].labels.size(), drawings[0].labels.size());
    }
}

// Equivalent reflections at one angle to the axis share their arcs' centre:
// one label is printed there, the first drawn; other places keep theirs.
TEST_F(FiberView, ReflectionsSharingAnArcCentreShareOneLabel) {
    in.labels = true;
    in.H0 = 1;
    in.K0 = 1;
    in.L0 = 1;
    // Sorted weakest first: (0 2 0) and (0 0 2) tie at 30 behind (2 0 0) at 20.
    ReflectionTable table = tableOf({row(0, 0, 0, 0), row(2, 0, 0, 20), row(0, 2, 0, 30), row(0, 0, 2, 30),
                                     row(-2, 0, 0, 25), row(1, 1, 1, 40)});
    const FiberDrawing out = planFiberPattern(in, model, table, 6);
    ASSERT_TRUE(out.refusal.empty()) << out.refusal;
    std::vector<std::string> texts;
    for (const auto& label : out.labels) texts.push_back(label.text);
    EXPECT_EQ(texts, (std::vector<std::string>{" 2  0  0 ", "-2  0  0 ", " 1  1  1 "}));
}

}  // namespace
}  // namespace qx::test

#include <gtest/gtest.h>

#include "analysis/line_table.h"
#include "tests/analysis/recording_canvas.h"

namespace qx {
namespace {

using test::DrawCall;
using test::RecordingCanvas;

constexpr Color kRed = rgb(255, 0, 0), kGreen = rgb(0, 255, 0), kBlue = rgb(0, 0, 255);

// A press, a move and a release, as a user draws one line.
void drag(LineTable& t, RecordingCanvas& c, double x1, double y1, double x2, double y2) {
    markMouseDown(t, x1, y1, c);
    markMouseMove(t, x2, y2, c);
    markMouseUp(t);
}

class LineMarking : public ::testing::Test {
protected:
    LineTable t;
    RecordingCanvas canvas;
    void SetUp() override { loadLineDefaults(t, false); }
};

TEST_F(LineMarking, ThreeGesturesMakeTheThreeColouredLinesThenAPressGrabsTheNearestEnd) {
    drag(t, canvas, 10, 20, 100, 200);
    drag(t, canvas, 300, 40, 310, 400);
    drag(t, canvas, 50, 450, 480, 60);
    ASSERT_TRUE(allLinesDone(t));

    // The last move drew lines 0..2 after a clear, each in its colour with its labels.
    std::vector<DrawCall> drawn = canvas.sinceClear();
    ASSERT_EQ(drawn.size(), 15u);
    const Color colours[3] = {kRed, kGreen, kBlue};
    const char* labels[3][2] = {{"1A", "1B"}, {"2A", "2B"}, {"3A", "3B"}};
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(drawn[5 * k].what, "pset");
        EXPECT_EQ(drawn[5 * k + 1].text, labels[k][0]);
        EXPECT_EQ(drawn[5 * k + 3].text, labels[k][1]);
        EXPECT_EQ(drawn[5 * k + 4].what, "line");
        EXPECT_EQ(drawn[5 * k + 4].color, colours[k]);
    }
    EXPECT_EQ(drawn[14].x1, 50);
    EXPECT_EQ(drawn[14].y2, 60);

    // A fourth press near end B of line 1 moves that end; no new line starts.
    markMouseDown(t, 312, 395, canvas);
    EXPECT_EQ(static_cast<int>(t.DragLine), 1);
    EXPECT_EQ(static_cast<int>(t.DragEnd), 1);
    markMouseMove(t, 320, 380, canvas);
    markMouseUp(t);
    EXPECT_EQ(t.Px[1][1], 320);
    EXPECT_EQ(t.Py[1][1], 380);
    EXPECT_EQ(t.Px[0][1], 300);  // the other end stays
    EXPECT_TRUE(allLinesDone(t));
}

TEST_F(LineMarking, AtATieTheLaterEndIsGrabbed) {
    drag(t, canvas, 100, 100, 200, 100);
    drag(t, canvas, 300, 100, 400, 100);
    drag(t, canvas, 100, 300, 400, 300);
    // (250, 100) is 50 from line 0's end B and from line 1's end A.
    markMouseDown(t, 250, 100, canvas);
    EXPECT_EQ(static_cast<int>(t.DragLine), 1);
    EXPECT_EQ(static_cast<int>(t.DragEnd), 0);
}

TEST_F(LineMarking, APressSetsEndAInTheColourOfTheLineDrawnLast) {
    drag(t, canvas, 10, 10, 20, 20);  // line 0 in red
    canvas.calls.clear();
    markMouseDown(t, 30, 40, canvas);
    ASSERT_EQ(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].what, "pset");
    EXPECT_EQ(canvas.calls[0].color, kRed);
    EXPECT_EQ(canvas.calls[1].text, "2A");
    // A release without a move leaves end B at the origin after a clear.
    markMouseUp(t);
    EXPECT_EQ(t.Px[1][1], 0);
    EXPECT_EQ(static_cast<int>(t.LineDone[1]), 1);
}

TEST_F(LineMarking, AMoveWithoutAPressDoesNothing) {
    markMouseMove(t, 30, 40, canvas);
    EXPECT_TRUE(canvas.calls.empty());
    EXPECT_EQ(t.Px[1][0], 0);
}

TEST_F(LineMarking, SwitchingToSixLinesClearsAndRelabels) {
    drag(t, canvas, 10, 10, 20, 20);
    setLineMode(t, true, canvas);
    EXPECT_EQ(static_cast<int>(t.NLine), 5);
    EXPECT_EQ(canvas.calls.back().what, "clear");
    EXPECT_EQ(static_cast<int>(t.LineDone[0]), 0);
    EXPECT_EQ(t.Px[0][0], 0);
    const char* six[6][2] = {{"1A", "1B"}, {"1C", "1D"}, {"2A", "2B"}, {"2C", "2D"}, {"3A", "3B"}, {"3C", "3D"}};
    const Color colours[6] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(t.PointLabel[0][k], six[k][0]) << k;
        EXPECT_EQ(t.PointLabel[1][k], six[k][1]) << k;
        EXPECT_EQ(t.LineColor[k], colours[k]) << k;
    }
    for (int k = 0; k < 6; ++k) drag(t, canvas, 10 + k, 10, 20 + k, 20);
    EXPECT_TRUE(allLinesDone(t));

    setLineMode(t, false, canvas);
    EXPECT_EQ(static_cast<int>(t.NLine), 2);
    EXPECT_EQ(t.PointLabel[0][1], "2A");
    EXPECT_EQ(t.LineColor[2], kBlue);
    EXPECT_FALSE(allLinesDone(t));
    EXPECT_EQ(static_cast<int>(t.LineDone[4]), 1);  // lines beyond NLine keep their values
}

TEST_F(LineMarking, RedrawDrawsOnlyDoneLinesWithoutClearing) {
    drag(t, canvas, 10, 10, 20, 20);
    markMouseDown(t, 30, 30, canvas);  // line 1 open
    canvas.calls.clear();
    redrawLines(t, canvas);
    ASSERT_EQ(canvas.calls.size(), 5u);
    EXPECT_EQ(canvas.calls[0].what, "line");
    EXPECT_EQ(canvas.calls[0].color, kRed);
    EXPECT_EQ(canvas.calls[2].text, "1A");
}

TEST(Grid, DrawsEightGreenLinesEachWay) {
    RecordingCanvas c;
    drawGrid(c);
    ASSERT_EQ(c.calls.size(), 16u);
    for (const DrawCall& d : c.calls) EXPECT_EQ(d.color, kGreen);
    EXPECT_EQ(c.calls[14].x1, 448);
    EXPECT_EQ(c.calls[14].y2, 511);
    EXPECT_EQ(c.calls[15].y1, 448);
    EXPECT_EQ(c.calls[15].x2, 511);
}

}  // namespace
}  // namespace qx

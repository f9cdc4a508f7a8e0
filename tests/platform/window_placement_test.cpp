// Where windows open: inside the available screen area, cascading from
// their usual place, never two at the same corner.

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/window_placement.h"
#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// A 1920 x 1080 screen with a 40-pixel task bar at the bottom.
const QRect kFullHd{0, 0, 1920, 1040};

struct PlacementCase {
    const char* what;
    QSize frame;
    QPoint usual;
    std::vector<QPoint> taken;
    QPoint expected;
};

TEST(WindowPlacement, InsideTheAreaAndClearOfOtherWindows) {
    const QSize crystal{966, 765};  // the crystal window with its frame
    const PlacementCase cases[] = {
        {"free usual place", crystal, {100, 50}, {}, {100, 50}},
        {"partly below the screen", crystal, {100, 500}, {}, {100, 1040 - 765}},
        {"partly right of the screen", crystal, {1500, 10}, {}, {1920 - 966, 10}},
        {"above and left of the screen", crystal, {-40, -20}, {}, {0, 0}},
        {"taller than the screen", {600, 1300}, {300, 200}, {}, {300, 0}},
        {"one window there", crystal, {0, 0}, {{0, 0}}, {30, 30}},
        {"two windows cascaded", crystal, {0, 0}, {{0, 0}, {30, 30}}, {60, 60}},
        {"a corner within half a step counts", crystal, {0, 0}, {{10, 5}}, {30, 30}},
        {"a step apart is free", crystal, {0, 0}, {{30, 0}}, {0, 0}},
        // Clamped to the bottom, where a window already is: no room below,
        // so it goes to the top a step to the right.
        {"clamped onto another window", crystal, {100, 600}, {{100, 275}}, {130, 0}},
    };
    for (const PlacementCase& c : cases) {
        EXPECT_EQ(ui::placeWindow(kFullHd, c.frame, c.usual, c.taken), c.expected) << c.what;
    }
}

// At the bottom edge the cascade cannot go further down: the next one
// starts at the top, a step to the right, and still no corner is shared.
TEST(WindowPlacement, CascadeStartsAgainAtTheTopWhenItReachesTheEdge) {
    const QSize frame{966, 765};
    std::vector<QPoint> taken;
    for (int i = 0; i < 30; ++i) {
        const QPoint p = ui::placeWindow(kFullHd, frame, {0, 0}, taken);
        EXPECT_TRUE(kFullHd.contains(QRect(p, frame))) << i << ": " << p.x() << "," << p.y();
        for (const QPoint& t : taken) EXPECT_NE(t, p) << i;
        taken.push_back(p);
    }
    // 275 pixels of room below the top: ten windows fit down the first cascade.
    EXPECT_EQ(taken[9], QPoint(270, 270));
    EXPECT_EQ(taken[10], QPoint(30, 0));
}

TEST(WindowPlacement, AScreenFullOfWindowsStillGivesAPlaceInside) {
    const QSize frame{1900, 1000};  // nearly the whole area: one place only
    const QPoint p = ui::placeWindow(kFullHd, frame, {0, 0}, {{0, 0}});
    EXPECT_TRUE(kFullHd.contains(QRect(p, frame)));
}

// Real windows on the test screen: each opens inside the available area
// and no two share a corner; a window hidden and shown again keeps its place.
TEST(WindowPlacement, FormsOpenInsideTheScreenAtDistinctCorners) {
    ScriptedDialogs dialogs;
    std::vector<std::unique_ptr<SampleForm>> forms;
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    std::vector<QPoint> corners;
    for (int i = 0; i < 4; ++i) {
        forms.push_back(std::make_unique<SampleForm>(dialogs));
        SampleForm& f = *forms.back();
        f.setClientSize(ui::pixelsToTwips(300), ui::pixelsToTwips(200));
        if (i == 3) f.move(ui::pixelsToTwips(area.right() - 10), ui::pixelsToTwips(area.bottom() - 10));
        f.show();
        const QRect frame = f.window()->frameGeometry();
        EXPECT_TRUE(area.contains(frame)) << i;
        for (const QPoint& c : corners) EXPECT_NE(c, frame.topLeft()) << i;
        corners.push_back(frame.topLeft());
    }
    EXPECT_EQ(corners[0], area.topLeft());
    EXPECT_EQ(corners[1], area.topLeft() + QPoint(ui::kCascadeStep, ui::kCascadeStep));

    forms[1]->window()->move(area.topLeft() + QPoint(200, 100));  // the user moved it
    forms[1]->hide();
    forms[1]->show();
    EXPECT_EQ(forms[1]->window()->frameGeometry().topLeft(), area.topLeft() + QPoint(200, 100));
}

}  // namespace
}  // namespace qx::test

// The zone-axis map window as the Kikuchi redraw brings it up: the
// reference table against the angles of a cubic crystal, the typed
// direction and PLOT, zoom, saving and the labels on the Kikuchi picture.

#include <QApplication>
#include <QFile>
#include <QMainWindow>
#include <QImage>

#include <cmath>
#include <numbers>

#include "kikuchi_window_fixture.h"

namespace qx::test {
namespace {

struct ZoneAxisWindowTest : KikuchiWindowTest {
    Zaxis& map() { return wb->Zaxis(); }

    // Si at [0 0 1] with "Zone Axis Map" ticked by the user before Calc.
    void showMap() {
        loadCrystal("Si");
        kp().show();
        QTest::mouseClick(kp().Check2->widget(), Qt::LeftButton);
        ASSERT_EQ(kp().Check2->value(), 1);
        retype(*kp().Text3, "0");
        retype(*kp().Text4, "0");
        retype(*kp().Text5, "1");
        QApplication::processEvents();  // the window the user works in is active
        click(*kp().Command8);
    }
    static int countColour(const QImage& img, QColor colour) {
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == colour;
        return n;
    }
};

// Azimuth about [0 0 1] from the reference (1 1 0), and elevation, of a
// direction of a cubic crystal, in degrees.
struct Angles {
    double phi, elevation;
};
Angles cubicAngles001(double u, double v, double w) {
    const double n = std::sqrt(u * u + v * v + w * w);
    const double x = (u + v) / std::numbers::sqrt2, y = (v - u) / std::numbers::sqrt2;
    return {std::atan2(y, x) * 180 / std::numbers::pi, 90 - std::acos(w / n) * 180 / std::numbers::pi};
}

// A shown angle is the true one floored to a tenth (after the program's
// ArcCos, which runs a hair above the true angle).
void expectFlooredPhi(const std::string& text, double truth) {
    const double shown = leadingNumber(text);
    EXPECT_LE(shown, truth + 1e-3) << text << " vs " << truth;
    EXPECT_GE(shown, truth - 0.11) << text << " vs " << truth;
}
void expectFlooredElevation(const std::string& text, double truth) {
    const double shown = leadingNumber(text);
    EXPECT_GE(shown, truth - 1e-3) << text << " vs " << truth;
    EXPECT_LE(shown, truth + 0.11) << text << " vs " << truth;
}

TEST_F(ZoneAxisWindowTest, TheRedrawShowsTheMapWithTheSixReferenceDirections) {
    showMap();
    ASSERT_TRUE(map().isVisible());
    // The map comes up beside the pattern, which keeps the keyboard.
    QApplication::processEvents();
    EXPECT_EQ(QApplication::activeWindow(), kp().window());
    EXPECT_EQ(map().caption(), "Si - Zone Axis Map");
    const int dirs[6][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 0}, {1, 0, 1}, {0, 1, 1}};
    const char* names[6] = {"[100]", "[010]", "[001]", "[110]", "[101]", "[011]"};
    ui::Ctl<ui::Label>* rows[6] = {&map().Label7, &map().Label8, &map().Label9,
                                   &map().Label10, &map().Label11, &map().Label12};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(names[i]);
        EXPECT_EQ((*rows[i])->caption(), names[i]);
        if (i == 2) {  // the pole itself: no azimuth, straight up
            EXPECT_EQ(map().Label_phi[i].caption(), "");
            EXPECT_EQ(map().Label_theta[i].caption(), "90");
            continue;
        }
        const Angles a = cubicAngles001(dirs[i][0], dirs[i][1], dirs[i][2]);
        expectFlooredPhi(map().Label_phi[i].caption(), a.phi);
        expectFlooredElevation(map().Label_theta[i].caption(), a.elevation);
    }
    // The map: a blue horizon and black dots with their indices.
    const QImage img = map().Picture1->shownImage();
    EXPECT_GT(countColour(img, QColor(0, 0, 255)), 100);
    EXPECT_GT(countColour(img, QColor(0, 0, 0)), 100);
    EXPECT_FLOAT_EQ(map().Picture1->scaleLeft(), -1.3);
}

TEST_F(ZoneAxisWindowTest, ATypedDirectionGetsItsAnglesAndPlotRingsThem) {
    showMap();
    retype(*map().Text4, "1");
    enter(*map().Text4);
    EXPECT_EQ(map().focusedControl(), &*map().Text5);
    QTest::keyClicks(map().Text5->edit(), "1");
    enter(*map().Text5);
    EXPECT_EQ(map().focusedControl(), &*map().Text6);
    QTest::keyClicks(map().Text6->edit(), "1");
    const Angles a = cubicAngles001(1, 1, 1);
    expectFlooredPhi(map().Text7->text(), a.phi);
    expectFlooredElevation(map().Text8->text(), a.elevation);

    const QColor red(255, 0, 0);
    ASSERT_EQ(countColour(map().Picture1->shownImage(), red), 0);
    enter(*map().Text6);  // PLOT
    EXPECT_EQ(map().Text6->text(), "1");
    const int ring = countColour(map().Picture1->shownImage(), red);
    EXPECT_GT(ring, 8);
    // Typing draws the map again over itself: the ring stays (the frame
    // lines cross it again); any other control clears it.
    retype(*map().Text4, "2");
    EXPECT_GT(countColour(map().Picture1->shownImage(), red), ring / 2);
    QTest::mouseClick(map().Check2->widget(), Qt::LeftButton);
    EXPECT_EQ(countColour(map().Picture1->shownImage(), red), 0);
}

TEST_F(ZoneAxisWindowTest, ZoomStepsTheScaleAndStopsAboveZero) {
    showMap();
    click(*map().Command2);
    EXPECT_FLOAT_EQ(map().mapScale(), 1.2f);
    EXPECT_FLOAT_EQ(map().Picture1->scaleRight(), 1.2f);
    for (int i = 0; i < 15; ++i) click(*map().Command2);
    EXPECT_GT(map().mapScale(), 0);
    click(*map().Command3);
    EXPECT_GT(map().mapScale(), 0.15);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(ZoneAxisWindowTest, RangesAboveTheLimitAreRefusedWithAMessage) {
    showMap();
    retype(*map().Text1, "25");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("20"), std::string::npos);
    // The Kikuchi redraw still completes, with one message about the map.
    kp().List1->clear();
    click(*kp().Command8);
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_GT(kp().List1->listCount(), 0);
}

// A range past 16 bits is refused like one past the map's limit, naming
// the box and the text; PLOT reads its angle boxes whole.
TEST_F(ZoneAxisWindowTest, OverlongRangesAndAnglesThatAreNotNumbersAreRefusedByName) {
    showMap();
    retype(*map().Text2, "99999");
    ASSERT_EQ(dialogs.messages.size(), 4u);  // 99, 999, 9999 and 99999 are past the limit
    EXPECT_NE(dialogs.messages[0].text.find("\"V Max=\" holds \"99\""), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages.back().text.find("\"V Max=\" holds \"99999\""), std::string::npos)
        << dialogs.messages.back().text;
    EXPECT_NE(dialogs.messages.back().text.find("20"), std::string::npos);
    retype(*map().Text2, "1");
    dialogs.messages.clear();

    const QImage before = map().Picture1->shownImage();
    retype(*map().Text7, "4S");
    retype(*map().Text8, "30");
    click(*map().Command1);  // PLOT
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("\"phi\" holds \"4S\""), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(map().Picture1->shownImage(), before);
    retype(*map().Text7, "45");
    click(*map().Command1);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(map().Picture1->shownImage(), before);
}

TEST_F(ZoneAxisWindowTest, SaveMapAppendsBmp) {
    showMap();
    const std::string name = docs.path("map");
    dialogs.files.push_back(name);
    map().SaveMap->click();
    QImage saved(QString::fromStdString(name + ".bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), map().Picture1->pixelWidth());
    // Cancelled: nothing more is written (an empty name would become ".bmp").
    QFile::remove(".bmp");
    const std::size_t before = dialogs.fileRequests.size();
    map().SaveMap->click();
    EXPECT_EQ(dialogs.fileRequests.size(), before + 1);
    EXPECT_FALSE(QFile::exists(".bmp"));
    QFile::remove(".bmp");
}

TEST_F(ZoneAxisWindowTest, TheLabelsGoOnTheKikuchiPictureWithoutClearingIt) {
    showMap();
    const QImage before = kp().Picture1->shownImage();
    const QColor red(255, 0, 0);
    ASSERT_EQ(countColour(before, red), 0);
    QTest::mouseClick(map().Check3->widget(), Qt::LeftButton);
    const QImage after = kp().Picture1->shownImage();
    // The four <1 0 1> directions at 45 degrees lie inside 1.5 tan 37;
    // their red labels start at (+-0.707, +-0.707), inside the picture.
    EXPECT_GT(countColour(after, red), 20);
    int kept = 0, drawn = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x) {
            if (before.pixelColor(x, y) == Qt::white) continue;
            ++drawn;
            kept += after.pixelColor(x, y) == before.pixelColor(x, y);
        }
    EXPECT_GT(kept, drawn * 9 / 10);
    // A label starts at its point: red pixels lie just right of and below
    // the point of [-1 0 1] (phi 135 degrees, top left).
    const QPoint p = kp().Picture1->toPixel(-std::sqrt(0.5), std::sqrt(0.5));
    int near = 0;
    for (int y = p.y(); y < p.y() + 14; ++y)
        for (int x = p.x(); x < p.x() + 40; ++x) near += after.pixelColor(x, y) == red;
    EXPECT_GT(near, 5);
}

TEST_F(ZoneAxisWindowTest, ClosingTheMapUnloadsItAndTheNextRedrawStartsItAfresh) {
    showMap();
    click(*map().Command2);
    QTest::mouseClick(map().Check1->widget(), Qt::LeftButton);
    map().unload();
    click(*kp().Command8);
    EXPECT_TRUE(map().isVisible());
    EXPECT_FLOAT_EQ(map().mapScale(), 1.3f);
    EXPECT_EQ(map().Check1->value(), 0);
    EXPECT_EQ(map().Text1->text(), "1");
    EXPECT_TRUE(map().Option1->value());
}

}  // namespace
}  // namespace qx::test

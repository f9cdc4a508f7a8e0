// The spot pattern window ("ED PATTERN") and the fiber texture window, opened
// from the crystal data window for the silicon sample, driven by clicks,
// typing and Enter, with their prompts, save and copy.

#include <QAbstractButton>
#include <QFileInfo>
#include <QImage>
#include <QTimer>

#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "app/Dring.h"
#include "app/FiberTexture.h"
#include "app/Main1.h"
#include "app/Pattern.h"
#include "app/Pattern2.h"
#include "app/Xd.h"
#include "app/Zaxis.h"
#include "app/pattern_window_steps.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "patterns/fiber_pattern.h"
#include "tests/support/windows_fixture.h"
#include "tests/support/shown_whole.h"

namespace qx::test {
namespace {

struct PatternWindows : WindowTest {
    PatternWindows() { installData(); }
    Main1& m() { return wb.Main1(); }
    Pattern& spot() { return wb.Pattern(); }
    FiberTexture& fiber() { return wb.FiberTexture(); }

    void loadSilicon() {
        dialogs.files.push_back(docs.path("QuolixDATA/Si"));
        m().DATA_LOAD->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
        ASSERT_GT(static_cast<int>(wb.model.Nref), 1);
    }
    static void click(ui::Control& c) { QTest::mouseClick(c.widget(), Qt::LeftButton); }
    // Types a value into a box as the user would and presses Enter.
    void enter(ui::TextBox& box, const std::string& text) {
        retype(box, text);
        QTest::keyClick(box.edit(), Qt::Key_Return);
    }
    // Opens the spot window with "Single Crystal" and draws the zone [u v w].
    void drawZone(const std::string& u, const std::string& v, const std::string& w) {
        click(*m().Command9);
        enter(*spot().Text3, u);
        enter(*spot().Text4, v);
        enter(*spot().Text5, w);
    }
    static int darkPixels(const QImage& image) {
        int n = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 250;
        return n;
    }
    static int greyAt(ui::PictureBox& p, double x, double y) { return blueOf(p.point(x, y)); }
};

// ---- Opening from the crystal window ---------------------------------------------

TEST_F(PatternWindows, SingleCrystalShowsTheSpotWindowWithTheAreaOfDmin) {
    loadSilicon();
    wb.view.Imax = 77;
    m().Text15->setText("0.5");
    click(*m().Command9);
    EXPECT_TRUE(spot().isVisible());
    EXPECT_EQ(spot().Text1->text(), " 2");
    EXPECT_EQ(wb.camera.AcqAngle, Real(1));
    EXPECT_EQ(wb.view.Imax, Real(0));
    EXPECT_EQ(spot().caption(), "Si - Single Crystal");
    EXPECT_EQ(fiber().caption(), "Si - Fiber Pattern");
}

TEST_F(PatternWindows, SingleCrystalWithoutSitesOnlySetsTheAreaAndScaleAndSaysWhy) {
    wb.view.Imax = 5;
    m().Text15->setText("0.25");
    click(*m().Command9);
    EXPECT_FALSE(spot().isVisible());
    EXPECT_TRUE(spot().isLoaded());
    EXPECT_EQ(spot().Text1->text(), " 4");
    EXPECT_EQ(wb.view.Imax, Real(0));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Single Crystal");
    EXPECT_NE(dialogs.messages[0].text.find("no reflection list"), std::string::npos) << dialogs.messages[0].text;

    // A list without sites (a JCPDS crystal) names what is missing.
    dialogs.files.push_back(docs.path("QuolixDATA/Al-JCPDS"));
    m().DATA_LOAD->click();
    ASSERT_GT(static_cast<int>(wb.model.Nref), 0);
    click(*m().Command9);
    EXPECT_FALSE(spot().isVisible());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find("needs atom sites"), std::string::npos) << dialogs.messages[1].text;
}

TEST_F(PatternWindows, SingleCrystalRefusesADminOfZero) {
    loadSilicon();
    wb.view.Imax = 5;
    const std::string area = spot().Text1->text();
    m().Text15->setText("0");
    click(*m().Command9);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Dmin"), std::string::npos);
    EXPECT_FALSE(spot().isVisible());
    EXPECT_EQ(spot().Text1->text(), area);
    EXPECT_EQ(wb.view.Imax, Real(5));
}

TEST_F(PatternWindows, SingleCrystalRefusesADminBoxThatIsNotOneNumber) {
    loadSilicon();
    wb.view.Imax = 5;
    const std::string area = spot().Text1->text();
    for (const char* typed : {"0.5x", "abc", ""}) {
        retype(*m().Text15, typed);
        dialogs.messages.clear();
        click(*m().Command9);
        ASSERT_EQ(dialogs.messages.size(), 1u) << typed;
        EXPECT_NE(dialogs.messages[0].text.find("\"Dmin(A)\""), std::string::npos) << dialogs.messages[0].text;
        EXPECT_FALSE(spot().isVisible());
        EXPECT_EQ(spot().Text1->text(), area);
        EXPECT_EQ(wb.view.Imax, Real(5));
    }
}

TEST_F(PatternWindows, FiberPatternOpensOnlyWithAReflectionList) {
    click(*m().Command12);
    EXPECT_FALSE(fiber().isLoaded());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].title, "Fiber Pattern");
    dialogs.messages.clear();
    loadSilicon();
    click(*m().Command12);
    EXPECT_TRUE(fiber().isVisible());
}

// ---- The spot window --------------------------------------------------------------

TEST_F(PatternWindows, EnterMovesThroughTheZoneBoxesAndOnlyTheLastDraws) {
    loadSilicon();
    m().Text15->setText("0.5");
    click(*m().Command9);
    ui::PictureBox& picture = *spot().Picture1;
    enter(*spot().Text3, "0");
    EXPECT_EQ(spot().focusedControl(), spot().Text4.get());
    enter(*spot().Text4, "0");
    EXPECT_EQ(spot().focusedControl(), spot().Text5.get());
    retype(*spot().Text5, "1");
    EXPECT_EQ(darkPixels(picture.shownImage()), 0) << "typing draws nothing";
    QTest::keyClick(spot().Text5->edit(), Qt::Key_Return);

    // Silicon at [0 0 1]: g0 = (1 1 0) points right; (2 2 0) is drawn there at
    // |g|/2 = sqrt(8)/(2a), and the forbidden (1 1 0) half-way leaves white.
    const double a = 5.4309, s220 = std::sqrt(8.0) / (2 * a);
    EXPECT_LT(greyAt(picture, s220, -0.01 * s220), 200);
    EXPECT_EQ(greyAt(picture, s220 / 2, 0), 255);
    EXPECT_LT(greyAt(picture, 0, 0), 50);  // the centre disc
    EXPECT_GT(static_cast<double>(wb.view.Imax), 0.0);
    EXPECT_EQ(wb.view.UpperLevel, Int16(0));
    EXPECT_EQ(spot().Text2->text(), " 0");
    EXPECT_EQ(wb.view.Psize, Real(0.015));
}

TEST_F(PatternWindows, ZoomUpAndDownKeepTheAreaToThreeDecimals) {
    loadSilicon();
    m().Text15->setText("1");
    drawZone("0", "0", "1");
    click(*spot().Command2);  // "Zoom Up"
    EXPECT_EQ(spot().Text1->text(), "0.707");
    EXPECT_EQ(wb.camera.AcqAngle, Real(0.3535));
    click(*spot().Command3);  // "Zoom Dwn": 0.99984 shows as 1
    EXPECT_EQ(leadingNumber(spot().Text1->text()), 1.0);
    EXPECT_EQ(spot().Text1->text().substr(0, 1), "1");
    EXPECT_EQ(wb.camera.AcqAngle, Real(0.5));
}

// An area so wide that its search would walk more index pairs than a few
// seconds allow is refused before the search; the picture stays.
TEST_F(PatternWindows, ZoomingOutPastTheSearchLimitIsRefusedAndThePictureStays) {
    loadSilicon();
    drawZone("1", "1", "0");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const QImage drawn = spot().Picture1->shownImage();
    EXPECT_GT(darkPixels(drawn), 100);
    retype(*spot().Text1, "700");  // typing draws nothing
    const Real refused = leadingNumber(areaBoxText(zoomedAcqAngle(wb.camera.AcqAngle, false))) / 2;
    click(*spot().Command3);  // "Zoom Dwn": past the search limit
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "The area " + plainText(Real(2 * refused)) +
                                            " takes a search over more than 100000000 index pairs: zoom up (or "
                                            "enter a smaller area) and redraw.");
    EXPECT_EQ(spot().Picture1->shownImage(), drawn);
    retype(*spot().Text1, "2");
    click(*spot().Command2);  // "Zoom Up" draws again
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(PatternWindows, ARefusedZoomLeavesTheAreaBoxShowingTheAreaDrawn) {
    loadSilicon();
    drawZone("1", "1", "0");
    enter(*spot().Text1, "500");  // the box as the user left it
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::string shownArea = spot().Text1->text();
    const Real shownHalf = wb.camera.AcqAngle;
    const QImage drawn = spot().Picture1->shownImage();
    for (int i = 1; i <= 3; ++i) {
        click(*spot().Command3);  // each refused: the area does not grow
        ASSERT_EQ(dialogs.messages.size(), static_cast<std::size_t>(i));
        EXPECT_NE(dialogs.messages.back().text.find("The area 707.1 takes"), std::string::npos) << dialogs.messages.back().text;
        EXPECT_EQ(spot().Text1->text(), shownArea);
        EXPECT_EQ(wb.camera.AcqAngle, shownHalf);
        EXPECT_EQ(spot().Picture1->shownImage(), drawn);
    }
    click(*spot().Command2);  // "Zoom Up" from the area shown
    EXPECT_EQ(spot().Text1->text(), areaBoxText(zoomedAcqAngle(shownHalf, true)));
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

// A box a redraw reads must hold one number: the message names the box by
// its caption and quotes the text, and the picture and values stay.
TEST_F(PatternWindows, ARedrawRefusesABoxThatIsNotANumber) {
    loadSilicon();
    drawZone("0", "0", "1");
    wb.view.L0 = 1;
    click(*m().Command12);
    enter(*fiber().Text5, "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    struct Case {
        ui::Form* form;
        ui::TextBox* box;
        ui::CommandButton* button;
        const char* typed;
        const char* says;
    } cases[] = {
        {&spot(), spot().Text3.get(), spot().Command8.get(), "3.2x49", "\"u\" holds \"3.2x49\", which is not a number."},
        {&spot(), spot().Text1.get(), spot().Command2.get(), "2a", "\"area(A-1)\" holds \"2a\", which is not a number."},
        {&spot(), spot().Text6.get(), spot().Command6.get(), "x", "\"Frame1\" holds \"x\", which is not a number."},
        {&fiber(), fiber().Text2.get(), fiber().Command8.get(), "0.5o", "\"Dispersion (degree)\" holds \"0.5o\", which is not a number."},
        {&fiber(), fiber().Text4.get(), fiber().Command3.get(), "1,0", "\"K\" holds \"1,0\", which is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui::PictureBox& picture = c.form == &spot() ? *spot().Picture1 : *fiber().Picture1;
        const QImage before = picture.shownImage();
        const std::string kept = c.box->text();
        const PatternView view = wb.view;
        const Real area = wb.camera.AcqAngle;
        dialogs.messages.clear();
        retype(*c.box, c.typed);
        click(*c.button);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.says);
        EXPECT_EQ(picture.shownImage(), before);
        EXPECT_EQ(wb.view.Rangle, view.Rangle);
        EXPECT_EQ(wb.camera.AcqAngle, c.box == spot().Text1.get() ? Real(1) : area);
        retype(*c.box, kept);
    }
}

TEST_F(PatternWindows, RotationButtonsTurnEachWindowItsOwnWay) {
    loadSilicon();
    drawZone("0", "0", "1");
    const double p = 5 / 180.0 * 3.14159;
    struct Case { ui::Ctl<ui::CommandButton>* button; double spotTurn; } spotCases[] = {
        {&spot().Command6, p}, {&spot().Command7, -p}, {&spot().Command9, 5 * p},
        {&spot().Command10, -5 * p}, {&spot().Command11, p / 5}, {&spot().Command12, -p / 5},
    };
    for (const Case& c : spotCases) {
        const double before = wb.view.Rangle;
        click(**c.button);
        EXPECT_NEAR(static_cast<double>(wb.view.Rangle) - before, c.spotTurn, 1e-6);
    }
    wb.view.H0 = 0;
    wb.view.K0 = 0;
    wb.view.L0 = 1;
    click(*m().Command12);
    struct FiberCase { ui::Ctl<ui::CommandButton>* button; double turn; } fiberCases[] = {
        {&fiber().Command6, -p}, {&fiber().Command7, p}, {&fiber().Command9, -5 * p},
        {&fiber().Command10, 5 * p}, {&fiber().Command11, -p / 5}, {&fiber().Command12, p / 5},
    };
    for (const FiberCase& c : fiberCases) {
        const double before = wb.view.Rangle;
        click(**c.button);
        EXPECT_NEAR(static_cast<double>(wb.view.Rangle) - before, c.turn, 1e-6);
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// A button a user cannot read is a guess: every button shows a caption or a
// picture, a picture-only one says in its tip what it does, and the tips of
// the turn buttons say the turn they make.
TEST_F(PatternWindows, EveryButtonIsNamedAndTheTurnTipsSayTheTurn) {
    loadSilicon();
    drawZone("0", "0", "1");
    wb.view.H0 = 0;
    wb.view.K0 = 0;
    wb.view.L0 = 1;
    click(*m().Command12);
    for (QWidget* window : {spot().Command6->widget()->window(), fiber().Command6->widget()->window()}) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>()) {
            if (!b->isVisible()) continue;
            SCOPED_TRACE(window->windowTitle().toStdString() + " " + b->objectName().toStdString());
            EXPECT_TRUE(!b->text().isEmpty() || !b->icon().isNull()) << "a button with neither caption nor picture";
            if (b->text().isEmpty()) {
                EXPECT_FALSE(b->toolTip().isEmpty()) << "a picture-only button without a tip";
            }
        }
    }
    struct Window { ui::Ctl<ui::CommandButton>*cw, *coarseCw, *coarseAcw, *fineCw, *fineAcw; };
    for (const Window& w : {Window{&spot().Command6, &spot().Command9, &spot().Command10, &spot().Command11,
                                   &spot().Command12},
                            Window{&fiber().Command6, &fiber().Command9, &fiber().Command10, &fiber().Command11,
                                   &fiber().Command12}}) {
        double before = wb.view.Rangle;
        click(**w.cw);
        const double cw = static_cast<double>(wb.view.Rangle) - before;
        for (auto [button, tip, times] : {std::tuple{w.coarseCw, "CW, five pitches", 5.0},
                                          std::tuple{w.coarseAcw, "ACW, five pitches", -5.0},
                                          std::tuple{w.fineCw, "CW, a fifth of the pitch", 0.2},
                                          std::tuple{w.fineAcw, "ACW, a fifth of the pitch", -0.2}}) {
            SCOPED_TRACE(tip);
            EXPECT_EQ((*button)->widget()->toolTip().toStdString(), tip);
            before = wb.view.Rangle;
            click(**button);
            EXPECT_NEAR(static_cast<double>(wb.view.Rangle) - before, times * cw, 1e-6);
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PatternWindows, LevelAndScaleButtons) {
    loadSilicon();
    drawZone("0", "0", "1");
    const Real found = wb.view.Imax;
    click(*spot().Command4);  // "UP"
    EXPECT_EQ(wb.view.Imax, Real(found / 2));
    click(*spot().Command13);  // "DWN"
    click(*spot().Command13);
    EXPECT_EQ(wb.view.Imax, Real(found * 2));
    click(*spot().Command5);
    EXPECT_EQ(spot().Text2->text(), " 1");
    EXPECT_EQ(wb.view.UpperLevel, Int16(1));
    EXPECT_EQ(greyAt(*spot().Picture1, 0, 0), 255) << "no centre disc outside the zero level";
    click(*spot().Command14);
    EXPECT_EQ(wb.view.UpperLevel, Int16(0));
}

TEST_F(PatternWindows, ARefusedZoneLeavesThePictureAsItWas) {
    loadSilicon();
    drawZone("0", "0", "1");
    const QImage before = spot().Picture1->shownImage();
    enter(*spot().Text3, "0");
    enter(*spot().Text4, "0");
    enter(*spot().Text5, "0");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("[0 0 0]"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(spot().Picture1->shownImage(), before);
}

TEST_F(PatternWindows, WholeNumberBoxesRefuseValuesPast16Bits) {
    loadSilicon();
    drawZone("0", "0", "1");
    retype(*spot().Text2, "99999");
    ASSERT_FALSE(dialogs.messages.empty());
    EXPECT_NE(dialogs.messages.back().text.find("The level must lie between"), std::string::npos);
    EXPECT_EQ(wb.view.UpperLevel, Int16(9999));  // the last value that fitted, as typed
    wb.view.H0 = 1;
    retype(*fiber().Text3, "40000");
    EXPECT_NE(dialogs.messages.back().text.find("H must lie between"), std::string::npos);
    EXPECT_EQ(wb.view.H0, Int16(4000));
}

TEST_F(PatternWindows, PromptsShowTheCurrentValues) {
    loadSilicon();
    drawZone("0", "0", "1");
    // An empty spot size goes back to the default, which shows next time.
    spot().Spotsize->click();
    spot().Rpitch->click();  // cancelled: the pitch stays
    dialogs.inputs = {"", "2", "12"};
    spot().Spotsize->click();
    spot().Rpitch->click();
    spot().Fsize->click();
    const std::vector<std::string> prompts = {
        "[ 1.5] Input Diffraction spot size (% of the picture width)",
        "[ 5] Input Rotation Angle Minimum (deg.)",
        "[ 1.5] Input Diffraction spot size (% of the picture width)",
        "[ 5] Input Rotation Angle Minimum (deg.)",
        "[ 8] input fontsize",
    };
    EXPECT_EQ(dialogs.inputPrompts, prompts);
    EXPECT_EQ(dialogs.inputTitles, (std::vector<std::string>{"Diffraction spot size", "Rotation Angle Pitch",
                                                             "Diffraction spot size", "Rotation Angle Pitch",
                                                             "Font Size"}));
    EXPECT_EQ(spot().AnglePitch, Real(2));
    EXPECT_EQ(spot().Picture1->fontSize(), 12);
    EXPECT_EQ(wb.view.Psize, Real(0.015));
}

TEST_F(PatternWindows, SaveAppendsBmpToEveryName) {
    loadSilicon();
    drawZone("0", "0", "1");
    const std::string plain = docs.path("zone"), lower = docs.path("spots.bmp"), upper = docs.path("SPOTS.BMP");
    dialogs.files = {"", plain, lower, upper};
    for (int i = 0; i < 4; ++i) spot().Isave->click();
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(docs.path(".bmp"))));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(plain + ".bmp")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(lower + ".bmp")));
    EXPECT_TRUE(QFileInfo::exists(QString::fromStdString(upper + ".bmp")));
    EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(lower)));
    const QImage saved(QString::fromStdString(plain + ".bmp"));
    ASSERT_FALSE(saved.isNull());
    EXPECT_GT(darkPixels(saved), 100) << "the saved picture shows the pattern";
}

// The power box: empty means no power; otherwise its leading number, as the
// box's text is read everywhere outside a calculation.
TEST(PowerBox, EmptyIsNoPowerElseTheLeadingNumber) {
    EXPECT_FALSE(powerBoxValue(""));
    EXPECT_EQ(*powerBoxValue("0.5x"), Real(0.5));
    EXPECT_EQ(*powerBoxValue("abc"), Real(0));
    EXPECT_EQ(*powerBoxValue(" 2"), Real(2));
}

// ---- The fiber window ---------------------------------------------------------------

TEST_F(PatternWindows, FiberCalcSortsTheListAndDrawsTheArcs) {
    loadSilicon();
    click(*m().Command12);
    fiber().Text1->setText("2");
    enter(*fiber().Text3, "0");
    EXPECT_EQ(fiber().focusedControl(), fiber().Text4.get());
    enter(*fiber().Text4, "0");
    EXPECT_EQ(darkPixels(fiber().Picture1->shownImage()), 0);
    enter(*fiber().Text5, "1");
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(fiber().Text2->text(), " .5");
    EXPECT_EQ(wb.view.Sigma, Real(0.5));
    EXPECT_EQ(wb.view.Psize, Real(0.01));
    for (int n = 3; n <= static_cast<int>(wb.model.Nref); ++n)
        ASSERT_LE(wb.reflections.rows[n - 1].i, wb.reflections.rows[n].i) << n;
    // (2 2 0) of silicon lies at right angles to the fiber axis: arcs at 1/d
    // to the right and left of the centre.
    const double g220 = std::sqrt(8.0) / 5.4309;
    ui::PictureBox& p = *fiber().Picture1;
    EXPECT_LT(greyAt(p, g220, 0), 255);
    EXPECT_LT(greyAt(p, -g220, 0), 255);
    EXPECT_EQ(greyAt(p, 0, -g220), 255);
}

TEST_F(PatternWindows, FiberAxisZeroIsRefused) {
    loadSilicon();
    click(*m().Command12);
    const Reflection second = wb.reflections.rows[2];
    enter(*fiber().Text3, "0");
    enter(*fiber().Text4, "0");
    enter(*fiber().Text5, "0");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("(0 0 0)"), std::string::npos);
    EXPECT_EQ(wb.reflections.rows[2].i, second.i);
}

TEST_F(PatternWindows, FiberSpotSizeImageSizeAndCopy) {
    loadSilicon();
    wb.view.L0 = 1;
    click(*m().Command12);
    dialogs.inputs = {"", "3000", "20"};
    fiber().Spotsize->click();
    EXPECT_EQ(wb.view.Psize, Real(0.01));  // empty: the fiber default
    const int width = fiber().Picture1->width();
    fiber().Imagesize->click();
    EXPECT_EQ(dialogs.inputPrompts[1], "[" + numericText(width) + "] Input size of image");
    EXPECT_EQ(dialogs.inputTitles[1], "Image size");
    EXPECT_EQ(fiber().Picture1->width(), 3000);
    EXPECT_EQ(fiber().Picture1->height(), 3000);
    fiber().Imagesize->click();  // too small: refused
    EXPECT_EQ(fiber().Picture1->width(), 3000);
    ASSERT_EQ(dialogs.messages.size(), 1u);

    click(*fiber().Command5);  // "Copy", print set-up cancelled: printed all the same
    EXPECT_EQ(dialogs.printSetupCount, 1);
    EXPECT_EQ(dialogs.images.size(), 1u);
}

TEST_F(PatternWindows, AnEmptyImageSizeKeepsTheSizeAndRedraws) {
    loadSilicon();
    wb.view.L0 = 1;
    click(*m().Command12);
    ui::PictureBox& p = *fiber().Picture1;
    const int width = p.width(), height = p.height();
    ASSERT_EQ(darkPixels(p.shownImage()), 0);
    for (const char* answer : {"", "0"}) {
        dialogs.inputs = {answer};
        fiber().Imagesize->click();
        EXPECT_EQ(p.width(), width) << answer;
        EXPECT_EQ(p.height(), height) << answer;
        EXPECT_GT(darkPixels(p.shownImage()), 0) << answer << ": the pattern is drawn all the same";
        p.clear();
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PatternWindows, AFiberDispersionPast180IsDrawnAsWholeCirclesAndSaysSo) {
    loadSilicon();
    wb.view.L0 = 1;
    click(*m().Command12);
    retype(*fiber().Text1, "0.8");  // the {1 1 1} rings whole, little more
    enter(*fiber().Text5, "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(fiber().Label7->caption(), "");
    ui::PictureBox& p = *fiber().Picture1;
    retype(*fiber().Text2, "180");
    click(*fiber().Command8);
    const QImage at180 = p.shownImage();
    // (1 1 1) lies 54.7 degrees off the axis: with 180 degrees of spread the
    // ring is dark all round, the pole included.
    const double g111 = std::sqrt(3.0) / 5.4309;
    EXPECT_LT(greyAt(p, 0, g111), 255);
    EXPECT_LT(greyAt(p, 0, -g111), 255);
    for (const char* wide : {"100000", "1000", "180.5"}) {
        retype(*fiber().Text2, wide);
        click(*fiber().Command8);
        EXPECT_TRUE(dialogs.messages.empty()) << wide;
        EXPECT_EQ(p.shownImage(), at180) << wide;
        EXPECT_EQ(fiber().Label7->caption(), "drawn as 180 (whole circles)") << wide;
        EXPECT_EQ(fiber().Text2->text(), wide) << "the box keeps what was typed";
    }
    retype(*fiber().Text2, "2");
    click(*fiber().Command8);
    EXPECT_EQ(fiber().Label7->caption(), "");
}

// A wide dispersion over a long list is worked out off the window thread:
// while Calc has not returned, timers fire under the hourglass; afterwards
// the list is sorted and the arcs drawn.
TEST_F(PatternWindows, AFiberRedrawKeepsTheWindowsServed) {
    loadSilicon();
    retype(*m().Text15, "0.3");
    click(*m().Command6);  // "Calc": a list of some 6000 rows
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    wb.view.L0 = 1;
    click(*m().Command12);
    retype(*fiber().Text1, "4");    // nearly every row in view
    retype(*fiber().Text2, "180");  // whole circles: tens of millions of steps
    bool returned = false, servedDuring = false;
    ui::Pointer pointerDuring = ui::Pointer::Default;
    QTimer::singleShot(20, [&] {
        if (returned) return;
        servedDuring = true;
        pointerDuring = fiber().pointer();
    });
    enter(*fiber().Text5, "1");
    returned = true;
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_TRUE(servedDuring) << "no event was served while the arcs were worked out";
    EXPECT_EQ(pointerDuring, ui::Pointer::Hourglass);
    for (int n = 3; n <= static_cast<int>(wb.model.Nref); ++n)
        ASSERT_LE(wb.reflections.rows[n - 1].i, wb.reflections.rows[n].i) << n;
    EXPECT_GT(darkPixels(fiber().Picture1->shownImage()), 1000);
}

TEST_F(PatternWindows, CloseHidesAndKeepsTheBoxes) {
    loadSilicon();
    drawZone("1", "1", "0");
    click(*spot().Command1);
    EXPECT_FALSE(spot().isVisible());
    EXPECT_TRUE(spot().isLoaded());
    EXPECT_EQ(spot().Text3->text(), "1");
}

}  // namespace
}  // namespace qx::test

// ---- Shown whole at the default size ---------------------------------------------

namespace qx::test {
namespace {

TEST_F(PatternWindows, TheSpotWindowShowsEveryCaptionWhole) {
    loadSilicon();
    m().Text15->setText("0.5");
    drawZone("1", "1", "0");
    retype(*spot().Text6, "0.3");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    expectEverythingShownWhole(spot());
}

TEST_F(PatternWindows, TheFiberWindowShowsEveryCaptionWhole) {
    loadSilicon();
    wb.view.L0 = 1;
    click(*m().Command12);
    retype(*fiber().Text2, "1000");
    enter(*fiber().Text5, "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    expectEverythingShownWhole(fiber());
}

}  // namespace
}  // namespace qx::test

namespace qx::test {
namespace {

// The fiber window's "Zoom Dwn" can widen the view past what a redraw may
// sweep: the refusal keeps the area box and the area equal to the picture,
// and further clicks do not grow them.  The list: (1 0 0) of a 30 Å cube
// 100,000 times over, outside the first view and inside the next.
TEST_F(PatternWindows, ARefusedFiberZoomLeavesTheAreaBoxShowingTheAreaDrawn) {
    loadSilicon();
    setCubicCell(30);
    ReflectionTable table;
    table.rows.assign(100001, reflection(1, 0, 0, 0, 50));
    wb.reflections = table;
    wb.model.Nref = 100000;
    wb.view.L0 = 1;
    click(*m().Command12);
    retype(*fiber().Text1, "0.04");
    retype(*fiber().Text2, "180");
    enter(*fiber().Text5, "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const std::string drawnArea = fiber().Text1->text();
    const Real drawnHalf = wb.camera.AcqAngle;
    const QImage drawn = fiber().Picture1->shownImage();
    for (int i = 1; i <= 3; ++i) {
        click(*fiber().Command3);  // "Zoom Dwn": refused, the area does not grow
        ASSERT_EQ(dialogs.messages.size(), static_cast<std::size_t>(i));
        EXPECT_NE(dialogs.messages.back().text.find("drawing steps"), std::string::npos) << dialogs.messages.back().text;
        EXPECT_EQ(fiber().Text1->text(), drawnArea);
        EXPECT_EQ(wb.camera.AcqAngle, drawnHalf);
        EXPECT_EQ(fiber().Picture1->shownImage(), drawn);
    }
    click(*fiber().Command2);  // "Zoom Up" from the area drawn
    EXPECT_EQ(fiber().Text1->text(), areaBoxText(zoomedAcqAngle(drawnHalf, true)));
    EXPECT_EQ(dialogs.messages.size(), 3u);
}

}  // namespace
}  // namespace qx::test

// ---- Captions, fiber arcs and labels, the work limits --------------------------------

namespace qx::test {
namespace {

struct CrystalPatterns : PatternWindows {
    void loadSample(const std::string& name) {
        dialogs.files.push_back(docs.path("QuolixDATA/" + name));
        m().DATA_LOAD->click();
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
        ASSERT_GT(static_cast<int>(wb.model.Nref), 1);
    }
    // The radiation typed into the crystal window's list, then Dmin and Calc.
    void listFor(const std::string& radiation, const std::string& dmin) {
        retype(*m().Combo1, radiation);
        WindowHands::enter(*m().Combo1);
        retype(*m().Text15, dmin);
        click(*m().Command6);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    }
    // The fiber window drawing the axis [h k l] over an area at a dispersion.
    void drawFiber(const std::string& area, const std::string& dispersion, const char* h, const char* k,
                   const char* l) {
        click(*m().Command12);
        retype(*fiber().Text1, area);
        retype(*fiber().Text2, dispersion);
        enter(*fiber().Text3, h);
        enter(*fiber().Text4, k);
        enter(*fiber().Text5, l);
    }
    // The point of the picture at the angle chi from the fiber axis (clockwise), radius g.
    static std::pair<double, double> onArc(double g, double chiDegrees) {
        const double b = chiDegrees * 3.14159 / 180;
        return {g * std::sin(b), g * std::cos(b)};
    }
};

// Each pattern window names the crystal first, then what it shows, on
// every road that names it: a crystal loaded, and one selected.
TEST_F(CrystalPatterns, EveryPatternWindowCarriesTheCrystalAndItsKind) {
    loadSample("Si");
    const std::pair<ui::Form*, std::string> windows[] = {
        {&wb.Xd(), "Si - Powder XRD Pattern"},    {&wb.Dring(), "Si - Electron Debye-ring"},
        {&spot(), "Si - Single Crystal"},         {&fiber(), "Si - Fiber Pattern"},
        {&wb.Pattern2(), "Si - Kikuchi Pattern"}, {&wb.Zaxis(), "Si - Zone Axis Map"},
    };
    for (const auto& [form, caption] : windows) EXPECT_EQ(form->caption(), caption);
    dialogs.files.push_back(docs.path("QuolixDATA/Cu"));
    m().guarded([&] { m().CRYSTAL_SELECT(); });
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(wb.Xd().caption(), "Cu - Powder XRD Pattern");
    EXPECT_EQ(wb.Pattern2().caption(), "Cu - Kikuchi Pattern");
    EXPECT_EQ(spot().caption(), "Cu - Single Crystal");
}

// Row 1 of the list is a reflection like the others: for copper about
// [1 1 1] the first row, (-1 -1 -1), lies opposite the axis, and its arc is
// drawn there (no other reflection of {1 1 1} lies at 180 degrees).
TEST_F(CrystalPatterns, TheFirstRowOfTheListIsDrawnToo) {
    loadSample("Cu");
    const Reflection first = wb.reflections.rows[1];
    ASSERT_EQ((std::array<int, 3>{first.h, first.k, first.l}), (std::array<int, 3>{-1, -1, -1}));
    drawFiber("2", "2", "1", "1", "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ui::PictureBox& p = *fiber().Picture1;
    const double g111 = std::sqrt(3.0) / 3.6149;
    const auto [x180, y180] = onArc(g111, 180);
    const auto [x0, y0] = onArc(g111, 0);
    EXPECT_LT(greyAt(p, x180, y180), 128) << "no arc of (-1 -1 -1)";
    EXPECT_LT(greyAt(p, x0, y0), 128);  // (1 1 1), along the axis
    EXPECT_EQ(greyAt(p, x180, y180), greyAt(p, x0, y0)) << "equivalent reflections, equally dark";
}

// Dispersions the program draws in well under a second are drawn, at every
// angle up to 180, each with its progress bar run to the end.
TEST_F(CrystalPatterns, EveryDispersionOfAnOrdinaryListIsDrawn) {
    struct Case { const char* crystal; const char* dmin; const char* h; const char* k; const char* l; } cases[] = {
        {"Si", "0.7", "0", "0", "1"},
        {"alpha-Al2O3", "0.7", "0", "0", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.crystal);
        loadSample(c.crystal);
        listFor("200", c.dmin);
        for (const char* dispersion : {"80", "120", "179", "180", "1000"}) {
            SCOPED_TRACE(dispersion);
            fiber().Picture1->clear();
            fiber().ProgressBar1->setValue(0);
            drawFiber("3", dispersion, c.h, c.k, c.l);
            ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
            EXPECT_GT(darkPixels(fiber().Picture1->shownImage()), 1000);
            EXPECT_EQ(fiber().ProgressBar1->value(), 100);
        }
    }
}

// Only work of many seconds is refused, and the message says what helps: a
// narrower dispersion (which then passes) or a larger Dmin.  Zooming up
// would not help, and the message does not say it.  The list: a cubic cell
// of 30 Å with some 150,000 reflections inside the view.
TEST_F(CrystalPatterns, OnlyAHugeFiberRedrawIsRefusedWithAdviceThatHelps) {
    loadSample("Si");
    setCubicCell(30);
    ReflectionTable table;
    table.rows.push_back(Reflection{});
    for (int h = -42; h <= 42; ++h)
        for (int k = -42; k <= 42; ++k)
            for (int l = 1; l <= 42; ++l) table.rows.push_back(reflection(h, k, l, 0, 10 + (h * h + k + l) % 50));
    wb.reflections = table;
    wb.model.Nref = static_cast<int>(table.rows.size()) - 1;
    FiberPatternInput in;
    in.R = 1;
    in.H0 = 0;
    in.K0 = 0;
    in.L0 = 1;
    in.Sigma = 180;
    ASSERT_GT(fiberPatternSteps(in, wb.model, wb.reflections, wb.model.Nref), kFiberMaxSteps);
    drawFiber("2", "180", "0", "0", "1");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    const std::string said = dialogs.messages[0].text;
    EXPECT_EQ(said.find("zoom"), std::string::npos) << said;
    EXPECT_NE(said.find("a larger \"Dmin(A)\""), std::string::npos) << said;
    EXPECT_EQ(darkPixels(fiber().Picture1->shownImage()), 0);
    EXPECT_EQ(wb.reflections.rows[2].i, table.rows[2].i) << "a refused redraw sorts nothing";
    // The dispersion it names passes.
    const std::size_t at = said.find("at most ");
    ASSERT_NE(at, std::string::npos) << said;
    in.Sigma = std::stod(said.substr(at + 8));
    EXPECT_GT(static_cast<double>(in.Sigma), 1.0);
    EXPECT_LE(fiberPatternSteps(in, wb.model, wb.reflections, wb.model.Nref), kFiberMaxSteps);
}

// Equivalent reflections whose arcs share a centre print one label there,
// not their indices over one another.  With a negative dispersion only the
// labels are drawn: for copper about [1 1 1] the place of (2 0 0), (0 2 0)
// and (0 0 2) shows exactly one of their labels, as printed alone.
TEST_F(CrystalPatterns, EquivalentArcsShareOneReadableLabel) {
    loadSample("Cu");
    click(*m().Command12);
    click(*fiber().Check3);  // "Index"
    ASSERT_EQ(fiber().Check3->value(), 1);
    drawFiber("1", "-0.5", "1", "1", "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ui::PictureBox& p = *fiber().Picture1;
    const QImage drawn = p.shownImage();
    const Real g = reciprocalLength(wb.model, 2, 0, 0);
    const Real chi = ArcCos(static_cast<double>(reciprocalDot(wb.model, 2, 0, 0, 1, 1, 1)) / g /
                            static_cast<double>(reciprocalLength(wb.model, 1, 1, 1)));
    const double b = -chi * kDeg;
    const double x = g * std::sin(b), y = g * std::cos(b);
    const QPoint at = p.toPixel(x, y);
    const QRect place(at.x() - 2, at.y() - 2, 130, 20);
    ASSERT_TRUE(drawn.rect().contains(place));
    int matches = 0;
    for (const char* label : {" 2  0  0 ", " 0  2  0 ", " 0  0  2 "}) {
        p.clear();
        p.scale(-0.5, 0.5, 0.5, -0.5);
        p.pset(x, y);
        p.print(label);
        matches += p.shownImage().copy(place) == drawn.copy(place);
    }
    EXPECT_EQ(matches, 1) << "the labels at (2 0 0) are printed over one another";
}

// A spot the symmetry forbids is not drawn, and does not count towards the
// spot limit: silicon at [1 2 3] over an area of 80 draws its few strong spots.
TEST_F(CrystalPatterns, OnlySpotsThatAreDrawnCountTowardsTheLimit) {
    loadSilicon();
    m().Text15->setText("0.5");
    click(*m().Command9);
    retype(*spot().Text1, "80");
    enter(*spot().Text3, "1");
    enter(*spot().Text4, "2");
    enter(*spot().Text5, "3");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_GT(darkPixels(spot().Picture1->shownImage()), 100);
}

// A Laue zone far out needs a search through a vast index box: refused at
// once, naming the level box and the levels this area can show; the
// picture stays.  The area is blamed only when it is the area's fault.
TEST_F(CrystalPatterns, AFarLaueZoneIsRefusedNamingTheLevel) {
    loadSilicon();
    drawZone("0", "0", "1");
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    const QImage before = spot().Picture1->shownImage();
    for (const char* level : {"32767", "30000", "-30000"}) {
        SCOPED_TRACE(level);
        dialogs.messages.clear();
        retype(*spot().Text2, level);
        click(*spot().Command8);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        const std::string said = dialogs.messages[0].text;
        EXPECT_EQ(said.find("\"Level=\" " + std::string(level)), 0u) << said;
        EXPECT_EQ(said.find("zoom"), std::string::npos) << said;
        EXPECT_EQ(spot().Picture1->shownImage(), before);
    }
    // The highest level it names draws.
    const std::string said = dialogs.messages[0].text;
    const std::size_t and_ = said.rfind(" and ");
    ASSERT_NE(and_, std::string::npos) << said;
    const std::string highest = said.substr(and_ + 5, said.find(' ', and_ + 5) - and_ - 5);
    ASSERT_GT(std::stoi(highest), 10) << said;
    dialogs.messages.clear();
    retype(*spot().Text2, highest);
    click(*spot().Command8);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    // Too wide an area is the area's fault.
    retype(*spot().Text2, "0");
    retype(*spot().Text1, "20000");
    click(*spot().Command8);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text.find("The area 20000"), 0u) << dialogs.messages[0].text;
}

}  // namespace
}  // namespace qx::test

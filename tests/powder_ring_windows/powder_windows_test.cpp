// The powder and ring windows opened from the crystal data window: start
// values, defaults, rescaling, read-outs by mouse, the files and refusals.

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTest>
#include <QTimer>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "app/Dring.h"
#include "app/Xd.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "patterns/ring_profile.h"
#include "tests/support/crystal_window_fixture.h"
#include "tests/support/shown_whole.h"

namespace qx::test {
namespace {

int lineCount(const std::string& path) {
    std::ifstream in(path);
    int n = 0;
    for (std::string line; std::getline(in, line);) ++n;
    return n;
}

std::string lineAt(const std::string& path, int wanted) {
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
        if (n == wanted) break;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return line;
}

// A left click on a picture at a user point; returns the user point of the clicked pixel.
std::pair<double, double> clickAt(ui::PictureBox& pic, double x, double y) {
    const QPoint p = pic.toPixel(x, y);
    QTest::mouseClick(pic.widget(), Qt::LeftButton, {}, p + QPoint(pic.borderWidth(), pic.borderWidth()));
    return {pic.userX(p.x()), pic.userY(p.y())};
}

int darkPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += qGray(image.pixel(x, y)) < 128;
    return n;
}

struct PatternWindows : CrystalWindowTest {
    PatternWindows() {
        load(dataPath("Si"));
        EXPECT_GT(static_cast<int>(model().Nref), 3);
    }
    // CuKa X-rays chosen in the radiation list, then Calc.
    void chooseCuKa() {
        ui::ComboBox& combo = *main1().Combo1;
        for (int i = 0; i < combo.listCount(); ++i)
            if (combo.list(i) == "CuKa") combo.setListIndex(i);
        user([&] { main1().Combo1_Click(); });
        click(main1().Command6);
        ASSERT_EQ(model().Rambda, Real(1.542));
    }
    Xd& xd() { return wb->Xd(); }
    Dring& dring() { return wb->Dring(); }
    void click(ui::Ctl<ui::CommandButton>& b) { QTest::mouseClick(b->widget(), Qt::LeftButton); }
};

TEST_F(CrystalWindowTest, ProfilesOfACrystalWithoutSitesSayWhyTheyAreFlat) {
    // A cell and a group typed in, no atom sites: the list has rows but no intensities.
    main1().show();
    for (auto [box, text] : {std::pair{&main1().Text7, "225"}, {&main1().Text1, "4.05"}, {&main1().Text2, "4.05"},
                             {&main1().Text3, "4.05"}, {&main1().Text4, "90"}, {&main1().Text5, "90"},
                             {&main1().Text6, "90"}})
        (*box)->setText(text);
    QTest::mouseClick(main1().Command6->widget(), Qt::LeftButton);  // "Calc"
    ASSERT_GT(static_cast<int>(model().Nref), 0);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;

    const std::string why = kNoIntensityMessage;
    QTest::mouseClick(main1().Command7->widget(), Qt::LeftButton);  // "Powder XRD Pattern"
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, why);
    EXPECT_EQ(wb->Xd().Imax, Real(0));
    EXPECT_EQ(wb->Xd().List1->listCount(), 1);  // the header only

    QTest::mouseClick(main1().Command8->widget(), Qt::LeftButton);  // "Electron Debye-ring"
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, why);
    EXPECT_EQ(darkPixels(wb->Dring().Picture1->persistentImage()), 0);
}

// ---- Powder ------------------------------------------------------------------------

TEST_F(CrystalWindowTest, PatternButtonsWithoutReflectionsOnlySaySo) {
    main1().show();
    QTest::mouseClick(main1().Command7->widget(), Qt::LeftButton);
    QTest::mouseClick(main1().Command8->widget(), Qt::LeftButton);
    EXPECT_FALSE(wb->Xd().isLoaded());
    EXPECT_FALSE(wb->Dring().isLoaded());
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[0].title, "Powder XRD Pattern");
    EXPECT_EQ(dialogs.messages[1].title, "Electron Debye-ring");
    for (const auto& m : dialogs.messages)
        EXPECT_EQ(m.text, "There is no reflection list yet: load a crystal (Crystal_Data, LOAD) or enter one, and "
                          "press Calc.");
}

TEST_F(PatternWindows, PowderButtonShowsTheProfileOfTheCrystal) {
    chooseCuKa();
    click(main1().Command7);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ASSERT_TRUE(xd().isVisible());
    const double ttmax = 2 * static_cast<double>(ArcSin(model().Rambda / 2.0 / model().Dmin));
    EXPECT_EQ(xd().Text2->text(), plainText(Real(ttmax)));
    EXPECT_EQ(xd().Text1->text(), "0");
    EXPECT_EQ(xd().Text3->text(), "0.2");
    EXPECT_EQ(xd().Text4->text(), "50");
    EXPECT_EQ(xd().Text6->text(), "10000");
    EXPECT_EQ(xd().Label12->caption(), " 1 1 1");
    EXPECT_EQ(xd().Picture1->widget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(xd().Text5->text(), numericText(Real(std::floor(static_cast<double>(xd().Imax)))));
    EXPECT_GT(darkPixels(xd().Picture1->persistentImage()), 100);

    // Si (1 1 1) for CuKa: 28.4 degrees, d = 3.14 Å, the strongest line.
    ASSERT_GT(xd().List1->listCount(), 3);
    EXPECT_EQ(xd().List1->list(0), "2-Theta   d     I/Io");
    const std::string first = xd().List1->list(1);
    const double step = ttmax / 1000;
    EXPECT_NEAR(std::stod(first.substr(0, 5)), 28.44, step) << first;
    EXPECT_NEAR(std::stod(first.substr(first.find_first_not_of(' ', 5), 4)), 3.1355, 0.011) << first;
    EXPECT_EQ(first.substr(first.size() - 7), "    100") << first;
}

TEST_F(PatternWindows, ZeroEndAndWidthBecome60And01) {
    chooseCuKa();
    click(main1().Command7);
    xd().Ttmax = 0;
    xd().Omega = 0;
    click(xd().Command1);
    EXPECT_EQ(xd().Text2->text(), "60");
    EXPECT_EQ(xd().Text3->text(), "0.1");
    EXPECT_EQ(xd().Ttmax, Real(60));
    EXPECT_EQ(xd().Omega, Real(0.1));
    // Up to 60 degrees Si shows (1 1 1), (2 2 0) and (3 1 1) only.
    EXPECT_EQ(xd().List1->listCount(), 4);
}

TEST_F(PatternWindows, RescalingMagnifiesAndTypedTopApplies) {
    click(main1().Command7);
    const double imax = xd().Imax;
    ASSERT_GT(imax, 4);
    const int before = darkPixels(xd().Picture1->persistentImage());
    click(xd().Command6);
    click(xd().Command6);
    EXPECT_EQ(xd().ImaxG, Real(imax / 4));
    EXPECT_EQ(xd().Text5->text(), numericText(Real(std::floor(imax / 4))));
    EXPECT_EQ(xd().Imax, Real(imax));  // the read-out stays relative to Imax

    ui::TextBox& box = *xd().Text5;
    box.setFocus();
    box.edit()->selectAll();
    QTest::keyClicks(box.edit(), "500");
    QTest::keyClick(box.edit(), Qt::Key_Return);
    EXPECT_EQ(xd().ImaxG, Real(500));
    EXPECT_EQ(xd().Text5->text(), " 500");
    EXPECT_NE(darkPixels(xd().Picture1->persistentImage()), before);

    // A zero top cannot scale: ignored.
    box.edit()->selectAll();
    QTest::keyClicks(box.edit(), "0");
    QTest::keyClick(box.edit(), Qt::Key_Return);
    EXPECT_EQ(xd().ImaxG, Real(500));
}

TEST_F(PatternWindows, ClickReadsTwoThetaDAndIntensity) {
    xd().show();
    clickAt(*xd().Picture1, 100, 100);  // before the first calculation: nothing
    EXPECT_EQ(xd().Label5->caption(), "");

    chooseCuKa();
    click(main1().Command7);
    const auto [x, y] = clickAt(*xd().Picture1, 28.44, 0.5);
    (void)y;
    EXPECT_EQ(xd().Label5->caption(), "2-Theta=" + digitPattern(Real(x), "##0.00"));
    EXPECT_EQ(xd().Label6->caption(), "d(A)=" + digitPattern(Bragg(model(), Real(x)), "#0.000"));
    ASSERT_EQ(xd().Label7->caption().substr(0, 5), "I(%)=");
    EXPECT_GT(std::stod(xd().Label7->caption().substr(5)), 10);  // on the (1 1 1) peak
}

// After "Clear" there is no normaliser: a click reads 2-theta and d (or d)
// and shows no intensity rather than the one of the previous click.
TEST_F(PatternWindows, ReadOutAfterClearShowsNoOldIntensity) {
    chooseCuKa();
    click(main1().Command7);
    clickAt(*xd().Picture1, 28.44, 0.5);
    ASSERT_EQ(xd().Label7->caption().substr(0, 5), "I(%)=");
    click(xd().Command2);  // "Clear"
    const auto [x, y] = clickAt(*xd().Picture1, 47.3, 0.5);
    (void)y;
    EXPECT_EQ(xd().Label5->caption(), "2-Theta=" + digitPattern(Real(x), "##0.00"));
    EXPECT_EQ(xd().Label7->caption(), "");

    click(main1().Command8);
    ui::PictureBox& curve = *dring().Picture1;
    clickAt(curve, std::sqrt(3.0) / 5.4309, 0.5);  // on the (1 1 1) ring's peak
    ASSERT_EQ(dring().Label5->caption().substr(0, 5), "I(%)=");
    click(dring().Command2);
    const auto [s, t] = clickAt(curve, 0.6, 0.5);
    (void)t;
    EXPECT_EQ(dring().Label4->caption(), "d(A)=" + digitPattern(1 / static_cast<double>(Real(s)), "##0.000"));
    EXPECT_EQ(dring().Label5->caption(), "");
}

TEST_F(PatternWindows, PowderFilesFollowTheNameRule) {
    click(main1().Command7);
    const std::string plain = docs.path("profile");
    dialogs.files.push_back(plain);
    click(xd().Command3);
    ASSERT_TRUE(std::filesystem::exists(plain + ".XDP"));
    EXPECT_EQ(lineCount(plain + ".XDP"), 1008);
    EXPECT_EQ(lineAt(plain + ".XDP", 1), "\"2-theta min\",0");
    EXPECT_EQ(lineAt(plain + ".XDP", 8).substr(0, 2), "0,");
    EXPECT_EQ(lineAt(plain + ".XDP", 1008).substr(0, xd().Text2->text().size() + 1), xd().Text2->text() + ",");

    std::filesystem::create_directories(docs.path("my.folder"));
    const std::string dotted = docs.path("my.folder/profile");
    dialogs.files.push_back(dotted);
    click(xd().Command3);
    EXPECT_TRUE(std::filesystem::exists(dotted));
    EXPECT_FALSE(std::filesystem::exists(dotted + ".XDP"));

    dialogs.files.push_back(docs.path("picture"));
    click(xd().Command4);
    EXPECT_TRUE(std::filesystem::exists(docs.path("picture.BMP")));

    dialogs.files.push_back("");  // cancelled: nothing written
    click(xd().Command3);
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(PatternWindows, TooSmallDminIsRefusedAndTheProfileKept) {
    click(main1().Command7);
    const std::vector<std::string> peaks = listRows(*xd().List1);
    const std::vector<float> profile = xd().profile();
    model().Dmin = 0.1;
    click(xd().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("raise Dmin above 0.15739"), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(listRows(*xd().List1), peaks);
    EXPECT_EQ(xd().profile(), profile);
}

TEST_F(PatternWindows, CrystalliteOfZeroCellsIsRefused) {
    click(main1().Command7);
    xd().Text6->setText("0");
    click(xd().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "P must be greater than 0.");
}

// CALC reads its boxes: one that holds no single number is refused by its
// caption and text, and the profile, the peaks and the values stay.
TEST_F(PatternWindows, CalcRefusesABoxThatIsNotANumber) {
    click(main1().Command7);
    click(main1().Command8);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    struct Case {
        ui::TextBox* box;
        ui::CommandButton* calc;
        const char* typed;
        const char* says;
    } cases[] = {
        {xd().Text2.get(), xd().Command1.get(), "6o", "\"2theta.max\" holds \"6o\", which is not a number."},
        {xd().Text3.get(), xd().Command1.get(), "0.2.1", "\"half.width\" holds \"0.2.1\", which is not a number."},
        {xd().Text7.get(), xd().Command1.get(), "1e4x", "\"Q\" holds \"1e4x\", which is not a number."},
        {dring().Text3.get(), dring().Command1.get(), "0.003a", "\"half.width\" holds \"0.003a\", which is not a number."},
        {dring().Text2.get(), dring().Command6.get(), "3,1", "\"d*-max(A-1)\" holds \"3,1\", which is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::vector<float> powder = xd().profile(), rings = dring().ringProfile();
        const std::vector<std::string> powderPeaks = listRows(*xd().List1), ringPeaks = listRows(*dring().List1);
        const Real ringTop = dring().Imax;
        const std::string kept = c.box->text();
        dialogs.messages.clear();
        retype(*c.box, c.typed);
        QTest::mouseClick(c.calc->widget(), Qt::LeftButton);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, c.says);
        EXPECT_EQ(c.box->text(), c.typed);
        EXPECT_EQ(xd().profile(), powder);
        EXPECT_EQ(dring().ringProfile(), rings);
        EXPECT_EQ(listRows(*xd().List1), powderPeaks);
        EXPECT_EQ(listRows(*dring().List1), ringPeaks);
        EXPECT_EQ(dring().Imax, ringTop);
        retype(*c.box, kept);
    }
}

TEST_F(PatternWindows, PowderRangeOutside0To180IsRefused) {
    chooseCuKa();
    click(main1().Command7);
    const std::vector<float> profile = xd().profile();
    const std::vector<std::string> peaks = listRows(*xd().List1);
    struct Case { const char* min; const char* max; bool drawn; } cases[] = {
        {"0", "200", false}, {"-10", "60", false}, {"181", "190", false}, {"30", "30", false},
        {"0", "180", true}, {"10", "60", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.min) + " to " + c.max);
        dialogs.messages.clear();
        retype(*xd().Text1, c.min);
        retype(*xd().Text2, c.max);
        click(xd().Command1);
        if (c.drawn) {
            EXPECT_TRUE(dialogs.messages.empty());
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find("must lie between 0 and 180 degrees"), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_EQ(xd().profile(), profile);
        EXPECT_EQ(listRows(*xd().List1), peaks);
    }
}

// Each CALC scales the rings and the peak list to its own profile: a
// narrower width that makes taller peaks still lists 100 at the strongest.
TEST_F(PatternWindows, EveryRingCalculationListsItsOwnProfileUpTo100) {
    click(main1().Command8);
    for (const char* width : {"0.01", "0.003", "0.001", "0.02"}) {
        SCOPED_TRACE(width);
        retype(*dring().Text3, width);
        click(dring().Command1);
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
        int strongest = 0;
        for (int i = 1; i < dring().List1->listCount(); ++i) {
            const std::string row = dring().List1->list(i);
            strongest = std::max(strongest, std::stoi(row.substr(row.rfind(' ') + 1)));
        }
        EXPECT_EQ(strongest, 100);
        const double own = ringMaximum(dring().ringProfile());
        EXPECT_NEAR(static_cast<double>(dring().Imax), own, 1e-6 * own + 1);  // as its box shows it
    }
    // "I-up" intensifies the drawing; the list stays in percent of the profile.
    click(dring().Command6);
    int strongest = 0;
    for (int i = 1; i < dring().List1->listCount(); ++i) {
        const std::string row = dring().List1->list(i);
        strongest = std::max(strongest, std::stoi(row.substr(row.rfind(' ') + 1)));
    }
    EXPECT_EQ(strongest, 100);
    // A typed top is kept by the next CALC.
    retype(*dring().Text5, "500");
    click(dring().Command1);
    EXPECT_EQ(dring().Imax, Real(500));
}

// The ring window's normaliser box shows its whole number, exponent
// included, at the window's default size; so do the powder window's boxes.
TEST_F(PatternWindows, TheProfileWindowsShowEveryNumberWhole) {
    click(main1().Command8);
    click(main1().Command7);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    expectEverythingShownWhole(dring());
    expectEverythingShownWhole(xd());
    for (const char* top : {" 2.840094E+07", " 3.402823E+38", " 1234567"}) {
        retype(*dring().Text5, top);
        expectEverythingShownWhole(dring());
        retype(*xd().Text5, top);
        expectEverythingShownWhole(xd());
    }
    // A profile whose maximum passes 10^7 shows it in the box as such.
    retype(*dring().Text5, "0");
    retype(*dring().Text3, "0.0001");
    click(dring().Command1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_NE(dring().Text5->text().find("E+"), std::string::npos) << dring().Text5->text();
    expectEverythingShownWhole(dring());
}

// A calculation at the crystallite-grid cap runs off the window thread:
// while CALC has not returned, timers still fire and the windows repaint,
// with the hourglass over the window; afterwards the result is shown.
TEST_F(PatternWindows, LongCalculationsKeepTheWindowsServed) {
    click(main1().Command7);
    click(main1().Command8);
    struct Case { ui::Form* form; ui::TextBox *p, *q, *r; ui::CommandButton* calc; ui::ProgressBar* bar; } cases[] = {
        {&xd(), xd().Text6.get(), xd().Text7.get(), xd().Text8.get(), xd().Command1.get(), xd().ProgressBar1.get()},
        {&dring(), dring().Text6.get(), dring().Text7.get(), dring().Text8.get(), dring().Command1.get(),
         dring().ProgressBar1.get()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.form->caption());
        for (ui::TextBox* box : {c.p, c.q, c.r}) retype(*box, "10");  // 201^3 points per reflection
        bool returned = false, servedDuring = false;
        ui::Pointer pointerDuring = ui::Pointer::Default;
        QTimer::singleShot(60, [&] {
            if (returned) return;
            servedDuring = true;
            pointerDuring = c.form->pointer();
        });
        QTest::mouseClick(c.calc->widget(), Qt::LeftButton);
        returned = true;
        ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
        EXPECT_TRUE(servedDuring) << "no event was served while the calculation ran";
        EXPECT_EQ(pointerDuring, ui::Pointer::Hourglass);
        EXPECT_EQ(c.form->pointer(), ui::Pointer::Default);
        EXPECT_EQ(c.bar->value(), c.bar->max());
    }
    EXPECT_EQ(xd().Label12->caption(), " 100 100 100");
    EXPECT_GT(xd().List1->listCount(), 3);
    EXPECT_GT(dring().List1->listCount(), 3);
}

// Closing the window while its calculation runs ends the calculation
// quietly: nothing is written to the closed window, and the next CALC works.
TEST_F(PatternWindows, ClosingAWindowWhileItCalculatesLosesNothingElse) {
    click(main1().Command7);
    for (ui::TextBox* box : {xd().Text6.get(), xd().Text7.get(), xd().Text8.get()}) retype(*box, "10");
    const Int32 nref = model().Nref;
    QTimer::singleShot(60, [&] { xd().unload(); });
    click(xd().Command1);
    QTest::qWait(20);
    EXPECT_FALSE(xd().isLoaded());
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(model().Nref, nref);
    click(main1().Command7);  // opens again and calculates
    EXPECT_TRUE(xd().isLoaded());
    EXPECT_GT(xd().List1->listCount(), 3);
}

TEST_F(PatternWindows, CopyPrintsTheWindowAfterThePrintSetup) {
    click(main1().Command7);
    click(xd().Command5);  // the set-up is cancelled: the window is printed all the same
    EXPECT_EQ(xd().CommonDialog1->flags, 64);
    EXPECT_EQ(dialogs.printSetupCount, 1);
    ASSERT_EQ(dialogs.images.size(), 1u);
    EXPECT_GT(dialogs.images[0].width(), 700);

    click(main1().Command8);
    click(dring().Command5);
    EXPECT_EQ(dialogs.printSetupCount, 2);
    EXPECT_EQ(dialogs.images.size(), 2u);
}

// ---- Rings ---------------------------------------------------------------------------

TEST_F(PatternWindows, RingButtonDrawsRingsAndListsThem) {
    click(main1().Command8);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ASSERT_TRUE(dring().isVisible());
    EXPECT_EQ(dring().Text2->text(), plainText(Real(1 / static_cast<double>(model().Dmin))));
    EXPECT_EQ(dring().Text3->text(), "0.003");
    EXPECT_EQ(dring().Label6->caption(), " 1 1 1");
    EXPECT_EQ(dring().Picture2->widget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(dring().Picture1->widget()->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(dring().Text5->text(), numericText(Real(std::floor(static_cast<double>(dring().Imax)))));
    EXPECT_EQ(dring().List1->list(0), "d     I/Io");
    EXPECT_NEAR(std::stod(dring().List1->list(1).substr(0, 4)), 3.1355, 0.011);  // (1 1 1)

    // The (1 1 1) ring at d* = 1/3.1355 lights up the black picture; the red centre sits in the corner.
    ui::PictureBox& rings = *dring().Picture2;
    const double r111 = std::sqrt(3.0) / 5.4309;
    EXPECT_GT(qGray(rings.point(r111 / std::sqrt(2.0), r111 / std::sqrt(2.0))), 60);
    EXPECT_EQ(rings.point(0, 0), rgb(255, 0, 0));
}

TEST_F(PatternWindows, RingDefaultsIntensifyAndCentre) {
    click(main1().Command8);
    dring().Omega = 0;
    click(dring().Command1);
    EXPECT_EQ(dring().Text3->text(), "0.01");
    const double whole = dring().Imax;
    click(dring().Command6);  // "I-up"
    EXPECT_EQ(dring().Text5->text(), numericText(Real(std::floor(whole / 2))));

    QTest::mouseClick(dring().Check2->widget(), Qt::LeftButton);  // "Center Origin"
    EXPECT_EQ(dring().Imax, Real(0));
    EXPECT_EQ(darkPixels(dring().Picture1->persistentImage()), 0);  // both pictures cleared
    click(dring().Command1);
    ui::PictureBox& rings = *dring().Picture2;
    EXPECT_EQ(rings.scaleLeft(), -static_cast<double>(dring().Drmax));
    EXPECT_EQ(rings.point(0, 0), rgb(255, 0, 0));
    const QPoint centre = rings.toPixel(0, 0);
    EXPECT_NEAR(centre.x(), rings.pixelWidth() / 2.0, 1.5);

    // A click on the rings reads the d of the ring through the point.
    const auto [x, y] = clickAt(rings, 0.3, -0.4);
    EXPECT_EQ(dring().Label1->caption(), "d(A)=" + digitPattern(1 / std::hypot(Real(x), Real(y)), "##0.000"));
}

// The lines a check box shows must each fit beside its box, fit its height
// together, and read as the whole caption.
void expectCaptionShownWhole(ui::CheckBox& check) {
    auto* b = static_cast<QAbstractButton*>(check.widget());
    QStyleOptionButton opt;
    opt.initFrom(b);
    opt.rect = b->rect();
    const QRect area = b->style()->subElementRect(QStyle::SE_CheckBoxContents, &opt, b);
    const QFontMetrics fm(b->font());
    const QStringList lines = b->text().split('\n');
    for (const QString& line : lines)
        EXPECT_LE(fm.horizontalAdvance(line), area.width()) << line.toStdString();
    EXPECT_LE(static_cast<int>(lines.size()) * fm.lineSpacing(), b->height()) << check.caption();
    EXPECT_EQ(lines.join(' ').toStdString(), check.caption());
}

TEST_F(PatternWindows, RingCheckBoxCaptionsAreShownWhole) {
    click(main1().Command8);
    Dring& w = dring();
    EXPECT_EQ(w.Check2->caption(), "Center Origin");
    EXPECT_EQ(w.Check3->caption(), "Color Inverse");
    for (ui::Ctl<ui::CheckBox>* check : {&w.Check1, &w.Check2, &w.Check3}) expectCaptionShownWhole(**check);
    // The two-line box still ticks where the user clicks its caption.
    const QPoint onCaption(w.Check3->widget()->width() - 4, w.Check3->widget()->height() - 4);
    QTest::mouseClick(w.Check3->widget(), Qt::LeftButton, {}, onCaption);
    EXPECT_EQ(w.Check3->value(), 1);
}

TEST_F(PatternWindows, NegativeWidthIsRefusedBeforeAnyRootIsTaken) {
    click(main1().Command8);
    const std::vector<float> profile = dring().ringProfile();
    QTest::mouseClick(dring().Check1->widget(), Qt::LeftButton);  // "Sqr( I )"
    dring().Text3->setText("-0.01");
    click(dring().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "half.width must be greater than 0.");
    EXPECT_EQ(dring().ringProfile(), profile);
}

TEST_F(PatternWindows, RingProfileFileHas1001Lines) {
    click(main1().Command8);
    const std::string name = docs.path("rings");
    dialogs.files.push_back(name);
    click(dring().Command4);
    ASSERT_TRUE(std::filesystem::exists(name + ".EDP"));
    EXPECT_EQ(lineCount(name + ".EDP"), 1001);
    EXPECT_EQ(lineAt(name + ".EDP", 1).substr(0, 2), "0,");
    EXPECT_EQ(lineAt(name + ".EDP", 1001).substr(0, dring().Text2->text().size() + 1), dring().Text2->text() + ",");

    dialogs.files.push_back(docs.path("rings"));
    click(dring().Command3);
    EXPECT_TRUE(std::filesystem::exists(name + ".BMP"));
}

}  // namespace
}  // namespace qx::test

// ---- Powder: refusals that name the box, the empty range, the peak list -----------

namespace qx::test {
namespace {

// The Gaussian share is a percentage: outside 0..100 the Lorentzian share
// would turn negative.  CALC refuses it, naming the box, and keeps the profile.
TEST_F(PatternWindows, AGaussianRatioOutside0To100IsRefused) {
    chooseCuKa();
    click(main1().Command7);
    const std::vector<float> profile = xd().profile();
    const std::vector<std::string> peaks = listRows(*xd().List1);
    struct Case { const char* typed; bool drawn; } cases[] = {
        {"150", false}, {"-5", false}, {"100.5", false}, {"0", true}, {"100", true}, {"50", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs.messages.clear();
        retype(*xd().Text4, c.typed);
        click(xd().Command1);
        if (c.drawn) {
            EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
            continue;
        }
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text, "\"Gaussian Ratio(%)\" " + std::string(c.typed) +
                                                " lies outside 0 to 100: enter the Gaussian share of the peak in "
                                                "percent (the Lorentzian share is the rest).");
        EXPECT_EQ(xd().profile(), profile);
        EXPECT_EQ(listRows(*xd().List1), peaks);
    }
}

// Silicon's first line for CuKa lies at 28.4 degrees: a range below it holds
// no reflection, which is what the message says (whether the Lorentzian
// tails still make a curve or the Gaussian peaks leave it flat).
TEST_F(PatternWindows, ARangeWithoutReflectionsSaysSoWithRangeAndWavelength) {
    chooseCuKa();
    click(main1().Command7);
    for (const char* gaussian : {"100", "50"}) {
        SCOPED_TRACE(gaussian);
        dialogs.messages.clear();
        retype(*xd().Text1, "0");
        retype(*xd().Text2, "10");
        retype(*xd().Text4, gaussian);
        click(xd().Command1);
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(dialogs.messages[0].text,
                  "No reflection falls in the 2-theta range 0 to 10 degrees at the wavelength 1.542 A: widen "
                  "2theta.min= and 2theta.max= (or choose another radiation in the crystal data window).");
    }
    dialogs.messages.clear();
    retype(*xd().Text2, "30");  // (1 1 1) inside: drawn without a word
    click(xd().Command1);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(xd().List1->listCount(), 2);
}

// The same for the rings: (1 1 1) lies at d* = 0.319 1/A, so a d*-max below
// it leaves the profile flat although the crystal has sites.
TEST_F(PatternWindows, ARingRangeWithoutReflectionsSaysSoWithTheRange) {
    click(main1().Command8);
    dialogs.messages.clear();
    retype(*dring().Text2, "0.2");
    click(dring().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "No reflection falls in the d* range 0 to 0.2 A-1: widen d*-max(A-1)=.");
    dialogs.messages.clear();
    retype(*dring().Text2, "0.4");  // (1 1 1) inside: drawn without a word
    click(dring().Command1);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(dring().List1->listCount(), 2);
}

// Every line of the peak list is shown whole in its list, the strongest
// peak's 100 included.
TEST_F(PatternWindows, ThePeakListShowsEveryLineWhole) {
    chooseCuKa();
    click(main1().Command7);
    auto* list = static_cast<QListWidget*>(xd().List1->widget());
    ASSERT_GT(list->count(), 3);
    const QFontMetrics fm(list->font());
    // A row's text keeps the focus frame's margin and one pixel on each side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const int room = list->viewport()->width() - 2 * margin;
    bool hundred = false;
    for (int i = 0; i < list->count(); ++i) {
        const QString row = list->item(i)->text();
        hundred = hundred || row.endsWith(" 100");
        EXPECT_LE(fm.horizontalAdvance(row), room) << row.toStdString() << " is cut";
    }
    EXPECT_TRUE(hundred);
}

// The read-outs tell of the profile on show: a new CALC clears them.
TEST_F(PatternWindows, ANewCalcClearsTheReadOuts) {
    chooseCuKa();
    click(main1().Command7);
    clickAt(*xd().Picture1, 28.44, 0.5);
    ASSERT_EQ(xd().Label7->caption().substr(0, 5), "I(%)=");
    ASSERT_NE(xd().Label5->caption(), "");
    retype(*xd().Text3, "0.5");
    click(xd().Command1);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(xd().Label5->caption(), "");
    EXPECT_EQ(xd().Label6->caption(), "");
    EXPECT_EQ(xd().Label7->caption(), "");
    // A click on the new profile reads it again.
    clickAt(*xd().Picture1, 28.44, 0.5);
    EXPECT_EQ(xd().Label7->caption().substr(0, 5), "I(%)=");
}

}  // namespace
}  // namespace qx::test

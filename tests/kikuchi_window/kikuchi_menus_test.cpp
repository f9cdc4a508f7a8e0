// The Kikuchi window's load defaults, camera and voltage boxes, menus
// (save, pitches, image size, superpose), printing, crystal select and the
// two ways it is opened.

#include <QFile>
#include <QImage>

#include <array>
#include <cmath>
#include <map>

#include "app/MAIN_MENU.h"
#include "kikuchi_window_fixture.h"

namespace qx::test {
namespace {

// Pixels of the picture that are neither white nor background: grey or yellow tones.
struct BandTones {
    // Counts of sampled pixels in each tone; a pixel in neither tone is counted in neither.
    int grey = 0, yellow = 0;
};
// Samples every third pixel in x and y, so a count is about a ninth of that tone's pixels. White
// is skipped. Blue 0 with red equal to green and at least 127 counts as yellow. Three equal
// channels count as grey, so black counts as grey too.
BandTones bandTones(const QImage& shown) {
    BandTones t;
    for (int y = 0; y < shown.height(); y += 3)
        for (int x = 0; x < shown.width(); x += 3) {
            const QColor c = shown.pixelColor(x, y);
            if (c == Qt::white) continue;
            if (c.blue() == 0 && c.red() == c.green() && c.red() >= 127)
                ++t.yellow;
            else if (c.red() == c.green() && c.green() == c.blue())
                ++t.grey;
        }
    return t;
}

// The shift is set before showing to check that showing copies the camera values into the boxes: "
// 1.5", with the leading blank of its number format.
TEST_F(KikuchiWindowTest, AFreshWindowStartsWithThe20kVWavelengthAndTheCameraValues) {
    wb->camera.XShiftDeg = 1.5;
    // No wavelength is set yet, so showing the window stores the 20 kV one, about 0.085885.
    EXPECT_EQ(wb->model.Rambda, Real(0));
    kp().show();
    EXPECT_NEAR(wb->model.Rambda, 0.085885, 2e-5);
    EXPECT_EQ(kp().Text1->text(), " 37");
    EXPECT_EQ(kp().Text14->text(), " 1.5");
    EXPECT_EQ(kp().Text15->text(), " 0");
    EXPECT_EQ(kp().rotPitch(), Real(5));
    EXPECT_EQ(kp().shiftPitch(), Real(3.7));
    EXPECT_EQ(kp().zoomRatio(), Real(1.4142));
    EXPECT_TRUE(kp().Option1->value());
    EXPECT_TRUE(kp().Text3->text().empty());
    EXPECT_EQ(kp().Fnameofimage, "");

    // A wavelength already set stays.
    wb = std::make_unique<Workbench>(docs.root(), dialogs);
    // A fresh workbench gives a fresh window, so the load runs again, this time with a wavelength
    // already set.
    wb->model.Rambda = 0.025;
    kp().show();
    EXPECT_EQ(wb->model.Rambda, Real(0.025));
}

// The shift typed first decides the clamp: with a shift of 10, an angle of 80 is stored and shown
// as 75.
TEST_F(KikuchiWindowTest, TheAngleBoxClampsAgainstTheShiftTypedBeforeIt) {
    kp().show();
    retype(*kp().Text14, "10");
    EXPECT_EQ(wb->camera.XShiftDeg, Real(10));
    retype(*kp().Text1, "80");
    EXPECT_EQ(kp().Text1->text(), " 75");
    EXPECT_EQ(wb->camera.AcqAngle, Real(75));
}

// all is the row count with every band drawn; each redraw by Command8 rebuilds the list from the
// current Nrefdraw.
TEST_F(KikuchiWindowTest, NumberOfBandsLimitsTheDrawingAndZeroMeansAll) {
    showSiAt("0", "0", "1");
    const int all = kp().List1->listCount();
    retype(*kp().Text19, "5");
    EXPECT_EQ(wb->model.Nrefdraw, 5);
    click(*kp().Command8);
    // The five strongest rows are {1 1 1} planes: the family is drawn whole.
    EXPECT_EQ(kp().List1->listCount(), 8);
    for (const std::string& row : rows()) {
        const BandRow r = parseBandRow(row);
        EXPECT_TRUE(std::abs(r.h) == 1 && std::abs(r.k) == 1 && std::abs(r.l) == 1) << row;
    }
    // Zero stores the full count Nref, so the list comes back to all rows.
    retype(*kp().Text19, "0");
    EXPECT_EQ(wb->model.Nrefdraw, wb->model.Nref);
    click(*kp().Command8);
    EXPECT_EQ(kp().List1->listCount(), all);
}

// Si seen along [0 0 1] is four-fold: whatever the band count, every drawn
// band's quarter-turn image (-k h l) is drawn too, in the same grey.
TEST_F(KikuchiWindowTest, TheBandCountKeepsFamiliesWholeAndTheyGradeAlike) {
    // For each count, the rows are mapped from indices to grey level. Each band's (-k h l) must be
    // in the map with the same grey, since a quarter turn about [0 0 1] maps the pattern onto
    // itself.
    showSiAt("0", "0", "1");
    for (const char* count : {"0", "60", "5", "23", "41"}) {
        retype(*kp().Text19, count);
        click(*kp().Command8);
        std::map<std::array<int, 3>, int> grey;
        for (const std::string& row : rows()) {
            const BandRow r = parseBandRow(row);
            grey[{r.h, r.k, r.l}] = r.grey;
        }
        ASSERT_FALSE(grey.empty()) << count;
        for (const auto& [hkl, g] : grey) {
            const auto image = grey.find({-hkl[1], hkl[0], hkl[2]});
            ASSERT_NE(image, grey.end()) << count << " bands: (" << hkl[0] << " " << hkl[1] << " " << hkl[2]
                                         << ") is drawn without its quarter-turn image";
            EXPECT_EQ(image->second, g) << count << " bands: (" << hkl[0] << " " << hkl[1] << " " << hkl[2] << ")";
        }
    }
}

TEST_F(KikuchiWindowTest, TheVoltageBoxMirrorsOnLeavingIt) {
    loadCrystal("Si");
    kp().show();
    retype(*kp().Text21, "200");
    // The focus is moved away, which is when the box's value is taken and mirrored to the other
    // windows.
    kp().Text1->setFocus();
    EXPECT_EQ(wb->model.Acvol, Real(200));
    // The list's values for 200 kV, so a voltage means one wavelength everywhere.
    EXPECT_EQ(wb->model.Rambda, Real(0.0251));
    EXPECT_EQ(wb->model.MMo, Real(1.388));
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "200");
    EXPECT_EQ(wb->Main1().Combo1->text(), "200");
    EXPECT_TRUE(wb->Main1().Option2->value());
    // A text without a number stores 0 and changes nothing else.
    const Real rambda = wb->model.Rambda;
    // A text with no leading number must store 0 and leave the wavelength and the other windows'
    // boxes as they were.
    retype(*kp().Text21, "CuKa");
    kp().Text1->setFocus();
    EXPECT_EQ(wb->model.Acvol, Real(0));
    EXPECT_EQ(wb->model.Rambda, rambda);
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "200");
}

// Opened from the main menu, before the crystal window: that window's load
// (20 kV) must not replace the voltage the user typed, nor leave a
// wavelength that belongs to neither.
TEST_F(KikuchiWindowTest, AVoltageTypedBeforeTheCrystalWindowIsLoadedIsTheOneThatCounts) {
    kp().show();
    // The crystal window must not be loaded yet, so that the order named in the heading is the one
    // the test covers.
    ASSERT_FALSE(wb->Main1().isLoaded());
    retype(*kp().Text21, "200");
    kp().Text1->setFocus();
    EXPECT_EQ(wb->model.Acvol, Real(200));
    EXPECT_EQ(wb->model.Rambda, Real(0.0251));
    EXPECT_EQ(wb->model.MMo, Real(1.388));
    EXPECT_EQ(kp().Text21->text(), "200");
    EXPECT_EQ(wb->Main1().Combo1->text(), "200");
    // The main window shows the same wavelength as the model, in its own format: a leading blank
    // and no leading zero.
    EXPECT_EQ(wb->Main1().Text16->text(), " .0251");
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "200");
}

TEST_F(KikuchiWindowTest, AVoltageOfZeroOnlyStoresItAndLoadsNoOtherWindow) {
    // The voltage starts at 30 so that each stored value shows as a change; leadingNumber gives 0,
    // -5 and 0 for the three texts.
    wb->model.Acvol = 30;
    kp().show();
    for (const char* text : {"0", "-5", "CuKa"}) {
        retype(*kp().Text21, text);
        kp().Text1->setFocus();
        EXPECT_EQ(wb->model.Acvol, Real(leadingNumber(text))) << text;
    }
    // None of the three values loads the analysis or the crystal window.
    EXPECT_FALSE(wb->PATTERN3().isLoaded());
    EXPECT_FALSE(wb->Main1().isLoaded());
}

TEST_F(KikuchiWindowTest, PitchPromptsShowTheCurrentValueAndTakeANonEmptyAnswer) {
    kp().show();
    struct Case {
        ui::Ctl<ui::Menu>& item;
        std::string answer;
        std::string prompt, title;
    };
    // Each prompt shows in brackets the value left by the case before. The empty answer keeps 2,
    // "x" stores 0 (which the next prompt shows as "[ 0]"), and -3 is then taken as it is.
    const Case cases[] = {
        {kp().Rpitch, "2", "[ 5] Input Rotation Angle Minimum (deg.)", "Rotation Angle Pitch"},
        {kp().Spitch, "1.5", "[ 3.7] Input Shift Angle  (deg.)", "Shift Angle Pitch"},
        {kp().Zpitch, "2", "[ 1.4142] Input Zoom increment (ratio)", "Zoom increment"},
        {kp().Rpitch, "", "[ 2] Input Rotation Angle Minimum (deg.)", "Rotation Angle Pitch"},  // cancel keeps 2
        {kp().Rpitch, "x", "[ 2] Input Rotation Angle Minimum (deg.)", "Rotation Angle Pitch"},  // no number: 0
        {kp().Rpitch, "-3", "[ 0] Input Rotation Angle Minimum (deg.)", "Rotation Angle Pitch"},
    };
    for (const Case& c : cases) {
        dialogs.inputs.push_back(c.answer);
        c.item->click();
        EXPECT_EQ(dialogs.inputPrompts.back(), c.prompt);
        EXPECT_EQ(dialogs.inputTitles.back(), c.title);
    }
    // No message is expected, so a negative rotation pitch is accepted without complaint.
    EXPECT_EQ(kp().rotPitch(), Real(-3));
    EXPECT_EQ(kp().shiftPitch(), Real(1.5));
    EXPECT_EQ(kp().zoomRatio(), Real(2));
    EXPECT_TRUE(dialogs.messages.empty());

    // A zoom ratio of 0 would divide by 0: refused, the ratio stays.
    dialogs.inputs.push_back("0");
    // Exactly one message is shown for the refused 0.
    kp().Zpitch->click();
    EXPECT_EQ(kp().zoomRatio(), Real(2));
    EXPECT_EQ(dialogs.messages.size(), 1u);
}

TEST_F(KikuchiWindowTest, ThePitchesDriveTheArrowsAndRotation) {
    showSiAt("0", "0", "1");
    // A rotation pitch of 1 degree is set through the prompt; Command7 then turns Rangle by one
    // pitch, converted to radians with kDeg.
    dialogs.inputs.push_back("1");
    kp().Rpitch->click();
    const Real r0 = view().Rangle;
    click(*kp().Command7);
    EXPECT_NEAR(view().Rangle, r0 + 1 * kDeg, 1e-6);
}

TEST_F(KikuchiWindowTest, ImageSizeResizesThePictureAndRedraws) {
    showSiAt("0", "0", "1");
    dialogs.inputs.push_back("6000");
    kp().Imagesize->click();
    // The prompt shows the current size, 7740, before the answer 6000 is taken.
    EXPECT_EQ(dialogs.inputPrompts.back(), "[ 7740] Input size of image");
    EXPECT_EQ(dialogs.inputTitles.back(), "Image size");
    EXPECT_EQ(kp().Picture1->width(), 6000);
    EXPECT_EQ(kp().Picture1->height(), 6000);
    // The picture's logical width and height follow the answer, while its pixel width stays at 400
    // less 4.
    EXPECT_EQ(kp().Picture1->pixelWidth(), 400 - 4);
    // The redraw filled the new picture: a band passes the centre line.
    int dark = 0;
    // Counts the non-white pixels along the middle row of the shown image.
    for (int x = 0; x < kp().Picture1->pixelWidth(); ++x)
        dark += kp().Picture1->shownImage().pixelColor(x, kp().Picture1->pixelHeight() / 2) != Qt::white;
    EXPECT_GT(dark, 3);

    // Empty, 0, beyond 16 bits and negative sizes change nothing; the last two say why.
    for (const char* answer : {"", "0", "70000", "-100"}) {
        dialogs.inputs.push_back(answer);
        kp().Imagesize->click();
        EXPECT_EQ(kp().Picture1->width(), 6000) << answer;
    }
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST_F(KikuchiWindowTest, PatternSaveAppendsBmpAlwaysAndACancelWritesNothing) {
    showSiAt("0", "0", "1");
    // The chosen name already ends in .bmp, yet the file is written as pattern.bmp.bmp, and no
    // file appears under the chosen name.
    const std::string name = docs.path("pattern.bmp");
    dialogs.files.push_back(name);
    kp().ISAVE->click();
    EXPECT_FALSE(QFile::exists(QString::fromStdString(name)));
    QImage saved(QString::fromStdString(name + ".bmp"), "BMP");
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.width(), kp().Picture1->pixelWidth());
    EXPECT_EQ(saved.height(), kp().Picture1->pixelHeight());
    // The saved file has the shown picture's pixel size, 512 square, and its top-left pixel
    // matches.
    EXPECT_EQ(saved.width(), 512);
    EXPECT_EQ(saved.pixelColor(0, 0).rgb(), kp().Picture1->shownImage().pixelColor(0, 0).rgb());

    // Cancelled: an empty name would otherwise become ".bmp" in the working folder.
    QFile::remove(".bmp");
    // The second save has no name queued and counts as cancelled; the file dialog must still be
    // asked exactly once.
    const std::size_t asked = dialogs.fileRequests.size();
    kp().ISAVE->click();
    EXPECT_EQ(dialogs.fileRequests.size(), asked + 1);
    EXPECT_FALSE(QFile::exists(".bmp"));
    QFile::remove(".bmp");
    // Neither a stray .bmp nor a second extension on the earlier name may be written.
    EXPECT_FALSE(QFile::exists(QString::fromStdString(docs.path("pattern.bmp.bmp.bmp"))));
}

TEST_F(KikuchiWindowTest, SuperposeLaysTheAnalysisPictureUnderYellowBandsAndClearTakesItAway) {
    showSiAt("0", "0", "1");
    // ImageLoad marks the superpose with Fnameofimage "ON" and loads the analysis window hidden,
    // with its picture at 512 by 512.
    kp().ImageLoad->click();
    EXPECT_EQ(kp().Fnameofimage, "ON");
    EXPECT_TRUE(wb->PATTERN3().isLoaded());
    EXPECT_FALSE(wb->PATTERN3().isVisible());
    EXPECT_EQ(wb->PATTERN3().Picture1->pixelWidth(), 512);
    EXPECT_EQ(wb->PATTERN3().Picture1->pixelHeight(), 512);
    EXPECT_TRUE(kp().Picture1->hasPicture());
    // Every band is drawn in a yellow tone: no pixel of the picture is grey.
    BandTones tones = bandTones(kp().Picture1->shownImage());
    EXPECT_GT(tones.yellow, 50);
    EXPECT_EQ(tones.grey, 0);

    // Clearing resets the name and removes the background picture, and the bands are drawn in grey
    // again.
    kp().ImageClear->click();
    EXPECT_EQ(kp().Fnameofimage, "");
    EXPECT_FALSE(kp().Picture1->hasPicture());
    tones = bandTones(kp().Picture1->shownImage());
    EXPECT_EQ(tones.yellow, 0);
    EXPECT_GT(tones.grey, 50);
}

TEST_F(KikuchiWindowTest, CopyAsksForThePrinterAndPrintsTheWindowEvenWhenCancelled) {
    kp().show();
    // Command5 asks for printer setup once and prints one image of the window's size, even when
    // the setup is cancelled.
    click(*kp().Command5);
    EXPECT_EQ(dialogs.printSetupCount, 1);
    ASSERT_EQ(dialogs.images.size(), 1u);
    EXPECT_EQ(dialogs.images[0].size(), kp().image().size());
}

TEST_F(KikuchiWindowTest, CrystalSelectLoadsAnotherCrystalWithoutRedrawing) {
    showSiAt("0", "0", "1");
    // The row count is kept to show that the list is not rebuilt after the new crystal loads.
    const int rows = kp().List1->listCount();
    // The file dialog returns the Cu data file; the caption and label take the crystal's name, and
    // the lattice constant becomes about 3.615.
    dialogs.files.push_back(docs.path("QuolixDATA/Cu"));
    click(*kp().Command16);
    EXPECT_EQ(kp().caption(), "Cu - Kikuchi Pattern");
    EXPECT_EQ(kp().Label18->caption(), "Cu");
    EXPECT_NEAR(wb->model.At, 3.615, 0.01);
    EXPECT_EQ(kp().List1->listCount(), rows);
}

TEST_F(KikuchiWindowTest, KpCalcOpensTheWindowWithACentredCamera) {
    // The shifts, the ratio, a checked Check2 and Option2 are set first, so that the reset done by
    // Command10 can be seen.
    wb->camera.XShiftDeg = 2;
    wb->camera.YShiftDeg = -1;
    wb->camera.XYRatio = 0.75;
    loadCrystal("Si");
    kp().Check2->setValue(1);
    kp().Option2->setValue(true);
    click(*wb->Main1().Command10);
    EXPECT_TRUE(kp().isVisible());
    EXPECT_EQ(kp().Check2->value(), 0);
    EXPECT_TRUE(kp().Option1->value());
    // Opening through Command10 centres the camera: both shifts become 0, the ratio 1, the boxes
    // "0" without a leading blank, and the acquisition angle 37.
    EXPECT_EQ(wb->camera.XShiftDeg, Real(0));
    EXPECT_EQ(wb->camera.YShiftDeg, Real(0));
    EXPECT_EQ(wb->camera.XYRatio, Real(1));
    EXPECT_EQ(kp().Text14->text(), "0");
    EXPECT_EQ(kp().Text15->text(), "0");
    EXPECT_EQ(wb->camera.AcqAngle, Real(37));
}

}  // namespace
}  // namespace qx::test

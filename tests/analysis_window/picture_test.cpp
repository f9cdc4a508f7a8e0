// The picture of the analysis window: marking lines with the mouse in the
// three- and six-line modes, the image LOAD, SAVE and CLEAR, and the
// CORRECTOR with correction files written by the corrector's own code.

#include <QFontMetrics>
#include <QImage>

#include <filesystem>

#include "corrector/corrector_files.h"
#include "crystal/number_text.h"
#include "tests/support/bitmap_files.h"
#include "tests/support/failing_disk.h"
#include "tests/analysis_window/analysis_window_fixture.h"

namespace qx::test {
namespace {

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

// A 512 x 512 image whose pixel (x, row from the bottom) has a colour of its own.
QImage numberedImage() {
    QImage img(512, 512, QImage::Format_RGB32);
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) img.setPixel(x, y, qRgb(x % 256, (511 - y) % 256, (x / 256) * 100 + ((511 - y) / 256) * 50));
    return img;
}
Color colourOf(QRgb c) { return rgb(qRed(c), qGreen(c), qBlue(c)); }

TEST_F(AnalysisWindowTest, ThreeDragsMakeColouredLinesAndAFourthPressMovesTheNearestEnd) {
    an().show();
    drag(50, 60, 450, 70);
    drag(100, 400, 120, 50);
    drag(300, 450, 480, 200);
    const LineTable& t = an().lines;
    const Real ends[3][4] = {{50, 60, 450, 70}, {100, 400, 120, 50}, {300, 450, 480, 200}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(int(t.LineDone[i]), 1);
        EXPECT_EQ(t.Px[0][i], ends[i][0]);
        EXPECT_EQ(t.Py[0][i], ends[i][1]);
        EXPECT_EQ(t.Px[1][i], ends[i][2]);
        EXPECT_EQ(t.Py[1][i], ends[i][3]);
    }
    // Each line in its colour at its middle.
    EXPECT_EQ(an().Picture1->point(250, 65), kRed);
    EXPECT_EQ(an().Picture1->point(110, 225), kGreen);
    EXPECT_EQ(an().Picture1->point(390, 325), kBlue);

    // End 2B at (120, 50) is the nearest to (125, 55): it follows the drag.
    QWidget* w = an().Picture1->widget();
    QTest::mousePress(w, Qt::LeftButton, {}, widgetPoint(125, 55));
    EXPECT_EQ(int(t.DragLine), 1);
    EXPECT_EQ(int(t.DragEnd), 1);
    QTest::mouseMove(w, widgetPoint(200, 30));
    QTest::mouseRelease(w, Qt::LeftButton, {}, widgetPoint(200, 30));
    EXPECT_EQ(t.Px[1][1], Real(200));
    EXPECT_EQ(t.Py[1][1], Real(30));
    EXPECT_EQ(t.Px[0][1], Real(100));  // the other ends stay
    EXPECT_EQ(t.Px[1][0], Real(450));
    // The picture shows the moved line, no longer the old one.
    EXPECT_EQ(an().Picture1->point(150, 215), kGreen);
    EXPECT_NE(an().Picture1->point(110, 225), kGreen);

    // Clear forgets the lines; Redraw then draws nothing.
    click(*an().Command2);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(int(t.LineDone[i]), 0);
    click(*an().Command3);
    EXPECT_EQ(an().Picture1->point(250, 65), kWhite);
}

// A centre click clears the picture; Redraw brings the finished lines back
// over it, and Grid lays green lines every 64 pixels.
TEST_F(AnalysisWindowTest, RedrawAndGridDrawOverThePicture) {
    an().show();
    drag(50, 60, 450, 70);
    drag(100, 400, 120, 50);
    an().CenterPosition->click();
    pressPicture(255, 255);
    an().CenterPosition->click();
    EXPECT_EQ(an().Picture1->point(250, 65), kWhite);
    click(*an().Command3);
    EXPECT_EQ(an().Picture1->point(250, 65), kRed);
    EXPECT_EQ(an().Picture1->point(110, 225), kGreen);
    EXPECT_EQ(an().Picture1->point(255, 250), kRed);  // the cross stays: nothing is cleared

    click(*an().Command6);
    for (int x = 0; x <= 448; x += 64) {
        EXPECT_EQ(an().Picture1->point(x, 300), kGreen) << x;
        EXPECT_EQ(an().Picture1->point(300, x), kGreen) << x;
    }
    EXPECT_EQ(an().Picture1->point(32, 300), kWhite);
}

TEST_F(AnalysisWindowTest, TheBandWidthBoxSwitchesToSixLinesAndClearsTheOldOnes) {
    an().show();
    drag(50, 60, 450, 70);
    EXPECT_FALSE(an().Text17->visible());
    click(*an().Check2);
    EXPECT_TRUE(an().Text17->visible());
    EXPECT_TRUE(an().Label16->visible());
    EXPECT_EQ(an().Text17->text(), "25");
    const LineTable& t = an().lines;
    EXPECT_EQ(int(t.NLine), 5);
    EXPECT_EQ(int(t.LineDone[0]), 0);
    EXPECT_EQ(an().Picture1->point(250, 65), kWhite);
    // Both edges of band 1 are red, of band 2 green, of band 3 blue.
    const Color colours[6] = {kRed, kRed, kGreen, kGreen, kBlue, kBlue};
    for (int i = 0; i < 6; ++i) {
        const double y = 40 + 80 * i;
        drag(100, y, 400, y);
        EXPECT_EQ(an().Picture1->point(250, y), colours[i]) << "line " << i;
    }
    EXPECT_EQ(t.PointLabel[0][1], "1C");
    EXPECT_EQ(t.PointLabel[1][5], "3D");
    // And back to three lines.
    click(*an().Check2);
    EXPECT_FALSE(an().Text17->visible());
    EXPECT_EQ(int(t.NLine), 2);
    EXPECT_EQ(t.LineColor[1], kGreen);
}

// The longest captions the window writes: the band-width label and the
// band captions of a six-line run, with their widths and angles.
TEST_F(AnalysisWindowTest, TheBandCaptionsAndTheWidthLabelAreShownWhole) {
    loadCrystal("Si");
    an().show();
    retype(*an().Text5, "20");
    an().Text1->setFocus();
    click(*an().Check2);
    drag(100, 300, 400, 320);
    drag(100, 330, 400, 350);
    drag(200, 50, 220, 450);
    drag(240, 50, 260, 450);
    drag(50, 50, 450, 400);
    drag(80, 50, 450, 370);
    click(*an().Command1);
    expectNoMessages();

    auto fits = [](const ui::Label& label) {
        const QWidget* w = label.widget();
        const int needed = QFontMetrics(w->font()).horizontalAdvance(QString::fromStdString(label.caption()));
        EXPECT_LE(needed, w->contentsRect().width()) << label.caption();
        EXPECT_LE(w->geometry().right(), w->parentWidget()->width()) << label.caption();
    };
    fits(*an().Label16);
    for (int k = 0; k < 3; ++k) {
        ASSERT_NE(an().Label1[k].caption().find("Width="), std::string::npos);
        ASSERT_NE(an().Label1[k].caption().find("  Angle="), std::string::npos);
        fits(an().Label1[k]);
    }
}

TEST_F(AnalysisWindowTest, ImageLoadSaveAndClear) {
    an().show();
    const std::string path = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(path), "BMP"));
    dialogs.files.push_back(path);
    an().ImageLoad->click();
    expectNoMessages();
    EXPECT_EQ(dialogs.fileRequests.back().filter, "bmp|*.bmp|");
    EXPECT_EQ(an().caption(), "pattern.bmp");
    // Picture units have row 0 at the bottom.
    EXPECT_EQ(an().Picture1->point(10, 20), rgb(10, 20, 0));
    EXPECT_EQ(an().Picture1->point(300, 400), rgb(300 % 256, 400 % 256, 150));

    // Lines drawn over the image are not part of it: SAVE writes the image alone,
    // under exactly the name given.
    drag(50, 60, 450, 70);
    const std::string saved = docs.path("copy");
    dialogs.files.push_back(saved);
    an().ImageSAve->click();
    ASSERT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(saved + ".bmp"));
    QImage back(QString::fromStdString(saved), "BMP");
    ASSERT_EQ(back.size(), QSize(512, 512));
    EXPECT_EQ(colourOf(back.pixel(250, 511 - 65)), rgb(250, 65, 0));

    an().Imageclear->click();
    EXPECT_EQ(an().caption(), "");
    EXPECT_EQ(an().ImageFile, "");
    EXPECT_FALSE(an().Picture1->hasPicture());
}

// An image of another size, a file that is no image, a bitmap cut short, a
// compressed bitmap and one whose pixels overlap its colour masks are refused
// with a message; the picture, caption and solution list stay.
TEST_F(AnalysisWindowTest, ImagesThatAreNoPatternAreRefusedAndThePictureStays) {
    an().show();
    const std::string good = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(good), "BMP"));
    dialogs.files.push_back(good);
    an().ImageLoad->click();
    an().List1->addItem("a line of an earlier run");
    const QImage before = an().Picture1->persistentImage();

    QImage small(300, 200, QImage::Format_RGB32);
    small.fill(Qt::black);
    const std::string wrongSize = docs.path("small.bmp");
    ASSERT_TRUE(small.save(QString::fromStdString(wrongSize), "BMP"));
    const std::string text = docs.write("notes.bmp", "not a bitmap at all\n");
    std::string bytes = docs.read("pattern.bmp");
    const std::string cut = docs.write("cut.bmp", bytes.substr(0, bytes.size() / 2));
    // Qt decodes these without an error but leaves pixels undefined.
    const std::string compressed = docs.write("rle.bmp", rle8Bitmap(512));
    const std::string compressedCut = docs.write("rle_cut.bmp", rle8Bitmap(300));
    const std::string masksInPixels = docs.write("masks.bmp", bitfields16Bitmap(54));

    for (const std::string& bad : {wrongSize, text, cut, compressed, compressedCut, masksInPixels}) {
        SCOPED_TRACE(bad);
        dialogs.messages.clear();
        dialogs.files.push_back(bad);
        an().ImageLoad->click();
        ASSERT_EQ(dialogs.messages.size(), 1u);
        EXPECT_NE(dialogs.messages[0].text.find(bad), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(an().Picture1->persistentImage(), before);
        EXPECT_EQ(an().caption(), "pattern.bmp");
        EXPECT_EQ(an().ImageFile, good);
        EXPECT_EQ(an().List1->listCount(), 1);
    }
    // A cancelled dialog changes nothing either.
    an().ImageLoad->click();
    EXPECT_EQ(an().ImageFile, good);
}

// Plain bitmaps of other depths are patterns too: 16 bits with colour masks
// after the header, and 8 bits with a colour table.
TEST_F(AnalysisWindowTest, UncompressedBitmapsWithMasksOrColourTablesLoad) {
    an().show();
    dialogs.files.push_back(docs.write("masks.bmp", bitfields16Bitmap(66)));
    an().ImageLoad->click();
    expectNoMessages();
    EXPECT_EQ(an().caption(), "masks.bmp");
    EXPECT_EQ(an().Picture1->point(17, 300), rgb(248, 0, 0));  // red at 5 bits

    QImage grey(512, 512, QImage::Format_Indexed8);
    grey.setColorCount(256);
    for (int i = 0; i < 256; ++i) grey.setColor(i, qRgb(i, i, i));
    for (int y = 0; y < 512; ++y)
        for (int x = 0; x < 512; ++x) grey.setPixel(x, y, static_cast<uint>(x % 256));
    const std::string indexed = docs.path("grey.bmp");
    ASSERT_TRUE(grey.save(QString::fromStdString(indexed), "BMP"));
    dialogs.files.push_back(indexed);
    an().ImageLoad->click();
    expectNoMessages();
    EXPECT_EQ(an().ImageFile, indexed);
    EXPECT_EQ(an().Picture1->point(300, 20), rgb(44, 44, 44));
}

// CORRECTOR with files written by the corrector: row 10 moved 3 pixels left,
// its last 4 pixels grey; the other rows as they were; SAVE keeps the correction.
TEST_F(AnalysisWindowTest, TheCorrectorsFileStraightensTheImage) {
    an().show();
    const std::string image = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(image), "BMP"));
    dialogs.files.push_back(image);
    an().ImageLoad->click();

    corrector::RowShifts shifts{};
    shifts[10] = 3;
    shifts[511] = 511;
    const std::string file = docs.path("Quolix/MyCorrection");
    corrector::writeCorrectionFile(file, shifts);
    dialogs.files.push_back(file);
    an().CorrectFile->click();
    EXPECT_EQ(an().CorrFile, file);
    click(*an().Command4);
    expectNoMessages();

    ui::PictureBox& p = *an().Picture1;
    const Color grey = rgb(128, 128, 128);
    for (int x = 0; x <= 507; ++x) ASSERT_EQ(p.point(x, 10), rgb((x + 3) % 256, 10, (x + 3) / 256 * 100)) << x;
    for (int x = 508; x <= 511; ++x) EXPECT_EQ(p.point(x, 10), grey) << x;
    EXPECT_EQ(p.point(0, 511), grey);  // a shift of 511 leaves the row grey
    EXPECT_EQ(p.point(5, 9), rgb(5, 9, 0));
    EXPECT_EQ(p.point(508, 11), rgb(508 % 256, 11, 100));
    EXPECT_EQ(an().ProgressBar2->max(), 511);

    // The marks are cleared over the correction, which stays and is saved.
    drag(50, 60, 450, 70);
    click(*an().Command2);
    EXPECT_EQ(p.point(509, 10), grey);
    const std::string saved = docs.path("corrected.bmp");
    dialogs.files.push_back(saved);
    an().ImageSAve->click();
    QImage back(QString::fromStdString(saved), "BMP");
    EXPECT_EQ(colourOf(back.pixel(509, 511 - 10)), grey);
    EXPECT_EQ(colourOf(back.pixel(0, 511 - 10)), rgb(3, 10, 0));
}

TEST_F(AnalysisWindowTest, TheStandardCorrectionChangesNothingAndBadFilesChangeNothing) {
    an().show();
    EXPECT_EQ(an().CorrFile, kDefaultCorrectionFile);
    const std::string image = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(image), "BMP"));
    dialogs.files.push_back(image);
    an().ImageLoad->click();
    const QImage before = an().Picture1->shownImage();
    click(*an().Command4);  // the bundled Corrector_Standard: all shifts 0
    expectNoMessages();
    EXPECT_EQ(an().Picture1->shownImage(), before);

    std::string good;
    for (int k = 0; k < 512; ++k) good += std::to_string(k) + "," + std::to_string(k == 7 ? 2 : 0) + "\r\n";
    std::string badShift = good;
    badShift.replace(badShift.find("\r\n20,0") + 2, 4, "20,512");
    const struct {
        const char* name;
        std::string text;
    } bad[] = {{"short", good.substr(0, good.size() / 2)},
               {"shift past the row", badShift},
               {"negative", std::string(good).replace(good.find("7,2"), 3, "7,-2")},
               {"letters", std::string(good).replace(good.find("7,2"), 3, "7,x")},
               // Each line is the row of its own number, nothing more or less.
               {"item too many", std::string(good).replace(0, 3, "0,5,43")},
               {"line too many", good + "512,0\r\n"},
               {"plus sign", std::string(good).replace(good.find("7,2"), 3, "7,+2")},
               {"fraction", std::string(good).replace(good.find("7,2"), 3, "7,1.5")},
               {"rows out of order", std::string(good).replace(good.find("\r\n9,0"), 6, "\r\n10,0")}};
    for (const auto& b : bad) {
        SCOPED_TRACE(b.name);
        dialogs.messages.clear();
        an().CorrFile = docs.write(std::string("Quolix/bad-") + b.name, b.text);
        click(*an().Command4);
        EXPECT_EQ(dialogs.messages.size(), 1u);
        EXPECT_EQ(an().Picture1->shownImage(), before);
    }
    dialogs.messages.clear();
    an().CorrFile = docs.path("Quolix/missing");
    click(*an().Command4);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(an().Picture1->shownImage(), before);

    // A byte order mark, as some editors write, is no part of the first row.
    dialogs.messages.clear();
    an().CorrFile = docs.write("Quolix/with-mark", "\xEF\xBB\xBF" + good);
    click(*an().Command4);
    expectNoMessages();
    EXPECT_EQ(an().Picture1->point(0, 7), rgb(2, 7, 0));
    EXPECT_EQ(an().Picture1->point(0, 8), rgb(0, 8, 0));
}

// "Correct File" proposes the correction folder and the correction file in
// use, never the image just read, and refuses the image as a correction file.
TEST_F(AnalysisWindowTest, TheCorrectionFileDialogNeverTakesTheImage) {
    an().show();
    const std::string image = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(image), "BMP"));
    dialogs.files.push_back(image);
    an().ImageLoad->click();

    dialogs.files.push_back(image);
    an().CorrectFile->click();
    const ui::FileRequest& asked = dialogs.fileRequests.back();
    EXPECT_EQ(asked.initDir, docs.path("Quolix"));
    EXPECT_EQ(asked.fileName, docs.path("Quolix/Corrector_Standard"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(image + " is the pattern image, not a correction file"), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(an().CorrFile, kDefaultCorrectionFile);

    // Once a correction file is chosen, SAVE still proposes the image.
    const std::string corr = docs.write("Quolix/Corrector_Mine", "");
    dialogs.files.push_back(corr);
    an().CorrectFile->click();
    ASSERT_EQ(an().CorrFile, corr);
    an().ImageSAve->click();  // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().fileName, image);
}

// SAVE on a disk that fails part way keeps the file it would replace and the
// remembered image name.
TEST_F(AnalysisWindowTest, AFailedImageSaveKeepsTheOldFileAndTheImageName) {
    an().show();
    const std::string image = docs.path("pattern.bmp");
    ASSERT_TRUE(numberedImage().save(QString::fromStdString(image), "BMP"));
    dialogs.files.push_back(image);
    an().ImageLoad->click();
    const std::string old = docs.write("corrected.bmp", "an older picture");
    dialogs.files.push_back(old);
    dialogs.replaceAnswers.push_back(true);
    {
        const FileSizeLimit limit(4096);
        an().ImageSAve->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("The old file was left as it was."), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(docs.read("corrected.bmp"), "an older picture");
    EXPECT_EQ(an().ImageFile, image);
    for (const std::string& name : filesIn(docs.root()))
        EXPECT_EQ(name.rfind(".corrected.bmp", 0), std::string::npos) << "a temporary file stayed: " << name;
}

}  // namespace
}  // namespace qx::test

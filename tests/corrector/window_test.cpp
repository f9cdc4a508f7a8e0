#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMainWindow>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "crystal/row_straightening.h"
#include "platform/colors.h"
#include "crystal/record_file.h"
#include "tests/corrector/window_fixture.h"
#include "tests/support/bitmap_files.h"
#include "tests/support/failing_disk.h"

namespace qx::corrector::test {
namespace {

constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

std::vector<std::string> fileLines(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    const std::string text = ss.str();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find("\r\n", start);
        if (end == std::string::npos) {
            lines.push_back(text.substr(start) + "<no CR LF>");
            break;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    return lines;
}

// Largest distance of a row's dark centre from the median centre: 0 or 1
// for a vertical line drawn on whole pixels.
double spreadFromMedian(const QImage& img) {
    std::vector<double> c;
    for (int y = 0; y < 512; ++y) c.push_back(darkCentre(img, y));
    std::vector<double> sorted = c;
    std::sort(sorted.begin(), sorted.end());
    const double median = sorted[sorted.size() / 2];
    double worst = 0;
    for (double v : c) worst = std::max(worst, v < 0 ? 1e9 : std::fabs(v - median));
    return worst;
}

TEST_F(CorrectorWindow, StartState) {
    EXPECT_EQ(w.caption(), "EBSP correction ");
    EXPECT_EQ(w.Text1->text(), " 4");
    EXPECT_EQ(w.FitOrder, 4);
    EXPECT_EQ(w.NData, 8);
    EXPECT_TRUE(w.Option3->value());
    EXPECT_FALSE(w.Option1->value());
    EXPECT_EQ(w.Label2->caption(), "Line2 - Line1 = ");
    EXPECT_EQ(w.Label3->caption(), "Ver 2.1 (03/07/19)");
    EXPECT_EQ(w.Command1->caption(), "CALCULATE(LSM)");
    EXPECT_EQ(w.Frame1->caption(), "width measure ");
    EXPECT_EQ(w.Picture1->pixelWidth(), 512);
    EXPECT_EQ(w.Picture1->pixelHeight(), 512);
    EXPECT_EQ(w.List1->listCount(), 0);
    // Markers: the red line A-B on x = 256 and the green chain on x = 300.
    EXPECT_EQ(pixelAt(256, 250), kRed);
    EXPECT_EQ(pixelAt(300, 250), kGreen);
    EXPECT_EQ(pixelAt(150, 250), kWhite);
}

TEST_F(CorrectorWindow, CalculateAtOnceFitsTheConstant44) {
    w.Command1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_NEAR(w.Coef[1], 44.0, 1e-3);
    for (int j = 2; j <= 5; ++j) EXPECT_NEAR(w.Coef[j], 0.0, 1e-3) << j;
    for (int i = 1; i <= 8; ++i) EXPECT_EQ(w.FitDev[i], 44.0);
    ASSERT_EQ(w.List1->listCount(), 512);
    EXPECT_EQ(w.List1->list(0), " 0   0");
    EXPECT_EQ(w.List1->list(511), " 511   0");
    for (int y = 0; y < 512; ++y) EXPECT_EQ(w.RowShift[y], 0);
    // The blue curve runs down x = 300 and along row 0 from x = 256.
    EXPECT_EQ(pixelAt(300, 20), kBlue);
    EXPECT_EQ(pixelAt(280, 0), kBlue);
}

TEST_F(CorrectorWindow, OrderBoxTakesTheLeadingNumberHalfToEven) {
    struct Case { const char* text; int order; };
    for (const Case c : {Case{" 2", 2}, Case{"2.5", 2}, Case{"3.5x", 4}, Case{"abc", 0}, Case{"-1", -1}}) {
        w.Text1->setText(c.text);
        EXPECT_EQ(w.FitOrder, c.order) << c.text;
    }
    w.Text1->setText("-32768.5");
    EXPECT_EQ(w.FitOrder, -32768);
    w.Text1->setText("3");
    // An order a 16-bit integer cannot hold is named in a message and changes nothing.
    for (const char* text : {"32767.5", "40000", "-32769", "1E10"}) {
        dialogs.messages.clear();
        w.guarded([&] { w.Text1->setText(text); });
        ASSERT_EQ(dialogs.messages.size(), 1u) << text;
        EXPECT_NE(dialogs.messages[0].text.find(std::string("order ") + text), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_EQ(w.FitOrder, 3) << text;
    }
}

TEST_F(CorrectorWindow, DraggingMovesTheNearestMarker) {
    press(250, 498);  // nearest B
    EXPECT_EQ(w.DragIndex, 1);
    EXPECT_EQ(w.Dragging, 1);
    EXPECT_EQ(w.markers.PointX[1], 250.0);
    moveTo(200, 480);
    EXPECT_EQ(w.markers.PointX[1], 200.0);
    EXPECT_EQ(w.markers.PointY[1], 480.0);
    release(200, 480);
    EXPECT_EQ(w.Dragging, 0);
    moveTo(100, 100);  // no longer dragging
    EXPECT_EQ(w.markers.PointX[1], 200.0);
    // The red line A-B now leans towards B.
    EXPECT_EQ(pixelAt(256, 10), kRed);
    EXPECT_NE(pixelAt(256, 400), kRed);
}

TEST_F(CorrectorWindow, PointerBetweenTwoMarkersTakesTheLowerIndex) {
    // As far from A (256, 10) as from point 1 (300, 32); the picture reports
    // the pointer as 32-bit reals, so 278.00001 is still the tie.
    struct Case { double x, y; int marker; Real storedX; };
    for (const Case c : {Case{278, 21, 0, 278}, Case{278.00001, 21, 0, 278}, Case{278.0001, 21, 2, 278.0001}}) {
        w.markers = startMarkers();
        press(c.x, c.y);
        release(c.x, c.y);
        EXPECT_EQ(w.DragIndex, c.marker) << c.x;
        EXPECT_EQ(w.markers.PointX[c.marker], c.storedX) << c.x;
    }
}

TEST_F(CorrectorWindow, WidthMeasure) {
    w.Option1->setValue(true);
    press(100.4, 300);
    EXPECT_EQ(w.Line1X, 100);
    EXPECT_EQ(w.Label2->caption(), "Line2-Line1=-100");
    EXPECT_EQ(pixelAt(100, 200), kRed);
    EXPECT_EQ(pixelAt(0, 200), kGreen);
    EXPECT_NE(pixelAt(300, 250), kGreen);  // the markers went with the clear
    w.Option2->setValue(true);
    press(124.5, 10);  // half to even
    EXPECT_EQ(w.Line2X, 124);
    EXPECT_EQ(w.Label2->caption(), "Line2-Line1= 24");
    press(124.5000001, 10);  // 124.5 at 32 bits, still half to even
    EXPECT_EQ(w.Line2X, 124);
    EXPECT_EQ(w.markers.PointX[0], 256.0);  // markers untouched in this mode
}

TEST_F(CorrectorWindow, FailedFitShowsDetZeroOnceAndKeepsTheCoefficients) {
    w.Command1->click();
    const Coefficients before = w.Coef;
    for (int k = 2; k < kMarkerCount; ++k) drag(k, 300 + k, 200);  // every point on row 200
    w.Text1->setText("1");
    w.Command1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "DET=0");
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    EXPECT_EQ(dialogs.messages[0].icon, ui::MessageIcon::Exclamation);
    EXPECT_EQ(w.Coef, before);
    EXPECT_EQ(w.List1->listCount(), 512);  // the window goes on with the old fit
}

TEST_F(CorrectorWindow, AAndBOnOneRowAreRefusedWithAMessage) {
    drag(1, 300, 10);
    w.Command1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("same row"), std::string::npos);
    EXPECT_EQ(w.List1->listCount(), 0);
}

TEST_F(CorrectorWindow, OrderOutsideTheWorkingRangeIsRefused) {
    w.Command1->click();
    const Coefficients before = w.Coef;
    w.Text1->setText("9");
    w.Command1->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("order"), std::string::npos);
    EXPECT_EQ(w.Coef, before);
}

// A straight feature marked at the start positions (every point 44 pixels
// right of A-B) must need no shift at any order; order 7 cannot be fitted
// soundly on picture rows and is refused with the previous fit kept.
TEST_F(CorrectorWindow, OrdersUpToSixKeepAStraightFeatureAndSevenIsRefused) {
    load(saveImage(curvedLineImage([](int) { return 300.0; }), "straight.bmp"));
    auto typeOrder = [&](const char* text) {
        w.Text1->setFocus();
        w.Text1->edit()->selectAll();
        QTest::keyClicks(w.Text1->edit(), text);
        QTest::mouseClick(w.Command1->widget(), Qt::LeftButton);
    };
    for (const char* order : {"0", "4", "6"}) {
        typeOrder(order);
        ASSERT_TRUE(dialogs.messages.empty()) << order << ": " << dialogs.messages[0].text;
        for (int y = 0; y < 512; ++y) ASSERT_EQ(w.RowShift[y], 0) << "order " << order << ", row " << y;
    }
    const Coefficients before = w.Coef;
    typeOrder("7");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("from -1 to 6"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(w.Coef, before);
    for (int y = 0; y < 512; ++y) ASSERT_EQ(w.RowShift[y], 0) << "row " << y;
}

TEST_F(CorrectorWindow, OrderMinusOneGivesZeroShifts) {
    drag(5, 340, 224);
    w.Text1->setText("-1");
    w.Command1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    for (int y = 0; y < 512; ++y) EXPECT_EQ(w.RowShift[y], 0);
    EXPECT_EQ(pixelAt(256, 300), kBlue);  // the curve is the line A-B
}

// The main road: load a curved line, mark it, fit, correct, store.
class CurvedLine : public CorrectorWindow {
protected:
    static double centre(int y) { return 180.0 + 0.0005 * (y - 150.0) * (y - 150.0); }
    void markTheLine() {
        load(saveImage(curvedLineImage(centre), "curved.bmp"));
        ASSERT_TRUE(dialogs.messages.empty());
        // A at the line's lower end, B straight above it: the line should be vertical.
        drag(0, std::round(centre(10)), 10);
        drag(1, std::round(centre(10)), 500);
        for (int k = 1; k <= 8; ++k) {
            const double y = 64.0 * k - 32.0 + 3;
            drag(k + 1, std::round(centre(static_cast<int>(y))), y);
        }
    }
};

TEST_F(CurvedLine, LoadSetsPixelScaleAndKeepsTheImage) {
    load(saveImage(curvedLineImage(centre), "curved.bmp"));
    EXPECT_FALSE(w.Picture1->persistentDrawing());
    EXPECT_EQ(w.Picture1->scaleLeft(), 0);
    EXPECT_EQ(w.Picture1->scaleTop(), 511);
    EXPECT_EQ(w.Picture1->scaleRight(), 511);
    EXPECT_EQ(w.Picture1->scaleBottom(), 0);
    EXPECT_EQ(w.FilePath, docs.path("curved.bmp"));
    EXPECT_EQ(dialogs.fileRequests.back().filter, "bmp|*.bmp|");
    EXPECT_EQ(dialogs.fileRequests.back().kind, ui::FileDialogKind::Open);
    EXPECT_EQ(pixelAt(std::lround(centre(0)), 0), rgb(10, 10, 10));
    EXPECT_EQ(pixelAt(256, 250), kRed);  // markers over the image, not in it
    EXPECT_NE(w.Picture1->persistentImage().pixel(256, 511 - 250), QColor(255, 0, 0).rgb());
}

TEST_F(CurvedLine, CorrectStraightensTheLine) {
    markTheLine();
    w.Command1->click();
    EXPECT_TRUE(dialogs.messages.empty());
    // Row 0 (bottom) needs about 11 pixels, the top row about 65.
    EXPECT_NEAR(w.RowShift[0], 11, 1);
    EXPECT_NEAR(w.RowShift[511], 65, 1);
    EXPECT_EQ(*std::min_element(w.RowShift.begin(), w.RowShift.end()), 0);

    const QImage before = shown();
    double lo = 1e9, hi = -1e9;
    for (int y = 0; y < 512; ++y) {
        lo = std::min(lo, darkCentre(before, y));
        hi = std::max(hi, darkCentre(before, y));
    }
    EXPECT_GT(hi - lo, 50);  // the test image is really curved

    w.Command4->click();
    EXPECT_FALSE(w.Picture1->persistentDrawing());
    EXPECT_EQ(w.pointer(), ui::Pointer::Default);
    EXPECT_EQ(w.ProgressBar2->max(), 511);
    EXPECT_EQ(w.ProgressBar2->value(), 511);
    const QImage after = shown();
    EXPECT_LE(spreadFromMedian(after), 1.0);  // straight within a pixel
    EXPECT_NEAR(darkCentre(after, 256), 180.0, 1.5);
    // Each row's right end turned grey over shift + 1 pixels.
    const int s = w.RowShift[511];
    EXPECT_EQ(pixelAt(511 - s, 511), kCorrectionGrey);
    EXPECT_EQ(pixelAt(510 - s, 511), rgb(200, 200, 200));
}

TEST_F(CurvedLine, CorrectionFileHas512RowsBottomFirst) {
    markTheLine();
    w.Command1->click();
    const std::string path = docs.path("Corrector_Standard");
    dialogs.files.push_back(path);
    w.Command2->click();
    EXPECT_EQ(w.FilePath, path);
    EXPECT_EQ(dialogs.fileRequests.back().kind, ui::FileDialogKind::Save);
    EXPECT_EQ(dialogs.fileRequests.back().filter, "");
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(lines.size(), 512u);
    for (int y = 0; y < 512; ++y)
        EXPECT_EQ(lines[y], std::to_string(y) + "," + std::to_string(static_cast<int>(w.RowShift[y])));
    RecordReader r = RecordReader::open(path);
    for (int y = 0; y < 512; ++y) {
        EXPECT_EQ(r.readInt16(), y);
        EXPECT_GE(r.readInt16(), 0);
    }
    // Applying the file's shifts to the loaded image straightens it: the
    // rule the analysis window follows.
    QImage img = curvedLineImage(centre);
    RecordReader again = RecordReader::open(path);
    for (int y = 0; y < 512; ++y) {
        again.readInt16();
        const int s = again.readInt16();
        std::vector<Color> row(512);
        for (int x = 0; x < 512; ++x) row[x] = ui::fromRgb32(img.pixel(x, 511 - y));
        straightenRow(row, s);
        for (int x = 0; x < 512; ++x) img.setPixel(x, 511 - y, ui::toQColor(row[x]).rgb());
    }
    EXPECT_LE(spreadFromMedian(img), 1.0);
}

TEST_F(CorrectorWindow, CorrectionFileBeforeAnyFitHoldsZeroShifts) {
    const std::string path = docs.path("zero");
    dialogs.files.push_back(path);
    w.Command2->click();
    const std::vector<std::string> lines = fileLines(path);
    ASSERT_EQ(lines.size(), 512u);
    EXPECT_EQ(lines[0], "0,0");
    EXPECT_EQ(lines[511], "511,0");
}

TEST_F(CorrectorWindow, CancelledDialogsWriteNothing) {
    w.Command2->click();
    w.Command5->click();
    w.ImageSave->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 3u);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(std::filesystem::is_empty(docs.root()));
}

// Every save of the corrector asks before it replaces a file; "No" writes nothing.
TEST_F(CorrectorWindow, SavesAskBeforeReplacingAFile) {
    const std::string bmp = saveImage(curvedLineImage([](int) { return 200.0; }), "pattern.bmp");
    load(bmp);
    QFile f(QString::fromStdString(bmp));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray before = f.readAll();
    f.close();
    const auto bytes = [&] {
        QFile g(QString::fromStdString(bmp));
        EXPECT_TRUE(g.open(QIODevice::ReadOnly));
        return g.readAll();
    };
    struct Save { const char* what; ui::Ctl<ui::CommandButton>* button; ui::Ctl<ui::Menu>* menu; };
    for (const Save& s : {Save{"PARAMETER STORE", &w.Command2, nullptr}, Save{"profile", &w.Command5, nullptr},
                          Save{"Image SAVE", nullptr, &w.ImageSave}}) {
        dialogs.files.push_back(bmp);  // one Enter on the proposed name
        if (s.button) {
            (*s.button)->click();
        } else {
            (*s.menu)->click();
        }
        if (s.button == &w.Command2) {  // the correction folder proposed, not the loaded image
            EXPECT_EQ(dialogs.fileRequests.back().fileName, "");
            EXPECT_EQ(dialogs.fileRequests.back().initDir, docs.path("Quolix"));
        }
        ASSERT_EQ(dialogs.replaceQuestions.size(), 1u) << s.what;
        EXPECT_EQ(dialogs.replaceQuestions[0], bmp);
        EXPECT_EQ(bytes(), before) << s.what;
        dialogs.replaceQuestions.clear();
    }
    EXPECT_TRUE(dialogs.messages.empty());

    // "Yes" replaces an older correction file.
    const std::string older = docs.write("Quolix/Corrector_Old", "0,0\r\n");
    dialogs.files.push_back(older);
    dialogs.replaceAnswers.push_back(true);
    w.Command2->click();
    EXPECT_EQ(fileLines(older).size(), 512u);
    // A new name is written without a question.
    dialogs.replaceQuestions.clear();
    const std::string fresh = docs.path("Corrector_Standard");
    dialogs.files.push_back(fresh);
    w.Command2->click();
    EXPECT_TRUE(dialogs.replaceQuestions.empty());
    EXPECT_EQ(fileLines(fresh).size(), 512u);
}

TEST_F(CorrectorWindow, UnwritableCorrectionFileGivesAMessage) {
    const std::string path = docs.path("no_such_folder/Corrector_Standard");
    dialogs.files.push_back(path);
    w.Command2->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("Corrector_Standard"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_FALSE(std::filesystem::exists(path));
}

TEST_F(CorrectorWindow, CorrectWithZeroShiftLeavesRowsAlone) {
    const QImage img = curvedLineImage([](int y) { return 100.0 + y / 8.0; });
    load(saveImage(img, "slant.bmp"));
    w.RowShift[40] = Int16(1);
    w.Command4->click();
    const QImage after = w.Picture1->persistentImage();
    for (int y = 0; y < 512; ++y) {
        if (y == 40) continue;
        for (int x = 0; x < 512; ++x) ASSERT_EQ(after.pixel(x, 511 - y), img.pixel(x, 511 - y)) << x << "," << y;
    }
    EXPECT_EQ(after.pixel(510, 511 - 40), QColor(128, 128, 128).rgb());
    EXPECT_EQ(after.pixel(511, 511 - 40), QColor(128, 128, 128).rgb());
    EXPECT_EQ(after.pixel(509, 511 - 40), img.pixel(510, 511 - 40));
}

TEST_F(CorrectorWindow, VerticalAverageOnWhiteIsFlatAndSaveKeepsTheCurve) {
    w.Command3->click();
    for (int x = 1; x <= 510; ++x) EXPECT_EQ(w.ColumnProfile[x], w.ColumnProfile[1]);
    EXPECT_NEAR(w.ColumnProfile[1], 0.0, 0.05);
    EXPECT_EQ(pixelAt(100, 256), kRed);
    EXPECT_EQ(pixelAt(300, 250), kWhite);  // the markers went with the clear
    EXPECT_FALSE(w.Picture1->persistentDrawing());
    EXPECT_EQ(w.ProgressBar2->value(), 510);

    const std::string bmp = docs.path("profile_picture");
    dialogs.files.push_back(bmp);
    w.ImageSave->click();
    QImage saved(QString::fromStdString(bmp));
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(512, 512));
    int redPixels = 0;
    for (int x = 0; x < 512; ++x)
        for (int y = 0; y < 512; ++y) redPixels += saved.pixel(x, y) == QColor(255, 0, 0).rgb();
    EXPECT_GE(redPixels, 509);

    const Real flat = w.ColumnProfile[100];
    w.Command3->click();  // the red curve now counts as dark
    EXPECT_NEAR(w.ColumnProfile[100] - flat, 256.0, 1.0);

    const std::string profile = docs.path("profile.txt");
    dialogs.files.push_back(profile);
    w.Command5->click();
    const std::vector<std::string> lines = fileLines(profile);
    ASSERT_EQ(lines.size(), 510u);
    EXPECT_EQ(lines[0].substr(0, 2), "1,");
    EXPECT_EQ(lines[509].substr(0, 4), "510,");
    RecordReader r = RecordReader::open(profile);
    for (int x = 1; x <= 510; ++x) {
        EXPECT_EQ(r.readInt16(), x);
        EXPECT_FLOAT_EQ(r.readReal().raw(), w.ColumnProfile[x].raw());  // 7 digits in the file
    }
}

TEST_F(CorrectorWindow, ImageSaveWritesTheNameAsGiven) {
    const std::string path = docs.path("no_extension");
    dialogs.files.push_back(path);
    w.ImageSave->click();
    QImage saved(QString::fromStdString(path));
    ASSERT_EQ(saved.size(), QSize(512, 512));
    EXPECT_EQ(saved.pixel(256, 511 - 250), QColor(255, 0, 0).rgb());  // markers drawn while persistent
}

// Damage done to the bytes of a whole 512 x 512 bitmap file.
using BitmapDamage = void (*)(QByteArray&);

void cutInHalf(QByteArray& b) { b.truncate(b.size() / 2); }
void cutLastRow(QByteArray& b) { b.chop(1); }
void pixelsFarOff(QByteArray& b) {  // the offset of the pixel rows, far past the end
    b[10] = '\xf0';
    b[11] = b[12] = '\xff';
    b[13] = '\x7f';
}

// A header that claims 2^30 x 2^31 pixels of 32 bits: its byte count is past
// the range of a 64-bit number.
void hugeHeader(QByteArray& b) {
    b[18] = b[19] = b[20] = '\0';
    b[21] = '\x40';
    b[22] = b[23] = b[24] = '\0';
    b[25] = '\x80';
    b[28] = 32;
    b[29] = 0;
}
void tooManyBits(QByteArray& b) { b[28] = 64; }

// Bitmaps that Qt decodes without an error, leaving pixels undefined.
void compressedWhole(QByteArray& b) { b = QByteArray::fromStdString(qx::test::rle8Bitmap(512)); }
void compressedCutShort(QByteArray& b) { b = QByteArray::fromStdString(qx::test::rle8Bitmap(300)); }
void masksInsidePixels(QByteArray& b) { b = QByteArray::fromStdString(qx::test::bitfields16Bitmap(54)); }

struct BadImageCase {
    const char* name;
    int width, height;  // 0: not an image at all
    const char* expected;
    BitmapDamage damage = nullptr;
    friend std::ostream& operator<<(std::ostream& os, const BadImageCase& c) { return os << c.name; }
};

class BadImage : public CorrectorWindow, public testing::WithParamInterface<BadImageCase> {};

TEST_P(BadImage, IsRefusedAndTheWindowStaysAsItWas) {
    const BadImageCase& c = GetParam();
    std::string path;
    if (c.width == 0) {
        path = docs.write("notes.bmp", "this is no picture\r\n");
    } else {
        QImage img(c.width, c.height, QImage::Format_RGB32);
        img.fill(Qt::black);
        path = saveImage(img, "bad.bmp");
        if (c.damage) {
            QFile file(QString::fromStdString(path));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray bytes = file.readAll();
            file.close();
            c.damage(bytes);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(bytes);
        }
    }
    const QImage before = w.Picture1->persistentImage();
    load(path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(c.expected), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(w.Picture1->persistentImage(), before);
    EXPECT_TRUE(w.Picture1->persistentDrawing());
    EXPECT_EQ(w.Picture1->scaleTop(), 512);
}

INSTANTIATE_TEST_SUITE_P(Files, BadImage,
                         testing::Values(BadImageCase{"notAnImage", 0, 0, "not an image"},
                                         BadImageCase{"smaller", 256, 256, "512 x 512"},
                                         BadImageCase{"wider", 640, 512, "512 x 512"},
                                         BadImageCase{"cutInHalf", 512, 512, "cut short", cutInHalf},
                                         BadImageCase{"lastRowCut", 512, 512, "cut short", cutLastRow},
                                         BadImageCase{"pixelsPastTheEnd", 512, 512, "cut short", pixelsFarOff},
                                         BadImageCase{"compressed", 512, 512, "is a compressed bitmap", compressedWhole},
                                         BadImageCase{"compressedCutShort", 512, 512, "is a compressed bitmap",
                                                      compressedCutShort},
                                         BadImageCase{"masksInsidePixels", 512, 512, "inside its header",
                                                      masksInsidePixels},
                                         BadImageCase{"hugeHeader", 512, 512,
                                                      "bad.bmp has 1073741824 x 2147483648 pixels; a pattern image "
                                                      "must have 512 x 512",
                                                      hugeHeader},
                                         BadImageCase{"tooManyBits", 512, 512,
                                                      "said to have 64 bits each, and a bitmap has at most 32",
                                                      tooManyBits}),
                         [](const testing::TestParamInfo<BadImageCase>& i) { return std::string(i.param.name); });

// The correction file never goes over the pattern image: PARAMETER STORE
// proposes the correction folder, and the image chosen there is refused
// even when the user agrees to replace it.
TEST_F(CorrectorWindow, ParameterStoreRefusesThePatternImage) {
    const std::string bmp = saveImage(curvedLineImage([](int) { return 200.0; }), "pattern.bmp");
    load(bmp);
    const std::string before = docs.read("pattern.bmp");
    dialogs.files.push_back(bmp);
    dialogs.replaceAnswers.push_back(true);
    QTest::mouseClick(w.Command2->widget(), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests.back().initDir, docs.path("Quolix"));
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(bmp + " is the pattern image"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(docs.read("pattern.bmp"), before);
    EXPECT_EQ(w.FilePath, bmp);

    // A correction file once stored is proposed again; the image SAVE then
    // proposes the image, not the correction file.
    const std::string corr = docs.path("Quolix/Corrector_Mine");
    std::filesystem::create_directories(docs.path("Quolix"));
    dialogs.files.push_back(corr);
    w.Command2->click();
    EXPECT_EQ(w.FilePath, corr);
    w.Command2->click();  // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().fileName, corr);
    w.ImageSave->click();  // cancelled
    EXPECT_EQ(dialogs.fileRequests.back().fileName, bmp);

    // The column profile is not written over the image either.
    dialogs.files.push_back(bmp);
    dialogs.replaceAnswers.push_back(true);
    w.Command5->click();
    EXPECT_EQ(dialogs.fileRequests.back().fileName, "");
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find(bmp + " is the pattern image"), std::string::npos) << dialogs.messages[1].text;
    EXPECT_EQ(docs.read("pattern.bmp"), before);
}

// The remembered file name changes only when a load or save succeeds.
TEST_F(CorrectorWindow, FilePathChangesOnlyOnSuccess) {
    const std::string bmp = saveImage(curvedLineImage([](int) { return 200.0; }), "pattern.bmp");
    load(bmp);
    ASSERT_EQ(w.FilePath, bmp);
    load(docs.write("notes.bmp", "no picture"));
    EXPECT_EQ(w.FilePath, bmp);

    const std::string old = docs.write("saved.bmp", "an older picture");
    dialogs.files.push_back(old);
    dialogs.replaceAnswers.push_back(true);
    {
        const qx::test::FileSizeLimit limit(4096);
        w.ImageSave->click();
    }
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find("The old file was left as it was."), std::string::npos)
        << dialogs.messages[1].text;
    EXPECT_EQ(docs.read("saved.bmp"), "an older picture");
    EXPECT_EQ(w.FilePath, bmp);

    dialogs.files.push_back(docs.path("no such folder/corr"));
    w.Command2->click();
    EXPECT_EQ(dialogs.messages.size(), 3u);
    EXPECT_EQ(w.FilePath, bmp);
}

// Saves onto a disk that fills up or a folder that cannot be written keep
// the file they would replace, and leave no temporary file.
TEST_F(CorrectorWindow, SavesOnAFullOrReadOnlyDiskKeepTheOldFiles) {
    qx::test::SmallFileSystem disk(docs.root(), 96);
    if (!disk.available()) GTEST_SKIP() << "no right to mount a small file system here";
    const std::string picture = disk.path("pattern.bmp");
    const std::string corr = disk.path("corr");
    docs.write("small_disk/pattern.bmp", "old picture");
    docs.write("small_disk/corr", "0,0\r\n");
    docs.write("small_disk/filler", std::string(60 * 1024, 'f'));  // the bitmap (768 KB) cannot fit
    dialogs.files.push_back(picture);
    dialogs.replaceAnswers.push_back(true);
    w.ImageSave->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("No space left on device"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(docs.read("small_disk/pattern.bmp"), "old picture");

    ASSERT_TRUE(disk.makeReadOnly());
    dialogs.files.push_back(corr);
    dialogs.replaceAnswers.push_back(true);
    w.Command2->click();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[1].text.find("Read-only file system"), std::string::npos) << dialogs.messages[1].text;
    EXPECT_EQ(docs.read("small_disk/corr"), "0,0\r\n");
    EXPECT_EQ(qx::test::filesIn(disk.folder()), (std::vector<std::string>{"corr", "filler", "pattern.bmp"}));
}

TEST_F(CorrectorWindow, ClearMenuDoesNothing) {
    const QImage before = shown();
    w.Imageclear->click();
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(dialogs.fileRequests.empty());
    EXPECT_EQ(w.Image->caption(), "Image");
    EXPECT_EQ(w.ImageLoad->caption(), "LOAD");
    EXPECT_EQ(w.ImageSave->caption(), "SAVE");
    EXPECT_EQ(w.Imageclear->caption(), "CLEAR");
}

TEST_F(CorrectorWindow, ClosingTheWindowEndsTheProgram) {
    w.show();
    w.window()->close();
    EXPECT_EQ(ended, 1);
    EXPECT_FALSE(w.isLoaded());
    EXPECT_TRUE(dialogs.questions.empty());
}

// A correction fitted but never stored is not lost without a question when
// the window closes; each answer does what it says.
struct UnstoredCorrection : CorrectorWindow {
    // Point 4 dragged off the line, then "CALCULATE(LSM)" pressed: shifts that are not all 0.
    void fitABentLine() {
        w.show();
        drag(5, 340, 224);
        QTest::mouseClick(w.Command1->widget(), Qt::LeftButton);
        ASSERT_TRUE(std::any_of(w.RowShift.begin(), w.RowShift.end(), [](Int16 s) { return s != 0; }));
    }
    std::string stored() { return docs.path("Quolix/Corrector_Bent"); }
};

TEST_F(UnstoredCorrection, ClosingAsksAndDoesWhatTheAnswerSays) {
    const struct {
        const char* name;
        ui::Answer answer;
        bool saveDialogChooses;
        bool closes;
    } cases[] = {
        {"Cancel", ui::Answer::Cancel, false, false},
        {"No", ui::Answer::No, false, true},
        {"Yes and stored", ui::Answer::Yes, true, true},
        {"Yes but the store cancelled", ui::Answer::Yes, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        qx::test::TempDocuments root;
        ui::ScriptedDialogs script;
        int endings = 0;
        Mian1 window{script, [&] { ++endings; }, root.root()};
        std::filesystem::create_directories(root.path("Quolix"));
        window.show();
        window.guarded([&] {
            window.Picture1->onMouseDown(1, 0, 300, 224);
            window.Picture1->onMouseMove(1, 0, 340, 224);
            window.Picture1->onMouseUp(1, 0, 340, 224);
        });
        QTest::mouseClick(window.Command1->widget(), Qt::LeftButton);
        const RowShifts fitted = window.RowShift;
        script.answers.push_back(c.answer);
        const std::string file = root.path("Quolix/Corrector_Bent");
        script.files.push_back(c.saveDialogChooses ? file : "");
        window.window()->close();

        ASSERT_EQ(script.questions.size(), 1u);
        EXPECT_EQ(script.questions[0].text, "Store the correction?");
        EXPECT_EQ(script.questions[0].title, script.programName);
        EXPECT_EQ(endings, c.closes ? 1 : 0);
        EXPECT_EQ(window.isLoaded(), !c.closes);
        EXPECT_EQ(std::filesystem::exists(file), c.saveDialogChooses);
        if (c.answer == ui::Answer::Yes) {
            // The store road of "PARAMETER STORE": the correction folder proposed.
            ASSERT_EQ(script.fileRequests.size(), 1u);
            EXPECT_EQ(script.fileRequests[0].kind, ui::FileDialogKind::Save);
            EXPECT_EQ(script.fileRequests[0].initDir, root.path("Quolix"));
        }
        if (c.saveDialogChooses) {
            const std::vector<std::string> lines = fileLines(file);
            ASSERT_EQ(lines.size(), 512u);
            for (int y = 0; y < 512; ++y)
                EXPECT_EQ(lines[y], std::to_string(y) + "," + std::to_string(static_cast<int>(fitted[y])));
        }
        if (!c.closes) {
            EXPECT_TRUE(window.isVisible());
            EXPECT_EQ(window.RowShift, fitted);
        }
    }
}

// No question while nothing would be lost: after a fit of no shift at all,
// once the correction is stored (a CORRECT after it changes nothing); a new
// fit after the store asks again.  Each close without a question ends the
// program, and the window opens again with the values of the run.
TEST_F(UnstoredCorrection, NothingIsAskedWhileTheCorrectionIsStored) {
    w.show();
    QTest::mouseClick(w.Command1->widget(), Qt::LeftButton);  // the start markers: every shift 0
    w.window()->close();
    EXPECT_EQ(ended, 1);

    fitABentLine();
    std::filesystem::create_directories(docs.path("Quolix"));
    dialogs.files.push_back(stored());
    QTest::mouseClick(w.Command2->widget(), Qt::LeftButton);
    ASSERT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    QTest::mouseClick(w.Command4->widget(), Qt::LeftButton);  // CORRECT
    w.window()->close();
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(dialogs.questions.empty());

    w.show();
    drag(6, 360, 288);
    QTest::mouseClick(w.Command1->widget(), Qt::LeftButton);
    w.window()->close();  // no answer: Cancel
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(ended, 2);

    dialogs.files.push_back(stored());
    dialogs.replaceAnswers.push_back(true);
    QTest::mouseClick(w.Command2->widget(), Qt::LeftButton);
    w.window()->close();
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(ended, 3);
}

// A store that fails (a read-only correction file) reports why and keeps the
// window, with the correction.
TEST_F(UnstoredCorrection, AFailedStoreKeepsTheWindowOpen) {
    fitABentLine();
    const std::string file = docs.write("Quolix/Corrector_Bent", "0,0\r\n");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    dialogs.answers.push_back(ui::Answer::Yes);
    dialogs.files.push_back(file);
    dialogs.replaceAnswers.push_back(true);
    w.window()->close();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find(file + " (the file is read-only)"), std::string::npos)
        << dialogs.messages[0].text;
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(w.isVisible());
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
    EXPECT_EQ(docs.read("Quolix/Corrector_Bent"), "0,0\r\n");
}

}  // namespace
}  // namespace qx::corrector::test

namespace qx::corrector::test {
namespace {

// The mouse reaches the handlers through the picture's own events, in the
// picture's user units (pixels after a load, row 0 at the bottom).
TEST_F(CorrectorWindow, RealMouseDragsAMarker) {
    QImage white(512, 512, QImage::Format_RGB32);
    white.fill(Qt::white);
    load(saveImage(white, "white.bmp"));
    w.show();
    QWidget* view = w.Picture1->widget();
    const int border = w.Picture1->borderWidth();
    auto at = [&](int x, int y) { return QPoint(border + x, border + 511 - y); };
    QTest::mousePress(view, Qt::LeftButton, {}, at(250, 498));
    EXPECT_EQ(w.DragIndex, 1);
    EXPECT_EQ(w.Dragging, 1);
    QTest::mouseMove(view, at(200, 450));
    EXPECT_EQ(w.markers.PointX[1], 200.0);
    EXPECT_EQ(w.markers.PointY[1], 450.0);
    QTest::mouseRelease(view, Qt::LeftButton, {}, at(200, 450));
    EXPECT_EQ(w.Dragging, 0);
    EXPECT_EQ(pixelAt(200, 450), kRed);
}

}  // namespace
}  // namespace qx::corrector::test

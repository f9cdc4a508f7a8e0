// Picture area: user scale, drawing, persistent drawing and Point, the
// background picture, pixel grids read and written, BMP save and load,
// mouse coordinates.

#include <QFile>
#include <QTest>
#include <gtest/gtest.h>

#include "crystal/numbers.h"
#include "platform/picture_pixels.h"
#include "tests/platform/sample_form.h"
#include "tests/support/temp_documents.h"

namespace qx::test {
namespace {

// Tests PictureBox on TwoPictures, two pictures 7740 twips square (516 pixels less the border, 512
// inside). A user scale maps left, top, right and bottom units onto pixels, with y up when top is
// above bottom; toPixel, point, drawing and mouse events all use it. Each picture keeps a shown
// image and a persistent image, and drawing reaches the persistent one only while persistent
// drawing is on. point and clear act on whichever image is active, and savePicture writes the
// persistent image once persistence has been used. picturePixels and writePicturePixels read and
// write pixel grids whose rows count from the bottom.
constexpr Color kRed = rgb(255, 0, 0);
constexpr Color kGreen = rgb(0, 255, 0);
constexpr Color kBlue = rgb(0, 0, 255);

struct PictureTest : ::testing::Test {
    ScriptedDialogs dialogs;
    TwoPictures form{dialogs};
    PictureBox& pic() { return *form.Picture1; }
    // Reads the shown image in raw pixel coordinates, whatever the user scale.
    Color pixel(int px, int py) { return fromRgb32(pic().shownImage().pixel(px, py)); }
};

struct ScaleCase {
    double x, y;
    int px, py;
};
std::ostream& operator<<(std::ostream& os, const ScaleCase& c) { return os << "(" << c.x << "," << c.y << ")"; }

class PictureScale : public PictureTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(PictureScale, UnitsZeroTo511AddressPixelsWithYUp) {
    ASSERT_EQ(pic().pixelWidth(), 512);
    ASSERT_EQ(pic().pixelHeight(), 512);
    // Left 0, top 511, right 511, bottom 0: x is the pixel column and the pixel row is 511 - y.
    pic().scale(0, 511, 511, 0);
    const ScaleCase c = GetParam();
    EXPECT_EQ(pic().toPixel(c.x, c.y), QPoint(c.px, c.py));
    pic().pset(c.x, c.y, kRed);
    EXPECT_EQ(pixel(c.px, c.py), kRed);
    EXPECT_EQ(pic().point(c.x, c.y), kRed);
}

// (100, 200) gives row 511 - 200 = 311. (10.4, 9.6) rounds to column 10 and to y 10, which is row
// 501.
INSTANTIATE_TEST_SUITE_P(Corners, PictureScale,
                         ::testing::Values(ScaleCase{0, 0, 0, 511}, ScaleCase{511, 511, 511, 0}, ScaleCase{0, 511, 0, 0},
                                           ScaleCase{511, 0, 511, 511}, ScaleCase{100, 200, 100, 311},
                                           ScaleCase{10.4, 9.6, 10, 501}));

TEST_F(PictureTest, WidthAndHeightAreInTwips) {
    EXPECT_EQ(pic().width(), 7740);
    EXPECT_EQ(pic().height(), 7740);
}

TEST_F(PictureTest, ResizingInTwipsKeepsTheDrawingAndThePixelScale) {
    pic().pset(3, 4, kRed);
    pic().setSize(3000, 1500);
    // 3000 twips is 200 pixels and 1500 is 100, less the border on each side.
    EXPECT_EQ(pic().pixelWidth(), 200 - 2 * pic().borderWidth());
    EXPECT_EQ(pic().pixelHeight(), 100 - 2 * pic().borderWidth());
    EXPECT_EQ(pic().point(3, 4), kRed);
    // The scale's right edge follows the new width, so one x unit stays one pixel.
    EXPECT_EQ(pic().scaleRight(), pic().pixelWidth() - 1);
}

TEST_F(PictureTest, CrossPointerOnThePictureOnly) {
    pic().setPointer(Pointer::Cross);
    EXPECT_EQ(pic().widget()->cursor().shape(), Qt::CrossCursor);
    // The pointer is set on this picture's widget only; the other picture keeps the arrow.
    EXPECT_EQ(form.Picture2->widget()->cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PictureTest, PointOutsideThePictureIsMinusOne) {
    pic().scale(0, 511, 511, 0);
    // Units outside 0 to 511 give -1 instead of a colour.
    EXPECT_EQ(pic().point(-1, 0), -1);
    EXPECT_EQ(pic().point(0, 512), -1);
    EXPECT_EQ(pic().point(5, 5), kWhite);
}

TEST_F(PictureTest, PsetMovesTheCurrentPositionForLinesAndText) {
    pic().scale(0, 511, 511, 0);
    pic().pset(10, 10, kRed);
    pic().lineTo(20, 10, kBlue);
    // lineTo starts at the pset point (10, 10), so (15, 10) is blue, and currentX becomes the end
    // of the line.
    EXPECT_EQ(pic().point(15, 10), kBlue);
    EXPECT_EQ(pic().currentX(), 20);
    pic().setForeColor(kGreen);
    pic().setCurrentPosition(100, 300);
    pic().setFontSize(14);
    pic().print("W");
    // The text is below and right of the position, in the fore colour, on a transparent background.
    int green = 0, other = 0;
    // Scans 29 rows below and 25 columns right of the position; y 300 is pixel row 211.
    for (int py = 211; py < 240; ++py)
        for (int px = 100; px < 125; ++px) {
            const Color c = pixel(px, py);
            if (c == kGreen) ++green;
            else if (c != kWhite) ++other;
        }
    EXPECT_GT(green, 10);
    EXPECT_EQ(other, 0);
}

TEST_F(PictureTest, CirclesStayRoundWithTheRadiusInXUnits) {
    // x spans 1.0 over 511 pixels, y spans 2.0: a circle of radius 0.1 is 51.1 pixels both ways.
    pic().scale(-0.5, 1.0, 0.5, -1.0);
    pic().setFillStyle(FillStyle::Solid);
    pic().setFillColor(kBlue);
    pic().circle(0, 0, 0.1, kRed);
    const QPoint c = pic().toPixel(0, 0);
    // Filled at 40 pixels along both axes and white at 60, so the y scale does not stretch the
    // circle into an ellipse.
    EXPECT_EQ(pixel(c.x(), c.y()), kBlue);
    EXPECT_EQ(pixel(c.x(), c.y() + 40), kBlue);
    EXPECT_EQ(pixel(c.x() + 40, c.y()), kBlue);
    EXPECT_EQ(pixel(c.x(), c.y() + 60), kWhite);
    EXPECT_EQ(pixel(c.x() + 60, c.y()), kWhite);
    pic().setFillStyle(FillStyle::Transparent);
    pic().circle(0, 0, 0.02, kGreen);
    EXPECT_EQ(pixel(c.x(), c.y()), kBlue);  // only the outline is drawn
}

TEST_F(PictureTest, BoxesOutlinedAndFilled) {
    pic().scale(0, 511, 511, 0);
    // The last argument chooses filled (true) or outline (false); both cover the corner points.
    pic().box(10, 10, 20, 20, kRed, true);
    pic().box(30, 10, 40, 20, kBlue, false);
    EXPECT_EQ(pic().point(15, 15), kRed);
    EXPECT_EQ(pic().point(10, 10), kRed);
    EXPECT_EQ(pic().point(20, 20), kRed);
    EXPECT_EQ(pic().point(30, 15), kBlue);
    EXPECT_EQ(pic().point(40, 20), kBlue);
    // The outlined box's centre stays white.
    EXPECT_EQ(pic().point(35, 15), kWhite);
}

TEST_F(PictureTest, PersistentDrawingSurvivesAClearMadeWhileOff) {
    pic().scale(0, 511, 511, 0);
    pic().setPersistentDrawing(true);
    pic().pset(5, 5, kRed);
    pic().setPersistentDrawing(false);
    pic().pset(6, 6, kGreen);
    EXPECT_EQ(pic().point(6, 6), kGreen);  // off: the picture as shown
    pic().setPersistentDrawing(true);
    EXPECT_EQ(pic().point(6, 6), kWhite);  // on: the persistent image
    EXPECT_EQ(pic().point(5, 5), kRed);
    pic().setPersistentDrawing(false);
    pic().clear();
    // With persistence off, clear puts the persistent image back as the shown image, so the red
    // mark returns and the green one goes.
    EXPECT_EQ(pic().point(6, 6), kWhite);
    EXPECT_EQ(pic().point(5, 5), kRed);
    pic().setPersistentDrawing(true);
    // With persistence on, clear erases the persistent image as well.
    pic().clear();
    EXPECT_EQ(pic().point(5, 5), kWhite);
}

TEST_F(PictureTest, ClearKeepsBackColourPictureAndScale) {
    pic().setBackColor(kBlue);
    QImage bg(4, 4, QImage::Format_RGB32);
    bg.fill(QColor(255, 0, 0));
    pic().setPicture(bg);
    pic().scale(0, 511, 511, 0);
    pic().pset(200, 200, kGreen);
    pic().clear();
    // clear refills with the back colour and redraws the background picture, and the scale stays
    // as set.
    EXPECT_EQ(pic().point(200, 200), kBlue);
    EXPECT_EQ(pic().point(0, 511), kRed);  // the picture sits unscaled at the top-left
    EXPECT_EQ(pic().point(4, 511), kBlue);
    EXPECT_EQ(pic().toPixel(0, 0), QPoint(0, 511));
}

TEST_F(PictureTest, SettingBackColourErasesDrawings) {
    for (bool persistent : {false, true}) {
        pic().setPersistentDrawing(persistent);
        pic().pset(3, 3, kRed);
        // Setting the back colour erases drawings in either mode.
        pic().setBackColor(kGreen);
        EXPECT_EQ(pic().point(3, 3), kGreen) << persistent;
        // Back to white for the next pass.
        pic().setBackColor(kWhite);
    }
}

TEST_F(PictureTest, AnotherPicturesPersistentImageAsBackground) {
    pic().setPersistentDrawing(true);
    pic().pset(7, 8, kRed);
    pic().setPersistentDrawing(false);
    pic().pset(9, 9, kGreen);  // not part of the persistent image
    // The persistent image leaves out the green mark drawn while off.
    form.Picture2->setPicture(pic().persistentImage());
    EXPECT_EQ(form.Picture2->point(7, 8), kRed);
    EXPECT_EQ(form.Picture2->point(9, 9), kWhite);
}

// Pixel grids count rows from the bottom whatever the user scale; writing
// back sets only the pixels the engine changed, so marks drawn since the
// grid was read survive elsewhere.
TEST_F(PictureTest, PixelGridRowsFromTheBottomAndOnlyChangedPixelsWritten) {
    pic().scale(0, 511, 511, 0);
    pic().pset(3, 0, kRed);  // image pixel (3, 511): the bottom row
    // y now grows downward in other units; the grid ignores the scale.
    pic().scale(0, 0, 1000, 1000);  // y down, another unit
    const PixelGrid before = picturePixels(pic());
    ASSERT_EQ(before.width(), 512);
    ASSERT_EQ(before.height(), 512);
    // Grid row 0 is the image's bottom row, 511.
    EXPECT_EQ(before.at(3, 0), kRed);
    EXPECT_EQ(before.at(3, 511), kWhite);
    EXPECT_EQ(pictureRow(pic(), 0)[3], kRed);

    PixelGrid after = before;
    after.set(5, 1, kBlue);
    after.set(3, 0, kWhite);
    pic().scale(0, 511, 511, 0);
    pic().pset(7, 0, kGreen);  // drawn after the grid was read; unchanged in the grid
    std::vector<int> rowsDone;
    // Only pixels that differ between before and after are set; the callback reports each grid row
    // from 0 upward, 512 in all.
    writePicturePixels(pic(), before, after, [&](int row) { rowsDone.push_back(row); });
    // Grid (5, 1) is image row 510.
    EXPECT_EQ(pixel(5, 510), kBlue);
    EXPECT_EQ(pixel(3, 511), kWhite);
    // The green mark is the same in before and after, so it is not overwritten.
    EXPECT_EQ(pixel(7, 511), kGreen);
    ASSERT_EQ(rowsDone.size(), 512u);
    EXPECT_EQ(rowsDone.front(), 0);
    EXPECT_EQ(rowsDone.back(), 511);
}

TEST_F(PictureTest, BmpSaveAndLoadRoundTrip) {
    TempDocuments docs;
    const std::string path = docs.path("pattern");  // no extension is added
    pic().setPersistentDrawing(true);
    pic().line(0, 0, 100, 0, kRed);
    pic().pset(50, 60, kBlue);
    pic().setPersistentDrawing(false);
    pic().pset(70, 70, kGreen);  // over the image: not saved
    pic().savePicture(path);
    ASSERT_TRUE(QFile::exists(QString::fromStdString(path)));
    // A BMP file starts with the signature "BM".
    EXPECT_EQ(docs.read("pattern").substr(0, 2), "BM");

    form.Picture2->loadPicture(path);
    // The persistent marks come back; the green mark drawn while off was not saved.
    EXPECT_EQ(form.Picture2->point(50, 0), kRed);
    EXPECT_EQ(form.Picture2->point(50, 60), kBlue);
    EXPECT_EQ(form.Picture2->point(70, 70), kWhite);
    EXPECT_EQ(form.Picture2->persistentImage(), pic().persistentImage());
}

TEST_F(PictureTest, APictureThatNeverUsedPersistenceSavesWhatItShows) {
    TempDocuments docs;
    pic().pset(20, 20, kRed);
    // This picture never turned persistence on, so the saved image is the one shown.
    pic().savePicture(docs.path("shown.bmp"));
    form.Picture2->loadPicture(docs.path("shown.bmp"));
    EXPECT_EQ(form.Picture2->point(20, 20), kRed);
}

TEST_F(PictureTest, UnreadableAndUnwritableFilesAreLimitErrors) {
    TempDocuments docs;
    docs.write("bad.bmp", "not a picture");
    // A file that is not a picture throws LimitError, and so does a path in a folder that does not
    // exist.
    EXPECT_THROW(pic().loadPicture(docs.path("bad.bmp")), LimitError);
    EXPECT_THROW(pic().savePicture(docs.path("missing/folder/x.bmp")), LimitError);
}

TEST_F(PictureTest, MouseEventsInUserUnits) {
    form.show();
    pic().scale(0, 511, 511, 0);
    struct Event { std::string kind; int button; double x, y; };
    std::vector<Event> events;
    pic().onMouseDown = [&](int b, int, double x, double y) { events.push_back({"down", b, x, y}); };
    pic().onMouseUp = [&](int b, int, double x, double y) { events.push_back({"up", b, x, y}); };
    pic().onMouseMove = [&](int b, int, double x, double y) { events.push_back({"move", b, x, y}); };
    pic().onDblClick = [&] { events.push_back({"dbl", 0, 0, 0}); };
    // Widget coordinates include the border, so offsetting by b lands on image pixel (30, 40).
    const int b = pic().borderWidth();
    QWidget* w = pic().widget();
    QTest::mouseMove(w, QPoint(b + 30, b + 40));
    QTest::mousePress(w, Qt::RightButton, {}, QPoint(b + 10, b + 20));
    QTest::mouseRelease(w, Qt::RightButton, {}, QPoint(b + 10, b + 20));
    ASSERT_GE(events.size(), 3u);
    EXPECT_EQ(events[0].kind, "move");
    EXPECT_EQ(events[0].button, 0);  // a move with no button
    EXPECT_DOUBLE_EQ(events[0].x, 30);
    // Row 40 under the 0 to 511 y-up scale is y 471.
    EXPECT_DOUBLE_EQ(events[0].y, 511 - 40);
    EXPECT_EQ(events[1].kind, "down");
    EXPECT_EQ(events[1].button, kRightButton);
    EXPECT_DOUBLE_EQ(events[1].x, 10);
    // Row 20 gives y 511 - 20 = 491.
    EXPECT_DOUBLE_EQ(events[1].y, 491);
    EXPECT_EQ(events[2].kind, "up");
}

TEST_F(PictureTest, DoubleClickRunsDblClickWithoutASecondMouseDown) {
    form.show();
    int downs = 0, ups = 0, clicks = 0, doubles = 0;
    pic().onMouseDown = [&](int, int, double, double) { ++downs; };
    pic().onMouseUp = [&](int, int, double, double) { ++ups; };
    pic().onClick = [&] { ++clicks; };
    pic().onDblClick = [&] { ++doubles; };
    // The window system's order: press, release, double click, release.
    QTest::mousePress(pic().widget(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(pic().widget(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseDClick(pic().widget(), Qt::LeftButton, {}, QPoint(50, 50));
    QTest::mouseRelease(pic().widget(), Qt::LeftButton, {}, QPoint(50, 50));
    // The double-click event runs DblClick only; the one down and the one click come from the
    // first press and release, and both releases run MouseUp.
    EXPECT_EQ(doubles, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qx::test

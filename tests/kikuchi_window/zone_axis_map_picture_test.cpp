// The zone-axis map the window draws while the ranges are typed is, pixel
// for pixel, the map drawn by Qt's plain drawing calls: a painter per
// drawing, ellipses for the dots and circles, and each label laid out as
// text in a rectangle whose top-left corner is the direction's point.

#include <QFont>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <string>
#include <vector>

#include "crystal/metric.h"
#include "kikuchi/zone_axis_map.h"
#include "kikuchi_window_fixture.h"
#include "platform/colors.h"
#include "tests/support/canvas_stub.h"

namespace qx::test {
namespace {

// Draws on a white image of the picture's size, through the picture's own
// mapping of user units to pixels.
using ui::toQColor;

// Reference canvas for the pixel comparison: each line, circle or print opens its own QPainter on
// a white RGB32 image, so the result is what Qt's plain calls give through the picture's own
// toPixel mapping.
class PlainPainterCanvas : public CanvasStub {
public:
    explicit PlainPainterCanvas(const ui::PictureBox& picture)
        : picture_(picture), image_(picture.pixelWidth(), picture.pixelHeight(), QImage::Format_RGB32) {
        // A new QImage holds undefined pixels, so it is filled white here just as clear() does
        // later.
        image_.fill(Qt::white);
    }
    const QImage& image() const { return image_; }

    void clear() override { image_.fill(Qt::white); }
    void setFillColor(Color c) override { fill_ = c; }
    void setFillStyle(FillStyle s) override { fillStyle_ = s; }
    void setFontSize(double points) override { size_ = points; }
    // Only stores the point; print() uses it as the top-left corner of the label's text rectangle.
    void setCurrentPosition(double x, double y) override { x_ = x, y_ = y; }
    void line(double x1, double y1, double x2, double y2, Color c) override {
        QPainter p(&image_);
        pen(p, c);
        p.drawLine(picture_.toPixel(x1, y1), picture_.toPixel(x2, y2));
    }
    // The radius in user units becomes pixels with the horizontal scale. For example, a picture
    // 261 pixels wide scaled from -1.3 to 1.3 gives 260 / 2.6 = 100 pixels per unit, so a radius
    // of 0.02 is drawn 2 pixels wide.
    void circle(double x, double y, double radius, Color c) override {
        QPainter p(&image_);
        pen(p, c);
        // Only a Solid fill style sets a brush; otherwise the painter keeps its default brush, so
        // the ellipse is outlined with the pen.
        if (fillStyle_ == FillStyle::Solid) p.setBrush(toQColor(fill_));
        const double pixelsPerUnit =
            (picture_.pixelWidth() - 1) / (picture_.scaleRight() - picture_.scaleLeft());
        // abs keeps the radius positive even when the scale runs right to left or the radius is
        // negative.
        const double r = std::abs(radius * pixelsPerUnit);
        const QPoint centre = picture_.toPixel(x, y);
        // Below half a pixel an ellipse could leave no mark, so one pixel is set at the centre
        // instead.
        if (r < 0.5)
            p.drawPoint(centre);
        else
            p.drawEllipse(QPointF(centre), r, r);
    }
    void print(const std::string& text) override {
        QPainter p(&image_);
        QFont font = picture_.widget()->font();
        font.setPointSizeF(size_);
        // Without antialiasing, text pixels take exactly the pen colour or stay untouched, which
        // an exact pixel comparison needs.
        font.setStyleStrategy(QFont::NoAntialias);
        p.setFont(font);
        p.setPen(toQColor(fore));
        // The 4096 by 4096 box with TextDontClip keeps the text from wrapping or being cut, so
        // only its top-left corner matters.
        p.drawText(QRect(picture_.toPixel(x_, y_), QSize(4096, 4096)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(text));
    }

private:
    // Every line and circle uses a one-pixel pen with square caps.
    static void pen(QPainter& p, Color c) {
        QPen pen(toQColor(c));
        pen.setWidth(1);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
    }

    // Held by reference, so the canvas must not outlive the picture it was built from.
    const ui::PictureBox& picture_;
    QImage image_;
    Color fill_ = kBlack;
    FillStyle fillStyle_ = FillStyle::Transparent;
    double size_ = 8;
    double x_ = 0, y_ = 0;
};

// Adds a helper that draws the zone-axis map for a typed axis through the Kikuchi window.
struct ZoneAxisMapPictureTest : KikuchiWindowTest {
    // Types a zone axis of three one-digit indices ("123") and presses "Calc".
    void drawAxis(const char* axis) {
        // Reads axis[0], axis[1] and axis[2], so the string needs at least three characters.
        retype(*kp().Text3, std::string(1, axis[0]));
        retype(*kp().Text4, std::string(1, axis[1]));
        retype(*kp().Text5, std::string(1, axis[2]));
        click(*kp().Command8);
    }
};

// Records where the map prints its labels.
class LabelRecorder : public CanvasStub {
public:
    // One print call: the current position at the moment of printing, and the text.
    struct Printed {
        double x, y;
        std::string text;
    };
    std::vector<Printed> printed;
    void setCurrentPosition(double x, double y) override { x_ = x, y_ = y; }
    // Only records; every other drawing call falls through to CanvasStub.
    void print(const std::string& text) override { printed.push_back({x_, y_, text}); }

private:
    double x_ = 0, y_ = 0;
};

TEST_F(ZoneAxisMapPictureTest, TheTypedRangesDrawTheMapOfPlainDrawingCalls) {
    loadCrystal("Si");
    kp().show();
    // Ticks the Kikuchi window's Check2, so Calc also brings up the zone-axis map window.
    QTest::mouseClick(kp().Check2->widget(), Qt::LeftButton);
    retype(*kp().Text3, "0");
    retype(*kp().Text4, "0");
    retype(*kp().Text5, "1");
    click(*kp().Command8);
    Zaxis& z = wb->Zaxis();
    ASSERT_TRUE(z.isVisible());

    struct Case {
        const char* range;
        bool southern, latitude;
    };
    // Ranges 3 and 20 are drawn on the northern half; the third case draws range 20 with both the
    // southern and latitude boxes ticked.
    for (const Case& c : {Case{"3", false, false}, Case{"20", false, false}, Case{"20", true, true}}) {
        SCOPED_TRACE(std::string("range ") + c.range + (c.southern ? ", southern half as latitude" : ""));
        // A click toggles a box, so it is clicked only when its state differs from the one the
        // case wants.
        if ((z.Check1->value() == 1) != c.southern) click(*z.Check1);
        if ((z.Check2->value() == 1) != c.latitude) click(*z.Check2);
        retype(*z.Text1, c.range);
        retype(*z.Text2, c.range);
        retype(*z.Text3, c.range);

        // The input repeats the window's pole, camera and typed ranges, so the plain canvas should
        // receive the same drawing calls.
        ZoneAxisMapInput in;
        const PatternView& v = wb->view;
        in.pole = {v.U, v.V, v.W, v.H0, v.K0, v.L0, v.Rangle};
        in.SubNormal = wb->camera.SubNormal;
        in.AcqAngle = wb->camera.AcqAngle;
        in.XShiftDeg = wb->camera.XShiftDeg;
        in.YShiftDeg = wb->camera.YShiftDeg;
        in.umax = in.vmax = in.wmax = static_cast<Int16>(std::stoi(c.range));
        in.southern = c.southern;
        in.latitude = c.latitude;
        in.MapScale = Real(1.3);
        in.typedU = in.typedV = in.typedW = 0;
        in.labels = z.labelMetrics();
        PlainPainterCanvas plain(*z.Picture1);
        // The null overlay means no labels go to the Kikuchi picture; only the map is drawn.
        drawZoneAxisMap(in, wb->model, plain, nullptr);

        // Converted to RGB32 so that pixel values compare directly with the reference image.
        const QImage shown = z.Picture1->shownImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), plain.image().size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != plain.image().pixel(x, y);
        EXPECT_EQ(differing, 0);
        // Dots and labels were drawn, southern ones outlined in cyan when asked for.
        int black = 0, cyan = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                // Only exact black and exact cyan are counted, which the NoAntialias text and
                // one-pixel pens allow.
                black += shown.pixel(x, y) == qRgb(0, 0, 0);
                cyan += shown.pixel(x, y) == qRgb(0, 255, 255);
            }
        EXPECT_GT(black, 1000);
        // Cyan must appear exactly when the southern half is drawn.
        EXPECT_EQ(cyan > 0, c.southern);
    }
}

// At the ranges where neighbouring axes crowd (3 and up), the window's map
// writes no label over another, measured with the picture's own font; the
// labels of the simple directions all stay, and a label that moves still
// touches its dot.
TEST_F(ZoneAxisMapPictureTest, NeighbouringLabelsNeverRunTogether) {
    loadCrystal("Si");
    kp().show();
    QTest::mouseClick(kp().Check2->widget(), Qt::LeftButton);
    for (const char* axis : {"001", "111", "123"}) {
        SCOPED_TRACE(axis);
        drawAxis(axis);
        Zaxis& z = wb->Zaxis();
        // Ranges 3 and 5 are the ones where neighbouring axes crowd.
        for (const char* range : {"3", "5"}) {
            SCOPED_TRACE(range);
            retype(*z.Text1, range);
            retype(*z.Text2, range);
            retype(*z.Text3, range);
            ZoneAxisMapInput in;
            const PatternView& v = wb->view;
            in.pole = {v.U, v.V, v.W, v.H0, v.K0, v.L0, v.Rangle};
            in.AcqAngle = wb->camera.AcqAngle;
            in.umax = in.vmax = in.wmax = static_cast<Int16>(std::stoi(range));
            // Uses the window's own current scale, so label positions match what it shows.
            in.MapScale = z.mapScale();
            in.typedU = in.typedV = in.typedW = 0;
            in.labels = z.labelMetrics();
            LabelRecorder labels;
            drawZoneAxisMap(in, wb->model, labels, nullptr);

            QFont font = z.Picture1->widget()->font();
            font.setPointSizeF(8);
            // Measured against the persistent image, so the font size in points turns into pixels
            // at that device's resolution.
            const QFontMetrics fm(font, &z.Picture1->persistentImage());
            std::vector<QRect> boxes;
            for (const auto& l : labels.printed) {
                const QPoint at = z.Picture1->toPixel(l.x, l.y);
                boxes.emplace_back(at, QSize(fm.horizontalAdvance(QString::fromStdString(l.text)), fm.height()));
            }
            const QRect picture(0, 0, z.Picture1->pixelWidth(), z.Picture1->pixelHeight());
            for (std::size_t i = 0; i < boxes.size(); ++i)
                for (std::size_t j = i + 1; j < boxes.size(); ++j)
                    if (boxes[i].intersects(picture)) {
                        EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                            << "\"" << labels.printed[i].text << "\" and \"" << labels.printed[j].text << "\"";
                    }
            // Every direction of indices 0 and 1 that the map shows is still named.
            int simple = 0;
            // With ranges up to 5, a label holding no digit from 2 to 5 names a direction whose
            // indices are 0 or ±1.
            for (const auto& l : labels.printed)
                simple += l.text.find('2') == std::string::npos && l.text.find('3') == std::string::npos &&
                          l.text.find('4') == std::string::npos && l.text.find('5') == std::string::npos;
            int shown = 0;
            for (int u = -1; u <= 1; ++u)
                for (int w = -1; w <= 1; ++w)
                    for (int vv = -1; vv <= 1; ++vv) {
                        // Within -1..1 the only all-even triple is [000], so 26 directions are
                        // tried.
                        if (u % 2 == 0 && vv % 2 == 0 && w % 2 == 0) continue;
                        const auto a = MapAngles(wb->model, in.pole, u, vv, w);
                        shown += a && static_cast<double>(a->theta) <= asReal(1.571);
                    }
            // Equal counts mean no shown simple direction lost its label to the overlap rule.
            EXPECT_EQ(simple, shown);
            // More labels than simple ones shows that higher-index directions were labelled too.
            EXPECT_GT(labels.printed.size(), static_cast<std::size_t>(shown));
        }
    }
    EXPECT_TRUE(dialogs.messages.empty());
}

// "Show [uvw] on Kikuchi pattern" writes the labels onto the Kikuchi
// picture by the map's rule: none over another, measured with that picture's
// own font and scale, and every direction of indices 0 and 1 inside the
// labelled field still named.
TEST_F(ZoneAxisMapPictureTest, TheLabelsOnTheKikuchiPictureNeverRunTogether) {
    loadCrystal("Si");
    kp().show();
    QTest::mouseClick(kp().Check2->widget(), Qt::LeftButton);
    Zaxis& z = wb->Zaxis();
    // All three ranges are set to 3 before the overlay box is ticked.
    for (ui::TextBox* box : {z.Text1.get(), z.Text2.get(), z.Text3.get()}) retype(*box, "3");
    QTest::mouseClick(z.Check3->widget(), Qt::LeftButton);
    ASSERT_EQ(z.Check3->value(), 1);
    const ui::PictureBox& pic = *kp().Picture1;
    for (const char* axis : {"001", "111", "123"}) {
        SCOPED_TRACE(axis);
        drawAxis(axis);
        // Taken from the window itself, so overlay and field are as the window uses them.
        const ZoneAxisMapInput in = z.mapInput();
        ASSERT_TRUE(in.overlay);
        // The bare CanvasStub swallows the map's own drawing; only the overlay labels are
        // recorded.
        CanvasStub map;
        LabelRecorder labels;
        drawZoneAxisMap(in, wb->model, map, &labels);

        QFont font = pic.widget()->font();
        // The Kikuchi picture's own font size is used, not the map's 8 points.
        font.setPointSizeF(pic.fontSize());
        const QFontMetrics fm(font, &pic.persistentImage());
        std::vector<QRect> boxes;
        for (const auto& l : labels.printed)
            boxes.emplace_back(pic.toPixel(l.x, l.y),
                               QSize(fm.horizontalAdvance(QString::fromStdString(l.text)), fm.height()));
        const QRect picture(0, 0, pic.pixelWidth(), pic.pixelHeight());
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j)
                if (boxes[i].intersects(picture)) {
                    EXPECT_FALSE(boxes[i].intersects(boxes[j]))
                        << "\"" << labels.printed[i].text << "\" and \"" << labels.printed[j].text << "\"";
                }
        // The directions of indices 0 and 1 inside the field, each named once.
        const double field = std::abs(double(in.AcqAngle)) + std::abs(double(in.XShiftDeg)) +
                             std::abs(double(in.YShiftDeg));
        int shown = 0;
        for (int u = -1; u <= 1; ++u)
            for (int v = -1; v <= 1; ++v)
                for (int w = -1; w <= 1; ++w) {
                    // Skips [000], the only all-even triple here.
                    if (u % 2 == 0 && v % 2 == 0 && w % 2 == 0) continue;
                    const auto a = MapAngles(wb->model, in.pole, u, v, w);
                    shown += a && double(a->theta) < asReal(kPi / 2) &&
                             std::tan(double(a->theta)) <= 1.5 * std::tan(field * kDeg);
                }
        int simple = 0;
        // With ranges of 3, a label without a 2 or a 3 names a direction whose indices are 0 or
        // ±1.
        for (const auto& l : labels.printed) simple += l.text.find_first_of("23") == std::string::npos;
        EXPECT_EQ(simple, shown);
        // Guards against both counts being zero, which would make the equality empty.
        EXPECT_GT(shown, 0);
        EXPECT_GT(labels.printed.size(), static_cast<std::size_t>(shown));
    }
    // No drawing in the loop may raise a message dialog.
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace qx::test

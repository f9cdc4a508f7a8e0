// Circles on a picture have the pixels of Qt's ellipse drawn in place with
// the same pen and brush: every radius from a single point to large rings,
// filled and outlined, pen widths, colours changing between circles of the
// same size, centres at and past the picture's edges, in a batch and not.

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <vector>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

struct Ring {
    int x, y;  // pixels
    double radius;
    Color pen;
    bool filled;
    Color fill;
    int width;
};

QImage plainEllipses(int w, int h, const std::vector<Ring>& rings) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(Qt::white);
    for (const Ring& r : rings) {
        QPainter p(&img);
        QPen pen(toQColor(r.pen));
        pen.setWidth(r.width);
        pen.setCapStyle(Qt::SquareCap);
        p.setPen(pen);
        if (r.filled) p.setBrush(toQColor(r.fill));
        if (r.radius < 0.5)
            p.drawPoint(r.x, r.y);
        else
            p.drawEllipse(QPointF(r.x, r.y), r.radius, r.radius);
    }
    return img;
}

void drawAll(PictureBox& picture, const std::vector<Ring>& rings) {
    picture.scalePixels();
    for (const Ring& r : rings) {
        picture.setDrawWidth(r.width);
        picture.setFillStyle(r.filled ? FillStyle::Solid : FillStyle::Transparent);
        picture.setFillColor(r.fill);
        picture.circle(r.x, r.y, r.radius, r.pen);
    }
}

TEST(PictureCircle, DrawsThePixelsOfTheEllipseDrawnInPlace) {
    const Color red = rgb(255, 0, 0), cyan = rgb(0, 255, 255), grey = rgb(127, 127, 255);
    std::vector<Ring> rings;
    const double radii[] = {0.3, 0.5, 0.7, 1, 1.3, 1.5, 2.12, 2.6, 3, 4.4, 7.99, 12, 12.5, 20, 60};
    int i = 0;
    for (const double r : radii) {
        for (const bool filled : {true, false}) {
            const int x = 20 + (i % 10) * 28, y = 20 + (i / 10) * 40;
            rings.push_back({x, y, r, i % 3 ? kBlack : cyan, filled, kBlack, 1});
            // The same size in other colours and a wider pen, overlapping.
            rings.push_back({x + 3, y + 2, r, red, filled, grey, 1});
            rings.push_back({x + 1, y + 6, r, kBlack, filled, red, 2 + i % 2});
            rings.push_back({x + 2, y + 12, r, i % 3 ? kBlack : cyan, filled, grey, 1});  // another fill alone
            ++i;
        }
    }
    // Centres on and past every edge.
    for (const double r : {0.7, 2.6, 9.5}) {
        rings.push_back({0, 0, r, kBlack, true, kBlack, 1});
        rings.push_back({-3, 150, r, red, true, kBlack, 1});
        rings.push_back({160, -2, r, kBlack, false, kBlack, 1});
        rings.push_back({317, 313, r, cyan, true, red, 1});
        rings.push_back({150, 320, r, kBlack, false, kBlack, 2});
    }

    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in a batch" : "one painter each");
        ScriptedDialogs dialogs;
        OnePicture form{dialogs};
        form.show();
        PictureBox& picture = *form.Picture1;
        ASSERT_GT(picture.pixelWidth(), 300);
        if (batched) {
            const PictureBox::Batch batch(picture);
            drawAll(picture, rings);
        } else {
            drawAll(picture, rings);
        }
        const QImage expected = plainEllipses(picture.pixelWidth(), picture.pixelHeight(), rings);
        const QImage shown = picture.shownImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
    }
}

}  // namespace
}  // namespace qx::test

// Text printed on a picture has the pixels of the same text laid out by Qt
// in a rectangle whose top-left corner is the current position: the map
// labels, bracketed labels, other texts, sizes, colours and positions at and
// over the picture's edges, one print after another with the font size,
// colour and the widget's font changing in between, in a batch and not.

#include <QFont>
#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

struct Print {
    std::string text;
    double size;
    int x, y;  // pixels
    Color colour;
};

// The same prints laid out by Qt on a white image of the picture's size.
QImage laidOut(const PictureBox& picture, const std::vector<Print>& prints, const std::vector<bool>& boldBefore) {
    QImage img(picture.pixelWidth(), picture.pixelHeight(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    QFont base = picture.widget()->font();
    for (std::size_t i = 0; i < prints.size(); ++i) {
        if (boldBefore[i]) base.setBold(!base.bold());
        QFont f = base;
        f.setPointSizeF(prints[i].size);
        f.setStyleStrategy(QFont::NoAntialias);
        p.setFont(f);
        p.setPen(toQColor(prints[i].colour));
        p.drawText(QRect(QPoint(prints[i].x, prints[i].y), QSize(4096, 4096)),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, QString::fromStdString(prints[i].text));
    }
    return img;
}

void printAll(PictureBox& picture, const std::vector<Print>& prints, const std::vector<bool>& boldBefore) {
    picture.scalePixels();
    for (std::size_t i = 0; i < prints.size(); ++i) {
        if (boldBefore[i]) picture.setBold(!picture.widget()->font().bold());
        picture.setFontSize(prints[i].size);
        picture.setForeColor(prints[i].colour);
        picture.setCurrentPosition(prints[i].x, prints[i].y);
        picture.print(prints[i].text);
    }
}

TEST(PictureText, PrintsThePixelsOfTheLaidOutText) {
    const Color red = rgb(255, 0, 0), blue = rgb(0, 0, 255);
    std::vector<Print> prints;
    // Map labels of every width, side by side and overlapping.
    for (int i = -20; i <= 20; i += 3)
        prints.push_back({" " + std::to_string(i) + " " + std::to_string(-i / 2) + "  " + std::to_string(i % 7) + " ", 8,
                          10 + (i + 20) * 6, 20 + (i + 20) * 4, kBlack});
    prints.push_back({"[ 1 -1  0 ]", 8, 40, 200, red});
    prints.push_back({"[-13  20 -7 ]", 8, 44, 203, red});
    // Other texts and sizes, the empty text and blanks alone.
    prints.push_back({"Ag 1.234 (111) W", 14, 30, 230, blue});
    prints.push_back({"", 8, 50, 50, kBlack});
    prints.push_back({"   ", 8, 50, 60, kBlack});
    prints.push_back({"x=0.5, y=-2.25", 6.5, 100, 260, kBlack});
    prints.push_back({"Mixed & Tab\tand\r", 9, 20, 280, blue});
    prints.push_back({"two\nlines", 10, 150, 280, red});
    prints.push_back({"\xc3\x85ngstr\xc3\xb6m \xce\xb8", 11, 20, 300, kBlack});
    // At and over every edge.
    prints.push_back({" 7 -7  7 ", 8, -12, -4, kBlack});
    prints.push_back({" 7 -7  7 ", 8, 290, 150, red});
    prints.push_back({" 7 -7  7 ", 8, 150, 311, kBlack});
    prints.push_back({"[ 0  0  1 ]", 20, 250, 290, blue});
    std::vector<bool> bold(prints.size(), false);
    bold[prints.size() - 3] = true;  // a bold font from there on
    bold[prints.size() - 1] = true;  // and plain again

    for (const bool batched : {false, true}) {
        SCOPED_TRACE(batched ? "in a batch" : "one painter each");
        ScriptedDialogs dialogs;
        OnePicture form{dialogs};
        form.show();
        PictureBox& picture = *form.Picture1;
        ASSERT_GT(picture.pixelWidth(), 300);
        const QImage expected = laidOut(picture, prints, bold);
        if (batched) {
            const PictureBox::Batch batch(picture);
            printAll(picture, prints, bold);
        } else {
            printAll(picture, prints, bold);
        }
        const QImage shown = picture.shownImage().convertToFormat(QImage::Format_RGB32);
        ASSERT_EQ(shown.size(), expected.size());
        int differing = 0;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) differing += shown.pixel(x, y) != expected.pixel(x, y);
        EXPECT_EQ(differing, 0);
        QImage white(expected.size(), QImage::Format_RGB32);
        white.fill(Qt::white);
        EXPECT_NE(expected, white);
    }
}

}  // namespace
}  // namespace qx::test

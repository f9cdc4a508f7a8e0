#pragma once
// A fresh corrector window with scripted dialogs and its own documents
// folder, plus the synthetic pattern images the tests load.

#include <gtest/gtest.h>

#include <QImage>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "corrector/Mian1.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::corrector::test {

// A 512 x 512 light-grey picture with a dark line three pixels wide whose
// centre in picture row y (row 0 at the bottom) is round(centre(y)).
inline QImage curvedLineImage(const std::function<double(int)>& centre) {
    QImage img(512, 512, QImage::Format_RGB32);
    img.fill(QColor(200, 200, 200));
    for (int y = 0; y < 512; ++y) {
        const int c = static_cast<int>(std::lround(centre(y)));
        for (int x = c - 1; x <= c + 1; ++x) img.setPixel(x, 511 - y, qRgb(10, 10, 10));
    }
    return img;
}

// Mean column of the dark pixels of picture row y; -1 when there are none.
inline double darkCentre(const QImage& img, int y) {
    double sum = 0;
    int n = 0;
    for (int x = 0; x < img.width(); ++x) {
        const QRgb p = img.pixel(x, img.height() - 1 - y);
        if (qRed(p) < 64 && qGreen(p) < 64 && qBlue(p) < 64) {
            sum += x;
            ++n;
        }
    }
    return n ? sum / n : -1;
}

class CorrectorWindow : public testing::Test {
protected:
    qx::test::TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    int ended = 0;
    Mian1 w{dialogs, [this] { ++ended; }, docs.root()};

    void SetUp() override { w.ensureLoaded(); }

    void press(double x, double y) { w.guarded([&] { w.Picture1->onMouseDown(1, 0, x, y); }); }
    void moveTo(double x, double y) { w.guarded([&] { w.Picture1->onMouseMove(1, 0, x, y); }); }
    void release(double x, double y) { w.guarded([&] { w.Picture1->onMouseUp(1, 0, x, y); }); }
    // Drags marker i from where it stands to (x, y).
    void drag(int i, double x, double y) {
        press(w.markers.PointX[i], w.markers.PointY[i]);
        ASSERT_EQ(w.DragIndex, i);
        moveTo((w.markers.PointX[i] + x) / 2, (w.markers.PointY[i] + y) / 2);
        moveTo(x, y);
        release(x, y);
    }
    std::string saveImage(const QImage& img, const std::string& name) {
        const std::string path = docs.path(name);
        EXPECT_TRUE(img.save(QString::fromStdString(path), "BMP"));
        return path;
    }
    void load(const std::string& path) {
        dialogs.files.push_back(path);
        w.ImageLoad->click();
    }
    // The picture as shown.
    QImage shown() { return w.Picture1->shownImage(); }
    Color pixelAt(double x, double y) { return w.Picture1->point(x, y); }
};

}  // namespace qx::corrector::test

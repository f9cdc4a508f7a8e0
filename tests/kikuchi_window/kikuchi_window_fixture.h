#pragma once
// The Kikuchi window on a fresh program with the bundled data: Si loaded
// through the crystal data window, the camera centred at 37 degrees, and
// the user's hands (typing, Enter, clicks on buttons and the picture).

#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/Zaxis.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "tests/support/bundled_program_fixture.h"
#include "tests/support/window_hands.h"

namespace qx::test {

struct KikuchiWindowTest : BundledProgramTest, WindowHands {
    KikuchiWindowTest() {
        wb->camera.AcqAngle = 37;
        wb->camera.XYRatio = 1;
    }

    Pattern2& kp() { return wb->Pattern2(); }
    PatternView& view() { return wb->view; }

    // Si loaded, the window shown, the zone axis typed and Enter in w=.
    void showSiAt(const std::string& u, const std::string& v, const std::string& w) {
        loadCrystal("Si");
        kp().show();
        retype(*kp().Text3, u);
        retype(*kp().Text4, v);
        retype(*kp().Text5, w);
        enter(*kp().Text5);
    }

    // The widget point of a picture point in user units.
    QPoint widgetPoint(double x, double y) { return pictureWidgetPoint(*kp().Picture1, x, y); }
    void pressPicture(double x, double y) { pressPictureAt(*kp().Picture1, x, y); }
    void doubleClickPicture(double x, double y) {
        const QPoint at = widgetPoint(x, y);
        QWidget* w = kp().Picture1->widget();
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }

    std::vector<std::string> rows() { return listRows(*kp().List1); }
};

// The columns of a band list row: n, h, k, l, |D|, azimuth, grey.
struct BandRow {
    int n, h, k, l;
    double absD, azimuth;
    int grey;
};
inline BandRow parseBandRow(const std::string& row) {
    BandRow r{};
    r.n = std::stoi(row.substr(0, 4));
    r.h = std::stoi(row.substr(4, 4));
    r.k = std::stoi(row.substr(8, 4));
    r.l = std::stoi(row.substr(12, 4));
    r.absD = std::stod(row.substr(16, 6));
    r.azimuth = std::stod(row.substr(22, 6));
    r.grey = std::stoi(row.substr(28, 4));
    return r;
}

}  // namespace qx::test

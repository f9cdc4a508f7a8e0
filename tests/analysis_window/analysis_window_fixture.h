#pragma once
// The analysis window on a fresh program with the bundled data and a camera
// of 30 degrees, centred, on a 40 mm detector, and the user's hands: typing,
// Enter, clicks on buttons, list rows and the picture, and drags on it.

#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "file_formats/camera_file.h"
#include "tests/support/bundled_program_fixture.h"
#include "tests/support/window_hands.h"

namespace qx::test {

struct AnalysisWindowTest : BundledProgramTest, WindowHands {
    AnalysisWindowTest() {
        wb->camera.CameraFile = kDefaultCameraFile;
        wb->camera.setRecord(CameraRecord{30, 0, 0, 40, 1, 20});
    }

    PATTERN3& an() { return wb->PATTERN3(); }

    // The widget point of a picture point in user units (0..511, y up).
    QPoint widgetPoint(double x, double y) { return pictureWidgetPoint(*an().Picture1, x, y); }
    // Press at one point, move through the middle to the other, release there.
    void drag(double ax, double ay, double bx, double by) {
        QWidget* w = an().Picture1->widget();
        QTest::mousePress(w, Qt::LeftButton, {}, widgetPoint(ax, ay));
        QTest::mouseMove(w, widgetPoint((ax + bx) / 2, (ay + by) / 2));
        QTest::mouseMove(w, widgetPoint(bx, by));
        QTest::mouseRelease(w, Qt::LeftButton, {}, widgetPoint(bx, by));
    }
    void pressPicture(double x, double y) { pressPictureAt(*an().Picture1, x, y); }

    std::vector<std::string> rows() { return listRows(*an().List1); }

    // Fails the test for every message shown so far.
    void expectNoMessages() {
        for (const auto& m : dialogs.messages) ADD_FAILURE() << "message: " << m.text;
    }
};

}  // namespace qx::test

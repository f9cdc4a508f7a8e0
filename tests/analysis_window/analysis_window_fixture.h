#pragma once
// The analysis window on a fresh program with the bundled data and a camera
// of 30 degrees, centred, on a 40 mm detector, and the user's hands: typing,
// Enter, clicks on buttons, list rows and the picture, and drags on it.

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/bundled_data.h"
#include "app/camera_file.h"
#include "app/workbench.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct AnalysisWindowTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<Workbench> wb;

    AnalysisWindowTest() {
        installBundledData(docs.root());
        wb = std::make_unique<Workbench>(docs.root(), dialogs);
        wb->camera.CameraFile = kDefaultCameraFile;
        wb->camera.setRecord(CameraRecord{30, 0, 0, 40, 1, 20});
    }

    PATTERN3& an() { return wb->PATTERN3(); }

    void loadCrystal(const std::string& name) {
        dialogs.files.push_back(docs.path("QuolixDATA/" + name));
        wb->Main1().DATA_LOAD->click();
        ASSERT_GT(int(wb->model.Nref), 0);
    }

    static void retype(ui::TextBox& box, const std::string& text) {
        box.setFocus();
        box.edit()->selectAll();
        QTest::keyClick(box.edit(), Qt::Key_Delete);
        if (!text.empty()) QTest::keyClicks(box.edit(), QString::fromStdString(text));
    }
    static void enter(ui::TextBox& box) { QTest::keyClick(box.edit(), Qt::Key_Return); }
    static void click(ui::CommandButton& button) { QTest::mouseClick(button.widget(), Qt::LeftButton); }
    static void click(ui::CheckBox& box) { QTest::mouseClick(box.widget(), Qt::LeftButton); }

    // The widget point of a picture point in user units (0..511, y up).
    QPoint widgetPoint(double x, double y) {
        const QPoint p = an().Picture1->toPixel(x, y);
        const int b = an().Picture1->borderWidth();
        return {p.x() + b, p.y() + b};
    }
    // Press at one point, move through the middle to the other, release there.
    void drag(double ax, double ay, double bx, double by) {
        QWidget* w = an().Picture1->widget();
        QTest::mousePress(w, Qt::LeftButton, {}, widgetPoint(ax, ay));
        QTest::mouseMove(w, widgetPoint((ax + bx) / 2, (ay + by) / 2));
        QTest::mouseMove(w, widgetPoint(bx, by));
        QTest::mouseRelease(w, Qt::LeftButton, {}, widgetPoint(bx, by));
    }
    void pressPicture(double x, double y) {
        QWidget* w = an().Picture1->widget();
        QTest::mousePress(w, Qt::LeftButton, {}, widgetPoint(x, y));
        QTest::mouseRelease(w, Qt::LeftButton, {}, widgetPoint(x, y));
    }

    static void clickRow(ui::ListBox& list, int row) {
        auto* w = static_cast<QListWidget*>(list.widget());
        w->scrollToItem(w->item(row));
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(row)).center());
    }

    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; i < an().List1->listCount(); ++i) out.push_back(an().List1->list(i));
        return out;
    }

    // Fails the test for every message shown so far.
    void expectNoMessages() {
        for (const auto& m : dialogs.messages) ADD_FAILURE() << "message: " << m.text;
    }
};

}  // namespace qx::test

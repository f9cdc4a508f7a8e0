#pragma once
// The Kikuchi window on a fresh program with the bundled data: Si loaded
// through the crystal data window, the camera centred at 37 degrees, and
// the user's hands (typing, Enter, clicks on buttons and the picture).

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Main1.h"
#include "app/PATTERN3.h"
#include "app/Pattern2.h"
#include "app/Zaxis.h"
#include "app/bundled_data.h"
#include "app/workbench.h"
#include "crystal/metric.h"
#include "crystal/number_text.h"
#include "platform/scripted_dialogs.h"
#include "tests/support/temp_documents.h"

namespace qx::test {

struct KikuchiWindowTest : ::testing::Test {
    TempDocuments docs;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<Workbench> wb;

    KikuchiWindowTest() {
        installBundledData(docs.root());
        wb = std::make_unique<Workbench>(docs.root(), dialogs);
        wb->camera.AcqAngle = 37;
        wb->camera.XYRatio = 1;
    }

    Pattern2& kp() { return wb->Pattern2(); }
    PatternView& view() { return wb->view; }

    void loadCrystal(const std::string& name) {
        dialogs.files.push_back(docs.path("QuolixDATA/" + name));
        wb->Main1().DATA_LOAD->click();
        ASSERT_GT(int(wb->model.Nref), 0);
    }

    // Replaces a box's text as the user would (focus, select all, type).
    static void retype(ui::TextBox& box, const std::string& text) {
        box.setFocus();
        box.edit()->selectAll();
        QTest::keyClick(box.edit(), Qt::Key_Delete);
        if (!text.empty()) QTest::keyClicks(box.edit(), QString::fromStdString(text));
    }
    static void enter(ui::TextBox& box) { QTest::keyClick(box.edit(), Qt::Key_Return); }
    static void click(ui::CommandButton& button) { QTest::mouseClick(button.widget(), Qt::LeftButton); }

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
    QPoint widgetPoint(double x, double y) {
        const QPoint p = kp().Picture1->toPixel(x, y);
        const int b = kp().Picture1->borderWidth();
        return {p.x() + b, p.y() + b};
    }
    void pressPicture(double x, double y) {
        const QPoint at = widgetPoint(x, y);
        QTest::mousePress(kp().Picture1->widget(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(kp().Picture1->widget(), Qt::LeftButton, {}, at);
    }
    void doubleClickPicture(double x, double y) {
        const QPoint at = widgetPoint(x, y);
        QWidget* w = kp().Picture1->widget();
        QTest::mousePress(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
        QTest::mouseDClick(w, Qt::LeftButton, {}, at);
        QTest::mouseRelease(w, Qt::LeftButton, {}, at);
    }

    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; i < kp().List1->listCount(); ++i) out.push_back(kp().List1->list(i));
        return out;
    }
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

#pragma once
// The user's hands and eyes in window tests: typing into a box, Enter,
// clicks on buttons, check boxes and list rows, the rows of a list, the
// widget point of a picture point.
// Real key and mouse events, so the windows' own event handling runs.

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPoint>
#include <QTest>

#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/picture_box.h"

namespace qx::test {

struct WindowHands {
    // Replaces a box's text as the user would (focus, select all, type).
    static void retype(ui::TextBox& box, const std::string& text) {
        box.setFocus();
        box.edit()->selectAll();
        QTest::keyClick(box.edit(), Qt::Key_Delete);
        if (!text.empty()) QTest::keyClicks(box.edit(), QString::fromStdString(text));
    }
    static void enter(ui::TextBox& box) { QTest::keyClick(box.edit(), Qt::Key_Return); }
    // The typing line of an editable combo box.
    static QLineEdit* typingLine(ui::ComboBox& combo) { return static_cast<QComboBox*>(combo.widget())->lineEdit(); }
    // Replaces a combo box's text as the user would (focus, select all, type).
    static void retype(ui::ComboBox& combo, const std::string& text) {
        combo.setFocus();
        typingLine(combo)->selectAll();
        QTest::keyClick(typingLine(combo), Qt::Key_Delete);
        if (!text.empty()) QTest::keyClicks(typingLine(combo), QString::fromStdString(text));
    }
    static void enter(ui::ComboBox& combo) { QTest::keyClick(typingLine(combo), Qt::Key_Return); }
    static void click(ui::CommandButton& button) { QTest::mouseClick(button.widget(), Qt::LeftButton); }
    static void click(ui::CheckBox& box) { QTest::mouseClick(box.widget(), Qt::LeftButton); }

    static void clickRow(ui::ListBox& list, int row) {
        auto* w = static_cast<QListWidget*>(list.widget());
        w->scrollToItem(w->item(row));
        QTest::mouseClick(w->viewport(), Qt::LeftButton, {}, w->visualItemRect(w->item(row)).center());
    }

    // The rows of a list box, top first.
    static std::vector<std::string> listRows(const ui::ListBox& list) {
        std::vector<std::string> rows;
        for (int i = 0; i < list.listCount(); ++i) rows.push_back(list.list(i));
        return rows;
    }

    // The widget point of a picture point in the picture's user units.
    static QPoint pictureWidgetPoint(const ui::PictureBox& picture, double x, double y) {
        const QPoint p = picture.toPixel(x, y);
        const int b = picture.borderWidth();
        return {p.x() + b, p.y() + b};
    }
    // A press and release of the left button at a picture point.
    static void pressPictureAt(ui::PictureBox& picture, double x, double y) {
        const QPoint at = pictureWidgetPoint(picture, x, y);
        QTest::mousePress(picture.widget(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(picture.widget(), Qt::LeftButton, {}, at);
    }
};

}  // namespace qx::test

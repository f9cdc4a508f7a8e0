/*
 * Walks every child of a form's client area that is visible within it, measures the widest line of
 * each label, button, line-edit or group-box text in that widget's own font, and expects it to fit
 * the room the control leaves for text. It also expects each measured control, mapped into the
 * client's coordinates, to lie inside the client's rectangle. Texts that are empty, except
 * group-box titles, are skipped, as are widgets of other kinds. A count of measured controls must
 * exceed ten, so a check over a nearly empty window fails.
 */
#pragma once
// A check that a window shows all its texts whole at its default size.

#include <QAbstractButton>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/form.h"

namespace qx::test {

// Every caption, button text, option text and box text of a window fits its
// control, and every control lies inside the window.
inline void expectEverythingShownWhole(ui::Form& form) {
    // Everything is measured relative to the client area, not the frame around it.
    QWidget* top = form.client();
    ASSERT_NE(top, nullptr);
    int checked = 0;
    for (QWidget* w : top->findChildren<QWidget*>()) {
        // isVisibleTo skips controls hidden on their own or by an ancestor below top, and it works
        // before top itself is shown.
        if (!w->isVisibleTo(top)) continue;
        const QFontMetrics fm(w->font());
        std::string what;
        int needed = 0, room = 0;
        if (auto* label = qobject_cast<QLabel*>(w)) {
            if (label->text().isEmpty()) continue;
            what = label->text().toStdString();
            needed = 0;
            // For "ab\nabcdef" the needed width is that of "abcdef", the widest line.
            for (const QString& line : label->text().split('\n')) needed = std::max(needed, fm.horizontalAdvance(line));
            room = label->contentsRect().width();
            // A wrapped label breaks its lines to fit, so a cut shows as extra height; needed is
            // clamped to room so that only the height check can fail.
            if (label->wordWrap()) {
                const QRect r = fm.boundingRect(label->contentsRect(), Qt::TextWordWrap, label->text());
                EXPECT_LE(r.height(), label->contentsRect().height()) << what;
                needed = std::min(needed, room);
            }
        } else if (auto* button = qobject_cast<QAbstractButton*>(w)) {
            if (button->text().isEmpty()) continue;
            what = button->text().toStdString();
            QStyleOptionButton opt;
            opt.initFrom(button);
            opt.rect = button->rect();
            // The room is the style's contents rectangle for that button kind, which for check and
            // radio boxes leaves out the indicator.
            QStyle::SubElement contents = QStyle::SE_PushButtonContents;
            if (qobject_cast<QCheckBox*>(w)) contents = QStyle::SE_CheckBoxContents;
            if (qobject_cast<QRadioButton*>(w)) contents = QStyle::SE_RadioButtonContents;
            room = button->style()->subElementRect(contents, &opt, button).width();
            for (const QString& line : button->text().split('\n')) needed = std::max(needed, fm.horizontalAdvance(line));
        } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
            if (edit->text().isEmpty()) continue;
            what = edit->text().toStdString();
            const int frame = edit->hasFrame() ? edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) : 0;
            const QMargins m = edit->textMargins();
            room = edit->width() - 2 * frame - m.left() - m.right() - 4;  // the line edit's own 2-pixel margins
            needed = fm.horizontalAdvance(edit->text());
        } else if (auto* group = qobject_cast<QGroupBox*>(w)) {
            what = group->title().toStdString();
            needed = fm.horizontalAdvance(group->title());
            room = group->width() - 8;
        } else {
            continue;
        }
        ++checked;
        EXPECT_LE(needed, room) << form.caption() << ": \"" << what << "\" is cut";
        // mapTo adds up the offsets of every parent up to top, so controls nested in group boxes
        // are checked against the window too.
        const QRect inTop(w->mapTo(top, QPoint(0, 0)), w->size());
        EXPECT_TRUE(top->rect().contains(inTop)) << form.caption() << ": \"" << what << "\" lies outside the window";
    }
    // Guards against a form whose controls were not found or not yet visible, which would
    // otherwise pass with nothing checked.
    EXPECT_GT(checked, 10);
}

}  // namespace qx::test

// Check boxes, option groups, combo boxes and list boxes: which changes run
// Click and which do not.

#include <QAbstractButton>
#include <QComboBox>
#include <QFontInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// All handlers in these tests count into the shared clicks field, so each test starts from zero.
struct ChoiceControls : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};
    int clicks = 0;

    // A QListWidget takes mouse events on its viewport, and visualItemRect is in viewport
    // coordinates, so the click goes to the viewport at the centre of the row's rectangle.
    void clickRow(int row) {
        auto* view = static_cast<QListWidget*>(form.List1->widget());
        const QRect r = view->visualItemRect(view->item(row));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, r.center());
    }
};

// setValue from code changes the value but runs no Click. A real mouse click then toggles 1 to 0
// and runs Click once.
TEST_F(ChoiceControls, CheckBoxClickOnlyOnUserClicks) {
    form.Check1->onClick = [&] { ++clicks; };
    form.Check1->setValue(1);
    EXPECT_EQ(form.Check1->value(), 1);
    EXPECT_EQ(clicks, 0);
    QTest::mouseClick(form.Check1->widget(), Qt::LeftButton);
    EXPECT_EQ(form.Check1->value(), 0);
    EXPECT_EQ(clicks, 1);
}

// Both clicks land 3 pixels from the right edge, beyond a short caption and far from the
// indicator. They still toggle the check box and select the option, so the whole widget acts as
// the hit area.
TEST_F(ChoiceControls, AClickBesideAShortCaptionStillTakesTheButton) {
    form.show();
    form.Check1->onClick = [&] { ++clicks; };
    QWidget* check = form.Check1->widget();
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(check->width() - 3, check->height() / 2));
    EXPECT_EQ(form.Check1->value(), 1);
    EXPECT_EQ(clicks, 1);
    QWidget* option = form.Option2->widget();
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(option->width() - 3, option->height() / 2));
    EXPECT_TRUE(form.Option2->value());
}

// Option1 and Option2 share the form, while Option3 and Option4 share the frame. Selecting a
// button clears only the others in its own container: Option4 clears Option3 but leaves Option2
// selected.
TEST_F(ChoiceControls, OptionButtonsAreExclusivePerContainer) {
    form.Option1->setValue(true);
    form.Option3->setValue(true);
    form.Option2->setValue(true);
    EXPECT_FALSE(form.Option1->value());
    EXPECT_TRUE(form.Option2->value());
    EXPECT_TRUE(form.Option3->value());  // the frame is its own group
    form.Option4->setValue(true);
    EXPECT_FALSE(form.Option3->value());
    EXPECT_TRUE(form.Option2->value());
}

// Both buttons start unselected. setValue(false) on the selected button empties the group instead
// of moving the selection to another button.
TEST_F(ChoiceControls, OptionGroupsMayHaveNoneSelected) {
    EXPECT_FALSE(form.Option1->value());
    EXPECT_FALSE(form.Option2->value());
    form.Option1->setValue(true);
    form.Option1->setValue(false);
    EXPECT_FALSE(form.Option1->value());
    EXPECT_FALSE(form.Option2->value());
}

// Option2 is selected again before show so that Option1 is unselected when the user clicks it. The
// click lands 6 pixels from the left edge, on the button itself, and runs Click exactly once.
TEST_F(ChoiceControls, OptionUserClickSelectsAndRunsClick) {
    form.Option1->onClick = [&] { ++clicks; };
    form.Option2->setValue(true);
    form.Option1->setValue(true);  // code: no Click
    EXPECT_EQ(clicks, 0);
    form.Option2->setValue(true);
    form.show();
    const QPoint onIt(6, form.Option1->widget()->height() / 2);
    QTest::mouseClick(form.Option1->widget(), Qt::LeftButton, {}, onIt);
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(form.Option1->value());
    EXPECT_FALSE(form.Option2->value());
    // A click on the selected button keeps it selected.
    QTest::mouseClick(form.Option1->widget(), Qt::LeftButton, {}, onIt);
    EXPECT_TRUE(form.Option1->value());
}

// setText with an item's text selects that item (listIndex 2), while any other text leaves
// listIndex at -1. setListIndex updates the text. None of these changes from code run Click.
TEST_F(ChoiceControls, ComboTextFromCodeRunsNoClick) {
    form.Combo1->onClick = [&] { ++clicks; };
    for (const char* item : {"CuKa", "MoKa", "20"}) form.Combo1->addItem(item);
    form.Combo1->setText("20");
    EXPECT_EQ(form.Combo1->text(), "20");
    EXPECT_EQ(form.Combo1->listIndex(), 2);
    form.Combo1->setText("17");  // any text, not an item
    EXPECT_EQ(form.Combo1->text(), "17");
    EXPECT_EQ(form.Combo1->listIndex(), -1);
    form.Combo1->setListIndex(0);
    EXPECT_EQ(form.Combo1->text(), "CuKa");
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form.Combo1->listCount(), 3);
    EXPECT_EQ(form.Combo1->list(1), "MoKa");
}

// Key_Down from "CuKa" counts as a user pick. Click runs once and already sees the new text,
// "MoKa".
TEST_F(ChoiceControls, ComboClickWhenTheUserPicksAnItem) {
    std::vector<std::string> picked;
    form.Combo1->onClick = [&] { picked.push_back(form.Combo1->text()); };
    for (const char* item : {"CuKa", "MoKa", "20"}) form.Combo1->addItem(item);
    form.Combo1->setText("CuKa");
    QTest::keyClick(form.Combo1->widget(), Qt::Key_Down);
    EXPECT_EQ(picked, std::vector<std::string>{"MoKa"});
}

// Change runs once per typed key and sees the text after that key: "1", then "12". setText from
// code runs neither Change nor Click. Return after typing an item's text does not run Click,
// though the text stays "20".
TEST_F(ChoiceControls, ComboChangeOnceForEveryTypedKeyAndNoClick) {
    std::vector<std::string> changes;
    form.Combo1->onChange = [&] { changes.push_back(form.Combo1->text()); };
    form.Combo1->onClick = [&] { ++clicks; };
    form.Combo1->setEditable(true);  // already editable: nothing changes
    form.Combo1->addItem("20");
    form.Combo1->setText("");
    QTest::keyClicks(static_cast<QComboBox*>(form.Combo1->widget())->lineEdit(), "12");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "12"}));
    EXPECT_EQ(clicks, 0);
    form.Combo1->setText("20");  // from code: no Change, no Click
    EXPECT_EQ(changes.size(), 2u);
    // Enter after typing an item's text picks nothing.
    QLineEdit* typing = static_cast<QComboBox*>(form.Combo1->widget())->lineEdit();
    typing->clear();
    QTest::keyClicks(typing, "20");
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(form.Combo1->text(), "20");
}

// onKeyPress gets the key by reference. Assigning another code replaces the key, and assigning 0
// consumes it. keys records each key before it is altered, so it lists 'x' while the text becomes
// "15". Change sees the text after the substitution.
TEST_F(ChoiceControls, ComboKeyPressSeesEachTypedKeyOnceAndCanConsumeOrReplaceIt) {
    form.show();
    std::vector<int> keys;
    std::vector<std::string> changes;
    form.Combo1->onChange = [&] { changes.push_back(form.Combo1->text()); };
    form.Combo1->onKeyPress = [&](int& k) {
        keys.push_back(k);
        if (k == 'x') k = '5';                // replaced
        if (k == key::kEnter) k = 0;          // consumed
    };
    form.Combo1->setText("");
    form.Combo1->setFocus();
    QLineEdit* typing = static_cast<QComboBox*>(form.Combo1->widget())->lineEdit();
    QTest::keyClicks(typing, "1x");
    QTest::keyClick(typing, Qt::Key_Return);
    EXPECT_EQ(keys, (std::vector<int>{'1', 'x', key::kEnter}));
    EXPECT_EQ(form.Combo1->text(), "15");
    EXPECT_EQ(changes, (std::vector<std::string>{"1", "15"}));
    // Keys sent to the combo itself (where the focus lands) arrive too.
    keys.clear();
    QTest::keyClick(form.Combo1->widget(), Qt::Key_Return);
    EXPECT_EQ(keys, std::vector<int>{key::kEnter});
}

// Adding an item leaves the text currently shown unchanged.
TEST_F(ChoiceControls, ComboAddItemKeepsTheTextShown) {
    form.Combo1->setText("abc");
    form.Combo1->addItem("x");
    EXPECT_EQ(form.Combo1->text(), "abc");
}

// What Click sees: the selected rows and ListIndex at the moment it runs.
struct ListClickSeen : ChoiceControls {
    // row(r) builds the entry {r, {r}} expected when r is both ListIndex and the only selected
    // row.
    std::vector<std::pair<int, std::vector<int>>> seen;  // ListIndex, selected rows

    // The handler scans every row with selected(i) at the moment Click runs. The form is shown
    // after the four rows are added, so each row has a visual rectangle before any click.
    void SetUp() override {
        form.List1->onClick = [this] {
            std::vector<int> sel;
            for (int i = 0; i < form.List1->listCount(); ++i)
                if (form.List1->selected(i)) sel.push_back(i);
            seen.emplace_back(form.List1->listIndex(), sel);
        };
        for (const char* row : {" 1 P1", " 2 P-1", " 3 P2", " 4 P21"}) form.List1->addItem(row);
        form.show();
    }
    QWidget* viewport() { return static_cast<QListWidget*>(form.List1->widget())->viewport(); }
    // A hand's click: press, then release, at the row's rectangle.
    void pressAndRelease(int row) {
        auto* view = static_cast<QListWidget*>(form.List1->widget());
        const QPoint at = view->visualItemRect(view->item(row)).center();
        // The release waits 150 ms after the press, so press and release arrive as separate
        // events, as they would from a hand.
        QTest::mousePress(viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(viewport(), Qt::LeftButton, {}, at, 150);
    }
    static std::pair<int, std::vector<int>> row(int r) { return {r, {r}}; }
};

// Each click's Click already sees the clicked row, both as ListIndex and as the only selected row,
// with no earlier row left selected.
TEST_F(ListClickSeen, MouseClickSeesTheClickedRowAtOnce) {
    pressAndRelease(2);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], row(2));
    pressAndRelease(0);
    pressAndRelease(3);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[1], row(0));
    EXPECT_EQ(seen[2], row(3));
}

// Clicking the row that is already selected still runs Click, so two identical entries are
// recorded.
TEST_F(ListClickSeen, ReclickOfTheSelectedRowRunsClickOnceMore) {
    pressAndRelease(1);
    pressAndRelease(1);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::vector<int>>>{row(1), row(1)}));
}

// Each arrow key moves the selection one row and runs Click: row 1, then Down to 2, Down to 3 and
// Up to 2.
TEST_F(ListClickSeen, ArrowKeysRunClickWithTheNewRow) {
    pressAndRelease(1);
    QTest::keyClick(form.List1->widget(), Qt::Key_Down);
    QTest::keyClick(form.List1->widget(), Qt::Key_Down);
    QTest::keyClick(form.List1->widget(), Qt::Key_Up);
    EXPECT_EQ(seen, (std::vector<std::pair<int, std::vector<int>>>{row(1), row(2), row(3), row(2)}));
}

// setListIndex(1) and then setSelected(3, true) move ListIndex to 3 without running Click. A later
// user click on row 0 reports row 0 as the only selected row.
TEST_F(ListClickSeen, RowsSetFromCodeRunNoClick) {
    form.List1->setListIndex(1);
    form.List1->setSelected(3, true);
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(form.List1->listIndex(), 3);
    pressAndRelease(0);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], row(0));
}

// The list starts with no current row, yet the first click reports 2 rather than -1.
TEST_F(ChoiceControls, ListClickReadsTheClickedRowAlsoOnAListWithNoRowYet) {
    // The handler reads ListIndex, as the band list and the solution list do.
    std::vector<int> seen;
    form.List1->onClick = [&] { seen.push_back(form.List1->listIndex()); };
    for (const char* row : {"a", "b", "c"}) form.List1->addItem(row);
    form.show();
    clickRow(2);
    clickRow(0);
    EXPECT_EQ(seen, (std::vector<int>{2, 0}));
}

// Rows added from code leave ListIndex at -1. setItemColor sets a row's foreground colour, the
// list uses a fixed-pitch font, and clear() resets the count to 0 and ListIndex to -1.
TEST_F(ChoiceControls, ListRowsClearAndColour) {
    for (const char* row : {"a", "b"}) form.List1->addItem(row);
    EXPECT_EQ(form.List1->listCount(), 2);
    EXPECT_EQ(form.List1->list(1), "b");
    EXPECT_EQ(form.List1->listIndex(), -1);
    form.List1->setItemColor(1, rgb(255, 0, 0));
    auto* view = static_cast<QListWidget*>(form.List1->widget());
    EXPECT_EQ(view->item(1)->foreground().color(), QColor(255, 0, 0));
    EXPECT_TRUE(QFontInfo(view->font()).fixedPitch());
    form.List1->clear();
    EXPECT_EQ(form.List1->listCount(), 0);
    EXPECT_EQ(form.List1->listIndex(), -1);
}

// The cases show that fraction is the value's share of min..max, clamped to 0..1: 0..10 at 20
// gives 1 and at -3 gives 0. When min equals max, a value at the bound gives 1 and a value below
// it gives 0. value() returns the value as set, without clamping.
TEST_F(ChoiceControls, ProgressBarTakesAnyRangeAndRepaintsWithoutTheEventLoop) {
    struct Case { double min, max, value, fraction; };
    const Case cases[] = {{0, 10, 5, 0.5}, {0, 10, 20, 1.0}, {0, 10, -3, 0.0}, {4, 4, 4, 1.0}, {4, 4, 0, 0.0}};
    form.show();
    for (const Case& c : cases) {
        form.ProgressBar1->setMin(c.min);
        form.ProgressBar1->setMax(c.max);
        form.ProgressBar1->setValue(c.value);
        EXPECT_DOUBLE_EQ(form.ProgressBar1->fraction(), c.fraction) << c.min << ".." << c.max << " at " << c.value;
        EXPECT_EQ(form.ProgressBar1->value(), c.value);
    }
    bool otherEventRan = false;
    // The call is queued before setValue, so it would run if the repaint pumped the event loop. It
    // stays pending until processEvents runs.
    QMetaObject::invokeMethod(qApp, [&] { otherEventRan = true; }, Qt::QueuedConnection);
    form.ProgressBar1->setValue(3);
    EXPECT_FALSE(otherEventRan);  // no handler can run during a calculation
    QCoreApplication::processEvents();
    EXPECT_TRUE(otherEventRan);
}

}  // namespace
}  // namespace qx::test

// Text box: Change from code and from the user, nesting, equal texts,
// KeyPress and KeyDown, LostFocus and SetFocus.

#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// Each test gets fresh dialogs and a fresh form. The form takes a reference to dialogs, so it must
// be declared after it. log collects handler calls in order.
struct TextBoxTest : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};
    std::vector<std::string> log;
};

// The log shows that Change runs inside setText ("change a" comes before "after"), and that
// setting the same text again runs nothing.
TEST_F(TextBoxTest, ChangeRunsAtOnceOnlyWhenTheTextChanges) {
    form.Text1->onChange = [&] { log.push_back("change " + form.Text1->text()); };
    form.Text1->setText("a");
    log.push_back("after");
    form.Text1->setText("a");
    form.Text1->setText("b");
    EXPECT_EQ(log, (std::vector<std::string>{"change a", "after", "change b"}));
    EXPECT_EQ(form.Text1->edit()->text(), "b");
}

TEST_F(TextBoxTest, AHandlerThatRewritesItsOwnBoxRunsAgainInsideItself) {
    // A clamp, as the acquisition angle box does it.
    form.Text1->onChange = [&] {
        log.push_back("enter " + form.Text1->text());
        // This setText re-enters Change. The inner call finishes before the outer one continues,
        // so the log is enter 99, enter 10, leave 10, leave 10, and the outer call already reads
        // 10.
        if (form.Text1->text() == "99") form.Text1->setText("10");
        log.push_back("leave " + form.Text1->text());
    };
    form.Text1->setText("99");
    EXPECT_EQ(log, (std::vector<std::string>{"enter 99", "enter 10", "leave 10", "leave 10"}));
}

// A long text written by the program into a narrow box shows its start;
// text typed into a box with the focus keeps the cursor where typing goes on.
TEST_F(TextBoxTest, TextFromCodeShowsItsStart) {
    form.show();
    QLineEdit* narrow = form.Text5[0].edit();
    form.Text5[0].setText(" 1029090.5 and more");
    // Cursor position 0 means the box shows the start of the long text.
    EXPECT_EQ(narrow->cursorPosition(), 0);

    QLineEdit* e = form.Text1->edit();
    form.Text1->onChange = [&] {
        // Rewriting "12" to "123" while the user types must leave the cursor at the end, so the
        // next "4" gives "1234".
        if (form.Text1->text() == "12") form.Text1->setText("123");
    };
    form.Text1->setFocus();
    QTest::keyClicks(e, "12");
    QTest::keyClicks(e, "4");
    EXPECT_EQ(form.Text1->text(), "1234");
}

TEST_F(TextBoxTest, UserEditsRunChangeForEveryKey) {
    form.Text1->onChange = [&] { log.push_back(form.Text1->text()); };
    // One Change per key: "1", "12", then Backspace gives "1".
    QTest::keyClicks(form.Text1->edit(), "12");
    QTest::keyClick(form.Text1->edit(), Qt::Key_Backspace);
    EXPECT_EQ(log, (std::vector<std::string>{"1", "12", "1"}));
    EXPECT_EQ(form.Text1->text(), "1");
}

TEST_F(TextBoxTest, KeyPressSeesKeyCodesAndCanConsumeOrReplace) {
    std::vector<int> seen;
    form.Text1->onKeyPress = [&](int& k) {
        seen.push_back(k);
        // Setting k to 0 consumes the key (Enter is 13, Backspace is 8). Replacing it changes the
        // character typed.
        if (k == key::kEnter || k == key::kBackspace) k = 0;
        if (k == 'a') k = 'A';
    };
    QLineEdit* e = form.Text1->edit();
    QTest::keyClicks(e, "xa");
    QTest::keyClick(e, Qt::Key_Return);
    QTest::keyClick(e, Qt::Key_Backspace);
    // seen holds the codes before the handler changes them.
    EXPECT_EQ(seen, (std::vector<int>{'x', 'a', 13, 8}));
    EXPECT_EQ(form.Text1->text(), "xA");  // Backspace consumed, 'a' typed as 'A'
}

TEST_F(TextBoxTest, KeyDownGivesTheKeyCodeBeforeKeyPress) {
    form.Text1->onKeyDown = [&](int code, int shift) { log.push_back("down " + std::to_string(code) + "/" + std::to_string(shift)); };
    form.Text1->onKeyPress = [&](int& k) { log.push_back("press " + std::to_string(k)); };
    QTest::keyClick(form.Text1->edit(), Qt::Key_Up);
    QTest::keyClick(form.Text1->edit(), 'a');
    // Up gives a KeyDown of 38 but no KeyPress. 'a' gives KeyDown 65, the upper-case key code,
    // then KeyPress 97, the character. Shift is 0 for both.
    EXPECT_EQ(log, (std::vector<std::string>{"down 38/0", "down 65/0", "press 97"}));
}

TEST_F(TextBoxTest, LostFocusRunsBeforeTheClickOfTheButtonThatTookTheFocus) {
    form.show();
    // The window must be active before focus and click events reach its controls.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    form.Text1->onLostFocus = [&] { log.push_back("Text1_LostFocus"); };
    form.Command1->onClick = [&] { log.push_back("Command1_Click"); };
    form.Text1->setFocus();
    QTest::mouseClick(form.Command1->widget(), Qt::LeftButton);
    // LostFocus of the box must run before the button's Click.
    EXPECT_EQ(log, (std::vector<std::string>{"Text1_LostFocus", "Command1_Click"}));
}

TEST_F(TextBoxTest, SetFocusFromCodeRunsLostFocusOfThePreviousControl) {
    // Also on a window that is loaded but not shown.
    for (bool shown : {true, false}) {
        SampleForm f(dialogs);
        std::vector<std::string> events;
        if (shown) {
            f.show();
            ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
        }
        f.Text1->onLostFocus = [&] { events.push_back("1 lost"); };
        f.Text2->onLostFocus = [&] { events.push_back("2 lost"); };
        f.Text1->setFocus();
        f.Text2->setFocus();
        // A second setFocus on the control that already has focus must add no event. The hidden
        // pass shows this works on a window that is loaded but not shown.
        f.Text2->setFocus();
        EXPECT_EQ(events, std::vector<std::string>{"1 lost"}) << (shown ? "shown" : "hidden");
    }
}

TEST_F(TextBoxTest, TabMovesTheFocusWithLostFocusAndTypesNothing) {
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    std::vector<int> typed;
    form.Text1->onKeyPress = [&](int& k) { typed.push_back(k); };
    form.Text1->onLostFocus = [&] { log.push_back("lost"); };
    form.Text1->setFocus();
    // Tab moves the focus to Text2, runs LostFocus, and reaches no KeyPress.
    QTest::keyClick(form.Text1->edit(), Qt::Key_Tab);
    EXPECT_EQ(log, std::vector<std::string>{"lost"});
    EXPECT_TRUE(typed.empty());
    EXPECT_EQ(QApplication::focusWidget(), form.Text2->widget());
}

TEST_F(TextBoxTest, LostFocusWhenTheFocusMovesToAnotherWindowOfTheProgramOnly) {
    SampleForm other(dialogs);
    // A plain top-level widget, not a Form. Activating it and coming back must not run LostFocus,
    // while showing another Form does.
    QWidget box;  // stands for a dialog box of the program
    box.resize(100, 100);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    form.Text1->onLostFocus = [&] { log.push_back("lost"); };
    form.Text1->setFocus();
    box.show();
    box.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&box));
    EXPECT_TRUE(log.empty()) << "a dialog box";
    box.hide();
    form.window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.window()));
    EXPECT_TRUE(log.empty()) << "back from the dialog box";
    other.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(other.window()));
    EXPECT_EQ(log, std::vector<std::string>{"lost"}) << "another window";
}

TEST_F(TextBoxTest, HidingOrUnloadingAWindowRunsNoLostFocus) {
    for (bool unload : {false, true}) {
        SampleForm f(dialogs), other(dialogs);
        std::vector<std::string> events;
        other.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(other.window()));
        f.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(f.window()));
        f.Text1->onLostFocus = [&] { events.push_back("lost " + f.Text1->text()); };
        f.Text1->setFocus();
        if (unload)
            f.unload();
        else
            f.hide();
        // The wait lets pending events run, and the flush deletes unloaded widgets, so any
        // LostFocus caused by either would show in events.
        QTest::qWait(50);
        flushDeferredDeletes();
        EXPECT_TRUE(events.empty()) << (unload ? "unload" : "hide");
        EXPECT_EQ(f.isLoaded(), !unload);
        EXPECT_EQ(f.loads, 1);  // nothing touched the unloaded window
    }
}

TEST_F(TextBoxTest, VisibleIsTheControlsOwnSetting) {
    // visible() gives the control's own setting even though its window is not shown.
    EXPECT_TRUE(form.Text1->visible());  // the window is hidden, the box is not
    form.Text1->setVisible(false);
    EXPECT_FALSE(form.Text1->visible());
}

TEST_F(TextBoxTest, ControlArraysAreIndexed) {
    std::vector<int> changed;
    for (int i = form.Text5.lbound(); i <= form.Text5.ubound(); ++i)
        form.Text5[i].onChange = [&, i] { changed.push_back(i); };
    form.Text5[2].setText("2");
    form.Text5[0].setText("0");
    EXPECT_EQ(changed, (std::vector<int>{2, 0}));
    EXPECT_EQ(form.Text5.ubound(), 2);
    EXPECT_THROW(form.Text5[3], std::logic_error);
}

TEST_F(TextBoxTest, LabelKeepsEveryBlank) {
    // 35 leading blanks must survive in the caption and in the QLabel's text.
    const std::string caption = std::string(35, ' ') + "Ver. 6.37";
    form.Label1->setCaption(caption);
    EXPECT_EQ(form.Label1->caption(), caption);
    EXPECT_EQ(static_cast<QLabel*>(form.Label1->widget())->text().toStdString(), caption);
}

}  // namespace
}  // namespace qx::test

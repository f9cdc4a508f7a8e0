// What assistive technology is told: captions as one line, each control in
// its own role.

#include <QAccessible>
#include <QAbstractButton>
#include <QAccessibleInterface>
#include <gtest/gtest.h>

#include "platform/accessibility.h"
#include "tests/platform/sample_form.h"

namespace qx::test {
namespace {

// The form is declared after the dialogs it is built from, so the ScriptedDialogs already exist
// when SampleForm's constructor receives them.
struct Accessibility : ::testing::Test {
    ScriptedDialogs dialogs;
    SampleForm form{dialogs};

    // of() asks Qt's accessibility layer for the interface of the control's widget, and name()
    // reads the Name text a screen reader announces. name() uses the interface without a null
    // check, so it relies on Qt returning one for every control these tests pass in.
    static QAccessibleInterface* of(Control& c) { return QAccessible::queryAccessibleInterface(c.widget()); }
    static std::string name(Control& c) { return of(c)->text(QAccessible::Name).toStdString(); }
};

// The cases show that every run of blanks, CR and LF collapses to one blank, and that leading
// blanks are dropped: "Center \r\n  Origin" gives "Center Origin" and "a\n\nb\nc" gives "a b c".
// An empty caption stays empty.
TEST(OneLineCaption, LineBreaksBecomeOneBlank) {
    const std::pair<const char*, const char*> cases[] = {
        {"Center Origin", "Center Origin"},
        {"Center\nOrigin", "Center Origin"},
        {"Center \r\n  Origin", "Center Origin"},
        {"a\n\nb\nc", "a b c"},
        {"   S.G=", "S.G="},
        {"", ""},
    };
    for (const auto& [caption, expected] : cases) EXPECT_EQ(ui::oneLineCaption(caption).toStdString(), expected) << caption;
}

// A caption too wide for its control is shown on two lines, but read as one.
TEST_F(Accessibility, WrappedCaptionsAreReadAsOneLine) {
    // The 855 by 375 size is narrow enough to wrap these captions. The two ASSERTs confirm the
    // widget's own text really holds a line break, since without one the test would check nothing
    // about wrapping.
    form.show();
    form.Check1->setSize(855, 375);
    form.Check1->setCaption("Center Origin of the rings");
    form.Option3->setSize(855, 375);
    form.Option3->setCaption("Sqr ( I ) scaled");
    ASSERT_NE(static_cast<QAbstractButton*>(form.Check1->widget())->text().indexOf('\n'), -1) << "not wrapped";
    ASSERT_NE(static_cast<QAbstractButton*>(form.Option3->widget())->text().indexOf('\n'), -1) << "not wrapped";
    EXPECT_EQ(name(*form.Check1), "Center Origin of the rings");
    EXPECT_EQ(name(*form.Option3), "Sqr ( I ) scaled");

    form.Label1->setCaption("Number of\nband =");
    EXPECT_EQ(name(*form.Label1), "Number of band =");
    form.Label1->setCaption("1234");  // a read-out is read as it shows
    EXPECT_EQ(name(*form.Label1), "1234");
    form.Frame1->setCaption("Camera\nGeometry");
    EXPECT_EQ(name(*form.Frame1), "Camera Geometry");
}

TEST_F(Accessibility, EachControlHasItsOwnRole) {
    form.show();
    form.Option1->setValue(true);
    EXPECT_EQ(of(*form.Option1)->role(), QAccessible::RadioButton);
    EXPECT_EQ(of(*form.Option3)->role(), QAccessible::RadioButton);  // in a frame too
    // Selection set from code shows in the accessible state: Option1 is reported checkable and
    // checked, and its group mate Option2 is reported unchecked.
    EXPECT_TRUE(of(*form.Option1)->state().checked);
    EXPECT_TRUE(of(*form.Option1)->state().checkable);
    EXPECT_FALSE(of(*form.Option2)->state().checked);
    EXPECT_EQ(name(*form.Option2), "Two");
    EXPECT_EQ(of(*form.Check1)->role(), QAccessible::CheckBox);
    EXPECT_EQ(of(*form.Command1)->role(), QAccessible::Button);
    EXPECT_EQ(of(*form.Label1)->role(), QAccessible::StaticText);
}

// A screen reader's "press" selects the option as a click does.
TEST_F(Accessibility, PressingAnOptionSelectsItAndRunsClick) {
    form.show();
    int clicks = 0;
    form.Option2->onClick = [&] { ++clicks; };
    form.Option1->setValue(true);
    // The ASSERT stops the test before a null dereference if the widget exposes no actions. After
    // the press, Option2 is selected, Option1 is cleared and onClick has run exactly once, just as
    // for a mouse click.
    QAccessibleActionInterface* actions = of(*form.Option2)->actionInterface();
    ASSERT_NE(actions, nullptr);
    ASSERT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_TRUE(form.Option2->value());
    EXPECT_FALSE(form.Option1->value());
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace qx::test

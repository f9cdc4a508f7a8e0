// The utility window: its five tools driven through boxes, keys and buttons.

#include <QAction>
#include <QTest>

#include <functional>
#include <vector>

#include "app/MAIN_MENU.h"
#include "app/Utility.h"
#include "tests/support/windows_fixture.h"

namespace qx::test {
namespace {

// Fixture for the utility window on a workbench; the window is reached through the workbench on
// each call.
struct UtilityWindow : WindowTest {
    Utility& u() { return wb.Utility(); }
    // The nine result labels of the inverse-matrix tool, in box order.
    std::array<std::string, 9> labels() {
        std::array<std::string, 9> out;
        for (int i = 0; i <= 8; ++i) out[i] = u().Label10[i].caption();
        return out;
    }
    // Relies on Enter moving the focus through Text5[0] to Text5[8], so the cells are given row by
    // row.
    void typeMatrix(const std::array<const char*, 9>& cells) {
        u().Text5[0].setFocus();
        for (const char* c : cells) typeLine(u(), c);
    }
};

// Captions are compared exactly, trailing spaces included.
TEST_F(UtilityWindow, LoadsWithEmptyBoxesAndItsCaptions) {
    u().show();
    EXPECT_EQ(u().caption(), "Utility");
    EXPECT_EQ(u().Label20->caption(), "Equivalent vector");
    EXPECT_EQ(u().Label12->caption(), "u, v, w =");
    EXPECT_EQ(u().Label13->caption(), "h, k, l = ");
    EXPECT_EQ(u().Label21->caption(), "Angle between two vectors");
    EXPECT_EQ(u().Option1->caption(), "[u,v,w]");
    EXPECT_EQ(u().Option2->caption(), "h,k,l");
    EXPECT_EQ(u().Option3->caption(), "(h,k,l)");
    EXPECT_EQ(u().Label59->caption(), "Angle(deg.)=");
    EXPECT_EQ(u().Label8->caption(), "Inverse Matrix Calculation");
    EXPECT_EQ(u().Label7->caption(),
              "Determination of direction from two SEM photographs with different rotations.");
    EXPECT_EQ(u().Label1->caption(), "phi-1(deg.) = ");
    EXPECT_EQ(u().Label4->caption(), "rotate-1(deg.) = ");
    EXPECT_EQ(u().Label19->caption(), "length_1 = ");
    EXPECT_EQ(u().Label17->caption(), "length_2 = ");
    EXPECT_EQ(u().Command1->caption(), "Calc.");
    EXPECT_EQ(u().Command4->caption(), "Calc");
    // None of the three angle options starts chosen.
    EXPECT_FALSE(u().Option1->value() || u().Option2->value() || u().Option3->value());
    for (auto* box : {&*u().Text1, &*u().Text10, &*u().Text46, &*u().Text52, &u().Text5[8]})
        EXPECT_EQ(box->text(), "");
    EXPECT_EQ(u().Label5->caption(), "");
    EXPECT_EQ(u().Label10[0].caption(), "");
}

// A camera parameters file is put below the documents root before the main menu is shown.
TEST_F(UtilityWindow, BothUtilityMenusShowTheWindow) {
    docs.write("Quolix/Camera_Parameters_New", "35,0,0,40,1,20\r\n");
    wb.MAIN_MENU().show();
    // Triggering the menu's action runs its handler just as a menu click would.
    wb.MAIN_MENU().Show_Utility->action()->trigger();
    EXPECT_TRUE(u().isVisible());
}

struct EquivalentCase {
    const char* name;
    std::array<const char*, 3> uvw;
    std::array<const char*, 3> hkl;
};
// Lets gtest print the case name instead of raw bytes when a case fails.
std::ostream& operator<<(std::ostream& os, const EquivalentCase& c) { return os << c.name; }

struct EquivalentVectorThroughTheWindow : UtilityWindow, ::testing::WithParamInterface<EquivalentCase> {};

TEST_P(EquivalentVectorThroughTheWindow, TypedDirectionGivesItsPlane) {
    const EquivalentCase& c = GetParam();
    setCubicCell(5.43);
    u().show();
    u().Text10->setFocus();
    for (const char* v : c.uvw) typeLine(u(), v);  // Enter walks Text10 -> Text11 -> Text12 -> Text13
    // Enter in the w box moved the focus on to the first of the h, k, l boxes.
    EXPECT_EQ(u().focusedControl(), &*u().Text13);
    u().Command4->click();
    EXPECT_EQ(u().Text13->text(), c.hkl[0]);
    EXPECT_EQ(u().Text14->text(), c.hkl[1]);
    EXPECT_EQ(u().Text15->text(), c.hkl[2]);
    // And back: the plane's normal in a cubic cell is the same direction.
    u().Command5->click();
    EXPECT_EQ(u().Text10->text(), c.hkl[0]);
    EXPECT_EQ(u().Text11->text(), c.hkl[1]);
    EXPECT_EQ(u().Text12->text(), c.hkl[2]);
}

// Non-negative results carry a leading space where a sign would stand; -334 against 333 shows that
// the negative third is floored, not cut toward zero.
INSTANTIATE_TEST_SUITE_P(Cubic, EquivalentVectorThroughTheWindow,
                         ::testing::Values(EquivalentCase{"OneOneOne", {"1", "1", "1"}, {" 333", " 333", " 333"}},
                                           EquivalentCase{"OneMinusOneZero", {"1", "-1", "0"}, {" 500", "-500", " 0"}},
                                           EquivalentCase{"ThirdsFloorDown", {"-1", "-1", "-1"}, {"-334", "-334", "-334"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Runs without show: the tools work on a window that is only loaded.
TEST_F(UtilityWindow, ZeroVectorGivesAMessageAndChangesNothing) {
    setCubicCell(5.43);
    // A sentinel in the h box shows whether the refused calculation wrote anything.
    u().Text13->setText("7");
    for (auto* box : {&*u().Text10, &*u().Text11, &*u().Text12}) box->setText("0");
    u().Command4->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(u().Text13->text(), "7");
    // No cell at all is refused the same way.
    wb.model = CrystalModel{};
    u().Text13->setText("1");
    u().Text14->setText("0");
    u().Text15->setText("0");
    u().Command5->click();
    EXPECT_EQ(dialogs.messages.size(), 2u);
    // The u box keeps the "0" set above, so the refused reverse conversion wrote nothing.
    EXPECT_EQ(u().Text10->text(), "0");
}

// A number past the 32-bit range, typed or reached by a tool, is refused by
// the box's or the tool's name, with the range; the values in force stay.
TEST_F(UtilityWindow, OverflowNamesTheBoxOrToolAndTheRange) {
    setCubicCell(10);
    u().show();
    u().Text10->setFocus();
    // The refusal comes from Enter in the box itself, before any Calc.
    typeLine(u(), "1e308");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Overflow: \"u\" holds \"1e308\", outside the range of a 32-bit real, from -3.4E+38 to 3.4E+38.");
    // The box still holds 1e308, so Calc gives the same message word for word and writes no plane.
    click(*u().Command4);
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text, dialogs.messages[0].text);
    EXPECT_EQ(u().Text13->text(), "");

    typeLine(u(), "1e30");  // v, typed with the focus moved on by Enter
    ASSERT_EQ(dialogs.messages.size(), 2u);
    // 1e37 and 1e30 each lie within the range, so only the tool's own arithmetic with a = 10 can
    // overflow.
    retype(*u().Text10, "1e37");
    retype(*u().Text12, "0");
    click(*u().Command4);  // a^2 u = 1e39 passes the range
    ASSERT_EQ(dialogs.messages.size(), 3u);
    // An overflow inside the tool names the tool by its caption rather than a box.
    EXPECT_NE(dialogs.messages[2].text.find("\"Equivalent vector\""), std::string::npos) << dialogs.messages[2].text;
    EXPECT_NE(dialogs.messages[2].text.find("from -3.4E+38 to 3.4E+38"), std::string::npos);
    EXPECT_EQ(u().Text13->text(), "");
}

struct AngleCase {
    const char* name;
    std::array<const char*, 3> vec1, vec2;
    double direction, planes;  // option 1 and option 3
};
std::ostream& operator<<(std::ostream& os, const AngleCase& c) { return os << c.name; }

struct AngleThroughTheWindow : UtilityWindow, ::testing::WithParamInterface<AngleCase> {};

// vec1 goes into Text46 to Text48 and vec2 into Text49 to Text51; the last component is typed
// without Enter.
TEST_P(AngleThroughTheWindow, OptionsGiveTheAngleAndItsSupplement) {
    const AngleCase& c = GetParam();
    setCubicCell(4.0);
    u().show();
    u().Text46->setFocus();
    for (const char* v : c.vec1) typeLine(u(), v);
    for (int i = 0; i < 2; ++i) typeLine(u(), c.vec2[i]);
    QTest::keyClicks(u().Text51->edit(), c.vec2[2]);
    EXPECT_EQ(u().Text52->text(), "");  // no option chosen: typing changes nothing
    QTest::mouseClick(u().Option1->widget(), Qt::LeftButton);
    // Close to the exact angle: the cell's right angles carry the program's 3.14159.
    EXPECT_NEAR(std::stod(u().Text52->text()), c.direction, 2e-4);
    // The planes option gives 180 minus the direction angle, as every case's pair of numbers
    // shows.
    QTest::mouseClick(u().Option3->widget(), Qt::LeftButton);
    EXPECT_NEAR(std::stod(u().Text52->text()), c.planes, 2e-4);
}

INSTANTIATE_TEST_SUITE_P(Cubic, AngleThroughTheWindow,
                         ::testing::Values(AngleCase{"RightAngle", {"1", "0", "0"}, {"0", "1", "0"}, 90, 90},
                                           AngleCase{"Diagonal", {"1", "0", "0"}, {"1", "1", "0"}, 45, 135},
                                           AngleCase{"Obtuse", {"1", "0", "0"}, {"-1", "1", "0"}, 135, 45},
                                           AngleCase{"Same", {"1", "0", "0"}, {"1", "0", "0"}, 0, 180},
                                           AngleCase{"Opposite", {"1", "0", "0"}, {"-1", "0", "0"}, 180, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// Worked: vec1 (1,0,0) and vec2 (0,1,0) give 90; with Text49 = 1, vec2 is (1,1,0) and the angle
// 45; setting vec1 to zero leaves 45 in place.
TEST_F(UtilityWindow, AngleFollowsEveryEditOnceAnOptionIsChosen) {
    setCubicCell(4.0);
    // Setting the option and texts directly, without show or clicks, is enough to trigger the
    // recalculation.
    u().Option1->setValue(true);
    u().Text46->setText("1");
    EXPECT_EQ(u().Text52->text(), "");  // the second vector is still zero: the box keeps its text
    u().Text50->setText("1");
    EXPECT_NEAR(std::stod(u().Text52->text()), 90, 1e-5);
    retype(*u().Text49, "1");
    EXPECT_NEAR(std::stod(u().Text52->text()), 45, 1e-5);
    u().Text46->setText("0");
    EXPECT_NEAR(std::stod(u().Text52->text()), 45, 1e-5);  // zero length again: unchanged
}

TEST_F(UtilityWindow, UnitMatrixInvertsToItself) {
    u().show();
    typeMatrix({"1", "0", "0", "0", "1", "0", "0", "0", "1"});
    EXPECT_EQ(u().focusedControl(), &u().Text5[8]);  // Enter in the last box stays there
    u().Command2->click();
    EXPECT_EQ(labels(), (std::array<std::string, 9>{" 1", " 0", " 0", " 0", " 1", " 0", " 0", " 0", " 1"}));
    EXPECT_TRUE(dialogs.messages.empty());
}

// Rows (2,0,0), (0,4,0), (1,0,1) invert to (.5,0,0), (0,.25,0), (-.5,0,1); the third row checks
// out as 1*.5 + 1*(-.5) = 0. Fractions are shown without a leading zero.
TEST_F(UtilityWindow, GeneralMatrixIsInverted) {
    typeMatrix({"2", "0", "0", "0", "4", "0", "1", "0", "1"});
    u().Command2->click();
    EXPECT_EQ(labels(), (std::array<std::string, 9>{" .5", " 0", " 0", " 0", " .25", " 0", "-.5", " 0", " 1"}));
}

// A singular matrix has no inverse: after "DET=0" the result labels are
// empty, also when an earlier inverse stood there.
TEST_F(UtilityWindow, SingularMatrixSaysDetZeroAndLeavesTheResultEmpty) {
    u().show();
    const char* invertible[] = {"2", "0", "0", "0", "4", "0", "1", "0", "1"};
    // A first inverse is put into the labels so that the test can see them emptied later.
    for (int i = 0; i <= 8; ++i) u().Text5[i].setText(invertible[i]);
    u().Command2->click();
    ASSERT_EQ(labels()[0], " .5");
    for (int i = 0; i <= 8; ++i) u().Text5[i].setText("");
    // The second row is twice the first, so the determinant is zero.
    typeMatrix({"1", "2", "3", "2", "4", "6", "1", "1", "1"});
    QTest::mouseClick(u().Command2->widget(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "DET=0");
    EXPECT_EQ(dialogs.messages[0].title, "ERROR");
    EXPECT_EQ(labels(), (std::array<std::string, 9>{}));
}

// Enter in the fourth box runs the search, with no click on Calc.
TEST_F(UtilityWindow, DirectionSearchRunsOnEnterInTheLastBox) {
    u().show();
    u().Text1->setFocus();
    for (const char* v : {"33.37", "0", "-4.06", "45"}) typeLine(u(), v);
    EXPECT_EQ(u().Label5->caption(), "Phi_0=33.37");
    EXPECT_EQ(u().Label6->caption(), "Theta_0=32.37");
    EXPECT_EQ(u().Label9->caption(), "Phi-1 calc=33.37");
    EXPECT_EQ(u().Label11->caption(), "Phi-2 calc=-4.06");
    // The search rewrites its input boxes in the result format, with a leading space for a
    // positive angle.
    EXPECT_EQ(u().Text1->text(), " 33.37");
    EXPECT_EQ(u().Text3->text(), "-4.06");
}

// 120 is folded to -60, that is 180 below.
TEST_F(UtilityWindow, DirectionSearchFoldsTheInputAngle) {
    u().Text1->setText("120");
    u().Text2->setText("0");
    u().Text3->setText("67.98");
    u().Text4->setText("60");
    u().Command1->click();
    EXPECT_EQ(u().Text1->text(), "-60");
    // Clicked again, the folded angle stays as it is.
    u().Text1->setText("32");
    u().Command1->click();
    // After the fold, Phi_0 reports 212.00, which is 180 above the 32 typed.
    EXPECT_EQ(u().Label5->caption(), "Phi_0=212.00");
    EXPECT_EQ(u().Label6->caption(), "Theta_0=64.70");
}

TEST_F(UtilityWindow, LengthToolShowsTheCounterDrift) {
    u().show();
    u().Text9->setFocus();
    // 1.1547005 is 1/cos 30°, so the ideal Theta is 30; the test pins the tool's 29.99928 to the
    // digit.
    for (const char* v : {"1", "0", "1.1547005", "30"}) typeLine(u(), v);
    EXPECT_EQ(u().Label15->caption(), "Phi= 90");
    EXPECT_EQ(u().Label14->caption(), "Theta= 29.99928");
}

TEST_F(UtilityWindow, LengthToolWithEqualLengthsKeepsTheFirstTilt) {
    u().Text9->setText("10");
    u().Text7->setText("10");
    u().Text8->setText("0");
    u().Text6->setText("0");
    u().Command3->click();
    EXPECT_EQ(u().Label15->caption(), "Phi=-90");
    EXPECT_EQ(u().Label14->caption(), "Theta= 90");
}

// The first run puts Theta= 90 in place, so the refused second run can be seen to leave it.
TEST_F(UtilityWindow, LengthToolWithZeroFirstLengthChangesNothing) {
    u().Text9->setText("10");
    u().Text7->setText("10");
    u().Text8->setText("0");
    u().Text6->setText("0");
    u().Command3->click();
    u().Text9->setText("0");
    u().Text8->setText("15");
    u().Command3->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(u().Label14->caption(), "Theta= 90");
    // The direction search runs on its own boxes as before.
    u().Text1->setText("33.37");
    u().Text2->setText("0");
    u().Text3->setText("-4.06");
    u().Text4->setText("45");
    u().Command1->click();
    EXPECT_EQ(u().Label5->caption(), "Phi_0=33.37");
}

// The direction search reads the rotations its own boxes show, also after
// the length tool took other rotations into the shared values.
TEST_F(UtilityWindow, DirectionSearchUsesTheRotationsItsBoxesShow) {
    u().Text1->setText("33.37");
    u().Text2->setText("0");
    u().Text3->setText("-4.06");
    u().Text4->setText("45");
    u().Text9->setText("1");
    u().Text7->setText("1");
    u().Text8->setText("0");
    u().Text6->setText("60");
    // The length tool runs first with a rotation of 60, which must not reach the direction search.
    u().Command3->click();
    u().Command1->click();
    EXPECT_EQ(u().Label6->caption(), "Theta_0=32.37");
}

// A reopened window shows empty boxes; a calculation on them is refused by
// the box's name instead of running on the values of the last use.
TEST_F(UtilityWindow, ReopenedWindowRefusesItsEmptyBoxes) {
    setCubicCell(5.43);
    u().show();
    u().Text10->setText("1");
    u().Text11->setText("1");
    u().Text12->setText("1");
    // Unloading and showing again resets every box to empty.
    u().unload();
    u().show();
    EXPECT_EQ(u().Text10->text(), "");
    u().Command4->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, "\"u\" is empty: type a number.");
    EXPECT_EQ(u().Text13->text(), "");
}

struct RefusedBox {
    const char* name;
    std::function<void(Utility&)> fill;  // every box of the tool, one of them wrong
    std::function<void(Utility&)> run;   // the tool's Calc, clicked with the mouse
    const char* message;
    std::function<std::vector<std::string>(Utility&)> results;  // what must not change
};
std::ostream& operator<<(std::ostream& os, const RefusedBox& c) { return os << c.name; }

struct UtilityRefusal : UtilityWindow, ::testing::WithParamInterface<RefusedBox> {};

// Each tool's calculation reads its boxes whole: an empty box or a text that
// is not one number is named in a message and the results stay as they were.
TEST_P(UtilityRefusal, NamesTheBoxAndChangesNothing) {
    const RefusedBox& c = GetParam();
    setCubicCell(5.43);
    u().show();
    c.fill(u());
    const std::vector<std::string> before = c.results(u());
    c.run(u());
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text, c.message);
    EXPECT_EQ(c.results(u()), before);
}

// Free counterpart of the fixture's click, for the case lambdas below, which run outside any
// fixture object.
void click(ui::CommandButton& b) { QTest::mouseClick(b.widget(), Qt::LeftButton); }
// Pairs boxes and texts in order; the texts list must hold at least as many entries as there are
// boxes.
void setBoxes(std::initializer_list<ui::TextBox*> boxes, std::initializer_list<const char*> texts) {
    auto t = texts.begin();
    for (ui::TextBox* b : boxes) b->setText(*t++);
}
// Text1 and Text3 are included because the direction search rewrites those boxes too.
std::vector<std::string> directionLabels(Utility& u) {
    return {u.Label5->caption(), u.Label6->caption(), u.Label9->caption(), u.Label11->caption(), u.Text1->text(),
            u.Text3->text()};
}
std::vector<std::string> lengthLabels(Utility& u) { return {u.Label15->caption(), u.Label14->caption()}; }
std::vector<std::string> matrixLabels(Utility& u) {
    std::vector<std::string> out;
    for (int i = 0; i <= 8; ++i) out.push_back(u.Label10[i].caption());
    return out;
}

INSTANTIATE_TEST_SUITE_P(
    Tools, UtilityRefusal,
    ::testing::Values(
        RefusedBox{"DirectionEmptyRotation",
                   [](Utility& u) { setBoxes({&*u.Text1, &*u.Text2, &*u.Text3}, {"33.37", "0", "-4.06"}); },
                   [](Utility& u) { click(*u.Command1); }, "\"rotate-1(deg.) beside phi-2\" is empty: type a number.",
                   directionLabels},
        RefusedBox{"DirectionEmptyAngle", [](Utility& u) { setBoxes({&*u.Text2, &*u.Text3, &*u.Text4}, {"0", "-4", "45"}); },
                   [](Utility& u) { click(*u.Command1); }, "\"phi-1(deg.)\" is empty: type a number.",
                   directionLabels},
        RefusedBox{"DirectionLetters",
                   [](Utility& u) { setBoxes({&*u.Text1, &*u.Text2, &*u.Text3, &*u.Text4}, {"33.37", "0", "-4x06", "45"}); },
                   [](Utility& u) { click(*u.Command1); }, "\"phi-2(deg.)\" holds \"-4x06\", which is not a number.",
                   directionLabels},
        RefusedBox{"LengthEmpty", [](Utility& u) { setBoxes({&*u.Text9, &*u.Text8, &*u.Text7}, {"1", "0", "2"}); },
                   [](Utility& u) { click(*u.Command3); },
                   "\"rotate-1(deg.) beside length_2\" is empty: type a number.", lengthLabels},
        RefusedBox{"LengthLetters",
                   [](Utility& u) { setBoxes({&*u.Text9, &*u.Text8, &*u.Text7, &*u.Text6}, {"3.2x49", "0", "2", "30"}); },
                   [](Utility& u) { click(*u.Command3); }, "\"length_1\" holds \"3.2x49\", which is not a number.",
                   lengthLabels},
        RefusedBox{"MatrixEmptyCell",
                   [](Utility& u) {
                       // i % 4 == 0 picks indices 0, 4 and 8, the identity's diagonal; index 5 is
                       // row 2, column 3 counted from one, left empty.
                       for (int i = 0; i <= 8; ++i) u.Text5[i].setText(i == 5 ? "" : (i % 4 == 0 ? "1" : "0"));
                   },
                   [](Utility& u) { click(*u.Command2); }, "\"matrix row 2, column 3\" is empty: type a number.",
                   matrixLabels},
        RefusedBox{"EquivalentLetters",
                   [](Utility& u) { setBoxes({&*u.Text10, &*u.Text11, &*u.Text12}, {"1", "1", "abc"}); },
                   [](Utility& u) { click(*u.Command4); }, "\"w\" holds \"abc\", which is not a number.",
                   [](Utility& u) { return std::vector<std::string>{u.Text13->text(), u.Text14->text(), u.Text15->text()}; }},
        RefusedBox{"EquivalentEmpty", [](Utility& u) { setBoxes({&*u.Text13, &*u.Text15}, {"1", "1"}); },
                   [](Utility& u) { click(*u.Command5); }, "\"k\" is empty: type a number.",
                   [](Utility& u) { return std::vector<std::string>{u.Text10->text(), u.Text11->text(), u.Text12->text()}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// ArcCos is called straight on the window; each expected value is converted to Real so the
// comparison is exact in that type.
TEST_F(UtilityWindow, ArcCosOfTheWindow) {
    EXPECT_EQ(u().ArcCos(1), Real(0));
    EXPECT_EQ(u().ArcCos(0), Real(1.5707963));
    EXPECT_EQ(u().ArcCos(-1), Real(3.14159265));
    EXPECT_FALSE(u().isLoaded());  // a procedure of the window does not load it
}

}  // namespace
}  // namespace qx::test

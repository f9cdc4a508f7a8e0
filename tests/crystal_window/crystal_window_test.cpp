// The crystal data window: its load handler, the radiation list, the cell and
// space-group boxes with their constraints, the options and the Calc step.

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QTest>
#include <cmath>

#include "app/MAIN_MENU.h"
#include "crystal/number_text.h"
#include "crystal/reflection_list.h"
#include "crystal/unit_cell.h"
#include "tests/support/crystal_window_fixture.h"

namespace qx::test {
namespace {

using CrystalWindow = CrystalWindowTest;

TEST_F(CrystalWindow, LoadHandlerSetsTheDefaults) {
    Main1& w = main1();
    EXPECT_EQ(w.caption(), "Quolix ");
    EXPECT_EQ(w.Text15->text(), "1.0");
    EXPECT_EQ(model().Dmin.raw(), 1.0f);
    EXPECT_FALSE(w.Option1->value());
    EXPECT_TRUE(w.Option2->value());
    EXPECT_EQ(w.Check1->value() + w.Check2->value() + w.Check3->value(), 3);
    for (ui::Ctl<ui::CheckBox>* c : {&w.Check4, &w.Check9}) EXPECT_FALSE((*c)->visible());

    // 20 kV electrons, written into both voltage boxes.
    ASSERT_EQ(w.Combo1->listCount(), 15);
    EXPECT_EQ(w.Combo1->list(0), "CuKa");
    EXPECT_EQ(w.Combo1->list(14), "1250");
    EXPECT_EQ(w.Combo1->text(), "20");
    EXPECT_EQ(model().Acvol.raw(), 20.0f);
    EXPECT_NEAR(static_cast<double>(model().MMo), 1.0391, 5e-5);
    EXPECT_NEAR(static_cast<double>(model().Rambda), 0.085885, 2e-5);
    EXPECT_EQ(w.Text16->text(), numericText(model().Rambda));
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "20");
    EXPECT_EQ(wb->Pattern2().Text21->text(), "20");
    EXPECT_FALSE(wb->PATTERN3().isVisible());  // loaded hidden

    EXPECT_EQ(w.Combo2->listCount(), 6);
    EXPECT_EQ(w.Combo2->list(3), "a-cb");
    EXPECT_EQ(w.Combo2->text(), "abc");
    EXPECT_EQ(w.AxisSet, "abc");

    ASSERT_EQ(w.List3->listCount(), 250);
    EXPECT_EQ(w.List3->list(0).substr(0, 3), " 1 ");
    EXPECT_EQ(w.List3->list(226), " 227 Fd-3m");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CrystalWindow, MissingDataFilesGiveAClearMessage) {
    std::filesystem::remove_all(docs.path("Quolix/Asf"));
    std::filesystem::remove(docs.path("Quolix/SpaceGr/No100.dat"));
    main1().ensureLoaded();
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_NE(dialogs.messages[0].text.find("ASF-X.csv"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_NE(dialogs.messages[1].text.find("No100.dat"), std::string::npos) << dialogs.messages[1].text;
    EXPECT_EQ(main1().List3->listCount(), 250);  // the window still works
}

TEST_F(CrystalWindow, RadiationListFollowsTheTable) {
    Main1& w = main1();
    w.Combo1->setText("1000");
    user([&] { w.Combo1_Click(); });
    EXPECT_EQ(model().Rambda.raw(), 0.00872f);
    EXPECT_EQ(model().MMo.raw(), 2.931f);
    EXPECT_EQ(model().Acvol.raw(), 1000.0f);
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "1000");
    EXPECT_EQ(wb->Pattern2().Text21->text(), "1000");
    EXPECT_TRUE(w.Option2->value());

    // A voltage outside the table gets its own relativistic values (0.02957
    // angstrom and 1.2935 at 150 kV), not those of the voltage before.
    w.Combo1->setText("150");
    user([&] { w.Combo1_Click(); });
    EXPECT_NEAR(static_cast<double>(model().Rambda), 0.029570, 5e-6);
    EXPECT_NEAR(static_cast<double>(model().MMo), 1.29354, 5e-5);
    EXPECT_EQ(w.Text16->text(), numericText(model().Rambda));
    EXPECT_EQ(model().Acvol.raw(), 150.0f);
    EXPECT_EQ(wb->Pattern2().Text21->text(), "150");
    const float mmo150 = model().MMo.raw();

    // CuKa after an electron voltage: X-rays, voltage 0, the mass ratio kept.
    w.Combo1->setText("CuKa");
    user([&] { w.Combo1_Click(); });
    EXPECT_EQ(model().Rambda.raw(), 1.542f);
    EXPECT_EQ(w.Text16->text(), "1.542");
    EXPECT_EQ(model().Acvol.raw(), 0.0f);
    EXPECT_EQ(model().MMo.raw(), mmo150);
    EXPECT_TRUE(w.Option1->value());
    EXPECT_FALSE(w.Option2->value());
    EXPECT_EQ(wb->Pattern2().Text21->text(), "150");  // untouched

    w.Combo1->setText("30");
    user([&] { w.Combo1_Click(); });
    EXPECT_NEAR(static_cast<double>(model().Rambda), 0.069791, 2e-6);
    EXPECT_NEAR(static_cast<double>(model().MMo), 1.05871, 5e-5);
    EXPECT_TRUE(w.Option2->value());
}

// A voltage typed into the radiation list applies as a Click on that text
// would: on Enter, and when the list loses the focus to another control.
TEST_F(CrystalWindow, ATypedRadiationAppliesOnEnterAndWhenTheListLosesTheFocus) {
    Main1& w = main1();
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window()));

    retype(*w.Combo1, "150");
    EXPECT_EQ(model().Acvol.raw(), 20.0f);  // typing alone applies nothing
    enter(*w.Combo1);
    EXPECT_NEAR(static_cast<double>(model().Rambda), 0.02957, 5e-6);
    EXPECT_NEAR(static_cast<double>(model().MMo), 1.29354, 5e-5);
    EXPECT_EQ(model().Acvol.raw(), 150.0f);
    EXPECT_EQ(w.Text16->text(), numericText(model().Rambda));
    EXPECT_EQ(wb->Pattern2().Text21->text(), "150");
    EXPECT_EQ(wb->PATTERN3().Text5->text(), "150");
    EXPECT_EQ(w.Combo1->text(), "150");

    // Tab to the next control.
    retype(*w.Combo1, "MoKa");
    QTest::keyClick(typingLine(*w.Combo1), Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), w.Combo1->widget());
    EXPECT_EQ(model().Rambda.raw(), 0.71073f);
    EXPECT_EQ(w.Text16->text(), "0.71073");
    EXPECT_TRUE(w.Option1->value());
    EXPECT_EQ(model().Acvol.raw(), 0.0f);

    // A mouse click into another box.
    retype(*w.Combo1, "20");
    QTest::mouseClick(w.Text15->edit(), Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), w.Text15->edit());
    EXPECT_NEAR(static_cast<double>(model().Rambda), 0.085885, 2e-5);
    EXPECT_TRUE(w.Option2->value());
    EXPECT_EQ(wb->Pattern2().Text21->text(), "20");

    // Passing through the list without typing keeps a wavelength typed since.
    retype(*w.Text16, "0.5");
    w.Combo1->setFocus();
    QTest::mouseClick(w.Text15->edit(), Qt::LeftButton);
    EXPECT_EQ(model().Rambda.raw(), 0.5f);
    EXPECT_TRUE(dialogs.messages.empty());

    // A negative voltage is refused once, by name, and changes nothing.
    retype(*w.Combo1, "-20");
    enter(*w.Combo1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("-20"), std::string::npos) << dialogs.messages[0].text;
    QTest::mouseClick(w.Text15->edit(), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(model().Rambda.raw(), 0.5f);
    EXPECT_EQ(model().Acvol.raw(), 20.0f);
}

TEST_F(CrystalWindow, WavelengthAndDminBoxesStoreAtOnce) {
    Main1& w = main1();
    w.Text16->setText("0.5A");
    EXPECT_EQ(model().Rambda.raw(), 0.5f);
    EXPECT_TRUE(w.Option2->value());  // the radiation kind stays
    w.Text15->setText("0.75");
    EXPECT_EQ(model().Dmin.raw(), 0.75f);
}

TEST_F(CrystalWindow, SpaceGroupBoxLoadsSystemSymbolAndLetter) {
    Main1& w = main1();
    w.Text7->setText("12.5");  // half to even
    EXPECT_EQ(static_cast<int>(model().Sg), 12);
    EXPECT_EQ(w.Label17->caption(), "MONO");
    EXPECT_EQ(w.Label16->caption(), "C2/m");
    EXPECT_EQ(model().Lt, "C");
    EXPECT_EQ(w.crystalSystem(), "MONO");

    for (const char* outside : {"0", "300"}) {
        w.Text7->setText(outside);
        EXPECT_EQ(w.Label17->caption(), "") << outside;
        EXPECT_EQ(w.Label16->caption(), "") << outside;
        EXPECT_EQ(model().Lt, "C") << outside;       // the last valid group's letter
        EXPECT_EQ(w.crystalSystem(), "MONO") << outside;
    }
    EXPECT_EQ(static_cast<int>(model().Sg), 300);

    // A number beyond the integers is refused; the group stays.
    user([&] { w.Text7->setText("99999"); });
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("99999"), std::string::npos);
    EXPECT_EQ(static_cast<int>(model().Sg), 300);
    dialogs.messages.clear();

    // A group of 251..299 has no file: a message, empty labels, the previous group kept.
    w.Text7->setText("12");
    w.Text7->setText("260");
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_NE(dialogs.messages[0].text.find("260"), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(w.Label16->caption(), "");
    EXPECT_EQ(w.sgSymbol(), "C2/m");
}

TEST_F(CrystalWindow, ListClickChoosesTheClickedGroup) {
    Main1& w = main1();
    w.show();
    auto* view = static_cast<QListWidget*>(w.List3->widget());
    const auto click = [&](int row) {
        view->scrollToItem(view->item(row));
        const QPoint at = view->visualItemRect(view->item(row)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, at, 200);
    };
    struct Case { int row; const char* text; int sg; const char* symbol; };
    for (const Case& c : {Case{4, " 5", 5, "C2"}, Case{6, " 7", 7, "Pc"}, Case{8, " 9", 9, "Cc"},
                          Case{224, " 225", 225, "Fm-3m"}, Case{8, " 9", 9, "Cc"}}) {
        click(c.row);
        EXPECT_EQ(w.Text7->text(), c.text) << c.row;
        EXPECT_EQ(static_cast<int>(model().Sg), c.sg);
        EXPECT_EQ(w.Label16->caption(), c.symbol);
    }
    // A click on the group shown again restores a box typed over since.
    w.Text7->setText("12");
    click(8);
    EXPECT_EQ(w.Text7->text(), " 9");
    EXPECT_EQ(w.Label16->caption(), "Cc");
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST_F(CrystalWindow, EnterInACubicGroupFillsTheCell) {
    Main1& w = main1();
    w.show();
    w.Text7->setText("225");
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1->edit(), "4.05");
    EXPECT_EQ(model().At.raw(), 4.05f);
    EXPECT_EQ(w.Text14->text(), "");  // no metric until all six are non-zero
    QTest::keyClick(w.Text1->edit(), Qt::Key_Return);
    EXPECT_EQ(w.Text1->text(), "4.05");  // the Enter key itself is discarded
    EXPECT_EQ(w.Text2->text(), "4.05");
    EXPECT_EQ(w.Text3->text(), "4.05");
    for (auto* box : {&w.Text4, &w.Text5, &w.Text6}) EXPECT_EQ((*box)->text(), "90");
    EXPECT_EQ(model().Ct.raw(), 4.05f);
    EXPECT_EQ(model().Gammat.raw(), 90.0f);
    EXPECT_NEAR(static_cast<double>(model().Vt), 4.05 * 4.05 * 4.05, 1e-3);
    EXPECT_EQ(w.Text8->text(), "0.2469");
    EXPECT_EQ(w.Text11->text(), "90.");
    EXPECT_EQ(w.focusedControl(), w.Text2.get());

    // Enter walks on through the boxes.
    for (auto [from, to] : {std::pair{&w.Text2, &w.Text3}, {&w.Text6, &w.Text7}, {&w.Text18, &w.Text19},
                            {&w.Text19, &w.Text20}}) {
        (*from)->setFocus();
        QTest::keyClick((*from)->edit(), Qt::Key_Return);
        EXPECT_EQ(w.focusedControl(), to->get());
    }
}

TEST_F(CrystalWindow, ConstraintsFollowTheCrystalSystem) {
    struct Case {
        const char* group;
        const char* b;
        const char* c;
        const char* alpha;
        const char* beta;
        const char* gamma;
    };
    // Boxes the crystal system leaves alone keep "7".
    const Case cases[] = {{"194", "3", "7", "90", "90", "120"},   // HEXA
                          {"167", "3", "7", "90", "90", "120"},   // TRIGO
                          {"100", "3", "7", "90", "90", "90"},    // TETRA
                          {"62", "7", "7", "90", "90", "90"},     // ORTHO
                          {"12", "7", "7", "90", "7", "90"},      // MONO
                          {"2", "7", "7", "7", "7", "7"}};        // TRIC: nothing
    Main1& w = main1();
    for (const Case& c : cases) {
        for (auto* box : {&w.Text2, &w.Text3, &w.Text4, &w.Text5, &w.Text6}) (*box)->setText("7");
        w.Text7->setText(c.group);
        w.Text1->setText("3");
        user([&] { w.Text1_LostFocus(); });
        EXPECT_EQ(w.Text2->text(), c.b) << c.group;
        EXPECT_EQ(w.Text3->text(), c.c) << c.group;
        EXPECT_EQ(w.Text4->text(), c.alpha) << c.group;
        EXPECT_EQ(w.Text5->text(), c.beta) << c.group;
        EXPECT_EQ(w.Text6->text(), c.gamma) << c.group;
    }
    EXPECT_EQ(model().Betat.raw(), 7.0f);
}

TEST_F(CrystalWindow, GroupsAbove230LoadLabelsButNoConstraints) {
    Main1& w = main1();
    w.show();
    w.Text7->setText("240");
    EXPECT_EQ(w.Label17->caption(), "TETRA");
    EXPECT_EQ(w.Label16->caption(), "P42/nbc:2");
    w.Text1->setFocus();
    QTest::keyClicks(w.Text1->edit(), "5");
    QTest::keyClick(w.Text1->edit(), Qt::Key_Return);
    user([&] { w.Text1_LostFocus(); });
    EXPECT_EQ(w.Text2->text(), "");
    EXPECT_EQ(w.Text6->text(), "");
    // The space-group box's own LostFocus still applies them.
    user([&] { w.Text7_LostFocus(); });
    EXPECT_EQ(w.Text2->text(), "5");
}

TEST_F(CrystalWindow, SheetSilicateMenuShowsTheFilters) {
    Main1& w = main1();
    w.RefselectON->click();
    for (auto* c : {&w.Check4, &w.Check5, &w.Check6, &w.Check7, &w.Check8, &w.Check9}) EXPECT_TRUE((*c)->visible());
    EXPECT_EQ(w.Check7->caption(), "(h-k) mod 3<>0");
}

TEST_F(CrystalWindow, MenusInTheirOrder) {
    Main1& w = main1();
    EXPECT_EQ(w.Crystal_Data->caption(), "Crystal_Data");
    EXPECT_EQ(w.DATA_SAVE->caption(), "SAVE");
    EXPECT_EQ(w.DATA_LOAD->caption(), "LOAD");
    EXPECT_EQ(w.ImportFromICSD->caption(), "Import from icsd.txt");
    EXPECT_EQ(w.ImportfromCIF->caption(), "Import from CIF");
    EXPECT_EQ(w.OWARI->caption(), "END");
    EXPECT_EQ(w.RefselectON->caption(), "REF SELECT FOR SHEET SILICATES");
}

TEST_F(CrystalWindow, CalcAsksForAPositiveDminAndSaysWhatWasWrong) {
    Main1& w = main1();
    load(dataPath("Si"));
    dialogs.inputPrompts.clear();
    w.Text15->setText("0");
    dialogs.inputs = {"abc", "-1", "1.2"};
    w.Command6->click();
    const std::vector<std::string> prompts = {"Dmin(A)= 0 is not a positive number.\n" + std::string(kDminPrompt),
                                              "Dmin(A)= \"abc\" is not a number.\n" + std::string(kDminPrompt),
                                              "Dmin(A)= -1 is not a positive number.\n" + std::string(kDminPrompt)};
    EXPECT_EQ(dialogs.inputPrompts, prompts);
    EXPECT_EQ(dialogs.inputTitles.front(), std::string(kDminTitle));
    EXPECT_EQ(w.Text15->text(), "1.2");
    EXPECT_EQ(model().Dmin.raw(), 1.2f);
    EXPECT_GT(static_cast<int>(model().Nref), 0);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));

    // The list is built for the value the box shows, read back from its text.
    w.Text15->setText("0");
    dialogs.inputs = {"1.0000001"};
    w.Command6->click();
    EXPECT_EQ(w.Text15->text(), "1");
    EXPECT_EQ(model().Dmin.raw(), 1.0f);  // not the answer's 1.0000001
}

// Cancel (or an empty answer, which is what the box's close gives) asks no
// more: back to the window with the Dmin and the list of the last Calc.
TEST_F(CrystalWindow, CancelledDminQuestionKeepsTheDminAndTheList) {
    Main1& w = main1();
    w.show();
    load(dataPath("Si"));
    const std::vector<std::string> rows = listRows(*w.List2);
    const int triplets = wb->PATTERN3().triplets.T;
    for (const char* typed : {"abc", "-0.5", "0", "1.0x"}) {
        retype(*w.Text15, typed);
        dialogs.inputPrompts.clear();
        click(*w.Command6);
        ASSERT_EQ(dialogs.inputPrompts.size(), 1u) << typed;
        EXPECT_NE(dialogs.inputPrompts[0].find(typed), std::string::npos) << dialogs.inputPrompts[0];
        EXPECT_EQ(model().Dmin.raw(), 1.0f) << typed;
        EXPECT_EQ(listRows(*w.List2), rows) << typed;
        EXPECT_EQ(w.Text15->text(), typed);
        EXPECT_EQ(wb->PATTERN3().triplets.T, triplets);
    }
}

TEST_F(CrystalWindow, CalcClampsTheTripletCountToAShortList) {
    Main1& w = main1();
    load(dataPath("Si"));
    PATTERN3& p = wb->PATTERN3();
    ASSERT_EQ(p.Text2->text(), "50");
    w.Text15->setText("2.0");
    w.Command6->click();
    const int nref = model().Nref;
    ASSERT_GE(nref, 3);
    ASSERT_LT(nref, 50);
    EXPECT_EQ(p.Text2->text(), std::to_string(nref));
    EXPECT_EQ(p.Nhkl3.raw(), static_cast<float>(nref));
    EXPECT_EQ(p.Label8->caption(), " " + std::to_string(nref));
    EXPECT_EQ(p.triplets.T, static_cast<long long>(nref) * nref * nref);
    // The shared list now stands strongest first by s·I.
    for (int n = 2; n <= nref; ++n) {
        const Reflection& a = wb->reflections.rows[n - 1];
        const Reflection& b = wb->reflections.rows[n];
        EXPECT_GE(Real(a.s * a.i).raw(), Real(b.s * b.i).raw()) << n;
    }
    EXPECT_EQ(p.pointer(), ui::Pointer::Default);
}

TEST_F(CrystalWindow, MissingScatteringFactorEmptiesTheList) {
    Main1& w = main1();
    load(dataPath("Si"));
    wb->atomSites[0].elem = "Xx";
    user([&] { w.AtomCcalc(); });
    dialogs.messages.clear();
    w.Command6->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message names the site and the symbol the table lacks.
    EXPECT_EQ(dialogs.messages[0].text,
              "No Scattering factor table\nSite Si1: the element \"Xx\" is not in the scattering-factor table.");
    EXPECT_EQ(dialogs.messages[0].title, "Error");
    EXPECT_EQ(w.List2->listCount(), 0);
    EXPECT_EQ(static_cast<int>(model().Nref), 0);
    EXPECT_EQ(w.Label26->caption(), "0");
}

TEST_F(CrystalWindow, TripletTableRefusalKeepsTheList) {
    Main1& w = main1();
    load(dataPath("Si"));
    w.Text15->setText("0.4");
    wb->PATTERN3().Nhkl3 = 1000;
    dialogs.messages.clear();
    w.Command6->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_GT(static_cast<int>(model().Nref), 200);
    EXPECT_EQ(w.List2->listCount(), static_cast<int>(model().Nref));
    EXPECT_EQ(wb->PATTERN3().pointer(), ui::Pointer::Default);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
}

// The cell boxes as the user leaves them: Calc lists their cell or says why
// it cannot, and a refused Calc keeps the list of the last cell.
TEST_F(CrystalWindow, CalcWithoutAValidCellSaysSoAndKeepsTheList) {
    Main1& w = main1();
    w.show();
    load(dataPath("Si"));
    const std::vector<std::string> rows = listRows(*w.List2);
    const int nref = model().Nref;
    ASSERT_GT(nref, 0);
    const auto typeInto = [&](ui::Ctl<ui::TextBox>& box, const char* text) {
        box->setFocus();
        box->edit()->selectAll();
        QTest::keyClicks(box->edit(), text);
        QTest::keyClick(box->edit(), Qt::Key_Return);
    };
    const auto pressCalc = [&] {
        dialogs.messages.clear();
        QTest::mouseClick(w.Command6->widget(), Qt::LeftButton);
    };
    struct Case { ui::Ctl<ui::TextBox>* box; const char* text; ui::Ctl<ui::TextBox>* box2; const char* fault; };
    for (const Case& c : {Case{&w.Text1, "abc", nullptr, "\"a\" holds \"abc\", which is not a number"},
                          Case{&w.Text1, "-5.43", nullptr, "No valid cell"},
                          Case{&w.Text4, "170", &w.Text5, "do not form a cell"}}) {
        typeInto(w.Text1, "5.4309");  // all angles 90 by the cubic rule
        typeInto(*c.box, c.text);
        if (c.box2) typeInto(*c.box2, c.text);
        pressCalc();
        ASSERT_EQ(dialogs.messages.size(), 1u) << c.text;
        EXPECT_NE(dialogs.messages[0].text.find(c.fault), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(listRows(*w.List2), rows) << c.text;
        EXPECT_EQ(static_cast<int>(model().Nref), nref);
        EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    }
    // A cell typed in again is listed: a larger cell, more reflections.
    typeInto(w.Text1, "6");
    pressCalc();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_GT(static_cast<int>(model().Nref), nref);
    EXPECT_EQ(w.Text3->text(), "6");
}

TEST_F(CrystalWindow, RefusedDminKeepsTheList) {
    Main1& w = main1();
    load(dataPath("Si"));
    const int nref = model().Nref;
    w.Text15->setText("0.0001");
    dialogs.messages.clear();
    w.Command6->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(static_cast<int>(model().Nref), nref);
    EXPECT_EQ(w.List2->listCount(), nref);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    EXPECT_EQ(w.pointer(), ui::Pointer::Default);
}

// The Dmin box shows the Dmin of the list on show: a refused value goes,
// since the pattern windows read the box's Dmin as the list's.
TEST_F(CrystalWindow, RefusedDminLeavesTheBoxAtTheDminOfTheListOnShow) {
    Main1& w = main1();
    w.show();
    load(dataPath("Si"));
    const std::vector<std::string> rows = listRows(*w.List2);
    for (const char* typed : {"0.05", "0.0001"}) {
        retype(*w.Text15, typed);
        dialogs.messages.clear();
        click(*w.Command6);
        ASSERT_EQ(dialogs.messages.size(), 1u) << typed;
        EXPECT_NE(dialogs.messages[0].text.find(std::string("Dmin ") + (typed[3] == '5' ? "0.05" : "0.0001")),
                  std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_NE(dialogs.messages[0].text.find("The reflection list stays as it was."), std::string::npos);
        EXPECT_EQ(w.Text15->text(), "1.0") << typed;
        EXPECT_EQ(model().Dmin.raw(), 1.0f) << typed;
        EXPECT_EQ(listRows(*w.List2), rows) << typed;
    }
    // A Dmin that is listed stands in the box, and a later refusal goes back to it.
    retype(*w.Text15, "0.8");
    click(*w.Command6);
    retype(*w.Text15, "0.05");
    click(*w.Command6);
    EXPECT_EQ(w.Text15->text(), "0.8");
    EXPECT_EQ(model().Dmin.raw(), 0.8f);
}

// Calc expands the sites with the group the box shows, not the group they
// were last expanded with.
TEST_F(CrystalWindow, CalcExpandsTheSitesWithTheGroupTypedSince) {
    Main1& w = main1();
    w.show();
    const auto f200 = [&] {
        for (int n = 1; n <= static_cast<int>(model().Nref); ++n) {
            const Reflection& r = wb->reflections.rows[static_cast<std::size_t>(n)];
            if (r.h == 2 && r.k == 0 && r.l == 0) return std::hypot(static_cast<double>(r.a), static_cast<double>(r.b));
        }
        return -1.0;
    };
    struct Case {
        const char* crystal;
        const char* group;
        const char* cellBefore;
        const char* cellAfter;
        int atomsAfter;
        bool f200AfterNonZero;
    };
    for (const Case& c : {Case{"NaCl", "221", " 8(8.0)", " 2(2.0)", 2, true},
                          // Si's site in Fm-3m: the diamond glide no longer wipes out (200).
                          Case{"Si", "225", " 8(8.0)", " 4(4.0)", 4, true}}) {
        if (wb->crystalChanged()) dialogs.answers.push_back(ui::Answer::No);  // the group typed before is given up
        load(dataPath(c.crystal));
        ASSERT_EQ(w.Label20->caption(), c.cellBefore) << c.crystal;
        if (std::string(c.crystal) == "Si") {
            EXPECT_LT(f200(), 1e-3);
        }
        retype(*w.Text7, c.group);
        dialogs.messages.clear();
        click(*w.Command6);
        EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
        EXPECT_EQ(w.Label20->caption(), c.cellAfter) << c.crystal;
        EXPECT_EQ(w.List1->listCount(), c.atomsAfter) << c.crystal;
        EXPECT_EQ(static_cast<int>(wb->cellAtoms.size()), c.atomsAfter) << c.crystal;
        EXPECT_GT(f200(), 1.0) << c.crystal;
    }

    // A box without a group of the program leaves the sites nothing to expand
    // with: refused by name, and the list and the cell stay.
    const std::vector<std::string> rows = listRows(*w.List2);
    const std::vector<std::string> cell = listRows(*w.List1);
    for (const char* group : {"0", "300", "-1"}) {
        retype(*w.Text7, group);
        dialogs.messages.clear();
        click(*w.Command6);
        ASSERT_EQ(dialogs.messages.size(), 1u) << group;
        EXPECT_NE(dialogs.messages[0].text.find("\"S.G=\" holds " + std::string(group)), std::string::npos)
            << dialogs.messages[0].text;
        EXPECT_NE(dialogs.messages[0].text.find("from 1 to 250"), std::string::npos) << dialogs.messages[0].text;
        EXPECT_EQ(listRows(*w.List2), rows) << group;
        EXPECT_EQ(listRows(*w.List1), cell) << group;
    }
}

// The same for an axis setting chosen in its list since the last expansion.
TEST_F(CrystalWindow, CalcExpandsTheSitesInTheAxisSettingChosenSince) {
    Main1& w = main1();
    w.show();
    load(dataPath("TiO2-rutile"));
    const std::vector<std::string> before = listRows(*w.List1);
    const AtomCcalcResult cab = AtomCcalc(wb->atomSites, w.sgFile(), "cab", docs.root());
    std::vector<std::string> expected;
    for (std::size_t k = 0; k < cab.cell.size(); ++k) expected.push_back(cellAtomRow(static_cast<int>(k) + 1, cab.cell[k]));
    ASSERT_NE(expected, before);

    w.Combo2->setFocus();
    QTest::keyClick(w.Combo2->widget(), Qt::Key_Down);  // "abc" to "cab"
    ASSERT_EQ(w.AxisSet, "cab");
    dialogs.messages.clear();
    click(*w.Command6);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(listRows(*w.List1), expected);
    EXPECT_EQ(w.Label20->caption(), cab.Label20);
}

TEST_F(CrystalWindow, MainMenuOpensTheCrystalWindow) {
    wb->MAIN_MENU().Command1->click();
    EXPECT_TRUE(main1().isVisible());
}

TEST_F(CrystalWindow, ReopenedWindowStartsAgainButKeepsTheCrystal) {
    Main1& w = main1();
    load(dataPath("Si"));
    w.Combo1->setText("CuKa");
    user([&] { w.Combo1_Click(); });
    w.unload();
    EXPECT_EQ(model().At.raw(), 5.4309f);
    EXPECT_EQ(w.Text1->text(), "");  // touching a control loads the window again
    EXPECT_EQ(w.Combo1->text(), "20");
    EXPECT_EQ(model().Acvol.raw(), 20.0f);
    EXPECT_EQ(static_cast<int>(model().Sg), 227);
}

}  // namespace
}  // namespace qx::test

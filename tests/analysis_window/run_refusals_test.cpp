// Runs the analysis window refuses, each with a message that says what is
// wrong, leaving the list and the values in force as they were: no marked
// lines, no acquisition angle, band widths on an X-ray wavelength, tables
// left from another crystal after a refused rebuild, an adjusted line of a
// list made on other tables, and typed ranges past their bounds.

#include <string>
#include <vector>

#include "analysis/analysis_run.h"
#include "crystal/number_text.h"
#include "tests/analysis_window/analysis_window_fixture.h"

namespace qx::test {
namespace {

struct RunRefusalTest : AnalysisWindowTest {
    // Three lines across the picture, meeting at about 90, 45 and 45 degrees.
    void markThreeLines() {
        drag(60, 300, 450, 300);
        drag(300, 60, 300, 450);
        drag(80, 80, 430, 430);
    }
    // The last message shown, or "" when none was.
    std::string lastMessage() { return dialogs.messages.empty() ? std::string() : dialogs.messages.back().text; }
    void expectMessageSays(const std::vector<std::string>& parts) {
        const std::string m = lastMessage();
        for (const std::string& p : parts) EXPECT_NE(m.find(p), std::string::npos) << "message: " << m;
    }
};

TEST_F(RunRefusalTest, CalcWithoutThreeMarkedLinesNamesTheMissingOnes) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    click(*an().Command1);
    expectNoMessages();
    const auto listed = rows();
    ASSERT_FALSE(listed.empty());
    const int nsol = an().store.Nsol;

    const struct {
        const char* what;
        int linesToDrag;
        std::vector<std::string> says;
    } cases[] = {{"after Clear", 0, {"three marked lines", "1A-1B, 2A-2B and 3A-3B are not marked"}},
                 {"one line", 1, {"2A-2B and 3A-3B are not marked"}},
                 {"two lines", 2, {"3A-3B is not marked"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        click(*an().Command2);  // "Clear"
        if (c.linesToDrag >= 1) drag(60, 300, 450, 300);
        if (c.linesToDrag >= 2) drag(300, 60, 300, 450);
        const std::size_t before = dialogs.messages.size();
        click(*an().Command1);
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        expectMessageSays(c.says);
        EXPECT_EQ(rows(), listed);
        EXPECT_EQ(int(an().store.Nsol), nsol);
    }

    // A line pressed and released at one point marks nothing.
    click(*an().Command2);
    drag(60, 300, 450, 300);
    drag(300, 60, 300, 450);
    pressPicture(200, 200);
    click(*an().Command1);
    expectMessageSays({"3A-3B is not marked"});
    EXPECT_EQ(rows(), listed);
}

TEST_F(RunRefusalTest, CalcWithAnAreaOfZeroIsRefused) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    retype(*an().Text3, "0");
    click(*an().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectMessageSays({"\"Area (deg.)\" is 0", "above 0"});
    EXPECT_TRUE(an().List1->listCount() == 0);
    // A box that holds no number is refused by its caption.
    retype(*an().Text3, "3O");
    click(*an().Command1);
    expectMessageSays({"\"Area (deg.)\" holds \"3O\""});
    EXPECT_TRUE(an().List1->listCount() == 0);
}

// The crystal window on X-rays leaves the voltage box showing 20 kV; band
// widths from the X-ray wavelength would be wrong by a factor of 18.
TEST_F(RunRefusalTest, BandWidthsOnAnXRayWavelengthAreRefused) {
    loadCrystal("Si");
    Main1& w = wb->Main1();
    w.Combo1->setText("CuKa");
    w.Combo1_Click();
    ASSERT_EQ(wb->model.Rambda, Real(1.542));
    an().show();
    click(*an().Check2);
    ASSERT_EQ(int(an().lines.NLine), 5);
    for (int k = 0; k < 3; ++k) {
        drag(40 + 140 * k, 60, 40 + 140 * k, 450);
        drag(60 + 140 * k, 60, 60 + 140 * k, 450);
    }
    click(*an().Command1);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectMessageSays({"electron wavelength", "X-ray", "1.542"});
    EXPECT_EQ(an().List1->listCount(), 0);
    EXPECT_EQ(an().Label1[0].caption(), "");

    // An electron voltage typed here and left makes the widths measurable.
    retype(*an().Text5, "20");
    an().Text1->setFocus();
    click(*an().Command1);
    EXPECT_EQ(dialogs.messages.size(), 1u) << lastMessage();
    EXPECT_NE(an().Label1[0].caption().find(" Width="), std::string::npos) << an().Label1[0].caption();
}

// The band captions: seven digits, as the width and angle read-outs, and a
// blank before each caption.
TEST_F(RunRefusalTest, BandCaptionsKeepSevenDigitsApart) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    click(*an().Command1);
    expectNoMessages();
    for (int k = 0; k < 3; ++k) {
        const std::string caption = an().Label1[k].caption();
        SCOPED_TRACE(caption);
        const auto theta = caption.find(" Theta=");
        const auto angle = caption.find("  Angle=");
        ASSERT_EQ(caption.rfind("Phi=", 0), 0u);
        ASSERT_NE(theta, std::string::npos);
        ASSERT_NE(angle, std::string::npos);
        for (const std::string& number : {caption.substr(4, theta - 4), caption.substr(theta + 7, angle - theta - 7)}) {
            int digits = 0;
            for (char ch : number) digits += ch >= '0' && ch <= '9';
            EXPECT_LE(digits, 7) << number;
            EXPECT_GE(digits, 1) << number;
            EXPECT_EQ(number, numericText(Real(leadingNumber(number)))) << number;
        }
    }
    EXPECT_NEAR(leadingNumber(an().Label1[0].caption().substr(4)),
                double(an().measured.bands.PhiN[0]) / 0.017453277777777776, 1e-4);
}

// Typing past the search range's bound puts the box back at once: the box
// and the range in force never differ, and no search of minutes can start.
TEST_F(RunRefusalTest, TheSearchRangeBoxRefusesARangeOfMinutes) {
    an().show();
    an().CP_Setting_Show->click();
    ASSERT_EQ(an().Text10->text(), " 2");
    retype(*an().Text10, "30000");
    EXPECT_EQ(dialogs.messages.size(), 3u);  // the third, fourth and fifth digit
    expectMessageSays({"0 to " + std::to_string(kMaxSearchRange), "\"300\"", "stays 30"});
    EXPECT_EQ(an().Text10->text(), "30");
    EXPECT_EQ(int(an().SearchN), 30);
    retype(*an().Text10, "66");
    EXPECT_EQ(dialogs.messages.size(), 4u);
    EXPECT_EQ(an().Text10->text(), "6");
    EXPECT_EQ(int(an().SearchN), 6);
    retype(*an().Text10, "-3");
    EXPECT_EQ(dialogs.messages.size(), 5u);
    EXPECT_EQ(int(an().SearchN), int(leadingNumber(an().Text10->text())));
    retype(*an().Text10, "7");
    EXPECT_EQ(int(an().SearchN), 7);
    EXPECT_EQ(an().Text10->text(), "7");
    EXPECT_EQ(dialogs.messages.size(), 5u);
}

// The adjust row: past 16 bits it used to say only "Overflow"; 0 was taken
// although a run names rows 1 to 10000.
TEST_F(RunRefusalTest, TheAdjustRowTakesALineOfTheList) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    click(*an().Command1);
    expectNoMessages();
    an().CP_Setting_Show->click();
    retype(*an().Text11, "40000");
    expectMessageSays({"adjust row", "1 to 10000", "\"40000\""});
    EXPECT_EQ(an().Text11->text(), "4000");
    EXPECT_EQ(int(an().AdjustNo), 4000);

    const auto listed = rows();
    const Real area = wb->camera.AcqAngle;
    retype(*an().Text11, "0");
    const std::size_t before = dialogs.messages.size();
    click(*an().Command7);  // area up, then CALC
    ASSERT_EQ(dialogs.messages.size(), before + 1);
    expectMessageSays({"adjust row", "1 to 10000"});
    EXPECT_EQ(wb->camera.AcqAngle, area);
    EXPECT_EQ(rows(), listed);
}

// Lowering Dmin lets a count that fitted the old list grow past the
// tables' bound over reflections of equal intensity: the rebuild is
// refused, and the tables left belong to the old list.  CALC, Search and
// the adjust buttons refuse them until the tables are built anew.
TEST_F(RunRefusalTest, TablesLeftByARefusedRebuildAreNotMatched) {
    loadCrystal("Si");
    an().show();
    // All of silicon's reflections (fewer than 200) form the triples.
    retype(*an().Text2, "200");
    an().Text1->setFocus();
    ASSERT_LT(int(wb->model.Nref), 200);
    ASSERT_EQ(an().Nhkl3, Real(wb->model.Nref));
    markThreeLines();
    click(*an().Command1);
    expectNoMessages();
    const auto listed = rows();
    ASSERT_FALSE(listed.empty());
    const long long tables = an().triplets.T;

    // A list whose rebuild is refused.
    Main1& w = wb->Main1();
    retype(*w.Text15, "0.3");
    click(*w.Command6);  // the crystal window's "Calc"
    ASSERT_FALSE(dialogs.messages.empty()) << "the rebuild was taken";
    expectMessageSays({"at most 200"});
    ASSERT_EQ(an().triplets.T, tables);

    const std::size_t before = dialogs.messages.size();
    click(*an().Command1);
    ASSERT_EQ(dialogs.messages.size(), before + 1);
    expectMessageSays({"another crystal or Nhkl", "Nhkl="});
    EXPECT_EQ(rows(), listed);
    an().CP_Setting_Show->click();
    const Real area = wb->camera.AcqAngle;
    click(*an().Command7);
    EXPECT_EQ(dialogs.messages.size(), before + 2);
    EXPECT_EQ(wb->camera.AcqAngle, area);
    click(*an().Command15);
    EXPECT_EQ(dialogs.messages.size(), before + 3);
    EXPECT_EQ(rows(), listed);
    clickRow(*an().List1, 0);
    EXPECT_EQ(dialogs.messages.size(), before + 4);

    // A count the new list takes builds the tables; CALC then lists again.
    an().CP_Setting_Show->click();
    retype(*an().Text2, "50");
    an().Text1->setFocus();
    EXPECT_EQ(dialogs.messages.size(), before + 4);
    click(*an().Command1);
    EXPECT_EQ(dialogs.messages.size(), before + 4) << lastMessage();
    EXPECT_EQ(an().List1->list(an().List1->listCount() - 1).rfind("    No. of solution =", 0), 0u);
}

// An adjusted line names its triplet by its place in the tables: after the
// tables were built for another count, the adjust buttons and the search
// refuse until a new list is made.
TEST_F(RunRefusalTest, TheAdjustPanelRefusesALineOfAListMadeOnOtherTables) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    click(*an().Command1);
    expectNoMessages();
    ASSERT_GE(int(an().store.Nsol), 1);
    const long long tables = an().triplets.T;
    retype(*an().Text2, "10");
    an().Text1->setFocus();
    expectNoMessages();
    ASSERT_NE(an().triplets.T, tables);
    an().CP_Setting_Show->click();
    const Real area = wb->camera.AcqAngle;
    for (ui::CommandButton* b : {an().Command7.get(), an().Command15.get()}) {
        const std::size_t before = dialogs.messages.size();
        click(*b);
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        expectMessageSays({"no longer names its triplet", "press CALC"});
        EXPECT_EQ(wb->camera.AcqAngle, area);
    }
    // A new list made with the panel hidden can be adjusted.
    an().CP_Setting_Show->click();
    retype(*an().Text2, "50");
    an().Text1->setFocus();
    click(*an().Command1);
    ASSERT_GE(int(an().store.Nsol), 1);
    an().CP_Setting_Show->click();
    const std::size_t before = dialogs.messages.size();
    click(*an().Command7);
    EXPECT_EQ(dialogs.messages.size(), before) << lastMessage();
    EXPECT_EQ(wb->camera.AcqAngle, Real(double(area) + 0.1));
}

// The adjust buttons and the search read their boxes as one number each:
// a step "0.5x" or an adjust row "1x" is refused by the box's name, and the
// camera stays where it was.
TEST_F(RunRefusalTest, AdjustAndSearchRefuseBoxesThatHoldNoNumber) {
    loadCrystal("Si");
    an().show();
    markThreeLines();
    click(*an().Command1);
    ASSERT_GE(int(an().store.Nsol), 1);
    an().CP_Setting_Show->click();
    const Real area = wb->camera.AcqAngle, xs = wb->camera.XShiftDeg;
    const struct {
        ui::TextBox* box;
        const char* text;
        ui::CommandButton* button;
        const char* says;
    } cases[] = {{an().Text6.get(), "0.5x", an().Command7.get(), "\"Area step (deg.)\" holds \"0.5x\""},
                 {an().Text8.get(), "0,5", an().Command12.get(), "\"X-shift step (deg)\" holds \"0,5\""},
                 {an().Text6.get(), "0.5x", an().Command15.get(), "\"Area step (deg.)\""},
                 {an().Text11.get(), "1x", an().Command7.get(), "\"Adjust row\" holds \"1x\""},
                 {an().Text11.get(), "", an().Command15.get(), "\"Adjust row\" is empty"},
                 {an().Text14.get(), "0..2", an().Command15.get(), "\"X-shift(deg)\" holds \"0..2\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.says);
        const std::string kept = c.box->text();
        retype(*c.box, c.text);
        const std::size_t before = dialogs.messages.size();
        click(*c.button);
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        expectMessageSays({c.says});
        EXPECT_EQ(wb->camera.AcqAngle, area);
        retype(*c.box, kept);
    }
    EXPECT_EQ(wb->camera.XShiftDeg, xs);
}

TEST_F(RunRefusalTest, TheMatchingMethodAnswerPast16BitsNamesTheQuestion) {
    an().show();
    dialogs.inputs.push_back("70000");
    an().Imatch->click();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    expectMessageSays({"matching method", "\"70000\"", "0: triangle and direction"});
    EXPECT_EQ(int(an().MatchMode), 0);
}

}  // namespace
}  // namespace qx::test

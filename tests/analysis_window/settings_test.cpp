// The matching settings of the analysis window: the load defaults, the
// reflection count box, the matching method question and CRYSTAL SELECT.

#include <QTimer>

#include <utility>
#include <vector>

#include "crystal/number_text.h"
#include "tests/analysis_window/analysis_window_fixture.h"

namespace qx::test {
namespace {

TEST_F(AnalysisWindowTest, LoadDefaultsAndTheTriplesOfTheLoadedCrystal) {
    loadCrystal("Si");
    an().show();
    EXPECT_EQ(an().caption(), "KIKUCHI PATTERN ANALYSIS");
    EXPECT_EQ(an().Text1->text(), "2.0");
    EXPECT_EQ(an().Tolerance, Real(2));
    EXPECT_EQ(an().Text2->text(), "50");
    EXPECT_EQ(an().Label6->caption(), "Si");
    // N reflections form N³ ordered triples.
    const long long n = std::llround(double(an().Nhkl3new));
    EXPECT_EQ(an().Label8->caption(), numericText(an().Nhkl3new));
    EXPECT_EQ(an().triplets.T, n * n * n);
    EXPECT_EQ(an().ProgressBar1->max(), double(n));
    EXPECT_EQ(int(an().MatchMode), 0);
    EXPECT_EQ(int(an().lines.NLine), 2);
    EXPECT_FALSE(an().Frame1->visible());
    EXPECT_FALSE(an().Command15->visible());
}

TEST_F(AnalysisWindowTest, TheCountBoxRebuildsTheTriplesWhenItLosesTheFocus) {
    loadCrystal("Si");
    an().show();
    retype(*an().Text2, "10");
    EXPECT_EQ(an().Nhkl3, Real(50));  // nothing before the focus moves
    an().Text1->setFocus();
    EXPECT_EQ(an().Nhkl3, Real(10));
    const long long n = std::llround(double(an().Nhkl3new));
    EXPECT_GE(n, 10);
    EXPECT_EQ(an().triplets.T, n * n * n);

    // More than the list holds: the count of the list, shown with a leading blank.
    const Int32 nref = wb->model.Nref;
    retype(*an().Text2, std::to_string(int(nref) + 500));
    an().Text1->setFocus();
    ASSERT_LE(int(nref), kMaxTripletReflections);  // silicon's list fits the tables
    EXPECT_EQ(an().Nhkl3, Real(nref));
    EXPECT_EQ(an().Text2->text(), numericText(Real(nref)));
    EXPECT_EQ(an().triplets.T, (long long)nref * nref * nref);
    expectNoMessages();
}

// All of magnesium's 196 reflections make 7.5 million triples: the window
// keeps serving events while they are built, and its bar is the build's own
// from the start, not the last analysis run's.
TEST_F(AnalysisWindowTest, ALargeRebuildKeepsTheWindowServedWithItsOwnBar) {
    loadCrystal("Mg");
    an().show();
    drag(60, 300, 450, 300);
    drag(300, 60, 300, 450);
    drag(80, 80, 430, 430);
    click(*an().Command1);
    const double scanMax = an().ProgressBar1->max();
    ASSERT_GT(scanMax, 200);

    std::vector<std::pair<double, double>> seen;  // value, max while the build runs
    QTimer watch;
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout,
                     [&] { seen.emplace_back(an().ProgressBar1->value(), an().ProgressBar1->max()); });
    retype(*an().Text2, "200");
    watch.start();
    an().Text1->setFocus();
    watch.stop();
    const Int32 nref = wb->model.Nref;
    ASSERT_GE(int(nref), 190);
    ASSERT_EQ(an().triplets.T, (long long)nref * nref * nref);
    ASSERT_FALSE(seen.empty()) << "no event was served during the build";
    for (const auto& [value, max] : seen) {
        EXPECT_LE(max, double(nref));
        EXPECT_LE(value, max);
    }
    EXPECT_EQ(an().ProgressBar1->max(), double(nref));
    EXPECT_EQ(an().ProgressBar1->value(), double(nref));
    // The list is strongest first, as a build on the window thread leaves it.
    for (int r = 2; r <= nref; ++r)
        ASSERT_LE(Real(wb->reflections.rows[r].s * wb->reflections.rows[r].i),
                  Real(wb->reflections.rows[r - 1].s * wb->reflections.rows[r - 1].i))
            << "row " << r;
    expectNoMessages();
}

TEST_F(AnalysisWindowTest, ACountPastTheTablesIsRefusedAndTheOldCountStays) {
    loadCrystal("alpha-Al2O3");
    an().show();
    ASSERT_GT(int(wb->model.Nref), kMaxTripletReflections);
    const long long n = std::llround(double(an().Nhkl3new));
    const long long tables = an().triplets.T;
    ASSERT_EQ(tables, n * n * n);
    retype(*an().Text2, std::to_string(kMaxTripletReflections + 1));
    an().Text1->setFocus();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(an().Nhkl3, Real(50));
    EXPECT_EQ(an().Text2->text(), " 50");
    EXPECT_EQ(an().triplets.T, tables);
    // The next list build still works with the kept count.
    wb->Main1().Command6->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(an().triplets.T, tables);
}

// The count box feeds the rebuild: a text that is not one number is refused
// by the box's caption, the box shows the count in force again and the
// tables stay.
TEST_F(AnalysisWindowTest, ACountThatIsNoNumberIsRefusedAndTheTablesStay) {
    loadCrystal("Si");
    an().show();
    const long long tables = an().triplets.T;
    const struct {
        const char* typed;
        const char* says;
    } cases[] = {{"2O", "\"Nhkl\" holds \"2O\""}, {"", "\"Nhkl\" is empty"}, {"1 0", "\"Nhkl\" holds \"1 0\""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        const std::size_t before = dialogs.messages.size();
        retype(*an().Text2, c.typed);
        an().Text1->setFocus();
        ASSERT_EQ(dialogs.messages.size(), before + 1);
        EXPECT_NE(dialogs.messages.back().text.find(c.says), std::string::npos) << dialogs.messages.back().text;
        EXPECT_EQ(an().Nhkl3, Real(50));
        EXPECT_EQ(an().Text2->text(), " 50");
        EXPECT_EQ(an().triplets.T, tables);
    }
}

TEST_F(AnalysisWindowTest, TheMatchingMethodQuestion) {
    an().show();
    const struct {
        const char* answer;
        int mode;
    } cases[] = {{"1", 1}, {"", 1}, {"0", 0}, {"2.5", 2}, {"3.5", 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        dialogs.inputs.push_back(c.answer);
        an().Imatch->click();
        EXPECT_EQ(int(an().MatchMode), c.mode);
    }
    EXPECT_EQ(dialogs.inputPrompts.front(),
              "[ 0] Input matching method (0:triangle and direction 1:only triangle)");
    EXPECT_EQ(dialogs.inputPrompts[1], "[ 1] Input matching method (0:triangle and direction 1:only triangle)");
    EXPECT_EQ(dialogs.inputTitles.front(), "Matching Method");
    // A number past 16 bits is refused and the method stays.
    dialogs.inputs.push_back("70000");
    an().Imatch->click();
    EXPECT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(int(an().MatchMode), 4);
}

TEST_F(AnalysisWindowTest, CrystalSelectLoadsACrystalAndBuildsItsTriples) {
    an().show();
    EXPECT_EQ(an().triplets.T, 0);
    dialogs.files.push_back(docs.path("QuolixDATA/Cu"));
    click(*an().Command5);
    ASSERT_GT(int(wb->model.Nref), 3);
    EXPECT_EQ(an().Label6->caption(), "Cu");
    const long long n = std::llround(double(an().Nhkl3new));
    EXPECT_EQ(an().triplets.T, n * n * n);
    // Strongest first: s · I never rises down the list.
    for (int r = 2; r <= wb->model.Nref; ++r)
        ASSERT_LE(Real(wb->reflections.rows[r].s * wb->reflections.rows[r].i),
                  Real(wb->reflections.rows[r - 1].s * wb->reflections.rows[r - 1].i))
            << "row " << r;
}

TEST_F(AnalysisWindowTest, CalcWithoutACrystalDoesNothing) {
    an().show();
    drag(100, 100, 400, 100);
    drag(100, 100, 100, 400);
    drag(100, 400, 400, 100);
    click(*an().Command1);
    EXPECT_EQ(an().List1->listCount(), 0);
    EXPECT_EQ(an().Label1[0].caption(), "");
    expectNoMessages();
}

}  // namespace
}  // namespace qx::test

// The interatomic distance window.

#include "app/AtomDistance.h"
#include "tests/support/windows_fixture.h"

namespace qx::test {
namespace {

// Each test gets its own workbench, and d() always reaches that workbench's one distance window.
// rows() copies the list text line by line, so a test can compare the whole list, separators
// included, in one check.
struct DistanceWindow : WindowTest {
    AtomDistance& d() { return wb.AtomDistance(); }
    std::vector<std::string> rows() {
        std::vector<std::string> out;
        for (int i = 0; i < d().List1->listCount(); ++i) out.push_back(d().List1->list(i));
        return out;
    }
    // Diamond-structure silicon: one site, eight atoms in the cell.
    void diamond() {
        // The data files go in first, then the cubic cell and the site. expandSites(227) then
        // turns the one site at the origin into the atoms of the cell.
        installData();
        setCubicCell(5.43);
        wb.atomSites = {site("Si1", "Si", 0, 0, 0)};
        expandSites(227);
        // Later row counts rely on this cell of eight atoms, so the count is checked here before
        // any test goes on.
        ASSERT_EQ(wb.cellAtoms.size(), 8u);
    }
    // 2.3513 is the nearest-neighbour distance of diamond, a·√3/4. With a = 5.43, that is 5.43 ×
    // 0.4330 ≈ 2.35126, which rounds to 2.3513.
    static constexpr const char* kNeighbour = "    Si1      (Si) -    Si1     (Si)   2.3513";
    static constexpr const char* kSeparator = "------------------------";
};

TEST_F(DistanceWindow, CaptionsAndAnEmptyBox) {
    EXPECT_EQ(d().caption(), "Atom Distance");
    EXPECT_EQ(d().Label1->caption(), "distance maximum (A)=");
    EXPECT_EQ(d().Command1->caption(), "Calc");
    EXPECT_EQ(d().Text1->text(), "");
    EXPECT_EQ(d().List1->listCount(), 0);
}

TEST_F(DistanceWindow, DiamondListsFourNeighboursOnEnter) {
    diamond();
    d().show();
    d().Text1->setFocus();
    typeLine(d(), "2.5");
    // The one site gives its four nearest neighbours and then one separator. The next shell, at
    // a/√2 ≈ 3.84 Å, lies beyond 2.5, so it adds no rows.
    EXPECT_EQ(rows(), (std::vector<std::string>{kNeighbour, kNeighbour, kNeighbour, kNeighbour, kSeparator}));
    EXPECT_EQ(d().Text1->text(), "2.5");  // Enter does not reach the box
}

TEST_F(DistanceWindow, AMaximumBeyondTheSearchedCellsSaysPairsMayBeMissing) {
    diamond();
    d().show();
    d().Text1->setFocus();
    typeLine(d(), "2.5");
    EXPECT_TRUE(dialogs.messages.empty());
    // 6 is more than the 5.43 edge of the cell, so it goes past what the 27 searched cells can
    // cover. The click below then warns once, and it quotes that edge as 5.4300.
    retype(*d().Text1, "6");
    QTest::mouseClick(d().Command1->widget(), Qt::LeftButton);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "Only the 27 cells around the unit cell are searched, so pairs further apart than 5.4300 A may be "
              "missing from the list.");
    EXPECT_GT(rows().size(), 5u);  // the pairs it found are listed all the same
}

TEST_F(DistanceWindow, CalcGivesTheSameRowsAsEnterAndReplacesTheList) {
    diamond();
    d().Text1->setText("2.5");
    d().Command1->click();
    d().Command1->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{kNeighbour, kNeighbour, kNeighbour, kNeighbour, kSeparator}));
}

// No maximum has been given yet, so no pair is listed. Each of the two sites still closes with its
// own separator.
TEST_F(DistanceWindow, BeforeAnyMaximumOnlySeparatorsAreListed) {
    diamond();
    wb.atomSites.push_back(site("Si2", "Si", 0.5, 0.5, 0.5));
    d().Command1->click();
    EXPECT_EQ(rows(), (std::vector<std::string>{kSeparator, kSeparator}));
}

// The search reads the whole box: a maximum that is no number is refused by
// the caption of its box, and the list and the maximum stay.
TEST_F(DistanceWindow, AMaximumThatIsNoNumberIsRefused) {
    diamond();
    d().show();
    d().Text1->setFocus();
    typeLine(d(), "2.5");
    const std::vector<std::string> before = rows();
    ASSERT_EQ(before.size(), 5u);
    // The three texts are a number with more after it, plain letters, and a comma used as the
    // decimal sign. Each one is refused on both the Calc path and the Enter path.
    for (const char* typed : {"3.2x49", "abc", "2,5"}) {
        retype(*d().Text1, typed);
        // The messages are cleared first, so the counts of 1 and 2 below come from this typed text
        // alone.
        dialogs.messages.clear();
        click(*d().Command1);
        ASSERT_EQ(dialogs.messages.size(), 1u) << typed;
        EXPECT_EQ(dialogs.messages[0].text,
                  std::string("\"distance maximum (A)\" holds \"") + typed + "\", which is not a number.");
        EXPECT_EQ(rows(), before) << typed;
        QTest::keyClick(d().Text1->edit(), Qt::Key_Return);  // Enter searches too
        EXPECT_EQ(dialogs.messages.size(), 2u) << typed;
        EXPECT_EQ(rows(), before) << typed;
    }
}

TEST_F(DistanceWindow, ReopenedWindowKeepsTheMaximumButNotTheBox) {
    diamond();
    d().Text1->setText("2.5");
    // unload empties both the box and the list, but the maximum of 2.5 stays. The next Calc
    // therefore lists the same five rows with the box left empty.
    d().unload();
    EXPECT_EQ(d().Text1->text(), "");
    EXPECT_EQ(d().List1->listCount(), 0);
    d().Command1->click();
    EXPECT_EQ(rows().size(), 5u);
}

TEST_F(DistanceWindow, ListShowsTheCrystalOfTheLastCalc) {
    diamond();
    d().Text1->setText("2.5");
    d().Command1->click();
    setCubicCell(5.0);  // the list is not refreshed by itself
    EXPECT_EQ(rows().front(), kNeighbour);
    d().Command1->click();
    // With the cell now at 5.0, the neighbour distance becomes 5.0 × 0.4330 ≈ 2.16506, shown as
    // 2.1651.
    EXPECT_EQ(rows().front().substr(rows().front().size() - 6), "2.1651");
}

// No sites are set, so no pair is found and not even a separator is listed, because separators
// come one per site.
TEST_F(DistanceWindow, NoSitesGiveAnEmptyList) {
    setCubicCell(5.43);
    d().Text1->setText("3");
    d().Command1->click();
    EXPECT_EQ(d().List1->listCount(), 0);
}

}  // namespace
}  // namespace qx::test

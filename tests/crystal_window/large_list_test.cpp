// A reflection list of a few hundred thousand rows through a real click on
// "Calc": the windows keep being served (the hourglass shows the whole time),
// the list box holds every row, and the progress bar is gone afterwards.

#include <QTest>
#include <QTimer>
#include <random>

#include "crystal/number_text.h"
#include "tests/support/crystal_window_fixture.h"
#include "tests/support/crystal_fixtures.h"

namespace qx::test {
namespace {

using LargeList = CrystalWindowTest;

TEST_F(LargeList, CalcKeepsTheWindowsServedAndFillsTheWholeList) {
    Main1& w = main1();
    w.show();
    // Cubic P, a = 20 Å, 100 atoms at random positions, Dmin 0.45 Å: about
    // 367 000 reflections.
    user([&] {
        w.Text7->setText("221");
        for (auto* box : {&w.Text1, &w.Text2, &w.Text3}) (*box)->setText("20");
        for (auto* box : {&w.Text4, &w.Text5, &w.Text6}) (*box)->setText("90");
        w.Combo1->setText("CuKa");
        w.Combo1_Click();
        w.Text15->setText("0.45");
    });
    std::mt19937 gen(1);
    std::uniform_real_distribution<double> u(0, 1);
    const char* elems[] = {"O", "Si", "Fe", "Na"};
    wb->atomSites = {atomSite("O1", "O", 0, 0, 0)};
    wb->cellAtoms.clear();
    for (int j = 0; j < 100; ++j)
        wb->cellAtoms.push_back(cellAtom("A" + std::to_string(j), elems[j % 4], u(gen), u(gen), u(gen), 1, 0.5));

    bool clicking = false;
    int served = 0, servedWithHourglass = 0;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (!clicking) return;
        ++served;
        servedWithHourglass += w.pointer() == ui::Pointer::Hourglass;
    });
    watch.start(10);
    clicking = true;
    QTest::mouseClick(w.Command6->widget(), Qt::LeftButton);
    clicking = false;
    watch.stop();

    EXPECT_TRUE(dialogs.messages.empty());
    const int nref = model().Nref;
    EXPECT_GT(nref, 360000);
    EXPECT_EQ(w.List2->listCount(), nref);
    EXPECT_EQ(w.Label26->caption(), plainText(model().Nref));
    // The six rows of s = 1/40 come first, (-1 0 0) first of all: the sort's
    // first pass takes the earliest of them in generation order (h from -hmax).
    EXPECT_EQ(w.List2->list(0).substr(0, 20), "  -1   0   0   0.025");
    EXPECT_EQ(w.List2->list(5).substr(12, 8), "   0.025");
    EXPECT_EQ(w.List2->list(6).substr(12, 8), "   0.035");
    // The timer ran while the handler was still building the list.
    EXPECT_GT(served, 0);
    EXPECT_EQ(servedWithHourglass, served);
    EXPECT_EQ(w.pointer(), ui::Pointer::Default);
    EXPECT_FALSE(w.ProgressBar1->visible());
}

}  // namespace
}  // namespace qx::test

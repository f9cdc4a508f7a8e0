#pragma once
// The workbench fixture with crystals and data files at hand, and the user's
// hands: typing into the control that has the focus, Enter.

#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

#include "app/bundled_data.h"
#include "crystal/cell_calc.h"
#include "crystal/space_group_file.h"
#include "crystal/unit_cell.h"
#include "platform/controls.h"
#include "tests/support/crystal_fixtures.h"
#include "tests/support/window_hands.h"
#include "tests/support/workbench_fixture.h"

namespace qx::test {

struct WindowTest : WorkbenchTest, WindowHands {
    // A cell straight into the crystal model, its metric computed.
    void setCell(double a, double b, double c, double alpha, double beta, double gamma) {
        CrystalModel m = wb.model;
        putCell(m, a, b, c, alpha, beta, gamma);
        wb.model = CellCalc(m).model;
    }
    void setCubicCell(double a) { setCell(a, a, a, 90, 90, 90); }

    // The data files that come with the program, below this test's documents root.
    void installData() { ASSERT_TRUE(installBundledData(docs.root()).failed.empty()); }
    // The atom sites expanded into the unit cell of a group (data installed).
    void expandSites(int group) {
        wb.cellAtoms = AtomCcalc(wb.atomSites, spaceGroupFilePath(kSpaceGroupBoxPrefix, group), "abc", docs.root()).cell;
    }
    static AtomSite site(const std::string& name, const std::string& elem, double x, double y, double z,
                         double occ = 1, double b = 0) {
        return atomSite(name, elem, x, y, z, occ, b);
    }

    // The text box of a window that has the keyboard focus (fails the test when none).
    static ui::TextBox& focusedBox(ui::Form& form) {
        auto* box = dynamic_cast<ui::TextBox*>(form.focusedControl());
        if (!box) throw std::logic_error("no text box has the focus");
        return *box;
    }
    // Types the text into the focused box, then Enter.
    static void typeLine(ui::Form& form, const std::string& text) {
        ui::TextBox& box = focusedBox(form);
        if (!text.empty()) QTest::keyClicks(box.edit(), QString::fromStdString(text));
        QTest::keyClick(focusedBox(form).edit(), Qt::Key_Return);
    }
};

}  // namespace qx::test

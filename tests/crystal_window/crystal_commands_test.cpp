// The crystal data window's commands: structure imports, the grids, the
// distance and utility windows, the list files and printouts, and "END".

#include <QAction>

#include "app/AtomDistance.h"
#include "app/InputAtom.h"
#include "app/InputJCPDS.h"
#include "app/Main1.h"
#include "app/Utility.h"
#include "crystal/number_text.h"
#include "crystal/record_file.h"
#include "platform/printer.h"
#include "tests/support/windows_fixture.h"

namespace qx::test {
namespace {

// Fixture driving the crystal data window through the window test harness; its constructor calls
// installData before each test body runs.
struct CrystalCommands : WindowTest {
    CrystalCommands() { installData(); }
    // Shortcut to the crystal data window held by the workbench wb.
    Main1& m() { return wb.Main1(); }

    // Queues the path as the next file dialog's answer, then clicks the menu item so its open
    // dialog takes that path.
    void importFile(ui::Ctl<ui::Menu>& item, const std::string& path) {
        dialogs.files.push_back(path);
        item->click();
    }
    // A cell and group typed into the crystal window's boxes.
    void typeCrystal(const std::array<const char*, 6>& cell, const char* group) {
        m().Text7->setText(group);
        const std::array<ui::TextBox*, 6> boxes = {&*m().Text1, &*m().Text2, &*m().Text3,
                                                   &*m().Text4, &*m().Text5, &*m().Text6};
        for (int i = 0; i < 6; ++i) boxes[i]->setText(cell[i]);
    }
    // Reads every row of a list box by index, for comparing whole lists.
    std::vector<std::string> rows(ui::ListBox& list) {
        std::vector<std::string> out;
        for (int i = 0; i < list.listCount(); ++i) out.push_back(list.list(i));
        return out;
    }
    // Command6 is the button the tests treat as Calc, which builds the reflection list.
    void calc() { m().Command6->click(); }
};

// ---- Imports -------------------------------------------------------------------

TEST_F(CrystalCommands, DatabaseCifImportsAndCalcGivesAReflectionList) {
    // Origin choice 2 of Fd-3m, told by its operators: the program's group 249.
    importFile(m().ImportfromCIF, fixturePath("cif/spinel_origin_choice_2.cif"));
    // The streamed text is built only when the expectation fails, which means a message exists, so
    // front() is never called on an empty list.
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(m().Text1->text(), "8.0832");
    EXPECT_EQ(m().Text3->text(), "8.0832");
    // Angle texts keep the file's own form, here "90." with its trailing point.
    EXPECT_EQ(m().Text6->text(), "90.");
    EXPECT_EQ(m().Text7->text(), "249");
    EXPECT_EQ(m().Label16->caption(), "Fd-3m:2");
    EXPECT_EQ(wb.model.At, Real(8.0832));
    EXPECT_EQ(wb.model.Sg, Int16(249));
    EXPECT_FALSE(m().Text14->text().empty());  // the metric was computed
    // Label19 shows the site count with a leading blank.
    EXPECT_EQ(m().Label19->caption(), " 3");
    ASSERT_EQ(wb.atomSites.size(), 3u);
    EXPECT_EQ(wb.atomSites[2].name, "O1");
    EXPECT_EQ(wb.atomSites[2].elem, "O");
    EXPECT_EQ(wb.atomSites[0].b, Real(0.42));
    EXPECT_EQ(wb.cellAtoms.size(), 56u);  // 8 + 16 + 32 in the cell
    EXPECT_EQ(m().List1->listCount(), 56);
    // The import ran the Calc step as a load does.
    EXPECT_GT(static_cast<int>(wb.model.Nref), 0);
    // List2 holds one row per reflection counted in Nref.
    EXPECT_EQ(m().List2->listCount(), static_cast<int>(wb.model.Nref));

    calc();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_GT(static_cast<int>(wb.model.Nref), 0);
    EXPECT_GT(m().List2->listCount(), 0);
    EXPECT_FALSE(m().Label26->caption().empty());
    // Every listed reflection obeys the F-centring of the group.
    for (int i = 1; i <= static_cast<int>(wb.model.Nref); ++i) {
        const Reflection& r = wb.reflections.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(((r.h + r.k) % 2 + 2) % 2, 0) << i;
        EXPECT_EQ(((r.k + r.l) % 2 + 2) % 2, 0) << i;
    }
}

// The sites set here carry B values; the CIF gives only U, so each imported B must come from U
// alone.
TEST_F(CrystalCommands, CifWithUOnlyTakesBFromUNotFromThePreviousCrystal) {
    wb.atomSites = {site("X1", "Ti", 0, 0, 0, 1, 0.7), site("X2", "O", 0, 0, 0, 1, 0.9), site("X3", "O", 0, 0, 0, 1, 1.1)};
    dialogs.answers.push_back(ui::Answer::No);  // the sites above are given up
    importFile(m().ImportfromCIF, fixturePath("cif/rutile_two_blocks_aniso.cif"));
    // Exactly one question, the save prompt, is asked before the import replaces the crystal.
    EXPECT_EQ(dialogs.questions.size(), 1u);
    EXPECT_EQ(m().Text7->text(), "136");
    EXPECT_EQ(m().Text3->text(), "2.9587");
    ASSERT_EQ(wb.atomSites.size(), 2u);
    EXPECT_EQ(wb.atomSites[0].name, "Ti1");
    // B = 8 pi^2 U: U 0.00618 and 0.0068.
    EXPECT_NEAR(wb.atomSites[0].b, 0.48795, 1e-5);
    EXPECT_NEAR(wb.atomSites[1].b, 0.53691, 1e-5);
    EXPECT_EQ(m().Label19->caption(), " 2");
    EXPECT_EQ(wb.cellAtoms.size(), 6u);
}

TEST_F(CrystalCommands, CifColumnsUncertaintiesAndChargesReachTheCrystal) {
    const std::string cif =
        "data_nacl\n"
        "_cell_length_a 5.64(2)\n_cell_length_b 5.64(2)\n_cell_length_c 5.64(2)\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 90\n"
        "_symmetry_Int_Tables_number 225\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_symmetry_multiplicity\n"
        "_atom_site_Wyckoff_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
        "_atom_site_occupancy\n_atom_site_B_iso_or_equiv\n"
        "Na1 Na1+ 4 a 0 0 0 1. 0.52(3)\n"
        "Cl1 Cl1- 4 b 0.5 0.5 0.5 1. 0.61(4)\n";
    // docs.write stores the text under the documents root and returns its path.
    importFile(m().ImportfromCIF, docs.write("nacl.cif", cif));
    // The cell length "5.64(2)" is shown without its uncertainty.
    EXPECT_EQ(m().Text1->text(), "5.64");
    EXPECT_EQ(m().Text7->text(), "225");
    EXPECT_EQ(m().Label16->caption().substr(0, 1), "F");
    ASSERT_EQ(wb.atomSites.size(), 2u);
    EXPECT_EQ(wb.atomSites[0].name, "Na1");
    // The type symbol "Na1+" is stripped of its charge to name the element "Na".
    EXPECT_EQ(wb.atomSites[0].elem, "Na");
    EXPECT_EQ(wb.atomSites[0].b, Real(0.52));
    EXPECT_EQ(wb.atomSites[1].elem, "Cl");
    EXPECT_EQ(wb.atomSites[1].xyz[2], Real(0.5));
    // Four sodium and four chlorine positions in the face-centred cell.
    EXPECT_EQ(wb.cellAtoms.size(), 8u);
}

// A CIF may leave out the type symbols: the labels name the elements, and
// an element the table lacks is named with its site.
TEST_F(CrystalCommands, CifWithoutTypeSymbolsTakesTheElementsFromTheLabels) {
    // Builds a graphite CIF with no type-symbol column, appending the given site rows.
    const auto cif = [](const char* sites) {
        return std::string("data_graphite\n"
                           "_cell_length_a 2.464\n_cell_length_b 2.464\n_cell_length_c 6.711\n"
                           "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
                           "_symmetry_Int_Tables_number 194\n"
                           "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n") +
               sites;
    };
    importFile(m().ImportfromCIF, docs.write("graphite.cif", cif("C1 0 0 0.25\nC2 0.3333 0.6667 0.25\n")));
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    ASSERT_EQ(wb.atomSites.size(), 2u);
    EXPECT_EQ(wb.atomSites[0].elem, "C");
    EXPECT_EQ(wb.atomSites[1].elem, "C");
    EXPECT_EQ(wb.cellAtoms.size(), 4u);
    calc();
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_GT(m().List2->listCount(), 0);

    // Two letters where the table knows them: calcium, not carbon.
    dialogs.answers.push_back(ui::Answer::No);
    importFile(m().ImportfromCIF, docs.write("two.cif", cif("Ca1 0 0 0.25\nFe2a 0.3333 0.6667 0.25\n")));
    ASSERT_EQ(wb.atomSites.size(), 2u);
    EXPECT_EQ(wb.atomSites[0].elem, "Ca");
    // "Fe2a" yields "Fe"; the trailing digit and letter are not part of the element name.
    EXPECT_EQ(wb.atomSites[1].elem, "Fe");

    dialogs.answers.push_back(ui::Answer::No);
    dialogs.messages.clear();
    importFile(m().ImportfromCIF, docs.write("odd.cif", cif("C1 0 0 0.25\nQq1 0.3333 0.6667 0.25\n")));
    // Exactly one message, naming the unknown element and its site.
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0].text,
              "No Scattering factor table\nSite Qq1: the element \"Qq\" is not in the scattering-factor table.");
    // After that message the reflection list stays empty.
    EXPECT_EQ(m().List2->listCount(), 0);
}

TEST_F(CrystalCommands, IcsdExampleGivesDiamondWhoseNeighboursAreAt2_3513) {
    const std::string icsd =
        "Unit Cell 5.43(2) 5.43(2) 5.43(2) 90. 90. 90.\n"
        "SG Number 227\n"
        "Atom # OX SITE x y z SOF H ITF(B)\n"
        "Si 1 0 8 a 0. 0. 0. 1. 0 0.4\n"
        "*end\n";
    importFile(m().ImportFromICSD, docs.write("icsd.txt", icsd));
    EXPECT_EQ(m().Text1->text(), "5.43");
    EXPECT_EQ(m().Text4->text(), "90.");
    EXPECT_EQ(m().Text7->text(), "227");
    ASSERT_EQ(wb.atomSites.size(), 1u);
    EXPECT_EQ(wb.atomSites[0].name, "Si1");
    EXPECT_EQ(wb.atomSites[0].b, Real(0.4));
    EXPECT_EQ(m().Label19->caption(), " 1");
    EXPECT_EQ(wb.cellAtoms.size(), 8u);

    // Command11 opens the distance window.
    m().Command11->click();
    AtomDistance& d = wb.AtomDistance();
    EXPECT_TRUE(d.isVisible());
    d.Text1->setFocus();
    typeLine(d, "2.5");
    // One row per neighbour, in the same format DistCalc produces; diamond silicon has four
    // neighbours within 2.5 angstrom, followed by one separator.
    const std::string row = "    Si1      (Si) -    Si1     (Si)   2.3513";
    EXPECT_EQ(rows(*d.List1), (std::vector<std::string>{row, row, row, row, "------------------------"}));
}

TEST_F(CrystalCommands, IcsdDatabaseExportImports) {
    // A stored file from the same database import, a spinel in group 227 with three sites.
    importFile(m().ImportFromICSD, fixturePath("icsd/icsd.txt"));
    EXPECT_EQ(m().Text1->text(), "8.0832");
    EXPECT_EQ(m().Text7->text(), "227");
    ASSERT_EQ(wb.atomSites.size(), 3u);
    EXPECT_EQ(wb.atomSites[0].name, "Mg1");
    EXPECT_EQ(wb.atomSites[2].b, Real(0.55));
    // 8 Mg, 16 Al and 32 O positions make 56 cell atoms.
    EXPECT_EQ(wb.cellAtoms.size(), 56u);
}

struct Refusal {
    const char* name;
    const char* file;  // below the documents root; empty: a path that does not exist
    // File contents to write; nullptr means nothing is written, so the path does not exist.
    const char* text;
    // True imports through the CIF menu item, false through the ImportFromICSD item.
    bool cif;
};
std::ostream& operator<<(std::ostream& os, const Refusal& r) { return os << r.name; }

// Eleven general positions of Fd-3m: 2112 atoms, more than a cell holds;
// the cell and the first ten sites would fit.
const char* const kPastCapacity =
    "_cell_length_a 24\n_symmetry_Int_Tables_number 227\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
    "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "Si1 Si 0.0312 0.1471 0.2633\nSi2 Si 0.0587 0.2219 0.4102\nSi3 Si 0.0733 0.3391 0.1845\n"
    "Si4 Si 0.0961 0.2744 0.3527\nSi5 Si 0.1187 0.4213 0.0459\nSi6 Si 0.0219 0.3868 0.2291\n"
    "Si7 Si 0.1403 0.0517 0.3119\nSi8 Si 0.0847 0.1933 0.4471\nSi9 Si 0.1071 0.3172 0.0683\n"
    "Si10 Si 0.0449 0.4138 0.1577\nSi11 Si 0.1261 0.0891 0.2957\n";

// Combines the window fixture with the refusal parameter.
struct RefusedImports : CrystalCommands, ::testing::WithParamInterface<Refusal> {};

TEST_P(RefusedImports, LeaveTheCrystalAsItWas) {
    const Refusal& c = GetParam();
    // A known crystal is set up first, so the checks below can prove that a refused import leaves
    // it untouched.
    typeCrystal({"4", "4", "4", "90", "90", "90"}, "1");
    wb.atomSites = {site("A1", "Si", 0.1, 0.2, 0.3, 1, 0.5)};
    // AtomCcalc fills the cell atoms from the single site, giving the one cell atom checked at the
    // end.
    m().AtomCcalc();
    // The caption is set to the site count so its value before the import is known.
    m().Label19->setCaption(" 1");
    const CrystalModel before = wb.model;

    // With contents the file is written first; without, only the path under the documents root is
    // formed.
    const std::string path = c.text ? docs.write(c.file, c.text) : docs.path(c.file);
    importFile(c.cif ? m().ImportfromCIF : m().ImportFromICSD, path);
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // Every refusal comes as exactly one message that names the file's path.
    EXPECT_NE(dialogs.messages[0].text.find(path), std::string::npos) << dialogs.messages[0].text;
    EXPECT_EQ(m().Text1->text(), "4");
    EXPECT_EQ(m().Text7->text(), "1");
    EXPECT_EQ(wb.model.At, before.At);
    EXPECT_EQ(wb.model.Sg, before.Sg);
    ASSERT_EQ(wb.atomSites.size(), 1u);
    EXPECT_EQ(wb.atomSites[0].name, "A1");
    EXPECT_EQ(m().Label19->caption(), " 1");
    EXPECT_EQ(wb.cellAtoms.size(), 1u);
}

// Each case names its fault; comments mark the less obvious ones.
INSTANTIATE_TEST_SUITE_P(
    Faults, RefusedImports,
    ::testing::Values(
        Refusal{"CifThatCannotBeOpened", "none.cif", nullptr, true},
        Refusal{"IcsdThatCannotBeOpened", "none.txt", nullptr, false},
        Refusal{"CifWithTwoStructures", "two.cif", "_cell_length_a 5\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                                                   "_atom_site_fract_y\n_atom_site_fract_z\nA 0 0 0\n\ndata_b\n"
                                                   "loop_\n_atom_site_label\n_atom_site_fract_x\n"
                                                   "_atom_site_fract_y\n_atom_site_fract_z\nB 0 0 0\n",
                true},
        Refusal{"CifPositionThatIsNoNumber", "bad.cif", "_cell_length_a 5.1\nloop_\n_atom_site_label\n"
                                                        "_atom_site_fract_x\n_atom_site_fract_y\n"
                                                        "_atom_site_fract_z\nA 0 x 0\n",
                true},
        Refusal{"CifWithNothingRecognised", "empty.cif", "# nothing here\n", true},
        Refusal{"CifOnRhombohedralAxes", "rh.cif",
                "_symmetry_Int_Tables_number 167\n_cell_length_a 6.375\nloop_\n_symmetry_equiv_pos_as_xyz\n"
                "x,y,z\nz,x,y\ny,z,x\n-y+1/2,-x+1/2,-z+1/2\n-x,-y,-z\nloop_\n_atom_site_label\n"
                "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                "Ca1 Ca 0 0 0\n",
                true},
        Refusal{"CifPastTheCellCapacity", "big.cif", kPastCapacity, true},
        // Axes permuted from the program's group 62, given by the symbol only.
        Refusal{"CifOfAnotherSettingUnderItsNumber", "pbnm.cif",
                "_cell_length_a 5.38\n_cell_length_b 5.44\n_cell_length_c 7.64\n_symmetry_Int_Tables_number 62\n"
                "_symmetry_space_group_name_H-M 'P b n m'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                "_atom_site_fract_y\n_atom_site_fract_z\nCa1 0.99 0.03 0.25\n",
                true},
        // The sites would stand in the cell of the crystal before.
        Refusal{"CifWithoutItsCellLengths", "nocell.cif",
                "_symmetry_Int_Tables_number 62\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                "_atom_site_fract_y\n_atom_site_fract_z\nCa1 0.99 0.03 0.25\n",
                true},
        // Without sites a file is held to the same cell rules.
        Refusal{"CifWithOnlyItsGroup", "group.cif", "_symmetry_Int_Tables_number 186\n", true},
        Refusal{"CifWithALengthBeyondAnyMetric", "huge.cif", "_cell_length_a 1e38\n_symmetry_Int_Tables_number 221\n",
                true},
        Refusal{"CifWithAZeroLength", "zero.cif",
                "_cell_length_a 0\n_symmetry_Int_Tables_number 221\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                "_atom_site_fract_y\n_atom_site_fract_z\nA 0 0 0\n",
                true},
        Refusal{"IcsdWithANegativeAngle", "neg.txt", "Unit Cell 5 5 5 -90 90 90\nSG Number 1\n", false},
        Refusal{"IcsdSiteWithoutPosition", "bad.txt", "Unit Cell 5 5 5 90 90 90\nAtom # OX SITE x y z SOF H\n"
                                                      "Si 1 0 8 a . 0 0 1 0\n*end\n",
                false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CrystalCommands, RefusedFixtureNamesItsLine) {
    wb.atomSites = {site("A1", "Si", 0.1, 0.2, 0.3)};
    importFile(m().ImportfromCIF, fixturePath("cif/two_phases_refused.cif"));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    // The message for this fixture names the line in the file where the import stopped.
    EXPECT_NE(dialogs.messages[0].text.find("line"), std::string::npos);
    // No cell was typed, and the refused import fills no box.
    EXPECT_EQ(m().Text1->text(), "");
    EXPECT_EQ(wb.atomSites[0].name, "A1");
}

TEST_F(CrystalCommands, SitesWithoutAnyGroupAreRefused) {
    const std::string cif = "_cell_length_a 4\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                            "_atom_site_fract_y\n_atom_site_fract_z\nA 0 0 0\n";
    importFile(m().ImportfromCIF, docs.write("nogroup.cif", cif));
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(m().Text1->text(), "");
    EXPECT_TRUE(wb.atomSites.empty());
    // A group chosen before is no group of this file: refused again.
    m().Text7->setText("221");
    // The same file is imported again with group 221 typed in its box.
    importFile(m().ImportfromCIF, docs.path("nogroup.cif"));
    ASSERT_EQ(dialogs.messages.size(), 2u);
    EXPECT_EQ(dialogs.messages[1].text,
              docs.path("nogroup.cif") +
                  ", line 7: the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)");
    EXPECT_EQ(m().Text1->text(), "");
    // The typed group stays in its box even though the import did not use it.
    EXPECT_EQ(m().Text7->text(), "221");
    EXPECT_TRUE(wb.atomSites.empty());
}

TEST_F(CrystalCommands, SymbolOnlyCifAfterAnotherCrystalTakesItsOwnGroup) {
    importFile(m().ImportfromCIF, fixturePath("cif/spinel_origin_choice_2.cif"));
    ASSERT_EQ(wb.cellAtoms.size(), 56u);
    const std::string graphite =
        "data_graphite\n_cell_length_a 2.464\n_cell_length_b 2.464\n_cell_length_c 6.711\n"
        "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 120\n"
        "_symmetry_space_group_name_H-M 'P 63/m m c'\n"
        "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
        "_atom_site_fract_z\n_atom_site_U_iso_or_equiv\nC1 C 0 0 0.25 0.0063\nC2 C 0.33333 0.66667 0.25 0.0063\n";
    dialogs.answers.push_back(ui::Answer::No);  // the spinel was never saved
    importFile(m().ImportfromCIF, docs.write("graphite.cif", graphite));
    ASSERT_EQ(dialogs.questions.size(), 1u);
    // The save prompt names the crystal after the previously imported file's name, without
    // extension.
    EXPECT_EQ(dialogs.questions[0].text, "Save changes to spinel_origin_choice_2?");
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages.front().text;
    EXPECT_EQ(m().Text7->text(), "194");
    // Label17 shows HEXA, the crystal system of group 194 taken from the H-M symbol alone.
    EXPECT_EQ(m().Label17->caption(), "HEXA");
    EXPECT_EQ(wb.model.Sg, Int16(194));
    EXPECT_EQ(m().Label19->caption(), " 2");
    EXPECT_EQ(wb.cellAtoms.size(), 4u);  // 2b and 2c
    EXPECT_EQ(m().Label20->caption(), " 4(4.0)");
}

TEST_F(CrystalCommands, SpinelOfTheOtherOriginIsShiftedInTheAtomGrid) {
    // The text export gives only the number: its origin-2 sites land on the
    // wrong positions of group 227 until the grid shifts them.
    importFile(m().ImportFromICSD, fixturePath("icsd/icsd.txt"));
    // Counts cell atoms of one element.
    const auto count = [&](const char* elem) {
        return std::count_if(wb.cellAtoms.begin(), wb.cellAtoms.end(), [&](const CellAtom& a) { return a.elem == elem; });
    };
    // Before the shift the magnesium site lands on a 16-fold position of group 227.
    EXPECT_EQ(count("Mg"), 16);
    m().Command1->click();
    InputAtom& grid = wb.InputAtom();
    // Row 3 column 4 shows the X of the third site as imported.
    EXPECT_EQ(grid.G->textMatrix(3, 4), "0.26243");
    // Text2 to Text4 take the origin shift per axis; 1/8 on each axis is the offset between the
    // two origin choices of Fd-3m.
    for (auto* box : {&*grid.Text2, &*grid.Text3, &*grid.Text4}) box->setText("0.125");
    // Command1 applies the shift to every site and rebuilds the cell atoms.
    grid.Command1->click();
    EXPECT_EQ(count("Mg"), 8);
    EXPECT_EQ(count("Al"), 16);
    // 8 Mg, 16 Al and 32 O: the spinel's occupations once its origin matches group 227.
    EXPECT_EQ(count("O"), 32);
    EXPECT_EQ(m().Label19->caption(), " 3");
}

TEST_F(CrystalCommands, CancelledImportChangesNothing) {
    typeCrystal({"4", "4", "4", "90", "90", "90"}, "1");
    // No file is queued, so both file dialogs return without a path and nothing is imported.
    m().ImportfromCIF->click();
    m().ImportFromICSD->click();
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_EQ(m().Text1->text(), "4");
    // Both dialogs were still opened, one per menu item.
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

// ---- Grids, windows, END ---------------------------------------------------------

TEST_F(CrystalCommands, DiamondTypedThroughTheWindowsHasFourNeighbours) {
    m().show();
    m().Text7->setText("227");
    m().Text1->setFocus();
    typeLine(m(), "5.43");  // Enter fills the cubic cell
    EXPECT_EQ(m().Text3->text(), "5.43");
    EXPECT_EQ(m().Text6->text(), "90");

    m().Command1->click();
    InputAtom& grid = wb.InputAtom();
    EXPECT_TRUE(grid.isVisible());
    grid.G->setFocus();
    QTest::keyClicks(grid.G->widget(), "Si1");
    // Enter stores each typed text and steps one column right: element Si, occupancy 1, x, y and z
    // 0, then B 0.5.
    for (const char* cell : {"Si", "1", "0", "0", "0", "0.5"}) {
        QTest::keyClick(grid.G->widget(), Qt::Key_Return);
        QTest::keyClicks(grid.G->widget(), cell);
    }
    // The final Enter stores the B value, the seventh column.
    QTest::keyClick(grid.G->widget(), Qt::Key_Return);
    // Command1 is the grid's OK: it reads the row into a site and rebuilds the cell atoms.
    grid.Command1->click();
    EXPECT_EQ(m().Label19->caption(), " 1");
    EXPECT_EQ(wb.cellAtoms.size(), 8u);
    EXPECT_EQ(m().List1->listCount(), 8);

    m().Command11->click();
    // Here the distance list is made by clicking Command1 instead of pressing Enter in the box.
    wb.AtomDistance().Text1->setText("2.5");
    wb.AtomDistance().Command1->click();
    const std::vector<std::string> list = rows(*wb.AtomDistance().List1);
    ASSERT_EQ(list.size(), 5u);
    // The last six characters of a row hold the distance.
    EXPECT_EQ(list[0].substr(list[0].size() - 6), "2.3513");
}

struct JcpdsGrid : CrystalCommands {
    std::vector<std::string> atomRows, refRows;
    // Aluminium with one site, listed, and two card lines kept from before.
    JcpdsGrid() {
        typeCrystal({"4.05", "4.05", "4.05", "90", "90", "90"}, "225");
        wb.atomSites = {site("Al1", "Al", 0, 0, 0)};
        // AtomCcalc fills the cell atoms from the one site, before the card lines are set.
        m().AtomCcalc();
        wb.jcpds = {JcpdsLine{1, 1, 1, 100}, JcpdsLine{2, 0, 0, 47}};
        m().Label19->setCaption(" 1");
        calc();
        atomRows = rows(*m().List1);
        refRows = rows(*m().List2);
        m().show();
        // Command15 opens the JCPDS grid, loaded from wb.jcpds.
        click(*m().Command15);
    }
};

TEST_F(JcpdsGrid, CancelKeepsTheCrystalItsListsAndLabels) {
    InputJCPDS& grid = wb.InputJCPDS();
    ASSERT_TRUE(grid.isVisible());
    // Row 2 column 1 is the intensity of the second card line.
    EXPECT_EQ(grid.G->textMatrix(2, 1), "47");
    // Nothing changes while the grid is open.
    EXPECT_EQ(rows(*m().List1), atomRows);
    EXPECT_EQ(wb.Natom(), Int16(1));
    // Command2 is Cancel; it unloads the grid and must not touch the crystal.
    click(*grid.Command2);
    EXPECT_FALSE(grid.isLoaded());
    EXPECT_EQ(rows(*m().List1), atomRows);
    EXPECT_EQ(wb.Natom(), Int16(1));
    EXPECT_EQ(m().Label19->caption(), " 1");
    ASSERT_EQ(wb.atomSites.size(), 1u);
    EXPECT_EQ(wb.atomSites[0].name, "Al1");
    // The next Calc lists the atoms' reflections, not the card lines.
    click(*m().Command6);
    EXPECT_EQ(rows(*m().List2), refRows);
}

TEST_F(JcpdsGrid, OkMakesACrystalOfItsCardLines) {
    InputJCPDS& grid = wb.InputJCPDS();
    // Command1 is OK: the crystal becomes one of card lines only, with no atoms.
    click(*grid.Command1);
    EXPECT_EQ(wb.Natom(), Int16(0));
    EXPECT_EQ(m().List1->listCount(), 0);
    EXPECT_EQ(m().Label19->caption(), " 0");
    EXPECT_EQ(m().Label20->caption(), "");
    // Label31 shows the number of card lines; the blank Label20 shows no cell-atom figure remains.
    EXPECT_EQ(m().Label31->caption(), " 2");
    click(*m().Command6);
    EXPECT_GT(static_cast<int>(wb.model.Nref), 0);
    EXPECT_GT(m().List2->listCount(), 0);
    // Calc now lists reflections from the card lines, which differ from the atom-based list made
    // before.
    EXPECT_NE(rows(*m().List2), refRows);
}

TEST_F(CrystalCommands, UtilityMenuShowsTheUtilityWindow) {
    m().show();
    m().Show_Utility->action()->trigger();
    EXPECT_TRUE(wb.Utility().isVisible());
    // Showing the window leaves the menu item's caption as "Utility".
    EXPECT_EQ(m().Show_Utility->caption(), "Utility");
}

TEST_F(CrystalCommands, EndEndsTheProgramAtOnce) {
    // OWARI ends the program at once, with no save question and no file dialog.
    m().OWARI->click();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_TRUE(dialogs.fileRequests.empty());
}

// ---- List files and printouts ------------------------------------------------------

struct ListOutputs : CrystalCommands {
    // Quartz-free simple crystal: NaCl in Fm-3m, two sites, eight atoms in the cell.
    void rockSalt() {
        // Sodium at the origin and chlorine at the body centre of the face-centred cube.
        typeCrystal({"5.64", "5.64", "5.64", "90", "90", "90"}, "225");
        wb.atomSites = {site("Na1", "Na", 0, 0, 0, 1, 0.5), site("Cl1", "Cl", 0.5, 0.5, 0.5, 1, 0.75)};
        m().AtomCcalc();
        // Four sodium and four chlorine positions.
        ASSERT_EQ(wb.cellAtoms.size(), 8u);
    }
    // Queues the path for the next save dialog, clicks the button and returns the path so the file
    // can be read back.
    std::string saveTo(ui::Ctl<ui::CommandButton>& button, const std::string& name) {
        const std::string path = docs.path(name);
        dialogs.files.push_back(path);
        button->click();
        return path;
    }
};

TEST_F(ListOutputs, AtomListFileReadsBackAsCountAndAtoms) {
    rockSalt();
    // A text set in Text17 must survive the list save.
    m().Text17->setText("kept");
    const std::string path = saveTo(m().Command2, "atoms.txt");
    RecordReader in = RecordReader::open(path);
    // The file starts with the atom count as one Int16 record, then per atom its name, element,
    // occupancy, x, y, z and B.
    ASSERT_EQ(in.readInt16(), Int16(8));
    for (const CellAtom& a : wb.cellAtoms) {
        EXPECT_EQ(in.readString(), a.name);
        EXPECT_EQ(in.readString(), a.elem);
        EXPECT_EQ(in.readReal(), a.occ);
        for (int c = 0; c < 3; ++c) EXPECT_EQ(in.readReal(), a.xyz[c]);
        EXPECT_EQ(in.readReal(), a.b);
    }
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(m().dataFile(), "");  // a list file is no crystal data file
    EXPECT_EQ(m().Text17->text(), "kept");
    // The list was asked for through a save dialog, not an open one.
    EXPECT_EQ(dialogs.fileRequests.back().kind, ui::FileDialogKind::Save);
}

TEST_F(ListOutputs, EmptyListsGiveACountRecordAndAnEmptyFile) {
    const std::string atoms = saveTo(m().Command2, "atoms.txt");
    // With no atoms the atom file still holds its count record, "0" ended by CR LF; the reflection
    // file has no count record and stays empty.
    EXPECT_EQ(docs.read("atoms.txt"), "0\r\n");
    const std::string refs = saveTo(m().Command4, "refs.txt");
    EXPECT_EQ(docs.read("refs.txt"), "");
    (void)atoms;
    (void)refs;
}

TEST_F(ListOutputs, ReflectionListFileHoldsEveryRowInListOrder) {
    rockSalt();
    calc();
    const int nref = static_cast<int>(wb.model.Nref);
    ASSERT_GT(nref, 0);
    const std::string path = saveTo(m().Command4, "refs.txt");
    RecordReader in = RecordReader::open(path);
    for (int i = 1; i <= nref; ++i) {
        const Reflection& r = wb.reflections.rows[static_cast<std::size_t>(i)];
        EXPECT_EQ(in.readInt16(), r.h);
        EXPECT_EQ(in.readInt16(), r.k);
        EXPECT_EQ(in.readInt16(), r.l);
        // Written with 7 significant digits: back within a unit of the last float digit.
        EXPECT_FLOAT_EQ(in.readReal().raw(), r.s.raw());
        EXPECT_FLOAT_EQ(in.readReal().raw(), r.a.raw());
        EXPECT_FLOAT_EQ(in.readReal().raw(), r.b.raw());
        // Each reflection occupies one record line, so reflection i ends on line i.
        EXPECT_EQ(in.line(), i);
    }
    EXPECT_TRUE(in.atEnd());
}

TEST_F(ListOutputs, CancelledDialogWritesNothing) {
    rockSalt();
    // No path is queued, so both save dialogs are cancelled and no file is written.
    m().Command2->click();
    m().Command4->click();
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
    EXPECT_EQ(m().dataFile(), "");
}

TEST_F(ListOutputs, PrintOutPutsEachItemInTheNextPrintZone) {
    rockSalt();
    m().Command3->click();
    ASSERT_EQ(dialogs.documents.size(), 1u);
    const std::vector<std::string>& page = dialogs.documents[0];
    // One printed line per cell atom, eight for rock salt.
    ASSERT_EQ(page.size(), 8u);
    // Pads an item to a 14-character print zone; items must be shorter than 14 characters.
    const auto zone = [](const std::string& s) { return s + std::string(14 - s.size(), ' '); };
    // Numbers print with a leading blank and no leading zero, so 0.5 appears as " .5"; the last
    // item is not padded.
    EXPECT_EQ(page[0], zone("Na1") + zone("Na") + zone(" 1") + zone(" 0") + zone(" 0") + zone(" 0") + " .5");

    calc();
    m().Command5->click();
    ASSERT_EQ(dialogs.documents.size(), 2u);
    const Reflection& r1 = wb.reflections.rows[1];
    ASSERT_EQ(dialogs.documents[1].size(), static_cast<std::size_t>(static_cast<int>(wb.model.Nref)));
    // Reflection lines are laid out by printZoneLine from the numeric texts of h, k, l and the
    // three values.
    EXPECT_EQ(dialogs.documents[1][0], ui::printZoneLine({numericText(r1.h), numericText(r1.k), numericText(r1.l),
                                                          numericText(r1.s), numericText(r1.a), numericText(r1.b)}));
    EXPECT_EQ(dialogs.documents[1][0].substr(0, 14), zone(numericText(r1.h)));
}

TEST_F(ListOutputs, NothingToPrintSendsNoDocument) {
    // With no atoms and no reflections, neither print button sends a document.
    m().Command3->click();
    m().Command5->click();
    EXPECT_TRUE(dialogs.documents.empty());
}

}  // namespace
}  // namespace qx::test

// Which group an imported structure expands with, checked against the group
// files that come with the program: the cell a user gets is counted against
// the multiplicities of the sites' Wyckoff positions.

#include <gtest/gtest.h>

#include <map>

#include "imports/cif_import.h"
#include "imports/icsd_import.h"
#include "crystal/unit_cell.h"
#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

using test::linesOf;

// Each test gets temporary documents with the program's data copied in. Every read goes through
// checkImport with that root before its group, boxes or cell are compared. Text read from strings
// is named "t.cif", which is the file name the refusals below expect in their faults.
class ImportGroup : public testing::Test {
protected:
    void SetUp() override { test::copyProgramData(docs.root()); }
    StructureImport check(StructureImport read) { return checkImport(std::move(read), {docs.root(), "abc"}); }
    StructureImport cifFixture(const std::string& name) { return check(importCif(test::fixturePath("cif/" + name))); }
    StructureImport cifText(const std::string& text) { return check(importCifLines(linesOf(text), "t.cif")); }
    // Atoms per element in the unit cell the import gives.
    std::map<std::string, int> cellCounts(const StructureImport& r) {
        // The group file path is built from the box prefix and the group the check chose, so a
        // wrong group number shows up as wrong counts.
        const AtomCcalcResult cell =
            AtomCcalc(importedSites(r.sites), spaceGroupFilePath(kSpaceGroupBoxPrefix, r.group), "abc", docs.root());
        // Keying by element makes the comparison independent of the order of the cell atoms.
        std::map<std::string, int> n;
        for (const CellAtom& a : cell.cell) ++n[a.elem];
        return n;
    }
    test::TempDocuments docs;
};

// Gives the text of the last write to box 7, or an empty string when no write touched that box.
std::string groupBox(const StructureImport& r) {
    std::string text;
    for (const BoxWrite& w : r.boxWrites)
        if (w.box == 7) text = w.text;
    return text;
}

// ---- Whole files -----------------------------------------------------------------

struct FixtureCase {
    const char* file;
    int group;
    const char* box;  // the space-group box's text
    // Atoms per element in the expanded cell, from the multiplicities of the sites' Wyckoff
    // positions.
    std::map<std::string, int> atoms;
};

// Each file must give its group number, the same number as box 7's text, and cell counts that
// match the multiplicities. For the origin choice 2 spinel both the group and the box are 249, not
// 227.
TEST_F(ImportGroup, FilesGiveTheirCrystal) {
    const FixtureCase cases[] = {
        // Type symbol first, a multiplicity column and 96 operators: Ga 4a, As 4c.
        {"gaas_materials_library.cif", 216, "216", {{"Ga", 4}, {"As", 4}}},
        // Hexagonal axes: Ca 6b, C 6a, O 18e.
        {"calcite_hexagonal_u_only.cif", 167, "167", {{"Ca", 6}, {"C", 6}, {"O", 18}}},
        // Origin choice 2 under 227 with its 192 operators: Mg 8a, Al 16d, O 32e.
        {"spinel_origin_choice_2.cif", 249, "249", {{"Mg", 8}, {"Al", 16}, {"O", 32}}},
        {"rutile_two_blocks_aniso.cif", 136, "136", {{"Ti", 2}, {"O", 4}}},
        // A key of another category inside the atom-site loop, ions sign first: K 8c, Se 4a.
        {"k2se_database_export.cif", 225, "225", {{"K", 8}, {"Se", 4}}},
    };
    for (const FixtureCase& c : cases) {
        SCOPED_TRACE(c.file);
        const StructureImport r = cifFixture(c.file);
        ASSERT_TRUE(r.ok()) << r.fault->message();
        EXPECT_EQ(r.group, c.group);
        EXPECT_EQ(groupBox(r), c.box);
        EXPECT_EQ(cellCounts(r), c.atoms);
    }
}

// The expected sites show the element taken from the type symbol without its charge and the labels
// kept as written. U values reach B through bOfU, while the materials library file gives B 0.
TEST_F(ImportGroup, ColumnsChargesAndUReachTheSites) {
    const StructureImport gaas = cifFixture("gaas_materials_library.cif");
    ASSERT_TRUE(gaas.ok());
    test::expectSites(gaas.sites, {{"Ga0", "Ga", 1, 0, 0, 0, 0}, {"As1", "As", 1, 0.25, 0.25, 0.25, 0}});
    const StructureImport k2se = cifFixture("k2se_database_export.cif");
    ASSERT_TRUE(k2se.ok());
    test::expectSites(k2se.sites, {{"K1", "K", 1, 0.25, 0.25, 0.25, test::bOfU(0.0251)},
                                   {"Se1", "Se", 1, 0, 0, 0, test::bOfU(0.0187)}});
    const StructureImport calcite = cifFixture("calcite_hexagonal_u_only.cif");
    ASSERT_TRUE(calcite.ok());
    test::expectSites(calcite.sites, {{"Ca", "Ca", 1, 0, 0, 0, test::bOfU(0.0080)},
                                      {"C", "C", 1, 0, 0, 0.25, test::bOfU(0.0090)},
                                      {"O", "O", 1, 0.25706, 0, 0.25, test::bOfU(0.0121)}});
}

// A fixture the check refuses, with the line and the full reason it must report.
struct RefusedFixture {
    const char* file;
    int line;
    const char* reason;
};

// Each refusal names the fixture's full path as its file and keeps no box write and no site, so
// nothing of an unsupported setting reaches the crystal. The spinel reason names both origins of
// 227 that its twelve operators fail to match.
TEST_F(ImportGroup, SettingsTheProgramLacksAreRefused) {
    const RefusedFixture cases[] = {
        {"calcite_rhombohedral_axes.cif", 22,
         "the symmetry operators of the file (setting \"R -3 c :R\") are not those of space group 167 (R-3c) in the "
         "program; the program needs the standard setting (hexagonal axes for R groups)"},
        {"cc_setting_i1c1.cif", 8,
         "the symmetry operators of the file (setting \"I 1 c 1\") are not those of space group 9 (Cc) in the "
         "program; the program needs the standard setting"},
        // Twelve operators that make Fd-3 only: neither origin of Fd-3m.
        {"spinel_database_export.cif", 40,
         "the symmetry operators of the file (setting \"F d -3 m Z\") are not those of space group 227 (Fd-3m) in "
         "the program, nor of its origin choice 2 (space group 249 (Fd-3m:2)); the program needs the standard "
         "setting"},
    };
    for (const RefusedFixture& c : cases) {
        SCOPED_TRACE(c.file);
        const StructureImport r = cifFixture(c.file);
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.fault->file, test::fixturePath(std::string("cif/") + c.file));
        EXPECT_EQ(r.fault->line, c.line);
        EXPECT_EQ(r.fault->reason, c.reason);
        EXPECT_TRUE(r.boxWrites.empty());
        EXPECT_TRUE(r.sites.empty());
    }
}

// ---- Symbols and operators without a number --------------------------------------

const char* const kCubicCell =
    "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
    "_cell_angle_gamma 90\n";
const char* const kOneSite =
    "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
    "X1 C 0.1 0.2 0.3\n";

const char* const kHexagonalCell =
    "_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 6\n_cell_angle_alpha 90\n_cell_angle_beta 90\n"
    "_cell_angle_gamma 120\n";

struct SymmetryCase {
    const char* name;
    const char* symmetry;  // the lines before the cell and the site
    int group;
    const char* cell = kCubicCell;  // a cell the group allows
};

// A number, a symbol in any of several spellings, a list of operators, or a mix of these must all
// lead to the same group in r.group and in box 7. A number with an origin choice 2 symbol gives
// 249, and a symbol whose key stands alone with its value on the next line is still read.
TEST_F(ImportGroup, SymbolOrOperatorsNameTheGroup) {
    const SymmetryCase cases[] = {
        {"ShortSymbol", "_symmetry_space_group_name_H-M 'P 63/m m c'\n", 194, kHexagonalCell},
        {"SymbolWithSubscriptMarks", "_symmetry_space_group_name_H-M   P2_1/c\n", 14},
        {"FullMonoclinicSymbolUnquoted", "_space_group_name_H-M_alt P 1 21/c 1\n", 14},
        {"LetterCase", "_symmetry_space_group_name_H-M 'fm-3m'\n", 225},
        {"OriginChoice2Suffix", "_space_group_name_H-M_alt 'F d -3 m :2'\n", 249},
        {"OriginChoice1Suffix", "_space_group_name_H-M_alt 'F d -3 m :1'\n", 227},
        {"HexagonalAxesSuffix", "_symmetry_space_group_name_H-M 'R -3 m H'\n", 166, kHexagonalCell},
        {"NumberAndOriginChoice2SymbolWithoutOperators",
         "_symmetry_space_group_name_H-M 'F d -3 m Z'\n_symmetry_Int_Tables_number 227\n", 249},
        {"NumberAndItsSymbolWithoutOperators",
         "_symmetry_space_group_name_H-M 'P 1 21/c 1'\n_space_group_IT_number 14\n", 14},
        {"NumberWithoutSymbolOrOperators", "_space_group_IT_number 62\n", 62},
        // Full symbols name their group by the short one.
        {"FullOrthorhombicSymbol", "_symmetry_space_group_name_H-M 'P 21/n 21/m 21/a'\n", 62},
        {"FullTetragonalSymbol", "_symmetry_space_group_name_H-M 'P 4/m 2/m 2/m'\n", 123},
        {"FullHexagonalSymbolWithNumber",
         "_symmetry_space_group_name_H-M 'P 63/m 2/m 2/c'\n_symmetry_Int_Tables_number 194\n", 194, kHexagonalCell},
        {"FullCubicSymbol", "_symmetry_space_group_name_H-M 'F 4/m -3 2/m'\n", 225},
        {"FullMonoclinicSymbolKeepsItsTwofoldAxis", "_symmetry_space_group_name_H-M 'C 1 2/m 1'\n", 12},
        // Older and newer spellings of the same symbol.
        {"CubicSymbolWithoutItsBar", "_symmetry_space_group_name_H-M 'F m 3 m'\n_symmetry_Int_Tables_number 225\n",
         225},
        {"ScrewAxesInParentheses", "_symmetry_space_group_name_H-M 'P2(1)2(1)2(1)'\n_symmetry_Int_Tables_number 19\n",
         19},
        {"GlideE", "_space_group_name_H-M_alt 'C m c e'\n_space_group_IT_number 64\n", 64},
        // Generators only: their products make the whole group.
        {"GeneratorsOnly",
         "loop_\n_space_group_symop_operation_xyz\n'x, y, z'\n'-x, y+1/2, -z+1/2'\n'-x, -y, -z'\n", 14},
        {"OperatorsPickTheOriginChoice",
         "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n-x+1/2,-y+1/2,z\n-x,y+1/2,-z\n-x,-y,-z\n", 231},
        {"SymbolOnTheLineAfterItsKey", "_symmetry_space_group_name_H-M\n  P 63/m m c\n", 194, kHexagonalCell},
        {"SymbolKeyWithoutValueBeforeTheNumber", "_symmetry_space_group_name_H-M\n_symmetry_Int_Tables_number 62\n", 62},
        {"SingleOperatorItem", "_symmetry_equiv_pos_as_xyz 'x,y,z'\n", 1},
    };
    // Apart from the cell, every case uses the same one-site structure, so only the symmetry lines
    // decide the group.
    for (const SymmetryCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureImport r = cifText(std::string(c.symmetry) + c.cell + kOneSite);
        ASSERT_TRUE(r.ok()) << r.fault->message();
        EXPECT_EQ(r.group, c.group);
        EXPECT_EQ(groupBox(r), std::to_string(c.group));
    }
}

struct RefusedSymmetry {
    const char* name;
    const char* symmetry;
    int line;
    const char* reason;
};

// A refused file names itself, the line and the reason, and gives no box
// write and no site.
void expectRefused(const StructureImport& r, const RefusedSymmetry& c) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->file, "t.cif");
    EXPECT_EQ(r.fault->line, c.line);
    EXPECT_EQ(r.fault->reason, c.reason);
    EXPECT_TRUE(r.boxWrites.empty());
    EXPECT_TRUE(r.sites.empty());
}

TEST_F(ImportGroup, SymmetryThatNamesNoGroupOfTheProgramIsRefused) {
    // The site stands on line 13 after the symmetry's lines.
    const RefusedSymmetry cases[] = {
        {"NothingAtAll", "", 13,
         "the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)"},
        {"PlaceholderSymbol", "_symmetry_space_group_name_H-M ?\n", 14,
         "the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)"},
        {"SymbolKeyWithOnlyAComment", "_symmetry_space_group_name_H-M  # not known\n", 14,
         "the file gives no space group (no number, Hermann-Mauguin symbol or symmetry operators)"},
        {"UnknownSymbol", "_symmetry_space_group_name_H-M 'P b n m'\n", 1,
         "the file gives no space-group number, and its symbol \"P b n m\" names no space group of the program"},
        // Without operators, the program's operators of that number would
        // put the atoms of another setting in the wrong places.
        {"SymbolOfAnotherSettingUnderTheNumber",
         "_symmetry_space_group_name_H-M 'P 1 1 21/b'\n_space_group_IT_number 14\n", 1,
         "the file gives space group 14 as \"P 1 1 21/b\", which is not the setting of space group 14 (P21/c) in the "
         "program; the program needs the standard setting"},
        {"AxesPermutedUnderTheNumber", "_symmetry_Int_Tables_number 62\n_symmetry_space_group_name_H-M 'P b n m'\n", 2,
         "the file gives space group 62 as \"P b n m\", which is not the setting of space group 62 (Pnma) in the "
         "program; the program needs the standard setting"},
        {"OtherCellChoiceUnderTheNumber", "_symmetry_space_group_name_H-M 'I 1 2/a 1'\n_symmetry_Int_Tables_number 15\n",
         1, "the file gives space group 15 as \"I 1 2/a 1\", which is not the setting of space group 15 (C2/c) in the "
         "program; the program needs the standard setting"},
        {"RhombohedralAxesSymbol", "_space_group_name_H-M_alt 'R -3 m :R'\n", 1,
         "the file gives space group \"R -3 m :R\" on rhombohedral axes; the program needs the standard setting "
         "(hexagonal axes for R groups)"},
        {"RhombohedralAxesWithNumber", "_symmetry_space_group_name_H-M 'R 3 R'\n_symmetry_Int_Tables_number 146\n", 1,
         "the file gives space group 146 (R3) on rhombohedral axes (\"R 3 R\"); the program needs the standard "
         "setting (hexagonal axes for R groups)"},
        {"OperatorsOfANonStandardSetting",
         "_symmetry_space_group_name_H-M 'P b n m'\nloop_\n_symmetry_equiv_pos_as_xyz\n"
         "x,y,z\nx+1/2,-y+1/2,-z\n-x,-y,z+1/2\n-x,-y,-z\n",
         4,
         "the file gives no space-group number, and its symmetry operators (setting \"P b n m\") are those of no "
         "space group of the program; the program needs the standard setting"},
        {"OperatorThatCannotBeRead", "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x, y'\n", 4,
         "the symmetry operator \"x, y\" cannot be read"},
        {"OperatorsThatMakeNoGroup", "loop_\n_symmetry_equiv_pos_as_xyz\nx,y,z\n'x+y, y, z'\n", 3,
         "the symmetry operators of the file do not form a space group"},
    };
    // Every case is followed by the cubic cell and the single site, so the expected lines follow
    // from the symmetry lines alone.
    for (const RefusedSymmetry& c : cases) expectRefused(cifText(std::string(c.symmetry) + kCubicCell + kOneSite), c);
}

// ---- Cell values the file leaves out ---------------------------------------------

struct CellCase {
    const char* name;
    const char* lines;                // symmetry and cell
    std::array<const char*, 6> cell;  // the boxes after the import
};

// Lengths and angles that the crystal system determines are written from the given ones. A cubic a
// gives b and c, a hexagonal a gives b, and the angles come out as "90" or "120". A given value is
// written as its own text, so b = 5.65 stands even under a cubic group, while c still copies a.
TEST_F(ImportGroup, CellValuesTheCrystalSystemFixesAreFilledIn) {
    const CellCase cases[] = {
        {"CubicFromA", "_symmetry_Int_Tables_number 225\n_cell_length_a 5.64\n",
         {"5.64", "5.64", "5.64", "90", "90", "90"}},
        {"HexagonalFromAAndC", "_symmetry_Int_Tables_number 194\n_cell_length_a 2.46\n_cell_length_c 6.71\n",
         {"2.46", "2.46", "6.71", "90", "90", "120"}},
        {"TetragonalAnglesOnly",
         "_space_group_IT_number 136\n_cell_length_a 4.59\n_cell_length_b 4.59\n_cell_length_c 2.96\n",
         {"4.59", "4.59", "2.96", "90", "90", "90"}},
        {"MonoclinicKeepsItsBeta",
         "_space_group_IT_number 14\n_cell_length_a 7\n_cell_length_b 9\n_cell_length_c 10\n"
         "_cell_angle_beta 101.2\n",
         {"7", "9", "10", "90", "101.2", "90"}},
        // A value the file gives is never replaced.
        {"GivenValuesStand", "_symmetry_Int_Tables_number 225\n_cell_length_a 5.64\n_cell_length_b 5.65\n",
         {"5.64", "5.65", "5.64", "90", "90", "90"}},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureImport r = cifText(std::string(c.lines) + kOneSite);
        ASSERT_TRUE(r.ok()) << r.fault->message();
        // Indexed by box number, so index 0 stays unused and the group's box 7 is filtered out.
        std::array<std::string, 7> box;
        for (const BoxWrite& w : r.boxWrites)
            if (w.box <= 6) box[static_cast<std::size_t>(w.box)] = w.text;
        for (int i = 0; i < 6; ++i) EXPECT_EQ(box[static_cast<std::size_t>(i) + 1], c.cell[static_cast<std::size_t>(i)]);
    }
}

TEST_F(ImportGroup, CellValuesNothingFixesAreRefused) {
    const RefusedSymmetry cases[] = {
        {"TriclinicWithoutGamma",
         "_symmetry_Int_Tables_number 2\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
         "_cell_angle_alpha 80\n_cell_angle_beta 85\n",
         13,
         "the file gives no cell angle gamma, and space group 2 (P-1) does not fix it; the sites would stand in the "
         "cell of the crystal before"},
        {"OrthorhombicWithoutC", "_symmetry_Int_Tables_number 62\n_cell_length_a 5\n_cell_length_b 6\n", 10,
         "the file gives no cell length c, and space group 62 (Pnma) does not fix it; the sites would stand in the "
         "cell of the crystal before"},
        {"NoCellAtAll", "_symmetry_Int_Tables_number 225\n", 8,
         "the file gives no cell length a, and space group 225 (Fm-3m) does not fix it; the sites would stand in the "
         "cell of the crystal before"},
    };
    for (const RefusedSymmetry& c : cases) expectRefused(cifText(std::string(c.symmetry) + kOneSite), c);
}

// A file without sites is held to the same cell rules: a value it leaves out
// never stays from the crystal before, and a cell that gives no metric is
// refused before anything is stored.
TEST_F(ImportGroup, CellRulesHoldWithOrWithoutSites) {
    struct Case {
        const char* name;
        const char* lines;
        bool withSite;
        int line;
        const char* reason;  // a part of the reason
    };
    const Case cases[] = {
        {"GroupOnly", "_symmetry_Int_Tables_number 186\n", false, 0,
         "the file gives no cell length a, and space group 186"},
        {"HexagonalWithoutC", "_symmetry_Int_Tables_number 186\n_cell_length_a 3.25\n", false, 0,
         "the file gives no cell length c"},
        {"ZeroLength", "_symmetry_Int_Tables_number 221\n_cell_length_a 0\n", false, 2,
         "the file's cell length a 0 is not above 0"},
        {"ZeroLengthWithASite", "_symmetry_Int_Tables_number 221\n_cell_length_a 0\n", true, 2,
         "the file's cell length a 0 is not above 0"},
        {"NegativeAngle",
         "_symmetry_Int_Tables_number 2\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
         "_cell_angle_alpha -80\n_cell_angle_beta 85\n_cell_angle_gamma 90\n",
         false, 5, "the file's cell angle alpha -80 is not above 0"},
        {"LengthBeyondAnyMetric", "_symmetry_Int_Tables_number 221\n_cell_length_a 1e38\n", true, 2,
         "the file's cell gives no metric"},
        {"AnglesThatFormNoCell",
         "_symmetry_Int_Tables_number 2\n_cell_length_a 5\n_cell_length_b 5\n_cell_length_c 5\n"
         "_cell_angle_alpha 170\n_cell_angle_beta 170\n_cell_angle_gamma 170\n",
         true, 2, "do not form a cell"},
    };
    // Every refusal keeps no box write and no site, even when the file has no site to keep.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const StructureImport r = cifText(std::string(c.lines) + (c.withSite ? kOneSite : ""));
        ASSERT_FALSE(r.ok());
        EXPECT_EQ(r.fault->line, c.line);
        EXPECT_NE(r.fault->reason.find(c.reason), std::string::npos) << r.fault->reason;
        EXPECT_TRUE(r.boxWrites.empty());
        EXPECT_TRUE(r.sites.empty());
    }
    // A complete cell without sites is still taken.
    const StructureImport cell = cifText("_symmetry_Int_Tables_number 186\n_cell_length_a 3.25\n_cell_length_c 5.2\n");
    // Group 186 determines b and the angles from a and c, so this cell is taken without any site.
    ASSERT_TRUE(cell.ok()) << cell.fault->message();
}

// A cell whose angles the group's crystal system does not allow is a
// setting the number alone does not tell.
TEST_F(ImportGroup, CellAnglesOfAnotherSettingAreRefused) {
    const RefusedSymmetry cases[] = {
        {"RhombohedralAxesByTheCell",
         "_symmetry_Int_Tables_number 166\n_cell_length_a 10.47\n_cell_length_b 10.47\n_cell_length_c 10.47\n"
         "_cell_angle_alpha 24.17\n_cell_angle_beta 24.17\n_cell_angle_gamma 24.17\n",
         5,
         "the file's cell angle alpha 24.17 is not the 90 of space group 166 (R-3m) in the program, so the file gives "
         "another setting; the program needs the standard setting (hexagonal axes for R groups)"},
        {"MonoclinicUniqueAxisC",
         "_symmetry_Int_Tables_number 14\n_cell_length_a 5\n_cell_length_b 6\n_cell_length_c 7\n"
         "_cell_angle_alpha 90\n_cell_angle_beta 90\n_cell_angle_gamma 104.5\n",
         7,
         "the file's cell angle gamma 104.5 is not the 90 of space group 14 (P21/c) in the program, so the file gives "
         "another setting; the program needs the standard setting"},
    };
    for (const RefusedSymmetry& c : cases) expectRefused(cifText(std::string(c.symmetry) + kOneSite), c);
    // Angles refined a little off their value are the same setting.
    const StructureImport refined = cifText("_symmetry_Int_Tables_number 62\n_cell_length_a 5\n_cell_length_b 6\n"
                                            "_cell_length_c 7\n_cell_angle_alpha 90.04(3)\n_cell_angle_beta 89.97\n"
                                            "_cell_angle_gamma 90\n" +
                                            std::string(kOneSite));
    // Alpha 90.04(3) and beta 89.97 lie 0.04 and 0.03 from 90 and are still accepted as the
    // standard setting.
    EXPECT_TRUE(refined.ok()) << refined.fault->message();
}

// ---- The unit cell's capacity ------------------------------------------------------

// n general positions of Fd-3m (192 atoms each), one per line after 8 lines.
std::string generalSites(int n) {
    std::string s = "_symmetry_Int_Tables_number 227\n_cell_length_a 24\nloop_\n_atom_site_label\n"
                    "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    // Positions off every special position of the group, in the asymmetric unit.
    static const char* const kXyz[] = {"0.0312 0.1471 0.2633", "0.0587 0.2219 0.4102", "0.0733 0.3391 0.1845",
                                       "0.0961 0.2744 0.3527", "0.1187 0.4213 0.0459", "0.0219 0.3868 0.2291",
                                       "0.1403 0.0517 0.3119", "0.0847 0.1933 0.4471", "0.1071 0.3172 0.0683",
                                       "0.0449 0.4138 0.1577", "0.1261 0.0891 0.2957"};
    // Names run from Si1 and index kXyz from 0, so n may be at most 11, the size of the table.
    for (int i = 1; i <= n; ++i) s += "Si" + std::to_string(i) + " Si " + kXyz[i - 1] + "\n";
    return s;
}

// Ten general sites of 192 atoms each give 1920 atoms, under the 2000-atom cap.
TEST_F(ImportGroup, ExpansionWithinTheCapacityImports) {
    const StructureImport r = cifText(generalSites(10));
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(cellCounts(r).at("Si"), 1920);
}

TEST_F(ImportGroup, ExpansionPastTheCapacityIsRefusedAtTheSiteThatPassesIt) {
    const StructureImport r = cifText(generalSites(11));
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->line, 19);
    EXPECT_EQ(r.fault->reason,
              "with the operators of space group 227 (Fd-3m), site Si11 would bring the unit cell past its 2000 atoms");
    EXPECT_TRUE(r.boxWrites.empty());
    EXPECT_TRUE(r.sites.empty());
}

TEST_F(ImportGroup, IcsdTextIsTakenAtItsNumber) {
    const StructureImport r = check(importIcsd(test::fixturePath("icsd/icsd.txt")));
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.group, 227);
    EXPECT_EQ(groupBox(r), "227");
    const StructureImport none = check(importIcsdLines(linesOf("Unit Cell 5 5 5 90 90 90\nAtom # OX SITE x y z SOF H\n"
                                                               "Si 1 0 8 a 0 0 0 1 0\n*end\n"),
                                                       "icsd.txt"));
    ASSERT_FALSE(none.ok());
    EXPECT_EQ(none.fault->line, 3);
}

// The export's "Space Group" line names the setting: the spinel of the
// fixture is on origin choice 2.
TEST_F(ImportGroup, IcsdTextSymbolNamesTheSetting) {
    // The fixture is read as lines and edited in memory. The symbol line is inserted at index 10
    // and then replaced in place to try the other origin letter.
    const auto read = readImportLines(test::fixturePath("icsd/icsd.txt"));
    ASSERT_TRUE(read);
    std::vector<std::string> lines = *read;
    lines.insert(lines.begin() + 10, "Space Group  F d -3 m Z");  // before "SG Number"
    const StructureImport spinel = check(importIcsdLines(lines, "icsd.txt"));
    ASSERT_TRUE(spinel.ok()) << spinel.fault->message();
    // The "Z" suffix gives 249 and origin-choice-2 counts of 8, 16 and 32; the "S" suffix below
    // gives 227.
    EXPECT_EQ(spinel.group, 249);
    EXPECT_EQ(cellCounts(spinel), (std::map<std::string, int>{{"Mg", 8}, {"Al", 16}, {"O", 32}}));

    lines[10] = "Space Group  F d -3 m S";
    const StructureImport origin1 = check(importIcsdLines(lines, "icsd.txt"));
    ASSERT_TRUE(origin1.ok());
    EXPECT_EQ(origin1.group, 227);

    const StructureImport pbnm = check(importIcsdLines(
        linesOf("Unit Cell 5.38 5.44 7.64 90 90 90\nSpace Group  P b n m\nSG Number  62\n"
                "Atom # OX SITE x y z SOF H\nCa 1 2 4 c 0.99 0.03 0.25 1 0\n*end\n"),
        "icsd.txt"));
    ASSERT_FALSE(pbnm.ok());
    EXPECT_EQ(pbnm.fault->line, 2);
    EXPECT_EQ(pbnm.fault->reason,
              "the file gives space group 62 as \"P b n m\", which is not the setting of space group 62 (Pnma) in the "
              "program; the program needs the standard setting");
    EXPECT_TRUE(pbnm.sites.empty());
}

}  // namespace
}  // namespace qx

/*
 * Drives the CIF reader through importCifLines on text split into lines, in two table-driven
 * suites and a few single tests. CifImports takes files that must import and compares the box
 * writes, in the order the lines produce them, and the sites. CifRefusals takes files that must
 * fail and checks the file name, the line, a part of the reason, and that no write or site is
 * kept. The single tests cover the space-group symbol, files with nothing recognised, the
 * 1000-site and 100-item limits on both sides, the missing file, the message format, and CR LF
 * line ends.
 */
#include "imports/cif_import.h"

#include <gtest/gtest.h>

#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

using test::expectSites;
using test::linesOf;
using test::SiteExpect;

// A CIF that imports: the box writes in file order and the sites.
struct CifCase {
    const char* name;
    const char* text;
    // Expected writes in the order the lines produce them, repeated writes included.
    std::vector<BoxWrite> boxes;
    // Expected sites in file order, compared field by field by expectSites.
    std::vector<SiteExpect> sites;
};
// Lets gtest print a failing case by its name instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const CifCase& c) { return os << c.name; }

class CifImports : public testing::TestWithParam<CifCase> {};

TEST_P(CifImports, GiveBoxesAndSites) {
    const CifCase& c = GetParam();
    // The name passed is what any fault message would carry.
    const StructureImport r = importCifLines(linesOf(c.text), "test.cif");
    // On a failure the fault message is shown, so a case that is refused names its line and
    // reason.
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.boxWrites, c.boxes);
    expectSites(r.sites, c.sites);
}

// Each case is a whole file. Cell values keep their digits as written and lose the uncertainty in
// brackets: "5.43(2)" writes "5.43", "90.00(3)" writes "90.00", and "90." stays "90.". A type such
// as "Na1+" or "Fe2+" gives the element "Na" or "Fe", and with no type column the type is empty. A
// site without an occupancy column gets 1. A "?" or "." in the occupancy or B column gives 1 or 0.
// Where only U is given, B is test::bOfU(U).
const CifCase kCifCases[] = {
    {"UnrecognisedKeysStillCountAsColumns",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_type_symbol\n"
     "_atom_site_symmetry_multiplicity\n"
     "_atom_site_Wyckoff_symbol\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "_atom_site_occupancy\n"
     "_atom_site_B_iso_or_equiv\n"
     "Na1 Na1+ 4 a 0 0 0 1. 0.52(3)\n",
     {},
     {{"Na1", "Na", 1, 0, 0, 0, 0.52}}},
    {"CellValuesLoseTheirUncertaintyGroupStaysAsWritten",
     "data_si\n"
     "_cell_length_a 5.43(2)\n"
     "_cell_length_b   5.43(2)\n"
     "_cell_length_c 5.43\n"
     "_cell_angle_alpha 90\n"
     "_cell_angle_beta 90.00(3)\n"
     "_cell_angle_gamma 90.\n"
     "_symmetry_Int_Tables_number 227\n",
     {{1, "5.43"}, {2, "5.43"}, {3, "5.43"}, {4, "90"}, {5, "90.00"}, {6, "90."}, {7, "227"}},
     {}},
    {"CurrentSpaceGroupNameIsReadToo", "_space_group_IT_number 136\n", {{7, "136"}}, {}},
    // The symbol or the operators name the group instead.
    {"UnknownGroupNumber", "_cell_length_a 5\n_symmetry_Int_Tables_number ?\n_space_group_IT_number .\n", {{1, "5"}},
     {}},
    {"LastGroupOfTheTable", "_symmetry_Int_Tables_number 250\n", {{7, "250"}}, {}},
    {"EmptyLineRepeatsTheStaleKey",
     "_symmetry_Int_Tables_number 227\n"
     "\n",
     {{7, "227"}, {7, "227"}},
     {}},
    {"NoOccupancyGivesOneBComesFromU",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_type_symbol\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "_atom_site_U_iso_or_equiv\n"
     "Fe1 Fe2+ 0.25 0.5(1) 0.125 0.0071(3)\n"
     "O1 O2- -0.1 0.2 0.3 0.011\n",
     {},
     {{"Fe1", "Fe", 1, 0.25, 0.5, 0.125, test::bOfU(0.0071)}, {"O1", "O", 1, -0.1, 0.2, 0.3, test::bOfU(0.011)}}},
    // An empty line or a comment inside a loop is no end of it: the rows
    // after it would be lost without a word.
    {"EmptyLinesAndCommentsInsideTheLoop",
     "loop_\n"
     "_atom_site_label\n"
     "# where the atoms are\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "\n"
     "A1 0.1 0.2 0.3\n"
     "\n"
     "B1 0.5 0.5 0.5\n"
     "# hydrogen atoms\n"
     "H1 0.7 0.7 0.7\n"
     "\n"
     "_refine_ls_R_factor_all 0.031\n"
     "X1 0 0 0\n",
     {},
     {{"A1", "", 1, 0.1, 0.2, 0.3, 0}, {"B1", "", 1, 0.5, 0.5, 0.5, 0}, {"H1", "", 1, 0.7, 0.7, 0.7, 0}}},
    {"CifPlaceholdersForOccupancyAndBGiveOneAndZero",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_type_symbol\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "_atom_site_occupancy\n"
     "_atom_site_B_iso_or_equiv\n"
     "Ca1 Ca2+ 0 0 0 ? .\n"
     "F1 F1- 0.25 0.25 0.25 0.5 0.61(2)\n",
     {},
     {{"Ca1", "Ca", 1, 0, 0, 0, 0}, {"F1", "F", 0.5, 0.25, 0.25, 0.25, 0.61}}},
    {"DataNameAfterTheSitesEndsTheLoop",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "Cu1 0 0 0\n"
     "_refine_ls_R_factor_all 0.031\n"
     "data_next\n",
     {},
     {{"Cu1", "", 1, 0, 0, 0, 0}}},
    // Materials libraries list the type symbol first and a multiplicity
    // column that is a number too: each item is read from its own key.
    {"TypeSymbolFirstWithMultiplicityColumn",
     "loop_\n"
     " _atom_site_type_symbol\n"
     " _atom_site_label\n"
     " _atom_site_symmetry_multiplicity\n"
     " _atom_site_fract_x\n"
     " _atom_site_fract_y\n"
     " _atom_site_fract_z\n"
     " _atom_site_occupancy\n"
     "  Ga  Ga0  4  0.00000000  0.00000000  0.00000000  1\n"
     "  As  As1  4  0.25000000  0.25000000  0.25000000  1\n",
     {},
     {{"Ga0", "Ga", 1, 0, 0, 0, 0}, {"As1", "As", 1, 0.25, 0.25, 0.25, 0}}},
    // A key of another category among the atom-site keys is one more column.
    {"ForeignKeyInsideTheLoopHeader",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_type_symbol\n"
     "_site_symmetry_Wyckoff\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "_atom_site_B_iso_or_equiv\n"
     "Cs1 Cs 1a 0 0 0 1.2\n"
     "Cl1 Cl 1b 0.5 0.5 0.5 1.4\n",
     {},
     {{"Cs1", "Cs", 1, 0, 0, 0, 1.2}, {"Cl1", "Cl", 1, 0.5, 0.5, 0.5, 1.4}}},
    // Charges written sign first or digit first, or a bare sign.
    {"IonsWithTheirChargeInAnyOrder",
     "loop_\n_atom_site_label\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "K1 K+1 0 0 0\nSe1 Se-2 0.5 0.5 0.5\nFe1 Fe3+ 0.1 0.1 0.1\nNa1 Na+ 0.2 0.2 0.2\nO1 O 0.3 0.3 0.3\n",
     {},
     {{"K1", "K", 1, 0, 0, 0, 0},
      {"Se1", "Se", 1, 0.5, 0.5, 0.5, 0},
      {"Fe1", "Fe", 1, 0.1, 0.1, 0.1, 0},
      {"Na1", "Na", 1, 0.2, 0.2, 0.2, 0},
      {"O1", "O", 1, 0.3, 0.3, 0.3, 0}}},
    // A B column wins over U; a B placeholder falls back on U.
    {"BBeforeUAndUWhereBIsUnknown",
     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
     "_atom_site_U_iso_or_equiv\n_atom_site_B_iso_or_equiv\n"
     "A1 0 0 0 0.01 0.5\nA2 0.5 0.5 0.5 0.02(1) ?\nA3 0.2 0.2 0.2 ? ?\n",
     {},
     {{"A1", "", 1, 0, 0, 0, 0.5}, {"A2", "", 1, 0.5, 0.5, 0.5, test::bOfU(0.02)}, {"A3", "", 1, 0.2, 0.2, 0.2, 0}}},
    // A tab separates values as a blank does.
    {"TabsBetweenKeysAndValues",
     "_cell_length_a\t5.43(2)\n_symmetry_Int_Tables_number \t227\t\nloop_\n_atom_site_label\t\n_atom_site_fract_x\n"
     "_atom_site_fract_y\n_atom_site_fract_z\nO1\t0.5\t0.25 \t0.125\n",
     {{1, "5.43"}, {7, "227"}},
     {{"O1", "", 1, 0.5, 0.25, 0.125, 0}}},
    // Lines of a text field are prose or an embedded file, however much
    // they look like data: here they would change the cell and start a
    // second atom-site loop.
    {"TextFieldLinesAreNoData",
     "_cell_length_a 4.0\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
     "Cu1 0 0 0\n_cod_depositor_comments\n;\n The original file gave\n_cell_length_a 3.9\n\nloop_\n"
     "_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nCu 0.5 0.5 0.5\n;\n"
     "_cod_database_code 1234\n",
     {{1, "4.0"}},
     {{"Cu1", "", 1, 0, 0, 0, 0}}},
    // Several keys on one line, the first on the "loop_" line itself.
    {"KeysSharingALine",
     "loop_ _atom_site_label _atom_site_type_symbol\n_atom_site_fract_x _atom_site_fract_y  # position\n"
     "_atom_site_fract_z\nMn1 Mn 0.5 0.25 0\n",
     {},
     {{"Mn1", "Mn", 1, 0.5, 0.25, 0, 0}}},
    {"TypeSymbolNamesASiteWithoutLabel",
     "loop_\n_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
     "Fe2+ 0 0 0\nO2- 0.25 0.25 0.25\n",
     {},
     {{"Fe2+", "Fe", 1, 0, 0, 0, 0}, {"O2-", "O", 1, 0.25, 0.25, 0.25, 0}}},
    // A value may stand on the line after its key.
    {"ValuesOnTheLineAfterTheirKeys",
     "_cell_length_a\n  5.43(2)\n_symmetry_space_group_name_H-M\n# the symbol\n'F d -3 m'\n"
     "_symmetry_Int_Tables_number\n227\n_cell_angle_gamma\n90\n",
     {{1, "5.43"}, {7, "227"}, {6, "90"}},
     {}},
    // A CIF 2.0 string in triple quotes may run over lines like a text field.
    {"Cif2StringInTripleQuotesOverLines",
     "#\\#CIF_2.0\ndata_x\n_publ_section_title '''Structure of\n_cell_length_a 3.0\nloop_\n'''\n"
     "_journal_name_full \"\"\"Acta\"\"\"\n_cell_length_a 4.0\n",
     {{1, "4.0"}},
     {}},
    // Cell keys as the columns of a loop (a cell per temperature) are no
    // keys waiting for their values; their rows give no cell.
    {"CellKeysAsLoopColumns",
     "loop_\n_cell_measurement_temperature\n_cell_length_a\n100 5.41\n300 5.43\n\n_cell_length_a 5.42\n",
     {{1, "5.42"}},
     {}},
    {"ByteOrderMarkBeforeTheFirstKey", "\xEF\xBB\xBF_cell_length_a 3.61\n", {{1, "3.61"}}, {}},
    {"CommentAfterTheValuesIsIgnored",
     "loop_\n"
     "_atom_site_label\n"
     "_atom_site_fract_x\n"
     "_atom_site_fract_y\n"
     "_atom_site_fract_z\n"
     "Zn1 0.3333 0.6667 0.0 # on the threefold axis\n",
     {},
     {{"Zn1", "", 1, 0.3333, 0.6667, 0, 0}}},
};
// Each instance is named after its case, so a failure reads as
// Examples/CifImports.GiveBoxesAndSites/ followed by the name. The names must therefore stay
// unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Examples, CifImports, testing::ValuesIn(kCifCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A CIF that is refused: the line and a part of the reason.
struct RefusedCase {
    const char* name;
    // A std::string, since several cases are built by joining kLoop5, manySites or longLine with
    // more text.
    std::string text;
    // The 1-based line the fault must name.
    int line;
    // Looked for only as a substring of the fault's reason.
    const char* reason;
};
std::ostream& operator<<(std::ostream& os, const RefusedCase& c) { return os << c.name; }

class CifRefusals : public testing::TestWithParam<RefusedCase> {};

TEST_P(CifRefusals, NameLineAndFaultAndKeepNothing) {
    const RefusedCase& c = GetParam();
    const StructureImport r = importCifLines(linesOf(c.text), "bad.cif");
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->file, "bad.cif");
    EXPECT_EQ(r.fault->line, c.line);
    // Only a part of the reason is compared, so the wording around it may change; the full reason
    // is shown on a miss.
    EXPECT_NE(r.fault->reason.find(c.reason), std::string::npos) << r.fault->reason;
    // A refusal keeps nothing, not even the _cell_length_a write that the first line of kLoop5
    // would give.
    EXPECT_TRUE(r.boxWrites.empty());
    EXPECT_TRUE(r.sites.empty());
}

const char* const kLoop5 =
    "_cell_length_a 4.0\n"
    "loop_\n"
    "_atom_site_label\n"
    "_atom_site_type_symbol\n"
    "_atom_site_fract_x\n"
    "_atom_site_fract_y\n"
    "_atom_site_fract_z\n"
    "Si1 Si 0 0 0\n";

std::string manySites(int n) {
    std::string s = "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n";
    for (int i = 1; i <= n; ++i) s += "X" + std::to_string(i) + " 0.1 0.2 0.3\n";
    return s;
}

std::string longLine(int tokens) {
    std::string s = "_cell_length_a 5\n";
    for (int i = 0; i < tokens; ++i) s += "v ";
    return s + "\n";
}

const RefusedCase kRefusals[] = {
    {"UnknownPosition", std::string(kLoop5) + "O1 O ? 0 0\n", 9, "\"?\" of _atom_site_fract_x is not a number"},
    {"InapplicablePosition", std::string(kLoop5) + "O1 O 0 . 0\n", 9, "\".\" of _atom_site_fract_y"},
    {"UnknownCellValue", "_cell_length_a ?\n", 1, "\"?\" of _cell_length_a is not a number"},
    {"BondRecordRightAfterTheSites", std::string(kLoop5) + "Si1 O1 1.6100(10) 1_555 .\n", 9,
     "\"1_555\" of _atom_site_fract_y"},
    {"ShortRowWouldReadStaleTokens", std::string(kLoop5) + "Si1 O1 1.61\n", 9,
     "the site row has 3 values, but _atom_site_fract_y is column 4"},
    {"TextFieldAmongTheSiteValues", std::string(kLoop5) + ";\nO1 O 0.5 0.5 0.5\n;\n", 9,
     "a text field stands among the atom-site values"},
    // Everything after the opening line would be passed over without a word.
    {"TextFieldNeverClosed", std::string(kLoop5) + "\n_publ_section_title\n;\nA title\n\n_cell_length_b 4\n", 11,
     "the text field that begins on this line is not closed"},
    {"SecondAtomSiteLoopColumnsRunOn",
     std::string(kLoop5) + "O1 O 0.5 0.5 0.5\n\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
                           "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nC1 C 0.1 0.1 0.1\n",
     17, "the file holds more than one atom-site loop"},
    // The counter stands at 5 after the first loop, so the second loop's
    // columns 6 to 9 fall inside its nine-value rows, on the wrong values.
    {"SecondAtomSiteLoopWhoseColumnsFitItsRows",
     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\nA1 0.1 0.2 0.3\n\n"
     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
     "_atom_site_U_iso_or_equiv\n_atom_site_symmetry_multiplicity\n_atom_site_site_symmetry_order\n"
     "_atom_site_attached_hydrogens\n_atom_site_disorder_group\nB1 0.5 0.5 0.5 0.012 4 2 0 1\n",
     18, "the file holds more than one atom-site loop"},
    {"GroupNumberOutsideTheTable", "_cell_length_a 5\n_symmetry_Int_Tables_number 0\n", 2,
     "the space-group number 0 is not between 1 and 250"},
    {"GroupNumberBeyondTheTable", "_space_group_IT_number 251\n", 1,
     "the space-group number 251 is not between 1 and 250"},
    {"CellKeyWithoutItsValue", "_cell_length_a 5.43(2)\n_cell_length_b\n", 2,
     "the value of _cell_length_b is not given"},
    {"GroupKeyWithoutItsValue", "_cell_length_a 5\n_space_group_IT_number 227\n_symmetry_Int_Tables_number\n", 3,
     "the value of _symmetry_Int_Tables_number is not given"},
    // The key after it would otherwise stand in for the value.
    {"KeyFollowedByAnotherKey", "_cell_length_a\n\n_cell_length_b 4\n", 1, "the value of _cell_length_a is not given"},
    {"Cif2StringInTripleQuotesNeverClosed", "#\\#CIF_2.0\n_cell_length_a 4\n_publ_section_title \"\"\"A title\n", 3,
     "the string in triple quotes that begins on this line is not closed"},
    {"CellValueInATextField", "_cell_length_a\n;\n5.43\n;\n", 1,
     "the value of _cell_length_a is a text field, not a number"},
    {"TwoValuesAfterAKey", "_cell_length_a\n5.43 5.44\n", 2, "the line after _cell_length_a holds more than its value"},
    {"RowLongerThanItsKeys", std::string(kLoop5) + "O1 O 0.5 0.5 0.5 0.012\n", 9,
     "the site row has 6 values, but the atom-site loop has 5 keys"},
    // The rest of the row stands on the next line: its values would be read
    // as a site of their own.
    {"RowWrappedAfterItsLastRecognisedColumn",
     "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
     "_atom_site_adp_type\n_atom_site_calc_flag\nS1 0.1 0.2 0.3\nUiso d\n",
     8, "the site row has 4 values, but the atom-site loop has 6 keys"},
    {"SiteGivenAsKeyValueItems",
     "_cell_length_a 4\n_atom_site_label Fe1\n_atom_site_fract_x 0\n_atom_site_fract_y 0\n_atom_site_fract_z 0\n", 2,
     "the key _atom_site_label stands with its value where a loop's keys are expected"},
    {"NoPositionColumn", "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\nA1 0 0\n", 5,
     "no _atom_site_fract_z"},
    {"MoreThanAThousandSites", manySites(1001), 1006, "more than 1000 atom sites"},
    {"MoreThanAHundredTokens", longLine(101), 2, "more than 100 items"},
    {"ValueBeyondTheRealRange", std::string(kLoop5) + "O1 O 1e39 0 0\n", 9, "Overflow"},
};
// Named as in the Examples suite, so each refusal shows as
// Faults/CifRefusals.NameLineAndFaultAndKeepNothing/ followed by its name.
INSTANTIATE_TEST_SUITE_P(Faults, CifRefusals, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// The symbol line as files write it: quoted, bare with blanks, with a
// trailing comment, or with nothing but a comment (no symbol, not a fault).
TEST(CifImport, SymbolLineWithOrWithoutAComment) {
    const struct {
        const char* line;
        const char* symbol;
    } cases[] = {
        {"_symmetry_space_group_name_H-M 'P 21/c'", "P 21/c"},
        {"_symmetry_space_group_name_H-M   P 21/c", "P 21/c"},
        {"_symmetry_space_group_name_H-M P 21/c # monoclinic", "P 21/c"},
        {"_space_group_name_H-M_alt 'P 1 21/c 1' # from the database", "P 1 21/c 1"},
        {"_symmetry_space_group_name_H-M #", ""},
        {"_symmetry_space_group_name_H-M # not given", ""},
        {"_space_group_name_H-M_alt \t  # not given", ""},
    };
    for (const auto& c : cases) {
        const std::string text = std::string("_symmetry_Int_Tables_number 14\n") + c.line +
                                 "\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                 "_atom_site_fract_z\nO1 0.1 0.2 0.3\n";
        const StructureImport r = importCifLines(linesOf(text), "s.cif");
        ASSERT_TRUE(r.ok()) << c.line << ": " << r.fault->message();
        // An unquoted symbol is taken with its inner blanks up to a "#" or the line end, and a
        // quoted one without its quotes. A line with only a comment gives the empty symbol and no
        // fault.
        EXPECT_EQ(r.symmetry.symbol, c.symbol) << c.line;
        EXPECT_EQ(r.symmetry.number, 14) << c.line;
        EXPECT_EQ(r.sites.size(), 1u) << c.line;
    }
}

TEST(CifImport, FileWithNothingRecognisedIsRefused) {
    // An empty file, a data block with only a comment, and a cell key inside a text field, which
    // is prose and not data, all count as nothing recognised.
    for (const char* text : {"", "data_x\n# empty\n", "data_x\n_publ_section_title\n;\n_cell_length_a 5.43\n;\n"}) {
        const StructureImport r = importCifLines(linesOf(text), "n.cif");
        ASSERT_FALSE(r.ok()) << text;
        // This fault names the file only, with no line part.
        EXPECT_EQ(r.fault->message(), "n.cif: no cell, space-group number or atom site was found in the file");
    }
}

// The limit is inclusive: 1000 sites import, 1001 are refused in the Faults suite, and the last
// site keeps its name X1000.
TEST(CifImport, AThousandSitesFit) {
    const StructureImport r = importCifLines(linesOf(manySites(1000)), "big.cif");
    ASSERT_TRUE(r.ok());
    EXPECT_EQ(r.sites.size(), 1000u);
    EXPECT_EQ(r.sites.back().name, "X1000");
}

// 100 items on one line are accepted, while 101 are refused in the Faults suite.
TEST(CifImport, AHundredTokensFit) {
    EXPECT_TRUE(importCifLines(linesOf(longLine(100)), "wide.cif").ok());
}

TEST(CifImport, MissingFileIsRefusedWithItsName) {
    test::TempDocuments docs;
    const std::string path = docs.path("none.cif");
    const StructureImport r = importCif(path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->line, 0);
    EXPECT_EQ(r.fault->message(), path + ": the file cannot be opened");
}

TEST(CifImport, FaultMessageNamesFileAndLine) {
    // The message joins the file, ", line ", the number and ": " before the reason.
    const ImportFault f{"C:/x/a.cif", 12, "the value \"?\" of _atom_site_fract_x is not a number"};
    EXPECT_EQ(f.message(), "C:/x/a.cif, line 12: the value \"?\" of _atom_site_fract_x is not a number");
}

TEST(CifImport, CrLfLinesAndNoFinalLineEnd) {
    test::TempDocuments docs;
    // CR LF line ends and a last line without a line end must read as plain lines. The Cu1 row at
    // the very end is still a site, and "3.61(1)" still loses its bracket.
    const std::string path = docs.write("crlf.cif",
                                        "_cell_length_a 3.61(1)\r\nloop_\r\n_atom_site_label\r\n_atom_site_fract_x\r\n"
                                        "_atom_site_fract_y\r\n_atom_site_fract_z\r\nCu1 0 0 0");
    const StructureImport r = importCif(path);
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.boxWrites, (std::vector<BoxWrite>{{1, "3.61"}}));
    expectSites(r.sites, {{"Cu1", "", 1, 0, 0, 0, 0}});
}

}  // namespace
}  // namespace qx

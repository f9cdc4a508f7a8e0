// Whole CIF files as databases and refinement programs write them.

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

#include "imports/cif_import.h"
#include "crystal/unit_cell.h"
#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

using test::expectSites;
using test::SiteExpect;

// Each box write pairs an index with the value text, in file order: 1 to 3 are the cell lengths, 4
// to 6 the angles, and 7 the space-group number. Each site expectation reads label, type,
// occupancy, x, y, z, B.
TEST(CifFixtures, DatabaseExportWithTypeAndAnisoLoops) {
    const StructureImport r = importCif(test::fixturePath("cif/spinel_database_export.cif"));
    ASSERT_TRUE(r.ok()) << r.fault->message();
    EXPECT_EQ(r.boxWrites, (std::vector<BoxWrite>{{1, "8.0832"},
                                                  {2, "8.0832"},
                                                  {3, "8.0832"},
                                                  {4, "90."},
                                                  {5, "90."},
                                                  {6, "90."},
                                                  {7, "227"}}));
    expectSites(r.sites, {{"Mg1", "Mg", 1, 0.125, 0.125, 0.125, 0.42},
                          {"Al1", "Al", 1, 0.5, 0.5, 0.5, 0.38},
                          {"O1", "O", 1, 0.26243, 0.26243, 0.26243, 0}});
}

TEST(CifFixtures, TwoBlocksQuotedTextFieldsAnisoAndBondLoops) {
    const StructureImport r = importCif(test::fixturePath("cif/rutile_two_blocks_aniso.cif"));
    ASSERT_TRUE(r.ok()) << r.fault->message();
    // The empty line after the group number repeats that key line's write.
    EXPECT_EQ(r.boxWrites, (std::vector<BoxWrite>{{7, "136"},
                                                  {7, "136"},
                                                  {1, "4.5937"},
                                                  {2, "4.5937"},
                                                  {3, "2.9587"},
                                                  {4, "90"},
                                                  {5, "90"},
                                                  {6, "90"}}));
    // The file gives U values, so the B expected is test::bOfU of each.
    expectSites(r.sites, {{"Ti1", "Ti", 1, 0, 0, 0, test::bOfU(0.00618)},
                          {"O1", "O", 1, 0.30479, 0.30479, 0, test::bOfU(0.0068)}});
}

// A component of a symmetry operator such as "-y+1/2".
void parseComponent(const std::string& text, std::array<Real, 3>& row, Real& t) {
    // Walks the text once. A sign sets the sign for what follows, and a letter x to z puts that
    // sign in the matching column. A digit starts a fraction of one-digit numerator and
    // denominator, and i then jumps over the slash and the denominator. Worked: "-y+1/2" sets
    // row[1] = -1, then t = 1 * 1 / 2 = 0.5, and "x-1/2" gives t = -0.5. Columns the text does not
    // name keep what the caller's operator already holds.
    double sign = 1;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char ch = text[i];
        if (ch == '+') sign = 1;
        else if (ch == '-') sign = -1;
        else if (ch >= 'x' && ch <= 'z') row[ch - 'x'] = sign;
        else if (ch >= '0' && ch <= '9') {
            t = sign * (ch - '0') / (text[i + 2] - '0');
            i += 2;
        }
    }
}

// Splits each operator text at commas, at most three parts, and part c fills row c of m and t[c].
// For example, "y,x,-z" puts 1 in column 1 of row 0, 1 in column 0 of row 1, and -1 in column 2 of
// row 2.
std::vector<SymmetryOperator> operatorsOf(const std::vector<std::string>& ops) {
    std::vector<SymmetryOperator> out;
    for (const std::string& op : ops) {
        SymmetryOperator s;
        std::istringstream in(op);
        std::string part;
        for (int c = 0; c < 3 && std::getline(in, part, ','); ++c) parseComponent(part, s.m[c], s.t[c]);
        out.push_back(s);
    }
    return out;
}

TEST(CifFixtures, ImportedSitesExpandIntoTheUnitCell) {
    const StructureImport r = importCif(test::fixturePath("cif/rutile_two_blocks_aniso.cif"));
    ASSERT_TRUE(r.ok());
    const auto ops = operatorsOf({"x,y,z", "-x,-y,z", "-y+1/2,x+1/2,z+1/2", "y+1/2,-x+1/2,z+1/2",
                                 "-x+1/2,y+1/2,-z+1/2", "x+1/2,-y+1/2,-z+1/2", "y,x,-z", "-y,-x,-z", "-x,-y,-z",
                                 "x,y,-z", "y-1/2,-x-1/2,-z-1/2", "-y-1/2,x-1/2,-z-1/2", "x-1/2,-y-1/2,z-1/2",
                                 "-x-1/2,y-1/2,z-1/2", "-y,-x,z", "y,x,z"});
    // The sixteen operators are written out here, not read from the file, and applied to the two
    // imported sites through importedSites and AtomCcalc.
    const AtomCcalcResult cell = AtomCcalc(importedSites(r.sites), ops, "abc");
    EXPECT_EQ(cell.Label20, " 6(6.0)");  // two Ti and four O
}

TEST(CifFixtures, TwoStructuresInOneFileAreRefused) {
    const std::string path = test::fixturePath("cif/two_phases_refused.cif");
    const StructureImport r = importCif(path);
    ASSERT_FALSE(r.ok());
    // A refused file reports the path and the line of the fault, and keeps neither box writes nor
    // sites from the lines read before it.
    EXPECT_EQ(r.fault->message(),
              path + ", line 43: the file holds more than one atom-site loop (more than one structure)");
    EXPECT_TRUE(r.boxWrites.empty());
    EXPECT_TRUE(r.sites.empty());
}

TEST(CifFixtures, RowsWrappedOverTwoLinesAreRefused) {
    // Legal CIF, but one site per line is what the reader takes.
    test::TempDocuments docs;
    const std::string path = docs.write("wrapped.cif",
                                        "data_x\n_cell_length_a 3.0\nloop_\n_atom_site_label\n_atom_site_type_symbol\n"
                                        "_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                                        "_atom_site_U_iso_or_equiv\n"
                                        "Cs1 Cs 0 0\n 0 0.012\n");
    const StructureImport r = importCif(path);
    ASSERT_FALSE(r.ok());
    EXPECT_EQ(r.fault->message(),
              path + ", line 10: the site row has 4 values, but _atom_site_fract_z is column 5");
}

}  // namespace
}  // namespace qx

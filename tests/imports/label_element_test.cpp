// The element a site label names when a CIF gives no type symbols, checked
// against the scattering-factor table as the crystal window checks it.

#include <gtest/gtest.h>

#include "imports/cif_import.h"
#include "imports/structure_import.h"
#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// Builds a table whose records carry only a symbol, with every other field empty or zero, so only
// the symbols can affect what elementOfLabel returns.
ScatteringTable tableOf(std::initializer_list<const char*> symbols) {
    ScatteringTable t;
    for (const char* s : symbols) t.push_back(AsfRecord{s, {}, {}, 0, 0});
    return t;
}

TEST(LabelElement, LeadingLettersReadAgainstTheTable) {
    // The table holds the one-letter symbols next to their two-letter neighbours (C and Ca, N and
    // Nb, S and Si) and also charged entries, so the cases below can show which match wins.
    const ScatteringTable table = tableOf({"H", "C", "Ca", "N", "Nb", "O", "O1-", "Fe", "Fe2+", "Cl", "S", "Si"});
    struct Case {
        const char* label;
        const char* element;
    };
    // Case does not matter ("FE2" gives "Fe", "si1" gives "Si"). The longer symbol the table knows
    // wins ("Ca1" gives "Ca", not "C"). When the two leading letters are unknown, one letter is
    // used ("OW1" gives "O", "Sx1" gives "S"). No case yields a charged entry.
    for (const Case& c : {Case{"C1", "C"}, Case{"C12", "C"}, Case{"Ca1", "Ca"}, Case{"Fe2a", "Fe"},
                          Case{"FE2", "Fe"}, Case{"CL3", "Cl"}, Case{"OW1", "O"}, Case{"Oh", "O"},
                          Case{"Si", "Si"}, Case{"si1", "Si"}, Case{"Nb1", "Nb"}, Case{"N1", "N"},
                          Case{"Sx1", "S"},
                          // Nothing the table knows: the leading letters as written, for the message.
                          Case{"Qq1", "Qq"}, Case{"X", "X"}, Case{"1A", ""}, Case{"", ""}}) {
        EXPECT_EQ(elementOfLabel(c.label, &table), c.element) << c.label;
    }
    // With no table, the leading letters come back as written.
    EXPECT_EQ(elementOfLabel("Ca1", nullptr), "Ca");
}

TEST(LabelElement, ACheckedImportWithoutTypesGetsTheElementsOfItsLabels) {
    test::TempDocuments docs;
    test::copyProgramData(docs.root());
    const ScatteringTable table = tableOf({"C", "Ca", "O", "Ti"});
    // The CIF gives labels and fractional coordinates but no type-symbol column, so only the
    // labels can name the elements.
    const StructureImport read = importCifLines(
        test::linesOf("_cell_length_a 4.59\n_cell_length_c 2.96\n_symmetry_Int_Tables_number 136\n"
                      "loop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n_atom_site_fract_z\n"
                      "Ti1 0 0 0\nO1 0.305 0.305 0\n"),
        "rutile.cif");
    ASSERT_TRUE(read.ok()) << read.fault->message();
    EXPECT_EQ(read.sites[0].elem, "");  // the reader itself has no table
    // Checking against the table is the step that fills each element from its label.
    const StructureImport checked = checkImport(read, ImportTarget{docs.root(), "abc", &table});
    ASSERT_TRUE(checked.ok()) << checked.fault->message();
    // Occupancy 1 and B 0 are what the sites get when the file has no such columns.
    test::expectSites(checked.sites, {{"Ti1", "Ti", 1, 0, 0, 0, 0}, {"O1", "O", 1, 0.305, 0.305, 0, 0}});

    // A file with its type symbols keeps them.
    const StructureImport typed = checkImport(
        importCifLines(test::linesOf("_cell_length_a 4\n_symmetry_Int_Tables_number 221\nloop_\n_atom_site_label\n"
                                     "_atom_site_type_symbol\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                     "_atom_site_fract_z\nCa1 O2- 0 0 0\n"),
                       "typed.cif"),
        ImportTarget{docs.root(), "abc", &table});
    ASSERT_TRUE(typed.ok()) << typed.fault->message();
    // The site is labelled Ca1, yet its type symbol O2- gives "O": a given type symbol is used
    // instead of the label, with its charge cut off.
    EXPECT_EQ(typed.sites[0].elem, "O");
}

}  // namespace
}  // namespace qx

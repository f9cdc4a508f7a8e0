// A value of a megabyte in an imported file: the refusal quotes its start,
// never the whole value, and still gives the reason.

#include <gtest/gtest.h>

#include <functional>

#include "imports/cif_import.h"
#include "imports/grid_import.h"
#include "imports/icsd_import.h"
#include "imports/structure_import.h"
#include "tests/imports/import_test_support.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

// The value is a million digits, and kHugeWord puts an 'x' in front so that no reader can take it
// as a number.
const std::string kHuge(1'000'000, '7');
const std::string kHugeWord = "x" + kHuge;

struct LongItemCase {
    const char* name;
    // Each case builds its megabyte input only when its test runs, not when the cases are set up.
    std::function<std::string()> message;  // the reader's fault message
    const char* reason;
};

// "accepted" is returned when there is no fault, so a reader that takes the value makes the checks
// below fail with readable text instead of touching an empty fault.
std::string structureFault(const StructureImport& r) { return r.fault ? r.fault->message() : "accepted"; }
std::string gridFault(const GridImport& r) { return r.fault ? r.fault->message() : "accepted"; }

// The symbol and operator faults come up only when checkImport checks the import against the
// program data, so these cases copy that data into a temporary root first.
std::string checkedFault(const std::string& cif) {
    test::TempDocuments docs;
    test::copyProgramData(docs.root());
    return structureFault(checkImport(importCifLines(test::linesOf(cif), "f.cif"), ImportTarget{docs.root(), "abc"}));
}

class LongItemMessages : public testing::TestWithParam<LongItemCase> {};

TEST_P(LongItemMessages, QuoteTheStartOnly) {
    const LongItemCase& c = GetParam();
    const std::string m = c.message();
    // 400 characters is far below the value's length, so a message that quotes the whole value
    // fails here. Printing only the first 400 characters keeps the failure report short.
    EXPECT_LT(m.size(), 400u) << m.substr(0, 400);
    // The quote is the first 40 characters of the value followed by "...".
    EXPECT_NE(m.find(kHugeWord.substr(0, 40) + "..."), std::string::npos) << m.substr(0, 400);
    // The message must still give its reason after the shortened quote.
    EXPECT_NE(m.find(c.reason), std::string::npos) << m.substr(0, 400);
}

// The last argument names each test instance after its case, such as
// Readers/LongItemMessages.QuoteTheStartOnly/CifSite.
INSTANTIATE_TEST_SUITE_P(
    Readers, LongItemMessages,
    testing::Values(
        LongItemCase{"CifCell", [] { return structureFault(importCifLines({"_cell_length_a " + kHugeWord}, "f.cif")); },
                     "of _cell_length_a is not a number"},
        LongItemCase{"CifGroup",
                     [] { return structureFault(importCifLines({"_symmetry_Int_Tables_number " + kHugeWord}, "f.cif")); },
                     "is not a number"},
        LongItemCase{"CifSite",
                     [] {
                         // The huge word takes the place of fract_x in the one site row, so the
                         // fault names that column.
                         return structureFault(importCifLines(
                             {"loop_", "_atom_site_label", "_atom_site_fract_x", "_atom_site_fract_y",
                              "_atom_site_fract_z", "Na1 " + kHugeWord + " 0 0"},
                             "f.cif"));
                     },
                     "of _atom_site_fract_x is not a number"},
        LongItemCase{"CifSymbol",
                     [] {
                         // The huge word is the quoted space-group symbol, and the file has no
                         // group number.
                         return checkedFault("_cell_length_a 4\n_symmetry_space_group_name_H-M '" + kHugeWord +
                                             "'\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                             "_atom_site_fract_z\nNa1 0 0 0\n");
                     },
                     "symbol"},
        LongItemCase{"CifOperator",
                     [] {
                         // The huge word is the one quoted operator in the symmetry loop.
                         return checkedFault("_cell_length_a 4\nloop_\n_symmetry_equiv_pos_as_xyz\n'" + kHugeWord +
                                             "'\nloop_\n_atom_site_label\n_atom_site_fract_x\n_atom_site_fract_y\n"
                                             "_atom_site_fract_z\nNa1 0 0 0\n");
                     },
                     "cannot be read"},
        LongItemCase{"Icsd",
                     [] { return structureFault(importIcsdLines({"Unit Cell " + kHugeWord + " 4 4 90 90 90"}, "icsd.txt")); },
                     "is not a number"},
        LongItemCase{"AtomTable",
                     [] { return gridFault(importAtomTableLines({"Na1 " + kHugeWord + " 0 0"}, "t.txt")); },
                     "is not a number"},
        LongItemCase{"Mincryst",
                     [] { return gridFault(importMincrystLines({"1 " + kHugeWord + " 0 0 0.5 Na 1 1"}, "m.txt")); },
                     "is not a number"}),
    [](const testing::TestParamInfo<LongItemCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qx

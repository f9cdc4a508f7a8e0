// A structure from a file all the way into the unit cell, with the operator
// files that come with the program.

#include <gtest/gtest.h>

#include "imports/cif_import.h"
#include "imports/icsd_import.h"
#include "crystal_tools/site_grid.h"
#include "crystal/unit_cell.h"
#include "tests/support/temp_documents.h"

namespace qx {
namespace {

class ImportToCell : public testing::Test {
protected:
    void SetUp() override { test::copyProgramData(docs.root()); }
    AtomCcalcResult expand(const AtomSites& sites, int group) {
        return AtomCcalc(sites, spaceGroupFilePath(kSpaceGroupBoxPrefix, group), "abc", docs.root());
    }
    test::TempDocuments docs;
};

TEST_F(ImportToCell, RutileGivesTwoTitaniumAndFourOxygen) {
    const StructureImport r = importCif(test::fixturePath("cif/rutile_two_blocks_aniso.cif"));
    ASSERT_TRUE(r.ok());
    const AtomCcalcResult cell = expand(importedSites(r.sites), 136);
    EXPECT_EQ(cell.Label20, " 6(6.0)");
}

int countOf(const AtomCcalcResult& r, const std::string& elem) {
    int n = 0;
    for (const CellAtom& a : r.cell) n += a.elem == elem ? 1 : 0;
    return n;
}

TEST_F(ImportToCell, SpinelOfTheOtherOriginNeedsTheGridsOriginShift) {
    // The text export gives the number only, so nothing tells its origin.
    const StructureImport r = importIcsd(test::fixturePath("icsd/icsd.txt"));
    ASSERT_TRUE(r.ok());
    const AtomSites imported = importedSites(r.sites);
    // The file puts the origin at the centre of symmetry, the operator file
    // at -43m: Mg lands on the 16-fold and Al on the 8-fold position.
    const AtomCcalcResult asRead = expand(imported, 227);
    EXPECT_EQ(countOf(asRead, "Mg"), 16);
    EXPECT_EQ(countOf(asRead, "Al"), 8);

    const GridLoad grid = loadAtomGrid(imported);
    const AtomSites shifted = atomSitesFromGrid(grid.texts, "0.125", "0.125", "0.125");
    const AtomCcalcResult cell = expand(shifted, 227);
    EXPECT_EQ(countOf(cell, "Mg"), 8);
    EXPECT_EQ(countOf(cell, "Al"), 16);
    EXPECT_EQ(countOf(cell, "O"), 32);
    EXPECT_EQ(cell.Label20, " 56(56.0)");
}

}  // namespace
}  // namespace qx
